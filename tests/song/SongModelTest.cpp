/*
 * Checks the song in memory: display names, joined texts, book entries and their sort keys,
 * categories, strophe keys, text size and song ids. The tests set the public fields of fresh
 * objects directly, without reading a file, and compare what the methods return. The category test
 * also works on the shared App() state. The id tests depend on call order, because uniqueId
 * remembers across calls what it has handed out.
 */
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <gtest/gtest.h>

#include "shell/AppState.h"
#include "shell/Constant.h"
#include "song/SongIds.h"
#include "song/cFolie.h"

namespace {

cStrophePtr strophe(const QString& key, const QString& text = QString()) {
    auto s = std::make_shared<cStrophe>();
    s->key = key;
    s->text = text;
    return s;
}

TEST(SongModel, NewSongStrophesAndOrdersStartEmpty) {
    cFolie song;
    EXPECT_EQ(song.gibName(), "");
    EXPECT_EQ(song.gibName(true), "");
    EXPECT_EQ(song.gibbuchhinweis(0), "");
    EXPECT_EQ(song.gibAnzahlFolien(), 0);
    // A new song already owns one order, which is why other tests use rf[0] without adding it
    // first.
    ASSERT_EQ(song.rf.size(), 1);
    EXPECT_EQ(song.rf[0]->name, "Standard");
    EXPECT_TRUE(song.rf[0]->item.isEmpty());
    EXPECT_EQ(song.cText, QColor(0, 0, 0));
    EXPECT_EQ(song.buchhinweisListRows(),
              (QList<std::pair<QString, QString>>{{"** Kein Buch **", ""}}));
    EXPECT_EQ(song.getSortBucheintrag(0), "");
    // A new song holds one blank book row, so asking for the sort key of row 0 leaves the count at
    // 1. A row past the end would grow the table.
    EXPECT_EQ(song.buchhinweis.size(), 1);
    EXPECT_FALSE(song.readIncomplete());

    const cStrophe s;
    EXPECT_TRUE(s.text.isEmpty() && s.key.isEmpty() && s.font.isEmpty() && s.xmladd.isEmpty());
    EXPECT_FALSE(s.italic || s.bold || s.underl);
    EXPECT_EQ(s.align + s.size + s.sortnr, 0);
    const cReihenfolgeFolie order;
    EXPECT_TRUE(order.item.isEmpty() && order.name.isEmpty());
}

TEST(SongModel, DisplayNames) {
    cFolie song;
    song.file = "/lib/Folien/Lied.rare";
    song.versionsinfo = "v";
    EXPECT_EQ(song.gibName(), "Lied.rare"); // no version note without titles
    EXPECT_EQ(song.gibName(false), "Lied.rare");
    song.titel = QStringList{"A", "", "B"};
    // An empty title keeps its place between two separators. Without an argument the name has all
    // titles plus the version note, with true all titles without the note, with false just the
    // first title.
    EXPECT_EQ(song.gibName(), "A /  / B (v)");
    EXPECT_EQ(song.gibName(false), "A");
    EXPECT_EQ(song.gibName(true), "A /  / B");
    song.versionsinfo.clear();
    EXPECT_EQ(song.gibName(), "A /  / B");
}

TEST(SongModel, TextsSkipMissingStrophesAndEndWithoutSeparator) {
    cFolie song;
    const QChar us(31);
    EXPECT_EQ(song.gibText(), "");
    // The null entry must be passed over without leaving a second separator: x, one character 31,
    // y.
    song.strophen = {strophe("1", "x"), nullptr, strophe("2", "y")};
    EXPECT_EQ(song.gibText(), QString("x") + us + "y");

    song.titel = QStringList{"T"};
    song.Copyright = "C";
    song.buchhinweis.clear();
    EXPECT_EQ(song.gibGanzenText(), QString("T") + us + "x" + us + "y" + us + "C" + us);
    song.buchhinweis = {{"G", "17", ""}};
    EXPECT_EQ(song.gibGanzenText(),
              QString("T") + us + "x" + us + "y" + us + "C" + us + "G Nr. 17");
}

TEST(SongModel, BookEntryTexts) {
    cFolie song;
    // The rows cover both fields, neither, name alone and number alone. The last gives " Nr. 5"
    // with its leading blank, since the joining text does not depend on a name.
    song.buchhinweis = {{"A", "1", ""}, {"", "", ""}, {"B", "", ""}, {"", "5", "<x/>"}};
    const std::pair<int, const char*> entries[] = {{0, "A Nr. 1"}, {1, ""},  {2, "B"},
                                                   {3, " Nr. 5"},  {-1, ""}, {4, ""}};
    for (const auto& [row, text] : entries)
        EXPECT_EQ(song.gibBucheintrag(row), text) << row;
    // With 0 all rows are joined by " / ", and the blank second row leaves two separators side by
    // side. With 1 the first entry comes back alone.
    EXPECT_EQ(song.gibbuchhinweis(0), "A Nr. 1 /  / B /  Nr. 5");
    EXPECT_EQ(song.gibbuchhinweis(1), "A Nr. 1");
    EXPECT_EQ(song.buchhinweisListRows(),
              (QList<std::pair<QString, QString>>{
                  {"A", "1"}, {"** Kein Buch **", ""}, {"B", ""}, {"", "5"}}));
    song.buchhinweis.clear();
    EXPECT_EQ(song.gibbuchhinweis(0), "");
    EXPECT_EQ(song.gibBucheintrag(0), "");
    EXPECT_EQ(song.buchhinweisListRows().size(), 1);
}

TEST(SongModel, SortKeysPadNumbersAndGrowTheTable) {
    // Numbers are padded to four digits so that keys compared as text follow the number: 0007
    // sorts before 0012. Reading stops at the first character that is no digit, so 7a gives 7 and
    // 3.9 gives 3, while abc counts as 0. Five digits stay uncut.
    const std::pair<BuchhinweisRow, const char*> cases[] = {
        {{"EG", "12", ""}, "EG Nr.0012"},  {{"EG", "7a", ""}, "EG Nr.0007"},
        {{"EG", "abc", ""}, "EG Nr.0000"}, {{"EG", "12345", ""}, "EG Nr.12345"},
        {{"", "5", ""}, " Nr.0005"},       {{"EG", "", ""}, "EG"},
        {{"EG", "3.9", ""}, "EG Nr.0003"}};
    for (const auto& [row, key] : cases) {
        cFolie song;
        song.buchhinweis = {row};
        EXPECT_EQ(song.getSortBucheintrag(0), key) << key;
    }
    cFolie song;
    song.buchhinweis = {{"EG", "1", "k"}};
    // This getter changes the song: asking for row 3 of a one-row table appends rows up to index
    // 3, giving four. The existing row keeps its data, xmladd included.
    EXPECT_EQ(song.getSortBucheintrag(3), "");
    ASSERT_EQ(song.buchhinweis.size(), 4);
    EXPECT_EQ(song.buchhinweis[0].xmladd, "k");
    EXPECT_TRUE(song.buchhinweis[3].name.isEmpty());
}

TEST(SongModel, MembershipIgnoresCaseAndCategoriesRegisterAtLevelOne) {
    cFolie song;
    song.buchhinweis = {{"Gotteslob", "1", ""}};
    song.kategorien = QStringList{"Advent", "neu", "", "weg"};
    // Whole names are compared, so a beginning such as "Gottes" does not match.
    EXPECT_TRUE(song.istInBuch("GOTTESLOB"));
    EXPECT_FALSE(song.istInBuch("Gottes"));
    EXPECT_TRUE(song.istInKategorie("advent"));
    EXPECT_FALSE(song.istInKategorie("Ostern"));

    // A level above 0 is kept, a level of 0 is raised to 1, and a category not yet known is
    // entered with 1. The entries stay in the shared App() object after this test.
    App().kategorien.insert("Advent", 2);
    App().kategorien.insert("weg", 0);
    song.Kategorie_Aktua();
    EXPECT_EQ(App().kategorien.value("Advent"), 2);
    EXPECT_EQ(App().kategorien.value("neu"), 1);
    EXPECT_EQ(App().kategorien.value("weg"), 1);
    EXPECT_FALSE(App().kategorien.hasKey(""));
    EXPECT_TRUE(App().kategorieaktua);
}

TEST(SongModel, StropheKeysAndTheKeyCheck) {
    cFolie song;
    song.strophen = {strophe("1"), strophe("Ref")};
    EXPECT_EQ(song.getStrophenKey(1), "Ref");
    EXPECT_EQ(song.getStrophenKey(-1), "");
    EXPECT_EQ(song.getStrophenKey(2), "");
    // The editor's duplicate-key check works on a song.
    EXPECT_TRUE(Constant::checkRareStrophenKey(&song, -1, "ref"));
    // The second argument is the row left out of the comparison. Row 1 holds "Ref" itself, so its
    // own key is no duplicate there; -1 leaves out no row.
    EXPECT_FALSE(Constant::checkRareStrophenKey(&song, 1, "REF"));
    EXPECT_FALSE(Constant::checkRareStrophenKey(&song, -1, "2"));
}

TEST(SongModel, OrderCountsItsEntries) {
    cFolie song;
    song.strophen = {strophe("1"), strophe("2")};
    // Entries are zero-based strophe indexes written as text, so "1" leads to the strophe with key
    // "2". A repeated strophe counts again: three slides from two strophes.
    song.rf[0]->item = QStringList{"1", "0", "1"};
    EXPECT_EQ(song.gibAnzahlFolien(), 3);
    EXPECT_EQ(song.getStrophenKey(song.rf[0]->item[0].toInt()), "2");
}

TEST(SongModel, TrueSizeScalesWithTheScreenWidth) {
    cStrophe s;
    s.size = 40;
    // Sizes are meant for a width of 1024: 40 * 1280 / 1024 = 50, and 40 * 800 / 1024 = 31.25
    // becomes 31.
    EXPECT_EQ(s.truesize(1280), 50);
    EXPECT_EQ(s.truesize(800), 31);
    EXPECT_EQ(s.truesize(1024), 40);
    // Without an argument the width of the first screen counts. The test picks it the same way,
    // with 1024 where there is no screen.
    const int width = QGuiApplication::screens().isEmpty()
                          ? 1024
                          : QGuiApplication::screens().first()->geometry().width();
    EXPECT_EQ(s.truesize(), s.truesize(width));
}

TEST(SongIds, StampsAndIdsHaveThePointedForm) {
    EXPECT_EQ(SongIds::stamp(QDateTime(QDate(2009, 3, 7), QTime(9, 5, 12))), "2009.3.7.9.5.12");
    // The last four digits of the tick count are taken; a shorter number is not padded.
    EXPECT_EQ(SongIds::tickSuffix(1234567), "4567");
    EXPECT_EQ(SongIds::tickSuffix(42), "42");
    cFolie song;
    song.setid();
    // The id depends on the clock, so only its form can be checked: a four-digit year, five parts
    // of one or two digits and a suffix of up to four.
    EXPECT_TRUE(QRegularExpression(R"(^\d{4}(\.\d{1,2}){5}\.\d{1,4}$)").match(song.id).hasMatch())
        << song.id.toStdString();
}

TEST(SongIds, IdsWithinOneRunNeverRepeat) {
    // Same stamp and tick: the last digits advance (wrapping within their width).
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"1999.1.1.0.0.1", "1234", "1999.1.1.0.0.1.1235"},
        {"1999.1.1.0.0.2", "9999", "1999.1.1.0.0.2.0000"},
        {"1999.1.1.0.0.3", "0042", "1999.1.1.0.0.3.0043"}};
    for (const auto& [stamp, suffix, second] : cases) {
        // The first call returns the pair as given, the second must move on. 9999 wraps to 0000
        // without touching the stamp, and 0042 keeps its leading zeros. Each case has its own
        // stamp from the past, so the cases disturb neither each other nor the ids made by setid.
        EXPECT_EQ(SongIds::uniqueId(stamp, suffix), QString(stamp) + "." + suffix);
        EXPECT_EQ(SongIds::uniqueId(stamp, suffix), second);
    }
    // An advanced suffix is not handed out again when the tick count reaches it.
    EXPECT_EQ(SongIds::uniqueId("1999.1.1.0.0.3", "0043"), "1999.1.1.0.0.3.0044");

    QSet<QString> ids;
    cFolie song;
    // Calls in such quick succession can share stamp and tick count, so 200 different ids show
    // that repeats are told apart.
    for (int i = 0; i < 200; ++i) {
        song.setid();
        ids.insert(song.id);
    }
    EXPECT_EQ(ids.size(), 200);
}

} // namespace
