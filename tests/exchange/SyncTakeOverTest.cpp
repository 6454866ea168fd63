/*
 * Runs the take-over of songs from a chosen folder into a song library on real files and compares
 * what is left on disk, in the index and in the log. The fixture lays out library and folder
 * songs, its run sorts the folder songs into updates, new songs and duplicate chains, and a
 * SyncTakeOver then carries out one page at a time from a list of ticks, one per row. Results
 * collect in the shared SyncRun as log rows and a copy counter, so the sorting has to come before
 * the take-over and the checks after it. Classes derived from SyncFiles step in between to fail a
 * chosen change, count waits for the disk or sweep leftovers in the middle of the work. The last
 * tests cover the text, the saving and the detail view of the log.
 */
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>
#include <csignal>
#include <gtest/gtest.h>
#include <iostream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "exchange/SyncTestSupport.h"
#include "exchange/sync/SyncLogFile.h"
#include "exchange/sync/SyncTakeOver.h"
#include "platform/SafeFile.h"
#include "shell/AppState.h"
#include "shell/Constant.h"
#include "shell/LoadProgress.h"
#include "song/FakeSaveAs.h"
#include "song/SongTestHelpers.h"
#include "support/FakeDialogs.h"

namespace {

// A folder song that shares its id with a library song counts as an update here because its stamp
// is the later one, 2010 against 2009.
const QString oldStamp = QStringLiteral("2009.3.14.9.5.0");
const QString newStamp = QStringLiteral("2010.12.24.9.5.0");

// Every file below a folder, hidden ones included, by its path inside the folder.
QMap<QString, QByteArray> contents(const QString& folder) {
    // The map sorts by character code, so digits come before capitals and capitals before small
    // letters: "0LIED.rare", "1Lied.rare", "lied.rare". Expected key lists in the tests have to be
    // written in that order. A folder that does not exist gives an empty map, so a check for no
    // backups also holds when the backup folder was not created.
    QMap<QString, QByteArray> out;
    // Hidden files have to be listed too: staged files have names that begin with a dot, and a
    // comparison of the names then also shows that none was left behind.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        out.insert(QDir(folder).relativeFilePath(path), TestSupport::readFile(path));
    }
    return out;
}

// Dates the folder's hidden files an hour back: leftovers of a killed take-over that old are
// no longer another copy's take-over still at work.
void ageHiddenFiles(const QString& folder) {
    const QDateTime old = QDateTime::currentDateTime().addSecs(-3600);
    for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden)) {
        QFile file(entry.filePath());
        // The Hidden filter adds hidden files to the ordinary ones, so the leading dot is tested
        // here to leave the songs' own dates alone. The file has to be open for its time to be
        // set, and ReadWrite does so without cutting the content.
        if (entry.fileName().startsWith(u'.') && file.open(QIODevice::ReadWrite))
            file.setFileTime(old, QFileDevice::FileModificationTime);
    }
}

QString backupFolder(const SyncFixture& f) {
    return f.lib.root.path() + QStringLiteral("/SyncBackup");
}

QStringList rowTexts(const SyncRun& run) {
    QStringList out;
    for (const SyncLogRow& row : run.lbErg)
        out.append(row.text);
    return out;
}

// Every folder song that is no update becomes a new one, whatever the sorting made of it,
// in the order of their names.
void takeAllAsNew(SyncRun& run) {
    // The head of a duplicate chain is the folder song and the entries after it are library
    // candidates, so the head alone is added. Each chain must have at least one entry. The chains
    // themselves stay in the run; a test that uses this goes on with the page of new songs.
    QList<cRareNodePtr> folderSongs = run.fNeu;
    for (const auto& chain : std::as_const(run.fAskChange))
        folderSongs.append(chain.first().rare);
    // Ticks are matched to rows by position, so a fixed order is needed however the sorting split
    // the songs between the two lists. Capitals sort first: "Lied.rare" stands before "nein.rare".
    std::sort(folderSongs.begin(), folderSongs.end(),
              [](const auto& a, const auto& b) { return a->filename() < b->filename(); });
    run.fNeu = folderSongs;
}

// Writes past `bytes` fail while it lives, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // The signal has to be dealt with before the limit falls: by default SIGXFSZ ends the
        // process at the first write past the limit, while with the signal ignored that write
        // returns an error the code under test can handle.
        SafeFile::ignoreFileSizeSignal();
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit small = saved_;
        // Lowering the soft limit alone keeps the hard one, so the destructor may raise the soft
        // limit again without special rights. The limit counts for the whole process, so an object
        // of this class should live just around the call under test.
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() {
        // The old limit comes back before the signal gets its default action again, so there is no
        // moment in which a long write could end the test program.
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, SIG_DFL);
    }

private:
    rlimit saved_{};
};

// Fails the `failAt`-th change to the file system (1 = the first), and every later one of the
// same kind is allowed again.
class FailingFiles final : public SyncFiles {
public:
    explicit FailingFiles(int failAt) : failAt_(failAt) {}
    bool write(const QString& path, const QByteArray& bytes) override {
        // The count is taken first, and a failing change does not reach the base class, so it
        // leaves no trace on disk. The other three operations work alike and share one count.
        // Waits for the disk are not overridden and therefore not counted.
        return !fails() && SyncFiles::write(path, bytes);
    }
    bool stage(const QString& path, const QByteArray& bytes) override {
        return !fails() && SyncFiles::stage(path, bytes);
    }
    bool move(const QString& from, const QString& to) override {
        return !fails() && SyncFiles::move(from, to);
    }
    bool replace(const QString& from, const QString& to) override {
        return !fails() && SyncFiles::replace(from, to);
    }
    int changes = 0;
    // Tells a test whether the run got as far as the chosen change. If it is still false
    // afterwards, the take-over needed fewer changes and ran undisturbed.
    bool failed = false;

private:
    bool fails() {
        // With failAt_ 2 the first call counts to 1 and passes, the second counts to 2 and fails,
        // and the third counts to 3 and passes again. Equality instead of "at least" is what lets
        // cleaning up after the failure succeed.
        if (++changes != failAt_)
            return false;
        failed = true;
        return true;
    }
    int failAt_;
};

// One updated song: the library's "lied.rare" (id A) and the folder's newer version under
// `folderName`.
struct UpdatedSong {
    explicit UpdatedSong(const QString& folderName) {
        f.library("lied.rare", {"A", oldStamp, {"Alte Fassung"}});
        // A bystander with another id: it has to be in the songs folder, unchanged, after whatever
        // happens to the updated song.
        f.library("andere.rare", {"B", oldStamp, {"Ein anderes Lied"}});
        f.chosen(folderName, {"A", newStamp, {"Neue Fassung"}});
        f.run();
        // Both versions are read before any take-over, because afterwards the old file may have
        // moved to the backup folder or been replaced.
        oldBytes = TestSupport::readFile(f.lib.path("lied.rare"));
        newBytes = TestSupport::readFile(QDir(f.folder()).filePath(folderName));
    }
    SyncFixture f;
    QByteArray oldBytes;
    QByteArray newBytes;
};

TEST(SyncTakeOver, AnUpdatedSongReplacesTheLibraryFileAfterItsBackup) {
    const struct {
        const char* folderName;
        const char* newName; // where the new song lies in the songs folder afterwards
    } cases[] = {
        {"lied.rare", "lied.rare"},
        {"LIED.rare", "lied.rare"}, // the same name in other letter case takes the old place
        {"neu.rare", "neu.rare"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folderName);
        UpdatedSong s(c.folderName);
        ASSERT_EQ(s.f.run_.fAktualisiert.size(), 1);
        SyncTakeOver take(s.f.run_);
        take.takeOverUpdated({true});

        const QMap<QString, QByteArray> songs = contents(s.f.lib.songs());
        // Two names remain in each case. For "neu.rare" this also shows that "lied.rare" has left
        // the songs folder instead of lying beside its newer version.
        EXPECT_EQ(songs.keys(), (QStringList{"andere.rare", c.newName}));
        EXPECT_EQ(songs.value(c.newName), s.newBytes);
        EXPECT_EQ(contents(backupFolder(s.f)),
                  (QMap<QString, QByteArray>{{"lied.rare", s.oldBytes}}));
        EXPECT_TRUE(QFileInfo(s.f.lib.root.path() + QStringLiteral("/Folienbackup")).isDir());
        // The index entry of the replaced song goes even where the new file has the same name, so
        // the index has no "lied.rare" after any of the three cases.
        EXPECT_FALSE(App().folien.hasKey("lied.rare"));
        EXPECT_EQ(s.f.run_.stat_copy, 1);
        // The row names the song as the folder spells it: "LIED.rare" is logged that way although
        // the file now lies under "lied.rare".
        EXPECT_EQ(rowTexts(s.f.run_),
                  QStringList{QStringLiteral("OK: Das Lied \"%1\" wurde in die Liederbibliothek "
                                             "übernommen.")
                                  .arg(c.folderName)});
    }
}

TEST(SyncTakeOver, BackupsOfOneNameTakeTheFirstFreeNumberedName) {
    SyncFixture f;
    SyncTakeOver take(f.run_);
    QDir().mkpath(backupFolder(f));
    // Occupies number 1 in other letter case. A name counts as taken whatever its case, so the
    // third backup has to pass over 1 and become "2x.rare".
    TestSupport::writeFile(backupFolder(f) + QStringLiteral("/1X.RARE"), "schon da");
    const QStringList expected = {"x.rare", "0x.rare", "2x.rare"};
    for (int i = 0; i < 3; ++i) {
        TestSupport::writeFile(f.lib.path("x.rare"), QByteArray::number(i));
        // doBackup returns false when it succeeded and true when it failed. The file is moved, not
        // copied, so the same name can be written anew in each round, with the round's number as
        // content to tell the backups apart.
        EXPECT_FALSE(take.doBackup(f.lib.path("x.rare"), false));
        EXPECT_EQ(take.lastBackup(), backupFolder(f) + u'/' + expected[i]);
        EXPECT_EQ(TestSupport::readFile(take.lastBackup()), QByteArray::number(i));
        EXPECT_FALSE(QFileInfo::exists(f.lib.path("x.rare")));
    }
    // The plain name and the numbers 0, 1 and 2 are taken by now; 3 to 100 fill the rest, so no
    // number from 0 to 100 is free for the next backup.
    for (int n = 3; n <= 100; ++n)
        TestSupport::writeFile(backupFolder(f) + QStringLiteral("/%1x.rare").arg(n), "");
    TestSupport::writeFile(f.lib.path("x.rare"), "letzte");
    // With no free name the backup is refused and the song stays where it was with its content, so
    // a caller must not go on to replace it.
    EXPECT_TRUE(take.doBackup(f.lib.path("x.rare"), true));
    EXPECT_EQ(TestSupport::readFile(f.lib.path("x.rare")), "letzte");
    EXPECT_TRUE(take.doBackup(f.lib.path("fehlt.rare"), false));
    // Both failures were logged, the three successful backups were not. The general text is the
    // same kind for both, and the detail adds the reason: no free name, or no such file.
    ASSERT_EQ(f.run_.lbErg.size(), 2);
    const QString text = "Die Datei \"x.rare\" konnte nicht in den Backup-Ordner geschoben werden.";
    EXPECT_EQ(f.run_.lbErg[0].text, text);
    EXPECT_EQ(f.run_.lbErg[0].detail, text + "\n\nKein freier Name im Backup-Ordner");
    EXPECT_TRUE(f.run_.lbErg[1].detail.endsWith("\n\nNicht im Ordner \"Folien\" gefunden"));
}

TEST(SyncTakeOver, AFailureAtAnyStepLeavesTheOldOrTheNewSongComplete) {
    for (const char* folderName : {"lied.rare", "neu.rare"}) {
        // The loop has no end condition of its own: it moves the failure one change further each
        // time and stops at the first run that gets through. Replacing under the same name and
        // under a new one may need different numbers of changes, so neither number is written down
        // here.
        for (int failAt = 1;; ++failAt) {
            SCOPED_TRACE(std::string(folderName) + " failing change " + std::to_string(failAt));
            // A fresh library for each failing change, so that the state after one failure cannot
            // influence the next round.
            UpdatedSong s(folderName);
            const QMap<QString, QByteArray> songsBefore = contents(s.f.lib.songs());
            FailingFiles files(failAt);
            SyncTakeOver take(s.f.run_, &files);
            take.takeOverUpdated({true});
            const QMap<QString, QByteArray> songs = contents(s.f.lib.songs());
            // The chosen change lay beyond the last one, so this was a complete run: check that it
            // did its work and leave the loop. This also shows that the failures before it came
            // from the injected change and not from the setup.
            if (!files.failed) {
                EXPECT_EQ(songs.value(folderName), s.newBytes);
                EXPECT_EQ(contents(backupFolder(s.f)).value("lied.rare"), s.oldBytes);
                break;
            }
            // Nothing half done: the songs folder, the index and the backups as before, and
            // the row says it was not copied.
            EXPECT_EQ(songs, songsBefore);
            EXPECT_TRUE(App().folien.hasKey("lied.rare"));
            // A backup made before the failing change has to be taken back as well, otherwise each
            // failed attempt would leave one more numbered file.
            EXPECT_TRUE(contents(backupFolder(s.f)).isEmpty());
            EXPECT_EQ(s.f.run_.stat_copy, 0);
            ASSERT_FALSE(s.f.run_.lbErg.isEmpty());
            // Which text comes last depends on the step that failed: either the copying of the
            // song or the move of the old file into the backup folder is reported.
            EXPECT_TRUE(s.f.run_.lbErg.last().text.startsWith("Fehler: Das Lied") ||
                        s.f.run_.lbErg.last().text.startsWith("Die Datei \"lied.rare\""));
            // Keeps a take-over that fails for some other reason from looping for good. It allows
            // at most nine changes per song: a tenth one that fails would end the test here.
            ASSERT_LT(failAt, 10);
        }
    }
}

// Counts the waits for the disk.
class CountingFiles final : public SyncFiles {
public:
    bool write(const QString& path, const QByteArray& bytes) override {
        // Counts writes that go to disk one by one. Staged files pass through stage(), which is
        // not overridden here, so they do not appear in this number.
        ++durableWrites;
        return SyncFiles::write(path, bytes);
    }
    bool sync(const QStringList& folders) override {
        ++syncs;
        return SyncFiles::sync(folders);
    }
    int durableWrites = 0;
    int syncs = 0;
};

// Many songs: updated songs over their old files and under new names, new songs. The disk is
// waited for a few times per batch of rows, not per song, and every song arrives.
TEST(SyncTakeOver, ManySongsWaitForTheDiskOncePerBatch) {
    // Three full batches, whatever the batch size is, so the limit on waits below can be told
    // apart from one wait per song.
    constexpr int songs = 3 * SyncTakeOver::batchRows;
    SyncFixture f;
    for (int i = 0; i < songs; ++i) {
        const QString name = QStringLiteral("lied%1.rare").arg(i);
        f.library(name,
                  {QStringLiteral("A%1").arg(i), oldStamp, {QStringLiteral("Alt %1").arg(i)}});
        // Odd songs keep their library name and even ones arrive under a new name, so each batch
        // mixes replacing in place with replacing under another name: "lied1.rare" stays,
        // "lied2.rare" gives way to "neu2.rare".
        f.chosen(i % 2 ? name : QStringLiteral("neu%1.rare").arg(i),
                 {QStringLiteral("A%1").arg(i), newStamp, {QStringLiteral("Neu %1").arg(i)}});
        f.chosen(QStringLiteral("extra%1.rare").arg(i),
                 {QStringLiteral("N%1").arg(i), newStamp, {QStringLiteral("Extra %1").arg(i)}});
    }
    f.run();
    ASSERT_EQ(f.run_.fAktualisiert.size(), songs);
    // Every other folder song as a new one.
    for (const auto& chain : std::as_const(f.run_.fAskChange))
        f.run_.fNeu.append(chain.first().rare);
    ASSERT_EQ(f.run_.fNeu.size(), songs);
    CountingFiles files;
    SyncTakeOver take(f.run_, &files);
    take.takeOverUpdated(QList<bool>(songs, true));
    take.takeOverNew(QList<bool>(songs, true));
    EXPECT_EQ(f.run_.stat_copy, 2 * songs);
    EXPECT_EQ(files.durableWrites, 0);
    // Two pages, at most two waits per batch, and room for one batch more than the three full
    // ones: 2 * 2 * (3 + 1) = 16 waits for the whole run, however many rows a batch has.
    EXPECT_LE(files.syncs, 2 * 2 * (songs / SyncTakeOver::batchRows + 1));
    const QMap<QString, QByteArray> library = contents(f.lib.songs());
    const QMap<QString, QByteArray> backups = contents(backupFolder(f));
    // An updated song still counts once, under its old or its new name, and each extra song adds
    // one file, which makes twice the number of songs. The backups hold just the replaced ones.
    EXPECT_EQ(library.size(), 2 * songs);
    EXPECT_EQ(backups.size(), songs);
    for (int i = 0; i < songs; ++i) {
        const QString name = QStringLiteral("lied%1.rare").arg(i);
        // The "<" that follows the text in the file closes the number: without it "Neu 1" would
        // also be found in the file of song 10.
        EXPECT_TRUE(library.value(i % 2 ? name : QStringLiteral("neu%1.rare").arg(i))
                        .contains(QStringLiteral("Neu %1<").arg(i).toUtf8()))
            << name.toStdString();
        EXPECT_TRUE(backups.value(name).contains(QStringLiteral("Alt %1<").arg(i).toUtf8()));
        EXPECT_TRUE(library.contains(QStringLiteral("extra%1.rare").arg(i)));
    }
}

// Writes each row the take-over has done into a pipe.
class RowsToPipe final : public LoadProgress {
public:
    explicit RowsToPipe(int fd) : fd_(fd) {}
    void setMaximum(int) override {}
    void setValue(int value) override {
        // Runs in the forked child. A row that cannot be reported ends the child at once, and
        // _exit does so without running destructors or the test framework's own end in the copied
        // process.
        if (::write(fd_, &value, sizeof value) != sizeof value)
            ::_exit(2);
    }

private:
    int fd_;
};

// A take-over killed at a random moment leaves every song whole: in the songs folder the old
// file or the complete new one under its name (both, for a song that changes its name), and a
// complete backup of every old file that was replaced or moved.
TEST(SyncTakeOver, AKilledTakeOverLeavesEverySongWhole) {
    constexpr int songs = 150;
    // The seed is drawn afresh for each run and put into the trace, so a failure reports the
    // number from which the same kill points can be drawn again. The exact moment of the kill
    // still depends on the scheduling.
    const quint32 seed = QRandomGenerator::global()->generate();
    SCOPED_TRACE("seed " + std::to_string(seed));
    QRandomGenerator random(seed);
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        SyncFixture f;
        const auto oldName = [](int i) { return QStringLiteral("lied%1.rare").arg(i); };
        const auto newName = [&](int i) {
            // Songs whose number divides by 3 change their name: 0 becomes "neu0.rare", 1 and 2
            // keep theirs. Of 150 songs 50 are renamed and 100 replaced in place.
            return i % 3 ? oldName(i) : QStringLiteral("neu%1.rare").arg(i);
        };
        for (int i = 0; i < songs; ++i) {
            const QString id = QStringLiteral("A%1").arg(i);
            f.library(oldName(i), {id, oldStamp, {QStringLiteral("Alt %1").arg(i)}});
            f.chosen(newName(i), {id, newStamp, {QStringLiteral("Neu %1").arg(i)}});
        }
        f.run();
        ASSERT_EQ(f.run_.fAktualisiert.size(), songs);
        // Both sets of complete files are read before the fork, as the reference for what may be
        // found after the kill.
        const QMap<QString, QByteArray> before = contents(f.lib.songs());
        const QMap<QString, QByteArray> chosen = contents(f.folder());
        // The upper bound is not included, so the kill comes after row 1 to 149. The extra delay
        // of up to 4999 microseconds moves it away from the moment at which a row is reported and
        // into the work between two reports.
        const int killAfter = int(random.bounded(1, songs));
        const int extraMicroseconds = int(random.bounded(5000));

        int rows[2];
        ASSERT_EQ(::pipe(rows), 0);
        // The child works on the same files but on its own copy of the memory. The parent's run
        // and index therefore do not change, and the checks below look at the files alone.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(rows[0]);
            RowsToPipe progress(rows[1]);
            SyncTakeOver take(f.run_);
            take.setProgress(&progress);
            // The child has to leave through _exit directly after this. Returning from the test
            // would clean up the shared folders and run the rest of the tests a second time.
            take.takeOverUpdated(QList<bool>(songs, true));
            ::_exit(0);
        }
        ::close(rows[1]);
        int done = 0;
        // The reading happens in the condition, so the body is empty. The parent closed its
        // writing end before, so a child that has already ended gives an end of file here instead
        // of a wait without end.
        while (done < killAfter && ::read(rows[0], &done, sizeof done) == sizeof done) {
        }
        ::usleep(useconds_t(extraMicroseconds));
        ::kill(child, SIGKILL);
        // The child has to be gone before the folders are read, or files could still change
        // between two checks. Its status is not looked at: a child that finished before the kill
        // also has to leave whole songs.
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(rows[0]);

        // The leftovers are only moments old and would be spared as another copy's work, so they
        // are aged before the sweep. The order of these two calls matters.
        ageHiddenFiles(f.lib.songs());
        SyncTakeOver::removeLeftovers(f.lib.songs());
        const QMap<QString, QByteArray> after = contents(f.lib.songs());
        const QMap<QString, QByteArray> backups = contents(backupFolder(f));
        QStringList expectedNames;
        int replaced = 0;
        for (int i = 0; i < songs; ++i) {
            SCOPED_TRACE(oldName(i).toStdString());
            const QByteArray oldBytes = before.value(oldName(i));
            const QByteArray newBytes = chosen.value(newName(i));
            // A missing name gives empty bytes, which differ from a song's content, so these two
            // also say whether the file exists. Where the name did not change, both look at the
            // same file and at most one of them is true.
            const bool hasOld = after.value(oldName(i)) == oldBytes;
            const bool hasNew = after.value(newName(i)) == newBytes;
            EXPECT_TRUE(hasOld || hasNew);
            if (after.contains(oldName(i))) {
                // A file under the old name may hold the new version just when the song keeps its
                // name. Anything else there would be a half-written file or a mix-up.
                EXPECT_TRUE(hasOld || (hasNew && newName(i) == oldName(i)));
            }
            if (after.contains(newName(i))) {
                EXPECT_TRUE(hasNew || (hasOld && newName(i) == oldName(i)));
            }
            if (!hasOld) {
                // The old version is gone from the songs folder, so the backup has to hold it
                // completely. This is what requires the backup to be in place before the old file
                // is replaced or moved.
                EXPECT_EQ(backups.value(oldName(i)), oldBytes) << "replaced without a backup";
                ++replaced;
            }
            // The kill can fall between the backup and the replacement, so a backup may exist
            // while the old file is still in place. It must be complete in that case too.
            if (backups.contains(oldName(i))) {
                EXPECT_EQ(backups.value(oldName(i)), oldBytes);
            }
            // Collects those of the song's two permitted names that were found. The second test
            // keeps a song with an unchanged name from being listed twice. Any other file in the
            // folder, a staged one included, then makes the comparison after the loop fail.
            for (const QString& name : {oldName(i), newName(i)})
                if (after.contains(name) && !expectedNames.contains(name))
                    expectedNames << name;
        }
        expectedNames.sort();
        QStringList names = after.keys();
        names.sort();
        EXPECT_EQ(names, expectedNames) << "nothing else is left in the songs folder";
        EXPECT_LE(backups.size(), songs);
        std::cout << "killed after row " << killAfter << ": " << replaced << " replaced\n";
    }
}

TEST(SyncTakeOver, AWriteCutByTheFileSizeLimitChangesNothing) {
    for (const char* folderName : {"lied.rare", "neu.rare"}) {
        SCOPED_TRACE(folderName);
        UpdatedSong s(folderName);
        const QMap<QString, QByteArray> songsBefore = contents(s.f.lib.songs());
        SyncTakeOver take(s.f.run_);
        {
            // The limit lives in a block of its own because it affects the whole process: the
            // songs were written before it, and the checks and the test output come after it. A
            // song file is longer than 64 bytes, so its write breaks off partway.
            FileSizeLimit limit(64);
            take.takeOverUpdated({true});
        }
        EXPECT_EQ(contents(s.f.lib.songs()), songsBefore);
        EXPECT_TRUE(App().folien.hasKey("lied.rare"));
        EXPECT_TRUE(contents(backupFolder(s.f)).isEmpty());
        ASSERT_EQ(s.f.run_.lbErg.size(), 1);
        // The detail gives the failed file as the reason. A song turned down because its library
        // song was already replaced gets another text, see the test of the replacement once per
        // run.
        EXPECT_EQ(s.f.run_.lbErg[0].detail,
                  QStringLiteral("Das Lied \"%1\" wurde nicht kopiert.\n\nDie Datei konnte nicht "
                                 "erstellt werden.")
                      .arg(folderName));
    }
}

// The library song "lied.rare" (id A) is replaced by the folder's "neu.rare", whose name
// another library song already has: the user names the new file.
TEST(SyncTakeOver, AnUpdatedSongWhoseNameIsTakenIsSavedUnderTheChosenName) {
    // "lied.rare" may be chosen because that file is the one being replaced. "NEU.rare" differs
    // from the taken name in letter case alone and is refused. A null savedAs means that nothing
    // may be saved.
    const struct {
        const char* answer; // "" cancels
        const char* savedAs;
    } cases[] = {{"", nullptr},
                 {"gewählt.rare", "gewählt.rare"},
                 {"lied.rare", "lied.rare"},
                 {"NEU.rare", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        SyncFixture f;
        f.library("lied.rare", {"A", oldStamp, {"Alte Fassung"}});
        f.library("neu.rare", {"B", oldStamp, {"Ein anderes Lied"}});
        f.chosen("neu.rare", {"A", newStamp, {"Neue Fassung"}});
        f.run();
        const QMap<QString, QByteArray> songsBefore = contents(f.lib.songs());
        // The first character decides: an empty answer hands the dialog an empty path, which
        // stands for cancelling, and the others become a path in the songs folder.
        FakeSaveDialog dialog(*c.answer ? f.lib.path(c.answer) : QString());
        SyncTakeOver take(f.run_);
        take.takeOverUpdated({true});
        EXPECT_EQ(dialog.shown, 1);
        EXPECT_EQ(dialog.subjects, QStringList{"\"neu.rare\""});
        const QMap<QString, QByteArray> songs = contents(f.lib.songs());
        if (!c.savedAs) {
            // Cancelling and choosing a taken name end alike: no file, index entry or backup has
            // changed, and one row gives the same reason for both.
            EXPECT_EQ(songs, songsBefore);
            EXPECT_TRUE(App().folien.hasKey("lied.rare"));
            EXPECT_TRUE(contents(backupFolder(f)).isEmpty());
            EXPECT_EQ(f.run_.stat_copy, 0);
            ASSERT_EQ(f.run_.lbErg.size(), 1);
            EXPECT_TRUE(f.run_.lbErg[0].detail.endsWith(
                "Entweder habe Sie keinen gültigen Dateinamen angegeben oder die Datei konnte "
                "nicht erstellt werden."));
            continue;
        }
        // The other song that owned the name keeps its content; the new version went to the chosen
        // name instead.
        EXPECT_EQ(songs.value("neu.rare"), songsBefore.value("neu.rare"));
        EXPECT_TRUE(songs.value(c.savedAs).contains("Neue Fassung"));
        // The old name is still there just in the case where the user picked it for the new
        // version. The backup of the old version is expected in both successful cases.
        EXPECT_EQ(songs.contains("lied.rare"), QString(c.savedAs) == u"lied.rare");
        EXPECT_EQ(contents(backupFolder(f)),
                  (QMap<QString, QByteArray>{{"lied.rare", songsBefore.value("lied.rare")}}));
        EXPECT_EQ(f.run_.stat_copy, 1);
    }
}

TEST(SyncTakeOver, ALibrarySongIsReplacedOnlyOncePerRun) {
    SyncFixture f;
    f.library("lied.rare", {"A", oldStamp, {"Alte Fassung"}});
    f.chosen("a.rare", {"A", newStamp, {"Erste neue Fassung"}});
    f.chosen("b.rare", {"A", newStamp, {"Zweite neue Fassung"}});
    f.chosen("c.rare", {"C", newStamp, {"Ganz etwas anderes hier"}});
    f.run();
    ASSERT_EQ(f.run_.fAktualisiert.size(), 2);
    // Fetched before the take-over, while the library song is still in place; the duplicate
    // decision further down needs it as its candidate.
    const cRareNodePtr library = f.run_.id.value("A");
    SyncTakeOver take(f.run_);
    // Both rows carry the id "A" and aim at the same library song. The first one wins and the
    // second fails, since carrying it out as well would need a library file that has already moved
    // to the backup folder.
    take.takeOverUpdated({true, true});
    EXPECT_EQ(rowTexts(f.run_),
              (QStringList{"OK: Das Lied \"a.rare\" wurde in die Liederbibliothek übernommen.",
                           "Fehler: Das Lied \"b.rare\" wurde nicht kopiert."}));
    // The detail tells what happened: no file failed, the library song was replaced already.
    const QString eol2 = Constant::platformEndOfLine + Constant::platformEndOfLine;
    const QString already = "Das Lied \"lied.rare\" der Liederbibliothek wurde in diesem "
                            "Abgleich schon durch ein anderes Lied ersetzt.";
    EXPECT_EQ(f.run_.lbErg.last().detail,
              "Das Lied \"b.rare\" wurde nicht kopiert." + eol2 + already);
    EXPECT_EQ(contents(f.lib.songs()).keys(), QStringList{"a.rare"});
    EXPECT_EQ(contents(backupFolder(f)).keys(), QStringList{"lied.rare"});

    // A duplicate decision for the song replaced on the first page is not carried out either.
    ASSERT_EQ(names(f.run_.fNeu), QStringList{"c.rare"});
    // Builds a duplicate row by hand: the folder song "c.rare" as head, and the already replaced
    // library song as the first candidate, which the mode below selects.
    f.run_.fAskChange = {{cSyncListe{{}, f.run_.fNeu.first()}, cSyncListe{qint32(4), library}}};
    f.run_.fAskMode = {SyncRun::replaceCandidate};
    // Goes through the same take-over object as the first page, so the check on replaced songs has
    // to hold across pages and not just within one.
    take.takeOverDuplicates({true});
    EXPECT_EQ(f.run_.lbErg.last().text, "Fehler: Das Lied \"c.rare\" wurde nicht kopiert.");
    EXPECT_EQ(f.run_.lbErg.last().detail,
              "Das Lied \"c.rare\" wurde nicht kopiert." + eol2 + already);
    EXPECT_EQ(contents(f.lib.songs()).keys(), QStringList{"a.rare"});
    EXPECT_EQ(f.run_.stat_copy, 1);
}

TEST(SyncTakeOver, NewSongsAreAddedUnderAFreeNameInAnyLetterCase) {
    SyncFixture f;
    f.library("lied.rare", {"L", oldStamp, {"Bibliothekslied"}});
    // "lied.rare" already blocks "Lied.rare", and this one blocks "0Lied.rare", both in other
    // letter case. The first free name for the new song is therefore "1Lied.rare".
    f.library("0LIED.rare", {"M", oldStamp, {"Noch ein Bibliothekslied"}});
    f.chosen("Lied.rare", {"N1", newStamp, {"Ganz neues Lied Nummer eins"}});
    f.chosen("nein.rare", {"N2", newStamp, {"Ganz neues Lied Nummer zwei"}});
    f.chosen("neu.rare", {"N3", newStamp, {"Ganz neues Lied Nummer drei"}});
    f.chosen("weg.rare", {"N4", newStamp, {"Ganz neues Lied Nummer vier"}});
    f.run();
    takeAllAsNew(f.run_);
    ASSERT_EQ(names(f.run_.fNeu), (QStringList{"Lied.rare", "nein.rare", "neu.rare", "weg.rare"}));
    // Removed after the sorting, so the song is still a row of the page but can no longer be read
    // when its turn comes.
    QFile::remove(QDir(f.folder()).filePath("weg.rare"));

    SyncTakeOver take(f.run_);
    take.takeOverNew({true, false, true, true});
    // Of the four rows two arrive: the unticked song and the vanished one leave no file, and the
    // failure of a row does not stop the page.
    EXPECT_EQ(contents(f.lib.songs()).keys(),
              (QStringList{"0LIED.rare", "1Lied.rare", "lied.rare", "neu.rare"}));
    EXPECT_EQ(contents(f.lib.songs()).value("1Lied.rare"),
              TestSupport::readFile(QDir(f.folder()).filePath("Lied.rare")));
    EXPECT_EQ(f.run_.stat_copy, 2);
    ASSERT_EQ(f.run_.lbErg.size(), 4);
    EXPECT_EQ(rowTexts(f.run_),
              (QStringList{"OK: Das Lied \"Lied.rare\" wurde in die Liederbibliothek übernommen.",
                           "- Das Lied \"nein.rare\" war nicht ausgewählt.",
                           "OK: Das Lied \"neu.rare\" wurde in die Liederbibliothek übernommen.",
                           "Fehler: Das Lied \"weg.rare\" wurde nicht kopiert."}));
    EXPECT_EQ(f.run_.lbErg[1].detail, "Das Lied \"nein.rare\" wurde nicht kopiert.\n\nSie hatten "
                                      "sie in der Liste deaktiviert.");
    EXPECT_EQ(f.run_.lbErg[3].detail, "Das Lied \"weg.rare\" wurde nicht kopiert.");
    // Nothing in the library was replaced, so this folder is not created. The tests that replace a
    // song expect it to exist.
    EXPECT_FALSE(QFileInfo::exists(f.lib.root.path() + QStringLiteral("/Folienbackup")));
}

// Rows of the duplicates page over the library songs "a.rare", "b.rare" and "c.rare" and the
// folder songs "x.rare" to "z.rare".
TEST(SyncTakeOver, DuplicateDecisionsAreCarriedOutRowByRow) {
    SyncFixture f;
    for (const char* name : {"a", "b", "c"})
        f.library(QStringLiteral("%1.rare").arg(name),
                  {QStringLiteral("L") + name, oldStamp, {QStringLiteral("Lied %1").arg(name)}});
    for (const char* name : {"x", "y", "z", "w"})
        f.chosen(QStringLiteral("%1.rare").arg(name),
                 {QStringLiteral("F") + name, newStamp, {QStringLiteral("Neu %1").arg(name)}});
    f.run();
    // The ids of the folder songs begin with F and those of the library with L, so no song is an
    // update. The order of the names gives the positions used below: 0 is w, 1 is x, 2 is y, 3 is
    // z.
    ASSERT_EQ(names(f.run_.fNeu), (QStringList{"w.rare", "x.rare", "y.rare", "z.rare"}));
    const auto folderSong = [&](int i) { return f.run_.fNeu[i]; };
    // Each chain has the folder song first and then two library candidates, "a.rare" as number 1
    // and "b.rare" as number 2.
    const auto chain = [&](const cRareNodePtr& head) {
        return QList<cSyncListe>{cSyncListe{{}, head},
                                 cSyncListe{qint32(3), App().gibFolie("a.rare")},
                                 cSyncListe{qint32(2), App().gibFolie("b.rare")}};
    };
    // w: unticked; x: ticked, leave out; y: add; (no head: fails); z: replace candidate 2.
    f.run_.fAskChange = {
        chain(folderSong(0)), chain(folderSong(1)), chain(folderSong(2)), {}, chain(folderSong(3))};
    // Modes stand at the same positions as the chains. replaceCandidate means the first candidate
    // and each step up the next one, so the last row replaces "b.rare". The first row also asks
    // for a replacement, but its missing tick comes first.
    f.run_.fAskMode = {SyncRun::replaceCandidate, SyncRun::leaveOut, SyncRun::addNew,
                       SyncRun::addNew, SyncRun::replaceCandidate + 1};
    const QByteArray oldB = TestSupport::readFile(f.lib.path("b.rare"));

    SyncTakeOver take(f.run_);
    take.takeOverDuplicates({false, true, true, true, true});
    // Five decisions give four rows: a ticked song that is to be left out is not logged. The row
    // without a head has no name to show and fails, and the one after it is still carried out.
    EXPECT_EQ(rowTexts(f.run_),
              (QStringList{"- Das Lied \"w.rare\" war nicht ausgewählt.",
                           "OK: Das Lied \"y.rare\" wurde in die Liederbibliothek übernommen.",
                           "Fehler: Das Lied \"\" wurde nicht kopiert.",
                           "OK: Das Lied \"z.rare\" wurde in die Liederbibliothek übernommen."}));
    // This page says "es" where the page of new songs says "sie", so the two texts cannot be
    // checked with one shared string.
    EXPECT_EQ(f.run_.lbErg[0].detail, "Das Lied \"w.rare\" wurde nicht kopiert.\n\nSie hatten "
                                      "es in der Liste deaktiviert.");
    EXPECT_EQ(contents(f.lib.songs()).keys(),
              (QStringList{"a.rare", "c.rare", "y.rare", "z.rare"}));
    EXPECT_EQ(contents(backupFolder(f)), (QMap<QString, QByteArray>{{"b.rare", oldB}}));
    EXPECT_FALSE(App().folien.hasKey("b.rare"));
    EXPECT_TRUE(QFileInfo(f.lib.root.path() + QStringLiteral("/Folienbackup")).isDir());
    EXPECT_EQ(f.run_.stat_copy, 2);
}

TEST(SyncTakeOver, LeftoversOfAKilledTakeOverGoWhenTheNextRunStarts) {
    SyncFixture f;
    f.library("lied.rare", {"A", oldStamp, {"Lied"}});
    // An old leftover goes; a look-alike stays, and so does a fresh one, which may be another
    // copy's take-over at work, and one of a save (its own mark).
    const QStringList files = {".lied.rare.chorsync-aB3xY9", ".lied.rare.chorsync-aB3",
                               ".lied.rare.chorsync-aB3x!9", ".lied.rare.chorsave-aB3xY9",
                               "lied.rare"};
    for (const QString& name : files)
        TestSupport::writeFile(f.lib.path(name), "x");
    ageHiddenFiles(f.lib.songs());
    // Written after the ageing so that it keeps its current date. Created before it, this file
    // would be swept like the old leftover.
    TestSupport::writeFile(f.lib.path(".neu.rare.chorsync-Zz1234"), "x");
    Library::readFirstFoils(nullptr);
    // Answers the question for the folder without a dialog. The test calls start() itself because
    // the sweep under test takes place there.
    struct Chooser : SyncFolderChooser {
        QString folder;
        QString chooseFolder(const QString&, const QString&) override { return folder; }
    } chooser;
    chooser.folder = f.folder();
    SyncFolderChooser::Scope scope(chooser);
    SyncRun run;
    ASSERT_TRUE(run.start(nullptr));
    EXPECT_EQ(
        contents(f.lib.songs()).keys(),
        (QStringList{".lied.rare.chorsave-aB3xY9", ".lied.rare.chorsync-aB3",
                     ".lied.rare.chorsync-aB3x!9", ".neu.rare.chorsync-Zz1234", "lied.rare"}));
}

// The chosen folder is a stick or a share: between the preparation and "Weiter" a song there
// can become a FIFO (opening it waited for a writer for good) or a link to /dev/zero (read
// until the memory ran out). Such a song is logged as not copied, the others go on, and
// nothing of the library is lost.
TEST(SyncTakeOver, AFolderSongSwappedAfterThePreparationIsNotCopiedAndTheOthersGoOn) {
    SyncFixture f;
    f.library("lied.rare", {"A", oldStamp, {"Alte Fassung"}});
    f.library("zwei.rare", {"B", oldStamp, {"Altes zweites Lied"}});
    f.chosen("lied.rare", {"A", newStamp, {"Neue Fassung"}});
    f.chosen("zwei.rare", {"B", newStamp, {"Neues zweites Lied"}});
    f.chosen("fifo.rare", {"N1", newStamp, {"Ganz neues Lied Nummer eins"}});
    f.chosen("null.rare", {"N2", newStamp, {"Ganz neues Lied Nummer zwei"}});
    f.chosen("gut.rare", {"N3", newStamp, {"Ganz neues Lied Nummer drei"}});
    f.run();
    ASSERT_EQ(names(f.run_.fAktualisiert), (QStringList{"lied.rare", "zwei.rare"}));
    takeAllAsNew(f.run_);
    ASSERT_EQ(names(f.run_.fNeu), (QStringList{"fifo.rare", "gut.rare", "null.rare"}));
    const QMap<QString, QByteArray> libraryBefore = contents(f.lib.songs());

    const auto swapped = [&](const char* name) { return QDir(f.folder()).filePath(name); };
    // One update and one new song become FIFOs, so that both pages meet a file that cannot simply
    // be opened and read. From here on the test must not read the chosen folder with contents(),
    // which could block in the same way.
    for (const char* name : {"lied.rare", "fifo.rare"}) {
        ASSERT_TRUE(QFile::remove(swapped(name)));
        ASSERT_EQ(::mkfifo(QFile::encodeName(swapped(name)).constData(), 0600), 0);
    }
    ASSERT_TRUE(QFile::remove(swapped("null.rare")));
    // The link keeps an ordinary song name, but reading through it would not come to an end:
    // /dev/zero goes on delivering bytes.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), swapped("null.rare")));

    SyncTakeOver take(f.run_);
    take.takeOverUpdated({true, true});
    take.takeOverNew({true, true, true});
    // On each page a good song follows a swapped one: "zwei.rare" after "lied.rare", "gut.rare"
    // after "fifo.rare". Their OK rows show that the page went on.
    EXPECT_EQ(rowTexts(f.run_),
              (QStringList{"Fehler: Das Lied \"lied.rare\" wurde nicht kopiert.",
                           "OK: Das Lied \"zwei.rare\" wurde in die Liederbibliothek übernommen.",
                           "Fehler: Das Lied \"fifo.rare\" wurde nicht kopiert.",
                           "OK: Das Lied \"gut.rare\" wurde in die Liederbibliothek übernommen.",
                           "Fehler: Das Lied \"null.rare\" wurde nicht kopiert."}));
    EXPECT_EQ(f.run_.stat_copy, 2);
    // The library song whose update was swapped stays as it was, in the folder and the index.
    const QMap<QString, QByteArray> library = contents(f.lib.songs());
    EXPECT_EQ(library.keys(), (QStringList{"gut.rare", "lied.rare", "zwei.rare"}));
    EXPECT_EQ(library.value("lied.rare"), libraryBefore.value("lied.rare"));
    EXPECT_TRUE(library.value("zwei.rare").contains("Neues zweites Lied"));
    EXPECT_TRUE(App().folien.hasKey("lied.rare"));
    // The update that failed has left no backup behind; only the song that was really replaced has
    // one.
    EXPECT_EQ(contents(backupFolder(f)).keys(), QStringList{"zwei.rare"});
}

// Sweeps the songs folder's leftovers before every wait for the disk, as another copy of the
// program starting a synchronisation would while this take-over has its files staged.
class SweepingFiles final : public SyncFiles {
public:
    explicit SweepingFiles(QString songs) : songs_(std::move(songs)) {}
    bool sync(const QStringList& folders) override {
        // The wait for the disk is the moment at which staged files exist but have not yet been
        // given their final names, so a sweep at this point would hit them if they looked like old
        // leftovers.
        SyncTakeOver::removeLeftovers(songs_);
        return SyncFiles::sync(folders);
    }

private:
    QString songs_;
};

// Staged files carried their source's date, so a sweep of another copy took songs that were
// written an hour before as a killed take-over's leftovers and removed them under its feet.
TEST(SyncTakeOver, StagedFilesOutliveASweepOfAnotherCopyAndTakeTheirSourcesDateWhenPlaced) {
    SyncFixture f;
    f.library("lied.rare", {"A", oldStamp, {"Alte Fassung"}});
    f.library("anders.rare", {"B", oldStamp, {"Altes anderes Lied"}});
    f.chosen("lied.rare", {"A", newStamp, {"Neue Fassung"}});
    f.chosen("umbenannt.rare", {"B", newStamp, {"Neues anderes Lied"}});
    f.chosen("neu.rare", {"N", newStamp, {"Ganz neues Lied"}});
    // The same hour that makes a hidden file count as a leftover in the other tests. A staged file
    // that took this date too early would be removed by the sweep.
    const QDateTime written = QDateTime::currentDateTime().addSecs(-3600);
    for (const QFileInfo& song : QDir(f.folder()).entryInfoList(QDir::Files)) {
        QFile file(song.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(written, QFileDevice::FileModificationTime));
    }
    f.run();
    ASSERT_EQ(f.run_.fAktualisiert.size(), 2);
    takeAllAsNew(f.run_);
    ASSERT_EQ(names(f.run_.fNeu), QStringList{"neu.rare"});

    SweepingFiles files(f.lib.songs());
    SyncTakeOver take(f.run_, &files);
    take.takeOverUpdated({true, true});
    take.takeOverNew({true});
    // Two updates, one in place and one under a new name, and one new song: the three ways a
    // staged file gets to its place all have to survive the sweep.
    EXPECT_EQ(f.run_.stat_copy, 3);
    const QMap<QString, QByteArray> library = contents(f.lib.songs());
    EXPECT_EQ(library.keys(), (QStringList{"lied.rare", "neu.rare", "umbenannt.rare"}));
    // Each song has the same name in the library and in the chosen folder, so one name finds both
    // the copy and its source.
    for (const QString& name : library.keys()) {
        EXPECT_EQ(library.value(name), TestSupport::readFile(QDir(f.folder()).filePath(name)))
            << name.toStdString();
        // Compared in whole seconds, because the time set from the clock has milliseconds that a
        // file system need not keep.
        EXPECT_EQ(QFileInfo(f.lib.path(name)).lastModified().toSecsSinceEpoch(),
                  written.toSecsSinceEpoch())
            << name.toStdString();
    }
}

TEST(SyncLogFile, TheFileHoldsHeadingSummaryAndOneLinePerRow) {
    // One song taken over, one left unticked.
    SyncFixture f;
    f.library("lied.rare", {"A", oldStamp, {"Alte Fassung"}});
    f.library("zwei.rare", {"B", oldStamp, {"Noch einmal"}});
    f.chosen("lied.rare", {"A", newStamp, {"Neue Fassung"}});
    // The text is the same as in the library; the newer stamp alone makes this song an update.
    f.chosen("zwei.rare", {"B", newStamp, {"Noch einmal"}});
    SyncRun& run = f.run();
    ASSERT_EQ(names(run.fAktualisiert), (QStringList{"lied.rare", "zwei.rare"}));
    // A temporary object is enough here, since the rows and the counter stay in the run after it
    // is gone.
    SyncTakeOver(run).takeOverUpdated({true, false});
    // A fixed moment and a fixed locale keep the heading independent of the clock and the language
    // settings of the machine.
    const QDateTime when(QDate(2026, 12, 14), QTime(20, 15));
    const QLocale german(QLocale::German, QLocale::Germany);
    // The lines come from the details of the rows, not from their short texts: the "OK: " of the
    // row is missing, and the empty line inside a detail has become " - ".
    EXPECT_EQ(SyncLogFile::bytes(run.lbErg, run.stat_copy, when, german),
              "Synchronisation vom " + german.toString(when.date(), QLocale::ShortFormat).toUtf8() +
                  "; 20:15\n"
                  " \n"
                  "Es wurde ein Lied übernommen.\n"
                  " \n"
                  "Das Lied \"lied.rare\" wurde in die Liederbibliothek übernommen.\n"
                  "Das Lied \"zwei.rare\" wurde nicht kopiert. - Sie hatten sie in der Liste "
                  "deaktiviert.\n");

    // Zero and one have wordings of their own, and other numbers, -1 included, take the plural. In
    // the details a double line break is replaced first and a single one after it: in "a\n\n\nb"
    // the first two breaks give one " - " and the third another, hence "a -  - b".
    const struct {
        qint32 statCopy;
        QString detail;
        QByteArray summary;
        QByteArray line;
    } cases[] = {
        {0, "", "Es wurde kein Lied übernommen.", ""},
        {2, "a\nb", "Es wurden 2 Lieder übernommen.", "a - b"},
        {12, "a\n\n\nb", "Es wurden 12 Lieder übernommen.", "a -  - b"},
        {-1, "Ä\n\nß", "Es wurden -1 Lieder übernommen.", "Ä - ß"},
    };
    for (const auto& c : cases) {
        const QList<QByteArray> lines =
            SyncLogFile::bytes({{"kurz", c.detail}}, c.statCopy, when, german).split('\n');
        // Heading, blank line, summary, blank line and one row make five lines. Each ends with a
        // line break, so the split gives an empty sixth part. The blank lines hold a single space.
        ASSERT_EQ(lines.size(), 6);
        EXPECT_EQ(lines[2], c.summary);
        EXPECT_EQ(lines[4], c.line);
        EXPECT_EQ(lines[5], "");
    }
    // Without rows the heading, the summary and the two blank lines remain, four line breaks in
    // all.
    EXPECT_EQ(SyncLogFile::bytes({}, 0, when, german).count('\n'), 4);
}

TEST(SyncLogFile, SavingAsksForTheFileAndKeepsAnOldOneWhenTheWriteFails) {
    TempLibrary lib;
    SyncRun run;
    run.addLog("kurz", "lang");
    const QString path = lib.root.path() + QStringLiteral("/Sync_log.txt");
    {
        FakeSaveAs cancel(QString{});
        SyncLogFile::save(run);
        ASSERT_EQ(cancel.requests.size(), 1);
        EXPECT_EQ(cancel.requests[0].Title, "Log sichern");
        EXPECT_EQ(cancel.requests[0].SuggestedFileName, "Sync_log.txt");
        EXPECT_FALSE(QFileInfo::exists(path));
    }
    FakeSaveAs chosen(path);
    SyncLogFile::save(run);
    // The line holds the row's detail "lang" and not its short text "kurz".
    EXPECT_TRUE(TestSupport::readFile(path).endsWith(" \nlang\n"));
    EXPECT_TRUE(FakeDialogs::instance().messages.isEmpty());

    TestSupport::writeFile(path, "alt");
    {
        // The start of the heading, "Synchronisation vom ", already has 20 characters, so the
        // write has to fail at a limit of 16 bytes. The old content "alt" must survive, which
        // rules out emptying the file before the new text is complete.
        FileSizeLimit limit(16);
        SyncLogFile::save(run);
    }
    EXPECT_EQ(TestSupport::readFile(path), "alt");
    EXPECT_EQ(FakeDialogs::instance().messages,
              QStringList{"Die Datei konnte nicht geschrieben werden."});
}

TEST(SyncLogFile, ADoubleClickShowsTheDetailOfARowThatHasOne) {
    SyncRun run;
    run.addLog("eins", "Erste Zeile\n\nZweite Zeile");
    run.addLog("zwei", "");
    // With two rows, -1 and 2 lie outside the list and row 1 has an empty detail, so these three
    // calls have to stay silent. Row 0 comes last, and the single message expected below shows
    // that it alone opened a dialog.
    for (const qsizetype row : {qsizetype(-1), qsizetype(1), qsizetype(2), qsizetype(0)})
        SyncLogFile::showDetail(run, row);
    EXPECT_EQ(FakeDialogs::instance().messages, QStringList{"Erste Zeile\n\nZweite Zeile"});
}

} // namespace
