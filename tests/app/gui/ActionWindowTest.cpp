/*
 * Drives the start-up action window through the program's wiring. Rows reach it from activation,
 * by startup() or addRecord(), and the selected row decides the explanation page, the cell colours
 * and whether OK is enabled. The settings behind the rows are globals, which the fixture sets
 * before each test and a test changes before it calls startup(). Showing, running and closing
 * happen later through events, so the tests wait for them and hold the window in a QPointer where
 * it may be deleted meanwhile.
 */
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "support/TestSupport.h"

#include "app/InfoTopics.h"
#include "app/activation.h"
#include "app/gui/AppWiring.h"
#include "app/gui/winAction.h"
#include "prefs/prefs.h"
#include "shell/AppState.h"
#include "shell/gui/winInfo.h"
#include "support/FakeDialogs.h"
#include "widgets/myStyleEditField.h"

namespace {

struct ActionWindow : ::testing::Test {
    QTemporaryDir root;
    // The program's own wiring, with the recording dialogs in front of it.
    AppWiring wiring;
    // Members are destroyed in reverse order, so this scope ends while the wiring beneath it still
    // exists.
    UserDialogs::Scope dialogs{FakeDialogs::instance()};

    // Starts from a state with nothing to offer: the songs folder exists, the import folder is
    // empty and the welcome text counts as shown. A test then undoes just the part whose row it
    // wants.
    ActionWindow() {
        prefs::libraryrootfolder = root.path();
        QDir(root.path()).mkpath("Folien");
        QDir(root.path()).mkpath("Import");
        App().foFolien = root.filePath("Folien");
        prefs::InfosAllgemeinShown = true;
        activation::showwin = false;
    }
    // The body runs before the members go, so the windows close and the action window disappears
    // while the wiring is still there.
    ~ActionWindow() override {
        if (winAction* w = winAction::existing())
            w->close();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<winInfo*>(w))
                w->close();
        EXPECT_SOON(!winAction::existing());
    }

    // Hidden windows are left out, so one that was closed but not yet deleted does not count.
    static QList<winInfo*> infoWindows() {
        QList<winInfo*> out;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* info = qobject_cast<winInfo*>(w); info && info->isVisible())
                out << info;
        return out;
    }
    // Leaves exactly one row selected. The row must exist, since topLevelItem() returns null for
    // an index out of range.
    static void select(winAction* w, int row) {
        w->lbAction->clearSelection();
        w->lbAction->topLevelItem(row)->setSelected(true);
    }
};

} // namespace

// The only row of a first start runs by itself: the welcome text opens and the action window
// closes without ever coming into view.
TEST_F(ActionWindow, LoneFirstStartRowRunsByItself) {
    prefs::InfosAllgemeinShown = false;
    activation::startup();
    // QPointer turns null when the window is deleted, which is what the wait below looks for.
    QPointer<winAction> w = winAction::existing();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->tiStart->isActive());
    EXPECT_SOON(!w);
    EXPECT_TRUE(prefs::InfosAllgemeinShown);
    const auto infos = infoWindows();
    ASSERT_EQ(infos.size(), 1);
    // The topic's 0x0D paragraph marks come back as "\n" from toPlainText().
    EXPECT_TRUE(infos[0]->ef->toPlainText().startsWith("Herzlich Willkommen!\n"));
}

TEST_F(ActionWindow, TwoRowsWaitForTheUser) {
    App().foFolien.clear(); // no songs folder: the write warning
    prefs::InfosAllgemeinShown = false;
    activation::startup();
    winAction* w = winAction::existing();
    ASSERT_TRUE(w);
    // The window exists as soon as startup() returns but comes into view later.
    EXPECT_FALSE(w->isVisible());
    EXPECT_SOON(w->onScreen());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->pos(), QPoint(150, 100));
    EXPECT_EQ(w->windowTitle(), QString("Aktionen"));
    ASSERT_EQ(w->lbAction->topLevelItemCount(), 2);
    EXPECT_EQ(w->lbAction->topLevelItem(0)->text(0), QString("WARNUNG: Schreibschutz!"));
    EXPECT_EQ(w->lbAction->topLevelItem(1)->text(0), QString("Erste Informationen"));
    EXPECT_TRUE(w->lbAction->selectedItems().isEmpty());
    EXPECT_EQ(w->panelInfo->currentIndex(), 0);
    EXPECT_FALSE(w->pbOK->isEnabled());

    EXPECT_EQ(w->cellBackground(0), QColor(255, 0, 0));
    EXPECT_EQ(w->cellBackground(1), QColor(255, 255, 255));
    // There is no row 2; an index past the last row gives plain white.
    EXPECT_EQ(w->cellBackground(2), QColor(255, 255, 255));
    select(w, 1);
    EXPECT_EQ(w->cellBackground(1), QColor(120, 146, 197));
    EXPECT_EQ(w->panelInfo->currentIndex(), 2);
    select(w, 0);
    // The warning row stays red even when selected, whereas the welcome row turned blue.
    EXPECT_EQ(w->cellBackground(0), QColor(255, 0, 0));
    EXPECT_EQ(w->cellBackground(1), QColor(255, 255, 255));
    EXPECT_EQ(w->panelInfo->currentIndex(), 3);
    EXPECT_TRUE(w->pbOK->isEnabled());

    QTest::mouseClick(w->pbOK, Qt::LeftButton);
    ASSERT_EQ(FakeDialogs::instance().messages.size(), 1);
    EXPECT_TRUE(FakeDialogs::instance().messages[0].startsWith("Das Programm befindet sich"));
    // A finished row leaves the list, and its selection goes with it, so OK is disabled again. The
    // window stays open for the remaining row.
    ASSERT_EQ(w->lbAction->topLevelItemCount(), 1);
    EXPECT_EQ(w->lbAction->topLevelItem(0)->text(0), QString("Erste Informationen"));
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->pbOK->isEnabled());

    // Several rows selected, or a double click on no row: nothing runs.
    w->doAction();
    EXPECT_EQ(w->lbAction->topLevelItemCount(), 1);

    QPointer<winAction> guard(w);
    QTest::mouseClick(w->pbCancel, Qt::LeftButton);
    EXPECT_SOON(!guard);
    // Cancelling leaves the flag false, the state in which startup() offered the welcome row
    // above.
    EXPECT_FALSE(prefs::InfosAllgemeinShown);
    EXPECT_TRUE(infoWindows().isEmpty());
}

// A row that arrives without the start timer (a rescan during an activation) is selected when
// the window comes into view, and runs only on OK.
TEST_F(ActionWindow, RowWithoutStartTimerIsSelectedOnScreen) {
    activation::addRecord("Dateien importieren", "a", "5");
    winAction* w = winAction::existing();
    EXPECT_SOON(w->onScreen());
    ASSERT_EQ(w->lbAction->selectedItems().size(), 1);
    EXPECT_EQ(w->panelInfo->currentIndex(), 5);
    EXPECT_TRUE(w->pbOK->isEnabled());
    EXPECT_EQ(w->cellBackground(0), QColor(0, 255, 0));
    QPointer<winAction> guard(w);
    // Return in the list runs the selected row just as OK would, and the window closes after its
    // last row.
    QTest::keyClick(w->lbAction, Qt::Key_Return);
    EXPECT_SOON(!guard);
    // The import folder is empty: no wizard, no report.
    EXPECT_TRUE(FakeDialogs::instance().errors.isEmpty());
}

TEST_F(ActionWindow, EmptyWindowClosesItself) {
    // instance() creates the window without any row.
    QPointer<winAction> w = winAction::instance();
    EXPECT_SOON(!w);
}

TEST_F(ActionWindow, ExplanationTexts) {
    winAction* w = winAction::instance();
    // Read straight away, with no events handled in between, because a window without rows closes
    // itself.
    const QString page4 = w->panelInfo->widget(4)->findChild<QLabel*>("explanation4")->text();
    EXPECT_EQ(page4, QString("Mit Version 2.3 hat sich das Format der Bucheinträge geändert. "
                             "Konvertieren Sie die Einträge jetzt, um sie anzupassen."));
    // pixelSize() is -1 for a font sized in points, so this also requires a size set in pixels.
    EXPECT_EQ(w->panelInfo->widget(2)->findChild<QLabel*>("explanation2")->font().pixelSize(), 10);
}
