/*
 * Pairs a list in order of last use with a hash from slot address to list position, so that a
 * picture is found, moved or dropped without walking the list. Both and the byte sum change
 * together.
 */
#include "display/PictureMemory.h"

#include <QHash>
#include <algorithm>
#include <iterator>
#include <list>
#include <utility>

#include "prefs/prefs.h"

namespace PictureMemory {

namespace {

struct Kept {
    const Slot* slot;
    QImage picture;
};

// Most recently used first.
struct Store {
    std::list<Kept> order;
    QHash<const Slot*, std::list<Kept>::iterator> index;
    qint64 bytes = 0;
};

// Never destroyed: picture entries in static storage let their pictures go at exit.
Store& store() {
    static Store* s = new Store;
    return *s;
}

// The slot is read from the node, so the node is erased last.
void drop(Store& s, std::list<Kept>::iterator at) {
    s.bytes -= at->picture.sizeInBytes();
    s.index.remove(at->slot);
    s.order.erase(at);
}

} // namespace

QImage find(const Slot* slot) {
    Store& s = store();
    const auto at = s.index.constFind(slot);
    if (at == s.index.cend())
        return {};
    // Splicing moves the node without copying it, and the iterators in the index stay valid.
    s.order.splice(s.order.begin(), s.order, *at);
    return s.order.front().picture;
}

void keep(const Slot* slot, const QImage& picture) {
    Store& s = store();
    // Takes the old picture's bytes off first; a null picture then leaves the slot empty.
    forget(slot);
    if (picture.isNull())
        return;
    s.order.push_front({slot, picture});
    s.index.insert(slot, s.order.begin());
    s.bytes += picture.sizeInBytes();
    const qint64 limit = limitBytes();
    // Limit 64 MB, held 30 + 30 + 20: the oldest 30 goes and 50 stay.
    while (s.bytes > limit && s.order.size() > 1)
        drop(s, std::prev(s.order.end()));
}

void forget(const Slot* slot) {
    Store& s = store();
    const auto at = s.index.constFind(slot);
    if (at != s.index.cend())
        drop(s, *at);
}

void clear() {
    Store& s = store();
    s.order.clear();
    s.index.clear();
    s.bytes = 0;
}

qint64 heldBytes() {
    return store().bytes;
}

qint64 limitBytes() {
    // Widened before multiplying, since 2048 MB would already overflow 32 bits; a negative setting
    // counts as 0.
    return qint64(std::max(prefs::bildspeicherMB, 0)) * 1024 * 1024;
}

} // namespace PictureMemory
