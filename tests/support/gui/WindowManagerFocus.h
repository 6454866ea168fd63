#pragma once
// The focus as a window manager gives it: to the window the user clicked (on its title bar, or
// by a task bar's request), and, once a question's window is gone, back to the window that
// question came up over (openbox raises it too; to a hidden one it cannot, and gives the focus
// to the window the question's window took it from), which it may do after the program has
// already put its windows back in order. A real window manager does this when it gets to it;
// these helpers do it at a chosen moment. A question's window is put up as the program puts one
// up, so that the program sees where the focus goes.

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <utility>

#include "shell/UserDialogs.h"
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

// Returns once everything the program queued until now has run (what it does in answer to a
// focus given).
inline void afterQueuedWork() {
    bool ran = false;
    QTimer::singleShot(0, qApp, [&ran] { ran = true; });
    EXPECT_SOON(ran);
}

// A question's window as the program puts one up: it comes up over `over`'s window, modal to
// it, takes the focus, and is gone once answered. Returns the window the window manager gives
// the focus back to then: the one it came up over, or, where that is hidden, the one it took
// the focus from.
inline QPointer<QWidget> questionWindow(QWidget* over) {
    QWidget* window = over ? over->window() : nullptr;
    const QPointer<QWidget> handBackTo =
        window && window->isVisible() ? window : QApplication::activeWindow();
    QDialog question(window);
    question.setWindowModality(Qt::WindowModal);
    question.show();
    give(&question);
    return handBackTo;
}

// The questions asked through the user dialogs, each in a question's window over the window
// it asks about (questionWindow), answered by `answers`. The window manager gives the focus back
// after each question before the next one's window comes up; after the last one, when the test
// says (handBack).
class QuestionWindows final : public UserDialogs {
public:
    explicit QuestionWindows(UserDialogs& answers) : answers_(answers) {}

    void reportError(const QString& message, const QString& detail) override {
        answers_.reportError(message, detail);
    }
    void messageBox(const QString& text) override { answers_.messageBox(text); }
    void note(const QString& text, QObject* parent) override { answers_.note(text, parent); }
    int ask(const QuestionRequest& request) override {
        handBack();
        handBackTo = questionWindow(qobject_cast<QWidget*>(request.parent));
        return answers_.ask(request);
    }

    // The window manager gives the focus back after the last question.
    void handBack() { give(std::exchange(handBackTo, nullptr)); }

    // Where the window manager gives the focus back after the last question, until it does.
    QPointer<QWidget> handBackTo;

private:
    UserDialogs& answers_;
};

} // namespace WindowManagerFocus
