/*
 * Checks how the library finds its folders and reports its first load. The tests steer the library
 * through global state: the root preference, the folder paths in App() and the program folder
 * override. They put temporary folders there, call the library, then compare the resulting paths
 * or the recorded progress calls.
 */
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "library/LibraryFolders.h"
#include "library/LibraryLoading.h"
#include "library/LibraryTestSupport.h"
#include "prefs/prefs.h"
#include "shell/AppState.h"
#include "shell/LoadProgress.h"

namespace {

struct RecordingStartupProgress : LoadProgress {
    // One list for both kinds of call, so a comparison also checks their order relative to each
    // other.
    QList<QPair<char, int>> calls;
    void setMaximum(int m) override { calls.append({'m', m}); }
    void setValue(int v) override { calls.append({'v', v}); }
};

TEST(LibraryStartup, FindsOldFolderNamesOrMakesTheNewOnes) {
    QTemporaryDir fresh, old;
    // These must exist before createLibraryFolders runs: an existing old name is kept, while the
    // empty root gets Songs, Pictures and Templates.
    QDir(old.path()).mkdir("Folien");
    QDir(old.path()).mkdir("Vorlagen");
    const QString saved = prefs::libraryrootfolder;

    prefs::libraryrootfolder = fresh.path();
    Library::createLibraryFolders();
    EXPECT_EQ(App().foFolien, fresh.path() + "/Songs");
    EXPECT_EQ(App().foPictures, fresh.path() + "/Pictures");
    EXPECT_EQ(App().foVorlagen, fresh.path() + "/Templates");
    EXPECT_TRUE(QFileInfo(App().foPictures).isDir());

    prefs::libraryrootfolder = old.path();
    Library::createLibraryFolders();
    EXPECT_EQ(App().foFolien, old.path() + "/Folien");
    EXPECT_EQ(App().foVorlagen, old.path() + "/Vorlagen");
    prefs::libraryrootfolder = saved;
}

TEST(LibraryStartup, FirstLoadDrivesTheProgressAndResetsIt) {
    QTemporaryDir root;
    QDir(root.path()).mkdir("Songs");
    // notes.txt counts towards the maximum of 2 but gets no value call, so the values stop at 1.
    for (const char* name : {"a.rare", "b.rare", "notes.txt"})
        TestSupport::writeFile(root.path() + "/Songs/" + name, songXml(SongContent{{name}}));
    App().foFolien = root.path() + "/Songs";
    RecordingStartupProgress progress;
    Library::readFirstFoils(&progress);
    // Three names: the last index 2 is the maximum; the values are the indexes of the songs.
    const QList<QPair<char, int>> expected = {{'m', 2}, {'v', 0}, {'v', 1}, {'m', 0}, {'v', 0}};
    EXPECT_EQ(progress.calls, expected);
}

} // namespace

TEST(LibraryStartup, WithoutAChosenFolderTheLibraryRootIsTheProgramFolder) {
    QTemporaryDir program;
    Library::setProgramFolderForTesting(program.path());
    // A chosen folder wins over the program folder, so the preference must be empty for the first
    // check.
    prefs::libraryrootfolder.clear();
    EXPECT_EQ(Library::getLibraryRoot(), program.path());
    prefs::libraryrootfolder = QStringLiteral("/srv/lieder");
    EXPECT_EQ(Library::getLibraryRoot(), QStringLiteral("/srv/lieder"));
    Library::setProgramFolderForTesting(QString());
}
