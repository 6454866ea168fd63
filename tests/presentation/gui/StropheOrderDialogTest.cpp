// The strophe-order dialog "Reihenfolge auswählen": opened by the presentation's key "S" on a
// song item, its current-entry mark, the gestures that edit the order and the ways out.

#include <QApplication>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "library/SongDrag.h"
#include "prefs/prefs.h"
#include "presentation/PresentationFakes.h"
#include "presentation/gui/GuiPresentationWindows.h"
#include "presentation/gui/RunningPresentation.h"
#include "presentation/gui/winShow.h"
#include "presentation/gui/winShowRF.h"
#include "slides/SongFoilTestSupport.h"
#include "slides/cSText.h"
#include "support/TestSupport.h"
#include "support/gui/RealDrag.h"
#include "widgets/cButtonCanvas.h"

namespace {

// The fourth strophe has an empty key, so the lists label it by its place: "4" for index 3.
cFoliePtr fourStrophes() {
    return makeSong({QStringLiteral("Großer Gott")},
                    {{"1", "eins"}, {"2", "zwei"}, {"Ref", "Kehrvers"}, {"", "vier"}},
                    {0, 1, 2, 3});
}

winShowRF* openDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<winShowRF*>(w); d && d->isVisible())
            return d;
    return nullptr;
}

QStringList orderColumn(QTreeWidget* list, int col) {
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(col);
    return out;
}

QList<int> checkedRows(QTreeWidget* list) {
    QList<int> out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->checkState(1) == Qt::Checked)
            out << i;
    return out;
}

// What the window system delivers when a drag ends over the order list: enter, then drop.
void drop(winShowRF* d, QMimeData* data, QPoint at) {
    // Item views get drag events through their viewport. sendEvent delivers synchronously and
    // takes no ownership, so both events can live on the stack and the caller keeps data.
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(d->lbRf->viewport(), &enter);
    QDropEvent dropped(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(d->lbRf->viewport(), &dropped);
}

void selectOrderRow(winShowRF* d, int row) {
    d->lbRf->setCurrentItem(d->lbRf->topLevelItem(row));
}

// Holds a show with the song item at position 0 and a text item at position 1, so Tab can move the
// presentation off the song. Tests either go through pressSOnRare(), which starts a presentation
// and opens the dialog from it, or call winShowRF::open directly and leave pres null. The dialog
// deletes itself after "OK", so its pointer must not be used once events have run.
class StropheOrderDialog : public ::testing::Test {
protected:
    StropheOrderDialog() {
        prefs::dialogShowBeenden = false;
        rareItem->objects.append(rare);
        auto textItem = std::make_shared<cShowItem>();
        textItem->objects.append(std::make_shared<cSText>());
        show->items_append(rareItem);
        show->items_append(textItem);
    }
    ~StropheOrderDialog() override { endPresentationAndDelete<winShowRF>(pres); }
    // A running presentation standing on step `step` of the song item, then "S".
    winShowRF* pressSOnRare(int step) {
        pres = std::make_shared<cPresentation>(show);
        pres->start(0, 1);
        output = dynamic_cast<winShow*>(pres->ws.get());
        // The fatal ASSERT form cannot be used in a function that returns a value, so callers have
        // to check the returned pointer.
        EXPECT_NE(output, nullptr);
        EXPECT_SOON(pres->grph != nullptr);
        for (int i = 0; i < step; ++i)
            QTest::keyClick(output, Qt::Key_PageDown);
        EXPECT_EQ(pres->rareNr(), step);
        QTest::keyClick(output, Qt::Key_S);
        winShowRF* d = openDialog();
        EXPECT_NE(d, nullptr);
        return d;
    }

    GuiPresentationWindows gui;
    PresentationWindows::Scope scope{gui};
    cShowPtr show = std::make_shared<cShow>();
    cSLiedFoliePtr rare = std::make_shared<cSLiedFolie>(fourStrophes());
    cShowItemPtr rareItem = std::make_shared<cShowItem>();
    cPresentationPtr pres;
    winShow* output = nullptr;
};

} // namespace

TEST_F(StropheOrderDialog, KeySOpensItOverTheOperatorsWindowWithTheCurrentRareChecked) {
    winShowRF* d = pressSOnRare(2);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "Reihenfolge auswählen");
    EXPECT_EQ(d->size(), QSize(475, 267));
    // With two screens the operator's window is the control window, not the output.
    auto* operatorWindow = dynamic_cast<QWidget*>(pres->wa.get());
    ASSERT_NE(operatorWindow, nullptr);
    EXPECT_NE(operatorWindow, output);
    // Centred over it, up to the window frame assumed around both.
    const QPoint offCentre = d->geometry().center() - operatorWindow->geometry().center();
    EXPECT_LE(offCentre.manhattanLength(), 16) << offCentre.x() << "," << offCentre.y();
    EXPECT_EQ(orderColumn(d->lbRf, 0), QStringList({"0", "1", "2", "3"}));
    EXPECT_EQ(orderColumn(d->lbRf, 1), QStringList({"1", "2", "Ref", "4"}));
    EXPECT_EQ(checkedRows(d->lbRf), QList<int>{2});
    EXPECT_EQ(orderColumn(d->lbStr, 1), QStringList({"1", "2", "Ref", "4"}));
    EXPECT_FALSE(d->bbRfAdd->isEnabled());
    EXPECT_FALSE(d->bbRfRem->isEnabled());

    // Removing the checked row checks the row now at its place; "OK" moves there.
    selectOrderRow(d, 2);
    EXPECT_TRUE(d->bbRfRem->isEnabled());
    EXPECT_EQ(d->lbStr->currentItem()->text(0), "2");
    QTest::keyClick(d->lbRf, Qt::Key_Delete);
    EXPECT_EQ(orderColumn(d->lbRf, 0), QStringList({"0", "1", "3"}));
    // The rows held 0, 1, 2, 3 before the key; without row 2, strophe 3 moves up to that place and
    // takes the check.
    EXPECT_EQ(checkedRows(d->lbRf), QList<int>{2});
    // A QPointer turns null on deletion, so it shows that the dialog is destroyed after "OK" and
    // not just hidden.
    QPointer<winShowRF> guard = d;
    QTest::mouseClick(d->pbOK, Qt::LeftButton);
    EXPECT_SOON(guard.isNull());
    EXPECT_TRUE(rare->userf);
    EXPECT_EQ(rare->rf->item, QStringList({"0", "1", "3"}));
    // The number is still 2 but now points at strophe 3, because order() returns the edited list.
    EXPECT_EQ(pres->rareNr(), 2);
    EXPECT_EQ(rare->order()->item, QStringList({"0", "1", "3"}));
}

// The jump to the checked row is left out when the presentation stands on another item by then.
// Without that rule "OK" would pull the running show away from the item it has reached.
TEST_F(StropheOrderDialog, OkAfterThePresentationMovedOnOnlyStoresTheOrder) {
    winShowRF* d = pressSOnRare(1);
    ASSERT_NE(d, nullptr);
    QTest::keyClick(output, Qt::Key_Tab);
    ASSERT_EQ(pres->mSinr, 1);
    const qint32 rareThere = pres->rareNr();
    selectOrderRow(d, 0);
    QTest::keyClick(d->lbRf, Qt::Key_Backspace);
    QTest::mouseClick(d->pbOK, Qt::LeftButton);
    EXPECT_EQ(rare->rf->item, QStringList({"1", "2", "3"}));
    EXPECT_EQ(pres->mSinr, 1);
    EXPECT_EQ(pres->rareNr(), rareThere);
}

TEST_F(StropheOrderDialog, MarkFollowsClicksAndSpace) {
    winShowRF* d = pressSOnRare(0);
    ASSERT_NE(d, nullptr);
    // A click on a box leaves only that row checked, also on the checked row itself.
    QTreeWidgetItem* third = d->lbRf->topLevelItem(2);
    third->setCheckState(1, Qt::Checked);
    EXPECT_EQ(checkedRows(d->lbRf), QList<int>{2});
    // Unchecking the one marked row puts the mark back, so "OK" is not left without a target.
    third->setCheckState(1, Qt::Unchecked);
    EXPECT_EQ(checkedRows(d->lbRf), QList<int>{2});
    // Space adds a mark; "OK" takes the lower one.
    selectOrderRow(d, 3);
    QTest::keyClick(d->lbRf, Qt::Key_Space);
    EXPECT_EQ(checkedRows(d->lbRf), QList<int>({2, 3}));
    QTest::keyClick(d->lbRf, Qt::Key_Space);
    EXPECT_EQ(checkedRows(d->lbRf), QList<int>({2, 3}));
    QTest::mouseClick(d->pbOK, Qt::LeftButton);
    // "Lower" means further down the list: of the checked rows 2 and 3, row 3 wins.
    EXPECT_EQ(pres->rareNr(), 3);
}

TEST_F(StropheOrderDialog, AddingByDoubleClickButtonAndDrop) {
    auto* d = winShowRF::open(nullptr, rare, 0, rareItem, nullptr);
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(d));
    EXPECT_TRUE(checkedRows(d->lbRf).isEmpty());
    // Without a presentation there is no current entry to mark, so the row offers no check box.
    EXPECT_FALSE(d->lbRf->topLevelItem(0)->flags() & Qt::ItemIsUserCheckable);

    QTreeWidgetItem* refrain = d->lbStr->topLevelItem(2);
    d->lbStr->setCurrentItem(refrain);
    EXPECT_TRUE(d->bbRfAdd->isEnabled());
    EXPECT_EQ(d->stText->text(), "Kehrvers");
    const QRect cell = d->lbStr->visualItemRect(refrain);
    QTest::mouseClick(d->lbStr->viewport(), Qt::LeftButton, {}, cell.center());
    // Double click and button each append strophe 2 once. The single click before them must add
    // nothing, otherwise the list checked below would hold one more "2".
    QTest::mouseDClick(d->lbStr->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseClick(d->bbRfAdd, Qt::LeftButton, {}, QPoint(5, 5));

    // A strophe dropped onto the first row is appended after the last.
    QMimeData data;
    // The payload is split at "#": 1 is the strophe index and Zwei the label. The new row takes
    // its label from here and not from the song, whose key for index 1 is "2".
    data.setData(StropheDrag::mimeType(), "1#Zwei#x");
    const QPoint onFirst = d->lbRf->visualItemRect(d->lbRf->topLevelItem(0)).center();
    drop(d, &data, onFirst);
    QMimeData other;
    // Plain text that reads like a strophe index is still ignored, because it does not come under
    // the strophe type.
    other.setText(QStringLiteral("2"));
    drop(d, &other, onFirst);

    EXPECT_EQ(orderColumn(d->lbRf, 0), QStringList({"0", "1", "2", "3", "2", "2", "1"}));
    EXPECT_EQ(orderColumn(d->lbRf, 1).mid(4), QStringList({"Ref", "Ref", "Zwei"}));

    // Without a presentation removals and Space never make a check.
    selectOrderRow(d, 6);
    QTest::keyClick(d->lbRf, Qt::Key_Space);
    d->lbRf->clearSelection();
    EXPECT_FALSE(d->bbRfRem->isEnabled());
    QTest::mouseClick(d->bbRfRem, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(d->lbRf->topLevelItemCount(), 7);
    EXPECT_TRUE(checkedRows(d->lbRf).isEmpty());

    QTest::mouseClick(d->pbOK, Qt::LeftButton);
    EXPECT_EQ(rare->rf->item, QStringList({"0", "1", "2", "3", "2", "2", "1"}));
}

TEST_F(StropheOrderDialog, UnknownEntriesAndAnotherSongInThePopup) {
    // The null song is left out of the popup, so popup index 1 stands for the third entry of
    // folien; the two numberings differ from here on.
    rare->folien.append(nullptr);
    rare->folien.append(makeSong({"Zweites"}, {{"A", "a"}, {"B", "b"}}, {1, 0}));
    // 7 lies past the four strophes and -1 before them. Both are shown as "?!?" instead of being
    // dropped.
    rare->rf->item = {"7", "-1", "1"};
    auto* d = winShowRF::open(nullptr, rare, 0, rareItem, nullptr);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->pmFolien->count(), 2);
    EXPECT_EQ(orderColumn(d->lbRf, 1), QStringList({"?!?", "?!?", "2"}));
    d->pmFolien->setCurrentIndex(1);
    EXPECT_EQ(orderColumn(d->lbStr, 1), QStringList({"A", "B"}));
    // Labels go by strophe index, not by the second song's own order of 1, 0: entry 1 is "B",
    // while a detour through that order would give "A".
    EXPECT_EQ(orderColumn(d->lbRf, 1), QStringList({"?!?", "?!?", "B"}));
    QTest::mouseClick(d->pbOK, Qt::LeftButton);
    // Unknown entries are written back as they were, so opening the dialog on a song that lacks
    // those strophes does not lose part of the order.
    EXPECT_EQ(rare->rf->item, QStringList({"7", "-1", "1"}));
    EXPECT_TRUE(rare->userf);

    EXPECT_EQ(winShowRF::open(nullptr, nullptr, 0, rareItem, nullptr), nullptr);
    EXPECT_EQ(openDialog(), nullptr);
}

TEST_F(StropheOrderDialog, StandardAndTheStropheTextArea) {
    rare->rf->item = {"3", "2"};
    rare->userf = true;
    winShowRF* d = pressSOnRare(1); // own order: on strophe 2
    ASSERT_NE(d, nullptr);
    // Measured from the bottom edge, to check that "OK" moves down with it when the text area adds
    // 85 px (267 to 352).
    const int okFromBottom = d->height() - d->pbOK->y();
    QTest::mouseClick(d->dtStrophenText, Qt::LeftButton);
    EXPECT_EQ(d->height(), 352);
    EXPECT_TRUE(d->plStrophenText->isVisible());
    EXPECT_EQ(d->stShowMore->text(), "Strophe ausblenden");
    EXPECT_EQ(d->height() - d->pbOK->y(), okFromBottom);
    // Released on the label's edge the click does nothing; inside it flips the triangle.
    QTest::mouseClick(d->stShowMore, Qt::LeftButton, {}, QPoint(0, 5));
    EXPECT_EQ(d->height(), 352);
    QTest::mouseClick(d->stShowMore, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(d->height(), 267);
    EXPECT_FALSE(d->plStrophenText->isVisible());
    EXPECT_EQ(d->pbOK->y(), 232);

    QTest::mouseClick(d->PushButton3, Qt::LeftButton);
    EXPECT_FALSE(rare->userf);
    // "Standard" switches the flag off and keeps the item's own list in rf, so that order is not
    // lost.
    EXPECT_EQ(rare->rf->item, QStringList({"3", "2"}));
    EXPECT_EQ(pres->rareNr(), 2); // strophe 2 in the song's order 0, 1, 2, 3
}

namespace {

// The order list with the mouse on a real X server: a row dropped onto another row lands
// beside it and "OK" stores every row.
class StropheOrderDrag : public StropheOrderDialog {};

TEST_F(StropheOrderDrag, ARowDroppedOntoARowIsKeptThroughOk) {
    if (!RealDrag::available())
        GTEST_SKIP() << "a drag needs a window system; run under Xvfb (control_window_drag_xvfb)";
    // The middle of row 0 puts the moved row behind it and the top quarter of row 1 puts it in
    // front of that one, so both cases give 0, 3, 1, 2. A drop below the last row goes to the end.
    const struct {
        int from, onto;
        RealDrag::Spot spot;
        QStringList order;
    } cases[] = {
        {3, 0, RealDrag::Spot::Middle, {"0", "3", "1", "2"}},
        {3, 1, RealDrag::Spot::TopQuarter, {"0", "3", "1", "2"}},
        {0, 2, RealDrag::Spot::BelowLast, {"1", "2", "3", "0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " onto " << c.onto);
        winShowRF* d = pressSOnRare(0);
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
        // Read before the drag, since afterwards the row number belongs to another entry. Its
        // place in the expected order is the row that has to be selected: "3" is at 1 in the first
        // case.
        const QString moved = orderColumn(d->lbRf, 0).value(c.from);
        RealDrag::dragRow(d->lbRf, c.from, RealDrag::spot(d->lbRf, c.onto, c.spot, 1), 1);
        EXPECT_EQ(orderColumn(d->lbRf, 0), c.order);
        // The row moved is the selected one, where it landed.
        EXPECT_SOON(d->lbRf->currentItem() && d->lbRf->currentItem()->isSelected() &&
                    d->lbRf->indexOfTopLevelItem(d->lbRf->currentItem()) == c.order.indexOf(moved));
        QPointer<winShowRF> guard = d;
        QTest::mouseClick(d->pbOK, Qt::LeftButton);
        EXPECT_SOON(guard.isNull());
        EXPECT_EQ(rare->rf->item, c.order);
        // All cases share one fixture, so the presentation is ended here, before pressSOnRare()
        // replaces it.
        endPresentationAndDelete<winShowRF>(pres);
        // rf still holds the order just stored; with the flag off the next case starts from the
        // song's own order 0, 1, 2, 3 again.
        rare->userf = false;
    }
}

} // namespace
