/*
 * Checks that a name is joined to a folder only when it names something directly inside it, and
 * that a refused name yields an empty path instead of an error. The helpers that put names in
 * double quotes are covered at the end.
 */
#include <gtest/gtest.h>

#include "platform/PlainName.h"

namespace {

struct NameCase {
    const char* name;
    bool plain;
};

TEST(PlainName, OnlyANameDirectlyInsideTheFolderIsJoined) {
    const NameCase cases[] = {
        {"Lied.rare", true},
        {".versteckt", true},
        {"...", true},
        {"a..b", true},
        {"", false},
        {".", false},
        {"..", false},
        {"../Lied.rare", false},
        {"Unterordner/Lied.rare", false},
        {"/etc/passwd", false},
        {"Lied/", false},
    };
    for (const NameCase& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(isPlainName(name), c.plain) << c.name;
        EXPECT_EQ(fileInFolder(QStringLiteral("/bib/Folien"), name),
                  c.plain ? QStringLiteral("/bib/Folien/") + name : QString())
            << c.name;
    }
}

TEST(PlainName, ANulInsideTheNameIsRefused) {
    // The table above holds C strings, which end at the first NUL, so this name is built from
    // QString parts.
    const QString name = QStringLiteral("Lied") + QChar(0) + QStringLiteral(".rare");
    EXPECT_FALSE(isPlainName(name));
    EXPECT_TRUE(fileInFolder(QStringLiteral("/bib"), name).isEmpty());
}

TEST(PlainName, NoFolderGivesNoPath) {
    // Joined with a slash, an empty folder would turn the name into /Lied.rare, a path at the
    // root.
    EXPECT_TRUE(fileInFolder(QString(), QStringLiteral("Lied.rare")).isEmpty());
}

TEST(PlainName, QuotedPutsTheNameInDoubleQuotes) {
    EXPECT_EQ(quoted(QStringLiteral("Lied.rare")), QStringLiteral("\"Lied.rare\""));
    EXPECT_EQ(quoted(QString()), QStringLiteral("\"\""));
    EXPECT_EQ(quotedFileName(QStringLiteral("/bib/Folien/Lied.rare")),
              QStringLiteral("\"Lied.rare\""));
}

} // namespace
