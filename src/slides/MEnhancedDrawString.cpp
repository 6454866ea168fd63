#include "slides/MEnhancedDrawString.h"

#include <QList>
#include <QStringList>
#include <cmath>

#include "slides/TextGraphics.h"

namespace {

// Lines are handled as lists of code points, so a character outside the basic plane is one
// character and is never split.
QString prefix(const QList<uint>& chars, qsizetype length) {
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(chars.constData()), length);
}

QString from(const QList<uint>& chars, qsizetype index) {
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(chars.constData()) + index,
                             chars.size() - index);
}

QString leftTrimmed(const QString& s) {
    qsizetype i = 0;
    while (i < s.size() && s[i].isSpace())
        ++i;
    return s.mid(i);
}

// Wraps one line: the part that stays and the rest for the next line; false when the line
// stays as it is.
bool breakLine(TextGraphics& g, const QString& line, qint32 width, qint32 horizontal,
               QString& first, QString& rest) {
    const QList<uint> chars = line.toUcs4();
    const qsizetype L = chars.size();
    if (L <= 1 || g.stringWidth(line) <= width)
        return false;
    // Coarse search from the end in steps of 25 characters, then forward one at a time.
    qsizetype k = 1;
    for (qsizetype t = L - 25; t >= 2; t -= 25) {
        if (g.stringWidth(prefix(chars, t)) <= width) {
            k = t;
            break;
        }
    }
    while (k + 1 <= L && g.stringWidth(prefix(chars, k + 1)) <= width)
        ++k;
    const qsizetype j = k + 1; // 1-based position of the first character that did not fit
    if (j > L)
        return false; // the whole line measured as fitting after all
    auto isBlank = [&](qsizetype position) { return chars[position - 1] == uint(' '); };
    qsizetype keep = j - 1;
    qsizetype restStart = j; // 1-based
    if (!isBlank(j)) {
        qsizetype p = j - 1;
        while (p >= 1 && !isBlank(p))
            --p;
        if (p > 1) {
            keep = horizontal == 3 ? p - 1 : p;
            restStart = horizontal == 3 ? p : p + 1;
        }
    }
    first = prefix(chars, keep);
    rest = leftTrimmed(from(chars, restStart - 1));
    return true;
}

// The last kept line with " ..." appended. The line was wrapped to the width without the
// mark, so with it the line may stand out of the box: it loses characters from its end (and
// the blanks before the mark) until line and mark fit together. The mark brings its own
// blank: the blank a line keeps at its end where it was wrapped goes.
QString withCutMark(TextGraphics& g, const QString& line, qint32 width) {
    const QString mark = QStringLiteral(" ...");
    QList<uint> chars = line.toUcs4();
    while (!chars.isEmpty() && chars.last() == uint(' '))
        chars.removeLast();
    QString marked = prefix(chars, chars.size()) + mark;
    while (!chars.isEmpty() && g.stringWidth(marked) > width) {
        chars.removeLast();
        while (!chars.isEmpty() && chars.last() == uint(' '))
            chars.removeLast();
        marked = prefix(chars, chars.size()) + mark;
    }
    return marked;
}

} // namespace

namespace MEnhancedDrawString {

QStringList wrappedLines(TextGraphics& g, const QString& text, qint32 width, qint32 horizontal,
                         qint32 height, bool cut) {
    QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString first, rest;
        if (breakLine(g, lines[i], width, horizontal, first, rest)) {
            lines[i] = first;
            lines.insert(i + 1, rest);
        }
    }
    const qint64 h = g.textHeight();
    const qint64 n = lines.size();
    if (height != 0 && h * n >= height) {
        const qint64 drawn =
            h > 0 ? qMax<qint64>(qint64(std::floor(double(height) / double(h))), 1) : n;
        if (drawn < n) {
            lines.erase(lines.begin() + drawn, lines.end());
            if (cut)
                lines.last() = withCutMark(g, lines.last(), width);
        }
    }
    return lines;
}

void DrawString(TextGraphics& g, const QString& text, qint32 x, qint32 y, qint32 width,
                qint32 horizontal, qint32 vertical, qint32 height, bool cut, qint32 outlineWidth,
                const QColor& outlineColor) {
    const QStringList lines = wrappedLines(g, text, width, horizontal, height, cut);
    const qint32 h = g.textHeight();
    const double block = double(h) * double(lines.size());
    qint32 offset = 0;
    switch (vertical) {
    case 1:
        offset = qint32(std::trunc(height * 0.33333 - block * 0.33333));
        break;
    case 2:
        offset = qint32(std::trunc(height * 0.5 - block * 0.5));
        break;
    case 3:
        offset = qint32(height - block);
        break;
    default:
        break;
    }
    // Each line fills a band of one line height; its descenders end at the band's lower edge.
    const qint32 descent = g.textDescent();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        const qint32 baseline = y + offset + qint32(i + 1) * h - descent;
        qint32 left = x;
        if (horizontal == 2)
            left = qint32(std::trunc(x + (width - g.stringWidth(line)) / 2.0));
        else if (horizontal == 3)
            left = x + width - g.stringWidth(line);
        if (outlineWidth >= 1)
            drawTextLine(g, line, left, baseline, outlineWidth, outlineColor);
        else
            g.drawString(line, left, baseline);
    }
}

void DrawString(QPainter& g, const QString& text, qint32 x, qint32 y, qint32 width,
                qint32 horizontal, qint32 vertical, qint32 height, bool cut, qint32 outlineWidth,
                const QColor& outlineColor) {
    PainterTextGraphics tg(g);
    DrawString(tg, text, x, y, width, horizontal, vertical, height, cut, outlineWidth,
               outlineColor);
}

void drawTextLine(TextGraphics& g, const QString& line, qint32 x, qint32 y, qint32 outlineWidth,
                  const QColor& outlineColor) {
    if (outlineWidth > 0)
        g.drawOutlinedString(line, x, y, outlineWidth, outlineColor);
    else
        g.drawString(line, x, y);
}

} // namespace MEnhancedDrawString
