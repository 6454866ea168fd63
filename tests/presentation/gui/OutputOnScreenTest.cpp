// The output window as the screen shows it: on the second of two screens. Under Xvfb (two X
// screens, presentation_output_xvfb) the picture is grabbed from the X screen itself; on the
// offscreen platform, which cannot grab a screen, from the window.

#include <QApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "prefs/prefs.h"
#include "presentation/PresentationFakes.h"
#include "presentation/gui/GuiPresentationWindows.h"
#include "presentation/gui/winShow.h"
#include "slides/csBackground.h"
#include "support/TestSupport.h"
#include "support/gui/WindowManagerFocus.h"

namespace {

const QColor templateColour(30, 90, 160);

QImage grabbed(QScreen* screen, QWidget* window) {
    const QPixmap shot = QGuiApplication::platformName() == QLatin1String("xcb")
                             ? screen->grabWindow(0)
                             : window->grab();
    return shot.toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

// The output coming up on the projector leaves the focus with the window the operator works in
// (the control window): the keys go on to it, and the program takes it for its active window.
TEST(OutputOnScreen, TheOutputComingUpLeavesTheFocusWithTheOperatorsWindow) {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "the offscreen platform activates every window it shows; run under Xvfb "
                        "(presentation_output_xvfb)";
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_GE(screens.size(), 2);
    QWidget control;
    control.show();
    WindowManagerFocus::give(&control);
    ASSERT_EQ(QApplication::activeWindow(), &control);

    winShow w;
    w.setBackgroundColor(templateColour);
    w.showFullScreenOn(1, screens.at(1)->geometry());
    EXPECT_SOON(grabbed(screens.at(1), &w).pixelColor(5, 5) == templateColour);
    WindowManagerFocus::afterQueuedWork();
    EXPECT_EQ(QApplication::activeWindow(), &control);
}

TEST(OutputOnScreen, ProjectorShowsTheTemplateColourWithTheLogoThenTheFirstItem) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_GE(screens.size(), 2);
    QScreen* projector = screens.at(1);
    const QRect bounds = projector->geometry();

    // The output window as the presentation places it, before its first picture.
    {
        winShow w;
        w.setBackgroundColor(templateColour);
        w.showFullScreenOn(1, bounds);
        EXPECT_SOON(w.isVisible() && w.screen() == projector);
        EXPECT_SOON(grabbed(projector, &w).pixelColor(5, 5) == templateColour);
        const QImage shot = grabbed(projector, &w);
        const QRect logo((bounds.width() - 128) / 2, (bounds.height() - 128) / 2, 128, 128);
        const QRect ink = TestSupport::inkBounds(shot, templateColour.rgb());
        EXPECT_FALSE(ink.isNull());
        EXPECT_TRUE(logo.contains(ink))
            << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
        EXPECT_EQ(shot.pixelColor(bounds.width() - 3, bounds.height() - 3), templateColour);
    }

    // A running presentation: its first item (an empty item) shows the template's background.
    GuiPresentationWindows gui;
    PresentationWindows::Scope scope(gui);
    prefs::dialogShowBeenden = false;
    auto show = std::make_shared<cShow>();
    show->vorl->back->c = QColor(200, 40, 40);
    show->items_append(std::make_shared<cShowItem>());
    auto pres = std::make_shared<cPresentation>(show);
    pres->start(0, 1);
    EXPECT_SOON(pres->grph != nullptr);
    auto* w = dynamic_cast<winShow*>(pres->ws.get());
    ASSERT_NE(w, nullptr);
    EXPECT_SOON(grabbed(projector, w).pixelColor(bounds.width() / 2, bounds.height() / 2) ==
                QColor(200, 40, 40));
    EXPECT_EQ(pres->currentPict.size(), bounds.size());
    pres->askClose(0);
}
