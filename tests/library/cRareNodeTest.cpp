/*
 * Tests a library entry against real song files in a temporary library and against data filled in
 * by hand. An entry starts with index data only; rare() loads the song on demand, compares file
 * dates on later calls and copies titles, books and categories from the song into the entry. The
 * tests follow that cycle through reload, failed reload and vanished file, then check the texts,
 * sort keys and matching derived from the copied fields. Many steps depend on the state left by
 * the one before, so their order matters.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "library/LibraryTestSupport.h"
#include "library/cRareNode.h"
#include "platform/Exceptions.h"
#include "support/FakeDialogs.h"

#include <functional>

namespace {

// Builds an entry from data alone, as one restored from the song cache would be: no file is read
// and no song is loaded. The callback can set further fields before the data is moved into the
// entry.
cRareNodePtr entryFor(const QString& name, const std::function<void(cRareNode::Data&)>& fill = {}) {
    cRareNode::Data d;
    d.filename = name;
    if (fill)
        fill(d);
    return std::make_shared<cRareNode>(std::move(d));
}

// Gives an entry without a file name, for tests that only need its book rows and categories.
cRareNode withBooks(const QList<BuchhinweisRow>& rows, const QStringList& categories = {}) {
    cRareNode::Data d;
    d.buchhinweis = rows;
    d.kategorien = categories;
    return cRareNode(std::move(d));
}

// The song cache stores these dates: they must stay what the file's local modification time
// gave, to the millisecond, on every side of 1970.
TEST(cRareNode, FileDatesAreTheModificationTimeToTheMillisecond) {
    TempLibrary lib;
    lib.writeSong("a.rare", "A");
    const QString file = lib.path("a.rare");
    // The values cover a time with a fraction, one just below a full second, one just after 1970
    // and one before it.
    for (const qint64 ns : {1765000000123456789LL, 1000000000999999999LL, 1500LL, -86400000001LL}) {
        // UTIME_OMIT leaves the access time alone; only the modification time is set.
        const timespec times[2] = {{0, UTIME_OMIT},
                                   {time_t(ns / 1000000000), long(ns % 1000000000)}};
        timespec t = times[1];
        // Division truncates towards zero, so -86400000001 gives -86400 seconds and -1 nanosecond.
        // utimensat wants nanoseconds from 0 to 999999999, so one second is borrowed: -86401 and
        // 999999999.
        if (t.tv_nsec < 0) {
            t.tv_sec -= 1;
            t.tv_nsec += 1000000000;
        }
        const timespec set[2] = {times[0], t};
        ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(file).constData(), set, 0), 0);
        bool ok = false;
        // The offset is the number of seconds from 1904 to 1970. Nanoseconds are cut to
        // milliseconds, not rounded: 1000000000999999999 becomes 1000000000.999 before the offset
        // is added.
        EXPECT_EQ(cRareNode::fileModDate(file, &ok),
                  double(QFileInfo(file).lastModified().toMSecsSinceEpoch()) / 1000.0 +
                      2082844800.0)
            << ns;
        EXPECT_TRUE(ok);
    }
    // Starts as true so that the check below proves the failed call writes the flag.
    bool ok = true;
    EXPECT_EQ(cRareNode::fileModDate(lib.path("fehlt.rare"), &ok), 0);
    EXPECT_FALSE(ok);
}

TEST(cRareNode, LoadsItsSongOnDemandAndCopiesTheIndexFields) {
    TempLibrary lib;
    SongContent content{{QStringLiteral("Großer Gott"), QStringLiteral("Holy God")},
                        {{"Gotteslob", "380"}, {"EG", "331"}},
                        {"Lob", "Te Deum"}};
    content.versionsinfo = "Chor";
    lib.writeSong("Grosser Gott.rare", content);
    cRareNodePtr node = entryFor("grosser gott.RARE");
    App().foFolien = lib.songs();
    EXPECT_FALSE(node->rare_loaded());
    // The file is looked up under the entry's own name: another spelling finds nothing on
    // a case-sensitive file system.
    EXPECT_EQ(node->rare(), nullptr);

    node = entryFor("Grosser Gott.rare");
    const cFoliePtr song = node->rare();
    ASSERT_NE(song, nullptr);
    EXPECT_TRUE(node->rare_loaded());
    // The song refers back to its entry through a weak pointer, so the two do not keep each other
    // alive.
    EXPECT_EQ(song->sitem.lock().get(), node.get());
    EXPECT_EQ(node->stitel(), (QStringList{QStringLiteral("Großer Gott"), "Holy God"}));
    // The search form is lower case without blanks, and "ß" becomes a single "s", hence
    // "grosergott".
    EXPECT_EQ(node->searchtitle(), (QStringList{"grosergott", "holygod"}));
    // titel() adds the version information in brackets, while TitelRoh() gives the bare title.
    EXPECT_EQ(node->titel(0), QStringLiteral("Großer Gott (Chor)"));
    EXPECT_EQ(node->TitelRoh(0), QStringLiteral("Großer Gott"));
    EXPECT_EQ(node->gibname(), QStringLiteral("Großer Gott / Holy God"));
    EXPECT_EQ(node->gibSuchName(), "grosergott / holygod");
    EXPECT_EQ(node->sprache(), "Deutsch");
    EXPECT_EQ(node->gibBuchliste(), "Gotteslob / EG");
    EXPECT_EQ(node->gibbuchhinweis(), "Gotteslob Nr. 380 / EG Nr. 331");
    EXPECT_EQ(node->gibKategorien(), "Lob / Te Deum");
    EXPECT_TRUE(node->volltext().contains("strophe"));
    EXPECT_TRUE(node->volltext().contains("gotteslob"));
    EXPECT_EQ(node->fileversion(), 4);
    EXPECT_EQ(node->id(), "7");
    EXPECT_EQ(node->modDate(), cRareNode::fileModDate(lib.path("Grosser Gott.rare")));
    EXPECT_GT(node->modDate(), 3.0e9); // seconds since 1904
    EXPECT_THROW(node->titel(2), OutOfBoundsException);
}

TEST(cRareNode, ReloadsOnlyWhenTheFileIsNewer) {
    TempLibrary lib;
    lib.writeSong("a.rare", SongContent{{"Eins", "Zwei", "Drei"}});
    const cRareNodePtr node = entryFor("a.rare");
    // Holding the old song keeps its address in use, so a different pointer later really means a
    // newly loaded song.
    const cFoliePtr first = node->rare();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(node->rare(), first);
    EXPECT_FALSE(node->checkDate());

    // Fewer titles after the reload: the search forms of the dropped titles go too.
    lib.writeSong("a.rare", SongContent{{"Nur eins"}});
    // The date alone decides about reloading, so it is moved explicitly instead of trusting the
    // clock to differ between two quick writes.
    lib.touch("a.rare", 1);
    const cFoliePtr second = node->rare();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(node->stitel(), QStringList{"Nur eins"});
    EXPECT_EQ(node->searchtitle(), QStringList{"nureins"});
    EXPECT_EQ(node->gibSuchName(), "nureins");

    lib.touch("a.rare", 5);
    EXPECT_TRUE(node->checkDate());
    EXPECT_NE(node->rare(), second);
}

TEST(cRareNode, AFailedReloadKeepsSongAndDataAndIsNotRetriedUntilTheFileChanges) {
    TempLibrary lib;
    lib.writeSong("a.rare", SongContent{{"Vorher"}, {{"EG", "1"}}});
    const cRareNodePtr node = entryFor("a.rare");
    const cFoliePtr song = node->rare();
    ASSERT_NE(song, nullptr);

    // Something the reader cannot open takes the file's place.
    QFile::remove(lib.path("a.rare"));
    // A directory of the same name exists and has a date, but cannot be read as a song file.
    QDir(lib.songs()).mkdir("a.rare");
    lib.touch("a.rare", 10);
    // The failed attempt must not replace the loaded song or clear the fields copied from it.
    EXPECT_EQ(node->rare(), song);
    EXPECT_EQ(node->stitel(), QStringList{"Vorher"});
    EXPECT_EQ(node->gibBuchliste(), "EG");

    // A readable file with the failed file's time is not read again; a newer one is.
    const std::filesystem::path p = lib.path("a.rare").toStdString();
    const auto failedTime = std::filesystem::last_write_time(p);
    QDir(lib.songs()).rmdir("a.rare");
    lib.writeSong("a.rare", SongContent{{"Nachher"}});
    // Has to follow the write, which sets a fresh date. With the failed file's date restored, the
    // entry sees no change and does not try again, although the file is now readable.
    std::filesystem::last_write_time(p, failedTime);
    EXPECT_EQ(node->rare(), song);
    EXPECT_EQ(node->stitel(), QStringList{"Vorher"});
    lib.touch("a.rare", 1);
    EXPECT_NE(node->rare(), song);
    EXPECT_EQ(node->stitel(), QStringList{"Nachher"});
}

TEST(cRareNode, GivesNoneWhenTheFileIsGoneOrNoSongFile) {
    TempLibrary lib;
    lib.writeSong("weg.rare", "Weg");
    // The content is that of a song, so it is the file's name that makes the entry refuse it.
    TestSupport::writeFile(lib.path("notiz.txt"), songXml(SongContent{{"Notiz"}}));
    const cRareNodePtr gone = entryFor("weg.rare");
    // Loaded before the file is removed, to show that an entry stops handing out even a song it
    // already holds once the file is gone.
    ASSERT_NE(gone->rare(), nullptr);
    QFile::remove(lib.path("weg.rare"));
    EXPECT_EQ(gone->item(), QString());
    EXPECT_EQ(gone->rare(), nullptr);
    EXPECT_EQ(entryFor("notiz.txt")->rare(), nullptr);
    EXPECT_EQ(entryFor("../Folien/weg.rare")->item(), QString());

    const cRareNodePtr fromCache = entryFor("nie.rare");
    fromCache->directTitleAppend("Nie");
    EXPECT_EQ(fromCache->rare(), nullptr);
    EXPECT_FALSE(fromCache->rare_loaded());
    // A missing file counts as changed, and as the last check shows, none of these failures brings
    // up a message.
    EXPECT_TRUE(fromCache->checkDate());
    EXPECT_TRUE(FakeDialogs::instance().messages.isEmpty());
}

TEST(cRareNode, CheckDateLeavesAnUnloadedCurrentEntryUnloaded) {
    TempLibrary lib;
    lib.writeSong("a.rare", "A");
    // The entry carries the file's current date, so checkDate() finds nothing newer and has no
    // reason to load the song.
    const cRareNodePtr node = entryFor("a.rare", [&](cRareNode::Data& d) {
        d.modDate = cRareNode::fileModDate(lib.path("a.rare"));
    });
    EXPECT_FALSE(node->checkDate());
    EXPECT_FALSE(node->rare_loaded());
}

TEST(cRareNode, BookRowsTextsAndSortKeys) {
    struct Case {
        QList<std::pair<QString, QString>> rows;
        QString hinweis;
        QString sortKey;
    };
    // The sort key pads the number to four digits so that text order equals number order, and
    // drops a trailing letter: "12b" gives "0012". Longer numbers stay whole, an empty number
    // leaves just the book's name, and only the requested row enters the key.
    const Case cases[] = {
        {{{"Liederbuch", "12"}}, "Liederbuch Nr. 12", "Liederbuch Nr.0012"},
        {{{"Liederbuch", "12b"}}, "Liederbuch Nr. 12b", "Liederbuch Nr.0012"},
        {{{"Liederbuch", ""}}, "Liederbuch", "Liederbuch"},
        {{{"", "7"}}, " Nr. 7", " Nr.0007"},
        {{{"Liederbuch", "123456"}}, "Liederbuch Nr. 123456", "Liederbuch Nr.123456"},
        {{{"Liederbuch", "12"}, {"Psalter", ""}},
         "Liederbuch Nr. 12 / Psalter",
         "Liederbuch Nr.0012"},
        {{}, "", ""},
    };
    for (const Case& c : cases) {
        QList<BuchhinweisRow> rows;
        for (const auto& [book, number] : c.rows)
            rows.append({book, number, {}});
        cRareNode node = withBooks(rows);
        EXPECT_EQ(node.gibbuchhinweis(), c.hinweis);
        EXPECT_EQ(node.getSortBucheintrag(0), c.sortKey);
    }
    cRareNode one = withBooks({{"EG", "1", {}}});
    // Asking for a row past the end enlarges the table: row 3 of a one-row table makes four rows.
    // The three checks below rely on this call, and the added empty rows show up as empty parts
    // between the slashes.
    EXPECT_EQ(one.getSortBucheintrag(3), "");
    EXPECT_EQ(one.buchhinweis().size(), 4);
    EXPECT_EQ(one.gibbuchhinweis(), "EG Nr. 1 /  /  / ");
    EXPECT_EQ(one.buchhinweisListRows().size(), 4);
    // An entry without books still lists one row, the placeholder.
    EXPECT_EQ(cRareNode(QString()).buchhinweisListRows(),
              (QList<std::pair<QString, QString>>{{"** Kein Buch **", ""}}));
}

TEST(cRareNode, MatchingIgnoresCaseButNotLength) {
    cRareNode node = withBooks({{"Gotteslob", "1", {}}}, {"weihnachten"});
    EXPECT_TRUE(node.istInKategorie("WEIHNACHTEN"));
    EXPECT_FALSE(node.istInKategorie("Weihnachte"));
    EXPECT_FALSE(node.istInKategorie("Weihnachtenx"));
    EXPECT_TRUE(node.istInBuch("gotteslob"));
    EXPECT_FALSE(node.istInBuch("Gottes"));
    // Without any book rows there is no match, not even for an empty name.
    EXPECT_FALSE(cRareNode(QString()).istInBuch(""));
}

// titleAppend() and setTitel() also write the search form, while the direct variants change the
// title alone. The two lists can therefore differ in length, and code must not assume that equal
// indexes exist in both.
TEST(cRareNode, TitleOperationsKeepSearchFormsWhereTheyShould) {
    cRareNode node{QString()};
    EXPECT_EQ(node.uboundtitel(), -1);
    EXPECT_EQ(node.gibname(), "");
    node.titleAppend(QStringLiteral("Lobe den Herren!"));
    node.directTitleAppend("Ohne");
    EXPECT_EQ(node.searchtitle(), QStringList{"lobedenherren"});
    // Title 1 had no search form yet, so setTitel() extends that list to reach it.
    node.setTitel(1, QStringLiteral("Ä-Dur"));
    EXPECT_EQ(node.searchtitle(), (QStringList{"lobedenherren", "adur"}));
    node.directsetTitle(0, "Neu");
    EXPECT_EQ(node.searchtitle()[0], "lobedenherren");
    // The argument is the highest index kept, not a count: 0 leaves one title. The search forms
    // are not shortened, and index 1 is out of bounds for setTitel() afterwards.
    node.redimTitel(0);
    EXPECT_EQ(node.stitel(), QStringList{"Neu"});
    EXPECT_EQ(node.searchtitle().size(), 2);
    EXPECT_THROW(node.setTitel(1, "x"), OutOfBoundsException);
}

// A known category keeps its positive value, while a negative or absent one becomes 1. A book
// needs a name to be registered but no number, so the row with only "3" adds nothing.
TEST(cRareNode, RegisterMakesBooksAndCategoriesKnown) {
    App().kategorien.insert("Lob", 2);
    App().kategorien.insert("Alt", -1);
    cRareNode node =
        withBooks({{"EG", "1", {}}, {"Gotteslob", "", {}}, {"", "3", {}}}, {"Lob", "Alt", "Neu"});
    node.Register();
    EXPECT_EQ(App().kategorien.value("Lob"), 2);
    EXPECT_EQ(App().kategorien.value("Alt"), 1);
    EXPECT_EQ(App().kategorien.value("Neu"), 1);
    EXPECT_EQ(App().buecher.keys(), (QStringList{"EG", "Gotteslob"}));
}

TEST(cRareNode, TakesASongHandedOverAndKeepsNameWithoutFile) {
    auto song = std::make_shared<cFolie>();
    song->titel = {"Gesichert"};
    song->kategorien = {"K"};
    cRareNode::Data data;
    data.filename = "frei.rare";
    data.modDate = 12;
    cRareNode node(std::move(data));
    // The entry takes its index fields from the song, but file name and date stay as they were
    // because no file stands behind the name.
    node.setRare(song);
    EXPECT_TRUE(node.rare_loaded());
    EXPECT_EQ(node.stitel(), QStringList{"Gesichert"});
    EXPECT_EQ(node.filename(), "frei.rare");
    EXPECT_EQ(node.modDate(), 12);
    // Passing null lets go of the song only; the titles copied from it remain, so the entry can
    // still be listed and searched.
    node.setRare(nullptr);
    EXPECT_FALSE(node.rare_loaded());
    EXPECT_EQ(node.stitel(), QStringList{"Gesichert"});
}

// The song and its library entry share one book table rule: a negative row is a caller's
// error that reaches the error report as OutOfBounds and leaves the table alone.
TEST(cRareNode, ANegativeBookRowIsOutOfBoundsForTheEntryAndItsSong) {
    cRareNode node = withBooks({{"EG", "1", {}}});
    // Unlike a row past the end, which enlarges the table, a negative row throws before anything
    // is changed.
    EXPECT_THROW(node.getSortBucheintrag(-1), OutOfBoundsException);
    EXPECT_EQ(node.buchhinweis().size(), 1);

    cFolie song;
    song.buchhinweis = {{"EG", "1", {}}};
    EXPECT_THROW(song.getSortBucheintrag(-1), OutOfBoundsException);
    EXPECT_EQ(song.buchhinweis.size(), 1);
    // Reading a row's text is lenient on both sides of the table and gives an empty string instead
    // of throwing.
    EXPECT_EQ(song.gibBucheintrag(-1), "");
    EXPECT_EQ(song.gibBucheintrag(1), "");
}

} // namespace
