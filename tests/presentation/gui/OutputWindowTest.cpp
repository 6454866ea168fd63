// The presentation's own windows on Qt's offscreen platform with two screens (the operator's
// 1280x800 and a 1920x1080 projector, tests/fixtures/screens/two-screens.json).

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "prefs/prefs.h"
#include "presentation/NamedTextItems.h"
#include "presentation/PresentationFakes.h"
#include "presentation/gui/GuiPresentationWindows.h"
#include "presentation/gui/PresentationDialogs.h"
#include "presentation/gui/winShow.h"
#include "shell/AppState.h"
#include "slides/csBackground.h"
#include "support/TestSupport.h"
#include "widgets/lxPopUpMenu.h"

namespace {

// Drives a presentation through its real windows and dialogs, from the choice of screen through
// clicks, hiding and closing to a window destroyed early. The fixture holds a show of two empty
// items, the presentation and fakes that count what reaches the show window and the sleep
// inhibitor. Starting creates the output at once, while the first frame follows from a timer, so
// tests that need pres->grph wait for it. A modal dialog blocks its caller, so its answer is
// queued before the call that opens it.
const QColor outputTemplateColour(30, 90, 160);

// Member order matters: gui and inhibitor stand before the scopes that refer to them, and show
// before the presentation made from it. Destruction runs the other way, so the fixture lets go of
// its presentation while both scopes are still in place.
class OutputWindow : public ::testing::Test {
protected:
    OutputWindow() {
        gui.mainWindowShower = [this] { ++mainShown; };
        show->vorl->back->c = outputTemplateColour;
        for (int i = 0; i < 2; ++i)
            show->items_append(std::make_shared<cShowItem>());
        pres->wvorb = &showWindow;
        prefs::dialogShowBeenden = false;
    }
    // Several tests end with the presentation still running. The window is deleted here, before
    // the members it works with go; after a finished close output() is null and nothing is left to
    // do.
    ~OutputWindow() override {
        if (winShow* w = output())
            delete w;
    }

    winShow* output() const { return dynamic_cast<winShow*>(pres->ws.get()); }

    // Answers the modal dialog of type D that opens next, from inside its event loop.
    template <class D> void whenOpen(std::function<void(D&)> answer) {
        // A zero timer fires at the next turn of an event loop, which is the dialog's own once it
        // is open. Call this before the action that opens the dialog. The answer is copied into
        // the timer, but what it captures by reference must live until the dialog closes.
        QTimer::singleShot(0, [answer] {
            auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            answer(*d);
        });
    }

    // Starts on the projector and waits for the start timer's first frame.
    void startOnProjector() {
        // Screen index 1 is given, so no screen question opens; -1 in its place asks the operator.
        pres->start(0, 1);
        ASSERT_NE(output(), nullptr);
        EXPECT_SOON(pres->grph != nullptr);
    }

    GuiPresentationWindows gui;
    PresentationWindows::Scope windowsScope{gui};
    FakeSleepInhibitor inhibitor;
    SleepInhibitor::Scope inhibitorScope{inhibitor};
    FakeShowWindow showWindow;
    int mainShown = 0;
    cShowPtr show = std::make_shared<cShow>();
    cPresentationPtr pres = std::make_shared<cPresentation>(show);
};

} // namespace

TEST_F(OutputWindow, ScreenChoiceRemembersTheProjectorAndTheOutputCoversIt) {
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    QStringList rows;
    int preselected = -1;
    // The rows and the preselection are copied out because the dialog is finished by the time
    // start() returns.
    whenOpen<selectPresentWin>([&](selectPresentWin& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Bildschirmauswahl"));
        for (int i = 0; i < d.pmScreen->count(); ++i)
            rows << d.pmScreen->itemText(i);
        preselected = d.pmScreen->currentIndex();
        // Ticking the box is what the check of preferedMonitor below relies on: the chosen index 1
        // is kept in the show.
        d.chkSaveMonitor->setChecked(true);
        d.pbOK->click();
    });
    pres->start(0, -1);

    EXPECT_EQ(rows, QStringList({QStringLiteral("Bildschirm 1: 1280x800"),
                                 QStringLiteral("Bildschirm 2: 1920x1080")}));
    EXPECT_EQ(preselected, 1); // the show window is on the first screen
    EXPECT_EQ(show->preferedMonitor, 1);
    EXPECT_EQ(pres->showScreenNr, 1);
    winShow* w = output();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isFullScreen());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("cl-Präsentationsfenster"));
    // The projector lies to the right of the 1280 wide first screen, so its left edge is at x =
    // 1280.
    EXPECT_SOON(w->geometry() == QRect(1280, 0, 1920, 1080));
    EXPECT_EQ(w->screen()->name(), QStringLiteral("2-Beamer"));
    EXPECT_EQ(inhibitor.held, 1);

    // Before the start timer: the template colour with the logo in the middle.
    const QImage before = w->cvShow->grab().toImage();
    EXPECT_EQ(before.pixelColor(5, 5), outputTemplateColour);
    // The square starts at x = 896 and y = 476, and all ink that differs from the template colour
    // must fall inside it.
    const QRect logo((1920 - 128) / 2, (1080 - 128) / 2, 128, 128);
    EXPECT_TRUE(logo.contains(TestSupport::inkBounds(before.convertToFormat(QImage::Format_RGB32),
                                                     outputTemplateColour.rgb())));
    EXPECT_FALSE(TestSupport::inkBounds(before.convertToFormat(QImage::Format_RGB32),
                                        outputTemplateColour.rgb())
                     .isNull());

    EXPECT_SOON(pres->grph != nullptr);
    EXPECT_EQ(pres->currentPict.size(), QSize(1920, 1080));
    EXPECT_TRUE(App().presenting);
}

TEST_F(OutputWindow, AClickStepsOneRareAControlClickOneBack) {
    // Removed from the back, since taking out item 0 first would move the other one down to index
    // 0.
    show->items_remove(1);
    show->items_remove(0);
    show->items_append(namedTextItem(QStringLiteral("Folie"), 4));
    show->maussteuerung = true;
    startOnProjector();
    winShow* w = output();
    // Control-click is the contextual click here, as the secondary button is; Shift jumps.
    struct Case {
        const char* what;
        int from;
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        int to;
    };
    // The start positions are set afresh for each case, so no case depends on the one before.
    // Shift turns a single step into a jump: from 0 to 3, or from 3 to 0.
    const Case cases[] = {
        {"click", 1, Qt::LeftButton, Qt::NoModifier, 2},
        {"secondary button", 2, Qt::RightButton, Qt::NoModifier, 1},
        {"Control-click", 2, Qt::LeftButton, Qt::ControlModifier, 1},
        {"Shift-click: the last rare", 0, Qt::LeftButton, Qt::ShiftModifier, 3},
        {"Shift with the secondary button: the first", 3, Qt::RightButton, Qt::ShiftModifier, 0},
    };
    // The function is static and outlives the test, so it is put back after the loop.
    const auto saved = cPresentation::keyboardModifiers;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pres->goToSi(0, c.from, false);
        ASSERT_EQ(pres->rareNr(), c.from);
        // The case's modifiers are given both here and in the mouse event, so the two sources
        // agree. The value is captured by copy.
        cPresentation::keyboardModifiers = [m = c.modifiers] { return m; };
        QTest::mouseClick(w->cvShow, c.button, c.modifiers, QPoint(400, 300));
        EXPECT_EQ(pres->rareNr(), c.to);
    }
    cPresentation::keyboardModifiers = saved;
}

TEST_F(OutputWindow, CancelledScreenChoiceLeavesNoPresentationWindow) {
    whenOpen<selectPresentWin>([](selectPresentWin& d) {
        // The box is ticked although the choice is cancelled: preferedMonitor must stay -1, so the
        // tick counts for nothing without OK.
        d.chkSaveMonitor->setChecked(true);
        d.pbCancel->click();
    });
    pres->start(0, -1);
    EXPECT_EQ(pres->ws.get(), nullptr);
    EXPECT_EQ(showWindow.returns, 1);
    EXPECT_EQ(show->preferedMonitor, -1);
    // Looks through the application's top-level windows too, because an output window could exist
    // without pres->ws pointing to it.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<winShow*>(w), nullptr);
}

TEST_F(OutputWindow, ClosingTheOutputAsksAndEndsOnlyOnOK) {
    // Overrides the fixture's setting so that closing opens the question.
    prefs::dialogShowBeenden = true;
    startOnProjector();
    QPointer<winShow> w = output();

    whenOpen<winShowBeenden>([](winShowBeenden& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Show beenden"));
        d.pbcancel->click();
    });
    // The question runs inside close(), which returns false when the window refuses. After Cancel
    // the presentation still runs, the inhibitor is held and the show window has not come back.
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(App().presenting);
    EXPECT_EQ(showWindow.returns, 0);
    EXPECT_EQ(inhibitor.held, 1);

    whenOpen<winShowBeenden>([](winShowBeenden& d) { d.pbOK->click(); });
    EXPECT_TRUE(w->close());
    EXPECT_FALSE(App().presenting);
    EXPECT_EQ(mainShown, 1);
    EXPECT_EQ(showWindow.returns, 1);
    EXPECT_EQ(inhibitor.held, 0);
    // The window object is deleted some time after close() returns, hence the QPointer and the
    // wait.
    EXPECT_SOON(w.isNull());
}

// The end question stands centred over the window that asks it: the control window.
TEST_F(OutputWindow, TheEndQuestionStandsCentredOverTheControlWindow) {
    prefs::dialogShowBeenden = true;
    startOnProjector();
    auto* control = dynamic_cast<QWidget*>(pres->wc.get());
    ASSERT_NE(control, nullptr);
    ASSERT_EQ(dynamic_cast<QWidget*>(pres->wa.get()), control);
    control->show();
    EXPECT_SOON(control->isVisible());
    // Starts far off, at a distance of 2000, so the check below fails if the dialog never opens.
    QPoint offCentre(1000, 1000);
    whenOpen<winShowBeenden>([&](winShowBeenden& d) {
        offCentre = d.geometry().center() - control->geometry().center();
        d.pbcancel->click();
    });
    pres->askClose(0);
    // Centred up to the window frame assumed around both.
    EXPECT_LE(offCentre.manhattanLength(), 16) << offCentre.x() << "," << offCentre.y();
    EXPECT_TRUE(output()->isVisible());
}

TEST_F(OutputWindow, EndQuestionIgnoresAnEarlyEscape) {
    winShowBeenden d;
    cPresentation p(show);
    // Set to true beforehand, so that the false at the end can come only from the cancelling.
    p.canClose = true;
    d.cs = &p;
    d.show();
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible());
    // Escape has no effect until the dialog arms its cancel, so the second key has to wait for
    // that.
    EXPECT_SOON(d.cancelArmed());
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(p.canClose);
}

TEST_F(OutputWindow, EndingWhileHiddenClosesTheSmallWindow) {
    startOnProjector();
    QPointer<winShow> w = output();
    pres->fileHideWins();
    EXPECT_FALSE(w->isVisible());
    QPointer<winShowMinimized> small = winShowMinimized::existing();
    ASSERT_FALSE(small.isNull());
    EXPECT_TRUE(small->isVisible());

    // Ends the show while the output is hidden: both the small window and the hidden output must
    // go.
    pres->askClose(0);
    EXPECT_FALSE(App().presenting);
    EXPECT_SOON(small.isNull());
    EXPECT_SOON(w.isNull());
}

TEST_F(OutputWindow, SmallWindowBringsTheOutputBack) {
    startOnProjector();
    pres->fileHideWins();
    winShowMinimized* small = winShowMinimized::existing();
    ASSERT_NE(small, nullptr);
    // Calls the button's action directly; the output must come back in full screen, not merely
    // visible.
    small->PushButton1_Action();
    EXPECT_FALSE(pres->hideallwins);
    EXPECT_TRUE(output()->isVisible());
    EXPECT_TRUE(output()->isFullScreen());
}

TEST_F(OutputWindow, DisplayBoundToADestroyedWindowDrawsWithoutReachingIt) {
    startOnProjector();
    ASSERT_NE(pres->grph->win.get(), nullptr);
    delete output(); // gone without the presentation ending
    // The presentation and its display drop their references by themselves when the window is
    // deleted, so the calls below find null instead of a dangling pointer.
    EXPECT_EQ(pres->ws.get(), nullptr);
    EXPECT_EQ(pres->grph->win.get(), nullptr);
    EXPECT_EQ(pres->grph->tiCopyright.get(), nullptr);
    EXPECT_EQ(pres->grph->tiAutoupdate.get(), nullptr);
    // Redrawing, stepping, a timer tick and a change of draw mode must all work with no window.
    // The picture is still painted into currentPict: mode 1 turns it black.
    pres->aktuaScreen();
    pres->MoveSI(false);
    pres->grph->TimerFired(1);
    pres->drawModeActionHandler(1);
    EXPECT_EQ(pres->currentPict.pixelColor(3, 3), QColor(Qt::black));
    pres->askClose(0);
    // Ending still brings the show window back once, though the output was already gone.
    EXPECT_EQ(showWindow.returns, 1);
}
