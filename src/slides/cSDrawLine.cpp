#include "slides/cSDrawLine.h"

#include <QPainter>

#include "display/cDisplay.h"
#include "slides/TextBlockValues.h"

void cSDrawLine::drawObject(cDisplay& d, double fx, double fy) {
    drawObjectPreview(d, fx, fy);
}

void cSDrawLine::drawObjectPreview(cDisplay& d, double fx, double fy) {
    if (!d.foreground)
        return;
    QPainter& g = *d.foreground;
    const PixelBox b = pixelBox(fx, fy);
    // The end point comes from the sum, not from L + W, so both ends truncate alike.
    const int R = TextBlockValues::toInt32((x + width()) * fx);
    const int B = TextBlockValues::toInt32((y + height()) * fy);
    const int p = penSize(g);
    DrawState state(g);
    state.outlineWith(colorLine, p);
    // The pen hangs right of and below the line's points, as a square pen of p pixels whose
    // corner follows the line.
    const double h = p / 2.0;
    g.drawLine(QPointF(b.L + h, b.T + h), QPointF(R + h, B + h));
}

cSObjectPtr cSDrawLine::copy() {
    auto o = std::make_shared<cSDrawLine>();
    cpLine(*o);
    return o;
}

void cSDrawLine::cpLine(cSDrawLine& dst) const {
    cpDrawObject(dst);
}

QString cSDrawLine::save(const QString& file) {
    return saveShape(QStringLiteral("csdrawline"), xmlAdd, file);
}

void cSDrawLine::open(QDomElement node, const QString& file) {
    openShape(node, QStringLiteral("csdrawline"), xmlAdd, file);
}
