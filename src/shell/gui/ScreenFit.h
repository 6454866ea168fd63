#pragma once
// Keeps the program's windows on the screen they open on, frame included. A window that no
// code placed (no remembered bounds) is not left to the window manager, which puts a tall
// window on a laptop screen partly below its edge and dialogs into the screen's corner: a
// dialog is centred over the window it belongs to (its parent, else the window in front), any
// other window on the screen of the window that opened it, a third of the free height down.
// Every window is then moved, and cut to
// the screen where it can shrink, so that its title bar and its frame's lower border are on
// the screen; once the window manager has framed it, the frame it really got is checked
// again. Frameless windows (the output) and full-screen or maximised windows are left alone.
//
// Installed once on the application by the program; tests install it where they need it.

#include <QObject>

class QWidget;

class ScreenFit final : public QObject {
public:
    explicit ScreenFit(QObject* parent = nullptr) : QObject(parent) {}

    // Places and fits one window as when it is shown.
    static void fit(QWidget* window, bool place);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
