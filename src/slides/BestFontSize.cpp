/*
 * Finds a font size by trial: it sets a size, measures the text and steps on, first for the width
 * in reference units, then for the height in real pixels. Both phases change the text size of the
 * graphics object passed in, which is not restored.
 */
#include "slides/BestFontSize.h"

#include <cmath>

#include "prefs/prefs.h"
#include "slides/TextBlockValues.h"
#include "slides/TextGraphics.h"

FitLimits FitLimits::fromPrefs() {
    return {prefs::Vorlage_Show_MaxVergroesserung(), prefs::Vorlage_Show_MaxVerkleinerung(),
            prefs::Vorlage_Show_FontStep()};
}

namespace {

// The pixel size of a reference size inside the fit.
qint32 pixelSize(qint32 reference, double factor) {
    return qMax(1, TextBlockValues::toInt32(std::floor(double(reference) * factor)));
}

} // namespace

qint32 fitFontSize(TextGraphics& g, const QString& text, qint32 boxSize, double factor,
                   qint32 boxHeight, qint32 lineCount, const FitLimits& limits,
                   bool& heightReduced) {
    constexpr qint32 reference = 1024;
    const qint32 base = boxSize;
    const qint32 maxSize =
        TextBlockValues::toInt32(base * (limits.maxVergroesserung / 100.0 + 1.0));
    const qint32 minSize = TextBlockValues::toInt32(base * (1.0 - limits.maxVerkleinerung / 100.0));
    // A step of 0 or less would never reach a bound.
    const qint32 step = qMax(1, limits.fontStep);

    qint32 size = base;
    g.setTextSize(size);
    qint32 w = g.stringWidth(text);
    if (w > reference) {
        // The loop may pass the minimum by less than a step; the clamp corrects that. Size 50 with
        // the default limits has minimum 35: 47, 44, 41, 38, 35, 32, then back to 35.
        while (w > reference && size > minSize - step) {
            size -= step;
            g.setTextSize(size);
            w = g.stringWidth(text);
        }
        if (size < minSize)
            size = minSize;
    } else {
        while (w < reference && size < maxSize + step) {
            size += step;
            g.setTextSize(size);
            w = g.stringWidth(text);
        }
        // Takes back the step that reached the width or passed the limit. From 50 with maximum 60
        // a short text runs to 65, falls to 62 and is clamped to 60.
        size -= step;
        if (size > maxSize)
            size = maxSize;
    }
    qint32 result = size;

    qint32 scaled = pixelSize(result, factor);
    if (scaled <= 1) {
        heightReduced = false;
    } else {
        g.setTextSize(scaled);
        // Multiplied in 64 bits so that many tall lines cannot overflow.
        auto tooTall = [&] { return qint64(boxHeight) < qint64(g.textHeight()) * lineCount; };
        heightReduced = false;
        while (tooTall() && scaled > 1) {
            result -= step;
            scaled = pixelSize(result, factor);
            g.setTextSize(scaled);
            heightReduced = true;
        }
    }
    // A size stepped below 1 falls back to the smallest reference size: the callers scale
    // the result by the box factor again.
    return qMax(1, result);
}
