/*
 * Condenses one search's per-entry marks into parallel lists, in library order, for the next
 * narrowed pass.
 */
#include "mainwindow/SongTextPasses.h"

namespace SongTextPasses {

void Holders::keep(const QByteArray& searchKey, const SongIndexSnapshotPtr& on,
                   const Marks& marks) {
    key = searchKey;
    snapshot = on;
    entries.clear();
    textAt.clear();
    after.clear();
    for (size_t i = 0; i < marks.held.size(); ++i)
        if (const char held = marks.held[i]) {
            entries.push_back(qint32(i));
            textAt.push_back(marks.foundAt[i]);
            // With held 1, `following` may be left from an earlier search: reset() only resizes
            // it.
            after.push_back(held == 2 ? marks.following[i] : FollowingBytes());
        }
}

} // namespace SongTextPasses
