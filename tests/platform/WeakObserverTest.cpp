/*
 * Checks that an observer yields its object only while that object's own LifeToken lives, and that
 * a default-made observer counts as expired. Each filled observer takes a pointer and the token
 * inside the same object.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/WeakObserver.h"

namespace {

struct Watched {
    LifeToken life;
    int value = 0;
};

TEST(WeakObserver, FollowsTheLifeOfItsOwnObjectOnly) {
    auto original = std::make_unique<Watched>();
    const WeakObserver<Watched> seen(original.get(), original->life);
    Watched copy = *original;
    auto assigned = std::make_unique<Watched>();
    // Made before the assignment below, to show that assigning to an object keeps its existing
    // observers valid.
    const WeakObserver<Watched> seenAssigned(assigned.get(), assigned->life);
    *assigned = copy;
    EXPECT_EQ(seen.get(), original.get());
    EXPECT_TRUE(seen.refersTo(original.get()));

    // Neither a copy nor an assignment shares a life: ending one leaves the others.
    original.reset();
    EXPECT_EQ(seen.get(), nullptr);
    EXPECT_TRUE(seen.expired());
    EXPECT_EQ(seenAssigned.get(), assigned.get());
    const WeakObserver<Watched> seenCopy(&copy, copy.life);
    EXPECT_EQ(seenCopy.get(), &copy);
}

TEST(WeakObserver, AnEmptyEntryStandsForNoObserver) {
    const WeakObserver<Watched> none;
    EXPECT_EQ(none.get(), nullptr);
    EXPECT_TRUE(none.expired());
    EXPECT_TRUE(none.refersTo(nullptr));
}

} // namespace
