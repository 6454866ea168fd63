/*
 * Paints a song's details in two columns straight onto a given painter. paint moves a baseline y
 * down the left column, starts again at the top for the strophes, and leaves font handling and
 * measuring to Columns. Text positions are baselines, not upper edges, and steps are fractions of
 * the plain font's line height. The painter's state is saved first and restored on both ways out.
 */
#include "showeditor/SongChooserPreview.h"

#include <QFontMetricsF>
#include <QPainter>

#include "library/cRareNode.h"
#include "song/BookRows.h"
#include "song/cFolie.h"

namespace SongChooserPreview {

namespace {

constexpr int labelEnd = 60;
constexpr int valueWidth = 222;
constexpr int strophesLeft = 294;
constexpr int strophesWidth = 280;

// Holds the plain and bold variants of the painter's font. Both are copied in the constructor,
// before any drawing call changes the painter's own font. Metrics are taken for the painter's
// device, so measured and drawn widths agree.
class Columns {
public:
    explicit Columns(QPainter& g) : g_(g), plain_(g.font()), bold_(g.font()) {
        plain_.setPixelSize(11);
        bold_.setPixelSize(11);
        bold_.setBold(true);
        th_ = QFontMetricsF(plain_, g.device()).height();
    }
    double th() const { return th_; }

    // Right-aligned: the start is labelEnd less the text's width, so a label 35 wide starts at x =
    // 25 and its value follows directly at 60.
    void label(int y, const QString& text) {
        g_.setFont(bold_);
        g_.drawText(
            QPointF(labelEnd - QFontMetricsF(bold_, g_.device()).horizontalAdvance(text), y), text);
    }
    void cut(int x, int y, const QString& text, int width) {
        g_.setFont(plain_);
        const QFontMetricsF fm(plain_, g_.device());
        g_.drawText(QPointF(x, y), fm.elidedText(text, Qt::ElideRight, width));
    }
    // Draws the text wrapped at `width` with its first baseline at y; gives its height.
    int wrapped(int x, int y, const QString& text, int width) {
        g_.setFont(plain_);
        const QFontMetricsF fm(plain_, g_.device());
        // The box starts one ascent above y, which puts the first baseline on y. Its huge height
        // leaves the width as the only limit on the wrapping.
        const QRectF box(x, y - fm.ascent(), width, 1e6);
        const QRectF used = fm.boundingRect(box, Qt::TextWordWrap, text);
        g_.drawText(box, Qt::TextWordWrap, text);
        return int(used.height());
    }

private:
    QPainter& g_;
    QFont plain_;
    QFont bold_;
    double th_ = 0;
};

} // namespace

void paint(QPainter& g, const QSize& size, cRareNode* entry, bool withStrophes) {
    g.save();
    g.fillRect(QRect(QPoint(0, 0), size), g.background());
    Columns c(g);
    const double th = c.th();
    const QString titel = QStringLiteral("Titel: ");
    const QString version = QStringLiteral("Version: ");
    const QString buch = QStringLiteral("Buch: ");
    int y = 13;
    // Without an entry each label gets a dash, and the function returns before anything reads the
    // entry.
    if (!entry) {
        for (const QString& label : {titel, version, buch}) {
            c.label(y, label);
            c.cut(labelEnd, y, QStringLiteral("-"), valueWidth);
            y = int(y + th * 1.33);
        }
        g.restore();
        return;
    }
    c.label(y, titel);
    for (const QString& t : entry->stitel()) {
        c.cut(labelEnd, y, t, valueWidth);
        // With a line height of 13, the first title at 13 moves y to 28, and the extra 0.2 after
        // the last title moves it on to 30.
        y = int(y + th * 1.2);
    }
    y = int(y + th * 0.2);
    c.label(y, version);
    c.wrapped(labelEnd, y,
              entry->versionsinfo().isEmpty() ? QStringLiteral("-") : entry->versionsinfo(),
              valueWidth);
    y = int(y + th * 1.33);
    c.label(y, buch);
    if (entry->buchhinweis().isEmpty())
        c.cut(labelEnd, y, QStringLiteral("-"), valueWidth);
    for (const BuchhinweisRow& row : entry->buchhinweis()) {
        c.cut(labelEnd, y, BookRows::entry(row), valueWidth);
        y = int(y + th * 1.2);
    }
    if (withStrophes) {
        // rare is asked only when strophes are wanted, so a song is not loaded needlessly; when it
        // gives none, the right column stays empty.
        if (const cFoliePtr song = entry->rare()) {
            y = 13;
            for (const cStrophePtr& s : song->strophen) {
                if (!s)
                    continue;
                QString text = s->text;
                // The pair goes first, otherwise one line break would give two slashes.
                text.replace(QStringLiteral("\r\n"), QStringLiteral(" / "));
                text.replace(u'\r', QStringLiteral(" / "));
                text.replace(u'\n', QStringLiteral(" / "));
                y += c.wrapped(strophesLeft, y, text, strophesWidth);
                // y is already one line past the paragraph, so the rule lies 4 pixels below its
                // last baseline. A one-line strophe at 13 with a line height of 13 moves y to 26,
                // puts the rule at 17 and starts the next strophe at 29.
                const int rule = int(y - th + 4);
                g.drawLine(strophesLeft, rule, strophesLeft + strophesWidth, rule);
                y = int(y + th * 0.3);
            }
        }
    }
    g.restore();
}

} // namespace SongChooserPreview
