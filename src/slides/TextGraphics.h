#pragma once
// What text drawing and text fitting use of a drawing surface: the current text size, the
// line height and string widths in the current font, drawing one line at its baseline, and
// the text colour. PainterTextGraphics is the surface over a QPainter; tests give fake
// metrics so wrapping and fitting rules are checked on exact numbers.
//
// All values are whole pixels. Widths follow the song layout's measuring rule
// (FontTextMeasurer), so a line the layout measured aligns the same way when it is drawn.

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QtGlobal>

#include "song/FontTextMeasurer.h"

class QPainter;

class TextGraphics {
public:
    virtual ~TextGraphics();

    // The text size in pixels as last set; a size below 1 measures and draws at 1 px.
    virtual qint32 textSize() const = 0;
    virtual void setTextSize(qint32 pixels) = 0;
    // The height of one line in the current font.
    virtual qint32 textHeight() const = 0;
    // How far the letters of the current font reach below their baseline (at least 0, at
    // most the line height): a line stands this much above the lower edge of its band, so
    // descenders stay inside it.
    virtual qint32 textDescent() const = 0;
    virtual qint32 stringWidth(const QString& text) const = 0;
    // Draws one line with its baseline at y, unwrapped, in the text colour.
    virtual void drawString(const QString& text, qint32 x, qint32 y) = 0;
    // The line with an outline of n >= 1 pixels: the line shifted by every (dx, dy) in
    // [-n, n]² but (0, 0), dx the outer loop, in the outline colour, then the line itself in
    // the text colour, which is the text colour again afterwards. A surface may get the same
    // picture another way.
    virtual void drawOutlinedString(const QString& text, qint32 x, qint32 y, qint32 n,
                                    const QColor& outlineColor);
    virtual QColor foreColor() const = 0;
    virtual void setForeColor(const QColor& color) = 0;
};

// Measures with the painter's font and draws with its pen. Size and colour changes go to the
// painter too, so they stay on it after the drawing, as the callers expect.
class PainterTextGraphics final : public TextGraphics {
public:
    explicit PainterTextGraphics(QPainter& painter);

    qint32 textSize() const override { return size_; }
    void setTextSize(qint32 pixels) override;
    qint32 textHeight() const override { return height_; }
    qint32 textDescent() const override { return descent_; }
    qint32 stringWidth(const QString& text) const override;
    void drawString(const QString& text, qint32 x, qint32 y) override;
    // Quick outlines where the painter allows them (see TextLayer.h).
    void drawOutlinedString(const QString& text, qint32 x, qint32 y, qint32 n,
                            const QColor& outlineColor) override;
    QColor foreColor() const override;
    void setForeColor(const QColor& color) override;

    // The line height of a font at a pixel size (at least 1), by the measuring rule.
    static qint32 lineHeight(const QFont& font, qint32 pixels);
    // The descent of a font at a pixel size, rounded up to whole pixels.
    static qint32 descent(const QFont& font, qint32 pixels);

private:
    void measureFont();
    // Where the ink of a line with an outline of n pixels may lie, generously: letters may
    // reach beyond their advance and a little above the ascent.
    QRect lineArea(const QString& text, qint32 x, qint32 y, qint32 n) const;

    QPainter& painter_;
    FontTextMeasurer measurer_;
    qint32 size_ = 1;
    qint32 height_ = 1;
    qint32 descent_ = 0;
};
