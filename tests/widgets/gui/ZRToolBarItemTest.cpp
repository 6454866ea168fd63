/*
 * Checks the behaviour shared by toolbar items, and the separator and spaces built on it: widths,
 * captions, palette icons, painting and the hooks that a bar or a setter triggers. Items without a
 * bar are asked for their plain values, while repaint, height and drag picture need a bar that
 * holds the item. A small subclass records its hook calls, so the tests can tell a call that was
 * held back from one that was passed on.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPainter>
#include <QSignalSpy>

#include "widgets/toolbar/ZRToolBarDynamicSpace.h"
#include "widgets/toolbar/ZRToolBarFixedSpace.h"
#include "widgets/toolbar/ZRToolBarSeparator.h"
#include "widgets/toolbar/ZRToolbar.h"

namespace {

// Records each hook call. Its Action returns true, which ItemAction passes on as handled.
class CountingItem : public ZRToolBarItem {
public:
    using ZRToolBarItem::ZRToolBarItem;
    int actions = 0;
    QList<bool> visibility;
    QList<int> moves;

protected:
    bool Action() override {
        ++actions;
        return true;
    }
    void VisibilityChanged(bool v) override { visibility << v; }
    void Moved(int v) override { moves << v; }
};

TEST(ZRToolBarItem, PassiveItems) {
    ZRToolBarSeparator sep;
    EXPECT_EQ(sep.Caption(), "Trennlinie");
    for (int mode : {0, 1, 2, 3, 4})
        EXPECT_EQ(sep.Width(mode), 9);
    EXPECT_FALSE(sep.Tag.isValid());
    EXPECT_TRUE(sep.ItemAction()); // handled: the bar raises no Action

    // A width of 3 is raised to 8 while 20 is kept, and the caption names the resulting width:
    // "(Zwischenraum : 8 px)".
    const std::pair<int, int> fixed[] = {{3, 8}, {20, 20}};
    for (const auto& [given, width] : fixed) {
        ZRToolBarFixedSpace space(given);
        EXPECT_EQ(space.Width(), width);
        EXPECT_EQ(space.Width(2), width);
        EXPECT_EQ(space.Caption(), QStringLiteral("(Zwischenraum : %1 px)").arg(width));
        // No bar holds this item, so it has no height. In a bar 56 px high the separator reports
        // 56.
        EXPECT_EQ(space.Height(), 0);
        EXPECT_TRUE(space.ItemAction());
    }
}

TEST(ZRToolBarItem, PaletteIcons) {
    ZRToolBarSeparator sep;
    ZRToolBarFixedSpace fixed(20);
    ZRToolBarDynamicSpace flex;
    for (ZRToolBarItem* item :
         {static_cast<ZRToolBarItem*>(&sep), static_cast<ZRToolBarItem*>(&fixed),
          static_cast<ZRToolBarItem*>(&flex)}) {
        // These items have one 16 x 16 picture, given for both the large and the small size.
        const QImage big = item->Icon(false);
        EXPECT_EQ(big.size(), QSize(16, 16));
        EXPECT_EQ(item->Icon(true), big);
    }
    // The separator's dotted line: black dots, a faint shadow one pixel down and right.
    const QImage s = sep.Icon(true);
    EXPECT_EQ(s.pixelColor(3, 8), QColor(0, 0, 0));
    EXPECT_EQ(s.pixelColor(4, 8).alpha(), 0);
    // 0x33 is 51 of 255, so the shadow has a fifth of full opacity.
    EXPECT_EQ(s.pixelColor(4, 9).alpha(), 0x33);
    // The fixed space's width mark.
    const QImage f = fixed.Icon(false);
    EXPECT_EQ(f.pixelColor(8, 8).alpha(), 255);
    EXPECT_EQ(f.pixelColor(3, 5).alpha(), 255);
    EXPECT_EQ(f.pixelColor(8, 2).alpha(), 0);

    ZRToolBarItem plain(QVariant(5));
    const QImage empty = plain.Icon(true);
    EXPECT_EQ(empty.size(), QSize(16, 16));
    EXPECT_EQ(empty.pixelColor(7, 7).alpha(), 0);
    EXPECT_EQ(plain.Tag.toInt(), 5);
    // An item made without a tag holds an empty string, which is a valid variant, unlike the
    // separator's invalid one.
    EXPECT_EQ(ZRToolBarItem().Tag, QVariant(QString()));
}

TEST(ZRToolBarItem, EnabledVisibleAndMoves) {
    ZRToolbar bar;
    auto item = std::make_shared<CountingItem>(QVariant(1));
    bar.AddItem(item);

    // The flag serves as a probe: an update of the bar clears it, so a flag still set means that
    // no update was asked for.
    bar.SkipUpdate = true;
    item->setEnabled(true); // unchanged: no repaint
    EXPECT_TRUE(bar.SkipUpdate);
    item->setEnabled(false);
    EXPECT_FALSE(bar.SkipUpdate);

    // A disabled item answers false before its Action hook is reached.
    EXPECT_FALSE(item->ItemAction()); // disabled: no Action
    EXPECT_EQ(item->actions, 0);
    item->setEnabled(true);
    EXPECT_TRUE(item->ItemAction());
    EXPECT_EQ(item->actions, 1);

    // Unlike setEnabled, setVisible calls its hook even when the value stays the same, hence two
    // entries.
    item->setVisible(true);
    item->setVisible(true);
    EXPECT_EQ(item->visibility, (QList<bool>{true, true}));
    bar.MoveItems(7);
    EXPECT_EQ(item->moves, QList<int>{7});
}

TEST(ZRToolBarItem, SeparatorAndSpacesPaint) {
    ZRToolbar bar;
    bar.resize(200, 56);
    auto sep = std::make_shared<ZRToolBarSeparator>();
    auto space = std::make_shared<ZRToolBarFixedSpace>(20);
    bar.AddItem(sep);
    bar.AddItem(space);
    EXPECT_EQ(sep->Height(), 56);

    QImage img(200, 56, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        // The block ends the painter before the picture's pixels are read.
        QPainter g(&img);
        sep->Draw(g, 10, 0, false, 0, false);
        space->Draw(g, 30, 0, false, 0, false);
    }
    const QPalette pal = QGuiApplication::palette();
    // Drawn at x 10 and 9 px wide, the separator has its light line at 10 + 4 = 14 and the dark
    // one beside it at 15. The dark line ends at row 51.
    EXPECT_EQ(img.pixel(14, 2), pal.color(QPalette::Light).rgb());
    EXPECT_EQ(img.pixel(15, 51), pal.color(QPalette::Dark).rgb());
    EXPECT_EQ(img.pixelColor(15, 52), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(15, 1), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(30, 3), QColor(Qt::white)); // invisible unless reordering
    {
        QPainter g(&img);
        // The last argument stands for reordering; it alone makes the space visible.
        space->Draw(g, 30, 0, false, 0, true);
    }
    const QColor grey(0x77, 0x77, 0x77);
    EXPECT_EQ(img.pixelColor(30, 3), grey);
    // The outline starts at (30, 3), so its last pixel is (30 + 20 - 1, 3 + 50 - 1) = (49, 52).
    // Inside, it is not filled.
    EXPECT_EQ(img.pixelColor(49, 52), grey); // 20 x 50 outline
    EXPECT_EQ(img.pixelColor(50, 52), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(40, 20), QColor(Qt::white));
}

TEST(ZRToolBarItem, DragImageShowsTheItemPressed) {
    ZRToolbar bar;
    bar.resize(200, 56);
    auto sep = std::make_shared<ZRToolBarSeparator>();
    bar.AddItem(sep);
    const QImage drag = sep->DragImage();
    EXPECT_EQ(drag.size(), QSize(9, 56));
    // An item outside a bar gives a null picture instead of failing.
    EXPECT_EQ(ZRToolBarSeparator().DragImage(), QImage()); // no bar
}

} // namespace
