/*
 * Runs the display order page of the song editor in a real window: merging strophes, adding,
 * dropping and removing order rows, and the automatic order. Column 0 of lbRf holds the strophe
 * index as written and column 1 the key it leads to. The strophe list lbStr is sorted by sort
 * number, so its row numbers can differ from strophe indexes. Several actions depend on focus or
 * an active window, which the tests set up first.
 */
#include "support/TestSupport.h"
#include <QApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "library/SongDrag.h"
#include "prefs/prefs.h"
#include "song/cFolie.h"
#include "song/cReihenfolgeFolie.h"
#include "song/cStrophe.h"
#include "songeditor/gui/SongEditorTestSupport.h"
#include "songeditor/gui/winRareEdit.h"
#include "support/FakeDialogs.h"
#include "widgets/cButtonCanvas.h"
#include "widgets/myListbox.h"

namespace {

using namespace SongEditorTests;

class DisplayOrder : public ::testing::Test {
protected:
    // The first-use information would come up over the editor and take the focus.
    void SetUp() override { prefs::InfosFolieneditShown = true; }
    // The QPointer is null if no editor was opened or it is already gone, and deleting null does
    // nothing.
    void TearDown() override { delete w.data(); }

    // The song must be assigned before openRare, which fills the lists from it. The page with
    // index 2 is then brought to the front.
    winRareEdit* open(std::shared_ptr<cFolie> song) {
        w = new winRareEdit;
        w->rare = std::move(song);
        w->openRare(nullptr);
        w->show();
        w->plFolie->setCurrentIndex(2);
        return w;
    }
    // Takes rows as shown in the sorted list, not strophe indexes.
    void selectStrophes(const QList<int>& rows) {
        w->lbStr->clearSelection();
        for (int row : rows)
            w->lbStr->topLevelItem(row)->setSelected(true);
    }
    // Merging acts only while the strophe list has the focus.
    void merge() {
        // A widget gets the application focus only in an active window, and that may take a
        // moment, so the focus is awaited before the action runs.
        w->activateWindow();
        w->lbStr->setFocus();
        EXPECT_SOON(QApplication::focusWidget() == w->lbStr);
        w->_BearbeitenZusammenfassen_Action();
    }

    QPointer<winRareEdit> w;
};

TEST_F(DisplayOrder, MergingJoinsIntoTheTopmostSelectedStropheAndFixesTheOrder) {
    open(songWith({"A", "B", "C", "D"}, {"0", "2", "3", "1"}));
    selectStrophes({1, 2});
    merge();
    // C (2) is joined into B (1), so the order row "2" disappears and "3" sinks to "2": 0, 2, 3, 1
    // becomes 0, 2, 1.
    EXPECT_EQ(texts(*w->rare), (QStringList{"a", "b\n\nc", "d"}));
    EXPECT_EQ(column(w->lbRf, 0), (QStringList{"0", "2", "1"}));
    EXPECT_EQ(column(w->lbRf, 1), (QStringList{"A", "D", "B"}));
    EXPECT_TRUE(w->lbStr->selectedItems().isEmpty());
    EXPECT_FALSE(w->saved());
}

TEST_F(DisplayOrder, TheTargetIsTheTopmostRowNotTheLowestIndex) {
    // Rows sorted D (3), A (0), B (1), C (2).
    open(songWith({"A", "B", "C", "D"}, {"3", "2", "0", "3"}, {2, 3, 4, 1}));
    ASSERT_EQ(column(w->lbStr, 1), (QStringList{"D", "A", "B", "C"}));
    selectStrophes({2, 0}); // B, then D
    merge();
    // D is shown on top and so takes in B, although its index 3 is higher. With B (1) gone, C
    // moves to 1 and D to 2, which turns the order 3, 2, 0, 3 into 2, 1, 0, 2.
    EXPECT_EQ(texts(*w->rare), (QStringList{"a", "c", "d\n\nb"}));
    EXPECT_EQ(column(w->lbRf, 0), (QStringList{"2", "1", "0", "2"}));
    EXPECT_EQ(column(w->lbRf, 1), (QStringList{"D", "C", "A", "D"}));
}

TEST_F(DisplayOrder, MergingNeedsTheFocusInTheStropheList) {
    open(songWith({"A", "B"}, {"0", "1"}));
    selectStrophes({0, 1});
    w->activateWindow();
    w->lbRf->setFocus();
    EXPECT_SOON(QApplication::focusWidget() == w->lbRf);
    // The action is called directly because merge() would move the focus to the strophe list.
    w->_BearbeitenZusammenfassen_Action();
    EXPECT_EQ(w->rare->strophen.size(), 2);
}

TEST_F(DisplayOrder, RowsAreKeptAsWrittenAndOnlyPlainIndexesSelectAStrophe) {
    open(songWith({"1", "2", "3", "4"}, {"03", "9", "1"}));
    // "03" is read as index 3 and shows key "4", while "9" is past the end and shows "?!?".
    EXPECT_EQ(column(w->lbRf, 1), (QStringList{"4", "?!?", "2"}));
    // Opens strophe 0 first, so that the checks below can tell whether a click in the order
    // changed it.
    w->lbStr->setCurrentItem(w->lbStr->topLevelItem(0));
    w->lbRf->setCurrentItem(w->lbRf->topLevelItem(0));
    EXPECT_EQ(w->strEdStrophe, 0) << "\"03\" selects nothing";
    w->lbRf->setCurrentItem(w->lbRf->topLevelItem(1));
    EXPECT_EQ(w->strEdStrophe, 0);
    w->lbRf->setCurrentItem(w->lbRf->topLevelItem(2));
    EXPECT_EQ(w->strEdStrophe, 1);
    // Storing must keep the text of the rows, even "03" and the index without a strophe.
    w->uebernehmen();
    EXPECT_EQ(w->rare->rf.first()->item, (QStringList{"03", "9", "1"}));
}

TEST_F(DisplayOrder, AddedAndDroppedStrophesGoToTheEnd) {
    open(songWith({"A", "B", "C", "D"}, {"0"}, {4, 1, 2, 3}));
    ASSERT_EQ(column(w->lbStr, 1), (QStringList{"B", "C", "D", "A"}));
    w->lbRf->setCurrentItem(w->lbRf->topLevelItem(0));
    // The rows are A, B and D, selected in that sequence, but they are added in list order as B,
    // D, A.
    selectStrophes({3, 0, 2});
    w->bbRfAdd_action();
    EXPECT_EQ(column(w->lbRf, 1), (QStringList{"A", "B", "D", "A"}));

    QMimeData dropped;
    StropheDrag::write(dropped, 2, QStringLiteral("C"));
    w->lbRf_DropObject(dropped);
    QMimeData fromDialog;
    // The part before "#" is the strophe index, so this drop adds "3" at the end.
    fromDialog.setData(StropheDrag::mimeType(), "3#Ref");
    w->lbRf_DropObject(fromDialog);
    EXPECT_EQ(column(w->lbRf, 0), (QStringList{"0", "1", "3", "0", "2", "3"}));

    // Removing: the key with a row selected, the button beeps without one.
    w->lbRf->setCurrentItem(w->lbRf->topLevelItem(1));
    QTest::keyClick(w->lbRf, Qt::Key_Delete);
    EXPECT_EQ(column(w->lbRf, 0), (QStringList{"0", "3", "0", "2", "3"}));
    // With nothing selected, neither the key nor the button may remove a row; the five remain.
    w->lbRf->clearSelection();
    QTest::keyClick(w->lbRf, Qt::Key_Backspace);
    w->bbRfRem_action();
    EXPECT_EQ(w->lbRf->topLevelItemCount(), 5);
}

TEST_F(DisplayOrder, TheAutomaticOrderReplacesTheRowsOrWithAltAppends) {
    open(songWith({"1", "Ref", "2"}, {"2"}));
    // False replaces the rows and true appends to them. The refrain follows each verse, so the
    // keys 1, Ref, 2 yield the indexes 0, 1, 2, 1.
    w->cvRfMultiAdd_action(false);
    EXPECT_EQ(column(w->lbRf, 1), (QStringList{"1", "Ref", "2", "Ref"}));
    EXPECT_EQ(column(w->lbRf, 0), (QStringList{"0", "1", "2", "1"}));
    EXPECT_FALSE(w->saved());

    w->cvRfMultiAdd_action(true);
    EXPECT_EQ(column(w->lbRf, 1), (QStringList{"1", "Ref", "2", "Ref", "1", "Ref", "2", "Ref"}));

    // The key typed for the open strophe is stored before the keys are read.
    w->lbStr->setCurrentItem(w->lbStr->topLevelItem(2));
    w->efKey->setText("Chorus");
    w->cvRfMultiAdd_action(false);
    EXPECT_EQ(column(w->lbRf, 1), (QStringList{"1", "Ref", "Chorus"}));
}

// Alt+click is taken by window managers for moving the window; Shift+click appends too.
TEST_F(DisplayOrder, ClickingTheAutomaticOrderButtonWithShiftOrAltAppends) {
    open(songWith({"1", "Ref"}, {"1"}));
    ASSERT_TRUE(w->cvRfMultiAdd->isEnabled());
    // The editor's buttons take clicks while it is the active window.
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    // The cases build on each other: the rows grow from two to four to six, and the last plain
    // click replaces them with two.
    const struct {
        Qt::KeyboardModifiers held;
        QStringList order;
    } cases[] = {
        {Qt::NoModifier, {"1", "Ref"}},
        {Qt::ShiftModifier, {"1", "Ref", "1", "Ref"}},
        {Qt::AltModifier, {"1", "Ref", "1", "Ref", "1", "Ref"}},
        {Qt::NoModifier, {"1", "Ref"}},
    };
    for (const auto& c : cases) {
        QTest::mouseClick(w->cvRfMultiAdd, Qt::LeftButton, c.held, QPoint(5, 5));
        EXPECT_EQ(column(w->lbRf, 1), c.order) << int(c.held);
    }
}

} // namespace
