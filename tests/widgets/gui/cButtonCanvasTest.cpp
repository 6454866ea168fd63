/*
 * Drives a cButtonCanvas with mouse, enter and leave events and checks three things: the look it
 * last drew, the number of action signals and, for the icons, the pixels themselves. The fixture
 * opens the button in an active window, because a button in an inactive window shows the disabled
 * look and ignores the mouse. The button asks for its icons through initIcon, and the handler
 * answers with createIcons, which derives all four looks from one glyph and one outline mask.
 * shownLook() tells what was drawn last, while lookRule() tells what the current state calls for;
 * the two can differ until the next paint.
 */
#include "support/TestSupport.h"
#include <QApplication>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "widgets/cButtonCanvas.h"

namespace {

using Look = cButtonCanvas::Look;

// A 6 x 6 black square at (8, 8) on a transparent glyph; the outline mask lets the left 11
// columns through (black), a grey column at 11, and hides the rest (white).
QImage glyph() {
    // A new QImage has undefined contents, so it must be filled before anything is drawn on it.
    QImage g(22, 22, QImage::Format_ARGB32);
    g.fill(Qt::transparent);
    // The painter is a temporary and ends with this statement, so the image is no longer being
    // painted on when it is returned.
    QPainter(&g).fillRect(8, 8, 6, 6, Qt::black);
    return g;
}

QImage outline() {
    QImage m(22, 22, QImage::Format_Grayscale8);
    m.fill(255);
    for (int y = 0; y < 22; ++y) {
        for (int x = 0; x < 11; ++x)
            m.setPixel(x, y, qRgb(0, 0, 0));
        // In the mask 0 is fully visible and 255 hidden; 100 leaves an alpha of 255 - 100 = 155.
        m.setPixel(11, y, qRgb(100, 100, 100));
    }
    return m;
}

// Holds an active window with an opened 22 x 22 button at (10, 10). The window is the button's
// parent and deletes it.
class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(100, 60);
        button = new cButtonCanvas(&window);
        button->setGeometry(10, 10, 22, 22);
        // Must be connected before the window is shown: the button is already open by the end of
        // SetUp, and the icons are requested on opening.
        QObject::connect(button, &cButtonCanvas::initIcon,
                         [this] { button->createIcons(glyph(), outline()); });
        window.show();
        window.activateWindow();
        // Without an active window the looks and clicks below would all come out as disabled. A
        // failed ASSERT in SetUp also keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        ASSERT_TRUE(button->isOpened());
    }
    // Lets the button paint itself into an image. The empty flags leave out the window background
    // and any children, so pixels the button does not touch stay transparent and can be compared
    // with an icon.
    QImage render() {
        QImage image(22, 22, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        button->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        return image;
    }
    void press(QPoint p) { QTest::mousePress(button, Qt::LeftButton, {}, p); }
    void release(QPoint p) { QTest::mouseRelease(button, Qt::LeftButton, {}, p); }
    // Sends the event directly, so the result does not depend on where the real pointer is. The
    // second point is in window coordinates: (5, 5) in the button is (15, 15) in the window.
    void enter() {
        QEnterEvent e(QPointF(5, 5), QPointF(15, 15), button->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(button, &e);
    }
    void leave() {
        QEvent e(QEvent::Leave);
        QApplication::sendEvent(button, &e);
    }
    QWidget window;
    cButtonCanvas* button = nullptr;
};

::testing::AssertionResult samePixels(const QImage& a, const QImage& b) {
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const bool visible = qAlpha(p) > 0 || qAlpha(q) > 0;
            if (visible &&
                (std::abs(qAlpha(p) - qAlpha(q)) > 1 || std::abs(qRed(p) - qRed(q)) > 2 ||
                 std::abs(qGreen(p) - qGreen(q)) > 2 || std::abs(qBlue(p) - qBlue(q)) > 2))
                return ::testing::AssertionFailure()
                       << x << "," << y << ": " << std::hex << p << " != " << q;
        }
    return ::testing::AssertionSuccess();
}

TEST_F(ButtonTest, TheFourLooksAndTheirRender) {
    struct Case {
        const char* what;
        QImage look;
        QRgb background; // behind the glyph where the outline lets it through
        int alpha;       // of that background
    };
    const Case cases[] = {
        {"normal", button->icon(), qRgb(255, 255, 255), 255},
        {"hover", button->iconMOver(), qRgb(204, 204, 204), 255},
        {"pressed", button->iconPressed(), qRgb(255, 216, 0), 255},
        {"disabled", button->iconDisabled(), qRgb(255, 255, 255), 255 - 153},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(c.look.size(), QSize(22, 22)) << c.what;
        // The mask drops the alpha byte, so colour and transparency are checked separately and a
        // failure shows which of them is off.
        EXPECT_EQ(c.look.pixel(2, 2) & 0xffffff, c.background & 0xffffff) << c.what;
        EXPECT_EQ(qAlpha(c.look.pixel(2, 2)), c.alpha) << c.what;
        EXPECT_EQ(c.look.pixel(9, 9) & 0xffffff, 0u) << c.what << ": the glyph";
        EXPECT_EQ(qAlpha(c.look.pixel(15, 2)), 0) << c.what << ": outside the outline";
    }
    EXPECT_EQ(qAlpha(button->icon().pixel(11, 5)), 155) << "grey outline, partly transparent";
    // The disabled look keeps 102 of 255, or 40 percent, of the opacity. On the grey column that
    // is 155 * 0.4 = 62, which equals 255 - 193.
    EXPECT_EQ(qAlpha(button->iconDisabled().pixel(11, 5)), 255 - 193);

    // What a paint shows, in each state.
    EXPECT_TRUE(samePixels(render(), button->icon()));
    // The changes build on each other and show which state wins: a switched-on toggle looks
    // pressed, stickyUseOver turns that into the hover look, and being disabled overrides both.
    button->sticky = true;
    button->setValue(true);
    EXPECT_TRUE(samePixels(render(), button->iconPressed()));
    button->stickyUseOver = true;
    EXPECT_TRUE(samePixels(render(), button->iconMOver()));
    button->setEnabled(false);
    EXPECT_TRUE(samePixels(render(), button->iconDisabled()));
    EXPECT_EQ(button->shownLook(), Look::Disabled);
}

TEST_F(ButtonTest, ClickRaisesActionAtTheReleaseInside) {
    QSignalSpy action(button, &cButtonCanvas::action);
    press(QPoint(5, 5));
    EXPECT_EQ(button->shownLook(), Look::Pressed);
    EXPECT_EQ(action.count(), 0);
    release(QPoint(5, 5));
    EXPECT_EQ(action.count(), 1);
    EXPECT_EQ(button->shownLook(), Look::Hover);

    struct Case {
        QPoint pressAt, releaseAt;
        bool useHover;
        int actions;
        Look after;
    };
    // The outermost top and left pixels do not count as inside: a release at 0 or at 22 raises no
    // action, one at 21 does. The look afterwards depends on useHover alone, so even a release
    // outside ends in the hover look.
    const Case cases[] = {
        {{5, 5}, {30, 5}, true, 0, Look::Hover},
        {{5, 5}, {30, 5}, false, 0, Look::Normal},
        {{5, 5}, {0, 5}, true, 0, Look::Hover},
        {{5, 5}, {5, 0}, true, 0, Look::Hover},
        {{5, 5}, {22, 5}, true, 0, Look::Hover},
        {{5, 5}, {5, 22}, true, 0, Look::Hover},
        {{5, 5}, {21, 21}, false, 1, Look::Normal},
        {{0, 0}, {1, 1}, true, 1, Look::Hover}, // the press need not be inside
    };
    for (const auto& c : cases) {
        // The button and the spy are shared by all cases, so the count has to start from zero each
        // time.
        action.clear();
        button->useHover = c.useHover;
        press(c.pressAt);
        release(c.releaseAt);
        EXPECT_EQ(action.count(), c.actions) << c.releaseAt.x() << "," << c.releaseAt.y();
        EXPECT_EQ(button->shownLook(), c.after) << c.releaseAt.x() << "," << c.releaseAt.y();
    }
}

// A "−" whose click removes the last row disables itself in its action: the button then shows
// the disabled look, not the hover box it had under the mouse; so does one disabled while the
// mouse hovers over it.
TEST_F(ButtonTest, AButtonDisabledByItsOwnClickShowsDisabled) {
    // The handler runs while the release is still being handled, before the button has settled on
    // its look. That look must take the new state into account.
    QObject::connect(button, &cButtonCanvas::action, [this] { button->setEnabled(false); });
    enter();
    press(QPoint(5, 5));
    release(QPoint(5, 5));
    // repaint() draws at once, while update() would wait for the event loop, so shownLook() can be
    // read on the next line.
    button->repaint();
    EXPECT_EQ(button->shownLook(), Look::Disabled);

    button->setEnabled(true);
    enter();
    ASSERT_EQ(button->shownLook(), Look::Hover);
    button->setEnabled(false);
    button->repaint();
    EXPECT_EQ(button->shownLook(), Look::Disabled);
}

TEST_F(ButtonTest, ActOnMouseDown) {
    QSignalSpy action(button, &cButtonCanvas::action);
    button->actOnMouseDown = true;
    button->repaint();
    press(QPoint(5, 5));
    EXPECT_EQ(action.count(), 1);
    EXPECT_EQ(button->shownLook(), Look::Normal) << "the pressed look is never drawn";
    release(QPoint(5, 5));
    EXPECT_EQ(action.count(), 1) << "no release is handled";
    // In this mode the press position is what counts: x = 0 is outside, and the release inside
    // does not make up for it.
    press(QPoint(0, 5));
    release(QPoint(5, 5));
    EXPECT_EQ(action.count(), 1);
}

TEST_F(ButtonTest, DisabledOrInactiveButtonIgnoresTheMouse) {
    QSignalSpy action(button, &cButtonCanvas::action);
    button->setEnabled(false);
    button->repaint();
    EXPECT_EQ(button->shownLook(), Look::Disabled);
    press(QPoint(5, 5));
    release(QPoint(5, 5));
    enter();
    leave();
    EXPECT_EQ(action.count(), 0);
    EXPECT_EQ(button->shownLook(), Look::Disabled);

    button->setEnabled(true);
    QWidget other;
    other.show();
    other.activateWindow();
    // The window system reports the change of activation with a delay, so the inactive state
    // cannot be expected right after the call.
    EXPECT_SOON(!window.isActiveWindow());
    button->repaint();
    EXPECT_EQ(button->shownLook(), Look::Disabled);
    // The button is enabled again here, so only the inactive window can be what makes it ignore
    // the mouse.
    press(QPoint(5, 5));
    release(QPoint(5, 5));
    enter();
    EXPECT_EQ(action.count(), 0);
    EXPECT_EQ(button->shownLook(), Look::Disabled);
}

TEST_F(ButtonTest, HoverAndLeaving) {
    enter();
    EXPECT_EQ(button->shownLook(), Look::Hover);
    leave();
    EXPECT_EQ(button->shownLook(), Look::Normal);
    QTest::mouseMove(button, QPoint(6, 6));
    EXPECT_SOON((button->shownLook()) == (Look::Hover));
    // The hover look asked for by a mouse move lasts for one paint. The second repaint goes by the
    // button's state, which does not include the mouse, and so falls back to normal.
    button->repaint(); // shows the pending hover
    button->repaint(); // a repaint of its own shows the look rule
    EXPECT_EQ(button->shownLook(), Look::Normal);

    button->useHover = false;
    leave();
    enter();
    EXPECT_EQ(button->shownLook(), Look::Normal);
}

TEST_F(ButtonTest, ToggleIsSwitchedOnlyByItsHost) {
    QSignalSpy action(button, &cButtonCanvas::action);
    // A click on a toggle only raises action; value() stays as it was until the host calls
    // setValue().
    button->sticky = true;
    press(QPoint(5, 5));
    release(QPoint(5, 5));
    EXPECT_EQ(action.count(), 1);
    EXPECT_FALSE(button->value());

    // The host switches it in its action handler; the release then shows the on-look.
    QObject::connect(button, &cButtonCanvas::action,
                     [this] { button->setValue(!button->value()); });
    press(QPoint(5, 5));
    release(QPoint(5, 5));
    EXPECT_TRUE(button->value());
    EXPECT_EQ(button->shownLook(), Look::Pressed);
    leave();
    EXPECT_EQ(button->shownLook(), Look::Pressed);
    enter();
    EXPECT_EQ(button->shownLook(), Look::Hover);
    // Changes which look means "on": after leaving, the button now rests in the hover look, where
    // it rested in the pressed look before.
    button->stickyUseOver = true;
    leave();
    EXPECT_EQ(button->shownLook(), Look::Hover);

    // Not a toggle: the state is stored but not shown.
    button->sticky = false;
    // The value is already true at this point, yet the call still brings the drawn look into line
    // with sticky being off.
    button->setValue(true);
    EXPECT_TRUE(button->value());
    EXPECT_EQ(button->shownLook(), Look::Normal);
    button->setEnabled(false);
    button->setValue(false);
    EXPECT_FALSE(button->value());
    EXPECT_EQ(button->shownLook(), Look::Disabled);
}

TEST_F(ButtonTest, DeactivateChangesNothingButTheFlag) {
    QSignalSpy action(button, &cButtonCanvas::action);
    // The flag alone blocks nothing: press, look and action work as before. Use setEnabled(false)
    // to stop the button from reacting.
    button->deactivate();
    EXPECT_TRUE(button->deactivated);
    press(QPoint(5, 5));
    EXPECT_EQ(button->shownLook(), Look::Pressed);
    release(QPoint(5, 5));
    EXPECT_EQ(action.count(), 1);
    button->activate();
    EXPECT_FALSE(button->deactivated);
}

TEST(ButtonLooks, GlyphLargerOrSmallerThanTheButton) {
    QWidget window;
    auto* button = new cButtonCanvas(&window);
    button->resize(10, 10);
    QImage big(30, 30, QImage::Format_ARGB32);
    big.fill(Qt::red);
    QImage small(4, 4, QImage::Format_ARGB32);
    small.fill(Qt::blue);
    QImage mask(10, 10, QImage::Format_Grayscale8);
    mask.fill(0);
    // The window is never shown here, so the button is opened by hand and createIcons is called
    // without waiting for initIcon.
    button->open();
    // The icons take the size of the button, not of the glyph: 30 x 30 becomes 10 x 10.
    button->createIcons(big, mask);
    EXPECT_EQ(button->icon().size(), QSize(10, 10));
    EXPECT_EQ(button->icon().pixel(9, 9), qRgba(255, 0, 0, 255));
    button->createIcons(small, mask);
    // A small glyph is neither enlarged nor centred: 4 x 4 in the top left corner covers (2, 2),
    // while (6, 6) shows the pressed background.
    EXPECT_EQ(button->iconPressed().pixel(2, 2), qRgba(0, 0, 255, 255));
    EXPECT_EQ(button->iconPressed().pixel(6, 6), qRgba(255, 216, 0, 255));
}

TEST(ButtonLooks, AValueSetBeforeTheWindowIsActiveShowsOnceItIs) {
    QWidget window;
    window.resize(60, 40);
    auto* button = new cButtonCanvas(&window);
    button->setGeometry(5, 5, 22, 22);
    QObject::connect(button, &cButtonCanvas::initIcon,
                     [button] { button->createIcons(glyph(), outline()); });
    button->sticky = true;
    button->open();
    // The value is stored at once, but the button must go on showing disabled, as its window is
    // not active yet.
    button->setValue(true);
    EXPECT_EQ(button->shownLook(), Look::Disabled);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Becoming active has to trigger a paint by itself; the test asks for none. lookRule() then
    // confirms that the value set earlier was kept.
    EXPECT_SOON(button->shownLook() != Look::Disabled);
    EXPECT_EQ(button->lookRule(), Look::Pressed);

    // Beside the window, which stays exposed and so gets painted.
    QWidget other;
    other.setGeometry(window.geometry().translated(window.width() + 40, 0));
    other.show();
    // Losing the activation must redraw the button as well, again without a call from the host.
    other.activateWindow();
    EXPECT_SOON(!window.isActiveWindow());
    EXPECT_SOON(button->shownLook() == Look::Disabled);
}

} // namespace
