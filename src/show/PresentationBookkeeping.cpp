/*
 * Recomputes a current index after a list edit by arithmetic alone; nothing is stored, so the
 * caller must take over the result.
 */
#include "show/PresentationBookkeeping.h"

#include <algorithm>

namespace PresentationBookkeeping {

std::optional<int> afterMove(int current, int from, int to) {
    if (current < std::min(from, to) || current > std::max(from, to))
        return std::nullopt;
    if (current == from)
        return to;
    // Moving 5 to 1 turns current 3 into 4; moving 1 to 4 turns it into 2.
    if (current < from && to <= current)
        return current + 1;
    if (from < current && current <= to)
        return current - 1;
    return std::nullopt;
}

int afterInsert(int current, int position) {
    return position <= current ? current + 1 : current;
}

Removal afterRemovals(int current, const QList<int>& removedDescending, int lastIndex) {
    Removal r;
    r.index = current;
    // Needs descending order: current 3 with 5, 3, 1 removed goes 3, 2, 1.
    for (int removed : removedDescending) {
        if (removed == r.index) {
            r.currentRemoved = true;
            --r.index;
        } else if (removed < r.index) {
            --r.index;
        }
    }
    r.index = std::clamp(r.index, -1, lastIndex + 1);
    return r;
}

} // namespace PresentationBookkeeping
