#pragma once
// Shows a window, puts it on top and gives it the focus: how a window opened or reached from
// a menu comes to the user.

#include <QWidget>

inline void bringUp(QWidget* w) {
    w->show();
    w->raise();
    w->activateWindow();
}
