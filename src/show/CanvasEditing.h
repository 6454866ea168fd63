#pragma once
// The arithmetic of the layout canvas (cSIEditCanvas): where its selection mark lies, which
// object a press hits, what a drag on the selected object does and how the arrow keys nudge
// it. The canvas is a thin widget over these rules.
//
// Two spaces meet here. Slide objects keep their geometry in per cent of the output; the
// canvas works in its own pixels, with xf = width / 100 and yf = height / 100 pixels per per
// cent. A pixel value made from a per-cent value drops its fraction (towards zero); the new
// geometry a drag gives stays a double.
//
// Tolerances: a press within 4 pixels of the selected object's box may start a drag, and the
// corner handles catch 4 pixels (converted to per cent with the mean of the two scales) on
// each side of a corner; a press within 2 pixels of any object's box hits it.

#include <QtGlobal>

class cSObject;

namespace CanvasEditing {

// A box in canvas pixels; width and height may be negative (a line drawn leftwards).
struct PixelBox {
    qint32 left = 0;
    qint32 top = 0;
    qint32 width = 0;
    qint32 height = 0;
    bool operator==(const PixelBox&) const = default;
};

// What a press on the selected object starts: no drag, a move, or a resize at one corner
// (1 top-left, 2 top-right, 3 bottom-right, 4 bottom-left of the stored, unnormalised box;
// the edges away from that corner stay in place).
enum DragMode : qint32 {
    NoDrag = 0,
    Move = -1,
    TopLeft = 1,
    TopRight = 2,
    BottomRight = 3,
    BottomLeft = 4,
};

enum class Nudge { Left, Right, Up, Down };

// percent × scale with the fraction dropped; NaN gives 0 and huge values the 32-bit limit.
qint32 toPixel(double percent, double scale);

// The stored (not normalised) box of the object in pixels: the frame of the selection mark,
// whose handles sit on its four corners.
PixelBox storedBox(const cSObject& object, double xf, double yf);

// The drag mode of a press at (X, Y) on the selected object: NoDrag unless the point lies
// strictly inside the object's normalised box widened by 4 pixels; there the object's own
// hit test decides (a corner, the body, or nothing).
qint32 pressDragMode(cSObject& object, qint32 X, qint32 Y, double xf, double yf);

// Whether a press at (X, Y) hits the object: strictly inside its normalised box widened by
// 2 pixels on every side, measured without rounding.
bool hits(const cSObject& object, qint32 X, qint32 Y, double xf, double yf);

// The live feedback rectangle of a drag in `mode` from the press (mdx, mdy) to (X, Y); the
// object itself does not change while dragging.
PixelBox dragFeedback(const cSObject& object, qint32 mode, qint32 mdx, qint32 mdy, qint32 X,
                      qint32 Y, double xf, double yf);

// Whether a release at (X, Y) lies more than one pixel from the press on some axis; nearer
// releases change nothing.
bool releaseMoved(qint32 mdx, qint32 mdy, qint32 X, qint32 Y);

// Applies a drag released at (X, Y): x and y are written first, then the size through the
// object's own width and height setters (a rectangle turns a negative size into a moved
// origin, a line keeps it). No minimum size, no clamping to the output, no grid. Returns
// false (and changes nothing) for NoDrag or an empty scale.
bool applyDrag(cSObject& object, qint32 mode, qint32 mdx, qint32 mdy, qint32 X, qint32 Y, double xf,
               double yf);

// One arrow-key step: 1 per cent, 5 with Shift. The result keeps at least one per cent of the
// object on the output: its right (bottom) edge stays beyond 0, its left (top) edge at 99 or
// less.
void nudge(cSObject& object, Nudge direction, bool shift);

// A release on a preview canvas completes a double click when it comes within the
// double-click time (ticks of 1/60 s) of the previous one and within 5 pixels of it on both
// axes.
bool isDoubleClick(qint64 nowTicks, qint64 lastTicks, qint64 doubleClickTime, qint32 X, qint32 Y,
                   qint32 lastX, qint32 lastY);

} // namespace CanvasEditing
