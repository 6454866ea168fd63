/*
 * Runs a countdown against fake clocks, so no test waits for real time. Drawing carries the
 * control: step 0 stops and resets, 1 starts or resumes, 2 pauses, while draws on a preview leave
 * the run state alone. getText works out the time left from the display's item clock, and it also
 * notices the end and switches the redraw timer off. A test therefore advances the clock, draws a
 * step where one is due and then reads the text.
 */
#include <QDomDocument>
#include <gtest/gtest.h>

#include "display/cDisplay.h"
#include "slides/cSCountdown.h"
#include "support/FakeDisplayHosts.h"

namespace {

// The output display (with its redraw timer) and a preview (none), each on a fake clock.
struct Displays {
    // The clocks and the timer are declared before the displays that use them, so they are
    // destroyed after them.
    FakeTickClock outClock;
    FakeTickClock previewClock;
    FakeDisplayTimer redraw;
    cDisplay output;
    cDisplay preview;
    Displays() {
        // The tick source goes in before StartNewItem, so that the item starts on the fake clock.
        output.setTickSource(outClock.source());
        output.tiAutoupdate = &redraw;
        output.StartNewItem();
        preview.setTickSource(previewClock.source());
        preview.isPreview = true;
        preview.StartNewItem();
    }
    // Milliseconds on the output's item clock (6 ticks are 100 ms).
    void advanceMs(qint64 ms) { outClock.advanceTicks(ms * 60 / 1000); }
};

void step(cSCountdown& c, cDisplay& d, qint32 rare) {
    c.draw(d, 10, 10, nullptr, rare, nullptr);
}

TEST(Countdown, TimeFormatsBySwitches) {
    struct Case {
        qint32 ms;
        bool hours, min, secs, tenths;
        const char* text;
    };
    // 1 h 2 min 3.456 s, together 3723456 ms.
    const qint32 hms = 3600000 + 2 * 60000 + 3456;
    // A unit switched off passes its time to the next smaller one shown: without minutes, hms has
    // 2 x 60 + 3 = 123 seconds. Tenths are cut, not rounded, so 3.456 s shows .4. With minutes and
    // tenths alone, 65432 - 60000 = 5432 ms show as 54 tenths.
    const Case cases[] = {
        {25, false, true, true, true, "0:00.0"}, // a new object
        {10000, false, true, true, true, "0:10.0"}, {65432, false, true, true, true, "1:05.4"},
        {65432, false, false, true, true, "65.4"},  {65432, false, false, true, false, "65"},
        {65432, false, true, false, true, "1.54"}, // tenths count all below the minutes
        {hms, true, true, true, true, "1:02:03.4"}, {hms, true, true, true, false, "1:02:03"},
        {hms, true, false, true, true, "1:123.4"},  {hms, true, false, false, false, "1"},
        {hms, false, true, false, false, "62"},     {90000, true, true, true, true, "0:01:30.0"},
        {10000, false, false, false, false, ""},
    };
    cDisplay d;
    for (const auto& c : cases) {
        cSCountdown cd;
        cd.gesamtzeit = c.ms;
        cd.showHours = c.hours;
        cd.showMin = c.min;
        cd.showSecs = c.secs;
        cd.showzSecs = c.tenths;
        EXPECT_EQ(cd.getText(&d), c.text) << c.ms << c.hours << c.min << c.secs << c.tenths;
    }
    cSCountdown cd;
    EXPECT_EQ(cd.getText(nullptr), "");
}

TEST(Countdown, RunsPausesResumesAndFinishesOnTheOutput) {
    Displays s;
    cSCountdown cd;
    cd.gesamtzeit = 10000;
    cd.beginDisplay(s.output);
    EXPECT_TRUE(s.redraw.active);
    EXPECT_FALSE(s.redraw.singleShot);
    EXPECT_EQ(s.redraw.period, 100);

    s.advanceMs(1000);
    step(cd, s.output, 0); // stop / reset switches the redraw off
    EXPECT_FALSE(s.redraw.active);
    // A stopped countdown shows its full time, however long the item has been on screen.
    EXPECT_EQ(cd.getText(&s.output), "0:10.0");
    EXPECT_FALSE(s.redraw.active); // not started: the timer stays off

    // This start comes 1000 ms into the item, and the time left counts from here, not from the
    // item's start.
    step(cd, s.output, 1);
    EXPECT_EQ(cd.getText(&s.output), "0:10.0");
    EXPECT_TRUE(s.redraw.active); // running: redrawn every 100 ms
    s.advanceMs(100);
    EXPECT_EQ(cd.getText(&s.output), "0:09.9");

    s.advanceMs(2000);
    // 100 + 2000 ms have run by now, which leaves 7900 ms.
    step(cd, s.output, 2);
    EXPECT_FALSE(s.redraw.active);
    const QString paused = cd.getText(&s.output);
    EXPECT_EQ(paused, "0:07.9");
    s.advanceMs(5000);
    step(cd, s.output, 2); // a second pause draw keeps the first pause time
    EXPECT_EQ(cd.getText(&s.output), paused);
    EXPECT_FALSE(s.redraw.active);

    // The 5 seconds of pause do not count, so 7800 ms from here leave 0.1 s.
    step(cd, s.output, 1); // resumes where it paused
    EXPECT_EQ(cd.getText(&s.output), paused);
    EXPECT_TRUE(s.redraw.active);
    s.advanceMs(7800);
    EXPECT_EQ(cd.getText(&s.output), "0:00.1");
    EXPECT_EQ(cd.gibAnzahlFolien(), 3);

    s.advanceMs(100); // exactly 0 left counts as finished
    // No draw comes between the last running text and this one, so it is getText that sets
    // isfinished and stops the redraw.
    EXPECT_EQ(cd.getText(&s.output), "0:00.0");
    EXPECT_TRUE(cd.isfinished);
    EXPECT_FALSE(s.redraw.active);
    // Once finished there is nothing to pause, so Pause drops out of the count and the list until
    // step 0 resets the countdown.
    EXPECT_EQ(cd.gibAnzahlFolien(), 2);
    QStringList steps;
    cd.appendSchrittListe(steps);
    EXPECT_EQ(steps, (QStringList{"Stopp / Reset", "Start"}));

    step(cd, s.output, 0);
    EXPECT_FALSE(cd.isfinished);
    EXPECT_EQ(cd.gibAnzahlFolien(), 3);
    steps.clear();
    cd.appendSchrittListe(steps);
    EXPECT_EQ(steps, (QStringList{"Stopp / Reset", "Start", "Pause"}));
    EXPECT_EQ(cd.getText(&s.output), "0:10.0");
}

TEST(Countdown, PreviewsNeverChangeTheRunState) {
    Displays s;
    // The preview's clock is far ahead, so a start or pause time taken from it could not pass for
    // 0.
    s.previewClock.advanceTicks(999999);
    cSCountdown cd;
    cd.gesamtzeit = 10000;
    for (qint32 rare : {1, 2, 0, 1}) {
        step(cd, s.preview, rare);
        EXPECT_EQ(cd.startzeit, 0) << rare;
        EXPECT_EQ(cd.pausestart, 0) << rare;
    }
    EXPECT_EQ(cd.getText(&s.preview), "0:10.0");

    // Started on the output; a preview's stop and pause leave it running.
    s.advanceMs(500);
    // The start falls at 500 ms, so startzeit differs from the 0 of a countdown that was never
    // started.
    step(cd, s.output, 1);
    const qint64 started = cd.startzeit;
    step(cd, s.preview, 0);
    step(cd, s.preview, 2);
    step(cd, s.preview, 1);
    EXPECT_EQ(cd.startzeit, started);
    EXPECT_EQ(cd.pausestart, 0);
    s.advanceMs(1000);
    EXPECT_EQ(cd.getText(&s.output), "0:09.0");
}

TEST(Countdown, ItemClockBeyondTheThirtyTwoBitRange) {
    Displays s;
    cSCountdown cd;
    cd.gesamtzeit = 10000;
    // 30 days are 2592000000 ms, above the 32-bit limit of 2147483647, so the start and pause
    // times need 64 bits.
    s.advanceMs(30LL * 24 * 3600 * 1000); // an item shown for 30 days
    step(cd, s.output, 1);
    EXPECT_GT(cd.startzeit, qint64(2147483647));
    s.advanceMs(4000);
    EXPECT_EQ(cd.getText(&s.output), "0:06.0");
    step(cd, s.output, 2);
    s.advanceMs(4000);
    step(cd, s.output, 1);
    EXPECT_EQ(cd.getText(&s.output), "0:06.0");
}

TEST(Countdown, BlockCopyAndReaderRules) {
    QDomDocument doc;
    // The root is matched whatever its case, and a missing showmin leaves the default, which is
    // on.
    ASSERT_TRUE(doc.setContent(QStringLiteral(
        "<CCountdown><gesamtzeit>90000</gesamtzeit><showhours>1</showhours></CCountdown>")));
    cSCountdown read;
    read.open(doc.documentElement(), {});
    EXPECT_EQ(read.gesamtzeit, 90000);
    EXPECT_TRUE(read.showHours);
    EXPECT_TRUE(read.showMin);
    cDisplay d;
    EXPECT_EQ(read.getText(&d), "0:01:30.0");

    cSCountdown c;
    c.gesamtzeit = -5;
    c.showMin = false;
    c.showzSecs = false;
    c.size = 33;
    c.itemname = QStringLiteral("Countdown");
    c.xmladd << "<later/>";
    const QString block = c.save({});
    // The flags are written as 0 or 1 in a fixed order ahead of the csonestyletext block, unknown
    // elements go last, and a negative time is kept as it is.
    EXPECT_TRUE(block.startsWith("<ccountdown>\n<gesamtzeit>-5</gesamtzeit>\n"
                                 "<showhours>0</showhours>\n<showmin>0</showmin>\n"
                                 "<showsec>1</showsec>\n<showzsec>0</showzsec>\n"
                                 "<csonestyletext>\n"));
    EXPECT_TRUE(block.endsWith("</csonestyletext>\n<later/>\n</ccountdown>\n"));
    ASSERT_TRUE(doc.setContent(block));
    cSCountdown back;
    back.open(doc.documentElement(), {});
    EXPECT_EQ(back.save({}), block);
    EXPECT_EQ(back.gibName(), "Countdown");

    // The word true does not count as set, so showMin turns off, while an empty element keeps the
    // default.
    ASSERT_TRUE(doc.setContent(QStringLiteral("<ccountdown><showmin>true</showmin>"
                                              "<showsec></showsec></ccountdown>")));
    cSCountdown flags;
    flags.open(doc.documentElement(), {});
    EXPECT_FALSE(flags.showMin);
    EXPECT_TRUE(flags.showSecs);

    // A copy takes the settings but no run state and no kept elements.
    Displays s;
    c.gesamtzeit = 10000;
    // Without this advance the start time would be 0, and a copied run state would look like a
    // fresh one.
    s.advanceMs(100);
    step(c, s.output, 1);
    const cSObjectPtr p = c.copy();
    // p owns the copy, so the raw pointer is valid only as long as p lives.
    auto* copy = dynamic_cast<cSCountdown*>(p.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->gesamtzeit, 10000);
    EXPECT_FALSE(copy->showMin);
    EXPECT_EQ(copy->size, 33);
    EXPECT_EQ(copy->itemname, "Countdown");
    EXPECT_EQ(copy->startzeit, 0);
    EXPECT_TRUE(copy->xmladd.isEmpty());
}

} // namespace
