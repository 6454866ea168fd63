#pragma once
// The window side of the placement helpers: they read a window's bounds (its client area in
// global coordinates), ask the rules in shell/ConstantWindows.h and set the result.

#include <QList>
#include <QMargins>
#include <QRect>

class QObject;
class QWidget;

namespace Constant {

// The bounds of the screens a window can be placed on: those of its own desktop. Separate X
// screens each count from (0, 0), so a laptop screen and a projector on two X screens overlap
// in the list of all screens; a window on the laptop's X screen is placed on the laptop.
// Screens of unknown identity (a test's list) all count.
QList<QRect> screenBoundsOf(const QWidget* window);

// Centres the window over the screen of its parent's left-top corner (see
// centeredOnParentsScreen). Without a parent the main screen is used.
void centerWindowOnParentsScreen(QWidget* window, QWidget* parent);

// Centres the window with its frame on the main screen of its desktop (see
// centeredOnMainScreen); a frameless window (the splash) has no title bar to keep on it.
void centerWindowOnMainScreen(QWidget* window);

// The frame a window manager puts around the program's windows (title bar above, borders
// beside and below the client area), measured on its shown windows that are framed; until one
// is, a usual title bar of 30 px with 1 px borders and a 6 px lower edge.
QMargins frameMargins();

// Centres a dialog over the window that asked for it (see centeredOverParent) while that
// window is shown; else as centerWindowOnParentsScreen.
void centerWindowOverParent(QWidget* window, QWidget* parent);

// The window a dialog asked for by `asked` stands over: the window of `asked` while it is
// shown, else the program's active window (a show window made for a file is still hidden
// while its file is chosen); nullptr when there is neither.
QWidget* dialogOwner(QObject* asked);

// Places the window at remembered bounds (see initialWindowBounds), moved onto the screens
// that exist now with its title bar on screen (clampedToScreens), and one title bar further
// down and right while a shown window of its class stands at that corner (cascaded). A
// missing window or a 0 value leaves it alone, for the window manager to place.
void setInitialWindowPosition(QWidget* window, int left, int top, int width, int height,
                              bool resize);

// Marks the window as holding unsaved changes; the title bar shows the mark.
void setWindowModified(QWidget* window, bool modified);

} // namespace Constant
