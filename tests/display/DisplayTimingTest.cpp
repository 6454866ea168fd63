#include "support/TestSupport.h"
#include <gtest/gtest.h>

#include "display/cDisplay.h"
#include "support/FakeDisplayHosts.h"

namespace {

cTimingEntryPtr entry(qint32 time, qint32 action) {
    auto e = std::make_shared<cTimingEntry>();
    e->time = time;
    e->action = action;
    return e;
}

// An output display with timing timer, presentation and a clock that stands still until the
// test moves it; the item began at the clock's current time.
struct OutputDisplay : ::testing::Test {
    FakeTickClock clock;
    FakeDisplayTimer timer;
    FakePresentation pres;
    cDisplay d;

    void SetUp() override {
        d.setTickSource(clock.source());
        d.tiCopyright = &timer;
        d.pres = &pres;
        d.StartNewItem();
    }
    QList<QPair<qint32, qint32>> table() const {
        QList<QPair<qint32, qint32>> out;
        for (const auto& e : d.timingTable)
            out.append({e->time, e->action});
        return out;
    }
};

TEST(TimingEntry, NewEntryIsEmptyAndDisplayWithoutTimerKeepsNothing) {
    cTimingEntry e;
    EXPECT_EQ(e.time, 0);
    EXPECT_EQ(e.action, 0);
    EXPECT_EQ(e.referer, nullptr);
    EXPECT_EQ(e.id, 0);

    cDisplay preview;
    auto p = entry(5000, 1);
    EXPECT_EQ(preview.setTimerValue(p), 0);
    EXPECT_EQ(p->id, 0);
    EXPECT_TRUE(preview.timingTable.isEmpty());
    preview.beginDisplay();
    preview.getNextTiming(-1);
    preview.TimerFired(1);
    EXPECT_EQ(preview.timingID, 1);
}

TEST_F(OutputDisplay, KeepsEntriesInTimeOrderWithCollisionRules) {
    EXPECT_EQ(d.setTimerValue(entry(5000, 0)), 1);
    EXPECT_EQ(d.setTimerValue(entry(5000, 1)), 2); // same time, other action: 1 ms later
    EXPECT_EQ(d.setTimerValue(entry(3000, 1)), 3);
    EXPECT_EQ(d.setTimerValue(entry(9000, 0)), 4);
    EXPECT_EQ(d.setTimerValue(entry(5000, 0)), 5); // same time and action: at the end
    EXPECT_EQ(d.setTimerValue(entry(5000, 1)), 6); // moved past 5000/0, meets 5001/1: end
    using P = QPair<qint32, qint32>;
    EXPECT_EQ(table(),
              (QList<P>{{3000, 1}, {5000, 0}, {5001, 1}, {9000, 0}, {5000, 0}, {5001, 1}}));
    // An entry meeting several stored entries of other actions moves past each of them.
    d.beginDisplay();
    d.setTimerValue(entry(100, 0));
    d.setTimerValue(entry(101, 1));
    d.setTimerValue(entry(100, 1)); // -> 101 behind 100/0, then meets 101/1 (same action)
    EXPECT_EQ(table(), (QList<P>{{100, 0}, {101, 1}, {101, 1}}));
    // Ids keep counting across items.
    EXPECT_EQ(d.timingTable.last()->id, 9);
}

TEST_F(OutputDisplay, ArmsForTheFirstEntryLaterThanNow) {
    clock.advanceTicks(120); // 2000 ms into the item
    d.setTimerValue(entry(5000, 1));
    EXPECT_TRUE(timer.active);
    EXPECT_TRUE(timer.singleShot);
    EXPECT_EQ(timer.period, 3000);
    EXPECT_EQ(timer.ref, 1);

    // A later entry neither arms nor re-arms.
    d.setTimerValue(entry(8000, 1));
    EXPECT_EQ(timer.starts, 1);

    // An entry already past but placed first is not armed; the next later one stays armed.
    d.setTimerValue(entry(1000, 0));
    EXPECT_EQ(timer.starts, 2);
    EXPECT_EQ(timer.ref, 1);
    EXPECT_EQ(timer.period, 3000);

    // Reference 0 means now, like -1.
    d.getNextTiming(0);
    EXPECT_EQ(timer.ref, 1);
    // An entry later than the reference but already due fires after 1 ms, never 0.
    clock.advanceTicks(300); // 7000 ms
    d.getNextTiming(4000);
    EXPECT_EQ(timer.ref, 1);
    EXPECT_EQ(timer.period, 1);
    // Nothing later: off, referer 0.
    d.getNextTiming(9000);
    EXPECT_FALSE(timer.active);
    EXPECT_EQ(timer.ref, 0);
}

TEST_F(OutputDisplay, RemovingTheArmedEntryRearmsOthersLeaveTheTimer) {
    d.setTimerValue(entry(1000, 1)); // id 1, armed
    d.setTimerValue(entry(2000, 1)); // id 2
    d.setTimerValue(entry(3000, 1)); // id 3
    EXPECT_TRUE(d.deleteTimerValue(3));
    EXPECT_EQ(timer.ref, 1);
    EXPECT_EQ(timer.starts, 1);
    EXPECT_TRUE(d.deleteTimerValue(1));
    EXPECT_EQ(timer.ref, 2);
    EXPECT_EQ(timer.period, 2000);
    EXPECT_FALSE(d.deleteTimerValue(42));
    EXPECT_EQ(d.timingTable.size(), 1);
    // Without a presentation nothing is armed, nothing fires.
    d.pres = nullptr;
    d.TimerFired(2);
    EXPECT_EQ(d.timingTable.size(), 1);
}

TEST_F(OutputDisplay, RedrawEntryFiresOnceAndItsTwinIsNeverArmed) {
    d.setTimerValue(entry(5000, 0));
    d.setTimerValue(entry(7000, 1));
    d.setTimerValue(entry(5000, 0)); // twin, appended at the end
    clock.advanceTicks(300);
    d.TimerFired(timer.ref);
    EXPECT_EQ(pres.calls, QStringList{"aktuaScreen"});
    EXPECT_EQ(timer.ref, 2); // the 7000 entry, not the twin
    EXPECT_EQ(d.timingTable.size(), 2);
    // A firing whose entry was emptied away does nothing.
    d.beginDisplay();
    EXPECT_FALSE(timer.active);
    d.TimerFired(2);
    EXPECT_EQ(pres.calls.size(), 1);
}

TEST_F(OutputDisplay, ATimerFiringEarlyIsArmedAgainForTheRest) {
    // A copyright shown for 5 s: its redraw entry is due at 5000 ms. A timer that fires a
    // little early (4983 ms on the tick clock) must not use up the entry: the redraw would
    // still count 4 s and leave the copyright on screen for good.
    for (const qint64 earlyTicks : {1, 10, 150}) {
        SCOPED_TRACE(earlyTicks);
        pres.calls.clear();
        d.StartNewItem();
        d.beginDisplay();
        const qint32 id = d.setTimerValue(entry(5000, 0));
        clock.advanceTicks(300 - earlyTicks);
        d.TimerFired(timer.ref);
        EXPECT_TRUE(pres.calls.isEmpty());
        EXPECT_TRUE(timer.active);
        EXPECT_EQ(timer.ref, id);
        EXPECT_EQ(timer.period, 5000 - d.itemDisplayMsecs());
        // When it fires on time, the redraw runs once and the entry is gone.
        clock.advanceTicks(earlyTicks);
        d.TimerFired(timer.ref);
        EXPECT_EQ(pres.calls, QStringList{"aktuaScreen"});
        EXPECT_GE(d.itemDisplaySecs(), 5);
        EXPECT_TRUE(d.timingTable.isEmpty());
    }
}

TEST_F(OutputDisplay, TimedStepWithoutItemOnScreenLeavesTheEntry) {
    d.setTimerValue(entry(1000, 1));
    d.TimerFired(1);
    EXPECT_EQ(d.timingTable.size(), 1);
    EXPECT_TRUE(pres.calls.isEmpty());
    d.setTimerValue(entry(2000, 7)); // unknown action: stays, timer not re-armed
    clock.advanceTicks(60);
    d.TimerFired(2);
    EXPECT_EQ(d.timingTable.size(), 2);
}

// An item that steps every T ms the way a show item does: on each timed step it stores the
// next one while rare + k < its foil count (k = 2 with end action "Stoppen", else 1).
struct AutoAdvanceCase {
    qint32 foils;
    qint32 endAction;
    QStringList calls;
};

TEST_F(OutputDisplay, AutomaticAdvanceEndsTheItemByItsEndAction) {
    const qint32 T = 4000;
    const AutoAdvanceCase cases[] = {
        {4, 0, {"getNextRareItem 1 1", "getNextRareItem 1 1", "getNextRareItem 1 1"}},
        {4, 1, {"getNextRareItem 1 1", "getNextRareItem 1 1", "goToSi 3 -1 0"}},
        {4, 2, {"getNextRareItem 1 1", "getNextRareItem 1 1", "getNextSi 0 -1"}},
        {3, 0, {"getNextRareItem 1 1", "getNextRareItem 1 1"}},
        {3, 1, {"getNextRareItem 1 1", "goToSi 3 -1 0"}},
        {3, 2, {"getNextRareItem 1 1", "getNextSi 0 -1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("foils %1 end %2").arg(c.foils).arg(c.endAction).toStdString());
        auto item = std::make_shared<FakeShowItem>();
        item->foils = c.foils;
        item->endAction = c.endAction;
        item->onForeward = [&](const cTimingEntry& e, qint32 rare, cDisplay& display) {
            const qint32 k = item->endAction < 1 ? 2 : 1;
            if (rare + k < item->foils)
                display.setTimerValue(entry(T + e.time, 1));
        };
        pres = FakePresentation();
        pres.item = item;
        pres.si = 3;
        pres.onNextRare = [&](qint32 delta) { pres.rare += delta; };
        d.StartNewItem();
        d.beginDisplay();
        d.setTimerValue(entry(T, 1));
        // Fires until the item's end action was taken (the fake does not restart items).
        for (int i = 0; i < 10 && timer.active; ++i) {
            clock.advanceTicks(T * 60 / 1000);
            d.TimerFired(timer.ref);
            if (!pres.calls.last().startsWith("getNextRareItem"))
                break;
        }
        EXPECT_EQ(pres.calls, c.calls);
    }
}

TEST_F(OutputDisplay, DisplayTimesCountFromTheItemStart) {
    clock.advanceTicks(119); // 1983 ms
    EXPECT_EQ(d.itemDisplayMsecs(), 1983);
    EXPECT_EQ(d.itemDisplaySecs(), 1);
    d.StartNewItem();
    EXPECT_EQ(d.itemDisplayMsecs(), 0);
}

TEST_F(OutputDisplay, ClearDropsReferencesButKeepsTableAndModes) {
    FakeDisplayTimer redraw;
    d.tiAutoupdate = &redraw;
    d.drawMode = 2;
    d.isfreeze = true;
    d.setTimerValue(entry(1000, 0));
    d.clear();
    EXPECT_EQ(d.pres, nullptr);
    EXPECT_EQ(d.tiCopyright, nullptr);
    EXPECT_EQ(d.foreground, nullptr);
    EXPECT_EQ(d.tiAutoupdate, &redraw);
    EXPECT_EQ(d.drawMode, 2);
    EXPECT_TRUE(d.isfreeze);
    EXPECT_EQ(d.timingTable.size(), 1);
}

} // namespace

#include <QTest>

#include "display/cQtDisplayTimer.h"

namespace {

TEST(QtDisplayTimer, FiresOnceWithTheIdItCarries) {
    QList<qint32> fired;
    cQtDisplayTimer timer([&](qint32 id) { fired << id; });
    timer.setReferer(7);
    timer.startSingleShot(1);
    EXPECT_TRUE(timer.isActive());
    EXPECT_SOON((fired) == (QList<qint32>{7}));
    EXPECT_FALSE(timer.isActive());
    timer.startRepeating(1);
    EXPECT_SOON(fired.size() >= 3);
    timer.switchOff();
    EXPECT_FALSE(timer.isActive());
}

} // namespace
