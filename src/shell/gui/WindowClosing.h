#pragma once
// The one rule of every close that asks several windows (the quit, a show window with its
// layout editors): every question (CloseQuestion) is asked before any window closes, and an
// "Abbrechen" anywhere closes nothing, ends nothing and withdraws every agreement given. A
// question brings its own window to the front, so a close that is called off puts the windows
// back in the order they stood.

#include <QList>
#include <QPointer>
#include <QWidget>
#include <memory>

namespace WindowClosing {

using Windows = QList<QPointer<QWidget>>;

// Every window a close of all windows asks: the shown ones, the program's own frontmost first,
// then the ones hidden only for a while (CloseQuestion::openWhileHidden).
Windows openWindows();

// The windows of `windows` that have a question, each after the windows it asks first, each
// once: the order the questions come in.
Windows questionOrder(const Windows& windows);

// Asks the questions of `windows` in questionOrder until one is cancelled. True when all agreed;
// otherwise every window asked has its agreement withdrawn.
bool agreeAll(const Windows& windows);

// agreeAll, then closes the open windows: those without a question first, the main window
// last, so that one of them refusing (a synchronisation taking songs over) leaves the windows
// that agreed and the library open. A window that is open at its turn is closed then, the one a
// close before it has shown again (the show window a presentation hid) too. False, with every
// window still open left open and every agreement withdrawn, when a question was cancelled or a
// window refused.
bool closeAllOrNone(const Windows& windows);

// The desk as a close that asks questions finds it, to be given back should the close be
// called off: the shown program windows, frontmost first, and the active one. From its making
// until it goes it follows the questions' windows (the program's modal windows): once a
// question's window is gone the window manager gives the focus back to the window that question
// came up over (openbox raises that window too), often only after the order was given back.
class Desk {
public:
    Desk();
    ~Desk();
    Desk(const Desk&) = delete;
    Desk& operator=(const Desk&) = delete;

    // Puts the windows that are still shown back in the order they stood, the active one (or
    // the first) in front and active, and keeps them so against the window manager's own
    // hand-back: the one window the last question came up over, once, when it comes, while
    // that question's window is closing. Any other activation (the user's click on a title bar,
    // a task bar's request), a key or click in the program, or a window shown is the user's and
    // ends the keeping.
    void giveBack();

private:
    class QuestionWatch;

    Windows order_;
    QPointer<QWidget> front_;
    std::unique_ptr<QuestionWatch> questions_;
};

} // namespace WindowClosing
