#pragma once
// The focus as a window manager gives it: to the window the user clicked, and, after a
// question's window is gone, back to the window the question came up over (openbox raises it
// too), which it may do after the program has already put its windows back in order. A real
// window manager does this when it gets to it; these helpers do it at a chosen moment.

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "support/TestSupport.h"

namespace WindowManagerFocus {

// Gives `window` the focus, and returns once the program has been told of it. A window already
// active or no longer shown is left alone.
inline void give(QWidget* window) {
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
template <typename Windows> void giveEach(const Windows& windows) {
    for (QWidget* w : windows)
        give(w);
}

// Returns once everything the program queued until now has run (what it does in answer to a
// focus given).
inline void afterQueuedWork() {
    bool ran = false;
    QTimer::singleShot(0, qApp, [&ran] { ran = true; });
    EXPECT_SOON(ran);
}

} // namespace WindowManagerFocus
