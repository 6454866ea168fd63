/*
 * Checks the start-up rules with fixed dates, counters and texts, so no result depends on the real
 * clock. The wait period comes from the previous start, the present moment and the time already
 * elapsed. The version label and the credits ticker work as small state machines: each call
 * returns the counter that the caller passes to the next one.
 */
#include <gtest/gtest.h>

#include "shell/AppInfo.h"
#include "shell/StartupRules.h"

namespace {

TEST(StartupRules, WaitPeriodDependsOnTheCalendarDayOfThePreviousStart) {
    const QDateTime now(QDate(2026, 12, 14), QTime(9, 0));
    struct Case {
        QDateTime last;
        qint64 elapsed;
        int period;
    };
    // On another calendar day the minimum is 1500, less what has elapsed: 1500 - 400 = 1100. The
    // result is held between 0 and 1500, so 9000 gives 0 and -20 gives 1500, not 1520. On the same
    // day it is 10, whatever has elapsed.
    const Case cases[] = {
        {QDateTime(QDate(2026, 12, 14), QTime(7, 30)), 400, 10},    // earlier the same day
        {QDateTime(QDate(2026, 12, 14), QTime(7, 30)), 5000, 10},   // same day, slow load
        {QDateTime(QDate(2026, 12, 13), QTime(23, 59)), 400, 1100}, // yesterday
        {QDateTime(QDate(2025, 12, 14), QTime(9, 0)), 400, 1100},   // same day, other year
        {QDateTime(QDate(2026, 11, 14), QTime(9, 0)), 0, 1500},     // same day, other month
        {QDateTime(QDate(2026, 12, 13), QTime(9, 0)), 1500, 0},     // minimum already over
        {QDateTime(QDate(2026, 12, 13), QTime(9, 0)), 9000, 0},     // never below 0
        {QDateTime(QDate(2026, 12, 13), QTime(9, 0)), -20, 1500},   // clock went back
        {QDateTime(), 400, 1100},                                   // no previous start
    };
    for (const Case& c : cases)
        EXPECT_EQ(StartupRules::waitPeriod(c.last, now, c.elapsed), c.period)
            << c.last.toString(Qt::ISODate).toStdString() << " " << c.elapsed;
}

TEST(StartupRules, AlternateLookOnThreeDaysOfAnyYear) {
    for (const QDate d : {QDate(2026, 8, 16), QDate(1999, 5, 1), QDate(2030, 9, 18)})
        EXPECT_TRUE(StartupRules::isAlternateDay(d)) << d.toString().toStdString();
    for (const QDate d :
         {QDate(2026, 8, 15), QDate(2026, 1, 5), QDate(2026, 9, 16), QDate(2026, 12, 24)})
        EXPECT_FALSE(StartupRules::isAlternateDay(d)) << d.toString().toStdString();
}

TEST(StartupRules, VersionLabelCyclesThroughBuildLinesAndBack) {
    auto s0 = StartupRules::versionStep(0, "25.11.10");
    EXPECT_EQ(s0.text, "Build: " + AppInfo::buildNumber + " - 25.11.10");
    EXPECT_EQ(s0.nextCount, 1);
    auto s1 = StartupRules::versionStep(1, "25.11.10");
    EXPECT_FALSE(s1.text.isEmpty());
    EXPECT_NE(s1.text, s0.text);
    EXPECT_EQ(s1.nextCount, 2);
    // A count other than 0 and 1, even a negative one, gives the plain version text and resets the
    // counter, so an odd value cannot stall the cycle.
    for (int other : {2, 7, -1}) {
        auto s = StartupRules::versionStep(other, "x");
        EXPECT_EQ(s.text, "Version 3.0.6");
        EXPECT_EQ(s.nextCount, 0);
    }
}

TEST(StartupRules, CreditsTickerShowsEachEntryThenABlankStep) {
    const QString credits = "Thanks:<BR>A<NEXT>Special Thanks:<BR>B<NEXT>Bilder:<BR>C";
    EXPECT_EQ(StartupRules::creditCount(credits), 3);
    QStringList shown{StartupRules::creditEntry(credits, 1)};
    int count = 0;
    // The first entry appears twice at the start: it is read directly once, and the first step
    // from counter 0 leads to it again. After the third entry comes one empty text, then the first
    // entry.
    for (int step = 0; step < 6; ++step) {
        count = StartupRules::nextCreditCount(credits, count);
        shown << StartupRules::creditEntry(credits, count);
    }
    EXPECT_EQ(shown, QStringList({"Thanks:\nA", "Thanks:\nA", "Special Thanks:\nB", "Bilder:\nC",
                                  "", "Thanks:\nA", "Special Thanks:\nB"}));
}

TEST(StartupRules, BuildDateIsTheMomentCountedFrom1904) {
    const QDateTime d = AppInfo::BuildDate();
    // This is 3373564398 seconds after the start of 1904, more than a signed 32-bit number holds.
    EXPECT_EQ(d.date(), QDate(2010, 11, 25));
    EXPECT_EQ(d.time(), QTime(21, 13, 18));
}

} // namespace
