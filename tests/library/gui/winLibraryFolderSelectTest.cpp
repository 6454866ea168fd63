/*
 * Drives the window that asks at the first start where the library shall live: 0 is the Documents
 * folder, 1 the program folder and 2 a folder of the user's own. It counts songs and pictures to
 * describe the choices, offers to copy the sample library into an empty one, and on "Fertig" sets
 * prefs::libraryrootfolder and the folders in App(). The program folder, the preferences and the
 * Documents folder are shared by all tests, so they are prepared before the window is made. After
 * a change on disk a test calls aktuaSubtext() to have the window count again.
 */
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "library/LibraryFolderChoice.h"
#include "library/LibraryFolders.h"
#include "library/LibraryLoading.h"
#include "library/cRareNode.h"
#include "library/gui/winLibraryFolderSelect.h"
#include "prefs/prefs.h"
#include "shell/AppState.h"
#include "support/FakeChoosers.h"
#include "support/FakeDialogs.h"
#include "support/TestSupport.h"

namespace {

// %1 in the pattern runs from 0 to count - 1, so a count of 3 gives lied0 to lied2. A count of 0
// makes just the empty folder. The content is a bare "x", as these tests go by file names.
void fill(const QString& folder, int count, const QString& pattern) {
    QDir().mkpath(folder);
    for (int i = 0; i < count; ++i)
        TestSupport::writeFile(QDir(folder).filePath(pattern.arg(i)), "x");
}

// A program folder with a sample library, and the chooser over it.
class Chooser : public ::testing::Test {
protected:
    void SetUp() override {
        fill(program.path() + "/Folien", 3, "lied%1.rare");
        // The hidden file is included in the estimate, hence "ca. 4 Lieder" for three visible
        // songs, but it is not copied.
        TestSupport::writeFile(program.path() + "/Folien/.versteckt.rare", "x");
        fill(program.path() + "/Pictures", 2, "bild%1.png");
        fill(program.path() + "/Vorlagen", 1, "vorlage%1.chvl");
        // Nine songs here against the few in "Folien" make the captions tell which of the two
        // folders was counted.
        fill(program.path() + "/Songs", 9, "s%1.rare");
        // This has to come before instance(), so that the window finds the test's folder and not
        // the real one.
        Library::setProgramFolderForTesting(program.path());
        prefs::libraryrootfolder.clear();
        // The test program shares one home: start without a Documents folder.
        QDir(QFileInfo(Library::documentsLibraryFolder()).absolutePath()).removeRecursively();
        window = winLibraryFolderSelect::instance();
        window->show();
        // Leaves the first page for page 1, the one with the choices.
        QTest::mouseClick(window->PushButton1, Qt::LeftButton);
    }
    void TearDown() override {
        // Some tests end with the window still open. Deleting it lets the next SetUp() begin with
        // a new one in its first state.
        delete window;
        Library::setProgramFolderForTesting(QString());
    }
    // Sets what the folder chooser will answer. It has to be called before the click that opens
    // the chooser, and a null string plays a cancelled chooser.
    void pick(const QString& folder) { folders.answer = folder; }
    // A click on the label's text: the buttons are wider than their captions.
    void choose(int index) { window->rbFolder[index]->click(); }

    QTemporaryDir program;
    FakeFileChooser folders;
    winLibraryFolderSelect* window = nullptr;
};

TEST_F(Chooser, OffersTheSampleLibraryForAnEmptyDocumentsLibrary) {
    EXPECT_EQ(window->plSelect->currentIndex(), 1);
    EXPECT_EQ(window->stFldr[1]->text(),
              QStringLiteral("Diese Option wird nicht empfohlen. Die Bibliothek befindet sich in "
                             "dem Ordner, in dem sich die chorallumiant-Programmdatei befindet und "
                             "enthält ca. 4 Lieder und 2 Bilder."));
    EXPECT_EQ(window->stFldr[0]->text(),
              QStringLiteral("Dieser Ordner befindet sich in ihrem Benutzerordner.\nSie können "
                             "ca. 4 Lieder und 2 Bilder aus dem Programmordner kopieren."));
    EXPECT_EQ(window->stFldr[2]->text(), QStringLiteral("Eigenen Ordner auswählen."));
    EXPECT_TRUE(window->chkCopyFiles->isEnabled());
    EXPECT_TRUE(window->chkCopyFiles->isChecked());

    // The user's last check comes back with the offer.
    window->chkCopyFiles->click();
    choose(1);
    // The sample library already lies in the program folder, so there is nothing to copy and the
    // box is disabled and unchecked.
    EXPECT_FALSE(window->chkCopyFiles->isEnabled());
    EXPECT_FALSE(window->chkCopyFiles->isChecked());
    EXPECT_FALSE(window->pbFolderSelect->isEnabled());
    choose(0);
    EXPECT_TRUE(window->chkCopyFiles->isEnabled());
    EXPECT_FALSE(window->chkCopyFiles->isChecked());

    // A Documents library counts the songs of the folder it will use: "Songs" where it has no
    // "Folien" (as a library the program made keeps them), else "Folien".
    const QString docs = Library::documentsLibraryFolder();
    fill(docs + "/Songs", 2, "x%1.rare");
    window->aktuaSubtext();
    // Two songs are enough for the library not to count as empty, so copying is no longer offered.
    EXPECT_FALSE(window->chkCopyFiles->isEnabled());
    fill(docs + "/Pictures", 5, "p%1.png");
    window->aktuaSubtext();
    EXPECT_EQ(window->stFldr[0]->text(),
              QStringLiteral("Dieser Ordner befindet sich in ihrem Benutzerordner. Die Bibliothek "
                             "enthält ca. 2 Lieder und 5 Bilder."));
    fill(docs + "/Folien", 3, "y%1.rare");
    window->aktuaSubtext();
    // Once "Folien" exists it is counted alone: 3 songs, not 5 together with those in "Songs".
    EXPECT_TRUE(window->stFldr[0]->text().endsWith("ca. 3 Lieder und 5 Bilder."));
    EXPECT_FALSE(window->chkCopyFiles->isEnabled());
}

TEST_F(Chooser, ProgramFolderWithoutFolienCountsSongsButCopiesNothingFromThem) {
    QDir(program.path() + "/Folien").removeRecursively();
    window->aktuaSubtext();
    EXPECT_TRUE(window->stFldr[1]->text().endsWith("ca. 9 Lieder und 2 Bilder."));
    QTest::mouseClick(window->pbFertig, Qt::LeftButton);
    // The caption counted nine songs in "Songs", but copying takes songs from "Folien", which is
    // gone. The pictures are copied nevertheless.
    EXPECT_TRUE(Library::visibleNames(App().foFolien).isEmpty());
    EXPECT_EQ(Library::visibleNames(App().foPictures), (QStringList{"bild0.png", "bild1.png"}));
}

TEST_F(Chooser, FertigMakesTheDocumentsLibraryCopiesAndReportsNameClashes) {
    const QString docs = Library::documentsLibraryFolder();
    ASSERT_FALSE(QFileInfo::exists(QFileInfo(docs).absolutePath())); // no Documents folder yet
    // With "Songs" present and no "Folien", the library will use "Songs" for its songs, and the
    // copies from the program's "Folien" have to land there.
    QDir().mkpath(docs + "/Songs");
    // No songs and no pictures: still an empty library, the copy is offered. A template of the
    // user's own keeps its name.
    QDir().mkpath(docs + "/Templates");
    TestSupport::writeFile(docs + "/Templates/vorlage0.chvl", "mine");
    window->aktuaSubtext();
    ASSERT_TRUE(window->chkCopyFiles->isEnabled());
    QTest::mouseClick(window->pbFertig, Qt::LeftButton);

    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(prefs::libraryrootfolder, docs);
    EXPECT_EQ(App().foFolien, docs + "/Songs");
    EXPECT_EQ(Library::visibleNames(App().foFolien),
              (QStringList{"lied0.rare", "lied1.rare", "lied2.rare"}));
    EXPECT_FALSE(QFileInfo::exists(docs + "/Songs/.versteckt.rare"));
    // The program's "Vorlagen" are copied into the "Templates" that the user already has. The
    // clashing file keeps its content "mine" instead of the "x" of the sample.
    EXPECT_EQ(Library::visibleNames(docs + "/Templates"), QStringList{"vorlage0.chvl"});
    EXPECT_EQ(TestSupport::readFile(docs + "/Templates/vorlage0.chvl"), "mine");
    // The clash is reported once, and it stops neither the other copies nor the closing of the
    // window.
    ASSERT_EQ(FakeDialogs::instance().errors.size(), 1);
    EXPECT_EQ(FakeDialogs::instance().errors[0].message,
              QStringLiteral("Die Datei \"vorlage0.chvl\" konnte nicht kopiert werden, da im "
                             "Zielordner schon eine Datei mit selben Namen existiert."));
}

TEST_F(Chooser, APickedSongsFolderBecomesItsLibrary) {
    QTemporaryDir user;
    // Pictures and templates beside "Songs" show that "Bib" is the library itself. Picking "Songs"
    // therefore moves up to "Bib" without a question.
    fill(user.path() + "/Bib/Pictures", 0, "");
    fill(user.path() + "/Bib/Vorlagen", 0, "");
    fill(user.path() + "/Bib/Songs", 0, "");
    pick(user.path() + "/Bib/Songs");
    // Selecting this choice opens the folder chooser at once, with no extra click on its button.
    choose(2);
    ASSERT_EQ(folders.asked.size(), 1);
    EXPECT_TRUE(folders.asked[0].folder);
    EXPECT_EQ(folders.asked[0].choice.title, "Bibliotheksordner auswählen");
    EXPECT_EQ(folders.asked[0].choice.acceptCaption, "Auswählen");
    EXPECT_EQ(window->selFldr, user.path() + "/Bib");
    EXPECT_TRUE(window->pbFolderSelect->isEnabled());
    EXPECT_TRUE(FakeDialogs::instance().questions.isEmpty());
    // "Bib" has its folders but no files, so it is described as a library still to be made and the
    // copy is offered.
    EXPECT_EQ(window->stFldr[2]->text(),
              QStringLiteral("Die Bibliothek wird im Ordner \"Bib\" angelegt. Sie können ca. 4 "
                             "Lieder und 2 Bilder aus dem Programmordner kopieren."));
    EXPECT_TRUE(window->chkCopyFiles->isEnabled());

    // A "Folien" that holds a "Folien" itself is taken as it is.
    fill(user.path() + "/Folien/Folien", 1, "l%1.rare");
    pick(user.path() + "/Folien");
    QTest::mouseClick(window->pbFolderSelect, Qt::LeftButton);
    EXPECT_EQ(window->selFldr, user.path() + "/Folien");
    // The one song inside makes it an existing library, so its content is counted and nothing is
    // offered for copying.
    EXPECT_EQ(window->stFldr[2]->text(), QStringLiteral("Die Bibliothek im Ordner \"Folien\" "
                                                        "enthält ca. 1 Lieder und 0 Bilder."));
    EXPECT_FALSE(window->chkCopyFiles->isEnabled());

    // A songs folder without pictures and templates beside it: the question decides.
    fill(user.path() + "/Andere/Folien", 0, "");
    pick(user.path() + "/Andere/Folien");
    // Answer 1 is the second button, "Nein", so the picked folder itself is kept. The next click
    // has no queued answer and gets "Ja", which moves up to "Andere".
    FakeDialogs::instance().answerNext(1);
    QTest::mouseClick(window->pbFolderSelect, Qt::LeftButton);
    EXPECT_EQ(window->selFldr, user.path() + "/Andere/Folien");
    ASSERT_EQ(FakeDialogs::instance().questions.size(), 1);
    const QuestionRequest& q = FakeDialogs::instance().questions[0];
    EXPECT_TRUE(q.question.contains(QStringLiteral("eine Ebene höher (\"Andere\")")));
    EXPECT_EQ(q.caption0, "Ja");
    EXPECT_EQ(q.caption1, "Nein");
    EXPECT_EQ(q.icon, 1);
    EXPECT_TRUE(q.withinWindow);
    QTest::mouseClick(window->pbFolderSelect, Qt::LeftButton); // default answer "Ja"
    EXPECT_EQ(window->selFldr, user.path() + "/Andere");

    // Cancelling a later pick keeps the folder picked before.
    pick(QString());
    QTest::mouseClick(window->pbFolderSelect, Qt::LeftButton);
    EXPECT_EQ(window->selFldr, user.path() + "/Andere");
    EXPECT_TRUE(window->rbFolder[2]->isChecked());
}

TEST_F(Chooser, CancellingTheFirstPickReturnsToTheDocumentsChoice) {
    pick(QString());
    choose(2);
    // No folder had been picked before, so there is none to go back to and the choice falls back
    // to Documents.
    EXPECT_TRUE(window->selFldr.isEmpty());
    EXPECT_TRUE(window->rbFolder[0]->isChecked());
    EXPECT_FALSE(window->pbFolderSelect->isEnabled());
}

TEST_F(Chooser, RefusesARootThatCannotBeMadeAndStaysOpen) {
    QTemporaryDir user;
    // A plain file stands where a parent folder would be needed, so making the folder below it has
    // to fail whatever rights the user has.
    TestSupport::writeFile(user.path() + "/datei", "x");
    pick(user.path() + "/datei/unmoeglich");
    choose(2);
    QTest::mouseClick(window->pbFertig, Qt::LeftButton);
    EXPECT_TRUE(window->isVisible());
    // The preference is left empty after the failure, and the window stays open for another try.
    EXPECT_TRUE(prefs::libraryrootfolder.isEmpty());
    EXPECT_EQ(FakeDialogs::instance().messages,
              QStringList{"Es ist ein Fehler beim auswählen der Bibliothek aufgetreten."});

    // A picked folder deleted meanwhile is made again.
    pick(user.path() + "/neu");
    // The own-folder choice is still selected, so its button is enabled and a new folder can be
    // picked right away.
    QTest::mouseClick(window->pbFolderSelect, Qt::LeftButton);
    QTest::mouseClick(window->pbFertig, Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(prefs::libraryrootfolder, user.path() + "/neu");
    EXPECT_TRUE(QFileInfo(user.path() + "/neu").isDir());
}

TEST_F(Chooser, EscapeDoesNotCloseIt) {
    // No library folder is set yet at this point, so the window has to stay until a choice is
    // made.
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());
}

// The sample library that ships in the program folder: a first start that takes the
// preselected choice copies it into the Documents library and loads it.
TEST(SampleLibrary, AFirstStartCopiesAndLoadsIt) {
    // CHOR_FIXTURES has to be a string literal, as it is joined to the rest of the path at compile
    // time.
    const QString shipped = QStringLiteral(CHOR_FIXTURES "/../../programfolder");
    // This test does without the fixture, so it empties the Documents folder and sets the shared
    // state by hand.
    QDir(QFileInfo(Library::documentsLibraryFolder()).absolutePath()).removeRecursively();
    ASSERT_TRUE(QFileInfo(shipped + "/Folien").isDir());
    Library::setProgramFolderForTesting(shipped);
    prefs::libraryrootfolder.clear();
    winLibraryFolderSelect* window = winLibraryFolderSelect::instance();
    window->show();
    QTest::mouseClick(window->PushButton1, Qt::LeftButton);
    QTest::mouseClick(window->pbFertig, Qt::LeftButton);
    delete window;
    // The program folder is set back before loading. The songs read below come from the copy,
    // which prefs::libraryrootfolder now points to.
    Library::setProgramFolderForTesting(QString());

    Library::createLibraryFolders();
    Library::readFirstFoils(nullptr);
    EXPECT_TRUE(FakeDialogs::instance().errors.isEmpty());
    const int shippedSongs = int(Library::visibleNames(shipped + "/Folien").size());
    // The number of songs is taken from the folder, so it may grow without touching the test. The
    // lower bound is needed because an empty folder would satisfy the comparison below as well.
    EXPECT_GE(shippedSongs, 8);
    EXPECT_EQ(App().folien.count(), shippedSongs);
    QSet<QString> languages;
    for (const auto& e : App().folien) {
        const cFoliePtr song = e.value->rare();
        // A song that cannot be loaded ends the test here, since the lines below use the pointer.
        // The key in the message names the file.
        ASSERT_NE(song, nullptr) << e.key.toStdString();
        EXPECT_FALSE(song->readIncomplete()) << e.key.toStdString();
        EXPECT_GE(song->strophen.size(), 2) << e.key.toStdString();
        EXPECT_FALSE(e.value->stitel().isEmpty());
        languages.insert(e.value->sprache());
    }
    EXPECT_TRUE(languages.contains("Deutsch"));
    EXPECT_TRUE(languages.contains("Englisch"));
    // Nothing in this test adds books or categories directly. They are registered as the songs are
    // read.
    EXPECT_GE(App().buecher.count(), 2);
    EXPECT_GE(App().kategorien.count(), 2);
    EXPECT_FALSE(Library::visibleNames(App().foPictures).isEmpty());
}

} // namespace
