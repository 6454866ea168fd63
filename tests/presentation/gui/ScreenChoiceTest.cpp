// "Bildschirmauswahl" as the operator meets it: the show window on one of two screens, F5, the
// choice answered with Return, and the output on the chosen screen. On Qt's offscreen platform
// the two screens stand side by side; under Xvfb (presentation_output_xvfb) they are two X
// screens, each with its coordinates from (0, 0).

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include "presentation/PresentationFakes.h"
#include "presentation/gui/GuiPresentationWindows.h"
#include "presentation/gui/PresentationDialogs.h"
#include "presentation/gui/winShow.h"
#include "presentation/gui/winShowSteuerung.h"
#include "showeditor/gui/ShowPresentationAdapter.h"
#include "showeditor/gui/ShowWindowTestSupport.h"
#include "support/TestSupport.h"
#include "widgets/lxPopUpMenu.h"

namespace {

class ScreenChoice : public ::testing::Test {
protected:
    ScreenChoice() {
        ShowWindowTestSupport::prepare();
        prefs::dialogShowBeenden = false;
        prefs::showStdScreen = -1;
        ShowPresentation::setMaker(ShowPresentationAdapter::make);
    }
    ~ScreenChoice() override {
        for (winSVorb* w : winSVorb::all())
            if (w->cpres)
                w->cpres->askClose(0);
        ShowWindowTestSupport::closeAll();
        ShowPresentation::setMaker({});
        QList<QPointer<QWidget>> left;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<winShow*>(w) || qobject_cast<winShowSteuerung*>(w) ||
                qobject_cast<winSVorb*>(w))
                left << w;
        for (const QPointer<QWidget>& w : left)
            delete w.data();
    }

    static winShow* output() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* out = qobject_cast<winShow*>(w); out && out->isVisible())
                return out;
        return nullptr;
    }

    GuiPresentationWindows gui;
    PresentationWindows::Scope windowsScope{gui};
    FakeSleepInhibitor inhibitor;
    SleepInhibitor::Scope inhibitorScope{inhibitor};
};

} // namespace

TEST_F(ScreenChoice, PreselectsTheScreenWithoutTheShowWindowAndReturnPresentsThere) {
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 2);
    struct Case {
        const char* what;
        int windowScreen;
        QPoint offset; // of the window's corner from its screen's corner
        int preselected;
    };
    const Case cases[] = {
        // A window manager's frame puts the corner of a window at the top left off the screen.
        {"show window at the laptop's top left", 0, QPoint(-1, -20), 1},
        {"show window on the projector", 1, QPoint(20, 40), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* w = new winSVorb;
        w->sd->items_append(std::make_shared<cShowItem>());
        w->winId(); // the native window, to be put on its screen before it shows
        w->windowHandle()->setScreen(screens[c.windowScreen]);
        w->move(screens[c.windowScreen]->geometry().topLeft() + c.offset);
        w->show();
        EXPECT_SOON(w->screenIndex() == c.windowScreen);

        int preselected = -1;
        QTimer::singleShot(0, [&preselected] {
            auto* d = qobject_cast<selectPresentWin*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            preselected = d->pmScreen->currentIndex();
            QTest::keyClick(d, Qt::Key_Return);
        });
        QTest::keyClick(w, Qt::Key_F5);
        EXPECT_EQ(preselected, c.preselected);
        EXPECT_SOON(output() != nullptr);
        winShow* out = output();
        ASSERT_NE(out, nullptr);
        EXPECT_SOON(out->screen() == screens[c.preselected]);
        EXPECT_TRUE(out->isFullScreen());

        QPointer<winShow> gone = out;
        w->cpres->askClose(0);
        EXPECT_SOON(gone.isNull());
        QPointer<winSVorb> window = w;
        w->init = false;
        w->close();
        delete window.data();
    }
}
