/*
 * Reports errors through GuiDialogs and inspects the one list window that collects them. The tests
 * reach it through winFehler::existing(), which gives null when no window is open. The rows are
 * lost when the window closes, but a size can carry over to the next window. Because the window is
 * shared, each test has to start without one left over from the test before.
 */
#include "support/TestSupport.h"
#include <QApplication>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "shell/AppState.h"
#include "shell/ConstantWindows.h"
#include "shell/gui/GuiDialogs.h"
#include "shell/gui/winFehler.h"
#include "support/FakeDialogs.h"

namespace {

struct ErrorList : ::testing::Test {
    GuiDialogs dialogs;
    // Closing does not remove the window at once, so the wait lets events run until it is gone.
    // Otherwise the next test would find the old rows in it.
    void TearDown() override {
        if (winFehler* w = winFehler::existing())
            w->close();
        EXPECT_SOON(winFehler::existing() == nullptr);
    }
    static QRect screen() { return Constant::screenBounds().value(0); }
};

TEST_F(ErrorList, ReportsAddRowsInOrderAndSelectTheNewest) {
    dialogs.reportError("Lied nicht geladen: \"a.rare\"", "");
    dialogs.reportError("Lied nicht geladen: \"b.rare\"", "Zeile 1\nZeile 2");
    dialogs.reportError("Bild fehlt: \"c.jpg\"", "Grund");
    winFehler* w = winFehler::existing();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Fehler");
    ASSERT_EQ(w->lbFehler->topLevelItemCount(), 3);
    EXPECT_EQ(w->lbFehler->topLevelItem(1)->text(0), "Lied nicht geladen: \"b.rare\"");
    // Three reports make rows 0 to 2, so the newest is the last one.
    EXPECT_EQ(w->lbFehler->currentItem(), w->lbFehler->topLevelItem(2));
    EXPECT_TRUE(w->lbFehler->isColumnHidden(1));
}

// A report while the list is minimised brings it back, in front, with the new row selected: a
// row the user cannot see is a report lost.
TEST_F(ErrorList, AReportBringsAMinimisedListBackWithTheNewRow) {
    dialogs.reportError("eins", "");
    winFehler* w = winFehler::existing();
    ASSERT_NE(w, nullptr);
    w->showMinimized();
    ASSERT_TRUE(w->isMinimized());
    // Another window takes the focus first. Only then does the later check show that the report
    // itself brought the list to the front.
    QWidget other;
    other.show();
    other.activateWindow();
    EXPECT_SOON(QApplication::activeWindow() == &other);

    dialogs.reportError("zwei", "");
    EXPECT_FALSE(w->isMinimized());
    EXPECT_TRUE(w->isVisible());
    EXPECT_SOON(QApplication::activeWindow() == w);
    QTreeWidgetItem* newest = w->lbFehler->topLevelItem(1);
    ASSERT_NE(newest, nullptr);
    EXPECT_EQ(w->lbFehler->currentItem(), newest);
    EXPECT_TRUE(newest->isSelected());
}

TEST_F(ErrorList, DoubleClickShowsTheDetailOrTheMessage) {
    dialogs.reportError("Ohne Detail", "");
    dialogs.reportError("Mit Detail", "Zeile 1\nZeile 2");
    // The first row has an empty detail, so a double click falls back to its message; the second
    // shows its detail instead.
    QTreeWidget* list = winFehler::existing()->lbFehler;
    for (int row : {0, 1}) {
        QTreeWidgetItem* item = list->topLevelItem(row);
        list->setCurrentItem(item);
        // Emitting the signal directly replaces a real mouse click, so the test does not depend on
        // where the row is drawn.
        emit list->itemDoubleClicked(item, 0);
    }
    EXPECT_EQ(FakeDialogs::instance().messages, QStringList({"Ohne Detail", "Zeile 1\nZeile 2"}));
}

TEST_F(ErrorList, NewWindowInTheCornerKeepsTheSizeOfTheLastOne) {
    dialogs.reportError("eins", "");
    winFehler* w = winFehler::existing();
    EXPECT_EQ(w->size(), QSize(350, 161));
    // QRect::right() is the last column inside the rectangle. It is used on both sides, so the
    // difference is the exact gap of 20 pixels.
    EXPECT_EQ(screen().right() - w->geometry().right(), 20);
    EXPECT_EQ(screen().bottom() - w->geometry().bottom(), 20);

    // Smaller than the standard size of 350 x 161, so the next window opens at the standard size
    // again. The 700 x 400 further down is larger and is kept.
    w->resize(300, 120);
    w->close();
    // The old window must be gone before the next report, or the row would go into it and no new
    // window would be made.
    EXPECT_SOON(winFehler::existing() == nullptr);
    dialogs.reportError("zwei", "");
    // Fetched again, because the old pointer refers to a window that no longer exists.
    w = winFehler::existing();
    EXPECT_EQ(w->size(), QSize(350, 161));
    EXPECT_EQ(w->lbFehler->topLevelItemCount(), 1); // closing discarded the rows

    w->resize(700, 400);
    w->close();
    EXPECT_SOON(winFehler::existing() == nullptr);
    dialogs.reportError("drei", "");
    w = winFehler::existing();
    EXPECT_EQ(w->size(), QSize(700, 400));
    EXPECT_EQ(screen().right() - w->geometry().right(), 20);
    EXPECT_EQ(App().FehlerWinWidth, 700);
}

} // namespace
