/*
 * Checks that a window type has at most one registered window, made on demand and forgotten once
 * destroyed. The registration is static per type, so each test must leave it empty for the next.
 */
#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>
#include <QWidget>

#include "support/TestSupport.h"
#include "widgets/SingleWindow.h"

namespace {

// Two distinct types are needed, since the type itself selects the place.
class OneAtATime : public QWidget {};
class Other : public QWidget {};

TEST(SingleWindow, OneWindowUntilItIsDestroyedThenANewOne) {
    int made = 0;
    const auto make = [&made] {
        ++made;
        auto* w = new OneAtATime;
        w->setAttribute(Qt::WA_DeleteOnClose);
        return w;
    };
    EXPECT_EQ(SingleWindow<OneAtATime>::existing(), nullptr);
    QPointer<OneAtATime> first = SingleWindow<OneAtATime>::instance(make);
    EXPECT_EQ(SingleWindow<OneAtATime>::instance(make), first);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(SingleWindow<Other>::existing(), nullptr) << "each kind has its own place";

    first->show();
    first->close();
    // Closing with WA_DeleteOnClose deletes later, from the event loop, so the QPointer turns null
    // only after a wait.
    EXPECT_SOON(!first);
    EXPECT_EQ(SingleWindow<OneAtATime>::existing(), nullptr);
    OneAtATime* second = SingleWindow<OneAtATime>::instance(make);
    EXPECT_EQ(made, 2);
    delete second;
}

TEST(SingleWindow, ClaimTakesOnlyAFreePlaceAndReleaseFreesOnlyItsOwn) {
    OneAtATime a;
    OneAtATime b;
    SingleWindow<OneAtATime>::claim(&a);
    SingleWindow<OneAtATime>::claim(&b);
    EXPECT_EQ(SingleWindow<OneAtATime>::existing(), &a);
    // The second window never held the place, so releasing it must not evict the first.
    SingleWindow<OneAtATime>::release(&b);
    EXPECT_EQ(SingleWindow<OneAtATime>::existing(), &a);
    SingleWindow<OneAtATime>::release(&a);
    EXPECT_EQ(SingleWindow<OneAtATime>::existing(), nullptr);
}

} // namespace
