#include <gtest/gtest.h>

#include <QPropertyAnimation>
#include <QSignalSpy>
#include <QTest>

#include "widgets/toolbar/ZRToolbar.h"
#include "widgets/toolbar/ZRToolbarMover.h"

namespace {

// A window 502 x 300 with the bar (56 px, mode 0) at the top, a pane below it with a control
// inside, and a list locked to both edges.
class ZRToolbarSlideTest : public ::testing::Test {
protected:
    QWidget window;
    ZRToolbar* bar = new ZRToolbar(&window);
    QWidget* pane = new QWidget(&window);
    QWidget* inner = new QWidget(pane);
    QWidget* list = new QWidget(&window);
    double ticks = 1000;

    void SetUp() override {
        ZRToolbar::setResizeDuration(0);
        window.setGeometry(100, 100, 502, 300);
        bar->setGeometry(0, 0, 502, 56);
        pane->setGeometry(0, 56, 250, 200);
        inner->setGeometry(5, 5, 20, 20);
        list->setGeometry(250, 56, 252, 244);
        list->setProperty("LockTop", true);
        list->setProperty("LockBottom", true);
        bar->Mover()->Ticks = [this] { return ticks; };
        bar->openBar(); // mode 0: the bar keeps its 56 px
    }
    void TearDown() override { ZRToolbar::setResizeDuration(150); }

    // Runs the slide's timer firings at the given ticks after its start.
    void step(std::initializer_list<double> after) {
        for (double t : after) {
            ticks = bar->Mover()->StartTime + t;
            bar->Mover()->Action();
        }
    }
};

TEST_F(ZRToolbarSlideTest, HideThenShowRestoresTheWindow) {
    QSignalSpy resized(bar, &ZRToolbar::Resized), visible(bar, &ZRToolbar::IsVisibleChanged);
    bar->Hide();
    EXPECT_FALSE(bar->IsVisible());
    EXPECT_EQ(bar->LastMode(), 0);
    ASSERT_EQ(visible.count(), 1);
    EXPECT_FALSE(visible[0][0].toBool());
    EXPECT_TRUE(bar->Mover()->isActive());

    step({8});
    EXPECT_EQ(bar->y(), -30); // rounded down, ahead of the linear course
    EXPECT_EQ(pane->y(), 56 - 30);
    EXPECT_TRUE(resized.isEmpty());
    step({8, 15}); // 15 ticks: not yet over
    EXPECT_TRUE(bar->Mover()->isActive());
    step({16}); // past the end: beyond it first, then the end
    EXPECT_FALSE(bar->Mover()->isActive());
    EXPECT_EQ(bar->y(), -56);
    ASSERT_EQ(resized.count(), 1);
    EXPECT_EQ(resized[0][0].toInt(), -56);
    EXPECT_EQ(pane->y(), 0);
    EXPECT_EQ(list->geometry(), QRect(250, 0, 252, 244));
    EXPECT_EQ(inner->pos(), QPoint(5, 5));                   // moves with its pane
    EXPECT_EQ(window.geometry(), QRect(100, 100, 502, 244)); // top-left corner fixed
    EXPECT_EQ(bar->Mode(), 0);

    bar->Show();
    EXPECT_TRUE(bar->IsVisible());
    EXPECT_EQ(bar->LastMode(), -1);
    step({3, 20});
    EXPECT_EQ(resized.last()[0].toInt(), 56);
    EXPECT_EQ(bar->y(), 0);
    EXPECT_EQ(pane->geometry(), QRect(0, 56, 250, 200));
    EXPECT_EQ(list->geometry(), QRect(250, 56, 252, 244));
    EXPECT_EQ(window.geometry(), QRect(100, 100, 502, 300));
    EXPECT_EQ(visible.count(), 2);
}

TEST_F(ZRToolbarSlideTest, WithoutSmoothResizeOnlyLockedControlsFollow) {
    bar->SmoothResize = false;
    pane->setProperty("LockTop", true); // moves, keeps its height
    QWidget* bottomOnly = new QWidget(&window);
    bottomOnly->setGeometry(0, 270, 50, 20);
    bottomOnly->setProperty("LockBottom", true);
    bar->Hide();
    step({20});
    EXPECT_EQ(pane->geometry(), QRect(0, 0, 250, 200));
    EXPECT_EQ(list->geometry(), QRect(250, 0, 252, 300)); // grows by the bar's height
    EXPECT_EQ(bottomOnly->geometry(), QRect(0, 270, 50, 20));
    EXPECT_EQ(window.geometry(), QRect(100, 100, 502, 300));
}

TEST_F(ZRToolbarSlideTest, WithoutMoveControlsTheBarSlidesAlone) {
    bar->MoveControls = false;
    QSignalSpy resized(bar, &ZRToolbar::Resized);
    bar->Hide();
    step({5, 30});
    EXPECT_EQ(bar->y(), -56);
    EXPECT_EQ(resized.last()[0].toInt(), -56);
    EXPECT_EQ(pane->y(), 56);
    EXPECT_EQ(window.height(), 300);
}

TEST_F(ZRToolbarSlideTest, WhenHidingAndShowingAct) {
    ZRToolbar fresh(&window); // before its first Update nothing slides
    fresh.Hide();
    fresh.setIsVisible(false);
    EXPECT_TRUE(fresh.IsVisible());
    EXPECT_FALSE(fresh.Mover()->isActive());

    bar->CanBeHidden = false;
    bar->Hide();
    bar->Toggle();
    bar->ToolbarClicked();
    EXPECT_TRUE(bar->IsVisible());
    EXPECT_FALSE(bar->Mover()->isActive());
    bar->ToolbarClicked(Qt::ControlModifier); // still steps the display mode
    EXPECT_EQ(bar->Mode(), 2);

    bar->CanBeHidden = true;
    bar->setMode(-1); // records -1: still counts as shown
    bar->Hide();
    EXPECT_TRUE(bar->IsVisible());
    bar->setMode(3);
    bar->setIsVisible(false);
    EXPECT_EQ(bar->LastMode(), 3);
    bar->ToolbarClicked(Qt::ControlModifier | Qt::AltModifier); // a hidden bar is shown
    EXPECT_TRUE(bar->IsVisible());
    EXPECT_EQ(bar->Mode(), 3);
}

TEST_F(ZRToolbarSlideTest, TheMenuToggleFindsTheWindowsFirstBar) {
    EXPECT_EQ(ZRToolbar::toolbarOf(&window), bar);
    QWidget lone;
    ZRToolbar onlyControl(&lone);
    EXPECT_EQ(ZRToolbar::toolbarOf(&lone), nullptr);
    QWidget none;
    QWidget a(&none), b(&none);
    EXPECT_EQ(ZRToolbar::toolbarOf(&none), nullptr);

    // The menu's toggle acts on the front window's first bar, as a plain click.
    ZRToolbar second(&window);
    second.openBar();
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ZRToolbar::ToolbarClickCallback2();
    EXPECT_FALSE(bar->IsVisible());
    EXPECT_TRUE(second.IsVisible());
    EXPECT_EQ(bar->Mode(), 0);
    EXPECT_FALSE(bar->UserAction);
}

TEST_F(ZRToolbarSlideTest, AContextMenuRowHidesTheBar) {
    ZRToolBarSupportMenu::setPopup([](const ZRToolBarSupportMenu& menu, const QPoint*) {
        return int(menu.rows().size()) - 1; // "Symbolleiste ausblenden"
    });
    QTest::mouseClick(bar, Qt::RightButton, Qt::NoModifier, QPoint(40, 20));
    ZRToolBarSupportMenu::setPopup(nullptr);
    EXPECT_FALSE(bar->IsVisible());
    EXPECT_FALSE(bar->UserAction);
}

TEST_F(ZRToolbarSlideTest, ARealSlideAndAnimatedResizeEndWhereTheyShould) {
    ZRToolbar::setResizeDuration(40);
    bar->Mover()->Ticks = [] { return double(QDateTime::currentMSecsSinceEpoch()) * 0.06; };
    window.show();
    QSignalSpy resized(bar, &ZRToolbar::Resized);
    bar->Hide();
    ASSERT_TRUE(resized.wait(5000));
    EXPECT_EQ(resized[0][0].toInt(), -56);
    if (QPropertyAnimation* a = ZRToolbar::resizeAnimation(&window)) {
        QSignalSpy finished(a, &QAbstractAnimation::finished);
        ASSERT_TRUE(finished.wait(5000));
    }
    EXPECT_EQ(window.size(), QSize(502, 244));
    EXPECT_EQ(pane->y(), 0);

    bar->Show();
    ASSERT_TRUE(resized.wait(5000));
    if (QPropertyAnimation* a = ZRToolbar::resizeAnimation(&window)) {
        QSignalSpy finished(a, &QAbstractAnimation::finished);
        ASSERT_TRUE(finished.wait(5000));
    }
    EXPECT_EQ(window.size(), QSize(502, 300));
    EXPECT_EQ(pane->geometry(), QRect(0, 56, 250, 200));
}

TEST(ZRToolbarSmoothResize, AnchorsKeepTheirPart) {
    ZRToolbar::setResizeDuration(0);
    struct Case {
        int anchor;
        QRect expected;
    };
    // From (100, 100, 200, 100) to 240 x 80: dw = 40, dh = -20.
    const Case cases[] = {
        {0, {100, 100, 240, 80}}, {1, {60, 100, 240, 80}}, {2, {100, 120, 240, 80}},
        {3, {60, 120, 240, 80}},  {4, {80, 100, 240, 80}}, {5, {100, 110, 240, 80}},
        {6, {80, 120, 240, 80}},  {7, {60, 110, 240, 80}}, {9, {100, 100, 240, 80}},
    };
    for (const Case& c : cases) {
        QWidget w;
        w.setGeometry(100, 100, 200, 100);
        ZRToolbar::SmoothResizeWindow(&w, 240, 80, c.anchor);
        EXPECT_EQ(w.geometry(), c.expected) << c.anchor;
    }
    ZRToolbar::setResizeDuration(150);
}

// A window not yet shown and never placed is only resized: a position set now would pin it
// at 0,0, its title bar above the screen, instead of where the window manager puts it.
TEST(ZRToolbarSmoothResize, UnplacedWindowIsOnlyResized) {
    for (int anchor : {0, 3, 6}) {
        QWidget w;
        w.resize(200, 100);
        ZRToolbar::SmoothResizeWindow(&w, 240, 80, anchor);
        EXPECT_EQ(w.size(), QSize(240, 80)) << anchor;
        EXPECT_FALSE(w.testAttribute(Qt::WA_Moved)) << anchor;
    }
}

} // namespace
