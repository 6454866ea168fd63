#pragma once
// How a running presentation's current item index (siNr: -2 the black screen before the
// start, -1 before the first item, the item indexes, the last index + 1 behind the last item)
// follows the show while items are moved, inserted and removed in the show preparation
// window, so that the presentation stays on the item it shows.

#include <QList>
#include <optional>

namespace PresentationBookkeeping {

// The item at `from` moved to `to`: the new index, or none when the current item is not
// touched by the move. The same holds for the shown rare when the rares of the shown item are
// reordered.
std::optional<int> afterMove(int current, int from, int to);

// An item was inserted at `position`: the current index moves one on when the insertion is at
// or before it.
int afterInsert(int current, int position);

struct Removal {
    int index = -1;
    // The current item itself was removed: the presentation goes to `index` (the item before
    // it, at its last step) instead of only taking the number over.
    bool currentRemoved = false;
};

// Items were removed, given from the last to the first (the order they are removed in);
// `lastIndex` is the show's last item index after the removals.
Removal afterRemovals(int current, const QList<int>& removedDescending, int lastIndex);

} // namespace PresentationBookkeeping
