#pragma once
// The window side of the placement helpers: they read a window's bounds (its client area in
// global coordinates), ask the rules in shell/ConstantWindows.h and set the result.

class QWidget;

namespace Constant {

// Centres the window over the screen of its parent's left-top corner (see
// centeredOnParentsScreen). Without a parent the main screen is used.
void centerWindowOnParentsScreen(QWidget* window, QWidget* parent);

// Places the window at remembered bounds (see initialWindowBounds); a missing window or a 0
// value leaves it alone.
void setInitialWindowPosition(QWidget* window, int left, int top, int width, int height,
                              bool resize);

// Marks the window as holding unsaved changes; the title bar shows the mark.
void setWindowModified(QWidget* window, bool modified);

} // namespace Constant
