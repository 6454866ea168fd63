/*
 * Checks how files are saved so that a failure leaves the old content in place. New content goes
 * into a temporary file beside the target, which takes the target's name only once it is complete.
 * SafeFile::write follows a link to the file behind it, while SafeFile::replace takes over the
 * name itself. Both give a result that tests as true on success, and a failed write carries an
 * error text. Most tests share the test home folder and keep apart by using different file names.
 */
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include "platform/SafeFile.h"
#include "support/TestSupport.h"

namespace {

QString path(const QString& name) {
    return QDir(TestSupport::homeDir()).filePath(name);
}

TEST(SafeFile, ReplacesTheWholeContent) {
    TestSupport::writeFile(path("a.txt"), "old content that is longer");
    EXPECT_TRUE(SafeFile::write(path("a.txt"), "new"));
    EXPECT_EQ(TestSupport::readFile(path("a.txt")), "new");
}

TEST(SafeFile, AShortWriteKeepsTheOldFileAndSaysSo) {
    TestSupport::writeFile(path("b.txt"), "old");
    // Declared outside the block so that the size limit is lifted again before the checks run.
    SafeFile::Result written;
    {
        // With 64 bytes allowed, the 1000 bytes below cannot all be written.
        TestSupport::ScopedFileSizeLimit limit(64);
        written = SafeFile::write(path("b.txt"), QByteArray(1000, 'x'));
    }
    EXPECT_FALSE(written);
    EXPECT_NE(written.error, QFileDevice::NoError);
    EXPECT_FALSE(written.errorString.isEmpty());
    EXPECT_EQ(TestSupport::readFile(path("b.txt")), "old");
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(TestSupport::homeDir()).entryList({"*b.txt*"}, QDir::Files | QDir::Hidden),
              QStringList{"b.txt"});
}

// Content written piece by piece takes the file's place only when the writer says every
// piece went in.
TEST(SafeFile, ContentWrittenInPiecesReplacesTheFileOnlyWhenComplete) {
    TestSupport::writeFile(path("p.txt"), "old");
    const SafeFile::Result failed = SafeFile::write(path("p.txt"), [](QIODevice& out) {
        out.write("half of it");
        // The device took the bytes without complaint; the callback's false alone must discard
        // them and still produce an error text.
        return false;
    });
    EXPECT_FALSE(failed);
    EXPECT_FALSE(failed.errorString.isEmpty());
    EXPECT_EQ(TestSupport::readFile(path("p.txt")), "old");
    EXPECT_EQ(QDir(TestSupport::homeDir()).entryList({"*p.txt*"}, QDir::Files | QDir::Hidden),
              QStringList{"p.txt"});

    EXPECT_TRUE(SafeFile::write(path("p.txt"), [](QIODevice& out) {
        // Each write has to report its full length, 4 and 7 bytes, or the callback returns false
        // and the old file stays.
        return out.write("new ") == 4 && out.write("content") == 7;
    }));
    EXPECT_EQ(TestSupport::readFile(path("p.txt")), "new content");
}

TEST(SafeFile, KeepsPermissionsAndWritesThroughALink) {
    TestSupport::writeFile(path("d.txt"), "old");
    QFile::setPermissions(path("d.txt"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ASSERT_TRUE(QFile::link(path("d.txt"), path("link.txt")));
    EXPECT_TRUE(SafeFile::write(path("link.txt"), "new"));
    // The link must still be a link: renaming the new file onto the link's own name would have
    // replaced it and left d.txt old.
    EXPECT_TRUE(QFileInfo(path("link.txt")).isSymLink());
    EXPECT_EQ(TestSupport::readFile(path("d.txt")), "new");
    // Qt also reports what the current user may do, so the two owner flags set above come back
    // together with the two user flags.
    EXPECT_EQ(QFile::permissions(path("d.txt")), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                     QFileDevice::ReadUser |
                                                     QFileDevice::WriteUser);
}

// The program's own files take their name whatever stands there: a link is replaced and its
// target left as it was, a FIFO is replaced without waiting for a reader, a file keeps its
// permissions.
TEST(SafeFile, ReplaceTakesTheNameItselfAndNeverWritesThroughIt) {
    const QString target = path("Ziel.txt");
    const struct Case {
        const char* name;
        // Puts in place what stands at the name before replace() is called.
        std::function<void(const QString&)> make;
        // Permissions expected afterwards; left empty, they are not checked.
        QFileDevice::Permissions permissions;
    } cases[] = {
        {"Verweis",
         [&](const QString& name) {
             TestSupport::writeFile(target, "Eigene Notizen");
             QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
             ASSERT_TRUE(QFile::link(target, name));
         },
         {}},
        {"Verweis ins Leere",
         [](const QString& name) { ASSERT_TRUE(QFile::link(path("nirgends.txt"), name)); },
         {}},
        {"FIFO",
         [](const QString& name) {
             ASSERT_EQ(::mkfifo(QFile::encodeName(name).constData(), 0600), 0);
         },
         {}},
        {"Datei",
         [](const QString& name) {
             TestSupport::writeFile(name, "alt");
             QFile::setPermissions(name, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
         },
         QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
             QFileDevice::WriteUser},
        {"nichts", [](const QString&) {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = path("Eigen.data");
        // All cases use the same name, so what the last one left is cleared first. Removing a link
        // does not remove its target, hence the second call.
        QFile::remove(name);
        QFile::remove(target);
        c.make(name);
        EXPECT_TRUE(SafeFile::replace(name, "neu"));
        const QFileInfo written(name);
        EXPECT_FALSE(written.isSymLink());
        EXPECT_TRUE(written.isFile());
        EXPECT_EQ(TestSupport::readFile(name), "neu");
        if (c.permissions) {
            EXPECT_EQ(QFile::permissions(name), c.permissions);
        }
        // The extra check is chosen by the case's name, so renaming that case in the table would
        // silently skip it.
        if (QByteArrayView(c.name) == "Verweis") {
            EXPECT_EQ(TestSupport::readFile(target), "Eigene Notizen");
            EXPECT_EQ(QFile::permissions(target), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ReadUser |
                                                      QFileDevice::WriteUser);
        }
        // Writing through the dangling link would have created its target.
        EXPECT_FALSE(QFileInfo::exists(path("nirgends.txt")));
    }
}

// A save also clears old temporary files from its folder. A file goes only if its name has a
// leading dot and exactly six characters after ".chorsave-", and if it is not recent. Of the seven
// names here, the first two meet all of this.
TEST(SafeFile, StaleTemporaryFilesOfEarlierSavesAreRemoved) {
    QDir dir(TestSupport::homeDir());
    dir.mkdir("stale");
    const QString folder = dir.filePath("stale");
    const QDateTime old = QDateTime::currentDateTime().addSecs(-3600);
    // Left by a copy killed before its rename, an hour ago and just now; and look-alikes.
    const QStringList names = {".Lied.rare.chorsave-aB3xY9",
                               ".andere.chsw.chorsave-000000",
                               ".jetzt.rare.chorsave-Zz1234",
                               "Lied.rare.chorsave-aB3xY9",
                               ".Lied.rare.chorsave-aB3xY",
                               ".Lied.rare.chorsave-aB3xY9x",
                               "Lied.rare.backup"};
    for (const QString& n : names) {
        TestSupport::writeFile(folder + "/" + n, "x");
        // The .jetzt file keeps its fresh time and so stands for a save that may still be running.
        if (!n.startsWith(".jetzt")) {
            // The time is set after the content is written, since writing would renew it, and
            // setFileTime() needs an open file.
            QFile f(folder + "/" + n);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
        }
    }
    EXPECT_TRUE(SafeFile::write(folder + "/Neu.rare", "neu"));
    QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    // Sorted by character code, so the expected list does not depend on the order QDir gives:
    // capital L comes before small j.
    left.sort();
    EXPECT_EQ(left, (QStringList{".Lied.rare.chorsave-aB3xY", ".Lied.rare.chorsave-aB3xY9x",
                                 ".jetzt.rare.chorsave-Zz1234", "Lied.rare.backup",
                                 "Lied.rare.chorsave-aB3xY9", "Neu.rare"}));
}

TEST(SafeFile, AWriteBeyondTheFileSizeLimitFailsInsteadOfKilling) {
    // As the program runs: the signal ignored once at its start, not by the limit's scope.
    SafeFile::ignoreFileSizeSignal();
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    // Only the soft limit is lowered; with the hard limit untouched, the process may raise it
    // again afterwards.
    small.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &small);
    const SafeFile::Result written = SafeFile::write(path("e.txt"), QByteArray(1000, 'x'));
    // The limit and the signal's default action are restored before the checks, so later tests run
    // without either change.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, SIG_DFL);
    EXPECT_FALSE(written);
    // No e.txt existed before, so the failed save must not leave a partial one behind.
    EXPECT_FALSE(QFileInfo::exists(path("e.txt")));
}

// Saving does not create missing folders; it fails and leaves nothing at the path.
TEST(SafeFile, AMissingFolderFails) {
    const SafeFile::Result written = SafeFile::write(path("nicht/da/c.txt"), "x");
    EXPECT_FALSE(written);
    EXPECT_FALSE(QFileInfo::exists(path("nicht/da/c.txt")));
}

} // namespace
