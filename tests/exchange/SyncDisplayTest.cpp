/*
 * Checks the texts shown for a song during a sync: its change stamp, and its file, titles, books
 * and id. The songs come from a SyncFixture, whose run sorts the folder's files; the test then
 * displays entries of fNeu.
 */
#include <QFile>
#include <gtest/gtest.h>

#include "exchange/SyncTestSupport.h"
#include "exchange/sync/SyncDisplay.h"

namespace {

// Minutes and seconds are padded to two digits and become 00 when missing or not a number. Day,
// month, year and hour stay as stored, so an empty stamp leaves their places blank between the
// separators. A minute of 123 is not cut.
TEST(SyncDisplay, ChangeStampsReadDayFirstWithTwoDigitMinutesAndSeconds) {
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {
        {"2010.12.24.9.5.0", "24.12.2010; 9:05,00"},
        {"2010.1.2.10.30.45", "2.1.2010; 10:30,45"},
        {"2008.3.5.14.7.9", "5.3.2008; 14:07,09"},
        {"", "..; :00,00"},
        {"2010.1.2", "2.1.2010; :00,00"},
        {"2010.1.2.8.123.x", "2.1.2010; 8:123,00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SyncDisplay::stamp(QString::fromUtf8(c.stored)), QString::fromUtf8(c.shown))
            << c.stored;
}

TEST(SyncDisplay, ASongShowsItsTitlesAndBooksOnePerLine) {
    SyncFixture f;
    f.chosen("a.rare", {"A",
                        "2010.12.24.9.5.0",
                        {"Morgenlicht", "Ein neuer Tag"},
                        {{"Gesangbuch", "12"}, {"Liederheft", ""}}});
    f.chosen("b.rare", {"B", "", {}});
    SyncRun& run = f.run();
    ASSERT_EQ(names(run.fNeu), (QStringList{"a.rare", "b.rare"}));
    // Set on the loaded entry, not in the file. It is shown after the last title alone and
    // disappears from the display once the file is gone.
    run.fNeu[0]->rare()->versionsinfo = QStringLiteral("neu");
    const SyncDisplay::Song a = SyncDisplay::of(run.fNeu[0]);
    EXPECT_EQ(a.file, "a.rare");
    EXPECT_EQ(a.title, "Morgenlicht\nEin neuer Tag (neu)");
    EXPECT_EQ(a.books, "Gesangbuch Nr. 12\nLiederheft");
    EXPECT_EQ(a.stamp, "24.12.2010; 9:05,00");
    EXPECT_EQ(a.id, "A");
    // Without titles the file's name stands; a file gone since the folder was read leaves
    // what its entry still holds.
    EXPECT_EQ(SyncDisplay::of(run.fNeu[1]).title, "b.rare");
    QFile::remove(run.fNeu[0]->item());
    const SyncDisplay::Song gone = SyncDisplay::of(run.fNeu[0]);
    EXPECT_EQ(gone.file, "a.rare");
    EXPECT_EQ(gone.title, "Morgenlicht\nEin neuer Tag");
    EXPECT_EQ(gone.books, "Gesangbuch Nr. 12\nLiederheft");
    EXPECT_EQ(gone.stamp, "..; :00,00");
    EXPECT_EQ(gone.id, "A");
    EXPECT_EQ(SyncDisplay::of(nullptr).file, "");
}

} // namespace
