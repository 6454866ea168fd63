/*
 * Checks which trash folder a file is moved to, what is stored there and what comes back to the
 * caller. Each move returns the trash folder it used, or an empty string when nothing was moved;
 * the file then lies under "files" and its record under "info". Second drives are mostly pretended
 * ones made per test, while one test mounts a real one. The home trash is shared by the tests, so
 * they clear what would disturb the next step.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Trash.h"
#include "support/SecondDrive.h"
#include "support/TestSupport.h"

namespace {

// The decimal user id, which ends the name of a drive's own trash (".Trash-1000") and names the
// user's folder inside a shared ".Trash".
QString uid() {
    return QString::number(::getuid());
}

// A pretended second drive with a songs folder.
class OtherVolume : public TestSupport::PretendedDrive {
public:
    // The folder must exist before song() writes a file into it.
    OtherVolume() { QDir(top).mkdir("Lieder"); }
    QString song(const QString& name, const QByteArray& content) const {
        const QString path = top + "/Lieder/" + name;
        TestSupport::writeFile(path, content);
        return path;
    }
};

// Here name is the one the file has in the trash, which may carry a number, not its original name.
QByteArray infoOf(const QString& trash, const QString& name) {
    return TestSupport::readFile(trash + "/info/" + name + ".trashinfo");
}

TEST(Trash, AFileOnTheHomeFileSystemGoesIntoTheHomeTrash) {
    QTemporaryDir dir;
    const QString file = dir.filePath("Großer Gott.rare");
    TestSupport::writeFile(file, "Lied");
    EXPECT_EQ(Trash::moveToTrash(file), Trash::folder());
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_EQ(TestSupport::readFile(Trash::folder() + "/files/Großer Gott.rare"), "Lied");
    const QByteArray info = infoOf(Trash::folder(), "Großer Gott.rare");
    // Only the start is compared, as the date differs with every run. "/" is exempt from the
    // encoding, so separators stay while a space becomes %20.
    EXPECT_TRUE(info.startsWith(
        "[Trash Info]\nPath=" + QUrl::toPercentEncoding(QFileInfo(file).absoluteFilePath(), "/") +
        "\nDeletionDate="))
        << info.toStdString();
    // A second file of the same name takes the next free name.
    TestSupport::writeFile(file, "Zweites");
    EXPECT_EQ(Trash::moveToTrash(file), Trash::folder());
    EXPECT_EQ(TestSupport::readFile(Trash::folder() + "/files/Großer Gott.rare.2"), "Zweites");
    EXPECT_TRUE(QFileInfo::exists(Trash::folder() + "/info/Großer Gott.rare.2.trashinfo"));
    // Nothing to move.
    EXPECT_EQ(Trash::moveToTrash(file), QString());
}

// On a second drive the drive's own trash takes the file, with the path relative to the
// drive's top folder; the shared .Trash only when it is a real folder with the sticky bit.
// Where the drive has no usable trash, the file is copied into the home trash.
TEST(Trash, AFileOnAnotherDriveGoesIntoThatDrivesTrash) {
    struct Case {
        const char* what;
        std::function<void(const QString& top)> prepare;
        QString trash; // below the top folder; "~" for the home trash
    };
    // The mode is set in a separate step because the process's umask limits what mkpath creates.
    // 01777 is the sticky bit plus full access for everyone.
    const auto stickyFolder = [](const QString& path) {
        QDir().mkpath(path);
        ::chmod(QFile::encodeName(path).constData(), 01777);
    };
    const Case cases[] = {
        {"no trash yet", [](const QString&) {}, "/.Trash-" + uid()},
        {"shared trash with the sticky bit",
         [&](const QString& top) { stickyFolder(top + "/.Trash"); }, "/.Trash/" + uid()},
        {"shared trash without the sticky bit",
         [](const QString& top) { QDir().mkpath(top + "/.Trash"); }, "/.Trash-" + uid()},
        {"shared trash is a symlink",
         [&](const QString& top) {
             // The link's target has the sticky bit, so being a link is the only reason left to
             // pass it over.
             stickyFolder(top + "/Anderswo");
             QFile::link(top + "/Anderswo", top + "/.Trash");
         },
         "/.Trash-" + uid()},
        {"own trash is a symlink",
         [](const QString& top) {
             QDir().mkpath(top + "/Anderswo");
             QFile::link(top + "/Anderswo", top + "/.Trash-" + uid());
         },
         "~"},
        {"own trash is a file",
         [](const QString& top) { TestSupport::writeFile(top + "/.Trash-" + uid(), "x"); }, "~"},
    };
    for (const Case& c : cases) {
        // A new drive for each case, so that no trash prepared earlier is found again.
        OtherVolume drive;
        c.prepare(drive.top);
        // The case's own description is the content, so reading it back shows that this very file
        // arrived.
        const QString file = drive.song("Lied.rare", c.what);
        const bool home = c.trash == "~";
        const QString trash = home ? Trash::folder() : drive.top + c.trash;
        // Several cases end in the home trash. A leftover entry would give the next file the name
        // "Lied.rare.2" and would also break the check that nothing went home.
        QFile::remove(Trash::folder() + "/files/Lied.rare");
        QFile::remove(Trash::folder() + "/info/Lied.rare.trashinfo");

        EXPECT_EQ(Trash::moveToTrash(file), trash) << c.what;
        EXPECT_FALSE(QFileInfo::exists(file)) << c.what;
        EXPECT_EQ(TestSupport::readFile(trash + "/files/Lied.rare"), c.what) << c.what;
        // The home trash records the absolute path, a drive's trash the path below its top folder.
        const QByteArray path =
            home ? QUrl::toPercentEncoding(file, "/") : QByteArray("Lieder/Lied.rare");
        EXPECT_TRUE(infoOf(trash, "Lied.rare").contains("\nPath=" + path + "\n")) << c.what;
        if (!home) {
            struct stat st {};
            // lstat looks at the entry itself, so a symlink would not pass with the mode of its
            // target.
            ASSERT_EQ(::lstat(QFile::encodeName(trash).constData(), &st), 0) << c.what;
            // The mask leaves only the permission bits: the folder must be open to its owner
            // alone. In a shared trash this is the user's subfolder, not ".Trash" itself.
            EXPECT_EQ(st.st_mode & 0777, 0700u) << c.what;
            EXPECT_FALSE(QFileInfo::exists(Trash::folder() + "/files/Lied.rare")) << c.what;
        }
    }
}

TEST(Trash, WithoutAnyUsableTrashNothingChanges) {
    OtherVolume drive;
    TestSupport::writeFile(drive.top + "/.Trash-" + uid(), "x");
    const QString file = drive.song("Lied.rare", "Lied");
    // The home trash cannot be made either: a file stands in its place.
    QDir(Trash::folder()).removeRecursively();
    // The parent folder must exist, or the blocking file could not be written.
    QDir().mkpath(QFileInfo(Trash::folder()).absolutePath());
    TestSupport::writeFile(Trash::folder(), "x");

    EXPECT_EQ(Trash::moveToTrash(file), QString());
    EXPECT_EQ(TestSupport::readFile(file), "Lied");
    // Clears the way again for tests that need the home trash.
    QFile::remove(Trash::folder());
}

TEST(Trash, AMountedDriveIsFoundByItsDevice) {
    TestSupport::MountedDrive drive;
    if (!drive.mounted)
        GTEST_SKIP() << "cannot mount a tmpfs here (" << drive.why.toStdString()
                     << "); the pretended drives above cover the choice of the trash";
    QDir(drive.top).mkpath("a/b");
    const Trash::Volume inside = Trash::volumeOf(drive.top + "/a/b");
    EXPECT_EQ(inside.topdir, drive.top);
    // The device number tells the mounted drive from the one holding the home folder.
    EXPECT_NE(inside.device, Trash::volumeOf(TestSupport::homeDir()).device);
    // The top folder belongs to its own drive and does not lead on to its parent.
    EXPECT_EQ(Trash::volumeOf(drive.top).topdir, drive.top);
}

} // namespace
