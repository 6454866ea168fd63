/*
 * Measures text with Qt font metrics bound to a small image and reduces the advances to whole
 * pixels. setFont rebuilds the metrics, and width uses them until the next setFont.
 */
#include "song/FontTextMeasurer.h"

#include <cmath>
#include <limits>

QImage FontTextMeasurer::measuringSurface() {
    // Small: it is only measured on, never drawn into.
    return QImage(20, 20, QImage::Format_ARGB32_Premultiplied);
}

FontTextMeasurer::FontTextMeasurer() : surface_(measuringSurface()), metrics_(font_, &surface_) {
    setFont(font_, 1);
}

FontTextMeasurer::FontTextMeasurer(const QFont& font, qint32 pixelSize)
    : surface_(measuringSurface()), metrics_(font, &surface_) {
    setFont(font, pixelSize);
}

void FontTextMeasurer::setFont(const QFont& font, qint32 pixelSize) {
    font_ = font;
    font_.setPixelSize(qMax(1, pixelSize));
    // Metrics do not follow later changes to a font, so they are rebuilt once the pixel size is
    // set.
    metrics_ = QFontMetricsF(font_, &surface_);
}

qint32 FontTextMeasurer::width(const QString& text) const {
    if (text.isEmpty())
        return 0;
    return toPixels(metrics_.horizontalAdvance(text));
}

qint32 FontTextMeasurer::toPixels(qreal advance) {
    // Infinities end here too and give 0, not the clamped limit.
    if (!std::isfinite(advance))
        return 0;
    const qreal t = std::trunc(advance);
    if (t >= qreal(std::numeric_limits<qint32>::max()))
        return std::numeric_limits<qint32>::max();
    if (t <= qreal(std::numeric_limits<qint32>::min()))
        return std::numeric_limits<qint32>::min();
    return qint32(t);
}
