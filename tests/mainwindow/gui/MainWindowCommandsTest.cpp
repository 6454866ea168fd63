/*
 * Runs commands of the real main window by menu item and checks what comes out of them: printed
 * pages, dialogs, files and editor windows. Songs are put straight into the library with addSong
 * or, for the text export, saved to a temporary one. FakeDialogs and AnsweringSaveAs answer in
 * place of the user, and PrintToPdf gives a PDF whose text is read back. Some effects arrive only
 * after the call has returned, so those checks wait with EXPECT_SOON.
 */
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "exchange/SongListExport.h"
#include "library/LibraryLoading.h"
#include "library/LibraryTestSupport.h"
#include "library/SongListSupport.h"
#include "mainwindow/gui/MainWindow.h"
#include "mainwindow/gui/SongListView.h"
#include "prefs/prefs.h"
#include "shell/Constant.h"
#include "shell/MenuModel.h"
#include "shell/SaveAsDialog.h"
#include "song/cFolie.h"
#include "song/cStrophe.h"
#include "songeditor/gui/SongEditorWindows.h"
#include "songeditor/gui/rareExportWin.h"
#include "songeditor/gui/winRareEdit.h"
#include "support/FakeDialogs.h"
#include "support/PdfText.h"
#include "support/TestSupport.h"
#include "support/gui/PrintToPdf.h"

namespace {

class AnsweringSaveAs final : public SaveAsDialog {
public:
    QString answer;
    QList<SaveAsRequest> requests;
    QString ShowModalWithin(const SaveAsRequest& r) override {
        requests << r;
        return answer;
    }

private:
    // Installs this object as the save dialog for as long as it lives. Being the last member, it
    // is destroyed first, before the answer and the requests.
    Scope installed_{*this};
};

// Returns a list of its own, so TearDown can delete the editors while it walks through it. Qt
// promises no order, so index 0 is used only where a single editor exists.
QList<winRareEdit*> editors() {
    QList<winRareEdit*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* e = qobject_cast<winRareEdit*>(w))
            found.append(e);
    return found;
}

class MainWindowCommands : public ::testing::Test {
protected:
    void TearDown() override {
        // The export dialog points to an editor, so it goes first. Either pointer may be null
        // here, the dialog's or w, and deleting null does nothing.
        delete rareExportWin::existing();
        for (winRareEdit* e : editors())
            delete e;
        delete w.data();
    }
    void openWindow() {
        w = MainWindow::main();
        w->show();
    }
    void select(int row) { w->lbFolien->setCurrentIndex(w->lbFolien->model()->index(row, 1)); }
    bool run(const QString& item) { return w->runMenuHandler(item); }
    QString home(const QString& name) const { return TestSupport::homeDir() + "/" + name; }

    QPointer<MainWindow> w;
};

TEST_F(MainWindowCommands, PrintingTheFilteredListGivesHeadedPagesOfRowsOnly) {
    for (int i = 1; i <= 150; ++i) {
        const QString n = QString::number(i);
        addSong("psalm" + n + ".rare",
                {{"Psalm " + n + " erster Titel", "Psalm " + n + " zweiter Titel",
                  "Psalm " + n + " dritter Titel"},
                 {{"Gesangbuch", n}}});
    }
    addSong("anders.rare", {{"Ein anderes Lied"}});
    prefs::pagesetup = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                   QMarginsF(18, 18, 18, 18), QPageLayout::Point);
    openWindow();
    // The filter works with a delay; printing has to wait until the 150 songs with three titles
    // each give 450 rows and the other song is gone.
    w->efSuche->setText("psalm");
    EXPECT_SOON(w->rowCount() == 450);

    const QString pdf = home("liste.pdf");
    PrintToPdf printer(pdf);
    EXPECT_TRUE(run(MenuNames::AblageDrucken));
    // Sixteen full pages hold 16 * 28 = 448 rows, so the last two rows need page 17.
    const QStringList pages = PdfText::pages(pdf);
    // 450 one-line rows of 10 points advance 2.333 lines of 12 points each: 28 rows fit on
    // the 782 points below the head of a page.
    EXPECT_EQ(pages.size(), 17);
    const QString stand = "Stand: " + SongListExport::standDate(QDate::currentDate());
    int rows = 0;
    for (const QString& page : pages) {
        EXPECT_TRUE(page.contains("Liste der Lieder")) << page.left(200).toStdString();
        EXPECT_TRUE(page.contains(stand));
        // Every expected row contains "Titel" once, so counting the word counts the rows.
        const int onPage = int(page.count("Titel"));
        EXPECT_GT(onPage, 0) << "a page holding only the head";
        rows += onPage;
    }
    EXPECT_EQ(rows, 450);
    EXPECT_FALSE(pages.join("").contains("anderes"));
}

TEST_F(MainWindowCommands, TheBooksColumnStaysInsideAWideRightMargin) {
    addSong("a.rare", {{"Ein Titel"},
                       {{"Gesangbuch für die ganze Gemeinde", "12"},
                        {"Liederheft zum Mitnehmen", "3"},
                        {"Chorbuch", "7"}}});
    prefs::pagesetup = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                   QMarginsF(10, 20, 50, 20), QPageLayout::Point);
    openWindow();
    const QString pdf = home("rand.pdf");
    PrintToPdf printer(pdf);
    run(MenuNames::AblageDrucken);
    const QList<PdfText::Word> words = PdfText::words(pdf);
    // Without any words the loop below would pass with nothing checked.
    ASSERT_FALSE(words.isEmpty());
    // A4 is 595 points wide, so the text must end at 545, with half a point of tolerance.
    const double printableRight = QPageSize(QPageSize::A4).size(QPageSize::Point).width() - 50;
    for (const PdfText::Word& word : words)
        EXPECT_LE(word.xMax, printableRight + 0.5);
}

TEST_F(MainWindowCommands, DeleteAndTheSongExportsActOnTheSelectedRow) {
    addSong("weg.rare", {{"Verschwunden"}});
    openWindow();
    for (const QString& item : {MenuNames::EditClear, MenuNames::ExportierenChorallumiant2,
                                MenuNames::ExportierenTextexportieren})
        run(item);
    EXPECT_TRUE(FakeDialogs::instance().questions.isEmpty());
    EXPECT_TRUE(FakeDialogs::instance().messages.isEmpty()) << "nothing selected";

    select(0);
    FakeDialogs::instance().answerNext(1); // "Löschen": the library has no file for it
    run(MenuNames::EditClear);
    ASSERT_EQ(FakeDialogs::instance().questions.size(), 1);
    EXPECT_EQ(FakeDialogs::instance().questions[0].question,
              "Wollen Sie das Lied \"weg.rare\" wirklich löschen?");
    ASSERT_EQ(FakeDialogs::instance().messages.size(), 1);
    EXPECT_TRUE(FakeDialogs::instance().messages[0].endsWith("Bitte starten Sie das Programm neu"));

    FakeDialogs::instance().clear();
    // The failed deletion leaves the song listed and selected, so both exports act on it and fail
    // at the missing file.
    run(MenuNames::ExportierenChorallumiant2);
    run(MenuNames::ExportierenChorallumiantXMLDatei);
    EXPECT_EQ(FakeDialogs::instance().messages,
              QStringList({"Fehler in main:ExportierenChorallumiant2",
                           "Fehler in main:ExportierenChorallumiantXMLDatei"}))
        << "the song's file is gone";
}

// Saves one song to a real file and reads it into the library before the window opens, so row 0 is
// that song. TearDown deletes the windows before the members go, so the host and the library
// folder outlast them.
class TextExport : public MainWindowCommands {
protected:
    void SetUp() override {
        cFolie song;
        song.titel = QStringList{"Großer Gott", "Te Deum"};
        song.setid();
        song.Copyright = "gemeinfrei";
        for (const auto& [key, text] : {std::pair<QString, QString>{"1", "Großer Gott"},
                                        std::pair<QString, QString>{"2", "Alles, was dich"}}) {
            auto s = std::make_shared<cStrophe>();
            s->key = key;
            s->text = text;
            song.strophen.append(s);
        }
        // The items are positions in strophen counted from 0, not keys: 1, 0, 1 gives the strophes
        // with the keys "2", "1", "2".
        song.rf.first()->item = QStringList{"1", "0", "1"};
        song.file = lib.path("gott.rare");
        ASSERT_FALSE(song.savetofile());
        Library::readFoils();
        openWindow();
        select(0);
    }
    rareExportWin* exportFromMenu() {
        run(MenuNames::ExportierenTextexportieren);
        return rareExportWin::existing();
    }

    TempLibrary lib;
    SongEditorWindows host;
    SongEditorHost::Scope hostScope{host};
    AnsweringSaveAs saveAs;
};

TEST_F(TextExport, OpenSongsEditorIsUsedAndTheFileIsUtf8) {
    rareExportWin* dialog = exportFromMenu();
    ASSERT_TRUE(dialog);
    ASSERT_EQ(editors().size(), 1);
    EXPECT_EQ(dialog->fw, editors()[0]);
    EXPECT_TRUE(dialog->isVisible());
    // With chkAblauf on, the strophes follow the song's order and "2" comes twice; once it is
    // switched off below, each strophe comes once, as stored.
    EXPECT_EQ(dialog->getText().toStdString(),
              "Großer Gott\nTe Deum\n\ngemeinfrei\n\n\n"
              "2:\nAlles, was dich\n\n1:\nGroßer Gott\n\n2:\nAlles, was dich\n\n");

    dialog->PushButton3->click();
    EXPECT_SOON(!rareExportWin::existing());
    EXPECT_EQ(editors().size(), 1) << "the editor stays open";
    dialog = exportFromMenu();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(editors().size(), 1) << "the open editor, no second one";
    EXPECT_TRUE(dialog->chkAblauf->isChecked()) << "a new dialog";

    dialog->chkAblauf->setChecked(false);
    dialog->chkTitel->setChecked(false);
    saveAs.answer = home("gott.txt");
    dialog->pbDatei->click();
    ASSERT_EQ(saveAs.requests.size(), 1);
    EXPECT_EQ(saveAs.requests[0].SuggestedFileName, "Großer Gott.txt");
    EXPECT_EQ(saveAs.requests[0].Title, "Lied exportieren");
    // ß is the bytes C3 9F in UTF-8. The literal is split after them because the e that follows
    // would be read as another hex digit.
    EXPECT_EQ(TestSupport::readFile(home("gott.txt")),
              QByteArray("1:\nGro\xC3\x9F"
                         "er Gott\n\n2:\nAlles, was dich\n\n"));
    EXPECT_SOON(!rareExportWin::existing());

    // The editor's own "Text exportieren ..." opens the dialog on that editor.
    editors()[0]->runMenuHandler(MenuNames::ExportierenTextexportieren);
    ASSERT_TRUE(rareExportWin::existing());
    EXPECT_EQ(rareExportWin::existing()->fw, editors()[0]);
}

TEST_F(TextExport, AFailedWriteIsReportedAndTheDialogStaysOpen) {
    rareExportWin* dialog = exportFromMenu();
    ASSERT_TRUE(dialog);
    saveAs.answer = home("gott.txt");
    TestSupport::writeFile(home("gott.txt"), "alt");
    {
        // The exported text is longer than the limit of 10, so the write fails. The limit has its
        // own block and ends before the checks, which also show that the failed write left the old
        // content "alt" in place.
        TestSupport::ScopedFileSizeLimit limit(10);
        dialog->pbDatei->click();
    }
    EXPECT_EQ(FakeDialogs::instance().messages,
              QStringList{"Die Datei konnte nicht geschrieben werden."});
    EXPECT_TRUE(rareExportWin::existing());
    EXPECT_EQ(TestSupport::readFile(home("gott.txt")), "alt");

    // The editor closes while the dialog is open: nothing is read from it.
    delete editors()[0];
    // The dialog outlives its editor but has no source left, so getText gives an empty string; the
    // clipboard button still closes it.
    EXPECT_EQ(dialog->getText(), "");
    dialog->pbClipboard->click();
    EXPECT_SOON(!rareExportWin::existing());
}

} // namespace
