/*
 * Applies the wrappers for window placement and for the modified mark to real widgets, then reads
 * geometry, flag and title back. Expected positions are computed from the primary screen, so the
 * tests fit any screen size. A running application object is needed, because widgets and the
 * screen query depend on it.
 */
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

#include "shell/gui/ConstantWindowsGui.h"

namespace {

TEST(WindowPlacement, WrappersSetTheRulesResult) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QWidget parent;
    parent.setGeometry(screen.left() + 10, screen.top() + 10, 200, 100);
    QWidget dialog;
    dialog.setGeometry(0, 0, 300, 150);
    Constant::centerWindowOnParentsScreen(&dialog, &parent);
    // The free space is halved across but divided by three downwards, so the dialog sits above the
    // middle: on an 800 x 600 screen at (250, 150).
    EXPECT_EQ(dialog.geometry().topLeft(), QPoint(screen.left() + (screen.width() - 300) / 2,
                                                  screen.top() + (screen.height() - 150) / 3));

    QWidget window;
    window.setGeometry(5, 5, 100, 100);
    // With a left position of 0 the window keeps its old place and also its old size.
    Constant::setInitialWindowPosition(&window, 0, 20, 300, 200, true);
    EXPECT_EQ(window.geometry(), QRect(5, 5, 100, 100));
    Constant::setInitialWindowPosition(&window, screen.left() + 20, screen.top() + 30, 300, 200,
                                       true);
    EXPECT_EQ(window.geometry(), QRect(screen.left() + 20, screen.top() + 30, 300, 200));
    // Nothing is compared here: the call only has to return when there is no window.
    Constant::setInitialWindowPosition(nullptr, 1, 1, 1, 1, true);

    // The windows of the start: in the middle of the main screen, a frameless one exactly.
    QWidget splash(nullptr, Qt::Dialog | Qt::FramelessWindowHint);
    splash.setGeometry(0, 0, 300, 150);
    Constant::centerWindowOnMainScreen(&splash);
    EXPECT_EQ(splash.geometry().center(), screen.center());
    Constant::centerWindowOnMainScreen(nullptr);
}

TEST(WindowPlacement, ModifiedMarkShowsInTheTitle) {
    QWidget window;
    window.setWindowTitle("Morgenlied");
    Constant::setWindowModified(&window, true);
    EXPECT_TRUE(window.isWindowModified());
    // Qt shows its placeholder [*] as a mark only while the window is modified, but windowTitle()
    // returns it literally. It is added once and stays when the mark is cleared, so repeated calls
    // do not pile it up.
    EXPECT_EQ(window.windowTitle(), "Morgenlied[*]");
    Constant::setWindowModified(&window, false);
    EXPECT_FALSE(window.isWindowModified());
    EXPECT_EQ(window.windowTitle(), "Morgenlied[*]");
}

} // namespace
