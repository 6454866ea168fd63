#pragma once
// What a window manager does after a question's window is gone: it gives the focus back to
// the window the question came up over (openbox raises it too), and it may do so after the
// program has already put its windows back in order. A real window manager does this when it
// gets to it; these helpers do it at a chosen moment.

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QWidget>
#include <QWindow>

#include "support/TestSupport.h"

namespace LateFocus {

// Gives `window` the focus as the window manager would, and returns once the program has been
// told of it. A window already active or no longer shown is left alone.
inline void giveBack(QWidget* window) {
    if (!window || !window->isVisible() || QApplication::activeWindow() == window->window())
        return;
    QSignalSpy focus(qApp, &QGuiApplication::focusWindowChanged);
    window->window()->activateWindow();
    QWindow* handle = window->window()->windowHandle();
    EXPECT_SOON([&] {
        for (const QList<QVariant>& change : focus)
            if (change.value(0).value<QWindow*>() == handle)
                return true;
        return false;
    }());
}

// The same for each window in turn.
template <typename Windows> void giveBackEach(const Windows& windows) {
    for (QWidget* w : windows)
        giveBack(w);
}

} // namespace LateFocus
