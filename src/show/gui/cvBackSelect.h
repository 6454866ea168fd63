#pragma once
// The background chooser control: a small canvas that previews a background (or, in
// picture-only mode, one library picture) and lets the user pick a colour, a library picture
// or the layout template's background. The state and rules are in display/BackgroundChoice;
// the host sees the events as the signals aktua and clearBack and answers createBack through
// the function it sets. A click inside the control opens the picture chooser, a contextual
// click the menu.

#include <QPointer>
#include <QWidget>
#include <functional>

#include "slides/BackgroundChoice.h"

class cvBackSelect : public QWidget, public BackgroundChoice {
    Q_OBJECT
public:
    explicit cvBackSelect(QWidget* parent = nullptr);

    // The window that hosts the control; the picture chooser is placed on its screen.
    QPointer<QWidget> pwin;
    // The host's answer to createBack: a new background in its model, or none to refuse.
    std::function<csBackgroundPtr()> createBack;

    // Switches to picture-only mode for good and opens the chooser.
    void loadSelectPicture();
    // Opens the picture chooser for this control; its choice reaches setPict or setColor.
    void selectPicture();
    // A command of the context menu by its tag.
    void ContextualMenuAction(int tag);

signals:
    void aktua();
    void clearBack();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

    void repaintNow() override;
    void raiseAktua() override;
    csBackgroundPtr raiseCreateBack() override;
    void raiseClearBack() override;

private:
    bool pressed_ = false;
};
