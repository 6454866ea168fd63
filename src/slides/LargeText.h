#pragma once
// Large text on the output. Qt's raster engine keeps rendered glyphs only up to 64 pixels and
// fills every bigger glyph as an outline path, each time it is drawn: one strophe at
// 1920 × 1080 (content text of 60 to 150 pixels) then takes 50 to 250 ms. Raising that limit
// through QT_MAX_CACHED_GLYPH_SIZE is no way out: with Debian's Qt 6.4 every glyph between
// 65 pixels and the raised limit then draws nothing at all.
//
// So lines in a font above that size are drawn here: shaped by QTextLayout (kerning, font
// fallback and direction as Qt draws them), each glyph's coverage rendered once by the font
// engine at its size and kept, and the line composed from those coverages in the pen colour
// at whole-pixel glyph positions. The letters are Qt's own, within a fraction of a pixel at
// their edges.
//
// Only painters that draw pixels unscaled onto a raster surface are served this way; any
// other painter (a printer, a PDF, a scaled or rotated view, an underlined or struck-out
// font) draws the line itself.

#include <QPointF>
#include <QString>
#include <QtGlobal>

class QPainter;

namespace LargeText {

// The largest pixel size Qt's own glyph cache holds.
inline constexpr int qtCachedGlyphLimit = 64;

// Whether drawLine serves this painter with its current font.
bool serves(const QPainter& painter);

// Draws `text` with its baseline's left end at `baseline`, in the painter's font and pen
// colour: through the kept glyphs where the painter is served, else by the painter.
void drawLine(QPainter& painter, const QPointF& baseline, const QString& text);

// While it lives, every line is left to the painter, for comparing against Qt's own drawing.
class QtDrawScope {
public:
    QtDrawScope();
    ~QtDrawScope();
    QtDrawScope(const QtDrawScope&) = delete;
    QtDrawScope& operator=(const QtDrawScope&) = delete;

private:
    bool was_;
};

// The glyph coverages kept: their number and bytes; and dropping them all.
qsizetype cachedGlyphs();
qint64 cachedBytes();
void clearCache();

} // namespace LargeText
