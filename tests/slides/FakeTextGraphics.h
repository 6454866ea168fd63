#pragma once
// Text surface with exact, made-up metrics: every character is `charWidth(size)` wide and a
// line is `lineHeight(size)` high; draws are recorded instead of painted.

#include <QColor>
#include <QList>
#include <QString>
#include <cmath>

#include "slides/TextGraphics.h"

class FakeTextGraphics final : public TextGraphics {
public:
    struct Draw {
        QString text;
        qint32 x, y;
        QColor color;
        qint32 size;
    };

    // Width of one character per pixel of text size, and line height per pixel of size.
    double widthPerSize = 1.0;
    double heightPerSize = 1.0;
    // Descent per pixel of size; 0: lines stand on the lower edge of their band.
    double descentPerSize = 0.0;
    QColor color = Qt::black;
    qint32 size = 10;
    QList<Draw> draws;
    mutable int measurements = 0;

    qint32 textSize() const override { return size; }
    void setTextSize(qint32 pixels) override { size = pixels; }
    qint32 textHeight() const override { return qint32(std::trunc(qMax(1, size) * heightPerSize)); }
    qint32 textDescent() const override {
        return qint32(std::trunc(qMax(1, size) * descentPerSize));
    }
    qint32 stringWidth(const QString& text) const override {
        ++measurements;
        return qint32(std::trunc(text.toUcs4().size() * qMax(1, size) * widthPerSize));
    }
    void drawString(const QString& text, qint32 x, qint32 y) override {
        draws.append({text, x, y, color, size});
    }
    QColor foreColor() const override { return color; }
    void setForeColor(const QColor& c) override { color = c; }

    QStringList drawnTexts() const {
        QStringList out;
        for (const auto& d : draws)
            out << d.text;
        return out;
    }
};
