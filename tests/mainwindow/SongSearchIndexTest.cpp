/*
 * Checks that a song list's search, sorting and count text keep up with changes to the library.
 * The tests change the entries in App().folien, run searchFor on a SongList and read the rows back
 * through columnTexts. No test tells the list of a change: the next search has to notice it. Some
 * songs come from files and the song cache, others are put straight into the library with addSong.
 * The last test measures a long-lived list against a new one after each change.
 */
#include <QFile>
#include <gtest/gtest.h>

#include "library/LibraryLoading.h"
#include "library/LibraryTestSupport.h"
#include "library/SongCache.h"
#include "library/SongListSupport.h"
#include "song/cFolie.h"
#include "song/cStrophe.h"

namespace {

// Gives each song the same book entry, EG 5, so a search for "5" finds all of them, while titles
// and texts tell them apart.
SongContent song(const QString& title, const QString& text) {
    SongContent c{{title}, {{"EG", "5"}}, {}};
    c.text = text;
    return c;
}

// A library of three song files, loaded from the song cache: no song is loaded.
struct FileLibrary {
    // The first read takes in the files and the save writes the cache from it; only then may the
    // state be reset, so that the second read can start from the cache.
    FileLibrary() {
        lib.writeSong("a.rare", song("Abendlied", "Der Mond ist aufgegangen"));
        lib.writeSong("b.rare", song("Morgenlied", "Die güldne Sonne"));
        lib.writeSong("c.rare", song("Danklied", "Nun danket alle Gott"));
        Library::readFirstFoils(nullptr);
        Library::bibliothekSave();
        AppState::reset();
        Library::createLibraryFolders();
        Library::readFirstFoils(nullptr);
    }
    QStringList listed(const QString& text) {
        searchFor(list, window, text);
        return columnTexts(list.model(), SongListModel::Datei);
    }
    TempLibrary lib;
    FakeLibraryWindow libraryWindow;
    FakeSongListWindow window;
    SongList list{window};
};

TEST(SongSearchIndex, SearchesWithoutTheSongFiles) {
    FileLibrary f;
    ASSERT_EQ(App().folien.count(), 3);
    for (const char* name : {"a.rare", "b.rare", "c.rare"})
        ASSERT_TRUE(QFile::remove(f.lib.path(name)));
    EXPECT_EQ(f.listed("Sonne"), QStringList{"b.rare"});
    EXPECT_EQ(f.listed("5"), (QStringList{"a.rare", "b.rare", "c.rare"}));
    EXPECT_EQ(f.listed("lied"), (QStringList{"a.rare", "b.rare", "c.rare"}));
    EXPECT_EQ(f.window.countText, "3 Folien");
    for (const auto& e : App().folien)
        EXPECT_FALSE(e.value->rare_loaded()) << e.key.toStdString();
}

TEST(SongSearchIndex, TakesInRemovalsRescansSavesAndReloadsAtTheNextRebuild) {
    FileLibrary f;
    EXPECT_EQ(f.listed("Mond"), QStringList{"a.rare"});

    // Removed, as the library removes a song.
    ASSERT_TRUE(QFile::remove(f.lib.path("a.rare")));
    // The file is deleted as well as the entry, because the rescan below would otherwise find
    // a.rare again and "Mond" would match two songs.
    App().folien.remove("a.rare");
    EXPECT_EQ(f.listed("Mond"), QStringList{});
    EXPECT_EQ(f.window.countText, "0/2 Folien");

    // Added by a rescan.
    f.lib.writeSong("d.rare", song("Wanderlied", "Der Mond scheint"));
    Library::readFoils();
    // Compared as a whole: the rescan makes these three calls in this order, and the loads and the
    // removal before it left none.
    EXPECT_EQ(f.libraryWindow.calls, (QStringList{"sthchanged", "aktuaFoils", "XMLConvert"}));
    EXPECT_EQ(f.listed("Mond"), QStringList{"d.rare"});

    // Changed by a save.
    const cFoliePtr morgen = App().gibFolie("b.rare")->rare();
    ASSERT_TRUE(morgen);
    morgen->titel[0] = QStringLiteral("Frühlied");
    ASSERT_FALSE(morgen->savetofile());
    EXPECT_EQ(f.listed("Morgenlied"), QStringList{});
    EXPECT_EQ(f.listed("Frühlied"), QStringList{"b.rare"});

    // Reloaded because the file on disk is newer.
    f.lib.writeSong("c.rare", song("Dankeslied", "Großer Gott"));
    f.lib.touch("c.rare", 10);
    ASSERT_TRUE(App().gibFolie("c.rare")->rare());
    EXPECT_EQ(f.listed("Großer Gott"), QStringList{"c.rare"});
    // "nundanket" comes from the text c.rare had before, so finding nothing shows that the old
    // text has left the index.
    EXPECT_EQ(f.listed("nundanket"), QStringList{});
    EXPECT_EQ(f.window.countText, "0/3 Folien");
}

TEST(SongSearchIndex, KeepsEveryUnchangedEntry) {
    addSong("a.rare", {{"Amen"}, {{"EG", "1"}}});
    addSong("b.rare", {{"Bitte"}, {{"EG", "2"}}});
    FakeSongListWindow window;
    SongList list(window);
    searchFor(list, window, "");
    const SongIndexSnapshotPtr first = list.index().snapshot();
    searchFor(list, window, "amen");
    searchFor(list, window, "2");
    EXPECT_EQ(list.index().snapshot(), first);

    // Until this write all searches share one snapshot. Now only b.rare differs, so the new
    // snapshot takes over the entry of a.rare and replaces the other.
    App().gibFolie("b.rare")->setTitel(0, QStringLiteral("Danke"));
    searchFor(list, window, "danke");
    EXPECT_EQ(columnTexts(list.model(), 0), QStringList{"b.rare"});
    const SongIndexSnapshotPtr second = list.index().snapshot();
    EXPECT_NE(second, first);
    EXPECT_EQ(second->entries[0], first->entries[0]);
    EXPECT_NE(second->entries[1], first->entries[1]);
}

TEST(SongSearchIndex, SeesEveryWriteToAnEntrysFields) {
    struct Case {
        const char* what;
        std::function<void(cRareNode&)> change;
        QString search; // finds the song after the change only
        QString column; // column 1 or 3 of its first row afterwards
        int column_;
    };
    // A song taken from the editor after a save: the entry copies its data.
    const auto songTaken = [](const std::function<void(cFolie&)>& edit) {
        // Captures edit by copy, because the returned change runs later, in the loop, when the
        // parameter is gone. The song built here equals a.rare's starting data, so the edit makes
        // the only difference.
        return [edit](cRareNode& n) {
            auto song = std::make_shared<cFolie>();
            song->titel = QStringList{"Amen"};
            song->buchhinweis = {{"EG", "1", {}}};
            edit(*song);
            n.setRare(song);
        };
    };
    // Cases with an empty search check the shown text only. An appended title is found by "zion",
    // yet the first row still shows "Amen", because a matching song is listed with its other
    // titles too.
    const QList<Case> cases = {
        {"title", [](cRareNode& n) { n.setTitel(0, "Zion"); }, "zion", "Zion", 1},
        {"title appended", [](cRareNode& n) { n.titleAppend("Zion"); }, "zion", "Amen", 1},
        {"title without its search form", [](cRareNode& n) { n.directsetTitle(0, "Zion"); }, "",
         "Zion", 1},
        {"version note", songTaken([](cFolie& s) { s.versionsinfo = "alt"; }), "", "Amen (alt)", 1},
        {"book number", songTaken([](cFolie& s) { s.buchhinweis[0].nummer = "99"; }), "99",
         "EG Nr. 99", 3},
        {"book added", songTaken([](cFolie& s) {
             s.buchhinweis.append({"GL", "7", {}});
         }),
         "7", "EG Nr. 1 / GL Nr. 7", 3},
        {"full text", songTaken([](cFolie& s) {
             auto strophe = std::make_shared<cStrophe>();
             strophe->text = "Halleluja";
             s.strophen.append(strophe);
         }),
         "halleluja", "Amen", 1},
    };
    for (const Case& c : cases) {
        App().folien.clear();
        const cRareNodePtr node = addSong("a.rare", {{"Amen"}, {{"EG", "1"}}});
        addSong("b.rare", {{"Bitte"}});
        FakeSongListWindow window;
        SongList list(window);
        // An empty search lists every song, so only a real term can be expected to find nothing
        // before the change.
        if (!c.search.isEmpty()) {
            searchFor(list, window, c.search);
            EXPECT_EQ(list.model().rowCount(), 0) << c.what;
        }
        // Makes the list index the old data first, so that the search after the change cannot pass
        // by indexing for the first time.
        searchFor(list, window, "amen");
        c.change(*node);
        searchFor(list, window, c.search);
        ASSERT_GE(list.model().rowCount(), 1) << c.what;
        EXPECT_EQ(list.model().fileName(0), "a.rare") << c.what;
        EXPECT_EQ(list.model().text(0, c.column_), c.column) << c.what;
    }
}

// An index kept through many saves, additions and removals lists, searches and sorts as one
// built anew: the text of one song changed (its texts and row orders taken over from the
// index before), often enough that the texts are laid out anew now and then, and titles,
// books and languages changed, songs added and removed (the orders made again).
TEST(SongSearchIndex, KeptThroughChangesItListsWhatANewOneLists) {
    const auto text = [](int i, int round) {
        return QStringLiteral("Wort%1 Zeile und Lied %2 ").arg(i).arg(round).repeated(1 + i % 3);
    };
    // 7 and 11 share no factor with 30, so the first titles and the book numbers are all different
    // and run in another order than the file names: song 1 gets "Lied 7" and number 11.
    for (int i = 0; i < 30; ++i)
        addSong(QStringLiteral("%1.rare").arg(i, 2, 10, QChar(u'0')),
                {{QStringLiteral("Lied %1").arg((i * 7) % 30), QStringLiteral("Titel %1").arg(i)},
                 {{"EG", QString::number((i * 11) % 30)}},
                 text(i, 0),
                 {},
                 {},
                 i % 2 ? "Deutsch" : "Englisch"});
    FakeSongListWindow keptWindow;
    SongList kept(keptWindow);
    const QStringList terms = {"", "lied", "wort1", "zeile und lied 4", "titel 2", "1", "Neu"};
    for (int round = 1; round <= 60; ++round) {
        SCOPED_TRACE(round);
        const auto& entries = App().folien.entries();
        // Moves through the library 13 entries at a time: with 30 songs, rounds 1, 2 and 3 pick
        // entries 13, 26 and 9. Each addition comes before a removal, so the size stays at 30 or
        // 31 and the remainder is always defined.
        const cRareNodePtr node = entries[(round * 13) % entries.size()].value;
        switch (round % 10) {
        case 3:
            node->setTitel(0, QStringLiteral("Neu %1").arg(round));
            break;
        case 5:
            replaceSong(node->filename(), [round](cRareNode::Data& d) {
                d.buchhinweis = {BuchhinweisRow{"GL", QString::number(round), {}}};
            });
            break;
        case 6:
            replaceSong(node->filename(), [round](cRareNode::Data& d) {
                d.sprache = QStringLiteral("Latein %1").arg(round);
            });
            break;
        case 7:
            addSong(QStringLiteral("neu%1.rare").arg(round), {{"Neu"}, {}, text(round, round)});
            break;
        case 9:
            App().folien.remove(node->filename());
            break;
        default:
            replaceSong(node->filename(), [&](cRareNode::Data& d) {
                d.volltext = Constant::convertSearchTitle(text(round, round));
            });
        }
        FakeSongListWindow newWindow;
        // Built after the change, so its index has no earlier state to take over and serves as the
        // measure for the kept one.
        SongList fresh(newWindow);
        for (const int column : {0, 1, 2, 3, 4}) {
            kept.model().sort(column);
            fresh.model().sort(column);
            for (const QString& term : terms) {
                searchFor(kept, keptWindow, term);
                searchFor(fresh, newWindow, term);
                // Row order counts as well as content, for seven terms under each of five sort
                // columns.
                ASSERT_EQ(columnTexts(kept.model(), 0), columnTexts(fresh.model(), 0))
                    << column << " " << term.toStdString();
            }
        }
    }
}

} // namespace
