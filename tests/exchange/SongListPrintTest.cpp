/*
 * Checks how the song list is laid out for printing, without a printer. songListPrintBox turns a
 * page setup into a box with three columns, and layoutSongListPrint places the head and the rows
 * in that box, page by page, as texts and rules with positions. Most expectations are worked out
 * at 72 dpi, where one point is one dot, with a fake text measure; the last test also wraps with
 * real font metrics.
 */
#include <gtest/gtest.h>

#include "exchange/SongListPrint.h"
#include "support/FakePrintMeasure.h"

namespace {

using FakeMeasure = FakePrintMeasure;

// Margins are given in points and the results are in dots, u being the dots per point. The origin
// is the corner of the printable area, so the page's own corner lies at minus the margins: at 72
// dpi a margin of 18 gives pageLeft -18.
PrintPageSetup a4(double dpi, int marginLeft, int marginTop, int marginRight, int marginBottom) {
    const double u = dpi / 72;
    PrintPageSetup s;
    s.hres = s.vres = dpi;
    s.pageLeft = int(-marginLeft * u);
    s.pageTop = int(-marginTop * u);
    s.pageWidth = int(595 * u);
    s.pageHeight = int(842 * u);
    s.width = int((595 - marginLeft - marginRight) * u);
    s.height = int((842 - marginTop - marginBottom) * u);
    return s;
}

TEST(SongListPrint, BoxAndColumnsStayInsideThePrintableArea) {
    struct Case {
        const char* what;
        PrintPageSetup setup;
        // The box keeps 30 points from the page edge but stays inside the printable area: a margin
        // of 18 leaves 30 - 18 = 12 for left, a margin of 40 gives 0. Its width is 595 - 60 = 535
        // unless the area is smaller. The books column ends at the box's right edge, 387 + 160 =
        // 12 + 535, and the language column starts 82 points before the books.
        int left, top, width, height, x2, x3, w3;
    } cases[] = {
        {"narrow margins", a4(72, 18, 18, 18, 18), 12, 12, 535, 782, 305, 387, 160},
        {"wide margins bound the box", a4(72, 40, 40, 40, 100), 0, 0, 515, 702, 279, 361, 154},
        {"a wide right margin", a4(72, 10, 10, 50, 10), 20, 20, 515, 782, 299, 381, 154},
        {"the books column is 150 points at least", a4(72, 18, 18, 300, 18), 12, 12, 265, 782, 45,
         127, 150},
    };
    for (const Case& c : cases) {
        const SongListPrintBox b = songListPrintBox(c.setup);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(b.f, 1);
        EXPECT_EQ(b.left, c.left);
        EXPECT_EQ(b.top, c.top);
        EXPECT_EQ(b.width, c.width);
        EXPECT_EQ(b.height, c.height);
        EXPECT_EQ(b.x2, c.x2);
        EXPECT_EQ(b.x3, c.x3);
        EXPECT_EQ(b.w3, c.w3);
        EXPECT_EQ(b.w1, c.x2 - c.left);
        EXPECT_EQ(b.languageWrap, 80);
        EXPECT_LE(b.x3 + b.w3, c.setup.left + c.setup.width);
        EXPECT_LE(b.top + b.height, c.setup.top + c.setup.height);
    }
    const SongListPrintBox fine = songListPrintBox(a4(300, 18, 18, 18, 18));
    EXPECT_DOUBLE_EQ(fine.f, 300.0 / 72);
    // 80 points at 300 dpi are 80 × 300 / 72 = 333.3 dots, cut to 333.
    EXPECT_EQ(fine.languageWrap, 333);
    EXPECT_LE(fine.x3 + fine.w3, a4(300, 18, 18, 18, 18).width);
}

SongListExportRow row(const QString& title, const QString& books = "EG Nr. 1",
                      const QString& language = "Deutsch") {
    return {"x.rare", title, language, books};
}

// The head's texts are italic, so leaving italics out yields the row cells of one column.
QStringList column(const PrintPage& page, int x) {
    QStringList out;
    for (const PrintText& t : page.texts)
        if (t.x == x && !t.italic)
            out << t.text;
    return out;
}

TEST(SongListPrint, HeadRowsAdvancesAndPageBreaks) {
    // 72 dpi, a box 200 high: the head takes the first 21.6 + 15 points.
    PrintPageSetup setup = a4(72, 18, 18, 18, 18);
    setup.height = 224;
    const SongListPrintBox b = songListPrintBox(setup);
    ASSERT_EQ(b.height, 212);
    const FakeMeasure m;

    const QList<PrintPage> empty = layoutSongListPrint({}, b, m, "14.12.26");
    ASSERT_EQ(empty.size(), 1);
    ASSERT_EQ(empty[0].texts.size(), 2);
    EXPECT_EQ(empty[0].texts[0].text, "Liste der Lieder");
    EXPECT_EQ(empty[0].texts[0].baseline, 12 + 21);
    EXPECT_EQ(empty[0].texts[0].size, 18);
    EXPECT_EQ(empty[0].texts[1].text, "Stand: 14.12.26");
    EXPECT_EQ(empty[0].texts[1].x + m.textWidth("Stand: 14.12.26", 12, true), b.left + b.width)
        << "the date ends where the rule ends";
    ASSERT_EQ(empty[0].rules.size(), 1);
    EXPECT_EQ(empty[0].rules[0].y, 12 + 21 + m.descent(18) + 2)
        << "the rule's upper edge lies below the title's descenders";
    EXPECT_EQ(empty[0].rules[0].thickness, 2);

    // A title of 60 characters wraps at w1 (293 points: 48 characters) onto two lines; a long
    // language text wraps too but does not count.
    const QList<PrintPage> pages = layoutSongListPrint(
        {row("kurz"), row(QString(60, u'a')), row("Sprache", "", QString(40, u'l')), row("vier"),
         row("fünf"), row("sechs"), row("sieben")},
        b, m, "14.12.26");
    const int first = 12 + 21 + 18; // int(33 + 1.5 × 12)
    // The third row's language text wraps, yet the fourth row still follows after 27, from 66 to
    // 93.
    QList<int> baselines;
    for (const PrintText& t : pages[0].texts)
        if (t.x == b.left && !t.italic)
            baselines << t.baseline;
    // Advances: one line 12 + 15.996 (int 27), two lines 24 + 15.996 (int 39).
    EXPECT_EQ(baselines,
              QList<int>({first, first + 27, first + 66, first + 93, first + 120, first + 147}))
        << "the sixth row starts at 198, the seventh would start at 225 > 224";
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(column(pages[1], b.left), QStringList{"sieben"});
    EXPECT_EQ(pages[1].texts[0].text, "Liste der Lieder");
    // The row with empty books counts too: an empty cell still yields a text.
    EXPECT_EQ(column(pages[0], b.x3).size(), 6);
    for (const PrintText& t : pages[0].texts) {
        if (!t.italic) {
            EXPECT_EQ(t.wrap, t.x == b.left ? b.w1 : t.x == b.x2 ? 80 : b.w3);
        }
    }

    // The last row ends below the box: no page holding only the head follows.
    QList<SongListExportRow> full(5, row("x"));
    // Five rows of 27 put this one at 51 + 135 = 186. Its two lines advance to 225, past 224, but
    // the page breaks when another row needs a place, not when this one ends.
    full << row(QString(60, u'a'));
    EXPECT_EQ(layoutSongListPrint(full, b, m, "d").size(), 1);
    full << row("x");
    EXPECT_EQ(layoutSongListPrint(full, b, m, "d").size(), 2);
}

// A book entry's number is printed on the line of its "Nr.", however the books cell wraps.
TEST(SongListPrint, ABookNumberStaysOnTheLineOfItsMark) {
    const SongListPrintBox b = songListPrintBox(a4(72, 18, 18, 18, 18));
    const QString books = QStringLiteral("Evangelisches Gesangbuch Nr. 331 / Gotteslob Nr. 12b");
    const QList<PrintPage> pages = layoutSongListPrint({row("Lied", books)}, b, FakeMeasure(), "d");
    const QString printed = column(pages[0], b.x3).value(0);
    EXPECT_EQ(printed, QStringLiteral("Evangelisches Gesangbuch Nr.\u00A0331 / Gotteslob "
                                      "Nr.\u00A012b"));
    // With the real font, at a width that ends a line between "Nr." and its number.
    const FontPrintMeasure font(nullptr);
    // The width ends right after the number's first digit: with a plain space the line would break
    // behind "Nr.", because 331 does not fit. The no-break space U+00A0 moves mark and number
    // together.
    const int wrap = font.textWidth(QStringLiteral("Evangelisches Gesangbuch Nr. 3"), 10, false);
    for (const QString& line : font.wrappedLines(printed, 10, false, wrap))
        EXPECT_FALSE(line.endsWith(QStringLiteral("Nr."))) << line.toStdString();
}

} // namespace
