/*
 * Draws a rectangle, with rounded corners where asked, into the foreground layer; show and preview
 * share one path. The corner ovals are scaled per axis, then used for the fill and, reduced by the
 * pen, for the outline. A missing foreground ends the draw before anything is computed.
 */
#include "slides/csDrawRect.h"

#include <QPainter>
#include <algorithm>

#include "display/cDisplay.h"
#include "slides/TextBlockValues.h"

void csDrawRect::drawObject(cDisplay& d, double fx, double fy) {
    drawObjectPreview(d, fx, fy);
}

void csDrawRect::drawObjectPreview(cDisplay& d, double fx, double fy) {
    if (!d.foreground)
        return;
    QPainter& g = *d.foreground;
    const PixelBox b = pixelBox(fx, fy);
    const QRectF box = QRectF(b.L, b.T, b.W, b.H).normalized();
    // Width and height of the corner ovals.
    const int A = TextBlockValues::toInt32(rundeecken * fx);
    const int B = TextBlockValues::toInt32(rundeecken * fy);
    DrawState state(g);
    if (fill) {
        state.fillWith(colorFill);
        // The oval sizes are halved because Qt takes radii here; a negative rounding counts as
        // square corners.
        g.drawRoundedRect(box, std::max(A, 0) / 2.0, std::max(B, 0) / 2.0);
    }
    if (linethickness > 0) {
        const int p = penSize(g);
        // A pen of 5 on a 30 × 10 box meets the test, 10 >= 10: the two edges together use up the
        // height.
        if (2 * p >= std::min(box.width(), box.height())) {
            // The outline leaves no inside: it covers the whole box.
            state.fillWith(colorLine);
            g.drawRoundedRect(box, std::max(A, 0) / 2.0, std::max(B, 0) / 2.0);
            return;
        }
        state.outlineWith(colorLine, p);
        const double h = p / 2.0;
        const QRectF inner(box.x() + h, box.y() + h, box.width() - p, box.height() - p);
        // The outline's path lies half a pen further in, so its radius shrinks by as much: A 20
        // with a pen of 4 gives 8 instead of 10.
        g.drawRoundedRect(inner, std::max(A - p, 0) / 2.0, std::max(B - p, 0) / 2.0);
    }
}

void csDrawRect::setWidth(double value) {
    setSizeFlipping(value, x, realwidth);
}

void csDrawRect::setHeight(double value) {
    setSizeFlipping(value, y, realheight);
}

cSObjectPtr csDrawRect::copy() {
    auto o = std::make_shared<csDrawRect>();
    cpRect(*o);
    return o;
}

void csDrawRect::cpRect(csDrawRect& dst) const {
    cpDrawObject(dst);
}

QString csDrawRect::save(const QString& file) {
    return saveShape(QStringLiteral("csdrawrect"), xmladd, file);
}

void csDrawRect::open(QDomElement node, const QString& file) {
    openShape(node, QStringLiteral("csdrawrect"), xmladd, file);
}
