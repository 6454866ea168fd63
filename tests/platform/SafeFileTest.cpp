#include <QDir>
#include <gtest/gtest.h>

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
    SafeFile::Result written;
    {
        TestSupport::ScopedFileSizeLimit limit(64);
        written = SafeFile::write(path("b.txt"), QByteArray(1000, 'x'));
    }
    EXPECT_FALSE(written);
    EXPECT_NE(written.error, QFileDevice::NoError);
    EXPECT_FALSE(written.errorString.isEmpty());
    EXPECT_EQ(TestSupport::readFile(path("b.txt")), "old");
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(TestSupport::homeDir()).entryList({"b.txt*"}, QDir::Files | QDir::Hidden),
              QStringList{"b.txt"});
}

TEST(SafeFile, AMissingFolderFails) {
    const SafeFile::Result written = SafeFile::write(path("nicht/da/c.txt"), "x");
    EXPECT_FALSE(written);
    EXPECT_FALSE(QFileInfo::exists(path("nicht/da/c.txt")));
}

} // namespace
