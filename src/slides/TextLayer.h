#pragma once
// Text drawn once and composed many times.
//
// Outlines: the plain way draws an outlined line (2n + 1)² times, every copy shaped and filled
// anew. The quick way renders the line once into a coverage mask, works out from it what the
// shifted copies together cover (the product of the uncovered parts over the square of
// shifts, taken first down the columns, then along the rows), composes outline and letters in
// one image and draws that image once. On a painter that draws onto an image without
// transformation or blending tricks the result is the plain draw's, within the rounding of
// 8-bit compositing (the plain draw rounds after every copy).
//
// Layers: a song foil's box (title, song book, copyright, content) is drawn once per key into
// a transparent scratch image of the target's size; the painted pixels are kept as runs
// (opaque runs copied, the others blended) and composed onto the target, then and on every
// redraw with the same key. The key holds everything the pixels depend on (target size and
// scale, box geometry and style, texts, fitted sizes, preview settings), so any change draws
// anew; the layers are kept least recently used first out within a byte budget.
//
// Both are switched off inside a StraightforwardScope: then every line and copy is drawn by
// the painter, as tests and benchmarks compare against.

#include <QByteArray>
#include <QColor>
#include <QRect>
#include <QString>
#include <QtGlobal>
#include <functional>

class QPainter;
class cDisplay;

namespace TextLayers {

bool enabled();

// While it lives, text is drawn the plain way and no layer is used or kept.
class StraightforwardScope {
public:
    StraightforwardScope();
    ~StraightforwardScope();
    StraightforwardScope(const StraightforwardScope&) = delete;
    StraightforwardScope& operator=(const StraightforwardScope&) = delete;

private:
    bool was_;
};

// Whether the quick outline reproduces the plain draw on this painter: it draws onto a 32-bit
// premultiplied image (the output's kind), untransformed, in source-over mode at full
// opacity.
bool quickOutlines(const QPainter& painter);

// One line with its outline the quick way, the line's baseline at (x, y) in the painter's
// font and pen colour; `area` is where its ink may lie (nothing outside it is drawn).
void drawOutlinedLine(QPainter& painter, const QString& text, qint32 x, qint32 y,
                      qint32 outlineWidth, const QColor& outlineColor, const QRect& area);

// The painter that draws the layer being made, or none; lines drawn with it report the area
// their ink may cover and are clipped to it.
QPainter* recordingPainter();
void recordArea(const QRect& area);

// Draws through the display's foreground: from the layer kept for `key`, or by running
// `draw` into a new layer that is kept. On a foreground that no layer reproduces, or while
// switched off, `draw` runs directly. The foreground's font and pen afterwards are those the
// draw left.
void drawCached(cDisplay& d, const QByteArray& key, const std::function<void()>& draw);

// The layers kept: how many and their bytes; and dropping them all.
qsizetype cachedLayers();
qint64 cachedBytes();
void clearCache();

} // namespace TextLayers
