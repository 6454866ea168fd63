/*
 * Covers the small widgets whose host does most of the work: they keep a few public fields, raise
 * signals and leave the reaction to the host. The tests therefore play the host, connecting to the
 * signals and sending mouse, focus or value changes. Where a state is visible only as a drawing,
 * the widget is grabbed into an image and single pixels are compared. The colour picker is
 * replaced by a fake that records each request and returns a preset answer.
 */
#include "support/FakeChoosers.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>

#include "widgets/CSelCanvas.h"
#include "widgets/cCountTimer.h"
#include "widgets/cDragCanvas.h"
#include "widgets/cvToolbarTop.h"
#include "widgets/lxPopUpMenu.h"
#include "widgets/myCM.h"
#include "widgets/myListbox.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

// From the edge inwards come one white pixel, a black outline, another white ring and then the
// colour. At a width of 30 the right side mirrors this: 29 white, 28 black, 27 white, 26 colour.
TEST(CSelCanvas, DrawsMarginOutlineAndColourAndCheckersWhenDisabled) {
    CSelCanvas swatch;
    swatch.resize(30, 17);
    swatch.mycolor = QColor(10, 200, 30);
    QSignalSpy painted(&swatch, &CSelCanvas::Paint);
    const QImage on = swatch.grab().toImage();
    EXPECT_GE(painted.count(), 1);
    const QRgb white = qRgb(255, 255, 255), black = qRgb(0, 0, 0), colour = qRgb(10, 200, 30);
    const struct {
        int x, y;
        QRgb rgb;
    } enabled[] = {{0, 0, white},  {29, 16, white},  {1, 1, black},   {28, 15, black},
                   {28, 1, black}, {1, 15, black},   {2, 2, white},   {27, 14, white},
                   {3, 3, colour}, {26, 13, colour}, {15, 8, colour}, {27, 8, white}};
    for (const auto& px : enabled)
        EXPECT_EQ(on.pixel(px.x, px.y), px.rgb) << px.x << "," << px.y;

    // Disabled, the pixels whose x + y is odd turn white and the others keep what was drawn, the
    // outline included. So (3,3) has the sum 6 and stays coloured, while (3,4) has 7 and is white.
    swatch.setEnabled(false);
    const QImage off = swatch.grab().toImage();
    EXPECT_EQ(off.pixel(3, 3), colour);
    EXPECT_EQ(off.pixel(3, 4), white);
    EXPECT_EQ(off.pixel(1, 1), black);
    EXPECT_EQ(off.pixel(1, 2), white);
    EXPECT_EQ(off.pixel(16, 8), colour);
    EXPECT_EQ(off.pixel(15, 8), white);
    EXPECT_EQ(off.pixel(16, 9), white);
    EXPECT_EQ(off.pixel(15, 9), colour);
}

TEST(CSelCanvas, PickerConfirmStoresAndRaisesCancelChangesNothing) {
    // Created before the click so that it is in place when the swatch asks for a colour. Until an
    // answer is set it acts like a cancelled picker.
    FakeColourChooser picker;
    CSelCanvas swatch;
    swatch.mycolor = QColor(1, 2, 3);
    QSignalSpy set(&swatch, &CSelCanvas::ColorSet);

    QTest::mouseClick(&swatch, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(picker.asked.size(), 1);
    EXPECT_EQ(picker.asked[0].prompt, "Bitte wählen Sie eine Farbe");
    EXPECT_EQ(picker.asked[0].initial, QColor(1, 2, 3));
    EXPECT_EQ(swatch.mycolor, QColor(1, 2, 3));
    EXPECT_EQ(set.count(), 0);

    picker.answer = QColor(1, 2, 3); // the colour already shown still counts
    QTest::mouseClick(&swatch, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(set.count(), 1);

    picker.answer = QColor(200, 0, 0);
    // Connected only now, because the earlier confirmation stored another colour. It checks that
    // the new colour is in place before the signal goes out.
    QObject::connect(&swatch, &CSelCanvas::ColorSet,
                     [&] { EXPECT_EQ(swatch.mycolor, QColor(200, 0, 0)); });
    QTest::mouseClick(&swatch, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(set.count(), 2);
    EXPECT_EQ(swatch.grab().toImage().pixel(10, 8), qRgb(200, 0, 0));
}

TEST(myListbox, FlagFollowsFocusBeforeTheHostHears) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* list = new myListbox;
    auto* other = new QLineEdit;
    layout->addWidget(other); // takes the first focus
    layout->addWidget(list);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_FALSE(list->hasfocus);

    // Each handler records the flag as it stands when the signal arrives. Comparing with a
    // one-element vector also checks that each signal came exactly once.
    std::vector<bool> seenAtGot, seenAtLost;
    QObject::connect(list, &myListbox::GotFocus, [&] { seenAtGot.push_back(list->hasfocus); });
    QObject::connect(list, &myListbox::LostFocus, [&] { seenAtLost.push_back(list->hasfocus); });
    list->setFocus();
    EXPECT_SOON(list->hasfocus);
    other->setFocus();
    EXPECT_SOON(!list->hasfocus);
    EXPECT_EQ(seenAtGot, std::vector<bool>{true});
    EXPECT_EQ(seenAtLost, std::vector<bool>{false});
}

TEST(SmallControls, FieldsStartEmptyAndKeepWhatTheHostSets) {
    cCountTimer timer;
    EXPECT_EQ(timer.count, 0);
    EXPECT_EQ(timer.referer, 0);
    timer.count = 2;
    timer.referer = -7;
    // Changing the interval must not reset the fields the host has set, just as clearing the menu
    // below keeps its string.
    timer.setInterval(10);
    EXPECT_EQ(timer.count, 2);
    EXPECT_EQ(timer.referer, -7);
    myCM menu;
    EXPECT_TRUE(menu.stringval.isEmpty());
    menu.stringval = "12";
    menu.clear();
    EXPECT_EQ(menu.stringval, "12");
    cDragCanvas canvas;
    EXPECT_EQ(canvas.mdx, 0);
    EXPECT_EQ(canvas.mdy, 0);
}

// Filling the empty box moves the index from -1 to 0, which counts as one change. Choosing the
// same row again raises nothing, while going back to -1 does.
TEST(lxPopUpMenu, ChangeOnEverySelectionChange) {
    lxPopUpMenu popup;
    QSignalSpy change(&popup, &lxPopUpMenu::Change);
    popup.addItems({"eins", "zwei", "drei"}); // the first row becomes selected
    EXPECT_EQ(change.count(), 1);
    popup.setCurrentIndex(2);
    EXPECT_EQ(change.count(), 2);
    popup.setCurrentIndex(2);
    EXPECT_EQ(change.count(), 2);
    popup.setCurrentIndex(-1);
    EXPECT_EQ(change.count(), 3);
}

TEST(cDragCanvas, HostStoresThePressAndMovesByTheDrag) {
    QWidget host;
    host.resize(200, 200);
    auto* bar = new cDragCanvas(&host);
    bar->setGeometry(0, 100, 200, 6);
    // The widget does not fill mdx and mdy itself. The host stores the press here, and the drag
    // handler measures from it.
    QObject::connect(bar, &cDragCanvas::MouseDown, [&](int x, int y) {
        bar->mdx = x;
        bar->mdy = y;
    });
    QObject::connect(bar, &cDragCanvas::MouseDrag,
                     [&](int, int y) { bar->move(bar->x(), bar->y() + y - bar->mdy); });
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(50, 3));
    EXPECT_EQ(bar->mdx, 50);
    EXPECT_EQ(bar->mdy, 3);
    // Built by hand so that the left button is reported as held down during the move, with no
    // button as its cause.
    QMouseEvent move(QEvent::MouseMove, QPointF(50, 13), bar->mapToGlobal(QPointF(50, 13)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &move);
    // The bar starts at 100, was pressed at 3 and dragged to 13, so it moves to 100 + 13 - 3 =
    // 110.
    EXPECT_EQ(bar->y(), 110);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(50, 3));
}

bool grey(const QImage& image, int x, int y) {
    return image.pixel(x, y) == qRgb(0x55, 0x55, 0x55);
}

// The clickable area leaves out 0 as well as the full width and height: at 243 by 20 the points
// (0,5) and (243,5) do nothing, while (1,1) toggles.
TEST(cvToolbarTop, ReleaseInsideTogglesEdgesDoNot) {
    cvToolbarTop header;
    header.resize(243, 20);
    QSignalSpy action(&header, &cvToolbarTop::Action);
    EXPECT_TRUE(header.value());
    for (QPoint p : {QPoint(0, 5), QPoint(5, 0), QPoint(243, 5), QPoint(5, 20), QPoint(-3, 5)}) {
        QTest::mousePress(&header, Qt::LeftButton, {}, p);
        QTest::mouseRelease(&header, Qt::LeftButton, {}, p);
    }
    EXPECT_EQ(action.count(), 0);
    EXPECT_TRUE(header.value());
    QTest::mousePress(&header, Qt::LeftButton, {}, QPoint(1, 1));
    QTest::mouseRelease(&header, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_EQ(action.count(), 1);
    EXPECT_FALSE(header.value());
}

TEST(cvToolbarTop, SetterRaisesOnlyOnChangeAndTriangleFollows) {
    cvToolbarTop header;
    header.resize(243, 20);
    QSignalSpy action(&header, &cvToolbarTop::Action);
    // Open: the triangle points down (9,7)-(19,7)-(14,15).
    QImage open = header.grab().toImage();
    // The two probe points tell the shapes apart. At y = 8 the open triangle reaches beyond x =
    // 18, so (17,8) is inside it, while at y = 13 its left edge is near 12.8, which leaves (11,13)
    // outside. The closed triangle reverses both.
    EXPECT_TRUE(grey(open, 17, 8));
    EXPECT_FALSE(grey(open, 11, 13));
    // The header starts open, so this sets the value it already has and must not signal.
    header.setValue(true);
    EXPECT_EQ(action.count(), 0);
    header.setValue(false);
    EXPECT_EQ(action.count(), 1);
    EXPECT_FALSE(header.value());
    // Closed: it points right (10,5)-(18,10)-(10,15).
    QImage closed = header.grab().toImage();
    EXPECT_FALSE(grey(closed, 17, 8));
    EXPECT_TRUE(grey(closed, 11, 13));
    // A title draws from x = 25; left of it only the picture and the triangle.
    header.setTitle("Präsentation");
    const QImage titled = header.grab().toImage();
    // Comparing with the untitled picture in the same closed state leaves the title as the only
    // difference.
    EXPECT_NE(titled.copy(25, 0, 100, 20), closed.copy(25, 0, 100, 20));
    EXPECT_EQ(titled.copy(0, 0, 24, 20), closed.copy(0, 0, 24, 20));
}

} // namespace
