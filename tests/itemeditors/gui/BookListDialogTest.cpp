/*
 * Drives the book choice dialog through real mouse, key and drop events and checks what reaches
 * the book box and the pane. Books move between the list of available books and the list of chosen
 * ones; the box stays untouched until OK, which stores the chosen list and then reports to the
 * pane. The fake pane records those reports in calls, so an empty list there proves that nothing
 * was reported. The dialog deletes itself some time after closing, which is why tests that close
 * it go on with the box, the pane or a QPointer.
 */
#include "support/TestSupport.h"
#include <QApplication>
#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "itemeditors/BookDrag.h"
#include "itemeditors/gui/FakeItemSettingsPane.h"
#include "itemeditors/gui/winBuchListeBearbeiten.h"
#include "shell/AppState.h"

namespace {

QStringList rows(const QListWidget* list) {
    QStringList r;
    for (int i = 0; i < list->count(); ++i)
        r << list->item(i)->text();
    return r;
}

// A double click as the window system delivers it: press and release, then the second press
// as a double click, and its release.
void doubleClick(QListWidget* list, const QString& row) {
    // value(0) gives null instead of failing when no row matches, which the next line turns into a
    // readable failure. That ASSERT leaves only this helper; the calling test runs on.
    const QListWidgetItem* item = list->findItems(row, Qt::MatchExactly).value(0);
    ASSERT_TRUE(item) << row.toStdString();
    // The point is taken once, before the first click, so all events hit the same spot even if the
    // double click takes the row away.
    const QPoint at = list->visualItemRect(item).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
}

// Sets every row, so the names replace the earlier selection and an empty list clears it. Names
// that are not in the list are ignored.
void select(QListWidget* list, const QStringList& names) {
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setSelected(names.contains(list->item(i)->text()));
}

// The library's books, a book box that chose two of them (one in other letter case, one the
// library no longer has), and the pane in the window that holds it.
class BookListTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* b : {"Zion", "Gotteslob", "Anhang", "Evangelisches Gesangbuch",
                              "Feiern & Loben", "Jubilate"})
            App().buchappend(b);
        book->bookList = QStringList{"gotteslob", "Verschollen"};
        window.resize(300, 200);
        pane = new FakeItemSettingsPane(&window);
        window.show();
    }
    // Waits until the dialog is the active window, because the tests that follow send keys and
    // rely on the focus. The dialog is returned even if the wait fails.
    winBuchListeBearbeiten* open() {
        winBuchListeBearbeiten* d = winBuchListeBearbeiten::openFor(book, pane);
        d->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        return d;
    }
    // What the window system delivers when a drag ends over the list: enter, then the drop.
    void drop(winBuchListeBearbeiten* d, QMimeData* data, QPoint at) {
        // The events go to the viewport, which is where a scrolling list receives its drops.
        // sendEvent() returns after the event was handled, so the result can be checked at once,
        // and the data stays the caller's to delete.
        QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(d->lbSel->viewport(), &enter);
        QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(d->lbSel->viewport(), &drop);
    }

    QWidget window;
    FakeItemSettingsPane* pane = nullptr;
    cSBookPtr book = std::make_shared<cSBook>();
};

TEST_F(BookListTest, OpensWithTheChosenBooksAndTheOthersOfTheLibrarySorted) {
    winBuchListeBearbeiten* d = open();
    EXPECT_EQ(d->windowTitle(), "Buchauswahl");
    EXPECT_EQ(d->parentWidget(), &window);
    EXPECT_EQ(d->windowModality(), Qt::WindowModal);
    EXPECT_EQ(d->size(), QSize(599, 326));
    EXPECT_EQ(rows(d->lbSel), (QStringList{"gotteslob", "Verschollen"}));
    // "Gotteslob" differs from a chosen book in letter case only: not offered.
    EXPECT_EQ(rows(d->lbAvailable), (QStringList{"Anhang", "Evangelisches Gesangbuch",
                                                 "Feiern & Loben", "Jubilate", "Zion"}));
    // Nothing is selected yet, so neither button has anything to move.
    EXPECT_FALSE(d->pbAdd->isEnabled());
    EXPECT_FALSE(d->pbRemove->isEnabled());
    EXPECT_TRUE(d->pbOK->isDefault());
    d->reject();
}

TEST_F(BookListTest, SelectedBooksMoveRightInSortedOrderAndBack) {
    winBuchListeBearbeiten* d = open();
    select(d->lbAvailable, {"Zion", "Anhang", "Jubilate"});
    EXPECT_TRUE(d->pbAdd->isEnabled());
    QTest::mouseClick(d->pbAdd, Qt::LeftButton);
    // The moved books are added behind the earlier choice, sorted among themselves; the existing
    // order is not touched, so "Anhang" does not move above "gotteslob".
    EXPECT_EQ(rows(d->lbSel),
              (QStringList{"gotteslob", "Verschollen", "Anhang", "Jubilate", "Zion"}));
    EXPECT_EQ(rows(d->lbAvailable), (QStringList{"Evangelisches Gesangbuch", "Feiern & Loben"}));
    EXPECT_TRUE(d->lbAvailable->selectedItems().isEmpty());
    EXPECT_FALSE(d->pbAdd->isEnabled());

    // Library books return at their place; a name the library lacks is gone from both.
    select(d->lbSel, {"Jubilate", "Verschollen"});
    EXPECT_TRUE(d->pbRemove->isEnabled());
    QTest::mouseClick(d->pbRemove, Qt::LeftButton);
    EXPECT_EQ(rows(d->lbSel), (QStringList{"gotteslob", "Anhang", "Zion"}));
    EXPECT_EQ(rows(d->lbAvailable),
              (QStringList{"Evangelisches Gesangbuch", "Feiern & Loben", "Jubilate"}));
    EXPECT_FALSE(d->pbRemove->isEnabled());
    d->reject();
}

TEST_F(BookListTest, ReturnOnlyAddsTheSelectedBooksAndOkTakesThem) {
    QPointer<winBuchListeBearbeiten> d = open();
    d->show();
    select(d->lbAvailable, {"Feiern & Loben", "Anhang"});
    d->lbAvailable->setFocus();
    // A key without a meaning for the list must not move the selected books.
    QTest::keyClick(d->lbAvailable, Qt::Key_Q);
    EXPECT_EQ(d->lbSel->count(), 2);
    // The first round adds both books. The second presses Enter with nothing selected, which must
    // neither add a book twice nor fall through to the default button and close the dialog.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        QTest::keyClick(d->lbAvailable, key);
        QApplication::processEvents();
        ASSERT_FALSE(d.isNull()) << "the dialog stays open";
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(rows(d->lbSel),
                  (QStringList{"gotteslob", "Verschollen", "Anhang", "Feiern & Loben"}));
        EXPECT_EQ(book->bookList, (QStringList{"gotteslob", "Verschollen"}));
        EXPECT_TRUE(pane->calls.isEmpty());
        select(d->lbAvailable, {});
    }
    // Return outside the list is the dialog's default button, OK.
    d->lbSel->setFocus();
    QTest::keyClick(d->lbSel, Qt::Key_Return);
    EXPECT_EQ(book->bookList,
              (QStringList{"gotteslob", "Verschollen", "Anhang", "Feiern & Loben"}));
    // The box and the reports are complete as soon as the key is handled; only the deletion of the
    // dialog has to be waited for.
    EXPECT_EQ(pane->calls, (QStringList{"aktuaBuchListe", "aktuaValue(true, true, false)"}));
    EXPECT_SOON(d.isNull());
}

TEST_F(BookListTest, BackspaceDeleteAndDoubleClicksMoveTheSelectedBooks) {
    winBuchListeBearbeiten* d = open();
    select(d->lbSel, {"Verschollen"});
    d->lbSel->setFocus();
    QTest::keyClick(d->lbSel, Qt::Key_X);
    EXPECT_EQ(d->lbSel->count(), 2);
    QTest::keyClick(d->lbSel, Qt::Key_Backspace);
    EXPECT_EQ(rows(d->lbSel), (QStringList{"gotteslob"}));
    select(d->lbSel, {"gotteslob"});
    QTest::keyClick(d->lbSel, Qt::Key_Delete);
    EXPECT_EQ(d->lbSel->count(), 0);
    // The removed "gotteslob" comes back in the library's spelling, not in that of the box.
    EXPECT_TRUE(rows(d->lbAvailable).contains("Gotteslob"));

    // The click selects the row it hits alone; the double click adds what is selected then.
    select(d->lbAvailable, {"Anhang", "Zion"});
    doubleClick(d->lbAvailable, "Zion");
    EXPECT_EQ(rows(d->lbSel), (QStringList{"Zion"}));
    EXPECT_TRUE(rows(d->lbAvailable).contains("Anhang"));

    doubleClick(d->lbSel, "Zion");
    EXPECT_EQ(d->lbSel->count(), 0);
    EXPECT_TRUE(pane->calls.isEmpty());
    d->reject();
}

TEST_F(BookListTest, ABookDroppedAnywhereIsAppended) {
    winBuchListeBearbeiten* d = open();
    auto* data = new QMimeData;
    BookDrag::write(*data, "Jubilate");
    drop(d, data, QPoint(5, 5));
    EXPECT_EQ(rows(d->lbSel), (QStringList{"gotteslob", "Verschollen", "Jubilate"}));
    EXPECT_FALSE(rows(d->lbAvailable).contains("Jubilate"));

    // Only the book type counts.
    auto* other = new QMimeData;
    // "Zion" is a library book that is still available, so only the missing book type can be the
    // reason why it is refused.
    other->setText("Zion");
    drop(d, other, QPoint(5, 5));
    EXPECT_EQ(d->lbSel->count(), 3);
    delete data;
    delete other;
    d->reject();
}

TEST_F(BookListTest, OkStoresTheChosenBooksInTheirOrderAndReports) {
    winBuchListeBearbeiten* d = open();
    // InternalMove lets the user reorder the chosen books by dragging. The test moves the row
    // through the model instead, taking "Zion" from row 2 to row 0.
    EXPECT_EQ(d->lbSel->dragDropMode(), QAbstractItemView::InternalMove);
    select(d->lbAvailable, {"Zion"});
    QTest::mouseClick(d->pbAdd, Qt::LeftButton);
    // The list's own reordering, as a drag within it does it.
    ASSERT_TRUE(d->lbSel->model()->moveRow(QModelIndex(), 2, QModelIndex(), 0));
    QTest::mouseClick(d->pbOK, Qt::LeftButton);
    EXPECT_EQ(book->bookList, (QStringList{"Zion", "gotteslob", "Verschollen"}));
    // Storing a list does not switch its use on; that flag keeps the value it had.
    EXPECT_FALSE(book->UseBookList);
    EXPECT_EQ(pane->calls, (QStringList{"aktuaBuchListe", "aktuaValue(true, true, false)"}));
}

TEST_F(BookListTest, AnEmptyChoiceIsStoredEmpty) {
    winBuchListeBearbeiten* d = open();
    d->lbSel->selectAll();
    QTest::mouseClick(d->pbRemove, Qt::LeftButton);
    QTest::mouseClick(d->pbOK, Qt::LeftButton);
    EXPECT_TRUE(book->bookList.isEmpty());
}

TEST_F(BookListTest, CancelAndTheCloseButtonLeaveTheBoxAndThePaneAlone) {
    // Both ways out run on the same box, so the second round also opens with the list the first
    // one left unchanged.
    for (bool closeButton : {false, true}) {
        QPointer<winBuchListeBearbeiten> d = open();
        select(d->lbAvailable, {"Anhang"});
        QTest::mouseClick(d->pbAdd, Qt::LeftButton);
        // Emptying the list as well makes the dialog differ clearly from the box, so a store by
        // mistake could not go unnoticed.
        d->lbSel->clear();
        if (closeButton)
            d->close();
        else
            QTest::mouseClick(d->pbCancel, Qt::LeftButton);
        EXPECT_SOON(d.isNull());
        EXPECT_EQ(book->bookList, (QStringList{"gotteslob", "Verschollen"}));
        EXPECT_TRUE(pane->calls.isEmpty());
    }
}

TEST_F(BookListTest, ClosesWithTheWindowThatHoldsThePane) {
    // A window of its own is needed here, as the fixture's window is a member and must not be
    // deleted by the test.
    auto* holder = new QWidget;
    auto* holdersPane = new FakeItemSettingsPane(holder);
    holder->show();
    QPointer<winBuchListeBearbeiten> d = winBuchListeBearbeiten::openFor(book, holdersPane);
    delete holder;
    // Deleting a QWidget deletes its children at once, so this needs no waiting, unlike the
    // dialog's own closing.
    EXPECT_TRUE(d.isNull());
}

TEST_F(BookListTest, ALibraryWithoutBooksOffersNoneAndStillStores) {
    // Undoes the books from SetUp() before the dialog opens and reads them.
    App().buecher.clear();
    winBuchListeBearbeiten* d = open();
    EXPECT_EQ(d->lbAvailable->count(), 0);
    select(d->lbSel, {"gotteslob"});
    QTest::mouseClick(d->pbRemove, Qt::LeftButton);
    // Without a library "gotteslob" is an unknown name like any other, so removing it brings
    // nothing back on the left.
    EXPECT_EQ(d->lbAvailable->count(), 0);
    QTest::mouseClick(d->pbOK, Qt::LeftButton);
    EXPECT_EQ(book->bookList, (QStringList{"Verschollen"}));
}

} // namespace
