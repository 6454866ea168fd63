/*
 * Observers that log their names show whom a notifier tells and in which order, even when its list
 * changes during a round. The last test checks that draw and print records start zeroed.
 */
#include <gtest/gtest.h>

#include "display/cPrintShow.h"
#include "display/cShowDrawParams.h"
#include "display/csObjectAktuaNotification.h"

namespace {

struct Notifier : csAktuaNotifier {};

struct Observer : csObjectAktuaNotification {
    QString name;
    QStringList* log = nullptr;
    // Runs inside the callback, so a test can change the notifier's list in mid-round.
    std::function<void(csAktuaNotifier*)> react;
    void objectUpdated(csAktuaNotifier* changed) override {
        log->append(name);
        if (react)
            react(changed);
    }
};

TEST(ChangeNotification, DuplicatesAreToldTwiceAndRemovedTogether) {
    QStringList log;
    Notifier n;
    Observer a, b;
    a.name = "a";
    b.name = "b";
    a.log = b.log = &log;
    n.AktuaNotificationAdd(&a);
    n.AktuaNotificationAdd(&b);
    n.AktuaNotificationAdd(&a);
    n.aktuaChange();
    EXPECT_EQ(log, (QStringList{"a", "b", "a"})); // from the last entry to the first
    // One call drops both entries of a, leaving only b to log.
    n.aktuaNotificationRemove(&a);
    log.clear();
    n.aktuaChange();
    EXPECT_EQ(log, QStringList{"b"});
}

TEST(ChangeNotification, SelfRemovalSkipsNoOneAndDeadObserversAreSkipped) {
    QStringList log;
    Notifier n;
    Observer a, b, c;
    a.name = "a";
    b.name = "b";
    c.name = "c";
    a.log = b.log = c.log = &log;
    b.react = [&](csAktuaNotifier* changed) {
        EXPECT_EQ(changed, &n);
        n.aktuaNotificationRemove(&b);
    };
    n.AktuaNotificationAdd(&a);
    n.AktuaNotificationAdd(&b);
    n.AktuaNotificationAdd(&c);
    {
        // Destroyed at the end of this block while still registered; the round below must pass
        // over it without a call.
        Observer gone;
        gone.name = "gone";
        gone.log = &log;
        n.AktuaNotificationAdd(&gone);
    }
    n.aktuaChange();
    EXPECT_EQ(log, (QStringList{"c", "b", "a"}));
    // Four were added; b removed itself and gone died, leaving a and c.
    EXPECT_EQ(n.aktuaObserverCount(), 2);
    // A copy takes over no observers, so registrations stay with n alone.
    const Notifier copy = n;
    EXPECT_EQ(copy.aktuaObserverCount(), 0);
}

TEST(DrawParams, NewRecordsAreZeroAndOwnRareCountsFromStp) {
    cShowDrawParams p;
    EXPECT_EQ(p.stp, 0);
    EXPECT_EQ(p.drawPreview, 0);
    p.stp = 3;
    // 4 - 3 = 1; without a record nothing is subtracted and 4 stays.
    EXPECT_EQ(cShowDrawParams::ownRare(4, &p), 1);
    EXPECT_EQ(cShowDrawParams::ownRare(4, nullptr), 4);
    const cPrintShow o;
    EXPECT_FALSE(o.liedStrophen || o.liedPreview || o.prColorBW || o.liedReihenfolge ||
                 o.imagePrintNames || o.imagePrintPaths || o.textContent);
}

} // namespace
