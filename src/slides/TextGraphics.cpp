/*
 * Measures and draws single lines of text over a QPainter, with or without an outline. Each size
 * change runs through measureFont, which sets the painter's font and refreshes the measurer, line
 * height and descent together, so measuring and drawing agree. Drawing first asks whether the
 * painter is the one a text layer is being recorded with; if so, the area that may hold ink is
 * reported as well.
 */
#include "slides/TextGraphics.h"

#include "slides/LargeText.h"
#include "slides/TextLayer.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPointF>
#include <cmath>

TextGraphics::~TextGraphics() = default;

PainterTextGraphics::PainterTextGraphics(QPainter& painter) : painter_(painter) {
    // A font set in points reports a pixel size of -1, so the size then starts at 1.
    size_ = qMax(1, painter_.font().pixelSize());
    measureFont();
}

void PainterTextGraphics::measureFont() {
    QFont f = painter_.font();
    // Only the font is held at 1 or more; size_ keeps what was set, so textSize returns 0 after
    // setTextSize(0).
    f.setPixelSize(qMax(1, size_));
    painter_.setFont(f);
    measurer_.setFont(f, size_);
    height_ = lineHeight(f, size_);
    descent_ = qMin(height_, descent(f, size_));
}

qint32 PainterTextGraphics::lineHeight(const QFont& font, qint32 pixels) {
    QFont f = font;
    f.setPixelSize(qMax(1, pixels));
    const QImage surface = FontTextMeasurer::measuringSurface();
    return qMax(1, FontTextMeasurer::toPixels(QFontMetricsF(f, &surface).lineSpacing()));
}

qint32 PainterTextGraphics::descent(const QFont& font, qint32 pixels) {
    QFont f = font;
    f.setPixelSize(qMax(1, pixels));
    const QImage surface = FontTextMeasurer::measuringSurface();
    return qMax(0, qint32(std::ceil(QFontMetricsF(f, &surface).descent())));
}

void PainterTextGraphics::setTextSize(qint32 pixels) {
    size_ = pixels;
    measureFont();
}

qint32 PainterTextGraphics::stringWidth(const QString& text) const {
    return measurer_.width(text);
}

void TextGraphics::drawOutlinedString(const QString& text, qint32 x, qint32 y, qint32 n,
                                      const QColor& outlineColor) {
    const QColor textColor = foreColor();
    setForeColor(outlineColor);
    // For n = 2 this draws 24 copies, the 5 × 5 square without its centre.
    for (qint32 dx = -n; dx <= n; ++dx)
        for (qint32 dy = -n; dy <= n; ++dy)
            if (dx != 0 || dy != 0)
                drawString(text, x + dx, y + dy);
    setForeColor(textColor);
    drawString(text, x, y);
}

QRect PainterTextGraphics::lineArea(const QString& text, qint32 x, qint32 y, qint32 n) const {
    const QFontMetricsF metrics(painter_.font());
    // The margins grow with outline and text size: at 30 px with n = 2 the sides get 2 + 2 + 10 =
    // 14 pixels, top and bottom 2 + 2 + 3 = 7 beyond ascent and descent.
    const qint32 side = n + 2 + size_ / 3;
    const qint32 above = n + 2 + size_ / 8 + qint32(std::ceil(metrics.ascent()));
    const qint32 below = n + 2 + size_ / 8 + qint32(std::ceil(metrics.descent()));
    return QRect(x - side, y - above, qMax(0, stringWidth(text)) + 2 * side, above + below);
}

void PainterTextGraphics::drawString(const QString& text, qint32 x, qint32 y) {
    if (&painter_ != TextLayers::recordingPainter()) {
        LargeText::drawLine(painter_, QPointF(x, y), text);
        return;
    }
    // Into a layer: only where the layer will look for ink.
    const QRect area = lineArea(text, x, y, 0);
    TextLayers::recordArea(area);
    // The clip must equal the recorded area: ink outside it would miss the layer and stay behind
    // in the shared scratch image.
    painter_.setClipRect(area);
    LargeText::drawLine(painter_, QPointF(x, y), text);
    painter_.setClipping(false);
}

void PainterTextGraphics::drawOutlinedString(const QString& text, qint32 x, qint32 y, qint32 n,
                                             const QColor& outlineColor) {
    if (!TextLayers::quickOutlines(painter_)) {
        // The plain way calls drawString for each copy, which records its own area, so nothing is
        // recorded here.
        TextGraphics::drawOutlinedString(text, x, y, n, outlineColor);
        return;
    }
    const QRect area = lineArea(text, x, y, n);
    if (&painter_ == TextLayers::recordingPainter())
        TextLayers::recordArea(area);
    TextLayers::drawOutlinedLine(painter_, text, x, y, n, outlineColor, area);
}

QColor PainterTextGraphics::foreColor() const {
    return painter_.pen().color();
}

void PainterTextGraphics::setForeColor(const QColor& color) {
    QPen pen = painter_.pen();
    pen.setColor(color);
    painter_.setPen(pen);
}
