#include "slides/TextGraphics.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPointF>
#include <cmath>

TextGraphics::~TextGraphics() = default;

PainterTextGraphics::PainterTextGraphics(QPainter& painter) : painter_(painter) {
    size_ = qMax(1, painter_.font().pixelSize());
    measureFont();
}

void PainterTextGraphics::measureFont() {
    QFont f = painter_.font();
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

void PainterTextGraphics::drawString(const QString& text, qint32 x, qint32 y) {
    painter_.drawText(QPointF(x, y), text);
}

QColor PainterTextGraphics::foreColor() const {
    return painter_.pen().color();
}

void PainterTextGraphics::setForeColor(const QColor& color) {
    QPen pen = painter_.pen();
    pen.setColor(color);
    painter_.setPen(pen);
}
