#pragma once
// The full-text passes of the song list's text search: which entries' full texts hold the key,
// read either from every text (a fresh pass) or from the texts that held the previous key
// only (a narrowed pass, for a keystroke that extends the previous key).
//
// What the narrowed pass relies on: the previous key's holders were found on the very
// snapshot the pass reads (`Holders::snapshot`, compared by address), and that snapshot is the
// library as its writers left it. SongList brings the index in step whenever sthchanged is set
// or the library's revision moved (SongChanges::revision and the song dictionary's revision,
// raised by every write of an entry's searched fields and of the dictionary), so a snapshot
// that did not change holds no older text than the library. Every entry that holds a key holds
// each part of it, so the holders of the previous key are all the entries that can hold the
// new one.
//
// Each pass decides what becomes of an entry a few entries before it takes it, and asks the
// processor then for the first bytes it will read of its text (up to `textPrefetch`, never
// past the text's end; the finder's own fetches while it reads may reach past it, see
// KeyFinder).

#include <QByteArray>
#include <array>
#include <vector>

#include "mainwindow/KeyFinder.h"
#include "mainwindow/SongSearchIndex.h"

namespace SongTextPasses {

// The bytes fetched ahead of a text searched from its start, or from where it held the
// previous key: a broad key is mostly found in its first lines.
constexpr qint32 textPrefetch = 256;

// Per entry, what became of it in one search: settled by its titles or book numbers (held 1),
// or holding the key in its full text (held 2) at `foundAt`, followed by `following`. Kept
// from one keystroke to the next so that a keystroke allocates nothing for them.
struct Marks {
    std::vector<char> held;
    std::vector<qint32> foundAt;
    // Read only where held is 2, which sets it.
    std::vector<FollowingBytes> following;

    void reset(qint32 total) {
        held.assign(size_t(total), 0);
        foundAt.assign(size_t(total), 0);
        following.resize(size_t(total));
    }
};

// The last text search: its key, the snapshot it ran on and, in library order, the entries
// whose titles or full text held that key, filters not applied, each with the place in its
// full text where the key was found (0 for an entry found by its titles) and the bytes that
// follow the key there (none for an entry found by its titles). No entries when there is none
// to narrow from.
struct Holders {
    QByteArray key;
    SongIndexSnapshotPtr snapshot;
    std::vector<qint32> entries;
    std::vector<qint32> textAt;
    std::vector<FollowingBytes> after;

    // Whether a search for `key` on `snapshot` may narrow from these.
    bool narrow(const QByteArray& searchKey, const SongIndexSnapshotPtr& on) const {
        return snapshot == on && searchKey.contains(key);
    }
    // Becomes the holders of the search for `searchKey` that left `marks` (its storage is
    // used again).
    void keep(const QByteArray& searchKey, const SongIndexSnapshotPtr& on, const Marks& marks);
    void clear() { *this = {}; }
};

// Takes places 0 to n - 1 in turn, deciding what becomes of each `ahead` places before it is
// taken: a text to be read is asked for then, so the processor fetches several at once, and
// each place is decided once.
template <typename Next, typename Decide, typename Prefetch, typename Take>
void walkAhead(size_t n, Decide decide, Prefetch prefetch, Take take) {
    constexpr size_t ahead = 8;
    std::array<Next, ahead> next{};
    for (size_t k = 0; k < std::min(n, ahead); ++k)
        next[k] = decide(k);
    for (size_t k = 0; k < n; ++k) {
        const Next now = next[k % ahead];
        if (k + ahead < n) {
            next[k % ahead] = decide(k + ahead);
            prefetch(k + ahead, next[k % ahead]);
        }
        take(k, now);
    }
}

// What a pass is given: the snapshot, the key prepared once, and the marks of the search so
// far (titles and book numbers settled). `listed(entry, step)` is called for every entry
// found to hold the key in its full text, after its marks were set; `step` names where (for
// an error report), and `step` is kept at the pass's place as it goes.
struct Search {
    const SongIndexSnapshot& snapshot;
    const KeyFinder& finder;
    const KeyGrams& grams;
    const QByteArray& key;
    Marks& marks;
    int& step;
};

// Every entry not settled whose full text may hold the key is searched from its start.
template <typename Listed> void fresh(const Search& s, Listed listed) {
    const SongIndexSnapshot& snapshot = s.snapshot;
    const qint32 keySize = qint32(s.key.size());
    const auto& entries = snapshot.entries;
    s.step = 170;
    auto decide = [&](size_t i) {
        return !s.marks.held[i] && entries[qsizetype(i)] &&
               snapshot.fullTextMayHold(qint32(i), s.grams);
    };
    auto prefetch = [&](size_t i, bool reads) {
        if (reads)
            snapshot.prefetchFullText(qint32(i), 0, textPrefetch);
    };
    walkAhead<bool>(size_t(entries.size()), decide, prefetch, [&](size_t k, bool reads) {
        s.step = 171;
        const qint32 i = qint32(k);
        if (!reads)
            return;
        if (const qint32 at = snapshot.fullTextFind(i, s.finder); at >= 0) {
            s.marks.held[k] = 2;
            s.marks.foundAt[k] = at;
            s.marks.following[k] = snapshot.fullTextFrom(i, at + keySize);
            listed(i, 172);
        }
    });
}

// Only the previous key's holders are searched (`previous.narrow(key, snapshot)` must hold).
// The key holds the previous key `back` bytes from its start, so a text holds it no earlier
// than `back` bytes before where it held the previous key first: most texts are read there
// only. Letters typed after the previous key (as typing goes) are compared with the bytes that
// followed it: where they match, the text holds the key where it held the previous key, and
// the text is not read.
template <typename Listed> void narrowed(const Search& s, const Holders& previous, Listed listed) {
    const SongIndexSnapshot& snapshot = s.snapshot;
    const auto& entries = snapshot.entries;
    const qint32 keySize = qint32(s.key.size());
    s.step = 150;
    const std::vector<qint32>& holders = previous.entries;
    const std::vector<qint32>& heldAt = previous.textAt;
    const std::vector<FollowingBytes>& after = previous.after;
    const qint32 back = qint32(s.key.indexOf(previous.key));
    auto startOf = [&](size_t k) { return qMax(0, heldAt[k] - back); };
    const qint32 typedAfter = keySize - qint32(previous.key.size());
    const bool extends = back == 0 && typedAfter <= FollowingBytes::most;
    const FollowingBytes typed = FollowingBytes::of(
        std::string_view(s.key.constData(), size_t(keySize)), size_t(keySize - typedAfter));
    // What becomes of holder k: nothing (settled by its titles, or its text cannot hold the
    // key), a hit where it held the previous key (settled by the bytes kept), or a search of
    // its text.
    enum class Next : char { Nothing, SettledThere, Read };
    auto decide = [&](size_t k) {
        const qint32 i = holders[k];
        if (!entries[i] || s.marks.held[size_t(i)])
            return Next::Nothing;
        if (extends && after[k].startsWith(typed))
            return Next::SettledThere;
        // A text that held the shorter key is mostly found to hold the key right there,
        // without the grams' help.
        return startOf(k) > 0 || snapshot.fullTextMayHold(i, s.grams) ? Next::Read : Next::Nothing;
    };
    // Where the text held the shorter key, the key is looked for from there on; elsewhere from
    // the start on, as in a fresh pass. A text read here did not continue with the typed
    // letters, so the key mostly lies further on.
    auto prefetch = [&](size_t k, Next next) {
        if (next == Next::Read)
            snapshot.prefetchFullText(holders[k], startOf(k), textPrefetch);
    };
    auto hit = [&](qint32 i, qint32 at, FollowingBytes following, int step) {
        s.marks.held[size_t(i)] = 2;
        s.marks.foundAt[size_t(i)] = at;
        s.marks.following[size_t(i)] = following;
        listed(i, step);
    };
    walkAhead<Next>(holders.size(), decide, prefetch, [&](size_t k, Next next) {
        s.step = 153;
        const qint32 i = holders[k];
        if (next == Next::SettledThere) {
            hit(i, heldAt[k], after[k].dropped(typedAfter), 155);
        } else if (next == Next::Read) {
            if (const qint32 at = snapshot.fullTextFind(i, s.finder, startOf(k)); at >= 0)
                hit(i, at, snapshot.fullTextFrom(i, at + keySize), 154);
        }
    });
}

} // namespace SongTextPasses
