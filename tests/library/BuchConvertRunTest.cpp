/*
 * Runs BuchConvertRun over older song files in a temporary library and checks both the view and
 * the bytes on disk. begin() takes a chain of entries and shows the first usable song with a
 * suggested book and number, weiter() stores the given fields, saves the song in the current
 * format and moves on, and spaeter() ends the run without saving the song on show. Entries that
 * give no complete song, and saves that fail, cost a beep and the run goes on. A second begin()
 * during a run inserts its chain after the current song.
 */
#include <QFile>
#include <gtest/gtest.h>

#include "library/BuchConvertRun.h"
#include "library/BucheintragRules.h"
#include "library/OldSongFixtures.h"
#include "library/cRareNode.h"
#include "support/FakeDialogs.h"

namespace {

// Stands in for the window. Each song shown becomes one string of heading, titles and old entry
// joined by '|', which tests compare or split again. The fields hold only the latest suggestion;
// passing them back to weiter() acts like a user who accepts it.
struct RecordingView : BuchConvertView {
    void showSong(const QString& title, const QString& titles, const QString& old) override {
        shown.append(title + u'|' + titles + u'|' + old);
    }
    void setFields(const QString& b, const QString& n) override {
        book = b;
        number = n;
    }
    void beep() override { ++beeps; }
    void closeWindow() override { ++closes; }
    QStringList shown;
    QString book, number;
    int beeps = 0;
    int closes = 0;
};

// A library with the given older song files (from the fixtures) and their entries.
struct OldSongs {
    explicit OldSongs(const QStringList& fixtures) : entries(addOldSongs(lib, fixtures)) {}
    // Opens the file anew, so a test sees what was really saved and not the song held by the
    // entry.
    cFolie reread(const QString& name) const {
        cFolie song;
        song.open(lib.path(name));
        return song;
    }
    // Must stand before entries: members are initialised in this order, and filling entries
    // already uses the library.
    TempLibrary lib;
    QList<cRareNodePtr> entries;
};

TEST(BuchConvertRun, SuggestionSplitsTheOldEntryIntoBookAndNumber) {
    // The first "Nr" divides the text, so "Nr 3 Nr 4" gives 3. The number is the run of digits
    // after it without leading zeros: 007 becomes 7, 12a becomes 12 and "?" gives none. Blanks
    // around the book are dropped, and without "Nr" the whole text is the book.
    const struct {
        const char* old;
        const char* book;
        const char* number;
    } cases[] = {
        {"Gesangbuch Nr. 123", "Gesangbuch", "123"},
        {"Gesangbuch Nr.007", "Gesangbuch", "7"},
        {"Gesangbuch Nr. 12a", "Gesangbuch", "12"},
        {"Gesangbuch", "Gesangbuch", ""},
        {"Gesangbuch Nr. ?", "Gesangbuch", ""},
        {"Nr 5", "", "5"},
        {"", "", ""},
        {"  EG  Nr 3 Nr 4", "EG", "3"},
    };
    for (const auto& c : cases) {
        const auto [book, number] = BucheintragRules::split(c.old);
        EXPECT_EQ(book, c.book) << c.old;
        EXPECT_EQ(number, c.number) << c.old;
    }
}

TEST(BuchConvertRun, ConvertsOlderFilesIntoXmlSongsAndSkipsADamagedOne) {
    OldSongs old({"v2.rare", "truncated.rare", "v3.rare", "v1.rare"});
    const QByteArray damagedBytes = TestSupport::readFile(old.lib.path("truncated.rare"));
    FakeLibraryWindow window;
    RecordingView view;
    BuchConvertRun run(view);
    run.begin(abcftnList::fromList(old.entries));

    // The damaged file counts too, which is why the headings run from 1/4 straight to 3/4.
    EXPECT_EQ(run.counttotal, 4);
    ASSERT_EQ(view.shown.size(), 1);
    EXPECT_TRUE(view.shown[0].startsWith("Bucheintrag konvertieren 1/4|Müde bin ich|Gotteslob"));
    EXPECT_EQ(view.book, "Gotteslob");
    EXPECT_EQ(view.number, "380");
    run.weiter(view.book, view.number);

    // The damaged file gives no song: skipped with a beep, counted, never saved.
    EXPECT_EQ(view.beeps, 1);
    ASSERT_EQ(view.shown.size(), 2);
    EXPECT_EQ(view.shown[1], "Bucheintrag konvertieren 3/4|Großer Gott\nB|A Nr. 12 / B");
    EXPECT_EQ(view.book, "A");
    EXPECT_EQ(view.number, "12");
    // The suggestion was only 12, but whatever stands in the field is stored as it is, without
    // being split again.
    run.weiter("A", "12 / B"); // taken as the user leaves it

    ASSERT_EQ(view.shown.size(), 3);
    EXPECT_EQ(view.shown[2], "Bucheintrag konvertieren 4/4|Großer Gott\nTe Deum|");
    EXPECT_EQ(view.book, "");
    EXPECT_EQ(view.number, "");
    EXPECT_EQ(view.closes, 0);
    // Empty fields do not skip a song: v1 is still converted and gets one entry with an empty book
    // and number, as the table below expects.
    run.weiter("", "");

    EXPECT_EQ(view.closes, 1);
    EXPECT_TRUE(run.finished());
    // One report for each saved song and none for the damaged one. The list is refreshed at the
    // very end.
    EXPECT_EQ(window.calls.count("sthchanged"), 3);
    EXPECT_EQ(window.calls.last(), "aktuaFoils");
    EXPECT_EQ(view.beeps, 1);
    EXPECT_EQ(TestSupport::readFile(old.lib.path("truncated.rare")), damagedBytes);

    const struct {
        const char* file;
        const char* book;
        const char* number;
    } converted[] = {
        {"v2.rare", "Gotteslob", "380"}, {"v3.rare", "A", "12 / B"}, {"v1.rare", "", ""}};
    // Checks the file on disk as well as the entry in the library, which must not go on giving the
    // old version.
    for (const auto& c : converted) {
        EXPECT_TRUE(TestSupport::readFile(old.lib.path(c.file)).startsWith("<?xml")) << c.file;
        const cFolie song = old.reread(c.file);
        EXPECT_EQ(song.fileVersion, 4) << c.file;
        ASSERT_FALSE(song.buchhinweis.isEmpty()) << c.file;
        EXPECT_EQ(song.buchhinweis[0].name, c.book) << c.file;
        EXPECT_EQ(song.buchhinweis[0].nummer, c.number) << c.file;
        EXPECT_FALSE(song.id.isEmpty()) << c.file;
        EXPECT_EQ(App().gibFolie(c.file)->fileversion(), 4) << c.file;
    }
    EXPECT_EQ(App().gibFolie("v2.rare")->buchhinweis()[0].name, "Gotteslob");
    EXPECT_LT(App().gibFolie("truncated.rare")->fileversion(), 4);
}

TEST(BuchConvertRun, SongReadIncompletelyIsSkippedAndNeverSaved) {
    OldSongs old({"v3.rare", "v2.rare"});
    // The first song stands as read from a damaged file.
    auto partial = std::make_shared<cFolie>();
    partial->open(old.lib.path("v3.rare"));
    // The file itself is sound and the song is there; only this mark tells the run to keep away.
    // Saving such a song would overwrite the file with whatever part had been read.
    partial->markReadIncomplete(old.lib.path("v3.rare"));
    partial->sitem = old.entries[0];
    old.entries[0]->setItem(old.lib.path("v3.rare"));
    old.entries[0]->setRare(partial);
    const QByteArray before = TestSupport::readFile(old.lib.path("v3.rare"));

    RecordingView view;
    BuchConvertRun run(view);
    // A chain node without entry is skipped the same way.
    auto chain = abcftnList::fromList({nullptr, old.entries[0], old.entries[1]});
    run.begin(chain);
    // One beep for the empty node and one for the incomplete song, both within begin(), so the
    // first song shown is already number 3.
    EXPECT_EQ(view.beeps, 2);
    ASSERT_EQ(view.shown.size(), 1);
    EXPECT_TRUE(view.shown[0].startsWith("Bucheintrag konvertieren 3/3|Müde bin ich"));
    run.spaeter();
    EXPECT_EQ(view.closes, 1);
    EXPECT_EQ(TestSupport::readFile(old.lib.path("v3.rare")), before);
    // The older file begins with a byte of value 13, a converted one with "<?xml". So spaeter()
    // has left the song on show unconverted.
    EXPECT_EQ(TestSupport::readFile(old.lib.path("v2.rare")).left(1), QByteArray(1, 13));
    run.weiter("x", "1"); // after the end nothing happens
    EXPECT_EQ(view.closes, 1);
}

TEST(BuchConvertRun, FailedSaveBeepsGoesOnAndKeepsTheSongAsOnDisk) {
    OldSongs old({"v3.rare", "v2.rare"});
    const QByteArray before = TestSupport::readFile(old.lib.path("v3.rare"));
    RecordingView view;
    BuchConvertRun run(view);
    // The first song is read here, before the folder goes away, so that weiter() fails on saving
    // and not on reading.
    run.begin(abcftnList::fromList(old.entries));
    // The song cannot be written: its folder has gone away for the moment.
    const QString away = old.lib.songs() + "-weg";
    ASSERT_TRUE(QDir().rename(old.lib.songs(), away));
    run.weiter("A", "12");
    // The folder has to be back before the file can be compared, and for the library to be in
    // order when the test ends.
    ASSERT_TRUE(QDir().rename(away, old.lib.songs()));
    EXPECT_EQ(TestSupport::readFile(old.lib.path("v3.rare")), before);
    // The save reported itself and beeped; the next song, gone with the folder, gives no
    // song and is skipped too, which ends the run.
    EXPECT_FALSE(FakeDialogs::instance().messages.isEmpty());
    EXPECT_EQ(view.beeps, 2);
    EXPECT_EQ(view.shown.size(), 1);
    EXPECT_EQ(view.closes, 1);
    const auto song = old.entries[0]->rare();
    ASSERT_TRUE(song);
    // The typed fields were undone in memory after the failed save. Otherwise the entry would show
    // A and 12 while the file still holds the old text.
    EXPECT_EQ(song->buchhinweis[0].name, "A Nr. 12 / B");
    EXPECT_EQ(old.entries[0]->fileversion(), 3);
}

TEST(BuchConvertRun, MergedChainComesNextAndRaisesTheTotal) {
    TempLibrary lib;
    QList<cRareNodePtr> first, merged;
    for (int i = 1; i <= 8; ++i) {
        const QString name = QStringLiteral("s%1.rare").arg(i);
        lib.writeSong(name, QStringLiteral("Lied %1").arg(i));
        // Songs 3, 4 and 5 form the second chain, which leaves 1, 2, 6, 7 and 8 for the first.
        auto entry = std::make_shared<cRareNode>(name);
        (i == 3 || i == 4 || i == 5 ? merged : first).append(entry);
    }
    RecordingView view;
    BuchConvertRun run(view);
    run.begin(abcftnList::fromList(first));
    run.weiter("", "");
    run.begin(abcftnList::fromList(merged));
    // Five plus three. The song on show is not shown again, so its heading still reads 2/5; the
    // new total appears from the next song on.
    EXPECT_EQ(run.counttotal, 8);
    EXPECT_TRUE(view.shown.last().startsWith("Bucheintrag konvertieren 2/5|Lied 2"));
    QStringList order;
    while (!run.finished()) {
        run.weiter("", "");
        // The last weiter() saves song 8 and shows nothing more. Without this check its heading
        // would be recorded twice.
        if (!run.finished())
            order.append(view.shown.last().section('|', 0, 1));
    }
    // The merged songs come straight after song 2 and before the rest of the first chain, and the
    // numbering goes on without a gap.
    EXPECT_EQ(order,
              (QStringList{
                  "Bucheintrag konvertieren 3/8|Lied 3", "Bucheintrag konvertieren 4/8|Lied 4",
                  "Bucheintrag konvertieren 5/8|Lied 5", "Bucheintrag konvertieren 6/8|Lied 6",
                  "Bucheintrag konvertieren 7/8|Lied 7", "Bucheintrag konvertieren 8/8|Lied 8"}));
}

} // namespace
