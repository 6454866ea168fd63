#include <QDomDocument>
#include <gtest/gtest.h>

#include "display/XmlBlock.h"
#include "slides/FakeTextGraphics.h"
#include "slides/cSBook.h"
#include "slides/cSCopyright.h"
#include "song/cFolie.h"
#include "support/DomParse.h"
#include "support/FakeDisplayHosts.h"

namespace {

// The list is cleared first so that the song holds exactly the given books, whatever a new cFolie
// starts with. An empty number stands for a book entry without one.
cFolie songWithBooks(const QList<std::pair<QString, QString>>& books) {
    cFolie song;
    song.buchhinweis.clear();
    for (const auto& [name, nummer] : books)
        song.buchhinweis.append({name, nummer, {}});
    return song;
}

// An output display (with timing timer) whose item began at the clock's current time.
struct OutputDisplay : ::testing::Test {
    FakeTickClock clock;
    FakeDisplayTimer timer;
    FakePresentation pres;
    // The display receives the addresses of the fakes above. Members are destroyed in reverse
    // order, so keeping it last means the fakes outlive it.
    cDisplay d;
    void SetUp() override {
        // The fake clock must be in place before StartNewItem(), because the start time of the
        // item is taken from it and the seconds are counted from there.
        d.setTickSource(clock.source());
        d.tiCopyright = &timer;
        d.pres = &pres;
        d.StartNewItem();
    }
};

} // namespace

TEST(PlaceholderBoxes, NewBoxesAndPlaceholderWords) {
    cSCopyright c;
    cSBook b;
    EXPECT_EQ(c.einblendezeit, 0);
    EXPECT_EQ(b.einblendezeit, -1);
    EXPECT_EQ(b.welcheBuecher, 0);
    EXPECT_FALSE(b.UseBookList);
    EXPECT_TRUE(b.VorschauAktiv); // the text-object constructor ran
    EXPECT_EQ(c.getText(nullptr), QStringLiteral("Copyright"));
    EXPECT_EQ(b.getText(nullptr), QStringLiteral("Buch"));
    EXPECT_FALSE(c.canAutoSize());
    EXPECT_FALSE(b.canAutoSize());
    EXPECT_EQ(c.gibAnzahlFolien(), 0);
}

// A positive time shows the box while fewer whole seconds than that have passed: 5 is visible at
// second 4 and hidden at second 5, whatever the step. -1 is always visible, -2 on step 0, -3 on
// the last step; 0 and values below -3 are never visible. With a single step, -2 and -3 both apply
// at step 0.
TEST(PlaceholderBoxes, VisibilityByDisplayTime) {
    struct Case {
        // In this order: the display time to set, the current step, the whole seconds since the
        // item began, and the number of the last step, counted from 0.
        qint32 e, step, secs, last;
        bool visible;
    };
    const Case cases[] = {
        {-1, 1, 100, 2, true},  {-2, 0, 0, 2, true}, {-2, 1, 0, 2, false}, {-3, 2, 0, 2, true},
        {-3, 1, 0, 2, false},   {-2, 0, 0, 0, true}, {-3, 0, 0, 0, true},  {5, 3, 0, 9, true},
        {5, 0, 4, 9, true},     {5, 0, 5, 9, false}, {0, 0, 0, 0, false},  {-4, 0, 0, 0, false},
        {-100, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        cSCopyright copyright;
        cSBook book;
        copyright.einblendezeit = book.einblendezeit = c.e;
        EXPECT_EQ(copyright.isCurrentlyVisible(c.step, c.secs, c.last), c.visible)
            << c.e << " " << c.step << " " << c.secs << " " << c.last;
        EXPECT_EQ(book.isCurrentlyVisible(c.step, c.secs, c.last), c.visible) << c.e;
    }
}

// An entry is needed just where the passing of time alone hides a box. The special values 0 and
// below depend on the step or on nothing, so they must leave the table empty.
TEST_F(OutputDisplay, TimedBoxesStoreOneRedrawEntryEach) {
    cSCopyright copyright;
    cSBook book;
    copyright.beginDisplay(d); // 0: never shown, no entry
    book.beginDisplay(d);      // -1: always shown, no entry
    EXPECT_TRUE(d.timingTable.isEmpty());

    copyright.einblendezeit = 5;
    book.einblendezeit = 5;
    copyright.beginDisplay(d);
    book.beginDisplay(d);
    // Both boxes end at the same moment, and each still gets its own entry; they are not merged.
    ASSERT_EQ(d.timingTable.size(), 2);
    for (const auto& e : d.timingTable) {
        EXPECT_EQ(e->action, cTimingEntry::RedrawOutput);
        EXPECT_NEAR(e->time, 5000, 1); // equal entries of one action are not moved
    }
    EXPECT_TRUE(timer.active);
    // The timer is set to the time left until the entry, 5 seconds as 5000 milliseconds.
    EXPECT_EQ(timer.period, 5000);

    // Hidden once five whole seconds of the item have passed.
    clock.advanceTicks(4 * 60 + 59);
    // The clock runs at 60 ticks a second: 299 ticks are 4 whole seconds, so the box is still
    // visible, and the next tick completes the fifth.
    EXPECT_TRUE(copyright.isCurrentlyVisible(1, d.itemDisplaySecs(), 3));
    clock.advanceTicks(1);
    EXPECT_FALSE(copyright.isCurrentlyVisible(1, d.itemDisplaySecs(), 3));

    // A display time too long for 32-bit milliseconds is stored as the longest one.
    d.beginDisplay();
    // 3,000,000 seconds would be 3,000,000,000 milliseconds, above the 32-bit limit of
    // 2,147,483,647. Without the cap the value would not fit and the redraw time would be wrong.
    copyright.einblendezeit = 3'000'000;
    copyright.beginDisplay(d);
    // One entry, not three: d.beginDisplay() has emptied the table of the two earlier ones.
    ASSERT_EQ(d.timingTable.size(), 1);
    EXPECT_EQ(d.timingTable.first()->time, std::numeric_limits<qint32>::max());
}

// This display has no timer and no presentation, so no redraw is planned for it. The visibility
// rule still holds, since it needs nothing but the seconds: 300 ticks are 5 seconds.
TEST(PlaceholderBoxes, PreviewDisplayGetsNoEntryButFollowsItsSeconds) {
    FakeTickClock clock;
    cDisplay preview;
    preview.setTickSource(clock.source());
    preview.StartNewItem();
    cSCopyright copyright;
    copyright.einblendezeit = 5;
    copyright.beginDisplay(preview);
    EXPECT_TRUE(preview.timingTable.isEmpty());
    clock.advanceTicks(300);
    EXPECT_FALSE(copyright.isCurrentlyVisible(0, preview.itemDisplaySecs(), 0));
}

// Without the list the books come in the song's order. With it the list sets both choice and
// order: names match in any case, a name listed twice is printed twice, and a name the song lacks
// is skipped. welcheBuecher 1 keeps the first entry of that result, so the list C, A gives C
// although A is first in the song.
TEST(PlaceholderBoxes, BookTextChoosesEntries) {
    // B has no number, which shows that the "Nr." part is left out together with it.
    const cFolie song = songWithBooks({{QStringLiteral("A"), QStringLiteral("12")},
                                       {QStringLiteral("B"), QString()},
                                       {QStringLiteral("C"), QStringLiteral("7")}});
    struct Case {
        bool useList;
        QStringList list;
        qint32 welche;
        QString expected;
    };
    const Case cases[] = {
        {false, {}, 0, QStringLiteral("A Nr. 12\nB\nC Nr. 7")},
        {false, {}, 1, QStringLiteral("A Nr. 12")},
        {true, {QStringLiteral("C"), QStringLiteral("A")}, 0, QStringLiteral("C Nr. 7\nA Nr. 12")},
        {true, {QStringLiteral("C"), QStringLiteral("A")}, 1, QStringLiteral("C Nr. 7")},
        {true, {QStringLiteral("c")}, 0, QStringLiteral("C Nr. 7")},
        {true, {QStringLiteral("B"), QStringLiteral("b")}, 0, QStringLiteral("B\nB")},
        {true, {QStringLiteral("Z")}, 0, QString()},
        {true, {}, 0, QString()},
    };
    for (const Case& c : cases) {
        cSBook book;
        book.UseBookList = c.useList;
        book.bookList = c.list;
        book.welcheBuecher = c.welche;
        EXPECT_EQ(book.gibBuecher(song), c.expected) << c.list.join(u',').toStdString();
    }
    // A song without books must give an empty text also when just the first entry is wanted, where
    // there is no first entry to take.
    cSBook book;
    EXPECT_EQ(book.gibBuecher(songWithBooks({})), QString());
    book.welcheBuecher = 1;
    EXPECT_EQ(book.gibBuecher(songWithBooks({})), QString());
}

// Book entries in a small box: wrapped or made smaller before anything is cut, and then the
// book's name gives way, never its number. Letters are half as wide as the size, lines 1.2
// times as high.
TEST(PlaceholderBoxes, BookEntriesKeepTheirNumbersInANarrowBox) {
    const QStringList twoBooks = {QStringLiteral("Evangelisches Gesangbuch Nr. 331"),
                                  QStringLiteral("Gotteslob Nr. 380")};
    struct Case {
        const char* what;
        qint32 width, height, size;
        qint32 expectedSize; // 0: smaller than the start, not fixed here
        QStringList expectedLines;
    };
    // At size 18 a letter is 9 wide, so the 32 characters of the first entry need 288: they fit in
    // 400 and wrap in 200. Three lines of 21.6 make 64.8, which fits a height of 100 but not 60,
    // so that case must shrink. At size 9 in a width of 100 the cut entry has 22 characters and
    // needs 99; one letter more would not fit.
    const Case cases[] = {
        {"wide enough", 400, 100, 18, 18, twoBooks},
        {"wrapped at the name's blank",
         200,
         100,
         18,
         18,
         {"Evangelisches ", "Gesangbuch Nr. 331", "Gotteslob Nr. 380"}},
        {"made smaller to fit the height", 200, 60, 18, 0, {}},
        {"the name cut at half the size",
         100,
         24,
         18,
         9,
         {QStringLiteral("Evangelisches… Nr. 331"), "Gotteslob Nr. 380"}},
        {"only the number when the box is tiny", 20, 11, 18, 9, {"Nr. 331"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeTextGraphics g;
        g.widthPerSize = 0.5;
        g.heightPerSize = 1.2;
        const cSBook::Fit fit = cSBook::fitEntries(g, twoBooks, c.width, c.height, c.size, 1);
        // A 0 or an empty list in the table means that the case does not fix the value; the
        // general rules below still apply to it.
        if (c.expectedSize) {
            EXPECT_EQ(fit.size, c.expectedSize);
        } else {
            EXPECT_LT(fit.size, c.size);
        }
        if (!c.expectedLines.isEmpty()) {
            EXPECT_EQ(fit.lines, c.expectedLines);
        }
        g.setTextSize(fit.size);
        // One line is allowed even when it is higher than the box. Otherwise a very low box would
        // have to stay empty and lose the first number.
        EXPECT_LE(fit.lines.size() * g.textHeight(), qMax(c.height, g.textHeight()));
        // Every number shown is whole and the first book's always shows.
        const QString all = fit.lines.join(u'|');
        EXPECT_TRUE(all.contains(QStringLiteral("Nr. 331"))) << all.toStdString();
        // A number broken across two lines or cut at its end would leave a line with "Nr." that
        // does not end in a complete number.
        for (const QString& line : fit.lines) {
            if (line.contains(QStringLiteral("Nr."))) {
                EXPECT_TRUE(line.endsWith(QStringLiteral("Nr. 331")) ||
                            line.endsWith(QStringLiteral("Nr. 380")))
                    << line.toStdString();
            }
        }
    }
}

TEST(PlaceholderBoxes, CopiesTakeSettingsButNoKeptElements) {
    cSBook book;
    book.welcheBuecher = 1;
    book.UseBookList = true;
    book.bookList = {QStringLiteral("Gotteslob"), QStringLiteral("EG")};
    book.einblendezeit = -3;
    book.size = 33;
    book.x = 7;
    // The kept element belongs to the block it was read from, so it must not travel to the copy,
    // unlike the settings.
    book.xmladd = {QStringLiteral("<neu/>")};
    const auto copy = std::dynamic_pointer_cast<cSBook>(book.copy());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->welcheBuecher, 1);
    EXPECT_TRUE(copy->UseBookList);
    EXPECT_EQ(copy->bookList, book.bookList);
    EXPECT_EQ(copy->einblendezeit, -3);
    EXPECT_EQ(copy->size, 33);
    EXPECT_EQ(copy->x, 7);
    EXPECT_TRUE(copy->xmladd.isEmpty());
    // The copy's list must be its own: changing it leaves the original with two names.
    copy->bookList.append(QStringLiteral("X"));
    EXPECT_EQ(book.bookList.size(), 2);

    cSCopyright copyright;
    copyright.einblendezeit = 5;
    copyright.farbe = Qt::red;
    copyright.xmladd = {QStringLiteral("<neu/>")};
    const auto c2 = std::dynamic_pointer_cast<cSCopyright>(copyright.copy());
    ASSERT_TRUE(c2);
    EXPECT_EQ(c2->einblendezeit, 5);
    EXPECT_EQ(c2->farbe, QColor(Qt::red));
    EXPECT_TRUE(c2->xmladd.isEmpty());
}

TEST(PlaceholderBoxes, CopyrightBlockLayoutAndRoundTrip) {
    cSCopyright c;
    c.einblendezeit = -2;
    c.size = 20;
    c.xmladd = {QStringLiteral("<neu a=\"1\">x</neu>")};
    const QString block = c.save(QString());
    const QStringList lines = block.split(XmlBlock::lineEnd);
    EXPECT_EQ(lines.first(), QStringLiteral("<cscopyright>"));
    EXPECT_EQ(lines[1], QStringLiteral("<einblendezeit>-2</einblendezeit>"));
    EXPECT_EQ(lines[2], QStringLiteral("<csvvariable>"));
    // The block ends with a line end, so splitting it leaves an empty last item. The closing tag
    // is therefore second from the end and the kept element third.
    EXPECT_EQ(lines[lines.size() - 3], QStringLiteral("<neu a=\"1\">x</neu>"));
    EXPECT_EQ(lines[lines.size() - 2], QStringLiteral("</cscopyright>"));
    EXPECT_TRUE(block.endsWith(XmlBlock::lineEnd));

    QDomDocument doc;
    cSCopyright back;
    QDomElement node = parse(doc, block);
    back.open(node, QString());
    // A QDomElement is a handle to its node, so the children that open() removes are gone here
    // too.
    EXPECT_FALSE(node.hasChildNodes());
    EXPECT_EQ(back.einblendezeit, -2);
    EXPECT_EQ(back.size, 20);
    EXPECT_EQ(back.save(QString()), block); // kept once, not twice

    // Mixed-case names; an unreadable number reads as 0; an empty element changes nothing.
    cSCopyright mixed;
    // The second, empty element comes after the 7 and must not reset it.
    QDomDocument doc2;
    mixed.open(parse(doc2, QStringLiteral("<CSCopyright><EinblendeZeit>7</EinblendeZeit>"
                                          "<einblendezeit></einblendezeit></CSCopyright>")),
               QString());
    EXPECT_EQ(mixed.einblendezeit, 7);
    QDomDocument doc3;
    mixed.open(parse(doc3, QStringLiteral("<cscopyright><einblendezeit>x</einblendezeit>"
                                          "</cscopyright>")),
               QString());
    // The text x is not empty, so unlike the empty element above it does replace the 7, by 0.
    EXPECT_EQ(mixed.einblendezeit, 0);
    // Another element name reads nothing.
    QDomDocument doc4;
    QDomElement other =
        parse(doc4, QStringLiteral("<csbook><einblendezeit>3</einblendezeit></csbook>"));
    mixed.open(other, QString());
    EXPECT_EQ(mixed.einblendezeit, 0);
    // A block with a foreign name must also stay complete, so that whoever does know it can still
    // read it.
    EXPECT_TRUE(other.hasChildNodes());
}

TEST(PlaceholderBoxes, BookBlockLayoutAndRoundTrip) {
    cSBook b;
    b.welcheBuecher = 1;
    b.UseBookList = true;
    const QString longName(100, QChar(u'ä'));
    // Three names for three cases: letters outside ASCII, a name whose encoded form needs several
    // lines, and an empty one.
    b.bookList = {QStringLiteral("Gemeindelieder Ü"), longName, QString()};
    b.einblendezeit = 4;
    const QString block = b.save(QString());
    const QStringList lines = block.split(XmlBlock::lineEnd);
    EXPECT_EQ(lines[0], QStringLiteral("<csbook>"));
    EXPECT_EQ(lines[1], QStringLiteral("<welchebuecher>1</welchebuecher>"));
    EXPECT_EQ(lines[2], QStringLiteral("<usebooklist>1</usebooklist>"));
    EXPECT_EQ(lines[3], QStringLiteral("<booklist>"));
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("<bookname>")));
    EXPECT_TRUE(lines[4].endsWith(QStringLiteral("</bookname>")));
    // Names are stored as Base64 of their UTF-8 bytes. 100 letters of two bytes each are 200 bytes
    // and so 268 characters, broken after every 76; the first line also carries the opening tag.
    EXPECT_EQ(lines[5].size(), QStringLiteral("<bookname>").size() + 76); // a long name spans
    EXPECT_EQ(lines[6].size(), 76);                                       // several lines
    EXPECT_TRUE(block.contains(QStringLiteral("<bookname></bookname>")));
    EXPECT_TRUE(block.contains(QStringLiteral("</booklist>\n<einblendezeit>4</einblendezeit>\n"
                                              "<csvvariable>\n")));
    EXPECT_TRUE(block.endsWith(QStringLiteral("</csvvariable>\n</csbook>\n")));

    QDomDocument doc;
    cSBook back;
    back.open(parse(doc, block), QString());
    EXPECT_EQ(back.welcheBuecher, 1);
    EXPECT_TRUE(back.UseBookList);
    // The empty name was written as an empty element, and reading skips such an element, so two of
    // the three names return.
    EXPECT_EQ(back.bookList, QStringList({QStringLiteral("Gemeindelieder Ü"), longName}));
    EXPECT_EQ(back.einblendezeit, 4);
    EXPECT_TRUE(back.xmladd.isEmpty());

    // Mixed case; two book lists add up; foreign children of a book list are dropped; other
    // unknown children are kept once.
    cSBook mixed;
    // Each name has its own small Base64 text, so the order A, B shows that the second list is
    // appended to the first and does not replace it.
    QDomDocument doc2;
    mixed.open(
        parse(doc2, QStringLiteral("<csbook><UseBookList>1</UseBookList>"
                                   "<booklist><bookname>QQ==</bookname><fremd>x</fremd></booklist>"
                                   "<BookList><BookName>Qg==</BookName></BookList>"
                                   "<neu>1</neu></csbook>")),
        QString());
    EXPECT_TRUE(mixed.UseBookList);
    EXPECT_EQ(mixed.bookList, QStringList({QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(mixed.xmladd, QStringList{QStringLiteral("<neu>1</neu>")});
    const QString again = mixed.save(QString());
    EXPECT_FALSE(again.contains(QStringLiteral("fremd")));
    EXPECT_EQ(again.count(QStringLiteral("<neu>1</neu>")), 1);
}
