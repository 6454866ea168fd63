/*
 * Sends mouse events to a bar of three equal items and checks what comes of them: clicks, menus,
 * reordering by Ctrl-drag, hover signals and the toggle's mode cycle. Each item counts its own
 * calls, a recorder answers the menus, and signal spies show what the host would hear. Positions
 * follow from the fixed layout, a 13 px side margin and 60 px per item, so that A starts at 13, B
 * at 73 and C at 133. Some tests must paint first, because painting is what fills the hidden
 * items' list.
 */
#include <gtest/gtest.h>

#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include "widgets/toolbar/ZRToolBarSupportMenu.h"
#include "widgets/toolbar/ZRToolbar.h"

namespace {

// An item 60 px wide that counts its own actions and focus losses and records whether it was
// drawn pressed.
class Counted : public ZRToolBarItem {
public:
    Counted(const QString& caption, int tag) : ZRToolBarItem(QVariant(tag)) {
        setWidth(60);
        setCaption(caption);
    }
    int actions = 0;
    int focusLost = 0;
    // What Action returns: with false the bar goes on to raise its own Action signal, with true it
    // does not.
    bool handles = false;
    bool drawnPressed = false;
    void LooseFocus() override { ++focusLost; }

protected:
    bool Action() override {
        ++actions;
        return handles;
    }
    // Holds the state of the latest paint, so a test has to paint again after a change before it
    // reads this.
    void Paint(QPainter&, int, int, bool pressed, int, bool) override { drawnPressed = pressed; }
};

// Records the menus the bar opens and answers with the row of the given text.
struct MenuRecorder {
    QString tag;
    QStringList rows;
    int opened = 0;
    QString choose;
    // The popup keeps a pointer to this object, so the recorder must stay where it is and be alive
    // while menus can open. The popup is static, so a second recorder would take the first one's
    // place.
    MenuRecorder() {
        ZRToolBarSupportMenu::setPopup([this](const ZRToolBarSupportMenu& menu, const QPoint*) {
            ++opened;
            tag = menu.Tag;
            rows.clear();
            for (const auto& r : menu.rows())
                rows << r.Text;
            // If no row has the wanted text this gives -1, which closes the menu without a choice.
            return int(rows.indexOf(choose));
        });
    }
    ~MenuRecorder() { ZRToolBarSupportMenu::setPopup(nullptr); }
};

// The order of the menu, not of the mode numbers: top to bottom these are modes 0, 2, 1, 3 and 4.
const QString kModes =
    QStringLiteral("Symbole und Text;Kleine Symbole und Text;Symbole;Kleine Symbole;Nur Text");

class ZRToolbarMouseTest : public ::testing::Test {
protected:
    ZRToolbar bar;
    std::shared_ptr<Counted> a = std::make_shared<Counted>("A", 10),
                             b = std::make_shared<Counted>("B", 11),
                             c = std::make_shared<Counted>("C", 12);
    MenuRecorder menus;
    void SetUp() override {
        // 13 + 180 + 13 + 30 = 236 px. The items end at 193, which leaves free space before the
        // strip at the right edge.
        bar.resize(13 + 3 * 60 + 13 + 30, 56); // room for the chevron strip
        // The test's own 12 px picture fixes the width of the strip, on which the click positions
        // below depend.
        bar.chev = QImage(12, 16, QImage::Format_ARGB32);
        bar.MoveControls = false;
        bar.AddItem(a);
        bar.AddItem(b);
        bar.AddItem(c);
    }
    // The middle of item i.
    static QPoint at(int i) { return QPoint(13 + 60 * i + 30, 20); }
    void press(QPoint p, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::mousePress(&bar, Qt::LeftButton, m, p);
    }
    void drag(QPoint p, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::mouseMove(&bar, p); // with the button down: a drag event
        // mouseMove takes no modifiers, so a second event carries the held button and Ctrl. Button
        // is NoButton, since a move changes none, and the pressed one appears in the list of held
        // buttons.
        QMouseEvent e(QEvent::MouseMove, p, bar.mapToGlobal(p), Qt::NoButton, Qt::LeftButton, m);
        QCoreApplication::sendEvent(&bar, &e);
    }
    void release(QPoint p) { QTest::mouseRelease(&bar, Qt::LeftButton, Qt::NoModifier, p); }
    void hover(QPoint p) {
        // No button is held here, which sets hovering apart from a drag.
        QMouseEvent e(QEvent::MouseMove, p, bar.mapToGlobal(p), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(&bar, &e);
    }
    // The picture is thrown away. What counts is the side effect: each item notes how it was
    // drawn, and the bar rebuilds HiddenMenuStrings.
    void paint() {
        QImage img(bar.size(), QImage::Format_RGB32);
        QPainter g(&img);
        bar.DrawTo(g);
    }
    QString order() const {
        QString s;
        for (const ZRToolBarItemPtr& i : bar.Items)
            s += i->Caption();
        return s;
    }
};

TEST_F(ZRToolbarMouseTest, ClickRunsTheItemThenRaisesAction) {
    QSignalSpy action(&bar, &ZRToolbar::Action);
    press(at(1));
    EXPECT_EQ(bar.ItemPressed, 1);
    // The pressed look is a matter of painting, so the flag cannot be read before a paint.
    paint();
    EXPECT_TRUE(b->drawnPressed);
    release(at(1));
    EXPECT_EQ(b->actions, 1);
    EXPECT_EQ(a->focusLost, 1); // every item loses its focus first
    ASSERT_EQ(action.count(), 1);
    // The signal carries the item's position in the bar and the item itself.
    EXPECT_EQ(action[0][0].toInt(), 1);
    EXPECT_EQ(action[0][1].value<ZRToolBarItem*>()->Tag.toInt(), 11);
    EXPECT_EQ(bar.ItemPressed, -1);

    b->handles = true; // an item that handles its click itself
    QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, at(1));
    EXPECT_EQ(b->actions, 2);
    // Still 1: the item ran its action, but as it returned true the bar raised no signal.
    EXPECT_EQ(action.count(), 1);
}

TEST_F(ZRToolbarMouseTest, ReleaseElsewhereOrOnADisabledItemRunsNothing) {
    QSignalSpy action(&bar, &ZRToolbar::Action);
    press(at(0));
    // A click counts when press and release hit the same item. The drag to B leaves A pressed, so
    // the release over B runs neither.
    drag(at(1)); // moving does not change the pressed item
    EXPECT_EQ(bar.ItemPressed, 0);
    paint();
    EXPECT_TRUE(a->drawnPressed);
    release(at(1));
    paint();
    EXPECT_FALSE(a->drawnPressed);
    EXPECT_FALSE(b->drawnPressed);

    press(at(0));
    // 200 lies between the end of the items at 193 and the strip, which starts at 222.
    release(QPoint(200, 20)); // right of the items
    press(QPoint(200, 20));   // on no item
    EXPECT_EQ(bar.ItemPressed, -1);
    release(at(2));

    c->setEnabled(false);
    QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, at(2));
    EXPECT_EQ(a->actions + b->actions + c->actions, 0);
    EXPECT_EQ(action.count(), 0);
    // Items lose their focus as part of a completed click, and none of the attempts above got that
    // far.
    EXPECT_EQ(a->focusLost, 0);
}

TEST_F(ZRToolbarMouseTest, WhichMenuAClickOpens) {
    const int w = bar.width();
    struct Case {
        Qt::MouseButton button;
        int x;
        bool customizable, canBeHidden;
        QString tag;
        QStringList rows;
    };
    // Splitting at the semicolons also gives the "-" rows, the separators between the groups of
    // the menu.
    const QStringList all = (kModes + ";-;Anpassen...;-;Symbolleiste ausblenden").split(';');
    // The strip reaches from w - 14 to w - 2, with w = 236 from 222 to 234; w - 15 and w - 1 test
    // the pixels just outside. Customizable brings the mode rows and "Anpassen...", CanBeHidden
    // the row for hiding. With neither there is no menu at all, rather than an empty one.
    const Case cases[] = {
        {Qt::RightButton, 40, true, true, "BASE", all},
        {Qt::RightButton, 40, true, false, "BASE", (kModes + ";-;Anpassen...").split(';')},
        {Qt::RightButton, 40, false, true, "BASE", {"Symbolleiste ausblenden"}},
        {Qt::RightButton, 40, false, false, "", {}},
        {Qt::RightButton, w - 2, false, false, "HILM", {}}, // the strip wins
        {Qt::LeftButton, w - 14, true, true, "HILM", {}},   // even when all items fit
        {Qt::LeftButton, w - 1, true, true, "", {}},        // right of the strip
        {Qt::LeftButton, w - 15, true, true, "", {}},       // left of it
    };
    for (const Case& k : cases) {
        // Without this reset, a case that opens no menu would still see the tag of the case
        // before.
        menus.opened = 0;
        menus.tag.clear();
        bar.Customizable = k.customizable;
        bar.CanBeHidden = k.canBeHidden;
        QTest::mouseClick(&bar, k.button, Qt::NoModifier, QPoint(k.x, 20));
        EXPECT_EQ(menus.opened, k.tag.isEmpty() ? 0 : 1) << k.x << " " << k.button;
        EXPECT_EQ(menus.tag, k.tag) << k.x;
        // The recorder keeps the rows of the last menu, so they mean something just when this
        // click opened one.
        if (!k.tag.isEmpty()) {
            EXPECT_EQ(menus.rows, k.rows) << k.x;
        }
    }
}

TEST_F(ZRToolbarMouseTest, ModeMenuSetsTheModeInMenuOrder) {
    bar.openBar();
    QSignalSpy changed(&bar, &ZRToolbar::ModeChanged);
    // Each choice differs from the mode before it, 0, 2, 1, 4, 3, 0, so each one is a real change.
    // The last brings back mode 0, which the final check expects.
    const std::pair<const char*, int> cases[] = {{"Kleine Symbole und Text", 2},
                                                 {"Symbole", 1},
                                                 {"Nur Text", 4},
                                                 {"Kleine Symbole", 3},
                                                 {"Symbole und Text", 0}};
    for (const auto& [row, mode] : cases) {
        menus.choose = QString::fromUtf8(row);
        // The bar's height follows the mode, and y 10 is inside it in the low modes too.
        QTest::mouseClick(&bar, Qt::RightButton, Qt::NoModifier, QPoint(40, 10));
        EXPECT_EQ(bar.Mode(), mode) << row;
        EXPECT_EQ(changed.last()[0].toInt(), mode); // a choice of the user
        // Set during the change at most, so that later changes by the host do not pass for the
        // user's.
        EXPECT_FALSE(bar.UserAction);
    }
    // A bar the user may not customise shows no mode rows; the host still sets modes.
    bar.Customizable = false;
    // The row is no longer in the menu, so the recorder answers -1 and the mode stays 0.
    menus.choose = QStringLiteral("Nur Text");
    QTest::mouseClick(&bar, Qt::RightButton, Qt::NoModifier, QPoint(40, 10));
    EXPECT_EQ(bar.Mode(), 0);
}

TEST_F(ZRToolbarMouseTest, HiddenItemsMenuRaisesActionForEnabledItemsOnly) {
    // 13 + 60 + 13 + 12 = 98 px, while B alone would already end at 133.
    bar.resize(13 + 60 + 13 + 12, 56); // only A fits
    c->setEnabled(false);
    // The menu's rows come from this paint, so it has to follow the new size. Disabled items are
    // listed as well.
    paint();
    EXPECT_EQ(bar.HiddenMenuStrings, (QStringList{"B", "C"}));
    QSignalSpy action(&bar, &ZRToolbar::Action);
    menus.choose = QStringLiteral("B");
    QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(bar.width() - 5, 10));
    EXPECT_EQ(menus.tag, "HILM");
    ASSERT_EQ(action.count(), 1);
    // Position 1 in the bar, although B is row 0 of the menu.
    EXPECT_EQ(action[0][0].toInt(), 1);
    EXPECT_EQ(b->actions, 0); // the item's own action does not run
    menus.choose = QStringLiteral("C");
    QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(bar.width() - 5, 10));
    // C is disabled: its row can be chosen, but no Action follows.
    EXPECT_EQ(action.count(), 1);
    // A text that belongs to no hidden item is ignored.
    bar.MenuAction(QStringLiteral("unbekannt"), QStringLiteral("hilm"));
    EXPECT_EQ(action.count(), 1);
}

TEST_F(ZRToolbarMouseTest, CtrlDragReordersWithAntiBounce) {
    QSignalSpy reordered(&bar, &ZRToolbar::Reordered), action(&bar, &ZRToolbar::Action);
    press(at(0), Qt::ControlModifier);
    EXPECT_EQ(bar.ItemPressed, -1); // armed, not pressed
    // Holds the position of the dragged item and moves along with it.
    EXPECT_EQ(bar.DragElement, 0);
    drag(at(1), Qt::ControlModifier);
    EXPECT_EQ(order(), "BAC");
    EXPECT_TRUE(bar.Reordering);
    // A stood at 0 before the last move, so this place is barred for now. Without that rule an
    // item could jump to and fro while the pointer hardly moves.
    drag(at(0), Qt::ControlModifier); // back over the place it left: stays
    EXPECT_EQ(order(), "BAC");
    drag(at(2), Qt::ControlModifier);
    EXPECT_EQ(order(), "BCA");
    // After the move to 2, the place just left is 1, and 0 is open again.
    drag(at(1), Qt::ControlModifier); // the place it has just left
    EXPECT_EQ(order(), "BCA");
    // From 2 straight to 0: A is put in front and B and C each move one to the right, BCA to ABC.
    drag(at(0), Qt::ControlModifier);
    EXPECT_EQ(order(), "ABC");
    release(at(1));
    // Three moves in one drag give a single signal, raised at the release. The release is not
    // taken as a click either.
    EXPECT_EQ(reordered.count(), 1);
    EXPECT_EQ(action.count(), 0);
    EXPECT_FALSE(bar.Reordering);
    EXPECT_EQ(bar.DragX, 0);

    // Armed and released without moving: nothing.
    press(at(0), Qt::ControlModifier);
    // Without a move there was no reordering to report, and the Ctrl press never counted as a
    // click.
    release(at(0));
    EXPECT_EQ(reordered.count(), 1);
    EXPECT_EQ(action.count(), 0);

    // A drag without Ctrl moves nothing.
    press(at(0));
    drag(at(2));
    release(at(2));
    EXPECT_EQ(order(), "ABC");
    EXPECT_EQ(reordered.count(), 1);
}

TEST_F(ZRToolbarMouseTest, DragPastTheLastItemThatFitsMovesToTheEnd) {
    bar.resize(13 + 2 * 60 + 13, 56); // C does not fit
    press(at(0), Qt::ControlModifier);
    // x 138 is just past the second item's end at 133. A goes behind C, which is in the list
    // though it does not fit, and not merely to the last visible place.
    drag(QPoint(13 + 2 * 60 + 5, 20), Qt::ControlModifier);
    EXPECT_EQ(order(), "BCA");
    release(at(0));
}

TEST_F(ZRToolbarMouseTest, WithoutDragReorderCtrlClickIsAPlainClick) {
    // Ctrl no longer arms a drag, so the press marks A as pressed. Coming back to A before the
    // release completes the click, whatever the path between.
    bar.DragReorder = false;
    QSignalSpy action(&bar, &ZRToolbar::Action);
    press(at(0), Qt::ControlModifier);
    drag(at(1), Qt::ControlModifier);
    release(at(0));
    EXPECT_EQ(order(), "ABC");
    EXPECT_EQ(a->actions, 1);
    EXPECT_EQ(action.count(), 1);
}

TEST_F(ZRToolbarMouseTest, HoverEvents) {
    QSignalSpy enter(&bar, &ZRToolbar::MouseEnterItem), move(&bar, &ZRToolbar::MouseMoveItem),
        exitItem(&bar, &ZRToolbar::MouseExitItem), exitBar(&bar, &ZRToolbar::MouseExit);
    hover(QPoint(5, 10)); // the margin is no item
    EXPECT_EQ(enter.count() + move.count(), 0);
    // Item 1 starts at 73, so x 78 is 5 px into it. The signal gives x relative to the item, while
    // y 7 arrives unchanged.
    hover(QPoint(13 + 60 + 5, 7));
    ASSERT_EQ(enter.count(), 1);
    EXPECT_EQ(enter[0][0].toInt(), 1);
    ASSERT_EQ(move.count(), 1);
    EXPECT_EQ(move[0][2].toInt(), 5);
    EXPECT_EQ(move[0][3].toInt(), 7);
    // 134 is 1 px into item 2. Crossing the border reports leaving 1 as well as entering 2.
    hover(QPoint(13 + 120 + 1, 7));
    EXPECT_EQ(exitItem.count(), 1);
    EXPECT_EQ(exitItem[0][0].toInt(), 1);
    EXPECT_EQ(enter.count(), 2);
    QEvent leave(QEvent::Leave);
    // Leaving the bar ends the hover over the item too, so both exit signals come.
    QCoreApplication::sendEvent(&bar, &leave);
    EXPECT_EQ(exitItem.count(), 2);
    EXPECT_EQ(exitBar.count(), 1);
    EXPECT_EQ(bar.MouseOverItem, -1);
    // No item is hovered any more, so just the bar's own exit is repeated.
    QCoreApplication::sendEvent(&bar, &leave);
    EXPECT_EQ(exitItem.count(), 2);
    EXPECT_EQ(exitBar.count(), 2);
}

TEST_F(ZRToolbarMouseTest, CtrlClickOnTheToggleCyclesModesInMenuOrder) {
    bar.openBar();
    QSignalSpy changed(&bar, &ZRToolbar::ModeChanged);
    QList<int> modes;
    for (int i = 0; i < 5; ++i) {
        // Starts from mode 0, so the first step gives 2, and the fifth is back at 0.
        bar.ToolbarClicked(Qt::ControlModifier);
        modes << bar.Mode();
    }
    EXPECT_EQ(modes, (QList<int>{2, 1, 3, 4, 0}));
    EXPECT_EQ(changed.count(), 5);
    bar.setMode(-1);
    // Mode -1 has no place in the cycle; from there it begins at 0 and the bar is shown again.
    bar.ToolbarClicked(Qt::ControlModifier);
    EXPECT_EQ(bar.Mode(), 0);
    EXPECT_TRUE(bar.IsVisible());
    EXPECT_FALSE(bar.UserAction);

    bar.Customizable = false; // only the plain effect: hiding
    // Ctrl has no effect on the mode here: the click toggles the visible bar to hidden and the
    // mode stays 0.
    bar.ToolbarClicked(Qt::ControlModifier);
    EXPECT_EQ(bar.Mode(), 0);
    EXPECT_FALSE(bar.IsVisible());
}

} // namespace
