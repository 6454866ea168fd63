/*
 * Drives the customise window against a live bar and checks that both lists, the buttons and the
 * mode box stay in step with it. Adding, removing or dragging a row changes the bar's items and
 * marks the window as modified, while a new mode reaches the bar without that mark. The last test
 * goes the whole way from a right click through the menu and the window to the bar's signals,
 * using static hooks for the popup and the window runner, which it clears afterwards.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "widgets/toolbar/ZRToolBarButton.h"
#include "widgets/toolbar/ZRToolBarSupportMenu.h"
#include "widgets/toolbar/ZRToolbar.h"
#include "widgets/toolbar/ZRToolbarSupportCustomizeWindow.h"

namespace {

QStringList rowsOf(const QListWidget* list) {
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows << list->item(i)->text();
    return rows;
}

QStringList captions(const QList<ZRToolBarItemPtr>& items) {
    QStringList c;
    for (const ZRToolBarItemPtr& i : items)
        c << i->Caption();
    return c;
}

// Captions of the three fixed rows at the top of the left list. They stay there however often they
// are used, so items of the host start at row 3.
const QString kSep = QStringLiteral("Trennlinie");
const QString kFixed = QStringLiteral("(Zwischenraum : 20 px)");
const QString kFlex = QStringLiteral("(Flexibler Zwischenraum)");

class ZRToolbarCustomizeTest : public ::testing::Test {
protected:
    QWidget window;
    // The window is the bar's parent and deletes it, so a test must not delete the bar itself.
    ZRToolbar* bar = new ZRToolbar(&window);
    void SetUp() override {
        // With duration 0 a change of mode has its full effect on the height at once, which the
        // height check relies on. The setting is static, so TearDown puts 150 back for later
        // tests.
        ZRToolbar::setResizeDuration(0);
        bar->setGeometry(0, 0, 502, 56);
        bar->openBar();
        for (const char* c : {"Neu", "Öffnen", "Drucken"})
            bar->AddItem(std::make_shared<ZRToolBarButton>(QString::fromUtf8(c)));
        bar->HideItem(2); // "Drucken" waits behind the palette
    }
    void TearDown() override { ZRToolbar::setResizeDuration(150); }
    // ClearAndSelect leaves exactly the given row selected, so a button click acts on a single
    // item.
    static void select(QListWidget* list, int row) {
        list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    }
};

TEST_F(ZRToolbarCustomizeTest, ListsFollowTheBarAndButtonsFollowTheSelection) {
    ZRToolbarSupportCustomizeWindow w(bar);
    EXPECT_EQ(rowsOf(w.ToolList), (QStringList{"Neu", QString::fromUtf8("Öffnen")}));
    EXPECT_EQ(rowsOf(w.HiddenToolList), (QStringList{kSep, kFixed, kFlex, "Drucken"}));
    EXPECT_FALSE(w.AddButton->isEnabled());
    EXPECT_FALSE(w.RemoveButton->isEnabled());
    EXPECT_EQ(w.ModePopup->currentIndex(), 0);
    // A row's index in this box equals the mode number. The bar's context menu lists the same
    // modes in another order.
    EXPECT_EQ(w.ModePopup->itemText(2), "Kleine Symbole und Text"); // the row is the mode
    EXPECT_FALSE(w.HiddenToolList->item(0)->icon().isNull());

    // ">>" on a host's item: it goes to the bar's right end and leaves the left list.
    select(w.HiddenToolList, 3);
    EXPECT_TRUE(w.AddButton->isEnabled());
    QTest::mouseClick(w.AddButton, Qt::LeftButton);
    EXPECT_EQ(captions(bar->Items), (QStringList{"Neu", QString::fromUtf8("Öffnen"), "Drucken"}));
    EXPECT_EQ(rowsOf(w.HiddenToolList), (QStringList{kSep, kFixed, kFlex}));
    EXPECT_EQ(rowsOf(w.ToolList), captions(bar->Items));
    EXPECT_TRUE(w.Modified);
    // Each change reloads both lists and drops the selection, so a further click needs a new one.
    EXPECT_FALSE(w.AddButton->isEnabled()); // reloaded, nothing selected
    EXPECT_TRUE(w.HiddenToolList->selectedItems().isEmpty());

    // ">>" on the separator twice: it stands twice, and its palette row stays.
    for (int i = 0; i < 2; ++i) {
        select(w.HiddenToolList, 0);
        w.AddButton->click();
    }
    // Skips the three buttons of the host; the two separators stand at positions 3 and 4.
    EXPECT_EQ(captions(bar->Items).mid(3), (QStringList{kSep, kSep}));
    EXPECT_EQ(rowsOf(w.HiddenToolList).size(), 3);

    // "<<" on the second separator takes the first occurrence; no row comes back on the left.
    select(w.ToolList, 4);
    w.RemoveButton->click();
    // Both separators read alike, so the captions show that one is gone and not which one.
    EXPECT_EQ(captions(bar->Items),
              (QStringList{"Neu", QString::fromUtf8("Öffnen"), "Drucken", kSep}));
    EXPECT_EQ(rowsOf(w.HiddenToolList).size(), 3);

    // "<<" on a host's item: appended behind the palette.
    select(w.ToolList, 0);
    w.RemoveButton->click();
    EXPECT_EQ(rowsOf(w.HiddenToolList).last(), "Neu");
    EXPECT_EQ(rowsOf(w.ToolList), captions(bar->Items));
}

TEST_F(ZRToolbarCustomizeTest, DraggingARowMovesTheItem) {
    bar->AddItem(std::make_shared<ZRToolBarButton>(QStringLiteral("Suchen")));
    // Cleared first, so that finding it set further down can be put down to the row move.
    bar->TriggerReorderEvent = false;
    ZRToolbarSupportCustomizeWindow w(bar);
    select(w.ToolList, 0);
    // The list's own move of a dragged row, as its drop does it.
    ASSERT_TRUE(w.ToolList->model()->moveRow(QModelIndex(), 0, QModelIndex(), 3));
    // A model move counts its target before the row is taken out: moving row 0 to 3 in a list of
    // three puts "Neu" last.
    EXPECT_EQ(captions(bar->Items), (QStringList{QString::fromUtf8("Öffnen"), "Suchen", "Neu"}));
    EXPECT_EQ(rowsOf(w.ToolList), captions(bar->Items));
    EXPECT_TRUE(w.Modified);
    EXPECT_TRUE(bar->TriggerReorderEvent);
    // Upwards the target is the final row itself, so 2 to 0 restores the first order.
    ASSERT_TRUE(w.ToolList->model()->moveRow(QModelIndex(), 2, QModelIndex(), 0));
    EXPECT_EQ(captions(bar->Items), (QStringList{"Neu", QString::fromUtf8("Öffnen"), "Suchen"}));
    // Rows of the left list cannot be dragged; they reach the bar through the button.
    EXPECT_EQ(w.HiddenToolList->dragDropMode(), QAbstractItemView::NoDragDrop);
}

TEST_F(ZRToolbarCustomizeTest, ModePopupChangesTheBarButNotModified) {
    ZRToolbarSupportCustomizeWindow w(bar);
    w.ModePopup->setCurrentIndex(3);
    EXPECT_EQ(bar->Mode(), 3);
    EXPECT_EQ(bar->height(), 31);
    EXPECT_FALSE(w.Modified);

    bar->setMode(-1); // a bar of height 0 while shown: LastMode is -1, no row
    w.LoadToolbar(bar);
    // Mode -1 has no row, so the box shows none, and loading it must not write another mode back
    // to the bar.
    EXPECT_EQ(w.ModePopup->currentIndex(), -1);
    EXPECT_EQ(bar->Mode(), -1);
}

TEST_F(ZRToolbarCustomizeTest, ReturnClosesEscapeDoesNot) {
    ZRToolbarSupportCustomizeWindow w(bar);
    w.show();
    // Escape comes first, because Return closes the window and ends the test.
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    // An update of the bar clears this flag, so setting it here makes the update on closing
    // visible.
    bar->SkipUpdate = true;
    QTest::keyClick(&w, Qt::Key_Return);
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(bar->SkipUpdate); // the bar was updated on closing
}

TEST_F(ZRToolbarCustomizeTest, AnpassenRaisesReorderedAndModifiedAfterwards) {
    QSignalSpy reordered(bar, &ZRToolbar::Reordered), modified(bar, &ZRToolbar::Modified);
    bool drag = true;
    // Stands in for the bar's own way of showing the window: it builds the window, works it
    // directly and returns whether items were changed. The bar raises its two signals from that
    // result. Moving row 0 to 2 swaps the two visible buttons.
    ZRToolbar::setCustomizeRunner([&](ZRToolbar& b) {
        ZRToolbarSupportCustomizeWindow w(&b);
        if (drag)
            w.ToolList->model()->moveRow(QModelIndex(), 0, QModelIndex(), 2);
        w.ModePopup->setCurrentIndex(4);
        w.SaveButton->click();
        return w.Modified;
    });
    // Looks the row up by its text, so other rows in the menu do not matter. With -1 nothing is
    // chosen.
    ZRToolBarSupportMenu::setPopup([](const ZRToolBarSupportMenu& menu, const QPoint*) {
        for (int i = 0; i < menu.rows().size(); ++i)
            if (menu.rows()[i].Text == QLatin1String("Anpassen..."))
                return i;
        return -1;
    });
    bar->DragReorder = false; // offered all the same: the window has no other way there
    QTest::mouseClick(bar, Qt::RightButton, Qt::NoModifier, QPoint(30, 20));
    EXPECT_EQ(reordered.count(), 1);
    EXPECT_EQ(modified.count(), 1);
    // The mode was set inside the window and is in force by the time the click returns.
    EXPECT_EQ(bar->Mode(), 4);

    drag = false; // only the mode: neither event
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(30, 20)); // clears the flag
    QTest::mouseClick(bar, Qt::RightButton, Qt::NoModifier, QPoint(30, 20));
    // The runner returned false this time, so both counts stay at 1.
    EXPECT_EQ(reordered.count(), 1);
    EXPECT_EQ(modified.count(), 1);
    // Both hooks are static, and the runner refers to a local variable, so they are cleared before
    // the test ends.
    ZRToolBarSupportMenu::setPopup(nullptr);
    ZRToolbar::setCustomizeRunner(nullptr);
}

} // namespace
