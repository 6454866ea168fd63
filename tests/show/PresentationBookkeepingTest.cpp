/*
 * Checks the index arithmetic that keeps a running presentation on its item while the show's list
 * changes. afterMove, afterInsert and afterRemovals work on plain integers, so no show or window
 * is set up. Each test walks a table of cases, and SCOPED_TRACE names the row that fails.
 */
#include <gtest/gtest.h>

#include "show/PresentationBookkeeping.h"

using namespace PresentationBookkeeping;

TEST(PresentationBookkeeping, MovingAnItemKeepsTheCurrentItem) {
    struct Case {
        int current, from, to;
        // Empty means the number stays as it is, as for current 0 with a move 1 -> 2. A moved
        // current item yields its target even when both are equal: 2, 2 -> 2 gives 2.
        std::optional<int> expected;
    };
    // The presentation on B of A, B, C, and before its first item.
    const QList<Case> cases = {
        {1, 0, 2, 0},   {1, 2, 0, 2},   {1, 1, 2, 2},  {1, 0, 1, 0},  {1, 2, 1, 2},
        {-1, 0, 2, {}}, {-2, 2, 0, {}}, {0, 1, 2, {}}, {3, 0, 2, {}}, {2, 2, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << ": " << c.from << " -> " << c.to);
        EXPECT_EQ(afterMove(c.current, c.from, c.to), c.expected);
    }
}

TEST(PresentationBookkeeping, InsertingBeforeTheCurrentItemMovesItOn) {
    struct Case {
        int current, position, expected;
    };
    // An insert at the current position pushes the item on (2, 2 gives 3); negative positions stay
    // put.
    const QList<Case> cases = {{2, 1, 3},   {2, 2, 3},   {2, 3, 2}, {4, 4, 5},
                               {-2, 0, -2}, {-1, 0, -1}, {0, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " insert at " << c.position);
        EXPECT_EQ(afterInsert(c.current, c.position), c.expected);
    }
}

TEST(PresentationBookkeeping, RemovingItemsKeepsTheCurrentItemOrGoesBeforeIt) {
    struct Case {
        int current;
        QList<int> removed;
        // Last index after the removal: five rows less two leave 2.
        int lastIndex;
        int index;
        bool currentRemoved;
    };
    const QList<Case> cases = {
        // Rows 1 and 3 of five with the presentation on 3.
        {3, {3, 1}, 2, 1, true},
        {0, {0}, 3, -1, true},
        {4, {1}, 3, 3, false},
        {-2, {0}, 2, -1, false},
        {2, {4}, 3, 2, false},
        // Behind the last item stays behind it.
        {5, {4, 3}, 2, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " lastIndex " << c.lastIndex);
        const Removal r = afterRemovals(c.current, c.removed, c.lastIndex);
        EXPECT_EQ(r.index, c.index);
        EXPECT_EQ(r.currentRemoved, c.currentRemoved);
    }
}
