/*
 * Checks the printed running order of a show on two levels. The layout tests build a show from
 * small item helpers, run it through layoutShowPrint with a fake text measure and a counting
 * stamp, and compare positions, fonts and texts of the resulting PrintPage values. Two tests cover
 * the frame and stamp calculations alone, and the last one prints real PDFs at three resolutions
 * and reads their words back. Expected coordinates are plain point values because the layout tests
 * use a frame at 72 dpi, where one device unit is one point.
 */
#include <QDate>
#include <QLocale>
#include <QPageLayout>
#include <QPdfWriter>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "display/cPrintShow.h"
#include "show/cShow.h"
#include "show/cShowItem.h"
#include "showeditor/ShowPrintout.h"
#include "slides/cSCountdown.h"
#include "slides/cSLiedFolie.h"
#include "slides/cSMovieFolie.h"
#include "slides/cSPicture.h"
#include "slides/cSText.h"
#include "slides/csFileItem.h"
#include "slides/csPictFolder.h"
#include "song/cFolie.h"
#include "support/FakePrintMeasure.h"
#include "support/PdfText.h"
#include "support/TestSupport.h"

namespace {

// The margins are in points and go in the order left, top, right, bottom, which is also the order
// QMarginsF takes. Letter paper is 612 x 792 points, so every expected size below can be worked
// out by subtraction.
QPageLayout letter(double left, double top, double right, double bottom) {
    return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                       QMarginsF(left, top, right, bottom), QPageLayout::Point);
}

// Sets the same name on the slide object and on the item. Tests that need to know which of the two
// gets printed leave the name out here and set one of them afterwards.
template <class Object> cShowItemPtr itemOf(const QString& name = {}) {
    auto item = std::make_shared<cShowItem>();
    auto object = std::make_shared<Object>();
    object->itemname = name;
    item->objects.append(object);
    item->name = name;
    return item;
}

// The item itself gets no name, so a title seen in the printout must come from the song. The
// strophe carries a distinctive text that a test searches for to prove that lyrics stay out of the
// printout.
cShowItemPtr songItem(const QString& title, const QList<BuchhinweisRow>& books) {
    auto song = std::make_shared<cFolie>();
    song->titel = QStringList{title};
    song->buchhinweis = books;
    auto s = std::make_shared<cStrophe>();
    s->key = QStringLiteral("1");
    s->text = QStringLiteral("Strophentext der nie gedruckt wird");
    song->strophen.append(s);
    auto item = std::make_shared<cShowItem>();
    item->objects.append(std::make_shared<cSLiedFolie>(song));
    return item;
}

// Names only the text object, not the item, so the printed name has to be taken from the object.
// With an empty name the printout falls back on the beginning of the text.
cShowItemPtr textItem(const QString& name, const QString& text) {
    auto item = std::make_shared<cShowItem>();
    auto object = std::make_shared<cSText>();
    object->itemname = name;
    object->text(text);
    item->objects.append(object);
    return item;
}

// The order of the list is the order of the show, and with it the numbering expected in the
// printout.
std::shared_ptr<cShow> showOf(const QList<cShowItemPtr>& items) {
    auto show = std::make_shared<cShow>();
    for (const cShowItemPtr& item : items)
        show->items_append(item);
    return show;
}

// The US Letter frame at 72 dpi with the printable area 18 points inside: s 1, L 12, T 12,
// R 552, B 732.
PrintFrame letterFrame() {
    return printFrame(printPageSetup(letter(18, 18, 18, 18), 72, 72));
}

// Keeps the pages together with the number of times a stamp was requested, so that a test can
// compare that number with the page heads.
struct Layout {
    QList<PrintPage> pages;
    int stamps = 0;
};
Layout layout(cShow& show, const cPrintShow& options = {}, const PrintFrame& frame = letterFrame(),
              const QString& title = QStringLiteral("Gottesdienst")) {
    Layout out;
    const FakePrintMeasure m;
    // The callback stands in for the clock. It counts up before it formats, so the first head
    // reads "Druck: 1" and the second "Druck: 2", which shows both how often and in which order
    // the heads were made.
    out.pages = layoutShowPrint(show, title, options, frame, m,
                                [&out] { return QStringLiteral("Druck: %1").arg(++out.stamps); });
    return out;
}

// The texts of a page standing at x (all of them for -1).
QList<PrintText> at(const PrintPage& page, int x) {
    // Columns are told apart by their exact x, which works because left-aligned texts of one
    // column share the same integer: 30 for tags, 72 for names and details, 92 for the lines of a
    // text.
    QList<PrintText> out;
    for (const PrintText& t : page.texts)
        if (x < 0 || t.x == x)
            out << t;
    return out;
}
QStringList textsAt(const PrintPage& page, int x) {
    QStringList out;
    for (const PrintText& t : at(page, x))
        out << t.text;
    return out;
}

} // namespace

TEST(ShowPrintout, FrameFromThePageLayoutAndResolution) {
    const PrintPageSetup setup = printPageSetup(letter(18, 18, 18, 18), 72, 72);
    // Coordinates start at the corner of the printable area, not of the paper. The paper's corner
    // therefore lies at minus the margin, and the printable size is 612 - 36 = 576 by 792 - 36 =
    // 756.
    EXPECT_EQ(setup.pageLeft, -18);
    EXPECT_EQ(setup.pageTop, -18);
    EXPECT_EQ(setup.pageWidth, 612);
    EXPECT_EQ(setup.pageHeight, 792);
    EXPECT_EQ(setup.width, 576);
    EXPECT_EQ(setup.height, 756);

    // In the expected values the left and top edges are 30 points from the paper's edge less the
    // margin: 30 - 18 = 12, while margins of 50 and 40 give 0 and not a negative number. At 300
    // dpi the same frame is scaled by 300 / 72, so 12 becomes 50 and 552 becomes 2300. With side
    // margins of 50 and 80 the right edge is held to the printable width, 612 - 130 = 482.
    struct Case {
        const char* what;
        QPageLayout page;
        double dpi;
        double s;
        int left, top, right, bottom;
    } cases[] = {
        {"letter, 18 points inside", letter(18, 18, 18, 18), 72, 1, 12, 12, 552, 732},
        {"the same at 300 dpi", letter(18, 18, 18, 18), 300, 300.0 / 72, 50, 50, 2300, 3050},
        {"margins wider than the frame", letter(50, 40, 80, 18), 72, 1, 0, 0, 482, 732},
        // B 674 by the printable height, then held to it from T: 674 - 12.
        {"a wide bottom margin", letter(18, 18, 18, 100), 72, 1, 12, 12, 552, 662},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both resolutions are passed alike, so a single scale s applies to the two directions.
        const PrintFrame f = printFrame(printPageSetup(c.page, c.dpi, c.dpi));
        EXPECT_DOUBLE_EQ(f.s, c.s);
        EXPECT_EQ(f.left, c.left);
        EXPECT_EQ(f.top, c.top);
        EXPECT_EQ(f.right, c.right);
        EXPECT_EQ(f.bottom, c.bottom);
    }
}

TEST(ShowPrintout, StampInTheShortFormats) {
    const QDateTime when(QDate(2026, 12, 15), QTime(9, 5));
    // Day, month and hour are chosen so that a swapped order or a missing leading zero would show:
    // 15 cannot be a month, and 9:05 needs two zeros.
    EXPECT_EQ(showPrintStamp(when, QLocale(QLocale::German, QLocale::Germany)),
              QStringLiteral("Druck: 15.12.26 09:05"));
    // The US text is put together from QLocale's own output and not spelled out, since the
    // character before AM or PM depends on the locale data Qt comes with. The check is thus on the
    // prefix, the short formats and the single space between date and time.
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(showPrintStamp(when, us), QStringLiteral("Druck: ") +
                                            us.toString(when.date(), QLocale::ShortFormat) + " " +
                                            us.toString(when.time(), QLocale::ShortFormat));
}

TEST(ShowPrintout, HeadAndItemLinesOfEveryKind) {
    auto empty = std::make_shared<cShowItem>();
    empty->name = QStringLiteral("Leere Folie");
    // Only the item is named here, the folder object is not, so "Urlaub" in the name column proves
    // that the item's name is used.
    auto folder = itemOf<csPictFolder>();
    folder->name = QStringLiteral("Urlaub");
    auto show = showOf({songItem("Lobe den Herren", {}), itemOf<cSPicture>("bild.jpg"), folder,
                        textItem("Ansage", "Willkommen"), itemOf<cSMovieFolie>("Film"),
                        itemOf<csFileItem>("Vortrag"), itemOf<cSCountdown>("Countdown"), empty});
    const Layout out = layout(*show);
    ASSERT_EQ(out.pages.size(), 1);
    const PrintPage& page = out.pages[0];
    const FakePrintMeasure m;

    // Head: title at 24 italic one text height below T, the stamp at 9 italic ending at R, a
    // rule 3 below the baseline from L to R; the first item line 2 text heights at 10 below.
    const int y0 = 12 + m.lineHeight(24);
    ASSERT_GE(page.texts.size(), 2);
    EXPECT_EQ(page.texts[0].text, "Gottesdienst");
    EXPECT_EQ(page.texts[0].x, 12);
    EXPECT_EQ(page.texts[0].baseline, y0);
    EXPECT_EQ(page.texts[0].size, 24);
    EXPECT_TRUE(page.texts[0].italic);
    EXPECT_EQ(page.texts[1].text, "Druck: 1");
    // The stamp is aligned to the right, so its x depends on its width. The test checks where the
    // text ends instead of where it starts.
    EXPECT_EQ(page.texts[1].x + m.textWidth("Druck: 1", 9, true), 552);
    EXPECT_EQ(page.texts[1].size, 9);
    ASSERT_EQ(page.rules.size(), 1);
    EXPECT_EQ(page.rules[0].x1, 12);
    EXPECT_EQ(page.rules[0].x2, 552);
    EXPECT_EQ(page.rules[0].y, y0 + m.descent(24) + 1) << "below the title's descenders";

    // Numbers bold, ending at L + 15; tags at L + 18; names at L + 60, one block each.
    QStringList numbers;
    // Bold is used for the item numbers alone, which makes it the filter that finds them. Their
    // baselines are collected as the reference for the tags further down.
    QList<int> baselines;
    for (const PrintText& t : page.texts) {
        if (!t.bold)
            continue;
        numbers << t.text;
        baselines << t.baseline;
        // Numbers are aligned to the right as well: whatever their width, they end at 27.
        EXPECT_EQ(t.x + m.textWidth(t.text, 10, false, true), 12 + 15) << t.text.toStdString();
        EXPECT_EQ(t.size, 10);
    }
    EXPECT_EQ(numbers, QStringList({"1", "2", "3", "4", "5", "6", "7", "8"}));
    // The advance is cut to a whole number, not rounded up: 1.333 x 12 = 15.996 gives 15. The same
    // truncation decides how many blocks fit on a page.
    const int advance = int(1.333 * m.lineHeight(10));
    EXPECT_EQ(baselines.first(), y0 + 2 * m.lineHeight(10));
    EXPECT_EQ(baselines[2] - baselines[1], advance) << "an item without details";
    EXPECT_EQ(textsAt(page, 30),
              QStringList({"[Lied]", "[Bild]", "[Dias]", "[Text]", "[Film]", "[Datei]"}))
        << "no tag for a countdown or an item without objects";
    // The position of a tag in the tag column serves as its item index. This holds only because
    // each tag occurs once and the two items without a tag stand at the end of the show; an
    // untagged item in the middle would shift the indices.
    for (const PrintText& t : at(page, 30))
        EXPECT_EQ(t.baseline, baselines[textsAt(page, 30).indexOf(t.text)]);
    EXPECT_EQ(textsAt(page, 72), QStringList({"Lobe den Herren", "bild.jpg", "Urlaub", "Ansage",
                                              "Film", "Vortrag", "Countdown", "Leere Folie"}))
        << "no details with every option off";
    EXPECT_EQ(out.stamps, 1);
}

TEST(ShowPrintout, BookEntriesAreRefilledWithinTheFrameAndNotesKeptOnOneLine) {
    // At 9 points a character is 5 wide: the 480 points from L + 60 to R hold 96 characters.
    // Two entries of the third song take 97, which fits R - 60 but would run past R.
    const QList<BuchhinweisRow> shortBooks = {{"EG", "1"}, {"Chorbuch", "7"}};
    // An entry of longBooks is 37 characters with its number, so two joined by " / " take 77 and a
    // third would bring the line to 117, over the limit of 96. An entry of otherBooks has 47, and
    // two of them make 47 + 3 + 47 = 97, one too many, so each gets its own line.
    QList<BuchhinweisRow> longBooks, otherBooks;
    for (int i = 1; i <= 6; ++i)
        longBooks.append({QStringLiteral("Gesangbuch der Gemeinde Band %1").arg(i), "12"});
    for (int i = 1; i <= 3; ++i)
        otherBooks.append(
            {QStringLiteral("Liederheft für Jung und Alt, Band %1 von 3").arg(i), "3"});
    // The note contains a line break, which must come out as " # " so that the note stays a single
    // line below the book entries.
    auto noted = songItem("Drei", shortBooks);
    noted->hinweis = QStringLiteral("Zeile 1\nZeile 2");
    auto show = showOf({songItem("Eins", shortBooks), songItem("Zwei", longBooks),
                        songItem("Vier", otherBooks), noted});
    const Layout out = layout(*show);
    ASSERT_EQ(out.pages.size(), 1);
    // Names and details share the column at 72; the italic style separates the details from the
    // upright song titles.
    const QList<PrintText> details = [&] {
        QList<PrintText> d;
        for (const PrintText& t : at(out.pages[0], 72))
            if (t.italic)
                d << t;
        return d;
    }();
    const FakePrintMeasure m;
    QStringList lines;
    for (const PrintText& t : details) {
        lines << t.text;
        EXPECT_EQ(t.size, 9);
        // A condense of 0 means that the text is printed at its natural width, so that width
        // itself has to end within the frame. A condensed text may be wider by nature and is left
        // out of this check.
        if (t.condense == 0) {
            EXPECT_LE(72 + m.textWidth(t.text, 9, true), 552) << t.text.toStdString();
        }
    }
    const QString g = QStringLiteral("Gesangbuch der Gemeinde Band %1 Nr. 12");
    const QString l = QStringLiteral("Liederheft für Jung und Alt, Band %1 von 3 Nr. 3");
    EXPECT_EQ(lines,
              QStringList({"EG Nr. 1 / Chorbuch Nr. 7", g.arg(1) + " / " + g.arg(2),
                           g.arg(3) + " / " + g.arg(4), g.arg(5) + " / " + g.arg(6), l.arg(1),
                           l.arg(2), l.arg(3), "EG Nr. 1 / Chorbuch Nr. 7", "Zeile 1 # Zeile 2"}));
    EXPECT_EQ(details.last().condense, 552 - 72) << "a note is condensed to the frame";
    // An x of -1 selects the whole page, so the lyrics are searched for in every column and not
    // only among the details.
    EXPECT_FALSE(textsAt(out.pages[0], -1).join("").contains("Strophentext"));
}

TEST(ShowPrintout, PictureNamesAndTextsFollowTheOptions) {
    auto pictures = itemOf<cSPicture>("eins.jpg");
    // The second picture is added to the objects alone. The item keeps the name "eins.jpg", and
    // "zwei.jpg" can appear only when the pictures are listed one by one.
    pictures->objects.append(std::make_shared<cSPicture>());
    pictures->objects.last()->itemname = QStringLiteral("zwei.jpg");
    auto folder = itemOf<csPictFolder>();
    // Neither the item nor the object has a name, so the printed "Urlaub" has to be the last part
    // of this path.
    std::static_pointer_cast<csPictFolder>(folder->objects.first())->datei =
        QStringLiteral("/bilder/Urlaub");
    // 100 characters at 9 points on a width of 460 (92 characters) wrap once.
    auto text = textItem("", QString(100, u'x') + "\n\nEnde");
    auto show = showOf({pictures, folder, text});

    cPrintShow options;
    // With the options off one line per item remains. The unnamed text item is represented by the
    // first 20 characters of its content.
    EXPECT_EQ(textsAt(layout(*show, options).pages[0], 72),
              QStringList({"eins.jpg", "Urlaub", "xxxxxxxxxxxxxxxxxxxx"}));

    options.imagePrintNames = true;
    options.textContent = true;
    const PrintPage page = layout(*show, options).pages[0];
    QStringList details;
    for (const PrintText& t : at(page, 72))
        if (t.italic) {
            details << t.text;
            EXPECT_EQ(t.condense, 552 - 72);
        }
    EXPECT_EQ(details, QStringList({"eins.jpg", "zwei.jpg", "Urlaub", "xxxxxxxxxxxxxxxxxxxx"}));
    // Text lines are indented to 72 + 20 = 92, which leaves 552 - 92 = 460 points. The 100
    // characters split into 92 and 8, and the blank paragraph is kept as an empty line, hence four
    // entries.
    const QList<PrintText> body = at(page, 92);
    ASSERT_EQ(body.size(), 4);
    EXPECT_EQ(body[0].text, QString(92, u'x'));
    EXPECT_EQ(body[1].text, QString(8, u'x'));
    EXPECT_EQ(body[2].text, QString());
    EXPECT_EQ(body[3].text, "Ende");
    const FakePrintMeasure m;
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(body[i].baseline - body[i - 1].baseline, m.lineHeight(9));
}

// A show saved under a long file name: its title wraps left of the stamp instead of running
// into it, the rule and the first item follow the title's last line.
TEST(ShowPrintout, ALongTitleWrapsClearOfTheStamp) {
    const FakePrintMeasure m;
    const QString title = QStringLiteral("Gottesdienst zum ersten Advent mit Posaunenchor und "
                                         "Kinderchor 2026-11-29.chsw");
    const Layout out = layout(*showOf({itemOf<cSCountdown>("Eins")}), {}, letterFrame(), title);
    ASSERT_EQ(out.pages.size(), 1);
    const PrintPage& page = out.pages[0];
    // The title's lines are recognized by size 24, which nothing else on the page has. The stamp
    // pointer refers into the page's own list and stays valid as long as the layout result lives.
    QList<PrintText> titleLines;
    const PrintText* stamp = nullptr;
    for (const PrintText& t : page.texts) {
        if (t.size == 24)
            titleLines << t;
        else if (t.text.startsWith("Druck: "))
            stamp = &t;
    }
    ASSERT_NE(stamp, nullptr);
    ASSERT_GE(titleLines.size(), 2) << "the title does not fit on one line beside the stamp";
    QString joined;
    for (const PrintText& line : titleLines) {
        // Every line must end left of the stamp, not just the first one that stands beside it.
        EXPECT_LT(line.x + m.textWidth(line.text, 24, true), stamp->x) << line.text.toStdString();
        joined += line.text;
    }
    // Spaces are removed on both sides because a wrap may drop the one at the break. What remains
    // must match character for character.
    EXPECT_EQ(joined.remove(u' '), QString(title).remove(u' ')) << "nothing of the title lost";
    EXPECT_EQ(titleLines.last().baseline - titleLines.first().baseline,
              (titleLines.size() - 1) * m.lineHeight(24));
    ASSERT_EQ(page.rules.size(), 1);
    EXPECT_GT(page.rules[0].y, titleLines.last().baseline + m.descent(24));
    const QList<PrintText> items = at(page, 72);
    ASSERT_EQ(items.size(), 1);
    // Baseline minus line height approximates the top of the item's line, so the rule may not cut
    // through its letters.
    EXPECT_GT(items[0].baseline - m.lineHeight(10), page.rules[0].y) << "the item below the rule";
}

TEST(ShowPrintout, PagesBreakAfterBlocksAndInsideLongTexts) {
    const FakePrintMeasure m;
    // An empty show: one page, the head alone.
    cShow none;
    const Layout empty = layout(none);
    ASSERT_EQ(empty.pages.size(), 1);
    // The two texts are the title and the stamp.
    EXPECT_EQ(empty.pages[0].texts.size(), 2);

    // Blocks of one line advance int(1.333 × 12) = 15 from 12 + 28 + 24 = 64; after a block
    // that ends below B - 24 = 708 the next page starts: 43 blocks on the first page.
    QList<cShowItemPtr> many;
    for (int i = 0; i < 60; ++i)
        many << itemOf<cSCountdown>(QStringLiteral("Item %1").arg(i + 1));
    // The position after block n is 64 + 15n. After 42 blocks it is 694, still within 708; after
    // 43 it is 709, so the page ends there.
    const Layout paged = layout(*showOf(many));
    ASSERT_EQ(paged.pages.size(), 2);
    EXPECT_EQ(paged.stamps, 2) << "every page head reads the time anew";
    EXPECT_EQ(textsAt(paged.pages[0], 72).size(), 43);
    EXPECT_EQ(textsAt(paged.pages[1], 72).first(), "Item 44");
    EXPECT_EQ(paged.pages[1].texts[0].text, "Gottesdienst");
    EXPECT_EQ(paged.pages[1].texts[1].text, "Druck: 2");

    // No page holds a head alone behind the last block.
    many.resize(43);
    EXPECT_EQ(layout(*showOf(many)).pages.size(), 1);

    // A text of 190 lines goes on over two more pages, each under a new head; no line stands
    // below B.
    QStringList paragraphs;
    // Every paragraph is short enough for one line, so the printed lines can be compared one to
    // one with the input.
    for (int i = 1; i <= 190; ++i)
        paragraphs << QStringLiteral("Zeile %1").arg(i);
    cPrintShow options;
    options.textContent = true;
    const Layout longText = layout(
        *showOf({textItem("Lang", paragraphs.join('\n')), itemOf<cSCountdown>("Danach")}), options);
    ASSERT_EQ(longText.pages.size(), 3);
    QStringList printed;
    for (const PrintPage& page : longText.pages) {
        EXPECT_EQ(page.texts[0].text, "Gottesdienst");
        for (const PrintText& t : page.texts)
            EXPECT_LE(t.baseline, 732) << t.text.toStdString();
        // Collects the text column across the pages in order. Equality with the input then shows
        // that no line is lost, repeated or swapped at a page break.
        printed << textsAt(page, 92);
    }
    EXPECT_EQ(printed, paragraphs);
    EXPECT_EQ(at(longText.pages[1], 92).first().baseline, 12 + m.lineHeight(24) + 24)
        << "the text goes on where the first item line of a page stands";
    // The item after the long text follows on the text's last page and does not start a page of
    // its own.
    EXPECT_TRUE(textsAt(longText.pages[2], 72).contains("Danach"));
}

TEST(ShowPrintout, PrintedPdfReadsBackInOrder) {
    QList<cShowItemPtr> items = {songItem("Lobe den Herren", {{"EG", "317"}}),
                                 itemOf<cSPicture>("Altar.jpg"),
                                 itemOf<csPictFolder>(),
                                 textItem("Ansage", "Willkommen zum Gottesdienst"),
                                 itemOf<cSMovieFolie>("Trailer"),
                                 itemOf<csFileItem>("Vortrag"),
                                 itemOf<cSCountdown>("Beginn in")};
    // The folder was created without a name, so its name is given to the item here. The index must
    // follow any change in the order of the list above.
    items[2]->name = QStringLiteral("Urlaub");
    QStringList paragraphs;
    // Ninety lines are more than the first page has room for but end on the second, so the page
    // count is expected to be 2 at every resolution.
    for (int i = 1; i <= 90; ++i)
        paragraphs << QStringLiteral("Absatz%1").arg(i);
    items << textItem("Predigt", paragraphs.join('\n'));
    auto show = showOf(items);
    cPrintShow options;
    options.textContent = true;

    for (const int dpi : {72, 300, 1200}) {
        SCOPED_TRACE(dpi);
        const QString pdf = TestSupport::homeDir() + QStringLiteral("/show%1.pdf").arg(dpi);
        {
            // The writer lives in its own block so that the file is finished and closed before it
            // is read back. Resolution and page layout have to be set before printing, since the
            // frame is derived from them.
            QPdfWriter writer(pdf);
            writer.setResolution(dpi);
            writer.setPageLayout(letter(18, 18, 18, 18));
            ASSERT_TRUE(printShow(writer, *show, QStringLiteral("Gottesdienst [2]"), options));
        }
        const QStringList pages = PdfText::pages(pdf);
        ASSERT_EQ(pages.size(), 2) << "the long text goes on on a second page";
        const QString today =
            QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
        for (const QString& page : pages) {
            EXPECT_TRUE(page.contains("Gottesdienst [2]"));
            EXPECT_TRUE(page.contains("Druck: " + today)) << page.left(300).toStdString();
        }
        const QString all = pages.join("\n");
        // Looks for the strings one after the other, each from just behind the start of the
        // previous hit, which checks their order as well as their presence. After a miss the
        // position stays where it was, so one missing string does not make the following ones fail
        // too.
        qsizetype from = 0;
        for (const char* expected : {"1",
                                     "[Lied]",
                                     "Lobe den Herren",
                                     "EG Nr. 317",
                                     "2",
                                     "[Bild]",
                                     "Altar.jpg",
                                     "3",
                                     "[Dias]",
                                     "Urlaub",
                                     "4",
                                     "[Text]",
                                     "Ansage",
                                     "Willkommen zum Gottesdienst",
                                     "5",
                                     "[Film]",
                                     "Trailer",
                                     "6",
                                     "[Datei]",
                                     "Vortrag",
                                     "7",
                                     "Beginn in",
                                     "8",
                                     "[Text]",
                                     "Predigt",
                                     "Absatz1",
                                     "Absatz90"}) {
            const qsizetype found = all.indexOf(QString::fromUtf8(expected), from);
            EXPECT_GE(found, 0) << expected;
            if (found >= 0)
                from = found + 1;
        }
        // An item without a tag must leave the tag out altogether, brackets included.
        EXPECT_FALSE(all.contains("[]"));
        // The countdown has no tag: its line is its number and name.
        EXPECT_TRUE(all.contains(QRegularExpression(QStringLiteral("\\b7\\s+Beginn in"))));
        // The second page carries the end of the long text and repeats no earlier item.
        EXPECT_TRUE(pages[1].contains("Absatz90"));
        EXPECT_FALSE(pages[1].contains("Ansage"));

        // Everything stands inside the frame: R = 552 points from the printable area's left,
        // which is 18 points inside the paper.
        for (const PdfText::Word& word : PdfText::words(pdf))
            EXPECT_LE(word.xMax, 18 + 552 + 1) << word.text.toStdString();
    }
}
