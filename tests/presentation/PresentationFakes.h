/*
 * Replaces the screens, windows, dialogs and sleep inhibitor around a presentation with objects
 * that keep their state in public fields, so a test sets the answers beforehand and reads the
 * effects afterwards. The presentation asks the installed FakePresentationWindows for its windows,
 * binds itself to the output and calls publish(), which copies its current picture for the test to
 * examine. Timers and dialogs do nothing by themselves: a call is only counted or flagged, and the
 * test fires what it needs. A fixture gets the screens and windows installed by deriving from
 * FakePresentationHosts, but must fill the screen list before it starts a presentation.
 */
#pragma once
// Stand-ins for what a running presentation drives: screens the test lays out and unplugs,
// output and control windows that record what was done to them, the dialogs answering as the
// test says, and a sleep inhibitor that counts its calls (the show preparation window is
// tests/support/FakeShowWindows.h).

#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "platform/SleepInhibitor.h"
#include "presentation/PresentationWindows.h"
#include "presentation/cPresentation.h"
#include "shell/ScreenSource.h"
#include "slides/FakeMediaHosts.h"
#include "support/FakeDisplayHosts.h"
#include "support/FakeShowWindows.h"

class FakeScreens final : public ScreenSource {
public:
    QList<ScreenInfo> list;
    QList<ScreenInfo> screens() override { return list; }
    // The list is replaced before the notice goes out, so listeners that ask for the screens in
    // response get the new ones. Assigning to list directly changes the layout without telling
    // anyone.
    void change(QList<ScreenInfo> now) {
        list = std::move(now);
        ScreenSource::notice().announce();
    }
};

class FakeOutput final : public PresentationOutput, public cMoviePlayerHost {
public:
    void showWindow() override { visible = true; }
    void hideWindow() override { visible = false; }
    void closeWindow() override {
        closed = true;
        visible = false;
    }
    QRect frameBounds() const override { return bounds; }
    QObject* dialogParent() override { return nullptr; }
    // Keeps a shared reference, so a bound presentation lives at least until another binding or
    // the end of this window. The control fake holds only a weak one.
    void bind(const cPresentationPtr& p) override { pres = p; }
    void setBackgroundColor(const QColor& c) override { color = c; }
    // Counts each call, even one that repeats the same screen. showAsWindow() neither counts nor
    // changes the screen number, so that keeps its last full-screen value.
    void showFullScreenOn(int s, const QRect& b) override {
        ++placements;
        screen = s;
        bounds = b;
        fullScreen = true;
        visible = true;
    }
    void showAsWindow(const QRect& b) override {
        bounds = b;
        fullScreen = false;
        visible = true;
    }
    bool isWindowVisible() const override { return visible; }
    // Ends both display timers but leaves the window's visible and closed flags alone; those
    // change through the window calls.
    void beenden() override {
        beendet = true;
        copyright.switchOff();
        autoupdate.switchOff();
    }
    void startTiStart() override { tiStartArmed = true; }
    void startTiClose() override { tiCloseArmed = true; }
    // Follows the last placement, so the canvas is empty until the window has been placed.
    QSize canvasSize() const override { return bounds.size(); }
    void publish() override {
        ++publishes;
        if (pres)
            shown = pres->currentPict.copy();
    }
    cDisplayTimer* tiCopyright() override { return &copyright; }
    cDisplayTimer* tiAutoupdate() override { return &autoupdate; }
    cMoviePlayerHost* movieHost() override { return this; }
    MoviePlayerID* theMoviePlayer() override { return &player; }
    void coverMoviePlayer(bool c) override { movieCovered = c; }

    cPresentationPtr pres;
    QColor color;
    int screen = -1;
    int placements = 0; // full-screen placements
    QRect bounds;
    bool fullScreen = false;
    bool visible = false;
    bool closed = false;
    bool beendet = false;
    bool tiStartArmed = false;
    bool tiCloseArmed = false;
    bool movieCovered = false;
    int publishes = 0;
    QImage shown; // what the last publish put on the canvas
    FakeDisplayTimer copyright;
    FakeDisplayTimer autoupdate;
    FakeMoviePlayer player;
};

class FakeControl final : public PresentationControl {
public:
    void showWindow() override { visible = true; }
    void hideWindow() override { visible = false; }
    void closeWindow() override {
        closed = true;
        visible = false;
    }
    // The size is fixed and only the corner moves, through moveTo().
    QRect frameBounds() const override { return QRect(topLeft, QSize(640, 480)); }
    QObject* dialogParent() override { return nullptr; }
    void start(const cPresentationPtr& p) override { cs = p; }
    void aktua() override { ++aktuas; }
    void smallaktua() override { ++smallaktuas; }
    void restartPreviewTimer() override { ++previewRestarts; }
    int selectedItemRow() const override { return selectedRow; }
    // Writes the same field that a test sets to act as the user's selection, so a call from the
    // presentation overwrites the test's value.
    void selectItemRow(int row) override { selectedRow = row; }
    void moveTo(const QPoint& p) override { topLeft = p; }
    QSize previewCanvasSize() const override { return {400, 300}; }
    void moviePlay(bool) override {}

    std::weak_ptr<cPresentation> cs;
    QPoint topLeft;
    bool visible = false;
    bool closed = false;
    int aktuas = 0;
    int smallaktuas = 0;
    int previewRestarts = 0;
    int selectedRow = -1;
};

class FakePresentationWindows final : public PresentationWindows {
public:
    // The list owns the window and the caller gets a plain pointer. Each window is allocated
    // separately, so that pointer stays valid when more are added.
    PresentationOutput* createOutputWindow() override {
        outputs.push_back(std::make_unique<FakeOutput>());
        return outputs.back().get();
    }
    PresentationControl* createControlWindow() override {
        if (!withControl)
            return nullptr;
        controls.push_back(std::make_unique<FakeControl>());
        return controls.back().get();
    }
    // Answers at once by writing the chosen number into the presentation. A test picks another
    // screen by setting chosenScreen before the question comes.
    void selectScreen(cPresentation& pres) override {
        ++screenChoices;
        pres.showScreenNr = chosenScreen;
    }
    bool askEnd(cPresentation&) override {
        ++endQuestions;
        return endAnswer;
    }
    void showMinimized(const cPresentationPtr&) override { minimizedOpen = true; }
    void closeMinimized() override { minimizedOpen = false; }
    void showMainWindow() override { ++mainWindowShown; }
    void openSongInsert(cPresentation&, int row) override {
        insertRows << row;
        songInsertOpen = true;
    }
    void closeSongInsert(cPresentation&) override { songInsertOpen = false; }
    void openStropheOrder(cPresentation&) override { ++stropheOrders; }
    void openLinkedSongs(cPresentation&) override { ++linkDialogs; }

    // The window created last, or null before the first. Earlier ones stay in the list, even when
    // closed, and can still be examined there.
    FakeOutput* output() { return outputs.empty() ? nullptr : outputs.back().get(); }
    FakeControl* control() { return controls.empty() ? nullptr : controls.back().get(); }

    std::vector<std::unique_ptr<FakeOutput>> outputs;
    std::vector<std::unique_ptr<FakeControl>> controls;
    bool withControl = false;
    int chosenScreen = 1;
    int screenChoices = 0;
    bool endAnswer = true;
    int endQuestions = 0;
    bool minimizedOpen = false;
    int mainWindowShown = 0;
    QList<int> insertRows;
    bool songInsertOpen = false;
    int stropheOrders = 0;
    int linkDialogs = 0;
};

class FakeSleepInhibitor final : public SleepInhibitor {
public:
    // Each call gets the same token and release() does not look at it, so held shows only whether
    // the calls balance: 0 when each inhibit has been released.
    quint32 inhibit(const QString&) override {
        ++held;
        return 7;
    }
    void release(quint32) override { --held; }
    int held = 0;
};

// The fake screens and presentation windows, installed while a fixture lives. Fixtures derive
// from it, so both are in place before the presentation they serve and stay until it is gone.
struct FakePresentationHosts {
    // The order of these members matters: each fake is built before the scope that installs it,
    // and the reverse order of destruction uninstalls it before it is gone.
    FakeScreens screens;
    ScreenSource::Scope screensScope{screens};
    FakePresentationWindows windows;
    PresentationWindows::Scope windowsScope{windows};
};
