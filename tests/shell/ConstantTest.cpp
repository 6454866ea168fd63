/*
 * Checks the shared conversions for flags, numbers, line ends, colours, song-book entries,
 * versions, XML and search keys against given inputs and their expected results. Two tests work on
 * shared state instead: the category purge changes the map held by App(), and the report test
 * reads what FakeDialogs recorded. Both compare exact contents or counts, so they need that state
 * to be empty when they start.
 */
#include <gtest/gtest.h>

#include "shell/AppState.h"
#include "shell/Constant.h"
#include "support/FakeDialogs.h"

namespace {

const QString nl = Constant::platformEndOfLine;

TEST(Constant, BooleanForms) {
    EXPECT_EQ(Constant::b2i(true), 1);
    EXPECT_EQ(Constant::b2i(false), 0);
    EXPECT_EQ(Constant::b2s(true), "1");
    EXPECT_EQ(Constant::b2s(false), "0");
    for (int v : {1})
        EXPECT_TRUE(Constant::i2b(v));
    for (int v : {0, 2, -1})
        EXPECT_FALSE(Constant::i2b(v)) << v;
    // The text form looks at the first character alone: "10" counts as true, " 1" and "01" do not.
    // The number form above is stricter and refuses 2 and -1.
    for (const char* t : {"1", "10", "1abc"})
        EXPECT_TRUE(Constant::i2b(QString::fromUtf8(t))) << t;
    for (const char* t : {"true", " 1", "0", "", "01"})
        EXPECT_FALSE(Constant::i2b(QString::fromUtf8(t))) << t;
}

TEST(Constant, NumberReaderTakesTheNumberAtTheStart) {
    // Reading stops at the first character that does not fit: "1,5" gives 1 because a comma is no
    // decimal point, and "2e" gives 2 because an exponent without digits is dropped. Leading
    // blanks are skipped, and text without a number gives 0.
    const std::pair<const char*, double> cases[] = {
        {"12", 12},    {"12a", 12}, {"  7.5x", 7.5}, {"-3", -3}, {"abc", 0},
        {"", 0},       {".5", 0.5}, {"1e3", 1000},   {"2e", 2},  {"12.9", 12.9},
        {"0815", 815}, {"+4", 4},   {"-", 0},        {"1,5", 1}};
    for (const auto& [text, expected] : cases)
        EXPECT_DOUBLE_EQ(Constant::val(QString::fromUtf8(text)), expected) << text;
}

TEST(Constant, LanguageNames) {
    EXPECT_EQ(Constant::gibSprache(0), "Deutsch");
    EXPECT_EQ(Constant::gibSprache(2), QString::fromUtf8("Französisch"));
    EXPECT_EQ(Constant::gibSprache(6), QString::fromUtf8("Türkisch"));
    EXPECT_EQ(Constant::gibSprache(7), "");
    EXPECT_EQ(Constant::gibSprache(-1), "");
}

// Stands in for a song's strophe keys. strophenKey does no range check, so the code under test
// must stay within 0 to strophenCount() - 1, also when it is called with -1.
class KeyList : public StrophenKeySource {
public:
    explicit KeyList(QStringList k) : keys(std::move(k)) {}
    int strophenCount() const override { return int(keys.size()); }
    QString strophenKey(int i) const override { return keys[i]; }
    QStringList keys;
};

// The index names the strophe being edited, which may keep its own key; with -1 no strophe is left
// out. "REF" at 0 clashes with "Ref" at 1, while "ref" at 1 meets just itself.
TEST(Constant, StropheKeyCheckIgnoresTheStropheItselfAndLetterCase) {
    const KeyList one({"1"});
    EXPECT_FALSE(Constant::checkRareStrophenKey(&one, 0, "1"));
    EXPECT_TRUE(Constant::checkRareStrophenKey(&one, -1, "1"));
    const KeyList two({"1", "Ref"});
    EXPECT_TRUE(Constant::checkRareStrophenKey(&two, 0, "REF"));
    EXPECT_FALSE(Constant::checkRareStrophenKey(&two, 1, "ref"));
    const KeyList empty({});
    EXPECT_FALSE(Constant::checkRareStrophenKey(&empty, -1, "1"));
    EXPECT_FALSE(Constant::checkRareStrophenKey(nullptr, -1, "1"));
}

TEST(Constant, LineEnds) {
    // CR LF has to count as one line end, or the text would gain an empty line. A tab becomes
    // three spaces.
    EXPECT_EQ(Constant::convertSaveEndOfLine("a\r\n\tb"), "a\n   b");
    EXPECT_EQ(Constant::convertSaveEndOfLine("a\rb\nc\r\nd"), "a\nb\nc\nd");
    EXPECT_EQ(Constant::convertOpenEndOfLine("a\r\nb\rc\nd"), "a" + nl + "b" + nl + "c" + nl + "d");
    // The XML form turns LF into the edit line end and leaves CR alone.
    EXPECT_EQ(Constant::convertXMLOpenEndOfLine("a\nb\rc"), "a" + nl + "b\rc");
}

TEST(Constant, Colours) {
    EXPECT_EQ(Constant::convertColor2String(QColor(255, 128, 0)), "255,128,0");
    EXPECT_EQ(Constant::convertColor2String(QColor(0, 0, 0)), "0,0,0");
    // Missing or unreadable parts count as 0, a fraction is cut off (12.9 gives 12) and a fourth
    // part is ignored.
    const std::pair<const char*, QColor> cases[] = {
        {"", QColor(0, 0, 0)},          {"255", QColor(255, 0, 0)},
        {"12,abc,7", QColor(12, 0, 7)}, {"10,20,30,40", QColor(10, 20, 30)},
        {"12.9,1,2", QColor(12, 1, 2)}, {"255,255,255", QColor(255, 255, 255)}};
    for (const auto& [text, colour] : cases)
        EXPECT_EQ(Constant::getColorFromString(QString::fromUtf8(text)), colour) << text;
    EXPECT_EQ(Constant::copyColor(QColor(1, 2, 3)), QColor(1, 2, 3));
}

TEST(Constant, NumbersAndSortNumbers) {
    // A null text leaves the spelling open; that value just has to come back equal when read with
    // val.
    const std::pair<double, const char*> numbers[] = {
        {50.0, "50"}, {12.5, "12.5"}, {-0.25, "-0.25"}, {0.0, "0"}, {33.333333333333336, nullptr}};
    for (const auto& [value, text] : numbers) {
        const QString written = Constant::convertDouble2xmlstring(value);
        if (text) {
            EXPECT_EQ(written, QString::fromUtf8(text));
        }
        EXPECT_DOUBLE_EQ(Constant::val(written), value) << written.toStdString();
    }
    EXPECT_EQ(Constant::formatSortNumber(7, 4), "0007");
    EXPECT_EQ(Constant::formatSortNumber(12345, 4), "12345");
    EXPECT_EQ(Constant::formatSortNumber(0, 4), "0000");
    EXPECT_EQ(Constant::formatSortNumber(5, 2), "05");
}

TEST(Constant, SongBookEntrySplit) {
    // The first "Nr" splits the entry, with or without a dot. What follows is read as a number, so
    // "0815" becomes 815 and "12a" becomes 12, but "abc" gives an empty text and not 0. The line
    // end between the parts stays even when one is empty.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"Liederbuch 2 Nr. 123", "Liederbuch 2", "123"},
        {"Nr. 5", "", "5"},
        {"Liederbuch", "Liederbuch", ""},
        {"  EG Nr 0815 ", "EG", "815"},
        {"EG Nr. 12a", "EG", "12"},
        {"EG Nr. 3.5", "EG", "3.5"},
        {"EG Nr. abc", "EG", ""},
        {"A Nr 1 Nr 2", "A", "1"}};
    for (const auto& [entry, book, number] : cases)
        EXPECT_EQ(Constant::BucheintragSplitFromString(QString::fromUtf8(entry)),
                  QString::fromUtf8(book) + nl + QString::fromUtf8(number))
            << entry;
}

TEST(Constant, DisplayVersion) {
    // Traced on 00301.028012: 003 gives 3, 01 gives 1, 02 the third number, 8 the letter "b" and
    // 012 its count, so 3.1.2b12. In the same place 6 gives "d" and 7 gives "a"; a third number of
    // 00 is left out.
    const std::pair<const char*, const char*> cases[] = {{"00300.000091", "3.0"},
                                                         {"00210.039000", "2.10.3"},
                                                         {"00301.028012", "3.1.2b12"},
                                                         {"00300.006005", "3.0d5"},
                                                         {"00300.007001", "3.0a1"},
                                                         {"3.0", "3.0"},
                                                         {"", "0.0"}};
    for (const auto& [version, shown] : cases)
        EXPECT_EQ(Constant::convertHTVCPVersion(version), shown) << version;
}

TEST(Constant, XmlMasking) {
    EXPECT_EQ(Constant::maskForXML(""), "");
    EXPECT_EQ(Constant::maskForXML(QString::fromLatin1("\x01\x09\x1F")), "\t");
    EXPECT_EQ(Constant::maskForXML("a\r\nb"), "a\r\nb");
    EXPECT_EQ(Constant::maskForXML("a & b"), "a &amp; b");
    EXPECT_EQ(Constant::maskForXML("<b>"), "&lt;b&gt;");
    EXPECT_EQ(Constant::maskForXML("\"x\" 'y'"), "&quot;x&quot; &apos;y&apos;");
    // An existing entity is masked again, so a text must pass through here exactly once.
    EXPECT_EQ(Constant::maskForXML("&lt;"), "&amp;lt;");
    EXPECT_EQ(Constant::maskForXML(QString::fromUtf8("Größe ♫")), QString::fromUtf8("Größe ♫"));
    // What XML cannot carry at all goes; a whole surrogate pair (an emoji) stays.
    const QString hostile = QStringLiteral("a") + QChar(0xFFFF) + QChar(0xFFFE) + QChar(0xD800) +
                            QStringLiteral("b") + QChar(0xDC00) + QString::fromUtf8("😀") +
                            QChar(0xD83D);
    EXPECT_EQ(Constant::maskForXML(hostile), QString::fromUtf8("ab😀"));
}

TEST(Constant, SearchKeys) {
    // Umlauts lose their dots and "ß" becomes a single "s", but "è" and "ë" are dropped
    // altogether: "Père Noël" gives "prenol".
    const std::pair<const char*, const char*> cases[] = {
        {"Weißer Schnee, Öl & Brot", "weiserschneeolbrot"},
        {"Über alle Berge (1. Teil)", "uberalleberge1teil"},
        {"Père Noël", "prenol"},
        {"Straße 66", "strase66"},
        {"ÄÖÜäöü", "aouaou"},
        {"", ""}};
    for (const auto& [text, key] : cases)
        EXPECT_EQ(Constant::convertSearchTitle(QString::fromUtf8(text)), QString::fromUtf8(key))
            << text;
}

TEST(Constant, TimeText) {
    // The last two digits count sixtieths of a second: 0.25 s is 15 and 0.5 s is 30. 9.1 needs
    // rounding, since its stored fraction times 60 lies just below 6 and cutting would give 05.
    const std::pair<double, const char*> cases[] = {
        {0, "0:00:00,00"}, {75.25, "0:01:15,15"}, {3725.5, "1:02:05,30"}, {9.1, "0:00:09,06"}};
    for (const auto& [t, text] : cases)
        EXPECT_EQ(Constant::doubl2Zeitstr(t), QString::fromUtf8(text)) << t;
}

TEST(Constant, CategoryPurgeDropsEveryNegativeLevel) {
    auto& k = App().kategorien;
    k.insert("a", -1);
    k.insert("b", 2);
    k.insert("c", -1);
    k.insert("d", 0);
    k.insert("e", -5);
    k.insert("f", 1);
    Constant::test_kategorien_unused();
    // Level 0 stays; the purge starts below it, at -1 as well as at -5.
    EXPECT_EQ(k.keys(), (QStringList{"b", "d", "f"}));
}

TEST(Constant, ReportsGoThroughTheInstalledDialogs) {
    Constant::gibFehler("Lied nicht geladen: \"x.rare\"", "");
    Constant::myMsgBox("Fertig.");
    auto& fake = FakeDialogs::instance();
    ASSERT_EQ(fake.errors.size(), 1);
    EXPECT_EQ(fake.errors[0].message, "Lied nicht geladen: \"x.rare\"");
    EXPECT_EQ(fake.messages, QStringList{"Fertig."});
}

} // namespace
