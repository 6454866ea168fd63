/*
 * Does the arithmetic for editing an object with mouse and keys, between its stored percent values
 * and canvas pixels. The scales xf and yf are pixels per percent: 50 percent at a scale of 8 is
 * pixel 400. pressDragMode finds the mode for a press; given a mode, dragFeedback computes the box
 * without touching the object, while applyDrag writes the result into it. Both take the press
 * point (mdx, mdy) and the current point (X, Y). No state is kept here between calls.
 */
#include "show/CanvasEditing.h"

#include <cmath>
#include <cstdlib>

#include "slides/TextBlockValues.h"
#include "slides/cSObject.h"

namespace CanvasEditing {

namespace {
// Pixels around the selected object's box in which a press may start a drag.
constexpr double dragReach = 4;
// Pixels around any object's box in which a press hits it.
constexpr double hitReach = 2;

qint32 whole(double value) {
    return TextBlockValues::toInt32(value);
}
} // namespace

qint32 toPixel(double percent, double scale) {
    return whole(percent * scale);
}

PixelBox storedBox(const cSObject& object, double xf, double yf) {
    return {toPixel(object.x, xf), toPixel(object.y, yf), toPixel(object.width(), xf),
            toPixel(object.height(), yf)};
}

qint32 pressDragMode(cSObject& object, qint32 X, qint32 Y, double xf, double yf) {
    // Both scales are divisors below; the negated test also turns away NaN.
    if (!(xf > 0 && yf > 0))
        return NoDrag;
    // Held in 64 bits so that adding size and reach cannot overflow.
    const qint64 ox = toPixel(object.absx(), xf);
    const qint64 oy = toPixel(object.absy(), yf);
    const qint64 ow = toPixel(object.absw(), xf);
    const qint64 oh = toPixel(object.absh(), yf);
    const qint64 r = qint64(dragReach);
    // Both bounds are exclusive: with ox 100 and ow 50, X from 97 to 153 passes.
    if (!(ox - r < X && X < ox + ow + r && oy - r < Y && Y < oy + oh + r))
        return NoDrag;
    // The object tests in percent, so the reach is divided by the mean scale: with xf 8 and yf 6,
    // 4 pixels become 4 / 7, about 0.57 percent.
    return object.getDragModus(X / xf, Y / yf, dragReach / ((xf + yf) / 2));
}

// Compares without converting the box to whole pixels. The reach lets even a box of no width be
// hit: at L = 100, X from 99 to 101 counts.
bool hits(const cSObject& object, qint32 X, qint32 Y, double xf, double yf) {
    const double L = object.absx() * xf;
    const double T = object.absy() * yf;
    const double W = object.absw() * xf;
    const double H = object.absh() * yf;
    return L - hitReach < X && X < L + W + hitReach && T - hitReach < Y && Y < T + H + hitReach;
}

PixelBox dragFeedback(const cSObject& object, qint32 mode, qint32 mdx, qint32 mdy, qint32 X,
                      qint32 Y, double xf, double yf) {
    // Press minus current point, so a move to the right or down gives negative values.
    const double dx = double(mdx) - X;
    const double dy = double(mdy) - Y;
    const double x = object.x * xf;
    const double y = object.y * yf;
    const double w = object.width() * xf;
    const double h = object.height() * yf;
    PixelBox b;
    switch (mode) {
    case Move:
        b = {whole(x - dx), whole(y - dy), whole(w), whole(h)};
        break;
    case TopLeft:
        b.left = whole(x - dx);
        b.top = whole(y - dy);
        // Measured from the left edge already made whole, which keeps the right edge in place.
        // With x 100, w 50 and the pointer 10 to the right, left is 110 and width 40.
        b.width = whole((x + w) - b.left);
        b.height = whole((y + h) - b.top);
        break;
    case TopRight:
        b = {whole(x), whole(y - dy), whole(w - dx), whole(h + dy)};
        break;
    case BottomRight:
        b = {whole(x), whole(y), whole(w - dx), whole(h - dy)};
        break;
    case BottomLeft:
        b.left = whole(x - dx);
        b.top = whole(y);
        b.width = whole((x + w) - b.left);
        b.height = whole(h - dy);
        break;
    default:
        b = storedBox(object, xf, yf);
    }
    return b;
}

// One pixel of slack on each axis still counts as not moved: after a press at 100, a release at 99
// to 101 is no move, one at 102 is.
bool releaseMoved(qint32 mdx, qint32 mdy, qint32 X, qint32 Y) {
    return qint64(X) < qint64(mdx) - 1 || qint64(X) > qint64(mdx) + 1 ||
           qint64(Y) < qint64(mdy) - 1 || qint64(Y) > qint64(mdy) + 1;
}

bool applyDrag(cSObject& object, qint32 mode, qint32 mdx, qint32 mdy, qint32 X, qint32 Y, double xf,
               double yf) {
    if (mode == NoDrag || !(xf > 0 && yf > 0))
        return false;
    const double dx = double(mdx) - X;
    const double dy = double(mdy) - Y;
    // The old values are read before any is written, and the results keep their fractions. With xf
    // 8 and x at 10 percent, a move 40 pixels to the right gives (80 + 40) / 8 = 15 percent.
    const double x = object.x * xf;
    const double y = object.y * yf;
    const double w = object.width() * xf;
    const double h = object.height() * yf;
    switch (mode) {
    case Move:
        object.x = (x - dx) / xf;
        object.y = (y - dy) / yf;
        break;
    case TopLeft:
        object.x = (x - dx) / xf;
        object.y = (y - dy) / yf;
        object.width((w + dx) / xf);
        object.height((h + dy) / yf);
        break;
    case TopRight:
        object.y = (y - dy) / yf;
        object.width((w - dx) / xf);
        object.height((h + dy) / yf);
        break;
    case BottomRight:
        object.width((w - dx) / xf);
        object.height((h - dy) / yf);
        break;
    case BottomLeft:
        object.x = (x - dx) / xf;
        object.width((w + dx) / xf);
        object.height((h - dy) / yf);
        break;
    default:
        return false;
    }
    return true;
}

void nudge(cSObject& object, Nudge direction, bool shift) {
    const double step = shift ? 5 : 1;
    const bool horizontal = direction == Nudge::Left || direction == Nudge::Right;
    const bool back = direction == Nudge::Left || direction == Nudge::Up;
    // A reference, so the changes below go straight into the object.
    double& pos = horizontal ? object.x : object.y;
    const double size = horizontal ? object.width() : object.height();
    if (back) {
        pos -= step;
        // Stops an object of ordinary size with 1 percent still on the canvas: at size 20, a step
        // from -19 to -20 is set back to -19. Forward, the position stops at 99.
        if (pos + size <= 0)
            pos = 1 - size;
    } else {
        pos += step;
        if (pos >= 100)
            pos = 99;
    }
}

bool isDoubleClick(qint64 nowTicks, qint64 lastTicks, qint64 doubleClickTime, qint32 X, qint32 Y,
                   qint32 lastX, qint32 lastY) {
    // The limits are inclusive: exactly doubleClickTime and 5 pixels on either axis still count.
    return nowTicks - lastTicks <= doubleClickTime && std::llabs(qint64(X) - lastX) <= 5 &&
           std::llabs(qint64(Y) - lastY) <= 5;
}

} // namespace CanvasEditing
