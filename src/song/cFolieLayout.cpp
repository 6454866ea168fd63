// The song rare layout: breaks every strophe of a song into lines that fit the content box.
//
// Box width = box width in per cent × fx, fraction dropped. Text is measured in the box's
// style at (box text size × box width) / 1024 pixels (integer product, fraction dropped): a
// content box's text size is relative to a box 1024 pixels wide.
//
// Per strophe: the text, trimmed at both ends, is split at line ends (an empty text gives one
// empty line); a typed line that fits stays as typed. The fit width is the widest typed line that
// fits (the box width when that is 0). A typed line wider than the box with two or more characters
// is replaced by:
//   1. phrases, cut after , . ? ! : and after ; not followed by '|', but only where the text
//      before the mark (since the last cut) and after it, each trimmed, holds a blank, i.e.
//      at least two words on each side. A blank after the mark stays with the phrase, whose
//      width is then taken without trailing white space;
//   2. fitting phrases joined two at a time, or three phrases made into two lines (the split
//      whose two widths differ less; first + second on a tie), or four into two lines;
//   3. a phrase still too wide broken between words into lines near phrase width / line
//      count, where line count = phrase width / fit width rounded up: the short lines of a
//      strophe set the width its long lines are broken to;
//   4. a word wider than the box cut into heads: each the shortest beginning of at least two
//      characters wider than that target width (searched in steps of ten, then one).
// Positions count characters; a surrogate pair is one character and never split.
// A box narrower than one pixel breaks nothing: nothing could fit it, and the line count of
// step 3 would have no finite value.

#include <QImage>
#include <QPainter>
#include <QStringView>
#include <algorithm>
#include <cmath>
#include <limits>

#include "shell/Constant.h"
#include "song/ContentBox.h"
#include "song/FontTextMeasurer.h"
#include "song/TextMeasurer.h"
#include "song/cFolie.h"
#include "song/csLiedfolienLayout.h"

namespace {

QStringView withoutTrailingSpace(QStringView text) {
    qsizetype n = text.size();
    while (n > 0 && text[n - 1].isSpace())
        --n;
    return text.left(n);
}

qsizetype characterCount(QStringView text) {
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!(text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate()))
            ++count;
    }
    return count;
}

bool isPhraseMark(QStringView text, qsizetype i) {
    switch (text[i].unicode()) {
    case u',':
    case u'.':
    case u'?':
    case u'!':
    case u':':
        return true;
    case u';':
        return i + 1 >= text.size() || text[i + 1] != u'|';
    default:
        return false;
    }
}

struct Phrase {
    QString text;
    qint32 width;
};

// Lays out the over-wide lines of one strophe; appends the lines it makes to `out`.
class LineBreaker {
public:
    LineBreaker(const TextMeasurer& measurer, qint32 boxWidth, qint32 fitWidth,
                QList<csLiedZeilenLayout>& out)
        : m_(measurer), box_(boxWidth), fit_(fitWidth), out_(out) {}

    void replace(const QString& line) {
        const QList<Phrase> phrases = cutPhrases(line);
        const qsizetype n = phrases.size();
        auto sum = [&](qsizetype a, qsizetype b) {
            return qint64(phrases[a].width) + phrases[b].width;
        };
        qsizetype i = 0;
        while (i < n) {
            if (phrases[i].width > box_) {
                balance(phrases[i]);
                ++i;
            } else if (i + 1 < n && sum(i, i + 1) < box_) {
                if (i + 2 < n && sum(i + 1, i + 2) < fit_) {
                    if (i + 3 < n && sum(i + 2, i + 3) < fit_) {
                        emitLine(phrases[i].text + phrases[i + 1].text);
                        emitLine(phrases[i + 2].text + phrases[i + 3].text);
                        i += 4;
                    } else {
                        const qint64 firstTwo = std::llabs(sum(i, i + 1) - phrases[i + 2].width);
                        const qint64 lastTwo = std::llabs(phrases[i].width - sum(i + 1, i + 2));
                        if (firstTwo <= lastTwo) {
                            emitLine(phrases[i].text + phrases[i + 1].text);
                            emitLine(phrases[i + 2].text);
                        } else {
                            emitLine(phrases[i].text);
                            emitLine(phrases[i + 1].text + phrases[i + 2].text);
                        }
                        i += 3;
                    }
                } else {
                    emitLine(phrases[i].text + phrases[i + 1].text);
                    i += 2;
                }
            } else {
                emitLine(phrases[i].text);
                ++i;
            }
        }
    }

private:
    void emitLine(const QString& text) { emitLine(text, m_.width(text)); }
    // For a text whose width was just measured: measuring is the costly part of the layout.
    void emitLine(const QString& text, qint32 width) {
        csLiedZeilenLayout line(text, true);
        line.width = width;
        out_.append(std::move(line));
    }

    qint32 width(QStringView text) const { return m_.width(text.toString()); }

    QList<Phrase> cutPhrases(const QString& line) const {
        QList<Phrase> phrases;
        QStringView rest(line);
        for (;;) {
            qsizetype cut = -1;
            for (qsizetype i = 0; i < rest.size(); ++i) {
                if (isPhraseMark(rest, i) && rest.left(i).trimmed().contains(u' ') &&
                    rest.mid(i + 1).trimmed().contains(u' ')) {
                    cut = i;
                    break;
                }
            }
            if (cut < 0)
                break;
            if (cut + 1 < rest.size() && rest[cut + 1] == u' ') {
                const QStringView phrase = rest.left(cut + 2);
                phrases.append({phrase.toString(), width(withoutTrailingSpace(phrase))});
            } else {
                const QStringView phrase = rest.left(cut + 1);
                phrases.append({phrase.toString(), width(phrase)});
            }
            rest = rest.mid(phrases.last().text.size());
        }
        if (!rest.isEmpty())
            phrases.append({rest.toString(), width(rest)});
        return phrases;
    }

    // Breaks a phrase wider than the box between words into lines of about equal width.
    void balance(const Phrase& phrase) {
        const qint64 lineCount = (qint64(phrase.width) + fit_ - 1) / fit_;
        const qint32 target = qint32(phrase.width / lineCount);

        QStringList words;
        qsizetype start = 0;
        for (qsizetype i = 0; i < phrase.text.size(); ++i) {
            if (phrase.text[i] == u' ') {
                words.append(phrase.text.mid(start, i + 1 - start));
                start = i + 1;
            }
        }
        if (start < phrase.text.size())
            words.append(phrase.text.mid(start));

        QString current;
        qint32 currentWidth = 0;
        qsizetype k = 0;
        while (k < words.size()) {
            QString& word = words[k];
            if (current.isEmpty() && width(withoutTrailingSpace(word)) > box_) {
                word = cutWord(word, target);
                continue;
            }
            const QString combined = current + word;
            const qint32 combinedWidth = m_.width(combined);
            if (combinedWidth < target) {
                current = combined;
                currentWidth = combinedWidth;
                ++k;
            } else if (combinedWidth < box_ && std::llabs(qint64(combinedWidth) - target) <
                                                   std::llabs(qint64(target) - currentWidth)) {
                emitLine(combined, combinedWidth);
                current.clear();
                currentWidth = 0;
                ++k;
            } else if (current.isEmpty()) {
                current = word;
                currentWidth = combinedWidth;
                ++k;
            } else {
                emitLine(current, currentWidth);
                current.clear();
                currentWidth = 0;
            }
        }
        if (!current.isEmpty())
            emitLine(current, currentWidth);
    }

    // Emits the head of a word wider than the box and returns the rest (possibly empty).
    QString cutWord(const QString& word, qint32 target) {
        // ends[c] is the length in code units of the first c characters.
        QList<qsizetype> ends{0};
        for (qsizetype i = 0; i < word.size(); ++i) {
            if (word[i].isHighSurrogate() && i + 1 < word.size() && word[i + 1].isLowSurrogate())
                ++i;
            ends.append(i + 1);
        }
        const qsizetype n = ends.size() - 1;
        auto head = [&](qsizetype c) { return QStringView(word).left(ends[qMin(c, n)]); };

        qsizetype c = n;
        for (;;) {
            c -= 10;
            if (c < 2) {
                c = 1;
                break;
            }
            if (width(head(c)) <= target)
                break;
        }
        qsizetype r = c + 1;
        while (r <= n && width(head(r)) <= target)
            ++r;
        const QStringView taken = head(r);
        emitLine(taken.toString());
        return word.mid(taken.size());
    }

    const TextMeasurer& m_;
    const qint32 box_;
    const qint32 fit_;
    QList<csLiedZeilenLayout>& out_;
};

csLiedStrophenLayout layoutStrophe(const QString& text, const TextMeasurer& measurer,
                                   qint32 boxWidth) {
    QList<csLiedZeilenLayout> typed;
    const QStringList pieces = text.trimmed().split(Constant::platformEndOfLine);
    typed.reserve(pieces.size());
    for (const QString& piece : pieces) {
        csLiedZeilenLayout line(false);
        line.text = piece;
        line.width = measurer.width(piece);
        typed.append(std::move(line));
    }

    qint32 fitWidth = 0;
    for (const csLiedZeilenLayout& line : typed) {
        if (line.width <= boxWidth)
            fitWidth = qMax(fitWidth, line.width);
    }
    if (fitWidth == 0)
        fitWidth = boxWidth;

    csLiedStrophenLayout strophe;
    strophe.lines.reserve(typed.size());
    LineBreaker breaker(measurer, boxWidth, fitWidth, strophe.lines);
    for (csLiedZeilenLayout& line : typed) {
        if (boxWidth >= 1 && line.width > boxWidth && characterCount(line.text) > 1)
            breaker.replace(line.text);
        else
            strophe.lines.append(std::move(line));
    }

    strophe.width = 0;
    strophe.laengsteZeile = -1;
    for (qsizetype i = 0; i < strophe.lines.size(); ++i) {
        if (strophe.lines[i].width > strophe.width) {
            strophe.width = strophe.lines[i].width;
            strophe.laengsteZeile = qint32(i);
        }
    }
    strophe.height = qint32(strophe.lines.size());
    return strophe;
}

} // namespace

std::shared_ptr<csLiedfolienLayout> cFolie::createFolienLayout(const ContentBox& box,
                                                               const cReihenfolgeFolie& order,
                                                               bool fixedSize, double fx,
                                                               double fy) const {
    FontTextMeasurer measurer;
    return createFolienLayout(box, order, fixedSize, fx, fy, measurer);
}

std::shared_ptr<csLiedfolienLayout> cFolie::createFolienLayout(const ContentBox& box,
                                                               const cReihenfolgeFolie& order,
                                                               bool /*fixedSize*/, double fx,
                                                               double /*fy*/,
                                                               TextMeasurer& measurer) const {
    const qsizetype count = strophen.size();
    QList<bool> named(count, false);
    for (const QString& entry : order.item) {
        const double index = std::trunc(Constant::val(entry));
        if (index >= 0 && index < double(count))
            named[qsizetype(index)] = true;
    }

    const qint32 boxWidth = FontTextMeasurer::toPixels(box.width() * fx);

    QImage surface = FontTextMeasurer::measuringSurface();
    QPainter g(&surface);
    box.setPlainDrawSettings(g);
    const QFont font = g.font();
    g.end();
    const qint64 scaled = qint64(qMax(0, font.pixelSize())) * boxWidth / 1024;
    const qint64 largest = std::numeric_limits<qint32>::max();
    measurer.setFont(font, qint32(std::clamp<qint64>(scaled, 1, largest)));

    auto layout = std::make_shared<csLiedfolienLayout>();
    layout->strophen.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        const cStrophePtr& strophe = strophen[i];
        layout->strophen.append(
            layoutStrophe(strophe ? strophe->text : QString(), measurer, boxWidth));
        if (named[i]) {
            layout->width = qMax(layout->width, layout->strophen.last().width);
            layout->height = qMax(layout->height, layout->strophen.last().height);
        }
    }
    return layout;
}
