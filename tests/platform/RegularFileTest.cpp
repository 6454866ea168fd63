#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/RegularFile.h"
#include "support/TestSupport.h"

namespace {

// What lies in a shared folder when it is read: anything but a regular file is refused before
// a byte is read, and no read goes past its bound plus one byte.
TEST(RegularFile, ReadsOnlyARegularFileWithinItsBound) {
    QTemporaryDir dir;
    const QString song = dir.filePath("Lied.rare");
    TestSupport::writeFile(song, "zehn Bytes");
    const QString fifo = dir.filePath("Rohr.rare");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString zero = dir.filePath("Null.rare");
    ASSERT_TRUE(QFile::link("/dev/zero", zero));
    const QString linked = dir.filePath("Verweis.rare");
    ASSERT_TRUE(QFile::link(song, linked));
    // A regular file whose size says 0 but whose reading gives more: it is only known to be
    // too large while it is read, as a file that grows meanwhile.
    const QString growing = QStringLiteral("/proc/self/status");
    const struct Case {
        QString path;
        qint64 limit;
        RegularFile::Outcome outcome;
        QByteArray bytes;
        // The program's own files are read only where they stand.
        RegularFile::Links links = RegularFile::Links::Followed;
    } cases[] = {
        {song, 10, RegularFile::Ok, "zehn Bytes"},
        {song, 9, RegularFile::TooLarge, {}},
        {linked, 10, RegularFile::Ok, "zehn Bytes"},
        {fifo, 1000, RegularFile::NotRegular, {}},
        {zero, 1000, RegularFile::NotRegular, {}},
        {dir.path(), 1000, RegularFile::NotRegular, {}},
        {dir.filePath("fehlt.rare"), 1000, RegularFile::Missing, {}},
        {song + "/darunter", 1000, RegularFile::Missing, {}},
        {QString(), 1000, RegularFile::Missing, {}},
        {growing, 16, RegularFile::TooLarge, {}},
        {song, 10, RegularFile::Ok, "zehn Bytes", RegularFile::Links::NotFollowed},
        {linked, 10, RegularFile::NotRegular, {}, RegularFile::Links::NotFollowed},
        {fifo, 1000, RegularFile::NotRegular, {}, RegularFile::Links::NotFollowed},
        {dir.filePath("fehlt.rare"),
         1000,
         RegularFile::Missing,
         {},
         RegularFile::Links::NotFollowed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString() + " " + std::to_string(c.limit));
        const RegularFile::Result read = RegularFile::read(c.path, c.limit, c.links);
        EXPECT_EQ(read.outcome, c.outcome);
        EXPECT_EQ(read.bytes, c.bytes);
    }
    const RegularFile::Result whole = RegularFile::read(growing, 1024 * 1024);
    EXPECT_EQ(whole.outcome, RegularFile::Ok);
    EXPECT_TRUE(whole.bytes.startsWith("Name:"));
}

} // namespace
