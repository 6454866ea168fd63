#include "shell/gui/RememberedBounds.h"

#include <QRect>
#include <QWidget>

#include "shell/gui/ConstantWindowsGui.h"

namespace {

// geometry() is the client area in global coordinates on every platform; the normal bounds
// stand in for a maximised or full-screen window's.
QRect clientBounds(const QWidget& window) {
    return window.isMaximized() || window.isFullScreen() ? window.normalGeometry()
                                                         : window.geometry();
}

} // namespace

RememberedBounds::RememberedBounds(QWidget* window, qint32& left, qint32& top, qint32& width,
                                   qint32& height)
    : window_(window), left_(left), top_(top), width_(width), height_(height) {}

void RememberedBounds::restore(bool withSize) const {
    if (!window_)
        return;
    if (withSize)
        Constant::setInitialWindowPosition(window_, left_, top_, width_, height_, true);
    else
        Constant::setInitialWindowPosition(window_, left_, top_, window_->width(),
                                           window_->height(), false);
}

void RememberedBounds::store(bool withSize) const {
    if (!window_)
        return;
    const QRect r = clientBounds(*window_);
    left_ = r.left();
    top_ = r.top();
    // A place is restored only together with a size: a window that was moved but never resized
    // stores its size with its first move, or the move would be forgotten.
    if (withSize || width_ == 0 || height_ == 0) {
        width_ = r.width();
        height_ = r.height();
    }
}

void RememberedBounds::storeShown(bool withSize) const {
    if (window_ && window_->isVisible())
        store(withSize);
}

void RememberedBounds::moveClientTo(QWidget* window, const QPoint& clientTopLeft) {
    if (!window)
        return;
    // setGeometry names the client area: before the window is framed Qt asks the window manager
    // for static gravity, afterwards it moves the frame by the extents it has learnt.
    window->setGeometry(QRect(clientTopLeft, window->size()));
}
