#include <QDialog>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "support/TestSupport.h"

#include "shell/ScreenSource.h"
#include "shell/gui/ScreenFit.h"

namespace {

const QRect laptopArea(0, 0, 1280, 800);

class LaptopScreen final : public ScreenSource {
public:
    QList<ScreenInfo> screens() override { return {{"laptop", laptopArea}}; }
};

// Windows shown with the filter on a 1280 x 800 laptop screen: each frame lies wholly on the
// screen (the test platform frames windows as a window manager does, with thin borders), an
// unplaced window is centred, a window that cannot shrink keeps its size with its title bar on
// the screen, and a frameless output window is left where it was put.
TEST(ScreenFit, WindowsOpenWhollyOnTheLaptopScreen) {
    LaptopScreen screen;
    ScreenSource::Scope screens{screen};
    ScreenFit fit;
    struct Case {
        const char* what;
        QSize size;
        QPoint placedAt; // (-1, -1): not placed by code
        int minimumHeight;
        QSize expectedSize;
    };
    const Case cases[] = {
        {"unplaced paste import", {780, 516}, {-1, -1}, 0, {780, 516}},
        {"placed too low", {780, 516}, {300, 283}, 0, {780, 516}},
        {"placed past the right edge", {780, 516}, {900, 100}, 0, {780, 516}},
        {"taller than the screen", {600, 900}, {10, 300}, 0, {600, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        window.installEventFilter(&fit);
        window.resize(c.size);
        if (c.placedAt.x() >= 0)
            window.move(c.placedAt);
        window.show();
        EXPECT_TRUE(laptopArea.contains(window.frameGeometry()))
            << window.frameGeometry().top() << " " << window.frameGeometry().bottom();
        EXPECT_EQ(window.width(), c.expectedSize.width());
        if (c.expectedSize.height() > 0) {
            EXPECT_EQ(window.height(), c.expectedSize.height());
        }
        if (c.placedAt.x() < 0) {
            EXPECT_EQ(window.frameGeometry().center().x(), laptopArea.center().x());
        }
    }

    QWidget tall;
    tall.installEventFilter(&fit);
    tall.setMinimumHeight(850);
    tall.setGeometry(10, 300, 600, 900);
    tall.show();
    EXPECT_EQ(tall.height(), 850) << "it cannot shrink further";
    EXPECT_EQ(tall.frameGeometry().top(), laptopArea.top()) << "its title bar on the screen";

    // A dialog that Qt would leave to the window manager stands over the window that opened it.
    QWidget show;
    show.installEventFilter(&fit);
    show.setGeometry(600, 250, 600, 400);
    show.show();
    QDialog chooser(&show);
    chooser.installEventFilter(&fit);
    chooser.resize(300, 200);
    chooser.show();
    EXPECT_EQ(chooser.geometry().center(), show.geometry().center());
    // A message box gets its final width from its own layout after it was shown: it is placed
    // again, centred over the window, while it stands where it was placed.
    QDialog box(&show);
    box.installEventFilter(&fit);
    box.resize(790, 160);
    box.show();
    box.resize(500, 160);
    EXPECT_SOON(box.geometry().center().x() == show.geometry().center().x());
    // Once moved (by the user, or by code) it stays where it was put.
    box.move(box.pos() + QPoint(40, 0));
    const QPoint moved = box.pos();
    box.resize(400, 160);
    QTest::qWait(50);
    EXPECT_EQ(box.pos(), moved);

    // A shown wizard that grows to its next page stays on the screen.
    QWidget wizard;
    wizard.installEventFilter(&fit);
    wizard.setGeometry(355, 600, 570, 100);
    wizard.show();
    wizard.setFixedSize(570, 503);
    EXPECT_SOON(laptopArea.contains(wizard.frameGeometry()));

    QWidget output(nullptr, Qt::Window | Qt::FramelessWindowHint);
    output.installEventFilter(&fit);
    output.setGeometry(900, 700, 600, 300);
    output.show();
    EXPECT_EQ(output.geometry(), QRect(900, 700, 600, 300));
}

} // namespace
