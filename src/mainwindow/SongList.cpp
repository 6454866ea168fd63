/*
 * Turns the search text and the two filters into the song list's rows. aktuaFoils repeats rebuild
 * while calls came in during the last one; rebuild refills outdated filter lists, brings the index
 * in step, gathers rows pass by pass, gives them to the model and only then sets selection and
 * count. restoreSelection steps in when the old row number no longer shows the old song. The
 * change flags are cleared only by a rebuild that succeeds, so a failed one is made up for at the
 * next call.
 */
#include "mainwindow/SongList.h"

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

} // namespace

SongList::SongList(SongListHost& host) : host_(host) {}

QString SongList::countText(qint32 listed, qint32 total) {
    if (listed == total)
        return total == 1 ? QStringLiteral("1 Folie")
                          : QString::number(total) + QStringLiteral(" Folien");
    // The counts differ here, so with a total of 1 nothing was listed.
    if (total == 1)
        return QString::number(listed) + QStringLiteral("/1 Folie");
    return QString::number(listed) + u'/' + QString::number(total) + QStringLiteral(" Folien");
}

SongList::Search SongList::parseSearch(const QString& text) {
    Search search;
    // Numbers need the key too: their digits are searched in the full texts after the book
    // numbers.
    search.key = Constant::convertSearchTitle(text).toLatin1();
    if (isNumber(text)) {
        search.value = text.toDouble();
        // "-3" stays a text search, while "-0" counts as a number because -0.0 >= 0 holds.
        search.number = search.value >= 0;
    }
    return search;
}

void SongList::aktuaFoils() {
    // A nested call only leaves a request: a second rebuild started here would replace the rows
    // and marks the running one still works with.
    if (aktualisiere) {
        again_ = true;
        return;
    }
    for (;;) {
        again_ = false;
        // An error ends the loop even when another rebuild was asked for, so a lasting error does
        // not bring up its message box over and over.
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
    // Starts as the model's present snapshot, so that the catch block has a valid one to hand over
    // when the sync itself throws.
    SongIndexSnapshotPtr snapshot = model_.snapshot();
    // The storage of an earlier rebuild's rows: a large list is not allocated per keystroke.
    QList<SongListModel::Row> rows = model_.takeRowBuffer();
    // Both flags tell the catch block whose rows the model shows: an error before rowsDeleted
    // leaves the old rows, one after rowsSet the new ones, since `rows` has been moved away by
    // then.
    bool rowsDeleted = false;
    bool rowsSet = false;
    try {
        if (sthchanged || searchChanged) {
            AppState& app = App();
            step = 10;
            // The filter lists are refilled before their selection is asked below. Each flag falls
            // only after its refill, so a refill that throws is tried again.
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
            // sthchanged forces a sync even at an unchanged revision. seenLibrary_ is stored after
            // the sync, so a sync that throws is repeated by the next rebuild.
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
            // Counts songs, not rows: a song with three titles raises `listed` by 1 and appends
            // the rows (at, 0), (at, 1) and (at, 2).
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
                marks_.reset(total);
                const KeyFinder finder(search.key);
                const KeyGrams grams = KeyGrams::of(search.key);
                // An entry whose full text holds the key, listed unless filtered out.
                auto listedByText = [&](qint32 i, int listingStep) {
                    if (passesFilters(*entries[i])) {
                        step = listingStep;
                        add(i);
                    }
                };
                if (search.number) {
                    step = 110;
                    for (qint32 i = 0; i < total; ++i) {
                        step = 111;
                        const SongIndexEntry* e = entries[i].get();
                        if (e && e->hasBookNumber(search.value) && passesFilters(*e)) {
                            step = 112;
                            add(i);
                            // Only listed songs are marked here, unlike in the title pass: one
                            // that was filtered out may come up again by its full text, where
                            // passesFilters drops it once more.
                            marks_.held[size_t(i)] = 1;
                        }
                    }
                } else {
                    // Titles are searched in one piece: an entry whose title holds the key
                    // held the previous key too, so narrowing would not save reading them.
                    step = 140;
                    // Going on at i + 1 skips the entry's other titles: if two titles of entry 5
                    // hold the key, the first hit returns 5 and the next search starts at entry 6.
                    for (qint32 i = snapshot->nextTitleHit(finder, 0); i >= 0;
                         i = snapshot->nextTitleHit(finder, i + 1)) {
                        step = 141;
                        if (!entries[i])
                            continue;
                        // A title holding the key settles the entry, listed or filtered out.
                        marks_.held[size_t(i)] = 1;
                        if (passesFilters(*entries[i])) {
                            step = 142;
                            add(i);
                        }
                    }
                }
                const SongTextPasses::Search pass{*snapshot,  finder, grams,
                                                  search.key, marks_, step};
                if (!search.number && holdersOf_.narrow(search.key, snapshot))
                    SongTextPasses::narrowed(pass, holdersOf_, listedByText);
                else
                    SongTextPasses::fresh(pass, listedByText);
                step = 190;
                // The marks of a number search include songs found by book number alone, whose
                // text need not hold the key, so no later text search may narrow from them.
                if (search.number)
                    holdersOf_.clear();
                else
                    holdersOf_.keep(search.key, snapshot, marks_);
            }
            model_.setRows(snapshot, std::move(rows));
            rowsSet = true;
            step = 41;
            // The old row number is tried first: row 7 becomes -1 when only 5 rows are left. The
            // name check below then decides whether this is still the same song.
            host_.selectRow(oldRow < model_.rowCount() ? oldRow : -1);
            listed_ = listed;
            step = 200;
            host_.setCountText(countText(listed, total));
            step = 201;
            if ((oldRow >= 0 || !oldName.isEmpty()) &&
                model_.fileName(host_.selectedRow()).compare(oldName, Qt::CaseInsensitive) != 0)
                restoreSelection(oldRow, oldName, step);
        }
        // This also wipes a flag that a handler set during the rebuild, which is why aktuaFoils
        // sets sthchanged again before it repeats.
        sthchanged = false;
        searchChanged = false;
        aktualisiere = false;
        return true;
    } catch (const std::exception& e) {
        // The rows added before the error stay.
        if (rowsDeleted && !rowsSet)
            model_.setRows(snapshot, std::move(rows));
        // aktualisiere is still true while the box is open, so a call arriving meanwhile only sets
        // again_ and does not rebuild inside the catch block.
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

// Looks for the old song's nearest row, upwards and downwards from the old place, since sorting or
// new rows may have moved it and each of its titles has a row. If the song is no longer listed,
// the selection made by rebuild stays.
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
    // In a shortened list the search starts at the last row: old row 9 with 4 rows left begins at
    // 3, and the forward loop does not run.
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
    // With old row 5, a hit at 3 and one at 6, the distances are 2 and 1, so 6 is selected. At
    // equal distances the lower row in the window, `forward`, wins.
    if (backward >= 0 && forward >= 0)
        host_.selectRow(oldRow - backward < forward - oldRow ? backward : forward);
    else if (backward >= 0)
        host_.selectRow(backward);
    else if (forward >= 0)
        host_.selectRow(forward);
    step = 244;
}
