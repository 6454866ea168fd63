#include <QRect>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>

#include "shell/ScreenSource.h"
#include "shell/gui/RememberedBounds.h"

namespace {

const QRect laptop(0, 0, 1280, 800);
const QRect projector(1280, 0, 1920, 1080);

class FakeScreens final : public ScreenSource {
public:
    QList<ScreenInfo> screens() override { return list; }
    QList<ScreenInfo> list{{"laptop", laptop}, {"projector", projector}};
};

// Four settings as the preferences keep them, 0 while nothing is remembered.
struct Slots {
    qint32 left = 0, top = 0, width = 0, height = 0;
    QRect rect() const { return QRect(left, top, width, height); }
};

class RememberedBoundsTest : public ::testing::Test {
protected:
    FakeScreens screens;
    ScreenSource::Scope screenScope{screens};
    Slots prefs;
};

// What a closed window stored, a new window of its kind takes over unchanged, on either screen;
// without the size it keeps its own size and the size settings stay as they were.
TEST_F(RememberedBoundsTest, ANewWindowOpensWhereTheLastOneWas) {
    for (const QRect closedAt : {QRect(500, 300, 400, 250), QRect(1500, 100, 600, 300)}) {
        QWidget closing;
        closing.setGeometry(closedAt);
        RememberedBounds(&closing, prefs.left, prefs.top, prefs.width, prefs.height).store(true);
        EXPECT_EQ(prefs.rect(), closedAt);

        QWidget opening;
        opening.setGeometry(40, 40, 200, 100);
        RememberedBounds(&opening, prefs.left, prefs.top, prefs.width, prefs.height).restore(true);
        EXPECT_EQ(opening.geometry(), closedAt);
    }

    // A window moved but never resized: a corner without a size would not be restored, so the
    // first move stores the size with it; later moves leave the stored size alone.
    prefs = {};
    QWidget moved;
    moved.setGeometry(515, 173, 640, 480);
    RememberedBounds(&moved, prefs.left, prefs.top, prefs.width, prefs.height).store(false);
    EXPECT_EQ(prefs.rect(), QRect(515, 173, 640, 480));
    QWidget reopened;
    reopened.setGeometry(40, 40, 640, 480);
    RememberedBounds(&reopened, prefs.left, prefs.top, prefs.width, prefs.height).restore(true);
    EXPECT_EQ(reopened.geometry(), QRect(515, 173, 640, 480));
    prefs = {0, 0, 300, 200};
    moved.setGeometry(499, 281, 640, 480);
    RememberedBounds(&moved, prefs.left, prefs.top, prefs.width, prefs.height).store(false);
    EXPECT_EQ(prefs.rect(), QRect(499, 281, 300, 200));
    prefs.width = prefs.height = 7; // the position alone is applied
    QWidget opening;
    opening.setGeometry(40, 40, 300, 200);
    RememberedBounds(&opening, prefs.left, prefs.top, prefs.width, prefs.height).restore(false);
    EXPECT_EQ(opening.geometry(), QRect(499, 281, 300, 200));
}

// A remembered place that is no longer (wholly) on a connected screen brings the window back
// onto one, its title bar included; nothing remembered leaves the window where it was made.
TEST_F(RememberedBoundsTest, AWindowComesBackOnAConnectedScreen) {
    const struct {
        const char* what;
        QRect remembered;
        bool projectorConnected;
    } cases[] = {
        {"on the projector, now unplugged", QRect(1500, 100, 600, 300), false},
        {"across the laptop's right edge", QRect(1200, 100, 600, 300), false},
        {"below the laptop's bottom edge", QRect(100, 700, 600, 300), false},
        {"above every screen", QRect(100, -500, 600, 300), true},
        {"taller than the laptop", QRect(100, 100, 600, 1000), false},
    };
    for (const auto& c : cases) {
        if (!c.projectorConnected)
            screens.list = {{"laptop", laptop}};
        else
            screens.list = {{"laptop", laptop}, {"projector", projector}};
        prefs = {c.remembered.left(), c.remembered.top(), c.remembered.width(),
                 c.remembered.height()};
        QWidget w;
        w.setGeometry(60, 60, 200, 100);
        RememberedBounds(&w, prefs.left, prefs.top, prefs.width, prefs.height).restore(true);
        const QRect g = w.geometry();
        // The title bar above the client area counts; with no framed window to measure, a
        // usual one of 30 px.
        EXPECT_TRUE(laptop.contains(g.adjusted(0, -30, 0, 0))) << c.what;
        EXPECT_EQ(g.width(), std::min(c.remembered.width(), laptop.width())) << c.what;
    }

    prefs = {0, 300, 400, 200};
    QWidget w;
    w.setGeometry(60, 60, 200, 100);
    RememberedBounds(&w, prefs.left, prefs.top, prefs.width, prefs.height).restore(true);
    EXPECT_EQ(w.geometry(), QRect(60, 60, 200, 100));
}

} // namespace
