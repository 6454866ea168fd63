#pragma once
// A window's remembered place in the preferences: four Int32 settings holding the left and
// top of the window's client area in global coordinates and the client area's width and height
// (0 in any of them: nothing is remembered). Every window that remembers its place stores and
// restores through here, so both sides name the same rectangle. Under a window manager the
// frame (title bar and borders) lies around the client area; a corner taken from the frame
// but given back as the client area's would walk the window up and left by the frame's
// extents at every reopening.

#include <QtGlobal>

class QPoint;
class QWidget;

class RememberedBounds {
public:
    // The window and the four settings it keeps its bounds in; the settings outlive it.
    RememberedBounds(QWidget* window, qint32& left, qint32& top, qint32& width, qint32& height);

    // Places the window at the remembered bounds, corrected onto the screens that exist now
    // (Constant::setInitialWindowPosition). With `withSize` the remembered size too; otherwise
    // the window keeps its own size. Nothing changes while nothing is remembered.
    void restore(bool withSize) const;

    // Stores the client area's corner, with `withSize` its size too; the size also while none
    // is stored, since a corner without a size is not restored. A maximised or
    // full-screen window stores its normal bounds, the ones it returns to.
    void store(bool withSize) const;
    // As `store`, for a move or resize of the window, taken only while it is shown: a hidden
    // window's moves are the window manager letting go of it (at closing or at the program's
    // end), and report the frame's corner rather than the user's placing.
    void storeShown(bool withSize) const;

    // Moves a window so that its client area's corner stands at `clientTopLeft`, whether or not
    // the window manager has framed it yet.
    static void moveClientTo(QWidget* window, const QPoint& clientTopLeft);

private:
    QWidget* window_;
    qint32& left_;
    qint32& top_;
    qint32& width_;
    qint32& height_;
};
