#include "mainwindow/SongList.h"

#include <algorithm>
#include <array>
#include <vector>

#include "library/SongChanges.h"
#include "mainwindow/SongListHost.h"
#include "shell/AppState.h"
#include "shell/Constant.h"

SongListHost::~SongListHost() = default;

namespace {

bool isNumber(const QString& text) {
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    if (i == text.size())
        return false;
    for (; i < text.size(); ++i)
        if (text[i] < u'0' || text[i] > u'9')
            return false;
    return true;
}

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

} // namespace

SongList::SongList(SongListHost& host) : host_(host) {}

QString SongList::countText(qint32 listed, qint32 total) {
    if (listed == total)
        return total == 1 ? QStringLiteral("1 Folie")
                          : QString::number(total) + QStringLiteral(" Folien");
    if (total == 1)
        return QString::number(listed) + QStringLiteral("/1 Folie");
    return QString::number(listed) + u'/' + QString::number(total) + QStringLiteral(" Folien");
}

SongList::Search SongList::parseSearch(const QString& text) {
    Search search;
    search.key = Constant::convertSearchTitle(text).toLatin1();
    if (isNumber(text)) {
        search.value = text.toDouble();
        search.number = search.value >= 0;
    }
    return search;
}

void SongList::aktuaFoils() {
    if (aktualisiere) {
        again_ = true;
        return;
    }
    for (;;) {
        again_ = false;
        if (!rebuild() || !again_)
            break;
        // Whoever called meanwhile may have changed the library.
        sthchanged = true;
    }
    again_ = false;
}

bool SongList::rebuild() {
    aktualisiere = true;
    int step = 0;
    SongIndexSnapshotPtr snapshot = model_.snapshot();
    // The storage of an earlier rebuild's rows: a large list is not allocated per keystroke.
    QList<SongListModel::Row> rows = model_.takeRowBuffer();
    bool rowsDeleted = false;
    bool rowsSet = false;
    try {
        if (sthchanged || searchChanged) {
            AppState& app = App();
            step = 10;
            if (app.buecheraktua) {
                step = 11;
                host_.buecherAktua();
                app.buecheraktua = false;
            }
            step = 12;
            if (app.kategorieaktua) {
                step = 13;
                host_.kategorienAktua();
                app.kategorieaktua = false;
            }
            step = 14;
            const int oldRow = host_.selectedRow();
            const QString oldName = model_.fileName(oldRow);
            rowsDeleted = true;
            step = 15;
            const Search search = parseSearch(host_.searchText());
            step = 16;
            // The library as its writers left it: a change that came without sthchanged (a
            // song read again from a newer file, say) is seen by its revision.
            const LibraryRevision now{SongChanges::revision(), app.folien.revision()};
            if (sthchanged || !indexSynced_ || now != seenLibrary_) {
                snapshot = index_.sync(app.folien);
                indexSynced_ = true;
                seenLibrary_ = now;
            } else {
                snapshot = index_.snapshot();
            }
            const QList<SongIndexEntryPtr>& entries = snapshot->entries;
            const qint32 total = qint32(entries.size());
            step = 17;
            const bool byBook = host_.buecherAuswahl();
            const bool byCategory = host_.kategorienAuswahl();
            step = 18;
            auto passesFilters = [&](const SongIndexEntry& e) {
                return (!byBook || host_.folieinbuch(*e.node)) &&
                       (!byCategory || host_.folieinkategorie(*e.node));
            };
            qint32 listed = 0;
            auto add = [&](qint32 at) {
                ++listed;
                const qint32 titles = snapshot->titleCount(at);
                for (qint32 t = 0; t < titles; ++t)
                    rows.append({at, t});
            };

            if (search.key.isEmpty()) {
                step = 21;
                for (qint32 i = 0; i < total; ++i) {
                    step = 22;
                    if (!entries[i])
                        continue;
                    step = 23;
                    if (passesFilters(*entries[i])) {
                        step = 24;
                        add(i);
                    }
                }
                step = 40;
            } else {
                step = 100;
                // Per entry: settled by its titles or book numbers (1), or holding the key in
                // its full text (2).
                held_.assign(size_t(total), 0);
                foundAt_.assign(size_t(total), 0);
                // Read only where held_ is 2, which sets it.
                following_.resize(size_t(total));
                const KeyFinder finder(search.key);
                const KeyGrams grams = KeyGrams::of(search.key);
                const qint32 keySize = qint32(search.key.size());
                // An entry whose full text holds the key at `at`, followed by `after`, listed
                // unless filtered out.
                auto textHit = [&](qint32 i, qint32 at, FollowingBytes after, int listingStep) {
                    held_[size_t(i)] = 2;
                    foundAt_[size_t(i)] = at;
                    following_[size_t(i)] = after;
                    if (passesFilters(*entries[i])) {
                        step = listingStep;
                        add(i);
                    }
                };
                // The bytes fetched ahead of a text searched from its start: a broad key is
                // mostly found in its first lines.
                constexpr qint32 freshPrefetch = 256;
                const bool narrowed = !search.number && holdersOf_.snapshot == snapshot &&
                                      search.key.contains(holdersOf_.key);
                if (search.number) {
                    step = 110;
                    for (qint32 i = 0; i < total; ++i) {
                        step = 111;
                        const SongIndexEntry* e = entries[i].get();
                        if (e && e->hasBookNumber(search.value) && passesFilters(*e)) {
                            step = 112;
                            add(i);
                            held_[size_t(i)] = 1;
                        }
                    }
                } else {
                    // Titles are searched in one piece: an entry whose title holds the key
                    // held the previous key too, so narrowing would not save reading them.
                    step = 140;
                    for (qint32 i = snapshot->nextTitleHit(finder, 0); i >= 0;
                         i = snapshot->nextTitleHit(finder, i + 1)) {
                        step = 141;
                        if (!entries[i])
                            continue;
                        // A title holding the key settles the entry, listed or filtered out.
                        held_[size_t(i)] = 1;
                        if (passesFilters(*entries[i])) {
                            step = 142;
                            add(i);
                        }
                    }
                }
                if (narrowed) {
                    step = 150;
                    // Every entry that holds the key held the previous key too. The key holds the
                    // previous key `back` bytes from its start, so a text holds it no earlier than
                    // `back` bytes before where it held the previous key first: most texts are read
                    // there only.
                    const std::vector<qint32>& holders = holdersOf_.entries;
                    const std::vector<qint32>& heldAt = holdersOf_.textAt;
                    const std::vector<FollowingBytes>& after = holdersOf_.after;
                    const qint32 back = qint32(search.key.indexOf(holdersOf_.key));
                    auto startOf = [&](size_t k) { return qMax(0, heldAt[k] - back); };
                    // Letters typed after the previous key (as typing goes) are compared with
                    // the bytes that followed it: where they match, the text holds the key
                    // where it held the previous key, and the text is not read.
                    const qint32 typedAfter = keySize - qint32(holdersOf_.key.size());
                    const bool extends = back == 0 && typedAfter <= FollowingBytes::most;
                    const FollowingBytes typed = FollowingBytes::of(
                        std::string_view(search.key.constData(), size_t(keySize)),
                        size_t(keySize - typedAfter));
                    // What becomes of holder k: nothing (settled by its titles, or its text
                    // cannot hold the key), a hit where it held the previous key (settled by
                    // the bytes kept), or a search of its text.
                    enum class Next : char { Nothing, SettledThere, Read };
                    auto decide = [&](size_t k) {
                        const qint32 i = holders[k];
                        if (!entries[i] || held_[size_t(i)])
                            return Next::Nothing;
                        if (extends && after[k].startsWith(typed))
                            return Next::SettledThere;
                        // A text that held the shorter key is mostly found to hold the key
                        // right there, without the grams' help.
                        return startOf(k) > 0 || snapshot->fullTextMayHold(i, grams)
                                   ? Next::Read
                                   : Next::Nothing;
                    };
                    // Where the text held the shorter key, the key is looked for from there on;
                    // elsewhere from the start on, as in a fresh search. A text read here did
                    // not continue with the typed letters, so the key mostly lies further on.
                    auto prefetch = [&](size_t k, Next next) {
                        if (next == Next::Read)
                            snapshot->prefetchFullText(holders[k], startOf(k), freshPrefetch);
                    };
                    walkAhead<Next>(holders.size(), decide, prefetch, [&](size_t k, Next next) {
                        step = 153;
                        const qint32 i = holders[k];
                        if (next == Next::SettledThere) {
                            textHit(i, heldAt[k], after[k].dropped(typedAfter), 155);
                        } else if (next == Next::Read) {
                            if (const qint32 at = snapshot->fullTextFind(i, finder, startOf(k));
                                at >= 0)
                                textHit(i, at, snapshot->fullTextFrom(i, at + keySize), 154);
                        }
                    });
                } else {
                    step = 170;
                    auto decide = [&](size_t i) {
                        return !held_[i] && entries[qsizetype(i)] &&
                               snapshot->fullTextMayHold(qint32(i), grams);
                    };
                    auto prefetch = [&](size_t i, bool reads) {
                        if (reads)
                            snapshot->prefetchFullText(qint32(i), 0, freshPrefetch);
                    };
                    walkAhead<bool>(size_t(total), decide, prefetch, [&](size_t k, bool reads) {
                        step = 171;
                        const qint32 i = qint32(k);
                        if (reads)
                            if (const qint32 at = snapshot->fullTextFind(i, finder); at >= 0)
                                textHit(i, at, snapshot->fullTextFrom(i, at + keySize), 172);
                    });
                }
                step = 190;
                std::vector<qint32> holders;
                std::vector<qint32> heldAt;
                std::vector<FollowingBytes> after;
                if (!search.number) {
                    // The old lists' storage is used again for the next.
                    holders.swap(holdersOf_.entries);
                    heldAt.swap(holdersOf_.textAt);
                    after.swap(holdersOf_.after);
                    holders.clear();
                    heldAt.clear();
                    after.clear();
                    for (qint32 i = 0; i < total; ++i)
                        if (const char held = held_[size_t(i)]) {
                            holders.push_back(i);
                            heldAt.push_back(foundAt_[size_t(i)]);
                            after.push_back(held == 2 ? following_[size_t(i)] : FollowingBytes());
                        }
                }
                holdersOf_ = {};
                if (!search.number) {
                    holdersOf_.key = search.key;
                    holdersOf_.snapshot = snapshot;
                    holdersOf_.entries = std::move(holders);
                    holdersOf_.textAt = std::move(heldAt);
                    holdersOf_.after = std::move(after);
                }
            }
            model_.setRows(snapshot, std::move(rows));
            rowsSet = true;
            step = 41;
            host_.selectRow(oldRow < model_.rowCount() ? oldRow : -1);
            listed_ = listed;
            step = 200;
            host_.setCountText(countText(listed, total));
            step = 201;
            if ((oldRow >= 0 || !oldName.isEmpty()) &&
                model_.fileName(host_.selectedRow()).compare(oldName, Qt::CaseInsensitive) != 0)
                restoreSelection(oldRow, oldName, step);
        }
        sthchanged = false;
        searchChanged = false;
        aktualisiere = false;
        return true;
    } catch (const std::exception& e) {
        // The rows added before the error stay.
        if (rowsDeleted && !rowsSet)
            model_.setRows(snapshot, std::move(rows));
        Constant::myMsgBox(
            QStringLiteral("Bei der Aktualisierung der Liste der Folien ist ein Fehler "
                           "aufgetreten. Bitte beschweren Sie sich unbedingt beim Author "
                           "darüber!\n\nBeim Beschweren bitte folgendes mit angeben: "
                           "main:aktuaFoils:") +
            QString::number(step) + QStringLiteral(" - ") + Constant::getExceptionTypeName(e));
        aktualisiere = false;
        return false;
    }
}

void SongList::restoreSelection(int oldRow, const QString& oldName, int& step) {
    step = 210;
    const QList<SongIndexEntryPtr>& entries = model_.snapshot()->entries;
    // The file name is compared once per entry, not once per row.
    std::vector<char> named(size_t(entries.size()), 0);
    for (qsizetype e = 0; e < entries.size(); ++e)
        named[size_t(e)] = entries[e] && entries[e]->filename.size() == oldName.size() &&
                           entries[e]->filename.compare(oldName, Qt::CaseInsensitive) == 0;
    auto isOld = [&](int row) { return named[size_t(model_.entryOf(row))] != 0; };
    const int last = model_.rowCount() - 1;
    step = 220;
    int backward = -1;
    for (int row = qMin(oldRow, last); row >= 0; --row)
        if (isOld(row)) {
            backward = row;
            break;
        }
    step = 230;
    int forward = -1;
    for (int row = qMax(oldRow, 0); row <= last; ++row)
        if (isOld(row)) {
            forward = row;
            break;
        }
    step = 240;
    if (backward >= 0 && forward >= 0)
        host_.selectRow(oldRow - backward < forward - oldRow ? backward : forward);
    else if (backward >= 0)
        host_.selectRow(backward);
    else if (forward >= 0)
        host_.selectRow(forward);
    step = 244;
}
