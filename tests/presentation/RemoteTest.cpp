// The presenter remote: which keys become which button events while the receiver listens, and
// what each button does to a running presentation.

#include <QCoreApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include "prefs/prefs.h"
#include "presentation/NamedTextItems.h"
#include "presentation/PresentationFakes.h"
#include "presentation/cAppleRemote.h"
#include "slides/cSText.h"
#include "slides/csBackground.h"

namespace {

using Event = std::pair<int, bool>;

// Stands at the receiving end: it notes the button number and the pressed flag in order of
// arrival, so a test can compare the whole sequence, including events that should not have come.
class RecordingRemote final : public RemoteControlSource {
public:
    QList<Event> events;
    void ButtonPressed(int button, bool pressed) override { events.append({button, pressed}); }
};

// Counts the key events that reach it, i.e. those the receiver left alone.
class KeyTarget final : public QObject {
public:
    int keys = 0;
    bool event(QEvent* e) override {
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease)
            ++keys;
        return QObject::event(e);
    }
};

struct Stroke {
    int key;
    bool press;
    bool repeat = false;
};

constexpr Stroke down(int key) {
    return {key, true, false};
}
constexpr Stroke up(int key) {
    return {key, false, false};
}
// An auto-repeat while the key is held: a release and a press, both marked as repeats.
QList<Stroke> held(int key) {
    // The release comes first, as in a real auto-repeat. A receiver that ignored the repeat mark
    // would take this release for the end of the hold.
    return {{key, false, true}, {key, true, true}};
}

int send(KeyTarget& target, const QList<Stroke>& strokes) {
    for (const Stroke& s : strokes) {
        QKeyEvent e(s.press ? QEvent::KeyPress : QEvent::KeyRelease, s.key, Qt::NoModifier,
                    QString(), s.repeat);
        // sendEvent delivers before it returns, so the count and the recorded events are complete
        // without an event loop.
        QCoreApplication::sendEvent(&target, &e);
    }
    // The total since the target was created, not the count for this call; with a reused target
    // the numbers add up.
    return target.keys;
}

TEST(RemoteReceiver, KeysBecomeButtonEventsWhileListening) {
    struct Case {
        const char* what;
        QList<Stroke> strokes;
        QList<Event> events;
        int passed; // key events that reached the window
    };
    // Volume keys report press and release, play keys the press alone. Next, previous and Menu
    // have two meanings, so their click (4, 5, 2) waits for the release; a hold reports 6, 7 or 8
    // as pressed and then released, without a click. Next held through two repeats sends six
    // strokes but gives just {6, true} and {6, false}. The last case has five strokes, and all
    // five reach the window.
    const QList<Case> cases = {
        {"volume up: press and release",
         {down(Qt::Key_VolumeUp), up(Qt::Key_VolumeUp)},
         {{0, true}, {0, false}},
         0},
        {"volume down held: no repeats",
         QList<Stroke>{down(Qt::Key_VolumeDown)} + held(Qt::Key_VolumeDown) +
             QList<Stroke>{up(Qt::Key_VolumeDown)},
         {{1, true}, {1, false}},
         0},
        {"play/pause: one event a press",
         {down(Qt::Key_MediaTogglePlayPause), up(Qt::Key_MediaTogglePlayPause)},
         {{3, true}},
         0},
        {"play", {down(Qt::Key_MediaPlay), up(Qt::Key_MediaPlay)}, {{3, true}}, 0},
        {"next: the click on release",
         {down(Qt::Key_MediaNext), up(Qt::Key_MediaNext)},
         {{4, true}},
         0},
        {"forward", {down(Qt::Key_Forward), up(Qt::Key_Forward)}, {{4, true}}, 0},
        {"previous", {down(Qt::Key_MediaPrevious), up(Qt::Key_MediaPrevious)}, {{5, true}}, 0},
        {"back", {down(Qt::Key_Back), up(Qt::Key_Back)}, {{5, true}}, 0},
        {"next held: one hold event, no click",
         QList<Stroke>{down(Qt::Key_MediaNext)} + held(Qt::Key_MediaNext) +
             held(Qt::Key_MediaNext) + QList<Stroke>{up(Qt::Key_MediaNext)},
         {{6, true}, {6, false}},
         0},
        {"previous held",
         QList<Stroke>{down(Qt::Key_MediaPrevious)} + held(Qt::Key_MediaPrevious) +
             QList<Stroke>{up(Qt::Key_MediaPrevious)},
         {{7, true}, {7, false}},
         0},
        {"menu", {down(Qt::Key_Menu), up(Qt::Key_Menu)}, {{2, true}}, 0},
        {"menu held",
         QList<Stroke>{down(Qt::Key_Menu)} + held(Qt::Key_Menu) + QList<Stroke>{up(Qt::Key_Menu)},
         {{8, true}, {8, false}},
         0},
        {"clicker keys stay keys",
         {down(Qt::Key_PageDown), up(Qt::Key_PageDown), down(Qt::Key_PageUp), down(Qt::Key_B),
          down(Qt::Key_Period)},
         {},
         5},
    };
    for (const Case& c : cases) {
        RecordingRemote remote;
        remote.startListening();
        KeyTarget target;
        EXPECT_EQ(send(target, c.strokes), c.passed) << c.what;
        EXPECT_EQ(remote.events, c.events) << c.what;
    }
}

TEST(RemoteReceiver, TakesNothingWhenNotListening) {
    RecordingRemote remote;
    KeyTarget target;
    const QList<Stroke> strokes = {down(Qt::Key_MediaNext), up(Qt::Key_MediaNext)};
    EXPECT_EQ(send(target, strokes), 2);
    remote.startListening();
    // Starting twice must not need two stops: after the single stop below, both strokes pass again
    // and the total goes from 2 to 4.
    remote.startListening();
    remote.stopListening();
    EXPECT_EQ(send(target, strokes), 4);
    EXPECT_TRUE(remote.events.isEmpty());
    {
        // Destroyed while still listening. The strokes sent afterwards must not run into the
        // receiver that is gone.
        RecordingRemote gone;
        gone.startListening();
    }
    EXPECT_EQ(send(target, strokes), 6) << "a released receiver filters nothing";
}

class RemoteButtons : public ::testing::Test, protected FakePresentationHosts {
protected:
    RemoteButtons() {
        screens.list = {{QStringLiteral("main"), QRect(0, 0, 400, 300)}};
        prefs::dialogShowBeenden = false;
        // Items of 3, 2 and 3 steps; a step back from an item's first step reaches the last
        // step of the item before.
        show->autocontinue = true;
        // Each item has one step more than the number given here: 2, 1 and 2 make 3, 2 and 3
        // steps.
        for (int contents : {2, 1, 2})
            show->items_append(namedTextItem(QStringLiteral("Folie"), contents));
        pres->start(0, 0);
        pres->startSequence();
        remote.cp = pres;
    }
    ~RemoteButtons() override { prefs::Show_LeereFolie = savedEmpty; }
    std::pair<int, int> position() const { return {pres->mSinr, pres->rareNr()}; }

    cShowPtr show = std::make_shared<cShow>();
    cPresentationPtr pres = std::make_shared<cPresentation>(show);
    cAppleRemote remote;
    // Read before the constructor body runs, so it holds the value from before the test. The
    // destructor writes it back, because the test of the empty screen changes this global
    // preference.
    qint32 savedEmpty = prefs::Show_LeereFolie;
};

TEST_F(RemoteButtons, EachButtonStepsAsItsKeyWould) {
    struct Case {
        int button;
        bool pressed;
        std::pair<int, int> after; // from item 1, step 0
    };
    // Item 1 has steps 0 and 1, so a step forward gives {1, 1}, and a step back lands on the last
    // step of item 0, {0, 2}. Buttons 6 and 7 go to the first step of the next or previous item.
    // Buttons 0, 1, 6 and 7 act on the press alone, while 3, 4 and 5 act whatever the flag says.
    // Button 10 does nothing.
    const QList<Case> cases = {
        {0, true, {1, 1}},  {0, false, {1, 0}}, {1, true, {0, 2}},  {1, false, {1, 0}},
        {3, true, {1, 1}},  {3, false, {1, 1}}, {9, false, {1, 1}}, {4, true, {1, 1}},
        {4, false, {1, 1}}, {5, true, {0, 2}},  {5, false, {0, 2}}, {6, true, {2, 0}},
        {6, false, {1, 0}}, {7, true, {0, 0}},  {7, false, {1, 0}}, {10, true, {1, 0}},
    };
    for (const Case& c : cases) {
        // Each case starts from the same place, since the one before may have moved to another
        // item.
        pres->goToSi(1, 0, false);
        ASSERT_EQ(position(), (std::pair<int, int>{1, 0}));
        remote.ButtonPressed(c.button, c.pressed);
        EXPECT_EQ(position(), c.after) << "button " << c.button << " pressed " << c.pressed;
    }
    // A held Menu on an item that is no song switches nothing and opens no dialog.
    pres->goToSi(1, 0, false);
    remote.ButtonPressed(8, true);
    remote.ButtonPressed(8, false);
    EXPECT_EQ(position(), (std::pair<int, int>{1, 0}));
    EXPECT_EQ(windows.linkDialogs, 0);
}

TEST_F(RemoteButtons, MenuTogglesTheEmptyScreenOfTheShowsKind) {
    struct Case {
        qint32 templateKind; // 0: the preferences decide
        qint32 preference;
        qint32 mode;
    };
    // Modes: 3 hide content, 1 black, 5 logo rare.
    const QList<Case> cases = {{0, 0, 3}, {0, 1, 1}, {0, 2, 5}, {1, 2, 3}, {2, 2, 1}, {3, 1, 5}};
    for (const Case& c : cases) {
        show->vorl->StdLeereFolie = c.templateKind;
        prefs::Show_LeereFolie = c.preference;
        remote.ButtonPressed(2, true);
        EXPECT_EQ(pres->grph->drawMode, c.mode) << c.templateKind << "/" << c.preference;
        // For button 2 the pressed flag plays no part: this call with false toggles just as the
        // one with true did, and leaves mode 0 for the next case.
        remote.ButtonPressed(2, false);
        EXPECT_EQ(pres->grph->drawMode, 0) << "a second press returns to the normal screen";
    }
}

TEST_F(RemoteButtons, AnEndedPresentationIsNotReached) {
    const auto before = position();
    // Clears just the remote's own reference. The presentation itself runs on in the fixture, so a
    // button that still got through would show in its position or draw mode.
    remote.cp.reset();
    for (int button = 0; button <= 10; ++button)
        remote.ButtonPressed(button, true);
    EXPECT_EQ(position(), before);
    EXPECT_EQ(windows.linkDialogs, 0);
    EXPECT_EQ(pres->grph->drawMode, 0);
}

} // namespace
