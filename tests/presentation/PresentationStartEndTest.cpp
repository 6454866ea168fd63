/*
 * Runs whole presentations against fake windows, screens and dialogs, from the screen choice to
 * the end and the return of control to the show window. The order is start, which places the
 * windows, then startSequence, which creates the display object and draws the first item, and
 * finally askClose. Between these steps the tests hide and resume the windows, or change the
 * screen list to see where the output goes. Preferences and the application's presenting flag are
 * global, so the tests set the preferences they depend on.
 */
#include <gtest/gtest.h>

#include "prefs/prefs.h"
#include "presentation/PresentationFakes.h"
#include "shell/AppState.h"
#include "slides/csBackground.h"
#include "support/FakeDialogs.h"

namespace {

const QRect mainScreen(0, 0, 320, 200);
const QRect projector(320, 0, 480, 270);

// Sets up two screens and a show of three empty items whose background colour can be recognised in
// the drawn picture. The end question is off by default, so askClose ends at once unless a test
// turns the question on.
class PresentationStart : public ::testing::Test, protected FakePresentationHosts {
protected:
    PresentationStart() {
        screens.list = {{QStringLiteral("main"), mainScreen},
                        {QStringLiteral("beamer"), projector}};
        show->vorl->back->c = QColor(10, 120, 200);
        for (int i = 0; i < 3; ++i)
            show->items_append(std::make_shared<cShowItem>());
        pres->wvorb = &showWindow;
        prefs::dialogShowBeenden = false;
        // The hook is static and outlives the test, while the lambda reads a member through this.
        // The destructor therefore has to replace it, or a later call would read a destroyed
        // fixture.
        cPresentation::keyboardModifiers = [this] { return modifiers; };
    }
    ~PresentationStart() override {
        cPresentation::keyboardModifiers = [] { return Qt::KeyboardModifiers(); };
    }

    // Starts and lets the output's start timer fire.
    void startRunning(int screen = 1) {
        // A failed ASSERT leaves just this helper, not the test that called it. startSequence is
        // called by hand in place of the timer, so the first item is drawn by the time the helper
        // returns.
        pres->start(0, screen);
        ASSERT_NE(windows.output(), nullptr);
        pres->startSequence();
    }

    FakeShowWindow showWindow;
    Qt::KeyboardModifiers modifiers;
    // Has to stay above pres, whose initialiser uses it: members are initialised in the order of
    // their declaration.
    cShowPtr show = std::make_shared<cShow>();
    cPresentationPtr pres = std::make_shared<cPresentation>(show);
};

} // namespace

TEST_F(PresentationStart, ScreenChoiceAskedOnlyWhenTheScreenIsNotValidOrAltIsHeld) {
    struct Case {
        const char* what;
        int screen;
        bool alt;
        int asked;
    };
    // With two screens, 0 and 1 are valid, while -1 and 2 lead to the question. In the Alt case
    // the answer replaces the valid screen 0 that was passed in, so the output still ends up on 1.
    const Case cases[] = {
        {"no screen", -1, false, 1},
        {"screen index equal to the count", 2, false, 1},
        {"valid screen", 1, false, 0},
        {"valid screen with Alt held", 0, true, 1},
    };
    for (const Case& c : cases) {
        // New fakes for each case let the count of questions start from 0 and make output() the
        // window of this presentation.
        FakePresentationWindows fresh;
        PresentationWindows::Scope scope(fresh);
        modifiers = c.alt ? Qt::AltModifier : Qt::NoModifier;
        auto p = std::make_shared<cPresentation>(show);
        p->start(0, c.screen);
        EXPECT_EQ(fresh.screenChoices, c.asked) << c.what;
        ASSERT_NE(fresh.output(), nullptr) << c.what;
        EXPECT_EQ(fresh.output()->screen, 1) << c.what; // the fake chooses screen 2
    }
}

TEST_F(PresentationStart, CancelledChoiceLeavesNoWindowAndGivesTheShowWindowBack) {
    windows.chosenScreen = cPresentation::ScreenChoiceCancelled;
    pres->start(0, -1);
    EXPECT_TRUE(windows.outputs.empty());
    // The show window must come back even though no output was ever opened; otherwise a cancelled
    // choice would leave the user without it.
    EXPECT_EQ(showWindow.returns, 1);
    EXPECT_EQ(showWindow.raised, 1);
    EXPECT_FALSE(App().presenting);
}

TEST_F(PresentationStart, OutputFullScreenOnTheChosenScreenAndFirstItemAfterTheTimer) {
    pres->start(0, -1);
    FakeOutput* out = windows.output();
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->screen, 1);
    EXPECT_EQ(out->bounds, projector);
    EXPECT_TRUE(out->fullScreen);
    EXPECT_EQ(out->color, QColor(10, 120, 200));
    EXPECT_EQ(pres->wa.get(), static_cast<PresentationWindow*>(out));
    EXPECT_EQ(pres->wc.get(), nullptr);
    EXPECT_TRUE(out->tiStartArmed);
    EXPECT_EQ(out->pres, pres);
    EXPECT_TRUE(App().presenting);
    EXPECT_EQ(pres->grph, nullptr); // nothing drawn before the start timer

    pres->startSequence();
    ASSERT_NE(pres->grph, nullptr);
    EXPECT_EQ(pres->currentPict.size(), projector.size());
    // The factors are pixels per hundredth of the output's size: 480 / 100 = 4.8 across and 270 /
    // 100 = 2.7 down.
    EXPECT_DOUBLE_EQ(pres->xf, 4.8);
    EXPECT_DOUBLE_EQ(pres->yf, 2.7);
    EXPECT_EQ(pres->mSinr, 0);
    EXPECT_EQ(pres->rareNr(), 0);
    EXPECT_EQ(out->shown.pixelColor(10, 10), QColor(10, 120, 200));
}

TEST_F(PresentationStart, OneScreenNeverAsksAndHasNoControlWindowInAReleaseBuild) {
    screens.list.removeLast();
    // Both switches ask for a control window, yet with a single screen none appears. Index 5 is
    // out of range too, but with nothing to choose from it becomes 0 without a question. The
    // preference is reset right after start, because it would otherwise carry over into later
    // tests.
    prefs::forcedualview = true;
    windows.withControl = true;
    pres->start(0, 5);
    prefs::forcedualview = false;
    EXPECT_EQ(windows.screenChoices, 0);
    ASSERT_NE(windows.output(), nullptr);
    EXPECT_EQ(pres->showScreenNr, 0);
    EXPECT_EQ(windows.output()->bounds, mainScreen);
    EXPECT_TRUE(windows.output()->fullScreen);
    EXPECT_EQ(windows.control(), nullptr);
    EXPECT_EQ(pres->wa.get(), static_cast<PresentationWindow*>(windows.output()));
}

TEST_F(PresentationStart, ControlWindowOnTheOtherScreenBecomesTheDialogParent) {
    windows.withControl = true;
    // With remembering off the corner is computed from the screen beside the output: (60, 60) on
    // the main screen here. Below, the output is on screen 0, so the control window goes to the
    // projector, at 320 + 60 = 380.
    prefs::fensterpositionenMerken = false;
    pres->start(0, 1);
    FakeControl* control = windows.control();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->topLeft, QPoint(60, 60));
    EXPECT_EQ(control->cs.lock(), pres);
    EXPECT_EQ(pres->wa.get(), static_cast<PresentationWindow*>(control));

    FakePresentationWindows other;
    PresentationWindows::Scope scope(other);
    other.withControl = true;
    auto p = std::make_shared<cPresentation>(show);
    p->start(0, 0);
    EXPECT_EQ(other.control()->topLeft, QPoint(380, 60)); // screen 2 + 60, + 60
}

TEST_F(PresentationStart, EndClosesTheWindowsItShouldAndGivesControlBack) {
    struct Case {
        int code;
        bool controlClosed, outputClosed;
    };
    // The code decides which windows close: 0 both, 1 the output but not the control window, 2 the
    // control window but not the output. The rest of the ending is the same for all three; even a
    // window left open is no longer referenced by the presentation.
    const Case cases[] = {{0, true, true}, {1, false, true}, {2, true, false}};
    for (const Case& c : cases) {
        FakePresentationWindows w;
        PresentationWindows::Scope scope(w);
        w.withControl = true;
        FakeShowWindow showWin;
        auto p = std::make_shared<cPresentation>(show);
        p->wvorb = &showWin;
        p->start(0, 1);
        p->startSequence();
        p->askClose(c.code);
        EXPECT_TRUE(p->canClose) << c.code;
        EXPECT_EQ(w.control()->closed, c.controlClosed) << c.code;
        EXPECT_EQ(w.output()->closed, c.outputClosed) << c.code;
        EXPECT_TRUE(w.output()->beendet) << c.code;
        EXPECT_EQ(p->ws.get(), nullptr);
        EXPECT_EQ(p->wc.get(), nullptr);
        EXPECT_EQ(p->wa.get(), nullptr);
        EXPECT_EQ(w.mainWindowShown, 1) << c.code;
        EXPECT_EQ(showWin.returns, 1) << c.code;
        EXPECT_EQ(p->wvorb.get(), nullptr);
        EXPECT_FALSE(App().presenting) << c.code;
        EXPECT_EQ(p->grph->win.get(), nullptr) << c.code;
        EXPECT_EQ(p->grph->tiCopyright.get(), nullptr) << c.code;
        // A leftover observer here would mean that the ended presentation is still registered with
        // an item of a show that lives on.
        EXPECT_EQ(show->items(0)->aktuaObserverCount(), 1) << "only the show observes the item";
    }
}

TEST_F(PresentationStart, RefusedEndQuestionChangesNothing) {
    prefs::dialogShowBeenden = true;
    windows.endAnswer = false;
    startRunning();
    pres->askClose(2);
    EXPECT_EQ(windows.endQuestions, 1);
    EXPECT_FALSE(pres->canClose);
    EXPECT_NE(pres->ws.get(), nullptr);
    EXPECT_FALSE(windows.output()->beendet);
    EXPECT_TRUE(App().presenting);
    EXPECT_EQ(showWindow.returns, 0);

    // The refusal is not remembered: the next attempt asks again, and now the same call with the
    // same code ends the presentation.
    windows.endAnswer = true;
    pres->askClose(2);
    EXPECT_EQ(windows.endQuestions, 2);
    EXPECT_TRUE(pres->canClose);
    EXPECT_EQ(showWindow.returns, 1);
}

TEST_F(PresentationStart, EndingWhileHiddenClosesTheSmallWindowAndStopsPresenting) {
    windows.withControl = true;
    startRunning();
    ASSERT_TRUE(pres->KeyDown(QStringLiteral("E")));
    // Hiding swaps both windows for the small one. Ending from this state has to close that one as
    // well and clear the hidden flag.
    pres->fileHideWins();
    EXPECT_TRUE(pres->hideallwins);
    EXPECT_FALSE(windows.output()->visible);
    EXPECT_FALSE(windows.control()->visible);
    EXPECT_TRUE(windows.minimizedOpen);

    pres->askClose(0);
    EXPECT_FALSE(windows.minimizedOpen);
    EXPECT_FALSE(windows.songInsertOpen) << "the song chooser goes with the presentation";
    EXPECT_FALSE(pres->hideallwins);
    EXPECT_FALSE(App().presenting);
}

TEST_F(PresentationStart, ShownAgainAfterHiding) {
    windows.withControl = true;
    startRunning();
    pres->fileHideWins();
    pres->fileShowWins();
    EXPECT_TRUE(windows.output()->visible);
    EXPECT_TRUE(windows.control()->visible);
    EXPECT_FALSE(pres->hideallwins);
}

TEST_F(PresentationStart, OutputFollowsItsScreenAwayAndBack) {
    startRunning();
    FakeOutput* out = windows.output();
    // A copy, because change replaces the list and the original entries are needed again below.
    const QList<ScreenInfo> both = screens.list;

    // Another screen changing leaves the output where it is.
    screens.change({{QStringLiteral("main"), QRect(0, 0, 300, 200)}, both[1]});
    // The count still stands at the one placement made by start, so the output was not even moved
    // to the same place again.
    EXPECT_EQ(out->placements, 1);
    EXPECT_EQ(pres->currentPict.size(), projector.size());

    // Without a control window the remaining main screen takes the output, at its size.
    screens.change({both[0]});
    EXPECT_TRUE(out->visible);
    EXPECT_EQ(out->bounds, mainScreen);
    EXPECT_EQ(pres->currentPict.size(), mainScreen.size());
    EXPECT_DOUBLE_EQ(pres->xf, 3.2);

    // The projector comes back with another resolution: the output goes back, at that size.
    const QRect bigger(320, 0, 640, 360);
    screens.change({both[0], {QStringLiteral("beamer"), bigger}});
    EXPECT_EQ(out->screen, 1);
    EXPECT_EQ(out->bounds, bigger);
    EXPECT_EQ(pres->currentPict.size(), bigger.size());
    EXPECT_EQ(out->shown.size(), bigger.size());
    // The point (600, 300) lies outside the former 480x270 picture, so its colour shows that the
    // background was drawn again at the new size and not just copied.
    EXPECT_EQ(out->shown.pixelColor(600, 300), QColor(10, 120, 200));
    // The display still drives the output's timers.
    EXPECT_EQ(pres->grph->tiCopyright.get(), &out->copyright);
    EXPECT_EQ(pres->grph->tiAutoupdate.get(), &out->autoupdate);
}

TEST_F(PresentationStart, OutputWaitsHiddenWhileOnlyTheControlWindowsScreenRemains) {
    windows.withControl = true;
    startRunning();
    FakeOutput* out = windows.output();
    const QList<ScreenInfo> both = screens.list;
    // The remaining screen holds the control window, and the output must not cover it. So it is
    // hidden instead of moved, unlike in the test without a control window.
    screens.change({both[0]});
    EXPECT_FALSE(out->visible);
    pres->MoveSI(false); // the presentation goes on
    EXPECT_EQ(pres->mSinr, 1);

    screens.change(both);
    EXPECT_TRUE(out->visible);
    EXPECT_EQ(out->bounds, projector);
}

TEST_F(PresentationStart, WithoutItsScreenTheOutputStaysHiddenWhenThePresentationIsResumed) {
    // Two X screens: both called "screen", both with their coordinates from (0, 0); only
    // their identities tell them apart.
    const ScreenInfo laptop{QStringLiteral("screen"), QRect(0, 0, 1280, 800), 1};
    const ScreenInfo beamer{QStringLiteral("screen"), QRect(0, 0, 1920, 1080), 2};
    screens.list = {laptop, beamer};
    windows.withControl = true;
    startRunning();
    FakeOutput* out = windows.output();
    ASSERT_EQ(out->screen, 1);

    // The projector is unplugged: the output must not come over the laptop's screen.
    screens.change({laptop});
    EXPECT_FALSE(out->visible);
    EXPECT_EQ(out->placements, 1);

    // "Fortsetzen" and "Präsentation fortsetzen ..." resume it: it stays hidden, and says so.
    pres->fileHideWins();
    // Emptied right before resuming, so that the comparison below sees nothing but what
    // fileShowWins reports.
    FakeDialogs::instance().messages.clear();
    pres->fileShowWins();
    EXPECT_FALSE(out->visible);
    EXPECT_TRUE(windows.control()->visible);
    EXPECT_FALSE(pres->hideallwins);
    EXPECT_EQ(FakeDialogs::instance().messages, QStringList{cPresentation::outputWaitingNote()});

    // Its own screen back: the output is on it again, and resuming shows it without a word.
    screens.change({laptop, beamer});
    EXPECT_TRUE(out->visible);
    EXPECT_EQ(out->screen, 1);
    pres->fileHideWins();
    FakeDialogs::instance().messages.clear();
    pres->fileShowWins();
    EXPECT_TRUE(out->visible);
    EXPECT_TRUE(FakeDialogs::instance().messages.isEmpty());

    // A screen that cannot be told apart from the control window's (separate X screens share
    // their coordinates) never takes it.
    screens.change({laptop});
    // The newcomer has the beamer's name and size but identity 3, so it is not recognised as the
    // old screen, and the laptop bears the same name. Both rectangles begin at (0, 0), so a
    // position inside the laptop's screen is inside this one too and cannot show which of them
    // holds the control window.
    screens.change({laptop, {QStringLiteral("screen"), QRect(0, 0, 1920, 1080), 3}});
    EXPECT_FALSE(out->visible);
}

TEST_F(PresentationStart, ADisplayBoundToAnOutputThatIsGoneCallsNothing) {
    startRunning();
    // The presentation refers to the window and its timers without owning them, and these
    // references become null. Moving, redrawing and ending must cope with that, and the show
    // window is still given back exactly once.
    windows.outputs.clear(); // the output window and its timers are destroyed
    EXPECT_EQ(pres->ws.get(), nullptr);
    EXPECT_EQ(pres->grph->win.get(), nullptr);
    EXPECT_EQ(pres->grph->tiCopyright.get(), nullptr);
    pres->MoveRare(false);
    pres->MoveSI(false);
    pres->aktuaScreen();
    pres->askClose(0);
    EXPECT_EQ(showWindow.returns, 1);
    EXPECT_FALSE(App().presenting);
}

TEST_F(PresentationStart, SleepInhibitionIsGivenBackWhenTheOutputStops) {
    // The output window takes the inhibition; here the fake output stands for it.
    FakeSleepInhibitor inhibitor;
    SleepInhibitor::Scope scope(inhibitor);
    {
        SleepInhibition held;
        held.take(QStringLiteral("x"));
        // A second take while already holding adds nothing, so the single release below brings the
        // count back to 0.
        held.take(QStringLiteral("x"));
        EXPECT_EQ(inhibitor.held, 1);
        held.release();
        EXPECT_EQ(inhibitor.held, 0);
        // Not released by hand: the end of the block destroys the holder, and that alone must give
        // the inhibition back.
        held.take(QStringLiteral("x"));
    }
    EXPECT_EQ(inhibitor.held, 0);
}
