/*
 * Drives the song list export from the menu entry to the finished file, with a scripted save
 * dialog standing in for one the user would answer. The fixture writes two songs and opens the
 * main window; a test then opens the export dialog, sets the path the save dialog is to return and
 * clicks OK. That answer has to be set before the click, because the click asks for the name and
 * writes within the same call.
 */
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "exchange/SongListExport.h"
#include "exchange/gui/winExportMain.h"
#include "library/SongListSupport.h"
#include "mainwindow/gui/MainWindow.h"
#include "shell/MenuModel.h"
#include "shell/SaveAsDialog.h"
#include "shell/gui/ChorMenuBar.h"
#include "support/FakeDialogs.h"
#include "support/TestSupport.h"
#include "widgets/lxPopUpMenu.h"

namespace {

// Returns the preset answer and keeps each request for later checks. An empty answer stands for a
// cancelled dialog.
class AnsweringSaveAs final : public SaveAsDialog {
public:
    QString answer;
    QList<SaveAsRequest> requests;
    QString ShowModalWithin(const SaveAsRequest& r) override {
        requests << r;
        return answer;
    }

private:
    Scope installed_{*this};
};

class ExportDialog : public ::testing::Test {
protected:
    void SetUp() override {
        addSong("gott.rare", {{"Großer Gott", "Te Deum"}, {{"EG", "331"}}});
        addSong("grace.rare", {{"Amazing Grace"}, {}, {}, {}, {}, "Englisch"});
        w = MainWindow::main();
        w->show();
    }
    // If the window is already gone the QPointer is null, and deleting null does nothing.
    void TearDown() override { delete w.data(); }

    // The menu is refreshed first so that the action's state fits the songs now loaded.
    // EXPECT_TRUE does not end the helper, so the item is tested again before it is triggered.
    winExportMain* openFromMenu() {
        ChorMenuBar* bar = ChorMenuBar::of(w);
        bar->refresh();
        QAction* item = bar->action(MenuNames::ExportierenListe);
        EXPECT_TRUE(item && item->isEnabled());
        if (item)
            item->trigger();
        return winExportMain::existing();
    }
    QString target(const QString& name) const { return TestSupport::homeDir() + "/" + name; }

    AnsweringSaveAs saveAs;
    QPointer<MainWindow> w;
};

TEST_F(ExportDialog, ListeWritesTheRowsTheListShowsIntoTheFileTheSaveDialogNames) {
    winExportMain* dialog = openFromMenu();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), "Exportieren");
    EXPECT_EQ(dialog->size(), QSize(392, 195));
    EXPECT_EQ(dialog->pmtype->currentText(), "HTML-Datei");
    EXPECT_TRUE(dialog->chkSprache->isChecked());
    EXPECT_TRUE(dialog->chkBuecher->isChecked());
    EXPECT_FALSE(dialog->chkVerkn->isChecked());

    w->efSuche->setText("gott");
    // Both titles of the matching song stay, "Te Deum" included, and the other song goes. Waiting
    // here keeps the export from reading the rows before the search has taken effect.
    EXPECT_SOON(w->rowCount() == 2);
    dialog->pmtype->setCurrentIndex(1);
    dialog->chkSprache->setChecked(false);
    saveAs.answer = target("liste.tsv");
    dialog->pbOK->click();
    ASSERT_EQ(saveAs.requests.size(), 1);
    EXPECT_EQ(saveAs.requests[0].SuggestedFileName, "Liste der Lieder.tsv");
    const QByteArray written = TestSupport::readFile(target("liste.tsv"));
    EXPECT_TRUE(written.startsWith("Liedsammlung\nStand: "));
    EXPECT_TRUE(written.endsWith("\n\nGroßer Gott\tEG Nr. 331\nTe Deum\tEG Nr. 331\n"))
        << written.constData();
    EXPECT_SOON(!winExportMain::existing());

    dialog = openFromMenu();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->pmtype->currentIndex(), 0) << "a new dialog starts as the first did";
    EXPECT_TRUE(dialog->chkSprache->isChecked());
    dialog->pmtype->setCurrentIndex(2);
    saveAs.answer.clear();
    dialog->pbOK->click();
    EXPECT_EQ(saveAs.requests.last().SuggestedFileName, "Liste der Lieder.txt");
    EXPECT_SOON(!winExportMain::existing()) << "a cancelled save dialog closes it as well";
    EXPECT_TRUE(FakeDialogs::instance().messages.isEmpty());

    openFromMenu()->pbCancel->click();
    EXPECT_SOON(!winExportMain::existing());
    // One request came from the written list and one from the cancelled save; pbCancel adds none.
    EXPECT_EQ(saveAs.requests.size(), 2);
}

TEST_F(ExportDialog, AFileThatCannotBeWrittenIsReportedAndTheOldOneKept) {
    TestSupport::writeFile(target("liste.html"), "alt");
    winExportMain* dialog = openFromMenu();
    ASSERT_TRUE(dialog);
    saveAs.answer = target("liste.html");
    {
        // The block confines the limit to the click, so the checks after it run without one.
        TestSupport::ScopedFileSizeLimit limit(50);
        dialog->pbOK->click();
    }
    EXPECT_EQ(FakeDialogs::instance().messages,
              QStringList{"Die Datei konnte nicht geschrieben werden."});
    EXPECT_EQ(TestSupport::readFile(target("liste.html")), "alt");
}

} // namespace
