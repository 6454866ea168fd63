/*
 * Lays a show out as pages of positioned texts and rules, then paints them on a paged device.
 * printShow supplies the device's measure, frame and clock; layoutShowPrint feeds the items in
 * order to a Printout and takes the finished pages from it. The layout itself draws nothing, so it
 * runs with any measure and clock. The parts of a Printout share one running baseline, y_, which
 * each placed line moves down and a new page head sets back to the top.
 */
#include "showeditor/ShowPrintout.h"

#include <QLocale>
#include <QPagedPaintDevice>
#include <cmath>

#include "display/cDisplay.h"
#include "display/cPrintShow.h"
#include "show/cShow.h"
#include "show/cShowItem.h"
#include "slides/cSLiedFolie.h"
#include "slides/cSOneStyleText.h"

QString showPrintStamp(const QDateTime& when, const QLocale& locale) {
    return QStringLiteral("Druck: ") + locale.toString(when.date(), QLocale::ShortFormat) +
           QLatin1Char(' ') + locale.toString(when.time(), QLocale::ShortFormat);
}

namespace {

// The tags of the item kinds; a countdown and an item of no known kind have none.
QString kindTag(qint32 kind) {
    switch (kind) {
    case cShowItem::SongKind:
        return QStringLiteral("[Lied]");
    case cShowItem::PictureKind:
        return QStringLiteral("[Bild]");
    case cShowItem::PictureFolderKind:
        return QStringLiteral("[Dias]");
    case cShowItem::TextKind:
        return QStringLiteral("[Text]");
    case cShowItem::MovieKind:
        return QStringLiteral("[Film]");
    case cShowItem::FileKind:
        return QStringLiteral("[Datei]");
    default:
        return {};
    }
}

// The pair "\r\n" must go first: replaced singly, its two characters would give two marks.
// "a\r\nb" becomes "a # b".
QString oneLine(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" # "));
    text.replace(u'\r', QStringLiteral(" # "));
    text.replace(u'\n', QStringLiteral(" # "));
    return text;
}

// Collects the pages while items are added one by one. Title, frame, measure and clock are held by
// reference, so they must outlive the object.
class Printout {
public:
    Printout(const QString& title, const PrintFrame& frame, const PrintTextMeasure& measure,
             const ShowPrintClock& stamp)
        : title_(title), f_(frame), m_(measure), stamp_(stamp), head_(pt(24)), item_(pt(10)),
          detail_(pt(9)) {}

    void item(int number, cShowItem& si, const cPrintShow& options) {
        beginPage();
        const QString nr = QString::number(number);
        // Numbers are right-aligned 15 points from the left edge, so 9 and 10 end at the same x.
        // The width is measured with the same size and flags that the text is added with.
        const int nrX = f_.left + pt(15) - m_.textWidth(nr, item_, false, true);
        add({nr, nrX, y_, 0, item_, false, true, 0});
        const qint32 kind = si.getType();
        const QString tag = kindTag(kind);
        if (!tag.isEmpty())
            add({tag, f_.left + pt(18), y_, 0, item_, false, false, 0});
        add({si.gibName(), f_.left + pt(60), y_, 0, item_, false, false, 0});

        const int detailX = f_.left + pt(60);
        const int detailWidth = f_.right - detailX;
        // Book entries come from the item's first object only; if that is not a cSLiedFolie, the
        // cast gives null and no book line is printed.
        if (kind == cShowItem::SongKind && !si.objects.isEmpty()) {
            if (const auto* song = dynamic_cast<const cSLiedFolie*>(si.objects.first().get()))
                books(oneLine(song->gibBuch(0)), detailX, detailWidth);
        }
        if (!si.hinweis.isEmpty())
            detail(oneLine(si.hinweis), detailX, detailWidth);
        if ((kind == cShowItem::PictureKind || kind == cShowItem::PictureFolderKind) &&
            options.imagePrintNames) {
            for (const auto& object : si.objects)
                detail(object->gibName(), detailX, detailWidth);
        }
        if (kind == cShowItem::TextKind && options.textContent) {
            for (const auto& object : si.objects) {
                detail(object->gibName(), detailX, detailWidth);
                if (auto* text = dynamic_cast<cSOneStyleText*>(object.get()))
                    wrapped(text->getText(&display_), f_.left + pt(80));
            }
        }

        // y_ now stands at the next item's baseline. With a line height of 12, a block ending at
        // 100 puts the next one at 115, the fraction being cut off.
        y_ = int(y_ + 1.333 * m_.lineHeight(item_));
        // The break is only noted here and carried out by beginPage when another item follows, so
        // the last item leaves no empty page behind. With a bottom of 800 and a line height of 12,
        // a next baseline above 776 asks for a new page.
        if (y_ > f_.bottom - 2 * m_.lineHeight(item_))
            pageDue_ = true;
    }

    // The pages; an empty show still has its first page with the head.
    QList<PrintPage> pages() {
        if (pages_.isEmpty())
            pageHead();
        return pages_;
    }

private:
    // Rounds to the nearest device pixel: 9 points at a scale of 1.5 are 13.5 and become 14.
    int pt(double points) const { return int(std::lround(points * f_.s)); }

    void add(const PrintText& text) { pages_.last().texts.append(text); }

    // The page head; leaves y at the first item line. The title wraps within the room left of
    // the stamp, so a long one never runs into it, and the rule lies below the descenders of
    // the title's last line.
    void pageHead() {
        // The page is appended first because add and the rule below write to the last page in the
        // list.
        pages_.append(PrintPage());
        const int y0 = f_.top + m_.lineHeight(head_);
        const QString stamp = stamp_();
        const int stampX = f_.right - m_.textWidth(stamp, detail_, true);
        // With a left edge of 0, a right edge of 500, a stamp 120 wide and a scale of 1, the stamp
        // starts at 380 and the title has 368. The lower limit of 1 keeps the wrapping width
        // positive in a very narrow frame.
        const int room = std::max(1, stampX - pt(12) - f_.left);
        const QStringList lines = m_.wrappedLines(title_, head_, true, room);
        int baseline = y0;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            baseline = y0 + int(i) * m_.lineHeight(head_);
            add({lines.at(i), f_.left, baseline, 0, head_, true, false, 0});
        }
        add({stamp, stampX, y0, 0, detail_, true, false, 0});
        const int thickness = std::max(1, int(std::lround(f_.s)));
        // The rule's y is its middle, so half its thickness is added to the descent. A descent of
        // 6 and a thickness of 1 give max(3, 7), which is 7 below the baseline.
        const int rule = baseline + std::max(pt(3), m_.descent(head_) + thickness / 2 + 1);
        pages_.last().rules.append({f_.left, f_.right, rule, thickness});
        // The first item line keeps two text heights from the title and one from the rule's lower
        // edge; whichever lies lower on the page wins. With baseline 100, rule 107 and line height
        // 12 that is max(124, 120) = 124.
        y_ = std::max(baseline + 2 * m_.lineHeight(item_),
                      rule + (thickness + 1) / 2 + m_.lineHeight(item_));
    }

    // Each item starts here, so pageDue_ is false while its lines are placed, and a page break
    // inside the block cannot cause a second one at the next item.
    void beginPage() {
        if (pages_.isEmpty() || pageDue_)
            pageHead();
        pageDue_ = false;
    }

    // Moves y on by `advance`; a line that would stand below the bottom limit goes to the next
    // page instead.
    void nextLine(int advance) {
        y_ += advance;
        // A baseline exactly at the limit still fits. After a break the line stands at the y_ that
        // pageHead left, without the advance being added again.
        if (y_ > f_.bottom)
            pageHead();
    }

    // The text is not shortened or wrapped here; condense is only stored with it, as the width
    // available or as 0.
    void detail(const QString& text, int x, int condense) {
        nextLine(int(1.333 * m_.lineHeight(detail_)));
        add({text, x, y_, 0, detail_, true, false, condense});
    }

    // The book entries on one line, or refilled at " / " within the width.
    void books(const QString& b, int x, int width) {
        if (b.isEmpty())
            return;
        const auto fits = [&](const QString& line) {
            return m_.textWidth(line, detail_, true) <= width;
        };
        if (fits(b)) {
            detail(b, x, 0);
            return;
        }
        const QString separator = QStringLiteral(" / ");
        QString line;
        // Entries are joined for as long as the line fits, and the separator at a break is
        // dropped: if only two fit, "A 1 / B 2 / C 3" gives "A 1 / B 2" and then "C 3". A single
        // entry wider than the width is not split and gets a line of its own.
        for (const QString& entry : b.split(separator)) {
            if (line.isEmpty()) {
                line = entry;
            } else if (fits(line + separator + entry)) {
                line += separator + entry;
            } else {
                detail(line, x, 0);
                line = entry;
            }
        }
        // The loop places a line only when the next entry overflows it, so the last one is still
        // pending here.
        detail(line, x, 0);
    }

    // A text object's text from x, wrapped at the frame's right edge; y ends on its last line.
    void wrapped(const QString& text, int x) {
        const int lineHeight = m_.lineHeight(detail_);
        const QStringList lines = m_.wrappedLines(text, detail_, true, f_.right - x);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // The first line keeps a paragraph gap to the name above it, the others follow
            // closely: a line height of 10 advances by 13, then by 10 each. Every line goes
            // through nextLine, so a long text can run over several pages.
            nextLine(i == 0 ? int(1.333 * lineHeight) : lineHeight);
            add({lines[i], x, y_, 0, detail_, true, false, 0});
        }
    }

    const QString& title_;
    const PrintFrame& f_;
    const PrintTextMeasure& m_;
    const ShowPrintClock& stamp_;
    // The three text sizes are computed from f_ in the initializer list, so f_ must stay declared
    // above them: members are initialized in order of declaration.
    const int head_;
    const int item_;
    const int detail_;
    // Only the argument of the text objects' getText.
    cDisplay display_;
    QList<PrintPage> pages_;
    // Baseline of the line placed last or, between two items, of the next item's first line.
    int y_ = 0;
    bool pageDue_ = false;
};

} // namespace

QList<PrintPage> layoutShowPrint(cShow& show, const QString& title, const cPrintShow& options,
                                 const PrintFrame& frame, const PrintTextMeasure& measure,
                                 const ShowPrintClock& stamp) {
    Printout out(title, frame, measure, stamp);
    const qint32 last = show.items_ubound();
    // items_ubound is the last index, not a count. An index without an item is skipped but still
    // uses up its number, so the items at 0 and 2 print as 1 and 3.
    for (qint32 i = 0; i <= last; ++i) {
        if (const cShowItemPtr si = show.items(i))
            out.item(i + 1, *si, options);
    }
    return out.pages();
}

bool printShow(QPagedPaintDevice& device, cShow& show, const QString& title,
               const cPrintShow& options) {
    const FontPrintMeasure measure(&device);
    const QList<PrintPage> pages =
        layoutShowPrint(show, title, options, printFrame(printPageSetup(device)), measure,
                        [] { return showPrintStamp(QDateTime::currentDateTime()); });
    return paintPrintPages(device, pages);
}
