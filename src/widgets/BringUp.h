#pragma once
// Shows a window, puts it on top and gives it the focus: how a window opened or reached from
// a menu, or one that has something new to show, comes to the user. A minimised window is
// restored first: showing it alone would leave it in the task bar.

#include <QWidget>

inline void bringUp(QWidget* w) {
    if (w->isMinimized())
        w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    w->show();
    w->raise();
    w->activateWindow();
}
