#include <gtest/gtest.h>

#include <limits>

#include "show/CanvasEditing.h"
#include "slides/cSDrawLine.h"
#include "slides/csDrawRect.h"

using namespace CanvasEditing;

namespace {

// The canvas of the examples: 400 x 300 pixels, 4 and 3 pixels per per cent.
constexpr double xf = 4;
constexpr double yf = 3;

template <typename T = cSDrawLine> T object(double x, double y, double w, double h) {
    T o;
    o.x = x;
    o.y = y;
    o.realwidth = w;
    o.realheight = h;
    return o;
}

struct Geometry {
    double x, y, w, h;
};

void expectGeometry(const cSObject& o, Geometry g) {
    EXPECT_DOUBLE_EQ(o.x, g.x);
    EXPECT_DOUBLE_EQ(o.y, g.y);
    EXPECT_DOUBLE_EQ(o.width(), g.w);
    EXPECT_DOUBLE_EQ(o.height(), g.h);
}

} // namespace

TEST(CanvasEditing, SelectionFrameUsesTheStoredBoxAndDropsFractions) {
    EXPECT_EQ(storedBox(object(10, 20, 25, 50), xf, yf), (PixelBox{40, 60, 100, 150}));
    // A line drawn leftwards keeps its anchor and its negative width.
    EXPECT_EQ(storedBox(object(50, 10, -20, 5), xf, yf), (PixelBox{200, 30, -80, 15}));
    // Fractions go towards zero on both sides of 0.
    EXPECT_EQ(storedBox(object(10.3, -1.1, 0.9, -0.9), xf, yf), (PixelBox{41, -3, 3, -2}));
    EXPECT_EQ(toPixel(std::numeric_limits<double>::quiet_NaN(), xf), 0);
    EXPECT_EQ(toPixel(1e300, xf), std::numeric_limits<qint32>::max());
}

TEST(CanvasEditing, PressOnTheSelectedObjectChoosesTheDragMode) {
    // Box 40..140 x 60..210 pixels; the corners catch 4 / 3.5 per cent around them.
    struct Case {
        qint32 X, Y, mode;
    } cases[] = {
        {37, 57, TopLeft},   // inside the 4-pixel zone, on the top-left handle
        {40, 60, TopLeft},   // on the corner itself
        {140, 60, TopRight}, //
        {140, 210, BottomRight}, {40, 210, BottomLeft}, {90, 130, Move}, // the body
        {36, 60, NoDrag},   // on the widened border: 36 > 40 - 4 fails
        {40, 56, NoDrag},   // likewise above
        {144, 130, NoDrag}, // right of the zone
        {142, 130, Move},   // inside the zone and within half the corner tolerance
        {143, 130, NoDrag}, // inside the zone, but beyond half the corner tolerance
        {90, 211, Move},    //
        {90, 212, NoDrag},  //
        {500, 500, NoDrag}, //
    };
    for (const auto& c : cases) {
        auto o = object(10, 20, 25, 50);
        EXPECT_EQ(pressDragMode(o, c.X, c.Y, xf, yf), c.mode) << c.X << "," << c.Y;
    }
    // Corners are those of the stored box: on a leftwards line corner 1 is its right end.
    auto line = object(50, 10, -20, 10);
    EXPECT_EQ(pressDragMode(line, 200, 30, xf, yf), TopLeft);
    EXPECT_EQ(pressDragMode(line, 120, 30, xf, yf), TopRight);
    // No scale (a control without size) starts nothing.
    EXPECT_EQ(pressDragMode(line, 0, 0, 0, 0), NoDrag);
}

TEST(CanvasEditing, HitTestWidensTheNormalisedBoxByTwoPixels) {
    const auto o = object(10, 20, 25, 50); // 40..140 x 60..210
    struct Case {
        qint32 X, Y;
        bool hit;
    } cases[] = {{39, 59, true},   {38, 100, false},  {141, 100, true}, {142, 100, false},
                 {100, 211, true}, {100, 212, false}, {100, 58, false}};
    for (const auto& c : cases)
        EXPECT_EQ(hits(o, c.X, c.Y, xf, yf), c.hit) << c.X << "," << c.Y;
    // Measured without rounding: a box edge at 40.4 pixels lets 38 miss and 39 hit.
    const auto frac = object(10.1, 20, 25, 50);
    EXPECT_FALSE(hits(frac, 38, 100, xf, yf));
    EXPECT_TRUE(hits(frac, 39, 100, xf, yf));
    // A leftwards line is hit on its normalised box.
    EXPECT_TRUE(hits(object(50, 10, -20, 10), 150, 40, xf, yf));
}

TEST(CanvasEditing, DragFeedbackFollowsTheModeWithoutChangingTheObject) {
    // Press (40, 60), pointer now at (20, 30): dx = 20, dy = 30.
    struct Case {
        qint32 mode;
        PixelBox box;
    } cases[] = {
        {Move, {20, 30, 100, 150}},       {TopLeft, {20, 30, 120, 180}},
        {TopRight, {40, 30, 80, 180}},    {BottomRight, {40, 60, 80, 120}},
        {BottomLeft, {20, 60, 120, 120}},
    };
    for (const auto& c : cases) {
        const auto o = object(10, 20, 25, 50);
        EXPECT_EQ(dragFeedback(o, c.mode, 40, 60, 20, 30, xf, yf), c.box) << c.mode;
        expectGeometry(o, {10, 20, 25, 50});
    }
    // Modes 1 and 4 take the width from the left edge already made whole.
    const auto frac = object(10.3, 20.5, 25, 50); // x px 41.2, y px 61.5
    EXPECT_EQ(dragFeedback(frac, TopLeft, 0, 0, 1, 1, xf, yf), (PixelBox{42, 62, 99, 149}));
    EXPECT_EQ(dragFeedback(frac, BottomLeft, 0, 0, 1, 1, xf, yf), (PixelBox{42, 61, 99, 151}));
}

TEST(CanvasEditing, ReleaseAppliesTheDragInPerCent) {
    // Press (40, 60) on the object at 10, 20, 25 x 50; release at (20, 30).
    struct Case {
        qint32 mode;
        Geometry after;
    } cases[] = {
        {Move, {5, 10, 25, 50}},       {TopLeft, {5, 10, 30, 60}},
        {TopRight, {10, 10, 20, 60}},  {BottomRight, {10, 20, 20, 40}},
        {BottomLeft, {5, 20, 30, 40}},
    };
    for (const auto& c : cases) {
        auto o = object(10, 20, 25, 50);
        EXPECT_TRUE(applyDrag(o, c.mode, 40, 60, 20, 30, xf, yf));
        expectGeometry(o, c.after);
    }
    auto o = object(10, 20, 25, 50);
    EXPECT_FALSE(applyDrag(o, NoDrag, 40, 60, 20, 30, xf, yf));
    expectGeometry(o, {10, 20, 25, 50});
}

TEST(CanvasEditing, DraggingACornerPastTheOppositeEdgeFlipsByTheObjectsOwnRule) {
    // Bottom-right corner dragged 40 pixels left of the left edge: width -10 per cent.
    auto line = object(10, 20, 25, 50);
    applyDrag(line, BottomRight, 140, 210, 0, 210, xf, yf);
    expectGeometry(line, {10, 20, -10, 50});

    auto rect = object<csDrawRect>(10, 20, 25, 50);
    applyDrag(rect, BottomRight, 140, 210, 0, 210, xf, yf);
    expectGeometry(rect, {0, 20, 10, 50});
}

TEST(CanvasEditing, ReleaseCountsOnlyWhenMovedMoreThanOnePixel) {
    struct Case {
        qint32 X, Y;
        bool moved;
    } cases[] = {{40, 60, false}, {41, 61, false}, {39, 59, false}, {42, 60, true},
                 {40, 58, true},  {38, 60, true},  {20, 30, true}};
    for (const auto& c : cases)
        EXPECT_EQ(releaseMoved(40, 60, c.X, c.Y), c.moved) << c.X << "," << c.Y;
}

TEST(CanvasEditing, NudgesStepAndKeepOnePerCentOnTheOutput) {
    struct Case {
        Geometry before;
        Nudge direction;
        bool shift;
        Geometry after;
    } cases[] = {
        {{10, 20, 25, 50}, Nudge::Left, false, {9, 20, 25, 50}},
        {{10, 20, 25, 50}, Nudge::Right, true, {15, 20, 25, 50}},
        {{10, 20, 25, 50}, Nudge::Up, false, {10, 19, 25, 50}},
        {{10, 20, 25, 50}, Nudge::Down, true, {10, 25, 25, 50}},
        // x 0 width 10: Shift+left gives -5, again -10, which is clamped to 1 - 10.
        {{0, 0, 10, 10}, Nudge::Left, true, {-5, 0, 10, 10}},
        {{-5, 0, 10, 10}, Nudge::Left, true, {-9, 0, 10, 10}},
        {{96, 0, 10, 10}, Nudge::Right, true, {99, 0, 10, 10}},
        {{98, 0, 10, 10}, Nudge::Right, false, {99, 0, 10, 10}},
        {{0, -9, 10, 10}, Nudge::Up, false, {0, -9, 10, 10}},
        {{0, 99.5, 10, 10}, Nudge::Down, false, {0, 99, 10, 10}},
    };
    for (const auto& c : cases) {
        auto o = object(c.before.x, c.before.y, c.before.w, c.before.h);
        nudge(o, c.direction, c.shift);
        SCOPED_TRACE(testing::Message()
                     << c.before.x << "," << c.before.y << " dir " << int(c.direction));
        expectGeometry(o, c.after);
    }
}

TEST(CanvasEditing, DoubleClickNeedsTimeAndPlace) {
    struct Case {
        qint64 now;
        qint32 X, Y;
        bool dbl;
    } cases[] = {{110, 103, 100, true}, {130, 100, 100, true},  {131, 100, 100, false},
                 {110, 105, 95, true},  {110, 106, 100, false}, {110, 100, 94, false}};
    for (const auto& c : cases)
        EXPECT_EQ(isDoubleClick(c.now, 100, 30, c.X, c.Y, 100, 100), c.dbl)
            << c.now << " " << c.X << "," << c.Y;
}
