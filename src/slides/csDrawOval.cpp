/*
 * Draws an ellipse into the foreground layer, with the show and the preview sharing one path. The
 * fill is painted first and the outline over it, with the pen kept inside the box. Sizes, copying
 * and XML go through the helpers of cSDrawObject.
 */
#include "slides/csDrawOval.h"

#include <QPainter>
#include <algorithm>

#include "display/cDisplay.h"

void csDrawOval::drawObject(cDisplay& d, double fx, double fy) {
    drawObjectPreview(d, fx, fy);
}

void csDrawOval::drawObjectPreview(cDisplay& d, double fx, double fy) {
    if (!d.foreground)
        return;
    QPainter& g = *d.foreground;
    const PixelBox b = pixelBox(fx, fy);
    // A negative extent is turned round: L 100 with W -40 becomes x 60 with width 40.
    const QRectF box = QRectF(b.L, b.T, b.W, b.H).normalized();
    DrawState state(g);
    if (fill) {
        state.fillWith(colorFill);
        g.drawEllipse(box);
    }
    if (linethickness > 0) {
        const int p = penSize(g);
        if (2 * p >= std::min(box.width(), box.height())) {
            // The outline leaves no inside: it covers the whole ellipse.
            state.fillWith(colorLine);
            g.drawEllipse(box);
            return;
        }
        state.outlineWith(colorLine, p);
        // The pen straddles its path, so the path moves in by half the pen: in a 100 × 60 box a
        // pen of 4 follows a 96 × 56 ellipse that starts 2 further in.
        const double h = p / 2.0;
        g.drawEllipse(QRectF(box.x() + h, box.y() + h, box.width() - p, box.height() - p));
    }
}

void csDrawOval::setWidth(double value) {
    setSizeFlipping(value, x, realwidth);
}

void csDrawOval::setHeight(double value) {
    setSizeFlipping(value, y, realheight);
}

cSObjectPtr csDrawOval::copy() {
    auto o = std::make_shared<csDrawOval>();
    cpOval(*o);
    return o;
}

void csDrawOval::cpOval(csDrawOval& dst) const {
    cpDrawObject(dst);
}

QString csDrawOval::save(const QString& file) {
    return saveShape(QStringLiteral("csdrawoval"), xmladd, file);
}

void csDrawOval::open(QDomElement node, const QString& file) {
    openShape(node, QStringLiteral("csdrawoval"), xmladd, file);
}
