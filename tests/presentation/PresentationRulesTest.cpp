/*
 * Checks the rules that place presentation windows on screens, label and recognise those screens,
 * and turn key presses into text. Screens are handed in as plain rectangles or ScreenInfo values,
 * so no window is opened and no real display is needed. A screen is given by its index from 0, and
 * -1 stands for none, both in arguments and in results. The tests share a fixed pair of screens
 * and change no state, so their order does not matter.
 */
#include <Qt>
#include <gtest/gtest.h>

#include "presentation/PresentationRules.h"

using namespace PresentationRules;

namespace {

// The screens touch at x = 1280: x 0 to 1279 belongs to screen 0, x 1280 to 3199 to screen 1. The
// corners written out in the tests below depend on these widths.
const QList<QRect> twoScreens = {QRect(0, 0, 1280, 800), QRect(1280, 0, 1920, 1080)};

} // namespace

TEST(ControlWindowPlacement, RememberedCornerOnlyWhenClearOfTheOutput) {
    struct Case {
        const char* what;
        int output, fallback;
        bool remember;
        int left, top, width;
        QPoint expected;
    };
    // A remembered corner counts when it lies on a screen, neither coordinate is 0, and neither it
    // nor the window's top right corner is on the output's screen. Left 900 plus width 600 reaches
    // 1500, on output screen 1, so it is dropped; left 3000 reaches 3600, on no screen, and is
    // kept. Otherwise the window goes 60 right and 60 down from the fallback screen's corner: 1280
    // + 60 = 1340.
    const Case cases[] = {
        {"remembered on the operator's screen", 1, 0, true, 100, 120, 600, {100, 120}},
        {"remembering off", 1, 0, false, 100, 120, 600, {60, 60}},
        {"left 0 is not remembered", 1, 0, true, 0, 120, 600, {60, 60}},
        {"top 0 is not remembered", 1, 0, true, 100, 0, 600, {60, 60}},
        {"corner on the output's screen", 1, 0, true, 1300, 100, 600, {60, 60}},
        {"right corner reaches the output", 1, 0, true, 900, 100, 600, {60, 60}},
        {"right corner on no screen", 0, 1, true, 3000, 100, 600, {3000, 100}},
        {"corner on no screen", 1, 0, true, -500, 100, 200, {60, 60}},
        {"output on the main screen: fallback 1", 0, 1, true, 0, 0, 600, {1340, 60}},
        {"fallback beyond the screens", 0, 5, false, 0, 0, 600, {60, 60}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(controlWindowPosition(twoScreens, c.output, c.fallback, c.remember, c.left, c.top,
                                        c.width),
                  c.expected)
            << c.what;
    // Without screens there is no corner to measure from, and the position is plain (60, 60).
    EXPECT_EQ(controlWindowPosition({}, 0, 0, false, 0, 0, 10), QPoint(60, 60));
}

TEST(ScreenChoiceRules, RowsNumberFromOneAndPreselectTheOtherScreen) {
    const QList<ScreenInfo> three = {{QStringLiteral("a"), QRect(0, 0, 1280, 800)},
                                     {QStringLiteral("b"), QRect(1280, 0, 1024, 768)},
                                     {QStringLiteral("c"), QRect(2304, 0, 1920, 1080)}};
    EXPECT_EQ(screenChoiceRows(three), QStringList({QStringLiteral("Bildschirm 1: 1280x800"),
                                                    QStringLiteral("Bildschirm 2: 1024x768"),
                                                    QStringLiteral("Bildschirm 3: 1920x1080")}));

    // The row of a screen without the operator's window; the show's own screen first.
    struct Case {
        const char* what;
        int screens, operatorScreen, preferred;
        int row;
    };
    // The preferred screen wins if it is listed and does not hold the operator's window. Otherwise
    // the first row that is not the operator's is taken; an operator index of -1 or past the end
    // counts as 0, so with two screens the row is 1.
    const Case cases[] = {
        {"operator on the main screen", 2, 0, -1, 1},
        {"operator on the second screen", 2, 1, -1, 0},
        {"operator's screen unknown: the main screen is taken as it", 2, -1, -1, 1},
        {"operator's screen no longer listed", 2, 5, -1, 1},
        {"the show's screen", 3, 0, 2, 2},
        {"the show's screen holds the operator's window", 3, 2, 2, 0},
        {"the show's screen not connected", 2, 0, 4, 1},
        {"one screen", 1, 0, -1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(screenChoicePreselection(c.screens, c.operatorScreen, c.preferred), c.row)
            << c.what;
}

TEST(ScreenChoiceRules, TheOutputsScreenIsFoundByItsIdentityOrAnUnmistakableName) {
    const ScreenInfo laptop{QStringLiteral("screen"), QRect(0, 0, 1280, 800), 1};
    const ScreenInfo beamer{QStringLiteral("screen"), QRect(0, 0, 1920, 1080), 2};
    // The last argument allows a match by name once the identity is not found. The HDMI screen
    // returns with identity 9 instead of 7, so it is found with true and gives -1 with false.
    EXPECT_EQ(findScreen({laptop, beamer}, beamer, false), 1);
    EXPECT_EQ(findScreen({laptop}, beamer, false), -1); // never the laptop of the same name
    const ScreenInfo hdmi{QStringLiteral("HDMI-1"), QRect(1280, 0, 1920, 1080), 7};
    const ScreenInfo hdmiAgain{QStringLiteral("HDMI-1"), QRect(1280, 0, 1024, 768), 9};
    EXPECT_EQ(findScreen({laptop, hdmiAgain}, hdmi, true), 1); // plugged in again
    EXPECT_EQ(findScreen({laptop, hdmiAgain}, hdmi, false), -1);
    EXPECT_EQ(findScreen({laptop}, hdmi, true), -1);
    // Without identities (lists made by hand), the name alone.
    EXPECT_EQ(findScreen({{QStringLiteral("a"), QRect()}, {QStringLiteral("b"), QRect()}},
                         {QStringLiteral("b"), QRect()}, true),
              1);
}

TEST(OutputFallbackScreen, ARemainingScreenWithoutTheControlWindow) {
    const QList<QRect> one = {QRect(0, 0, 1280, 800)};
    EXPECT_EQ(fallbackOutputScreen(one, true, QPoint(60, 60)), -1);
    EXPECT_EQ(fallbackOutputScreen(one, false, QPoint()), 0);
    EXPECT_EQ(fallbackOutputScreen(twoScreens, true, QPoint(60, 60)), 1);
    // A control window at x = -5000 is on neither screen and blocks none, so the first one is
    // taken.
    EXPECT_EQ(fallbackOutputScreen(twoScreens, true, QPoint(-5000, 0)), 0);
    EXPECT_EQ(fallbackOutputScreen({}, false, QPoint()), -1);
}

TEST(PresentationKeyText, QtKeysBecomeTheControlCharacters) {
    struct Case {
        int key;
        QString text;
        int code;
    };
    const Case cases[] = {
        {Qt::Key_Escape, QString(QChar(27)), 27},
        {Qt::Key_Left, {}, 28},
        {Qt::Key_Right, {}, 29},
        {Qt::Key_Up, {}, 30},
        {Qt::Key_Down, {}, 31},
        {Qt::Key_PageUp, {}, 11},
        {Qt::Key_PageDown, {}, 12},
        {Qt::Key_Tab, QStringLiteral("\t"), 9},
        {Qt::Key_Backtab, {}, 9},
        {Qt::Key_Space, QStringLiteral(" "), 32},
        {Qt::Key_L, QStringLiteral("l"), 'l'},
        {Qt::Key_Period, QStringLiteral("."), '.'},
    };
    for (const Case& c : cases) {
        const QString text = keyText(c.key, c.text);
        // Stops the test before at(0) would read from an empty text.
        ASSERT_EQ(text.size(), 1) << c.key;
        EXPECT_EQ(text.at(0).unicode(), c.code) << c.key;
    }
    EXPECT_EQ(keyText(Qt::Key_F5, QString()), QString());
}
