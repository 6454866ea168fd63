#include <gtest/gtest.h>

#include "ShowFakes.h"
#include "display/cDisplay.h"
#include "show/cSVorlage.h"
#include "show/cShowItem.h"
#include "slides/SongFoilTestSupport.h"
#include "slides/cSLiedFolie.h"
#include "slides/cSVorlContent.h"
#include "support/FakeDisplayHosts.h"
#include <QImage>
#include <QPainter>

namespace {

// The output display of a presentation on a clock that moves only when the test says so. The
// fake presentation moves its step when the display asks it to, as the real one does.
struct Advance : ::testing::Test {
    FakeTickClock clock;
    FakeDisplayTimer timer;
    FakePresentation pres;
    cDisplay d;
    CallLogPtr log = std::make_shared<CallLog>();
    std::shared_ptr<cShowItem> item = std::make_shared<cShowItem>();
    cSVorlage showTemplate;

    void SetUp() override {
        d.setTickSource(clock.source());
        d.tiCopyright = &timer;
        d.pres = &pres;
        pres.item = item;
        pres.onNextRare = [this](qint32 delta) { pres.rare += delta; };
        showTemplate.appendObject(std::make_shared<RecordingBox>("copyright", log));
        // Three foils, then the empty last step: n = 4.
        item->objects = {std::make_shared<RecordingContent>("lied", 3, log)};
        item->autoSwitchActivated = true;
        item->autoSwitchTime = 5000;
    }
    void enter() {
        d.StartNewItem();
        item->beginDisplay(d, &showTemplate);
        pres.rare = 0;
    }
    void advanceMs(qint64 ms) { clock.advanceTicks(ms * 60 / 1000); }
    // The timing timer fires when its period ran out.
    void fire() {
        ASSERT_TRUE(timer.active);
        advanceMs(timer.period);
        timer.active = false;
        d.TimerFired(timer.ref);
    }
    QList<QPair<qint32, qint32>> table() const {
        QList<QPair<qint32, qint32>> out;
        for (const auto& e : d.timingTable)
            out.append({e->time, e->action});
        return out;
    }
};

TEST_F(Advance, StepsThroughTheSongsFoilsAndRestsOnTheEmptyStep) {
    enter();
    EXPECT_EQ(log->calls, (QStringList{"lied begin", "copyright begin"}));
    EXPECT_EQ(table(), (QList<QPair<qint32, qint32>>{{5000, 1}}));
    EXPECT_EQ(item->autoSwitchLastID, d.timingTable.first()->id);
    EXPECT_EQ(timer.period, 5000);

    const qint32 expectedDue[] = {10000, 15000};
    for (qint32 i = 0; i < 2; ++i) {
        fire();
        EXPECT_EQ(pres.rare, i + 1);
        EXPECT_EQ(table(), (QList<QPair<qint32, qint32>>{{expectedDue[i], 1}}));
        EXPECT_EQ(timer.period, 5000); // on the grid, no drift
    }
    fire();
    EXPECT_EQ(pres.rare, 3); // the empty last step
    EXPECT_TRUE(d.timingTable.isEmpty());
    EXPECT_FALSE(timer.active);
}

TEST_F(Advance, ASongsFoilsFollowEachOtherOnTheClockAndAreDrawn) {
    auto song = std::make_shared<cSLiedFolie>(makeSong({"Lobe den Herren"},
                                                       {{"1", "Lobe den Herren"},
                                                        {"2", "Lobe den Herren, der alles"},
                                                        {"3", "Lobe den Herren, was in mir ist"}},
                                                       {0, 1, 2}));
    ASSERT_EQ(song->gibAnzahlFolien(), 3);
    item->objects = {song};
    auto box = std::make_shared<cSVorlContent>();
    box->width(100);
    box->height(100);
    box->farbe = Qt::white;
    box->size = 40;
    showTemplate.appendObject(box);
    // The presentation draws the rare it moved to.
    QImage output(160, 120, QImage::Format_RGB32);
    QList<bool> inked;
    pres.onNextRare = [&](qint32 delta) {
        pres.rare += delta;
        output.fill(Qt::black);
        QPainter p(&output);
        d.background = d.foreground = &p;
        item->draw(d, 1.6, 1.2, &showTemplate, pres.rare, true, false);
        d.background = d.foreground = nullptr;
        p.end();
        bool ink = false;
        for (int y = 0; y < output.height() && !ink; ++y)
            for (int x = 0; x < output.width() && !ink; ++x)
                ink = output.pixelColor(x, y) != QColor(Qt::black);
        inked << ink;
    };

    enter();
    QList<qint32> rares;
    for (int i = 0; i < 3; ++i) {
        fire();
        rares << pres.rare;
    }
    EXPECT_EQ(rares, (QList<qint32>{1, 2, 3}));
    EXPECT_EQ(inked, (QList<bool>{true, true, false})); // the last step is the empty one
    EXPECT_FALSE(timer.active);
    EXPECT_TRUE(d.timingTable.isEmpty());
}

TEST_F(Advance, AnItemWithoutObjectsMovesOnAfterItsTimeAlthoughItsOnlyStepIsDrawn) {
    // Its one step is held by no object: drawing it must not take the advance away.
    item->objects.clear();
    item->autoSwitchTime = 3000;
    item->autoSwitchEnd = 2;
    showTemplate.appendObject(std::make_shared<cSVorlContent>());
    enter();
    QImage output(160, 120, QImage::Format_RGB32);
    {
        QPainter p(&output);
        d.background = d.foreground = &p;
        item->draw(d, 1.6, 1.2, &showTemplate, 0, true, false);
        d.background = d.foreground = nullptr;
    }
    EXPECT_EQ(table(), (QList<QPair<qint32, qint32>>{{3000, 1}}));
    fire();
    EXPECT_EQ(pres.calls.value(pres.calls.size() - 1), QStringLiteral("getNextSi 0 -1"));
    // Leaving the item still takes its advance away.
    enter();
    item->cleanup(d);
    EXPECT_TRUE(d.timingTable.isEmpty());
}

TEST_F(Advance, EndModesOneAndTwoGiveTheLastStepAnEntry) {
    for (qint32 mode : {1, 2}) {
        item->autoSwitchEnd = mode;
        pres.calls.clear();
        enter();
        fire();
        fire();
        ASSERT_EQ(pres.rare, 2);
        EXPECT_EQ(table(), (QList<QPair<qint32, qint32>>{{15000, 1}})) << mode;
        fire(); // at step 2: the entry for the empty step was made, the end mode decides
        EXPECT_EQ(table(), (QList<QPair<qint32, qint32>>{{20000, 1}})) << mode;
        EXPECT_EQ(pres.calls.last(), mode == 1 ? "goToSi 0 -1 0" : "getNextSi 0 -1") << mode;
        item->cleanup(d);
        EXPECT_TRUE(d.timingTable.isEmpty());
    }
}

TEST_F(Advance, OperatorMovesRenewOrCancelTheEntry) {
    enter();
    // From step -1 nothing happens, whatever the direction.
    EXPECT_FALSE(item->DisplayStep(-1, 1, &d, false));
    EXPECT_FALSE(item->DisplayStep(-1, -1, &d, false));
    EXPECT_EQ(table().size(), 1);
    EXPECT_FALSE(item->DisplayStep(0, 1, nullptr, false));

    advanceMs(2000);
    EXPECT_FALSE(item->DisplayStep(0, -1, &d, false)); // back: the advance stops
    EXPECT_TRUE(d.timingTable.isEmpty());
    EXPECT_EQ(item->autoSwitchLastID, 0);

    advanceMs(1000);
    EXPECT_FALSE(item->DisplayStep(0, 1, &d, false)); // forward: due 5000 ms from now
    EXPECT_EQ(table(), (QList<QPair<qint32, qint32>>{{8000, 1}}));
    EXPECT_FALSE(item->DisplayStep(1, 1, &d, false)); // renewed, the old entry goes
    EXPECT_EQ(table(), (QList<QPair<qint32, qint32>>{{8000, 1}}));
    EXPECT_EQ(item->autoSwitchLastID, 3);
    // End mode 0: the move onto the last step (2 -> 3) makes no entry.
    EXPECT_FALSE(item->DisplayStep(2, 1, &d, false));
    EXPECT_TRUE(d.timingTable.isEmpty());
    item->autoSwitchEnd = 2;
    item->DisplayStep(2, 1, &d, false);
    EXPECT_EQ(table().size(), 1);

    // A pending entry survives switching the advance off; going back removes it anyway.
    item->autoSwitchActivated = false;
    item->DisplayStep(1, 1, &d, false);
    EXPECT_EQ(table().size(), 1);
    item->DisplayStep(2, -1, &d, false);
    EXPECT_TRUE(d.timingTable.isEmpty());
}

TEST_F(Advance, TimedStepMakesTheNextEntryByEndMode) {
    struct Case {
        qint32 mode;
        qint32 step;
        bool entry;
    };
    const Case cases[] = {{0, 1, true}, {0, 2, false}, {1, 2, true}, {2, 2, true}, {1, 3, false}};
    for (const Case& c : cases) {
        d.beginDisplay();
        item->autoSwitchEnd = c.mode;
        cTimingEntry due;
        due.time = 7000;
        item->timedAnimationForeward(due, c.step, d);
        using Table = QList<QPair<qint32, qint32>>;
        const Table expected = c.entry ? Table{{12000, 1}} : Table{};
        EXPECT_EQ(table(), expected) << c.mode << " " << c.step;
    }
}

TEST_F(Advance, NoEntriesWithoutTimeOrWithoutTimingTimer) {
    item->autoSwitchTime = 0;
    enter();
    EXPECT_TRUE(d.timingTable.isEmpty());
    item->DisplayStep(0, 1, &d, false);
    EXPECT_TRUE(d.timingTable.isEmpty());

    item->autoSwitchTime = 5000;
    cDisplay canvas; // the layout canvas has no timing timer
    item->beginDisplay(canvas, &showTemplate);
    EXPECT_EQ(item->autoSwitchLastID, 0);
}

TEST_F(Advance, TimerStopTwiceAndBeginDisplayEmptiesTheTable) {
    enter();
    auto stale = std::make_shared<cTimingEntry>();
    stale->time = 100;
    d.setTimerValue(stale);
    enter();
    EXPECT_EQ(table(), (QList<QPair<qint32, qint32>>{{5000, 1}}));
    item->timerStop(d);
    EXPECT_TRUE(d.timingTable.isEmpty());
    EXPECT_EQ(item->autoSwitchLastID, 0);
    item->timerStop(d);
    EXPECT_EQ(item->autoSwitchLastID, 0);
}

} // namespace
