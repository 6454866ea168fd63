#pragma once
// Measures text for the song layout and for drawing text lines. The layout works on whole
// pixels: every width is the font's horizontal advance of the text (trailing blanks
// included) with its fraction dropped. Code that aligns measured lines must use the same
// rule (FontTextMeasurer::toPixels) so layout and drawing agree on a line's width.
//
// Tests use fake metrics; the program measures with FontTextMeasurer.

#include <QString>
#include <QtGlobal>

class QFont;

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;

    // Makes `font` at `pixelSize` pixels the font of every later width. A size below 1
    // measures as 1.
    virtual void setFont(const QFont& font, qint32 pixelSize) = 0;

    // The width of `text` in whole pixels; 0 for an empty text.
    virtual qint32 width(const QString& text) const = 0;
};
