#pragma once
// The song-options pane (ccLiedOptionen) as its two hosts see it: the item settings pane
// embeds one as the body of its song section, the show control window another on its options
// page. The wiring installs the real pane; without it SongOptionsPanes hands out an empty
// panel of the pane's size, so both hosts lay out the same.

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/Seam.h"

class cPresentation;
class cShowItem;

class SongOptionsPane : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Shows a song item and its row in the host's item list, then refreshes.
    virtual void SelectItem(const std::shared_ptr<cShowItem>& item, qint32 index) = 0;
    // Rebuilds the lists and labels from the shown item.
    virtual void refresh() = 0;
    // Hides the song-book list and its label; the pane keeps its height.
    virtual void hideBuecher() = 0;
    virtual qint32 getHeight() const { return height(); }
    virtual void setPos(qint32 left, qint32 top) { move(left, top); }

    // The host's window; the item settings pane sets it before every SelectItem.
    QWidget* wparent = nullptr;
    // The running presentation the control window steers; none in the item settings pane.
    // The order dialog opened from the pane acts on it.
    std::weak_ptr<cPresentation> pres;
    // While true, keys typed in the pane's lists or the pane itself go out through KeyPressed.
    bool isInPresentationMode = false;
    // The host's answer to a key passed out in presentation mode (true: the key was used);
    // unset answers false.
    std::function<bool(const QString& key)> KeyPressed;

signals:
    // The user changed the song's options in the pane; the flag is always true.
    void changed(bool flag);
};

class SongOptionsPanes : public Seam<SongOptionsPanes> {
public:
    virtual ~SongOptionsPanes() = default;
    // A new pane of 236 x 203 pixels as a child of `parent`.
    virtual SongOptionsPane* create(QWidget* parent) = 0;
    static SongOptionsPanes& fallback();
};
