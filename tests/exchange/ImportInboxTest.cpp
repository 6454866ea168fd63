/*
 * Checks how ImportInbox treats the files of an inbox folder and where it places the wizard
 * window. The file tests build a temporary folder, run a call on it and then look at what is left
 * on disk; where a file is taken, they also look at the parser's slides and at the reports
 * recorded by FakeDialogs. That recorder is one shared instance, so a test that counts reports has
 * to clear it first. The placement tests are plain rectangle arithmetic and need neither a window
 * nor a real screen.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "exchange/ImportInbox.h"
#include "exchange/myImportParser.h"
#include "support/FakeDialogs.h"
#include "support/HostileXml.h"
#include "support/TestSupport.h"

namespace {

using TestSupport::readFixture;
using TestSupport::writeFile;

// Well-formed content of two slides, the first with two texts. The tests compare the first text of
// each slide, so a complete reading shows up as {"A", "C"}.
const QByteArray twoSlides = "<chorallumiantimportfile><slide><text>A</text><text>B</text>"
                             "</slide><slide><text>C</text></slide></chorallumiantimportfile>";

QStringList names(const QStringList& paths) {
    QStringList out;
    for (const QString& p : paths)
        out.append(QFileInfo(p).fileName());
    return out;
}

// Hidden entries count too, so a leftover dot file or an empty "Fehlerhaft" folder is noticed when
// the inbox should be empty.
QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

TEST(ImportInbox, TakesVisibleChimFilesInNameOrder) {
    QTemporaryDir dir;
    // The suffix matches in any letter case. The hidden ".c.chim" and "x.chim.bak", which only
    // contains the suffix, must stay out.
    for (const char* name : {"b.CHIM", "a.chim", "notes.txt", ".c.chim", "x.chim.bak", "Z.Chim"})
        writeFile(dir.filePath(QString::fromUtf8(name)), twoSlides);
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Fehlerhaft")));
    // A matching name in the subfolder must not be listed, or files already put aside would be
    // offered again.
    writeFile(dir.filePath(QStringLiteral("Fehlerhaft/d.chim")), twoSlides);
    // Nothing named "gone" is created, so this link matches by name but leads to no file.
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("gone")),
                            dir.filePath(QStringLiteral("dangling.chim"))));

    // The order ignores letter case; by character code "Z.Chim" would come before "a.chim".
    EXPECT_EQ(names(ImportInbox::importFiles(dir.path())),
              (QStringList{"a.chim", "b.CHIM", "Z.Chim"}));
    // QDir takes an empty path as the current directory, so an unset folder needs its own answer:
    // no files.
    EXPECT_TRUE(ImportInbox::importFiles(QString()).isEmpty());
}

// A file leaves the inbox once it was taken: deleted when it was read, kept in "Fehlerhaft"
// when it is damaged, with the report saying where it went.
TEST(ImportInbox, TakingAFileDeletesItOrKeepsTheDamagedOne) {
    // The field read is the expected result of takeFile. It does not say that the file was intact:
    // "kaputt.chim" gives true together with a report. An empty message means no report, and the
    // file is then deleted instead of kept.
    struct Case {
        const char* name;
        QByteArray content; // empty: a file too large to be read
        bool read;
        QStringList slides; // first text of each slide
        QString message;
        QString detailPart; // "" when there is no entry
    };
    // A refused file leaves the slide "vorher" in place, while a file that was read replaces it
    // even with nothing, as "leer.chim" and "lied.chim" show.
    const Case cases[] = {
        {"gut.chim", twoSlides, true, {"A", "C"}, "", ""},
        {"kaputt.chim",
         readFixture("importfile/broken.chim"),
         true,
         {"A", "B", ""},
         "Fehler beim Einlesen der Datei \"kaputt.chim\".",
         "die Datei hat einen ungültigen Aufbau.\n\nZeile: 5, Spalte: "},
        {"lied.chim",
         readFixture("importfile/wrong-root.chim"),
         true,
         {},
         "Fehler beim Einlesen der Datei \"lied.chim\".",
         "die Datei hat einen ungültigen Aufbau."},
        {"leer.chim", "", true, {}, "Fehler beim Einlesen der Datei \"leer.chim\".", "Zeile: "},
        // Half a million slides froze the wizard: the first ones are offered, the file kept.
        {"voll.chim",
         "<chorallumiantimportfile>" +
             QByteArray("<slide><text>x</text></slide>").repeated(myImportParser::maxSlides + 5) +
             "</chorallumiantimportfile>",
         true, QStringList(myImportParser::maxSlides, QStringLiteral("x")),
         "Die Datei \"voll.chim\" hat zu viele Folien für ein Lied.",
         "Angeboten werden die ersten 1000 Folien."},
        // Refused before any reading: nothing to offer, the slides before stay.
        {"attlist.chim",
         HostileXml::attributeLists(1000, "chorallumiantimportfile") + twoSlides,
         false,
         {"vorher"},
         "Fehler beim Einlesen der Datei \"attlist.chim\".",
         "Dokumenttyp"},
        {"utf7.chim",
         HostileXml::inUtf7(twoSlides),
         false,
         {"vorher"},
         "Fehler beim Einlesen der Datei \"utf7.chim\".",
         "Zeichenkodierung \"UTF-7\""},
        {"riesig.chim",
         QByteArray(),
         false,
         {"vorher"},
         "Die Datei \"riesig.chim\" konnte nicht geöffnet werden.",
         "Möglicherweise ist sie schon geöffnet."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDialogs::instance().clear();
        QTemporaryDir dir;
        const QString path = dir.filePath(QString::fromUtf8(c.name));
        // Only a null array selects the oversized file. The "" of "leer.chim" is empty but not
        // null, so it is written as a file of zero bytes.
        if (c.content.isNull()) {
            QFile big(path);
            ASSERT_TRUE(big.open(QIODevice::WriteOnly));
            // One byte past the limit is the smallest size to be refused; resize sets it without
            // the test holding that much content in memory.
            ASSERT_TRUE(big.resize(myImportParser::maxFileSize + 1));
        } else {
            writeFile(path, c.content);
        }
        auto item = std::make_shared<myImportParser>();
        // This slide shows whether takeFile replaced the list or left it alone.
        item->slides.append(cPPTSlide{{"vorher"}, {0}, {true}});

        EXPECT_EQ(ImportInbox::takeFile(path, item), c.read);
        QStringList firstTexts;
        // value(0) gives an empty string for a slide without texts instead of reading out of
        // range.
        for (const cPPTSlide& s : item->slides)
            firstTexts.append(s.text.value(0));
        EXPECT_EQ(firstTexts, c.slides);

        EXPECT_FALSE(QFile::exists(path));
        const auto& errors = FakeDialogs::instance().errors;
        if (c.message.isEmpty()) {
            EXPECT_TRUE(errors.isEmpty());
            // The folder must be completely empty: taking a good file may not create "Fehlerhaft"
            // either.
            EXPECT_EQ(entries(dir.path()), QStringList());
            continue;
        }
        // errors[0] is read next, so a wrong count has to stop here. This ends the whole test,
        // including the rows still to come.
        ASSERT_EQ(errors.size(), 1);
        EXPECT_EQ(errors[0].message, c.message);
        EXPECT_TRUE(errors[0].detail.contains(c.detailPart)) << errors[0].detail.toStdString();
        EXPECT_TRUE(errors[0].detail.endsWith(QStringLiteral("\n\n") + ImportInbox::movedNote));
        // Moved whole, byte for byte.
        const QString kept = dir.filePath(QStringLiteral("Fehlerhaft/") + c.name);
        ASSERT_TRUE(QFile::exists(kept));
        if (!c.content.isNull()) {
            EXPECT_EQ(TestSupport::readFile(kept), c.content);
        }
    }
}

// When the name is taken, a number goes in front of it: with "d.chim" and "0d.chim" present the
// next free name is "1d.chim". The three contents differ, so an overwritten or swapped file would
// show.
TEST(ImportInbox, DamagedFilesNeverReplaceKeptOnes) {
    QTemporaryDir dir;
    const QString damaged = dir.filePath(QStringLiteral("Fehlerhaft"));
    ASSERT_TRUE(QDir().mkpath(damaged));
    writeFile(damaged + QStringLiteral("/d.chim"), "erste");
    writeFile(damaged + QStringLiteral("/0d.chim"), "zweite");
    const QString path = dir.filePath(QStringLiteral("d.chim"));
    writeFile(path, "dritte");

    EXPECT_EQ(ImportInbox::moveToDamaged(path), damaged + QStringLiteral("/1d.chim"));
    EXPECT_EQ(TestSupport::readFile(damaged + QStringLiteral("/d.chim")), "erste");
    EXPECT_EQ(TestSupport::readFile(damaged + QStringLiteral("/0d.chim")), "zweite");
    EXPECT_EQ(TestSupport::readFile(damaged + QStringLiteral("/1d.chim")), "dritte");
    EXPECT_FALSE(QFile::exists(path));
}

// When there is nowhere to keep a damaged file, it stays in the inbox and the report does
// not claim it was moved.
TEST(ImportInbox, ADamagedFileThatCannotBeMovedStays) {
    FakeDialogs::instance().clear();
    QTemporaryDir dir;
    // A plain file occupies the folder's name, so the folder cannot be created and the move has to
    // fail.
    writeFile(dir.filePath(QStringLiteral("Fehlerhaft")), "ein Dokument, kein Ordner");
    const QString path = dir.filePath(QStringLiteral("d.chim"));
    writeFile(path, readFixture("importfile/broken.chim"));
    auto item = std::make_shared<myImportParser>();

    // Still true, because the result speaks of the reading and not of the move.
    EXPECT_TRUE(ImportInbox::takeFile(path, item));
    EXPECT_EQ(TestSupport::readFile(path), readFixture("importfile/broken.chim"));
    ASSERT_EQ(FakeDialogs::instance().errors.size(), 1);
    EXPECT_FALSE(FakeDialogs::instance().errors[0].detail.contains(ImportInbox::movedNote));
}

TEST(ImportInbox, WizardGoesBelowTheEditorOnTheMainScreen) {
    const QRect screen(0, 0, 1280, 1024);
    struct Case {
        QRect editor;
        int gap;
        QPoint expected;
    };
    // The x value is the editor's left edge plus 10, the y value its top, height and gap: 100 +
    // 496 + 20 = 616. In the third row 514 + 500 + 20 = 1034 lies past the screen's 1024, so the
    // top becomes 994, 30 px above the bottom. The last row's 1004 is lower than 994 but still on
    // the screen, so it is kept.
    const Case cases[] = {
        {QRect(100, 100, 600, 496), 20, QPoint(110, 616)},
        {QRect(100, 100, 600, 496), 40, QPoint(110, 636)},
        // The editor ends 10 px above the screen's bottom: the wizard's top lies below it.
        {QRect(0, 514, 600, 500), 20, QPoint(10, 994)},
        {QRect(50, 400, 600, 604), 0, QPoint(60, 1004)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImportInbox::belowEditor(c.editor, c.gap, screen), c.expected)
            << c.editor.top() << " " << c.gap;
}

TEST(ImportInbox, WizardIsKeptOnTheScreenOfItsCorner) {
    // The heights differ on purpose: a wizard ending at 868 fits the first screen but not the
    // second, so measuring against the wrong screen would show.
    const QList<QRect> screens = {QRect(0, 0, 1280, 1024), QRect(1280, 0, 1024, 768)};
    struct Case {
        QRect wizard;
        int top;
    };
    // The shift is the overhang less 2 px. In the first row 873 + 201 = 1074 passes 1024 by 50, so
    // the top goes from 873 to 825; on the second screen 868 passes 768 by 100, so 667 becomes
    // 569.
    const Case cases[] = {
        // Bottom 50 px below the main screen's bottom: up 48.
        {QRect(100, 873, 452, 201), 825},
        {QRect(100, 500, 452, 201), 500},
        // On the second screen, 100 px below its bottom.
        {QRect(1400, 667, 452, 201), 569},
        // Corners exactly on an edge or on no screen stay.
        {QRect(0, 900, 452, 201), 900},
        {QRect(100, 0, 452, 2000), 0},
        {QRect(3000, 900, 452, 201), 900},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImportInbox::keptOnScreen(c.wizard, screens), c.top)
            << c.wizard.left() << "," << c.wizard.top();
}

} // namespace
