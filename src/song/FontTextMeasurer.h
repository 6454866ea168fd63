#pragma once
// The real text measurer: QFontMetricsF of the font at a pixel size, on the same kind of
// device the output draws on (an ARGB32 premultiplied QImage), so measured and drawn widths
// agree. Widths are whole pixels by toPixels.

#include <QFont>
#include <QFontMetricsF>
#include <QImage>

#include "song/TextMeasurer.h"

class FontTextMeasurer final : public TextMeasurer {
public:
    FontTextMeasurer();
    explicit FontTextMeasurer(const QFont& font, qint32 pixelSize);

    void setFont(const QFont& font, qint32 pixelSize) override;
    qint32 width(const QString& text) const override;

    // The font as measured: the given font at the pixel size, at least 1.
    const QFont& font() const { return font_; }

    // The one rounding rule from fractional to whole pixels, for text advances and box
    // widths alike: the fraction is dropped (toward zero); values beyond the 32-bit range
    // are clamped, a value that is not a number gives 0.
    static qint32 toPixels(qreal advance);

    // The kind of device the output draws on; fonts are measured on it.
    static QImage measuringSurface();

private:
    QImage surface_;
    QFont font_;
    QFontMetricsF metrics_;
};
