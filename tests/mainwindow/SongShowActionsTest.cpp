/*
 * Checks where a pressed song goes: into the editor, onto the frontmost show window or into a new
 * show. The choice depends on two preferences and on whether a window is open; the song itself is
 * passed by name and may be missing from the library. FakeShowWindows and FakeSongEditors stand in
 * for the real windows and record what reaches them, and the tests read these records.
 */
#include <gtest/gtest.h>

#include "library/LibraryTestSupport.h"
#include "library/SongListSupport.h"
#include "mainwindow/SongShowActions.h"
#include "prefs/prefs.h"
#include "support/FakeShowWindows.h"

namespace {

using SongShowActions::Pressed;

// With inserting off the result is Edit in each case. With it on, an open window comes first, and
// the wish to create a show counts only when no window is open.
TEST(SongShowActions, PressedActionFollowsBothPreferences) {
    struct Case {
        bool insert, windowOpen, create;
        Pressed expected;
    } cases[] = {
        {false, false, false, Pressed::Edit},
        {false, true, true, Pressed::Edit},
        {true, true, false, Pressed::AppendToFrontmost},
        {true, true, true, Pressed::AppendToFrontmost},
        {true, false, false, Pressed::Edit},
        {true, false, true, Pressed::AppendToNewShow},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SongShowActions::pressedAction(c.insert, c.windowOpen, c.create), c.expected)
            << c.insert << c.windowOpen << c.create;
}

class SongShowActionsTest : public ::testing::Test {
protected:
    // The preferences are globals that outlive a test, so both are set back here before each one.
    void SetUp() override {
        addSong("gott.rare", {{"Großer Gott"}});
        prefs::mainInsertByDoubleClick = false;
        prefs::mainInsertbyDoubleClickCreateShow = false;
    }
    FakeShowWindows windows;
    FakeSongEditors editors;
};

TEST_F(SongShowActionsTest, HandleRarePressedEditsAppendsOrCreatesAShow) {
    SongShowActions::handleRarePressed(QString());
    EXPECT_TRUE(editors.opened.isEmpty());

    windows.addBack("Vorne");
    windows.addBack("Hinten");
    SongShowActions::handleRarePressed("gott.rare");
    EXPECT_EQ(editors.opened, QStringList{"gott.rare"}) << "inserting is off";

    prefs::mainInsertByDoubleClick = true;
    SongShowActions::handleRarePressed("gott.rare");
    EXPECT_EQ(windows.at(0).appended, QStringList{"gott.rare"});
    EXPECT_TRUE(windows.at(1).appended.isEmpty());
    // While a show is open, the unknown name reaches neither a window nor the editor, whose count
    // stays at the one song from before.
    SongShowActions::handleRarePressed("fehlt.rare");
    EXPECT_EQ(windows.at(0).appended.size(), 1) << "a song the library lacks is not appended";
    EXPECT_EQ(editors.opened.size(), 1);

    // Closes the back window first, since closing index 0 would move the other one down to it.
    windows.close(1);
    windows.close(0);
    SongShowActions::handleRarePressed("fehlt.rare");
    EXPECT_EQ(editors.opened, QStringList({"gott.rare", "fehlt.rare"}))
        << "no window and creating off: the editor, also for an unknown name";

    prefs::mainInsertbyDoubleClickCreateShow = true;
    SongShowActions::handleRarePressed("gott.rare");
    ASSERT_EQ(windows.made, QStringList{"neu"});
    EXPECT_EQ(windows.at(0).appended, QStringList{"gott.rare"});
    EXPECT_TRUE(windows.at(0).starts.isEmpty());
    SongShowActions::handleRarePressed("gott.rare");
    EXPECT_EQ(windows.made.size(), 1) << "the window made before is open now";
    EXPECT_EQ(windows.at(0).appended.size(), 2);
}

TEST_F(SongShowActionsTest, NewShowWithSongStartsAtItsLastItemOnlyWhenAsked) {
    SongShowActions::newShowWithSong("gott.rare", false);
    SongShowActions::newShowWithSong("fehlt.rare", true);
    ASSERT_EQ(windows.count(), 2);
    // A new show goes to the front, so index 0 belongs to the second call. It holds no song, and
    // the index of its last item comes out as -1.
    EXPECT_TRUE(windows.at(0).appended.isEmpty());
    EXPECT_EQ(windows.at(0).starts, QList<int>{-1}) << "an empty show is still started";
    EXPECT_EQ(windows.at(1).appended, QStringList{"gott.rare"});
    EXPECT_TRUE(windows.at(1).starts.isEmpty());
}

TEST_F(SongShowActionsTest, ShowTargetsReachTheirOwnWindowWhateverTheTitle) {
    windows.addBack("Gottesdienst");
    windows.addBack("Gottesdienst");
    windows.addBack("Der \"Abend\"");
    const QList<SongShowActions::ShowTarget> targets = SongShowActions::showTargets();
    ASSERT_EQ(targets.size(), 3);
    EXPECT_EQ(targets[0].caption, "Zur Präsentation \"Gottesdienst\" hinzufügen");
    EXPECT_EQ(targets[2].caption, "Zur Präsentation \"Der \"Abend\"\" hinzufügen");

    SongShowActions::appendToWindow(targets[1].window, "gott.rare");
    SongShowActions::appendToWindow(targets[2].window, "gott.rare");
    EXPECT_TRUE(windows.at(0).appended.isEmpty()) << "the same title is another window";
    EXPECT_EQ(windows.at(1).appended, QStringList{"gott.rare"});
    EXPECT_EQ(windows.at(2).appended, QStringList{"gott.rare"});

    windows.close(1);
    SongShowActions::appendToWindow(targets[1].window, "gott.rare"); // closed meanwhile
    EXPECT_EQ(windows.at(0).appended.size(), 0);
    // Closing moved the third window down to index 1. It still has just its own song, so the
    // append to the closed window did not land on its successor.
    EXPECT_EQ(windows.at(1).appended.size(), 1);
}

} // namespace
