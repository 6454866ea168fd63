#include "support/TestSupport.h"
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "exchange/SyncTestSupport.h"
#include "exchange/gui/SyncFolderDialog.h"
#include "exchange/gui/winSync.h"
#include "shell/AppState.h"
#include "shell/FileTypes.h"
#include "support/FakeDialogs.h"

namespace {

const QString oldStamp = QStringLiteral("2009.3.14.9.5.0");
const QString newStamp = QStringLiteral("2010.12.24.9.5.0");
const QString longTitle = QStringLiteral("Großer Gott, wir loben dich");

struct Chooser final : SyncFolderChooser {
    QString folder;
    QString chooseFolder(const QString&, const QString&) override { return folder; }
};

// A wizard over the fixture's chosen folder, run up to its first page with rows.
struct Wizard {
    explicit Wizard(SyncFixture& f) {
        Library::readFirstFoils(nullptr);
        chooser.folder = f.folder();
        winSync::openAndStart();
        w = winSync::existing();
    }
    // Gone at once: a close request in the middle of a run is not always granted.
    ~Wizard() { delete w.data(); }
    Chooser chooser;
    SyncFolderChooser::Scope scope{chooser};
    QPointer<winSync> w;
};

QStringList rows(const QTreeWidget* list, int column = 0) {
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out.append(list->topLevelItem(i)->text(column));
    return out;
}

bool ticked(const QTreeWidget* list, int row) {
    return list->topLevelItem(row)->checkState(0) == Qt::Checked;
}

void select(QTreeWidget* list, int row) {
    list->setCurrentItem(list->topLevelItem(row));
}

// With CHOR_SCREENSHOTS set to a folder, the wizard as the screen shows it is saved there.
void keepScreenshot(QWidget* w, const QString& name) {
    const QString folder = qEnvironmentVariable("CHOR_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QApplication::processEvents();
    w->screen()->grabWindow(w->winId()).save(folder + u'/' + name + QStringLiteral(".png"));
}

TEST(SyncWizard, AFolderWithNothingNewEndsOnTheClosingPage) {
    SyncFixture f;
    f.library("a.rare", {"A", oldStamp, {"Lied A"}});
    f.chosen("a.rare", {"A", oldStamp, {"Lied A"}});
    FakeLibraryWindow mainWindow;
    Wizard wizard(f);
    winSync* w = wizard.w;
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowModality(), Qt::ApplicationModal);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(w->windowTitle(), "Synchronisieren");
    EXPECT_EQ(w->plSync->currentIndex(), 4);
    EXPECT_SOON(w->height() == 358);
    EXPECT_EQ(w->width(), 570);
    EXPECT_EQ(w->stInfo->text(), "Synchronisation abgeschlossen");
    EXPECT_EQ(w->stFertig->text(),
              "Die Synchronisation ist abgeschlossen.\nEs wurden keine Lieder übernommen.");
    EXPECT_EQ(w->lbErg->topLevelItemCount(), 0);
    keepScreenshot(w, "winSync-4");
    // Texts of one line fit their boxes.
    for (const QLabel* label : w->findChildren<QLabel*>()) {
        if (label->wordWrap())
            continue;
        for (const QString& line : label->text().split(u'\n'))
            EXPECT_LE(label->fontMetrics().horizontalAdvance(line), label->contentsRect().width())
                << line.toStdString();
    }

    // Escape is no way out; "Fertig" is.
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_TRUE(w->isVisible());
    w->PushButton1->click();
    EXPECT_SOON(!wizard.w);
    EXPECT_EQ(mainWindow.calls, (QStringList{"sthchanged", "aktuaFoils"}));
}

TEST(SyncWizard, UpdatedNewAndDuplicateSongsPassTheirPagesIntoTheLibrary) {
    SyncFixture f;
    f.library("lied.rare", {"A", oldStamp, {"Morgenlicht", "Ein neuer Tag"}});
    f.library("nurname.rare", {"L1", oldStamp, {"Kurz"}});
    f.chosen("lied.rare", {"A", newStamp, {"Morgenlicht", "Ein neuer Tag"}});
    f.chosen("fremd.rare", {"F0",
                            "2007.1.5.9.3.7",
                            {"Ganz etwas anderes hier"},
                            {{"Gesangbuch", "12"}, {"Liederheft", ""}}});
    f.chosen("nurname.rare", {"F1", newStamp, {"Neu"}});
    FakeLibraryWindow mainWindow;
    Wizard wizard(f);
    winSync* w = wizard.w;
    ASSERT_TRUE(w);

    // Page 1 shows the first updated song beside the library's.
    EXPECT_EQ(w->plSync->currentIndex(), 1);
    EXPECT_SOON(w->height() == 385);
    EXPECT_EQ(w->stInfo->text(), "Aktualisierte Lieder");
    EXPECT_EQ(rows(w->lbAktua), QStringList{"lied.rare"});
    EXPECT_TRUE(ticked(w->lbAktua, 0));
    EXPECT_EQ(w->GBAktFolder->title(), "Sync-Ordner: lied.rare");
    EXPECT_EQ(w->stAktFldrTitel->text(), "Morgenlicht\nEin neuer Tag");
    EXPECT_EQ(w->stAktFldrDate->text(), "24.12.2010; 9:05,00");
    EXPECT_EQ(w->gbAktLokal->title(), "Lokal: lied.rare");
    EXPECT_EQ(w->stAktLokDate->text(), "14.3.2009; 9:05,00");
    keepScreenshot(w, "winSync-1");
    w->lbAktua->clearSelection();
    EXPECT_EQ(w->GBAktFolder->title(), "Sync-Ordner");
    EXPECT_EQ(w->gbAktLokal->title(), "Lokal");
    EXPECT_EQ(w->stAktLokTitel->text(), " ");
    w->pbWeiter1->click();

    EXPECT_EQ(w->plSync->currentIndex(), 2);
    EXPECT_EQ(w->stInfo->text(), "Neue Lieder");
    EXPECT_EQ(w->height(), 385);
    EXPECT_EQ(rows(w->lbNeu), QStringList{"fremd.rare"});
    EXPECT_EQ(w->GBNeu->title(), "Sync-Ordner: fremd.rare");
    EXPECT_EQ(w->stNeuBuch->text(), "Gesangbuch Nr. 12\nLiederheft");
    EXPECT_EQ(w->stNeuDate->text(), "5.1.2007; 9:03,07");
    keepScreenshot(w, "winSync-2");
    w->pbWeiter2->click();

    // The possible duplicate is proposed to be added: its first choice row is selected.
    EXPECT_EQ(w->plSync->currentIndex(), 3);
    EXPECT_SOON(w->height() == 503);
    EXPECT_EQ(rows(w->lbDup), QStringList{"nurname.rare"});
    EXPECT_TRUE(ticked(w->lbDup, 0));
    EXPECT_EQ(rows(w->lbDupBib), (QStringList{"Hinzufügen", "Ersetze nurname.rare"}));
    EXPECT_EQ(rows(w->lbDupBib, 1), (QStringList{"", "L1"}));
    EXPECT_EQ(w->lbDupBib->currentItem(), w->lbDupBib->topLevelItem(0));
    // The file name is shown whole: its column has at least the list's width but the short
    // id's, and as much more as its longest row needs.
    const QTreeWidgetItem* replace = w->lbDupBib->topLevelItem(1);
    EXPECT_SOON(w->lbDupBib->columnWidth(0) >= 120);
    EXPECT_LE(w->lbDupBib->fontMetrics().horizontalAdvance(replace->text(0)) + 6,
              w->lbDupBib->columnWidth(0));
    keepScreenshot(w, "winSync-3");
    w->pbWeiter3->click();

    EXPECT_EQ(w->plSync->currentIndex(), 4);
    EXPECT_EQ(w->stFertig->text(),
              "Die Synchronisation ist abgeschlossen.\nEs wurden 3 Lieder übernommen.");
    EXPECT_EQ(rows(w->lbErg).size(), 3);
    w->PushButton1->click();
    EXPECT_SOON(!wizard.w);
    // The rescan found the added songs and rebuilt the list itself; the flag set before made
    // the second rebuild.
    for (const char* name : {"lied.rare", "fremd.rare", "0nurname.rare", "nurname.rare"})
        EXPECT_TRUE(App().folien.hasKey(name)) << name;
    EXPECT_TRUE(mainWindow.calls.contains("aktuaFoils"));
    EXPECT_EQ(mainWindow.calls.first(), "sthchanged");
}

TEST(SyncWizard, AChosenCandidateStaysChosenWhenItsRowIsSelectedAgain) {
    SyncFixture f;
    f.library("titel.rare", {"L2", oldStamp, {longTitle}});
    f.library("titelalt.rare", {"L3", oldStamp, {longTitle}});
    f.library("nurname.rare", {"L1", oldStamp, {"Kurz"}});
    f.chosen("nurname.rare", {"F1", newStamp, {"Neu"}});
    f.chosen("titel.rare", {"F2", newStamp, {longTitle}});
    Wizard wizard(f);
    winSync* w = wizard.w;
    ASSERT_TRUE(w);
    ASSERT_EQ(w->plSync->currentIndex(), 3);
    ASSERT_EQ(rows(w->lbDup), (QStringList{"nurname.rare", "titel.rare"}));
    select(w->lbDup, 1);
    EXPECT_EQ(w->run.fAskMode[1], SyncRun::replaceCandidate);
    EXPECT_EQ(w->lbDupBib->currentItem(), w->lbDupBib->topLevelItem(1));
    EXPECT_EQ(w->stDupLokDatei->text(), "titel.rare");

    select(w->lbDupBib, 2);
    EXPECT_EQ(w->run.fAskMode[1], 3);
    EXPECT_EQ(w->stDupLokDatei->text(), "titelalt.rare");
    select(w->lbDup, 0);
    EXPECT_EQ(w->stDupLokDatei->text(), "");
    select(w->lbDup, 1);
    EXPECT_EQ(w->run.fAskMode[1], 3);
    EXPECT_EQ(w->lbDupBib->currentItem(), w->lbDupBib->topLevelItem(2));
    EXPECT_EQ(w->stDupLokDatei->text(), "titelalt.rare");

    // Losing the choice unticks the song and keeps its decision; leaving it out writes the
    // unticked row.
    QTest::mouseClick(w->lbDupBib->viewport(), Qt::LeftButton, {},
                      QPoint(10, w->lbDupBib->viewport()->height() - 5));
    EXPECT_FALSE(ticked(w->lbDup, 1));
    EXPECT_EQ(w->run.fAskMode[1], 3);
    EXPECT_EQ(w->stDupLokDatei->text(), "");
    w->PushButton4->click();
    EXPECT_EQ(w->plSync->currentIndex(), 4);
    EXPECT_EQ(w->stFertig->text(),
              "Die Synchronisation ist abgeschlossen.\nEs wurden keine Lieder übernommen.");
}

TEST(SyncWizard, CancellingThePageOfUpdatedSongsClosesWithoutARescan) {
    SyncFixture f;
    f.library("lied.rare", {"A", oldStamp, {"Lied"}});
    f.chosen("lied.rare", {"A", newStamp, {"Lied"}});
    FakeLibraryWindow mainWindow;
    Wizard wizard(f);
    ASSERT_TRUE(wizard.w);
    ASSERT_EQ(wizard.w->plSync->currentIndex(), 1);
    wizard.w->PushButton2->click();
    EXPECT_SOON(!wizard.w);
    EXPECT_TRUE(mainWindow.calls.isEmpty());
    EXPECT_EQ(TestSupport::readFile(f.lib.path("lied.rare")),
              syncSongXml({"A", oldStamp, {"Lied"}}));
}

// The window manager's close (the wizard asks for no close button, Alt+F4 still closes) in the
// middle of a run: on a later list it acts as "Abbrechen" and shows the closing page, there
// as "Fertig" with the library's rescan, so the song already taken over is in the library.
TEST(SyncWizard, ACloseRequestDuringARunEndsItWithTheRescan) {
    SyncFixture f;
    f.library("lied.rare", {"A", oldStamp, {"Lied"}});
    f.chosen("lied.rare", {"A", newStamp, {"Lied"}});
    f.chosen("fremd.rare", {"F0", newStamp, {"Ganz etwas anderes"}});
    FakeLibraryWindow mainWindow;
    Wizard wizard(f);
    ASSERT_TRUE(wizard.w);
    ASSERT_EQ(wizard.w->plSync->currentIndex(), 1);
    wizard.w->pbWeiter1->click();
    ASSERT_EQ(wizard.w->plSync->currentIndex(), 2);

    EXPECT_FALSE(wizard.w->close());
    ASSERT_TRUE(wizard.w);
    EXPECT_TRUE(wizard.w->isVisible());
    EXPECT_EQ(wizard.w->plSync->currentIndex(), 4);
    EXPECT_TRUE(mainWindow.calls.isEmpty());

    wizard.w->close();
    EXPECT_SOON(!wizard.w);
    EXPECT_EQ(mainWindow.calls.value(0), "sthchanged");
    EXPECT_TRUE(mainWindow.calls.contains("aktuaFoils"));
    EXPECT_EQ(TestSupport::readFile(f.lib.path("lied.rare")),
              syncSongXml({"A", newStamp, {"Lied"}}));
}

// What the progress bar showed each time it was painted, and on which page.
class BarPaints : public QObject {
public:
    explicit BarPaints(winSync* w) : w_(w) { w->pbFiles->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && w_->plSync->currentIndex() == 0)
            texts << w_->pbFiles->text();
        return false;
    }
    QStringList texts;

private:
    winSync* w_;
};

// Taking over many songs shows the progress page, its bar counting "n von m" and painted
// between rows; the next page follows when all are done. The same for the new songs.
TEST(SyncWizard, TakingOverManySongsShowsProgressAndKeepsPainting) {
    constexpr int songs = 40;
    SyncFixture f;
    for (int i = 0; i < songs; ++i) {
        const QString id = QStringLiteral("A%1").arg(i);
        f.library(QStringLiteral("lied%1.rare").arg(i), {id, oldStamp, {"Lied"}});
        f.chosen(QStringLiteral("lied%1.rare").arg(i), {id, newStamp, {"Lied"}});
    }
    for (int i = 0; i < 3; ++i)
        f.chosen(QStringLiteral("neu%1.rare").arg(i),
                 {QStringLiteral("N%1").arg(i),
                  newStamp,
                  {QStringLiteral("Abendstern Nummer %1").arg(i)}});
    FakeLibraryWindow mainWindow;
    const int interval = std::exchange(winSync::paintInterval, 0);
    Wizard wizard(f);
    winSync* w = wizard.w;
    ASSERT_TRUE(w);
    ASSERT_EQ(w->plSync->currentIndex(), 1);
    ASSERT_EQ(w->lbAktua->topLevelItemCount(), songs);
    BarPaints paints(w);
    w->pbWeiter1->click();
    EXPECT_EQ(w->plSync->currentIndex(), 2);
    ASSERT_GE(paints.texts.size(), 2);
    EXPECT_EQ(paints.texts.last(), QStringLiteral("%1 von %1").arg(songs));
    paints.texts.removeDuplicates();
    EXPECT_GE(paints.texts.size(), 3) << "the bar counts up while the songs are taken over";
    for (const QString& text : paints.texts)
        EXPECT_TRUE(text.endsWith(QStringLiteral(" von %1").arg(songs))) << text.toStdString();
    EXPECT_EQ(w->run.stat_copy, songs);

    paints.texts.clear();
    ASSERT_EQ(w->lbNeu->topLevelItemCount(), 3);
    w->pbWeiter2->click();
    winSync::paintInterval = interval;
    EXPECT_GE(w->plSync->currentIndex(), 3);
    ASSERT_FALSE(paints.texts.isEmpty());
    EXPECT_EQ(paints.texts.last(), QStringLiteral("3 von 3"));
    EXPECT_EQ(w->run.stat_copy, songs + 3);
}

TEST(SyncWizard, TheFolderDialogIsQtsOwnWithItsTitleAndCaption) {
    QFileDialog dialog;
    SyncFolderDialog::setUp(dialog, SyncRun::folderDialogAction, SyncRun::folderDialogTitle);
    EXPECT_EQ(dialog.windowTitle(), "Wählen Sie den Ordner zum Synchronisieren aus.");
    EXPECT_EQ(dialog.labelText(QFileDialog::Accept), "Auswählen");
    EXPECT_EQ(dialog.fileMode(), QFileDialog::Directory);
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
}

// The folder dialog starts beside the library, where another computer's copy is usually put;
// without a library where the other choosers start, never in the program's working folder.
TEST(SyncWizard, TheFolderDialogStartsBesideTheLibrary) {
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath("Chorallumiant/Folien"));
    App().foFolien = root.path() + "/Chorallumiant/Folien";
    QFileDialog beside;
    SyncFolderDialog::setUp(beside, SyncRun::folderDialogAction, SyncRun::folderDialogTitle);
    EXPECT_EQ(QFileInfo(beside.directory().absolutePath()).canonicalFilePath(),
              QFileInfo(root.path()).canonicalFilePath());

    App().foFolien.clear();
    QFileDialog none;
    SyncFolderDialog::setUp(none, SyncRun::folderDialogAction, SyncRun::folderDialogTitle);
    EXPECT_EQ(none.directory().absolutePath(), FileTypes::chooserFolder(QString()));
    EXPECT_NE(none.directory().absolutePath(), QDir::currentPath());
}

} // namespace
