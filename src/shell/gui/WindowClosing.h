#pragma once
// The one rule of every close that asks several windows (the quit, a show window with its
// layout editors): every question (CloseQuestion) is asked before any window closes, and an
// "Abbrechen" anywhere closes nothing, ends nothing and withdraws every agreement given. A
// question brings its own window to the front, so a close that is called off puts the windows
// back in the order they stood.

#include <QList>
#include <QPointer>
#include <QWidget>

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

// The shown program windows, frontmost first, and the active one: the desk as a close that
// asks questions finds it, to be given back should the close be called off.
struct Stacking {
    Windows order;
    QPointer<QWidget> front;
};
Stacking stacking();

// Puts the windows of `before` that are still shown back in that order, its front window (or
// the first) in front and active, and keeps them so while the window system settles. Once a
// question's window is gone the window manager gives the focus back to the window it came up
// over (openbox raises that window too), often only after the order was given back; each such
// window activated meanwhile gets the order given back again, and a last look after a moment
// puts back what still differs. The user's first key or click in the program, a window shown,
// or a window without a question activated (the user's choice) ends the keeping.
void giveBack(const Stacking& before);

} // namespace WindowClosing
