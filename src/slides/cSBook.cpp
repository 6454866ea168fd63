/*
 * Picks a song's book entries, fits them into the box and draws them, and reads and writes the
 * box's XML. `gibBuecher` joins the entries with line feeds; `drawBooks` splits such a text, lets
 * `fitEntries` find a size and line breaks, and draws the resulting lines. Unbreakable blanks in
 * the number part tie the two steps together: they are set for measuring, removed from the fitted
 * lines and set again for drawing. Style and geometry belong to `cSvVariable`, whose block is
 * nested inside this one's.
 */
#include "slides/cSBook.h"

#include <QPainter>

#include "display/XmlBlock.h"
#include "display/cDisplay.h"
#include "platform/Exceptions.h"
#include "shell/Constant.h"
#include "slides/DisplayTime.h"
#include "slides/MEnhancedDrawString.h"
#include "slides/TextBlockValues.h"
#include "slides/TextGraphics.h"
#include "song/cFolie.h"

namespace {

const QString kNumberMark = QStringLiteral(" Nr. ");
const QChar kKeep(0x00A0); // a blank no line is broken at

// The entry's number part (" Nr. 12"), or nothing for a book without a number.
qsizetype numberStart(const QString& entry) {
    // The last mark counts, so a book name may contain the mark itself: "Band Nr. 2 Nr. 12" is
    // split before " Nr. 12".
    return entry.lastIndexOf(kNumberMark);
}

// The entry with the blanks of its number part made unbreakable.
QString keepNumberWhole(const QString& entry) {
    // The tail begins with the blank before "Nr.", so that one becomes unbreakable too and the
    // name's last word stays on the number's line.
    const qsizetype at = numberStart(entry);
    if (at < 0)
        return entry;
    QString tail = entry.mid(at);
    tail.replace(u' ', kKeep);
    return entry.left(at) + tail;
}

// Gives back ordinary blanks, without which `numberStart` would not find the mark in a fitted line
// when `drawBooks` protects it again.
QString plain(QString line) {
    return line.replace(kKeep, u' ');
}

// The entry in one line of at most `width` pixels: the end of the book's name gives way to
// an ellipsis; the number part stays whole even when it alone is wider.
QString condensed(TextGraphics& g, const QString& entry, qint32 width) {
    if (g.stringWidth(entry) <= width)
        return entry;
    const qsizetype at = numberStart(entry);
    const QString tail = at < 0 ? QString() : entry.mid(at);
    const QString ellipsis = QStringLiteral("…");
    QString name = at < 0 ? entry : entry.left(at);
    // Shortens by one character a round; trimming avoids a blank before the ellipsis. The last
    // candidate is the ellipsis and the number part alone.
    while (!name.isEmpty()) {
        name.chop(1);
        const QString candidate = name.trimmed() + ellipsis + tail;
        if (g.stringWidth(candidate) <= width)
            return candidate;
    }
    // Nothing fitted: the bare number part is returned without its leading blank, or the full
    // entry if it has no number. Either may be wider than `width`.
    return tail.isEmpty() ? entry : tail.trimmed();
}

} // namespace

cSBook::Fit cSBook::fitEntries(TextGraphics& g, const QStringList& entries, qint32 width,
                               qint32 height, qint32 size, qint32 horizontal) {
    Fit fit;
    if (entries.isEmpty())
        return fit;
    // A size of 50 gives a floor of 25 and steps of 2; the lower bounds of 1 keep tiny sizes valid
    // and the loop moving.
    const qint32 smallest = qMax(1, size / 2);
    const qint32 step = qMax(1, size / 20);
    // Clamping to `smallest` makes the last round hit it exactly (50, 48, ... 26, 25), which the
    // equality test that ends the loop relies on.
    for (qint32 s = qMax(1, size);; s = qMax(smallest, s - step)) {
        g.setTextSize(s);
        QStringList lines;
        bool whole = true;
        for (const QString& entry : entries) {
            const QString kept = keepNumberWhole(entry);
            const QStringList wrapped =
                MEnhancedDrawString::wrappedLines(g, kept, width, horizontal, 0, false);
            // A word wider than the box is cut inside the word: not good enough.
            for (const QString& line : wrapped)
                whole = whole && g.stringWidth(line) <= width;
            // A cut inside a word shows up here: joining the pieces with a blank gives "Gesang
            // buch" where the entry has "Gesangbuch". Simplifying both sides evens out the blanks
            // lost at regular breaks.
            whole = whole && wrapped.join(u' ').simplified() == kept.simplified();
            for (const QString& line : wrapped)
                lines << plain(line);
        }
        // A height of zero or less means no limit. The product is taken in 64 bits so that many
        // lines cannot overflow it.
        if (whole && (height <= 0 || qint64(lines.size()) * g.textHeight() <= height)) {
            fit.size = s;
            fit.lines = lines;
            return fit;
        }
        if (s == smallest)
            break;
    }
    fit.size = smallest;
    g.setTextSize(smallest);
    // With a height of 100 and lines of 30, three entries have room. A box lower than one line
    // still gets one, and the inner bound prevents a division by zero.
    const qint32 room =
        height <= 0 ? qint32(entries.size()) : qMax(1, height / qMax(1, g.textHeight()));
    for (const QString& entry : entries) {
        if (fit.lines.size() >= room)
            break;
        fit.lines << condensed(g, entry, width);
    }
    return fit;
}

void cSBook::drawBooks(cDisplay& d, double fx, double fy, const QString& entries) {
    if (entries.isEmpty())
        return;
    QPainter& g = checkedDeref(d.foreground);
    // The style has to be set first, because fitting starts from the text size that `tg` reports.
    setDrawSettings(g);
    PainterTextGraphics tg(g);
    using TextBlockValues::toInt32;
    const qint32 left = toInt32(x * fx);
    const qint32 top = toInt32(y * fy);
    const qint32 width = toInt32(realwidth * fx);
    const qint32 height = toInt32(realheight * fy);
    // The same `ausrichtung + 1` goes to the fitting and to the draw, so both wrap under the same
    // alignment.
    const Fit fit =
        fitEntries(tg, entries.split(u'\n'), width, height, tg.textSize(), ausrichtung + 1);
    tg.setTextSize(fit.size);
    // The number parts stay unbreakable, so the draw keeps the fitted lines as they are.
    QStringList lines;
    for (const QString& line : fit.lines)
        lines << keepNumberWhole(line);
    MEnhancedDrawString::DrawString(tg, lines.join(u'\n'), left, top, width, ausrichtung + 1,
                                    vertikaleAusrichtung, height, true, rahmen, rahmenfarbe);
}

// Every entry is added with a closing line feed. With the book list on, the list's order decides:
// a book the song lacks adds nothing, a book listed twice appears twice, and an empty list yields
// an empty text. Names are compared without regard to case.
QString cSBook::gibBuecher(const cFolie& song) const {
    QString result;
    const auto take = [&](qsizetype row) {
        result += song.gibBucheintrag(qint32(row)) + QLatin1Char('\n');
    };
    if (!UseBookList) {
        for (qsizetype i = 0; i < song.buchhinweis.size(); ++i)
            take(i);
    } else {
        for (const QString& book : bookList)
            for (qsizetype i = 0; i < song.buchhinweis.size(); ++i)
                if (song.buchhinweis[i].name.compare(book, Qt::CaseInsensitive) == 0)
                    take(i);
    }
    if (welcheBuecher == 1)
        return result.section(QLatin1Char('\n'), 0, 0);
    // Without this the split in `drawBooks` would see an empty last entry.
    if (!result.isEmpty())
        result.chop(1);
    return result;
}

QString cSBook::getText(cDisplay*) {
    return QStringLiteral("Buch");
}

cSObjectPtr cSBook::copy() {
    auto o = std::make_shared<cSBook>();
    cpBook(*o);
    return o;
}

void cSBook::cpBook(cSBook& target) const {
    target.welcheBuecher = welcheBuecher;
    target.UseBookList = UseBookList;
    target.bookList = QStringList(bookList.begin(), bookList.end());
    target.einblendezeit = einblendezeit;
    cpVariable(target);
}

QString cSBook::save(const QString& file) {
    using XmlBlock::line;
    QString s = QStringLiteral("<csbook>") + XmlBlock::lineEnd;
    s += line(QStringLiteral("welchebuecher"), QString::number(welcheBuecher));
    s += line(QStringLiteral("usebooklist"), Constant::b2s(UseBookList));
    s += QStringLiteral("<booklist>") + XmlBlock::lineEnd;
    // Base64 lets a name hold any character, markup included, without escaping; `open` decodes it
    // the same way.
    for (const QString& name : bookList)
        s += line(QStringLiteral("bookname"), XmlBlock::base64Lines(name.toUtf8()));
    s += QStringLiteral("</booklist>") + XmlBlock::lineEnd;
    s += line(QStringLiteral("einblendezeit"), QString::number(einblendezeit));
    s += cSvVariable::save(file);
    s += XmlBlock::keptLines(xmladd);
    s += QStringLiteral("</csbook>") + XmlBlock::lineEnd;
    return s;
}

// An element of another name leaves the box untouched. The callback answers true for each child it
// knows, even an empty one, which then keeps the present value; a false answer marks the child as
// unknown, to be kept in `xmladd`.
void cSBook::open(QDomElement node, const QString& file) {
    if (!TextBlockValues::isBlock(node, QStringLiteral("csbook")))
        return;
    TextBlockValues::consume(
        node,
        [&](const QString& name, const QDomElement& e) {
            if (name == QLatin1String("einblendezeit")) {
                if (XmlBlock::hasContent(e))
                    einblendezeit = TextBlockValues::readInt(e);
                return true;
            }
            if (name == QLatin1String("welchebuecher")) {
                if (XmlBlock::hasContent(e))
                    welcheBuecher = TextBlockValues::readInt(e);
                return true;
            }
            if (name == QLatin1String("usebooklist")) {
                if (XmlBlock::hasContent(e))
                    UseBookList = TextBlockValues::readBool(e);
                return true;
            }
            if (name == QLatin1String("booklist")) {
                QDomElement list = e;
                // Each round removes the child it looked at, whether or not it was a usable name;
                // that removal is what ends the loop.
                while (list.hasChildNodes()) {
                    const QDomNode child = list.firstChild();
                    const QDomElement b = child.toElement();
                    if (!b.isNull() &&
                        b.tagName().compare(QLatin1String("bookname"), Qt::CaseInsensitive) == 0 &&
                        XmlBlock::hasContent(b))
                        bookList.append(
                            QString::fromUtf8(XmlBlock::fromBase64Lines(XmlBlock::text(b))));
                    list.removeChild(child);
                }
                return true;
            }
            if (name == QLatin1String("csvvariable")) {
                cSvVariable::open(e, file);
                return true;
            }
            return false;
        },
        xmladd);
}

void cSBook::beginDisplay(cDisplay& d) {
    DisplayTime::addHideEntry(d, einblendezeit);
}

bool cSBook::isCurrentlyVisible(qint32 step, qint32 shownSeconds, qint32 lastStep) {
    return DisplayTime::isVisible(einblendezeit, step, shownSeconds, lastStep);
}
