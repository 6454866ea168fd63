/*
 * Checks the picture chooser's logic: the thumbnail grid, wheel scrolling, the colour button rule
 * and how a chosen picture becomes a slide object. Grid turns a mouse position and a scroll value
 * into a cell with cellAt, and choice turns the press and release cells into a picture name.
 * decodes tells whether an entry's file can be read as a picture; appendToContainer and
 * appendToObjects add an entry to a template or an object list and return its index there.
 */
#include <QFile>
#include <gtest/gtest.h>

#include "show/PictureChooser.h"
#include "show/cSVorlage.h"
#include "slides/cSPicture.h"
#include "slides/csDrawRect.h"
#include "support/PictureFolder.h"

namespace {

using PictureChooser::Grid;

QStringList names(int n) {
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << QStringLiteral("p%1.png").arg(i);
    return out;
}

TEST(PictureChooserGrid, RowsScrollRangeAndPageStepFollowTheNumberOfPictures) {
    // Rows are 105 pixels apart and the canvas is 275 high, so seven pictures take three rows and
    // scroll by 3 × 105 - 275 = 40, ten by 4 × 105 - 275 = 145. Six need only 210 pixels and do
    // not scroll. The page step is two rows.
    const struct {
        int n, rows, maximum;
    } cases[] = {{0, 0, 0}, {1, 1, 0}, {6, 2, 0}, {7, 3, 40}, {10, 4, 145}};
    for (const auto& c : cases) {
        const Grid g = Grid::build(names(c.n));
        EXPECT_EQ(g.pn0, c.rows) << c.n;
        EXPECT_EQ(g.pn1, 3);
        EXPECT_EQ(g.scrollMaximum(), c.maximum) << c.n;
        EXPECT_EQ(g.pageStep(), 210);
    }
    EXPECT_FALSE(Grid().built());
    // The point -1, -1 stands for no cell, which is all a grid that was not built can answer.
    EXPECT_EQ(Grid().cellAt(10, 10, 0), QPoint(-1, -1));
}

TEST(PictureChooserGrid, CellsLieThreeToARowAndShowOnlyWhileTheyTouchTheCanvas) {
    const Grid g = Grid::build(names(10));
    EXPECT_EQ(g.cellOrigin(0, 0), QPoint(0, 0));
    EXPECT_EQ(g.cellOrigin(2, 0), QPoint(276, 0));
    EXPECT_EQ(g.cellOrigin(4, 0), QPoint(138, 105));
    // Index 9 is row 3, column 0: 3 × 105 - 145 = 170.
    EXPECT_EQ(g.cellOrigin(9, 145), QPoint(0, 170));
    // The argument is the row's top edge on the canvas. A thumbnail is 100 pixels high, so at -99
    // one pixel line still shows and at -100 none; at the lower end 274 is the canvas's last line.
    EXPECT_TRUE(g.showsRow(-99));
    EXPECT_FALSE(g.showsRow(-100));
    EXPECT_TRUE(g.showsRow(274));
    EXPECT_FALSE(g.showsRow(275));
}

TEST(PictureChooserGrid, PressAndReleaseInOneFilledCellChooseIt) {
    const Grid g = Grid::build(names(10));
    const struct {
        QPoint press, release;
        int scroll;
        QString chosen; // empty: no choice
    } cases[] = {
        {{10, 10}, {10, 10}, 0, "p0.png"},
        {{135, 50}, {135, 50}, 0, "p0.png"}, // the gap right of a thumbnail is its cell
        {{10, 102}, {20, 103}, 0, "p0.png"}, // and so is the gap below it
        {{140, 10}, {140, 10}, 0, "p1.png"},
        {{10, 10}, {140, 10}, 0, ""},          // released on another thumbnail
        {{10, 200}, {10, 200}, 145, "p9.png"}, // the tenth, scrolled to the end
        {{140, 200}, {140, 200}, 145, ""},     // empty cell of the last row
        {{280, 200}, {280, 200}, 145, ""},
        {{420, 10}, {420, 10}, 0, ""}, // right of the grid
    };
    for (const auto& c : cases) {
        const auto chosen = g.choice(g.cellAt(c.press.x(), c.press.y(), c.scroll),
                                     g.cellAt(c.release.x(), c.release.y(), c.scroll));
        EXPECT_EQ(chosen.value_or(QString()), c.chosen) << c.press.x() << "," << c.press.y();
    }
    EXPECT_FALSE(Grid::build({}).choice({0, 0}, {0, 0}));
    // An entry without a name cannot be chosen, although it takes up a cell.
    EXPECT_FALSE(Grid::build({QString()}).choice({0, 0}, {0, 0}));
}

TEST(PictureChooserGrid, WheelMovesFiveLinesPerStepWithinTheRange) {
    // Each line moves the value by five: 140 + 3 × 5 = 155 is cut to 145, and 10 - 15 is raised to
    // 0.
    const struct {
        int value, lines, maximum, expected;
    } cases[] = {
        {0, 3, 145, 15}, {140, 3, 145, 145}, {30, -3, 145, 15}, {10, -3, 145, 0}, {0, 3, 0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(PictureChooser::wheelValue(c.value, c.lines, c.maximum), c.expected);
}

TEST(PictureChooserModes, OnlyTheBackgroundChooserOffersAColour) {
    EXPECT_TRUE(PictureChooser::showsColourButton(PictureChooser::ForBackground));
    for (qint32 mode : {1, 2, 3})
        EXPECT_FALSE(PictureChooser::showsColourButton(mode)) << mode;
}

TEST_F(PictureFolder, AnEntryDecodesOnlyWhileItsFileIsAPicture) {
    writeImage(pictures("a.png"), 80, 60, Qt::red);
    auto e = std::make_shared<cPicture>();
    e->name = "a.png";
    EXPECT_TRUE(PictureChooser::decodes(*e));

    // Filled from the cache, then the file vanished: pict() still answers (not-found picture).
    auto gone = std::make_shared<cPicture>();
    gone->open(cPicture::makeThumbnail(QImage(8, 6, QImage::Format_RGB32)), pictures("a.png"));
    ASSERT_TRUE(QFile::remove(pictures("a.png")));
    // A non-null pict() is therefore no proof of a readable file, which is why decodes is checked
    // separately.
    EXPECT_FALSE(gone->pict().isNull());
    EXPECT_FALSE(PictureChooser::decodes(*gone));
}

// Takes the flags in the same order as ScaleFlags: big, small, proportional.
cSPicturePtr picture(bool big, bool small, bool proportional) {
    auto p = std::make_shared<cSPicture>();
    p->scalebig = big;
    p->scalesmall = small;
    p->scaleproportional = proportional;
    return p;
}

TEST(PictureChooserModes, ANewShowItemPictureTakesTheFlagsOfTheLastOrFirstPictureObject) {
    using F = PictureChooser::ScaleFlags;
    auto rect = std::make_shared<csDrawRect>();
    const struct {
        const char* what;
        QList<cSObjectPtr> objects;
        // The last object is asked first, then the first one; if neither is a picture, the default
        // flags are expected.
        F expected;
    } cases[] = {
        {"no object", {}, F{}},
        {"last is a picture", {rect, picture(false, true, true)}, F{false, true, true}},
        {"last wins over first",
         {picture(true, true, false), picture(false, false, true)},
         F{false, false, true}},
        {"only the first is a picture", {picture(true, false, true), rect}, F{true, false, true}},
        {"no picture", {rect, rect}, F{}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PictureChooser::inheritedFlags(c.objects), c.expected) << c.what;
}

TEST_F(PictureFolder, AChosenPictureBecomesAnObjectAtTenTwentyTwentyPercentWide) {
    writeImage(pictures("w.png"), 800, 600, Qt::blue);
    auto e = std::make_shared<cPicture>();
    e->name = "w.png";
    ASSERT_TRUE(PictureChooser::decodes(*e));

    auto t = std::make_shared<cSVorlage>();
    t->objects << std::make_shared<csDrawRect>();
    // The result is the new object's index, here 1 because the rectangle holds 0.
    EXPECT_EQ(PictureChooser::appendToContainer(*t, e), 1);
    auto o = std::dynamic_pointer_cast<cSPicture>(t->objects.value(1));
    ASSERT_TRUE(o);
    EXPECT_EQ(o->x, 10);
    EXPECT_EQ(o->y, 20);
    EXPECT_EQ(o->width(), 20);
    // The height follows from the picture's shape: 20 × 600 / 800 = 15.
    EXPECT_EQ(o->height(), 15);
    EXPECT_EQ(o->p, e);
    // In the template all three flags are on, while appendToObjects below takes them from the
    // pictures already in the list.
    EXPECT_TRUE(o->scaleproportional);
    EXPECT_TRUE(o->scalebig);
    EXPECT_TRUE(o->scalesmall);

    QList<cSObjectPtr> objects{picture(false, true, true)};
    EXPECT_EQ(PictureChooser::appendToObjects(objects, e), 1);
    auto n = std::dynamic_pointer_cast<cSPicture>(objects.value(1));
    ASSERT_TRUE(n);
    EXPECT_EQ(n->height(), 15);
    // The extra parentheses keep the macro from splitting the braced lists at their commas.
    EXPECT_EQ((PictureChooser::ScaleFlags{n->scalebig, n->scalesmall, n->scaleproportional}),
              (PictureChooser::ScaleFlags{false, true, true}));

    QList<cSObjectPtr> empty;
    EXPECT_EQ(PictureChooser::appendToObjects(empty, e), 0);
    auto first = std::dynamic_pointer_cast<cSPicture>(empty.value(0));
    ASSERT_TRUE(first);
    // An empty list has no picture to inherit from, so all three flags stay off.
    EXPECT_FALSE(first->scaleproportional || first->scalebig || first->scalesmall);
}

} // namespace
