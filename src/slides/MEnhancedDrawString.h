#pragma once
// Text in a box: splits a text at line feeds, wraps lines wider than the box at blanks (a
// word wider than the box is cut inside the word), leaves out the lines below the box height
// and marks the cut with " ..." (the last line shortened until it fits with the mark), places
// the block vertically and each line horizontally, and draws every line, with an outline
// around the letters when asked. The surface's font, size and text colour are set by the
// caller. All values are whole pixels of the surface.
//
// Codes: horizontal 2 centred, 3 right, anything else left (one more than a text object's
// alignment); vertical 0 top, 1 upper third (0.33333 of the free space above the block),
// 2 middle, 3 bottom, anything else top. A box height of 0 means no height limit; the block
// is then placed relative to y. Every line fills a band of one line height, its baseline the
// font's descent above the band's lower edge, so no descender reaches below the band.

#include <QColor>
#include <QString>
#include <QtGlobal>

class QPainter;
class TextGraphics;

namespace MEnhancedDrawString {

void DrawString(TextGraphics& g, const QString& text, qint32 x, qint32 y, qint32 width,
                qint32 horizontal, qint32 vertical, qint32 height, bool cut, qint32 outlineWidth,
                const QColor& outlineColor);
void DrawString(QPainter& g, const QString& text, qint32 x, qint32 y, qint32 width,
                qint32 horizontal, qint32 vertical, qint32 height, bool cut, qint32 outlineWidth,
                const QColor& outlineColor);

// One line with its baseline at y. An outline of n >= 1 pixels is drawn first as the line
// shifted by every (dx, dy) in [-n, n]² but (0, 0), in the outline colour; the text colour
// is restored before the line itself is drawn on top. Outline pixels are not scaled. The
// surface draws it (TextGraphics::drawOutlinedString); a painter on the output's kind of
// image renders the line once and composes the outline from it (TextLayer.h).
void drawTextLine(TextGraphics& g, const QString& line, qint32 x, qint32 y, qint32 outlineWidth,
                  const QColor& outlineColor);

// The lines DrawString draws, after wrapping and cutting (the cut mark included).
QStringList wrappedLines(TextGraphics& g, const QString& text, qint32 width, qint32 horizontal,
                         qint32 height, bool cut);

} // namespace MEnhancedDrawString
