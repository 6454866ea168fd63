/*
 * Checks the toolbar on two levels: the width and height arithmetic of ZRToolbarLayout, fed with
 * plain number lists, and a ZRToolbar whose items, modes and signals are driven by direct calls.
 * The fixture's bar has no parent and is never shown, so results are read straight after each
 * call, without an event loop. Its widths are chosen so that the 13 px kept free on both sides
 * leave round numbers: 326 px offers 300 to the items. Items move between the bar's Items and its
 * HiddenItems, whose first three entries form a fixed palette. Mode changes set item heights first
 * of all, and the bar's height follows as item height plus one pixel.
 */
#include <gtest/gtest.h>

#include <QFocusEvent>
#include <QSignalSpy>

#include "platform/Exceptions.h"
#include "widgets/toolbar/ZRToolBarButton.h"
#include "widgets/toolbar/ZRToolBarDynamicSpace.h"
#include "widgets/toolbar/ZRToolBarFixedSpace.h"
#include "widgets/toolbar/ZRToolBarSeparator.h"
#include "widgets/toolbar/ZRToolbar.h"
#include "widgets/toolbar/ZRToolbarLayout.h"

namespace {

// Builds an item whose width is known in advance, so that the tests can work out positions by
// hand. The caption matters only where items are looked up by text.
ZRToolBarItemPtr fixedItem(int width, const QString& caption = {}) {
    auto item = std::make_shared<ZRToolBarItem>(QVariant(1));
    item->setWidth(width);
    item->setCaption(caption);
    return item;
}

// The limit is inclusive: three items of 100 px fit into 300, but at 299 the last one drops out as
// a whole. An empty list and a first item that is too wide both give -1.
TEST(ZRToolbarLayout, LastVisibleItemAndItemX) {
    const QList<int> w{100, 100, 100};
    EXPECT_EQ(ZRToolbarLayout::lastVisibleItem(w, 300), 2); // ends exactly at the limit
    EXPECT_EQ(ZRToolbarLayout::lastVisibleItem(w, 299), 1);
    EXPECT_EQ(ZRToolbarLayout::lastVisibleItem({}, 300), -1);
    EXPECT_EQ(ZRToolbarLayout::lastVisibleItem({301, 10}, 300), -1);
    struct Case {
        int last, index, x;
    };
    // itemX adds up the widths of the visible items before the index. With last = 1, index 2 and
    // index 5 both give 200, because items that do not fit add nothing; with last = -1 the sum
    // stays 0.
    for (const Case c : {Case{2, 0, 0}, Case{2, 1, 100}, Case{2, 2, 200}, Case{2, 5, 300},
                         Case{1, 2, 200}, Case{1, 5, 200}, Case{-1, 2, 0}})
        EXPECT_EQ(ZRToolbarLayout::itemX(w, c.last, c.index), c.x) << c.last << "/" << c.index;
}

// The arguments after the widths are the last visible item, the side offset and the x to look up.
// An item's right edge still belongs to it: the first item ends at 13 + 100 = 113, and 114 is the
// second. Anything left of the first item counts as the first, even -5, while right of the last
// visible item there is no hit.
TEST(ZRToolbarLayout, ItemAtXHitsVisibleItemsOnly) {
    const QList<int> w{100, 100, 100};
    const std::pair<int, int> cases[] = {{0, 0},    {113, 0}, {114, 1}, {313, 2},
                                         {314, -1}, {-5, 0},  {213, 1}, {214, 2}};
    for (const auto& [x, expected] : cases)
        EXPECT_EQ(ZRToolbarLayout::itemAtX(w, 2, 13, x), expected) << x;
    EXPECT_EQ(ZRToolbarLayout::itemAtX(w, 1, 13, 250), -1); // item 2 does not fit
    EXPECT_EQ(ZRToolbarLayout::itemAtX({400}, -1, 13, 5), -1);
    EXPECT_EQ(ZRToolbarLayout::itemAtX({}, -1, 13, 5), -1);
}

// Modes without a height of their own, such as 9 or -7, get the 55 px of mode 0. Only -1 is
// special and passes through as -1, which later makes the bar 0 px high.
TEST(ZRToolbarLayout, HeightsPerMode) {
    const std::pair<int, int> cases[] = {{0, 55}, {1, 36},  {2, 30}, {3, 30},
                                         {4, 20}, {-1, -1}, {9, 55}, {-7, 55}};
    for (const auto& [mode, h] : cases)
        EXPECT_EQ(ZRToolbarLayout::itemHeight(mode), h) << mode;
}

// Gives each test a fresh bar that offers 326 - 2 * 13 = 300 px to its items.
class ZRToolbarTest : public ::testing::Test {
protected:
    ZRToolbar bar;
    void SetUp() override { bar.resize(326, 56); }
};

TEST_F(ZRToolbarTest, NewBarState) {
    EXPECT_EQ(bar.Count(), 0);
    EXPECT_EQ(bar.LastVisibleItem(), -1);
    EXPECT_EQ(bar.ItemX(3), 0);
    EXPECT_EQ(bar.ItemAtX(20), -1);
    EXPECT_EQ(bar.Item(0), nullptr);
    EXPECT_EQ(bar.IndexOf(QStringLiteral("x")), -1);
    EXPECT_EQ(bar.Mode(), 0);
    EXPECT_EQ(bar.LastMode(), -1);
    // Marks the start-up phase, which lasts until the first Update or until the bar has been
    // opened.
    EXPECT_TRUE(bar.internalModeChange);
    EXPECT_EQ(bar.Options.OffsetFromSides, 13);
    EXPECT_FALSE(bar.Skin.isNull()); // the base skin
    EXPECT_FALSE(bar.chev.isNull());
    // The palette has a fixed order: separator, 20 px space, flexible space. Other tests address
    // its entries by position, and user-hidden items are appended behind these three.
    ASSERT_EQ(bar.HiddenItems.size(), 3);
    EXPECT_TRUE(dynamic_cast<ZRToolBarSeparator*>(bar.HiddenItems[0].get()));
    EXPECT_EQ(bar.HiddenItems[1]->Width(0), 20);
    EXPECT_TRUE(dynamic_cast<ZRToolBarDynamicSpace*>(bar.HiddenItems[2].get()));
    EXPECT_EQ(bar.HiddenItems[0]->Parent, nullptr);
}

TEST_F(ZRToolbarTest, FocusIsTrackedAndReported) {
    QSignalSpy got(&bar, &ZRToolbar::GotFocus), lost(&bar, &ZRToolbar::LostFocus);
    // The focus events are made by hand, since a bar that is not shown gets no real focus.
    QFocusEvent in(QEvent::FocusIn), out(QEvent::FocusOut);
    QCoreApplication::sendEvent(&bar, &in);
    EXPECT_TRUE(bar.HasFocus);
    EXPECT_EQ(got.count(), 1);
    QCoreApplication::sendEvent(&bar, &out);
    EXPECT_FALSE(bar.HasFocus);
    EXPECT_EQ(lost.count(), 1);
}

TEST_F(ZRToolbarTest, LayoutOfTheBar) {
    for (int i = 0; i < 3; ++i)
        bar.AddItem(fixedItem(100));
    EXPECT_EQ(bar.BarWidth(), 300);
    EXPECT_EQ(bar.LastVisibleItem(), 2);
    EXPECT_EQ(bar.ItemX(5), 300);
    EXPECT_EQ(bar.ItemAtX(314), -1);
    // One pixel less leaves 299 px, so the third item no longer fits; positions behind it then
    // stop at 200 instead of 300.
    bar.resize(325, 56);
    EXPECT_EQ(bar.LastVisibleItem(), 1);
    EXPECT_EQ(bar.ItemX(2), 200);
    EXPECT_EQ(bar.ItemX(5), 200);
}

TEST_F(ZRToolbarTest, ItemListOperations) {
    const auto a = fixedItem(10, "Neues Lied"), b = fixedItem(10, "Löschen"),
               c = fixedItem(10, "Bearbeiten");
    bar.AddItem(a);
    bar.AddItem(c);
    bar.InsertItem(1, b);
    bar.AddItem(nullptr);
    ASSERT_EQ(bar.Count(), 3);
    EXPECT_EQ(bar.Item(1), b);
    EXPECT_EQ(b->Parent, &bar);
    // Lookup by caption ignores case, for umlauts too: "löschen" finds "Löschen".
    EXPECT_EQ(bar.IndexOf(QString::fromUtf8("LÖSCHEN").toLower()), 1);
    EXPECT_EQ(bar.Item(QStringLiteral("bearbeiten")), c);
    // Inserting far behind the end throws, whereas removing at a bad position, as below, is
    // silently ignored.
    EXPECT_THROW(bar.InsertItem(9, fixedItem(5)), OutOfBoundsException);

    // SkipUpdate serves as a probe here: an update clears it, so the flag tells whether a call got
    // as far as repainting.
    bar.SkipUpdate = true;
    bar.RemoveItem(7); // out of range: nothing, not even a repaint
    EXPECT_TRUE(bar.SkipUpdate);
    bar.RemoveItem(fixedItem(3)); // not shown: repaints all the same
    EXPECT_FALSE(bar.SkipUpdate);
    bar.RemoveItem(0);
    EXPECT_EQ(bar.Item(0), b);
    bar.DeleteAllItems();
    EXPECT_EQ(bar.Count(), 0);
    EXPECT_EQ(bar.HiddenItems.size(), 3);
}

TEST_F(ZRToolbarTest, SwapItemPositionsMovesAndClamps) {
    QList<ZRToolBarItemPtr> items;
    for (int i = 0; i < 5; ++i) {
        items << fixedItem(10, QString::number(i));
        bar.AddItem(items.last());
    }
    // A negative source position is ignored and must not set TriggerReorderEvent.
    bar.SwapItemPositions(-1, 0);
    EXPECT_FALSE(bar.TriggerReorderEvent);
    EXPECT_EQ(bar.Items, items);
    // Despite its name the method moves one item and closes the gap: 0 1 2 3 4 becomes 0 1 3 4 2,
    // where an exchange would give 0 1 4 3 2. The target 99 is clamped to the last place.
    bar.SwapItemPositions(2, 99);
    EXPECT_TRUE(bar.TriggerReorderEvent);
    const QList<ZRToolBarItemPtr> expected{items[0], items[1], items[3], items[4], items[2]};
    EXPECT_EQ(bar.Items, expected);
    bar.SwapItemPositions(4, 0);
    EXPECT_EQ(bar.Item(0), items[2]);
}

TEST_F(ZRToolbarTest, HideAndShowItems) {
    const auto a = std::make_shared<ZRToolBarButton>("A"),
               b = std::make_shared<ZRToolBarButton>("B"),
               c = std::make_shared<ZRToolBarButton>("C");
    bar.AddItem(a);
    bar.AddItem(b);
    bar.AddItem(c);
    bar.HideItem(a);
    EXPECT_EQ(bar.Count(), 2);
    EXPECT_EQ(bar.HiddenItems.last(), a);
    EXPECT_FALSE(a->Visible());
    bar.ShowItem(a);
    EXPECT_EQ(bar.Items.last(), a); // back at the right end
    EXPECT_EQ(bar.HiddenItems.size(), 3);
    bar.ShowItem(a); // not hidden: nothing
    EXPECT_EQ(bar.Count(), 3);

    // The palette separator shown twice stands twice and stays in the palette.
    const ZRToolBarItemPtr sep = bar.HiddenItems[0];
    // Palette entries are shared, not handed over, so the same object can stand on the bar several
    // times. The bar now holds B, C, A and the separator twice.
    bar.ShowItem(0);
    bar.ShowItem(0);
    EXPECT_EQ(bar.Count(), 5);
    EXPECT_EQ(bar.Item(3), sep);
    EXPECT_EQ(bar.Item(4), sep);
    EXPECT_EQ(bar.HiddenItems[0], sep);
    // Takes only one of the two separators off the bar, and adds nothing to HiddenItems because
    // the palette already has it.
    bar.HideItem(sep);
    EXPECT_EQ(bar.Count(), 4);
    EXPECT_EQ(bar.IndexOf(sep), 3);
    EXPECT_EQ(bar.HiddenItems.size(), 3);

    // -1, the "not found" result of IndexOf, is accepted and does nothing; positions past the end
    // throw.
    bar.HideItem(-1);
    bar.ShowItem(-1);
    EXPECT_THROW(bar.ShowItem(7), OutOfBoundsException);
    EXPECT_THROW(bar.HideItem(9), OutOfBoundsException);
    bar.HideItem(0); // b, by position
    ASSERT_EQ(bar.HiddenItems.size(), 4);
    // B was appended behind the three palette entries, hence position 3. Showing it removes it
    // from there again.
    bar.ShowItem(3);
    EXPECT_EQ(bar.Items.last(), b);
    EXPECT_TRUE(b->Visible());
    EXPECT_EQ(bar.HiddenItems.size(), 3);
}

TEST_F(ZRToolbarTest, ModeSetsHeightsAndRaisesResized) {
    const auto a = fixedItem(10), hidden = fixedItem(10, "H");
    bar.AddItem(a);
    bar.AddItem(hidden);
    // Applied while both items are on the bar, so both get 55 px. The item hidden next must keep
    // that value when the mode changes later.
    bar.setMode(0);
    bar.HideItem(hidden);
    // The height the next change is measured from: mode 2 makes the bar 30 + 1 = 31 px high, and
    // Resized carries 31 - 56 = -25.
    bar.setFixedHeight(56);
    QSignalSpy resized(&bar, &ZRToolbar::Resized);
    QSignalSpy changed(&bar, &ZRToolbar::ModeChanged);
    bar.setMode(2);
    EXPECT_EQ(a->Height(), 30);
    EXPECT_EQ(hidden->Height(), 55); // hidden items keep their height
    EXPECT_EQ(bar.height(), 31);
    ASSERT_EQ(resized.count(), 1);
    EXPECT_EQ(resized.at(0).at(0).toInt(), -25);
    EXPECT_EQ(changed.count(), 0);

    bar.setMode(-1);
    EXPECT_EQ(bar.Mode(), -1);
    EXPECT_EQ(a->Height(), -1);
    EXPECT_EQ(bar.height(), 0);
    // An unknown mode is stored as given but laid out like mode 0.
    bar.setMode(9);
    EXPECT_EQ(bar.Mode(), 9);
    EXPECT_EQ(bar.height(), 56);

    // Without MoveControls the bar still takes its new height, 20 + 1, but does not raise Resized.
    bar.MoveControls = false;
    resized.clear();
    bar.setMode(4);
    EXPECT_EQ(resized.count(), 0);
    EXPECT_EQ(bar.height(), 21);
}

TEST_F(ZRToolbarTest, UserModeChangesOnlyWhenCustomizable) {
    bar.AddItem(fixedItem(10)); // the first Update ends the start-up phase
    QSignalSpy changed(&bar, &ZRToolbar::ModeChanged);
    bar.Customizable = false;
    // UserAction marks the next mode change as the user's. A refused change leaves the flag set,
    // so the test clears it before acting as the host.
    bar.UserAction = true;
    bar.setMode(3);
    EXPECT_EQ(bar.Mode(), 0);
    EXPECT_TRUE(bar.UserAction);
    bar.UserAction = false;
    bar.setMode(3); // from the host
    EXPECT_EQ(bar.Mode(), 3);
    EXPECT_EQ(changed.count(), 0);

    bar.Customizable = true;
    bar.UserAction = true;
    // Only an accepted change by the user raises ModeChanged, and it uses up the flag.
    bar.setMode(1);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 1);
    EXPECT_FALSE(bar.UserAction);
}

TEST_F(ZRToolbarTest, OpenRaisesOpenThenAppliesTheMode) {
    int itemsAtOpen = -1;
    // The handler runs inside openBar() and writes pMode directly. The mode is applied only after
    // it returns, so the item added here already gets the 20 px of mode 4.
    QObject::connect(&bar, &ZRToolbar::Open, [&] {
        bar.AddItem(fixedItem(10));
        itemsAtOpen = bar.Count();
        bar.pMode = 4;
    });
    bar.openBar();
    bar.openBar(); // once only
    EXPECT_EQ(itemsAtOpen, 1);
    EXPECT_EQ(bar.Count(), 1);
    EXPECT_EQ(bar.Item(0)->Height(), 20);
    EXPECT_EQ(bar.height(), 21);
    EXPECT_FALSE(bar.internalModeChange);
}

TEST_F(ZRToolbarTest, ModeChangeMovesTheWindowsOtherControls) {
    QWidget window;
    window.resize(400, 300);
    auto* toolbar = new ZRToolbar(&window);
    toolbar->setGeometry(0, 0, 400, 56);
    auto* list = new QWidget(&window);
    list->setGeometry(0, 56, 400, 200);
    auto* inner = new QWidget(list);
    inner->setGeometry(5, 5, 10, 10);
    // The list moves by 37 - 56 = -19 and the window shrinks from 300 to 281. The inner widget
    // keeps its position, since it is placed relative to the list; moving it as well would shift
    // it twice.
    toolbar->setMode(1); // 37 px: 19 px up
    EXPECT_EQ(list->y(), 37);
    EXPECT_EQ(inner->y(), 5);
    EXPECT_EQ(window.height(), 281);

    // Without SmoothResize the window keeps its size and only locked controls react. Locked on
    // both edges, the list moves down 19 px and loses 19 px of height, so its bottom edge stays at
    // 237.
    toolbar->SmoothResize = false;
    list->setProperty("LockTop", true);
    list->setProperty("LockBottom", true);
    auto* loose = new QWidget(&window);
    loose->setGeometry(0, 250, 10, 10);
    toolbar->setMode(0); // 19 px down
    EXPECT_EQ(list->y(), 56);
    EXPECT_EQ(list->height(), 181);
    EXPECT_EQ(loose->y(), 250);
    EXPECT_EQ(window.height(), 281);
}

TEST_F(ZRToolbarTest, FlexibleSpacesShareTheFreeWidth) {
    bar.resize(526, 56); // offers 500 px
    auto flex = [] { return std::make_shared<ZRToolBarDynamicSpace>(); };
    struct Case {
        QList<int> widths; // -1: a flexible space
        QList<int> expected;
    };
    // The flexible spaces share what the fixed items leave of 500 px, never less than 0: 100 + 401
    // is already too much. When the division leaves a remainder the later spaces are the wider
    // ones, and 166 + 167 + 167 still fills the bar exactly.
    const Case cases[] = {{{100, -1, 150}, {100, 250, 150}},
                          {{100, -1, 150, -1}, {100, 125, 150, 125}},
                          {{100, -1, 401}, {100, 0, 401}},
                          {{-1, -1, -1}, {166, 167, 167}}};
    for (const Case& c : cases) {
        bar.DeleteAllItems();
        for (int w : c.widths)
            bar.AddItem(w < 0 ? ZRToolBarItemPtr(flex()) : fixedItem(w));
        EXPECT_EQ(bar.itemWidths(), c.expected);
    }
    // One flexible space object shown twice: both places get the first place's width.
    bar.DeleteAllItems();
    // The object counts once for each place it stands in: (500 - 100) / 2 = 200. Once it is off
    // the bar its width is back to 0.
    const auto shared = flex();
    bar.AddItem(fixedItem(100));
    bar.AddItem(shared);
    bar.AddItem(shared);
    EXPECT_EQ(bar.itemWidths(), (QList<int>{100, 200, 200}));
    bar.RemoveItem(shared);
    bar.RemoveItem(shared);
    EXPECT_EQ(shared->Width(0), 0);
    EXPECT_EQ(shared->Caption(), "(Flexibler Zwischenraum)");
}

} // namespace
