#include "mainwindow/SongSearchIndex.h"

#include <QLocale>
#include <algorithm>
#include <numeric>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>

#include "shell/Constant.h"
#include "song/BookRows.h"

namespace {

QString firstSortBuch(const QList<BuchhinweisRow>& rows) {
    return rows.isEmpty() ? QString() : BookRows::sortKey(rows.first());
}

// Ranks of items 0..n-1 ordered by `less`: equal items share a rank.
template <typename Less> QList<qint32> ranksBy(qint32 n, Less less) {
    QList<qint32> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), less);
    QList<qint32> ranks(n);
    qint32 rank = 0;
    for (qint32 i = 0; i < n; ++i) {
        if (i > 0 && less(order[i - 1], order[i]))
            rank = i;
        ranks[order[i]] = rank;
    }
    return ranks;
}

} // namespace

SongIndexEntry::SongIndexEntry(const cRareNodePtr& entry)
    : node(entry), stamp(SongEntryStamp::of(entry.get())), filename(entry->filename()),
      stitel(entry->stitel()), versionsinfo(entry->versionsinfo()), sprache(entry->sprache()),
      buchhinweis(entry->buchhinweis()), searchtitle(entry->searchtitle()),
      volltext(entry->volltext()), buch(entry->gibbuchhinweis()),
      sortBuch(firstSortBuch(buchhinweis)),
      sortBuchKey(SongSearchIndex::collator().sortKey(sortBuch)) {
    const QStringList& keys = searchtitle;
    titleKeys.reserve(stitel.size());
    for (qsizetype i = 0; i < stitel.size(); ++i)
        titleKeys.append(i < keys.size() ? keys[i].toLatin1() : QByteArray());
    // As the title pass's "gibSuchName", every search title counts.
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (i > 0)
            titleSearch += '/';
        titleSearch += keys[i].toLatin1();
    }
    fullTextGrams = KeyGrams::of(volltext.toLatin1());
    for (const BuchhinweisRow& row : buchhinweis)
        if (const std::optional<double> number = leadingNumber(row.nummer))
            bookNumbers.append(*number);
}

QString SongIndexEntry::name(qint32 title) const {
    const QString& t = stitel.at(title);
    if (versionsinfo.isEmpty())
        return t;
    return t + QStringLiteral(" (") + versionsinfo + u')';
}

bool SongIndexEntry::hasBookNumber(double n) const {
    return std::find(bookNumbers.begin(), bookNumbers.end(), n) != bookNumbers.end();
}

std::optional<double> SongIndexEntry::leadingNumber(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    if (i < text.size() && text[i] == u'.')
        ++i;
    if (i >= text.size() || text[i] < u'0' || text[i] > u'9')
        return std::nullopt;
    return Constant::val(text);
}

void SongIndexSnapshot::FreeBytes::operator()(char* bytes) const {
    free(bytes);
}

namespace {

// A block for `bytes` bytes, on large pages when it is large and the system offers them (the
// passes then meet fewer address translations across a large library's texts).
char* allocateTextBlock(size_t bytes) {
#ifdef MADV_HUGEPAGE
    constexpr size_t page = size_t(2) << 20;
    if (bytes >= page) {
        const size_t rounded = (bytes + page - 1) / page * page;
        void* block = nullptr;
        if (posix_memalign(&block, page, rounded) == 0) {
            madvise(block, rounded, MADV_HUGEPAGE);
            return static_cast<char*>(block);
        }
    }
#endif
    auto* block = static_cast<char*>(malloc(std::max<size_t>(bytes, 1)));
    if (!block)
        throw std::bad_alloc();
    return block;
}

// The search form's bytes, as QString::toLatin1 makes them.
void writeLatin1(const QString& text, char* to) {
    const char16_t* from = reinterpret_cast<const char16_t*>(text.constData());
    for (qsizetype i = 0; i < text.size(); ++i)
        to[i] = from[i] < 0x100 ? char(from[i]) : '?';
}

} // namespace

void SongIndexSnapshot::finish(const SongIndexSnapshot* previous) {
    const qsizetype n = entries.size();
    // The places whose entry differs from the previous snapshot's, when it had as many.
    const bool samePlaces = previous && previous->entries.size() == n;
    QList<qsizetype> replaced;
    if (samePlaces)
        for (qsizetype i = 0; i < n; ++i)
            if (entries[i] != previous->entries[i])
                replaced.append(i);
    // Whether every replaced entry has the same `field` as the one it replaces.
    const auto sameAtReplaced = [&](auto field) {
        return samePlaces && std::all_of(replaced.cbegin(), replaced.cend(), [&](qsizetype i) {
                   const SongIndexEntry* now = entries[i].get();
                   const SongIndexEntry* before = previous->entries[i].get();
                   return now && before ? field(*now) == field(*before) : now == before;
               });
    };

    if (sameAtReplaced([](const SongIndexEntry& e) {
            return std::make_pair(e.titleCount(), e.titleSearch);
        })) {
        firstTitles_ = previous->firstTitles_;
        titleStarts_ = previous->titleStarts_;
        titleText_ = previous->titleText_;
    } else {
        firstTitles_.resize(n + 1);
        titleStarts_.resize(n + 1);
        qint32 rows = 0;
        qsizetype bytes = 0;
        for (const SongIndexEntryPtr& e : std::as_const(entries))
            if (e)
                bytes += e->titleSearch.size() + 1;
        titleText_.reserve(bytes + n);
        for (qsizetype i = 0; i < n; ++i) {
            firstTitles_[i] = rows;
            titleStarts_[i] = qint32(titleText_.size());
            if (const SongIndexEntry* e = entries[i].get()) {
                rows += e->titleCount();
                titleText_ += e->titleSearch;
            }
            titleText_ += '\n';
        }
        firstTitles_[n] = rows;
        titleStarts_[n] = qint32(titleText_.size());
    }

    const bool previousGrams = samePlaces && previous->grams_;
    if (previousGrams && sameAtReplaced([](const SongIndexEntry& e) { return e.fullTextGrams; })) {
        grams_ = previous->grams_;
    } else {
        auto grams =
            previousGrams
                ? std::make_shared<std::vector<quint64>>(*previous->grams_)
                : std::make_shared<std::vector<quint64>>(size_t(KeyGrams::words) * size_t(n), 0);
        const auto setGrams = [&](qsizetype i) {
            const SongIndexEntry* e = entries[i].get();
            for (int w = 0; w < KeyGrams::words; ++w)
                (*grams)[size_t(w) * size_t(n) + size_t(i)] = e ? e->fullTextGrams.word(w) : 0;
        };
        if (previousGrams)
            for (const qsizetype i : std::as_const(replaced))
                setGrams(i);
        else
            for (qsizetype i = 0; i < n; ++i)
                setGrams(i);
        grams_ = std::move(grams);
    }
    gramWords_ = grams_->data();

    // The orders of the rows, where the texts they are made of are the same at every place.
    if (sameAtReplaced([](const SongIndexEntry& e) { return e.titleKeys; }))
        titleRanks_ = previous->titleRanks_;
    if (sameAtReplaced([](const SongIndexEntry& e) { return e.filename; }))
        fileRanks_ = previous->fileRanks_;
    if (sameAtReplaced([](const SongIndexEntry& e) { return e.sprache; }))
        languageRanks_ = previous->languageRanks_;
    if (sameAtReplaced([](const SongIndexEntry& e) { return e.sortBuch; }))
        bookRanks_ = previous->bookRanks_;

    const auto block = [](size_t bytes) {
        return std::shared_ptr<char>(allocateTextBlock(bytes), FreeBytes());
    };
    // Copying the texts of a large library into a new block costs more than a keystroke's
    // search: the new texts go into a block of their own while they are few.
    const auto fewNew = [&](size_t newBytes, size_t allBytes) {
        return previous && !previous->textBlocks_.empty() &&
               (previous->laterTextBytes_ + newBytes) * 8 <= allBytes;
    };
    // The previous snapshot's blocks, and a further one for `newBytes` of new texts (none for
    // none); where the new texts go.
    const auto laterBlock = [&](size_t newBytes) -> char* {
        textBlocks_ = previous->textBlocks_;
        laterTextBytes_ = previous->laterTextBytes_ + newBytes;
        if (!newBytes)
            return nullptr;
        textBlocks_.push_back(block(newBytes));
        return textBlocks_.back().get();
    };
    if (samePlaces) {
        size_t newBytes = 0;
        size_t allBytes = previous->textBytes_;
        for (const qsizetype i : std::as_const(replaced)) {
            allBytes -= previous->fullTexts_[size_t(i)].size();
            if (entries[i]) {
                newBytes += size_t(entries[i]->volltext.size());
                allBytes += size_t(entries[i]->volltext.size());
            }
        }
        if (fewNew(newBytes, allBytes)) {
            fullTexts_ = previous->fullTexts_;
            textBytes_ = allBytes;
            char* to = laterBlock(newBytes);
            for (const qsizetype i : std::as_const(replaced)) {
                const SongIndexEntry* e = entries[i].get();
                const size_t size = e ? size_t(e->volltext.size()) : 0;
                if (e)
                    writeLatin1(e->volltext, to);
                fullTexts_[size_t(i)] = std::string_view(e ? to : nullptr, size);
                if (e)
                    to += size;
            }
            return;
        }
    }

    // The full texts: an entry the previous snapshot holds too has its bytes there already,
    // mostly at the same place.
    fullTexts_.assign(size_t(n), std::string_view());
    std::vector<std::optional<std::string_view>> made(static_cast<size_t>(n));
    QHash<const SongIndexEntry*, qint32> previousAt;
    size_t textBytes = 0;
    size_t newBytes = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const SongIndexEntry* e = entries[i].get();
        if (!e)
            continue;
        if (previous) {
            if (i < previous->entries.size() && previous->entries[i].get() == e) {
                made[size_t(i)] = previous->fullTexts_[size_t(i)];
            } else {
                if (previousAt.isEmpty()) {
                    previousAt.reserve(previous->entries.size());
                    for (qsizetype p = 0; p < previous->entries.size(); ++p)
                        if (previous->entries[p])
                            previousAt.insert(previous->entries[p].get(), qint32(p));
                }
                if (const auto at = previousAt.constFind(e); at != previousAt.cend())
                    made[size_t(i)] = previous->fullTexts_[size_t(*at)];
            }
        }
        if (made[size_t(i)]) {
            textBytes += made[size_t(i)]->size();
        } else {
            textBytes += size_t(e->volltext.size());
            newBytes += size_t(e->volltext.size());
        }
    }
    textBytes_ = textBytes;
    if (fewNew(newBytes, textBytes)) {
        char* to = laterBlock(newBytes);
        for (qsizetype i = 0; i < n; ++i) {
            const SongIndexEntry* e = entries[i].get();
            if (!e)
                continue;
            if (const std::optional<std::string_view>& old = made[size_t(i)]) {
                fullTexts_[size_t(i)] = *old;
            } else {
                const size_t size = size_t(e->volltext.size());
                writeLatin1(e->volltext, to);
                fullTexts_[size_t(i)] = std::string_view(to, size);
                to += size;
            }
        }
        return;
    }
    textBlocks_ = {block(textBytes)};
    laterTextBytes_ = 0;
    char* to = textBlocks_.front().get();
    for (qsizetype i = 0; i < n; ++i) {
        const SongIndexEntry* e = entries[i].get();
        if (!e)
            continue;
        size_t size = 0;
        if (const std::optional<std::string_view>& old = made[size_t(i)]) {
            size = old->size();
            if (size)
                memcpy(to, old->data(), size);
        } else {
            size = size_t(e->volltext.size());
            writeLatin1(e->volltext, to);
        }
        fullTexts_[size_t(i)] = std::string_view(to, size);
        to += size;
    }
}

qint32 SongIndexSnapshot::nextTitleHit(const KeyFinder& key, qint32 from) const {
    if (from < 0 || from >= entries.size())
        return -1;
    const size_t hit = key.find(std::string_view(titleText_.constData(), size_t(titleText_.size())),
                                size_t(titleStarts_[from]));
    if (hit == std::string_view::npos)
        return -1;
    // The entry is found walking on from `from`: a pass that asks for every hit in turn walks
    // the entries once, where a binary search per hit cost more for a broad key.
    qint32 entry = from;
    while (titleStarts_[entry + 1] <= qint32(hit))
        ++entry;
    return entry;
}

SongIndexSnapshot::RankTable SongIndexSnapshot::rankTable(int column) const {
    RankTable table;
    table.ranks_ = ranks(column).constData();
    if (column == 1 || column == 5)
        table.firstTitles_ = firstTitles_.constData();
    return table;
}

const QList<qint32>& SongIndexSnapshot::ranks(int column) const {
    const qint32 n = qint32(entries.size());
    // Per entry, a text compared through its collation key, made once per entry here.
    auto byText = [&](QList<qint32>& cache, auto text) -> const QList<qint32>& {
        if (cache.size() == n)
            return cache;
        QList<QCollatorSortKey> keys;
        keys.reserve(n);
        for (qint32 e = 0; e < n; ++e)
            keys.append(
                SongSearchIndex::collator().sortKey(entries[e] ? text(*entries[e]) : QString()));
        cache = ranksBy(n, [&](qint32 a, qint32 b) { return keys[a].compare(keys[b]) < 0; });
        return cache;
    };
    switch (column) {
    case 0:
        return byText(fileRanks_, [](const SongIndexEntry& e) { return e.filename; });
    case 2:
        return byText(languageRanks_, [](const SongIndexEntry& e) { return e.sprache; });
    case 3:
    case 4:
        if (bookRanks_.size() != n) {
            static const QCollatorSortKey none = SongSearchIndex::collator().sortKey(QString());
            auto key = [&](qint32 e) -> const QCollatorSortKey& {
                return entries[e] ? entries[e]->sortBuchKey : none;
            };
            bookRanks_ = ranksBy(n, [&](qint32 a, qint32 b) { return key(a).compare(key(b)) < 0; });
        }
        return bookRanks_;
    default:
        if (titleRanks_.size() != titleRowCount()) {
            QList<const QByteArray*> keys;
            keys.reserve(titleRowCount());
            for (const SongIndexEntryPtr& e : entries)
                if (e)
                    for (const QByteArray& key : e->titleKeys)
                        keys.append(&key);
            titleRanks_ = ranksBy(qint32(keys.size()),
                                  [&](qint32 a, qint32 b) { return *keys[a] < *keys[b]; });
        }
        return titleRanks_;
    }
}

SongEntryStamp SongEntryStamp::of(const cRareNode* node) {
    SongEntryStamp stamp;
    if (!node)
        return stamp;
    stamp.node = node;
    const cRareNode::Data& d = node->data();
    stamp.data = {d.filename.constData(), d.stitel.constData(),      d.versionsinfo.constData(),
                  d.sprache.constData(),  d.buchhinweis.constData(), d.searchtitle.constData(),
                  d.volltext.constData()};
    // Equal data addresses already mean equal texts (see the header); the sizes are mixed in
    // as a second check (wrapping around).
    quint64 sizes = 0;
    for (const qsizetype size :
         {d.filename.size(), d.stitel.size(), d.versionsinfo.size(), d.sprache.size(),
          d.buchhinweis.size(), d.searchtitle.size(), d.volltext.size()})
        sizes = sizes * 1000003u + quint64(size);
    stamp.sizes = sizes;
    return stamp;
}

void SongEntryStamp::prefetch(const cRareNode* node) {
    if (!node)
        return;
    // The fields lie side by side, from filename to volltext.
    prefetchBytes(reinterpret_cast<const char*>(&node->data().filename),
                  reinterpret_cast<const char*>(&node->data().volltext + 1));
}

SongIndexSnapshotPtr SongSearchIndex::sync(const CiDictionary<cRareNodePtr>& folien) {
    const auto& library = folien.entries();
    const QList<SongIndexEntryPtr>& before = snapshot_->entries;
    // Most rebuilds meet an unchanged library: look before building anything, and note the
    // places that changed (a save changes one). The library's song entries lie all over the
    // heap; fetching the fields compared a few songs ahead lets the processor wait for several
    // of them at once.
    const bool sameSize = library.size() == qsizetype(stamps_.size());
    QList<qsizetype> stale;
    constexpr qsizetype ahead = 8;
    for (qsizetype i = 0; sameSize && i < library.size(); ++i) {
        if (i + ahead < library.size())
            SongEntryStamp::prefetch(library[i + ahead].value.get());
        if (!(stamps_[size_t(i)] == SongEntryStamp::of(library[i].value.get())))
            stale.append(i);
    }
    if (sameSize && stale.isEmpty())
        return snapshot_;

    // The entry for the library entry at place i: the one before where it is still made from
    // it, else one made anew.
    const auto entryAt = [&](qsizetype i) -> SongIndexEntryPtr {
        const cRareNode* node = library[i].value.get();
        if (!node)
            return nullptr;
        SongIndexEntryPtr entry = i < before.size() && before[i] && before[i]->node.get() == node
                                      ? before[i]
                                      : byNode_.value(node);
        if (!entry || !entry->madeFrom(*node))
            entry = std::make_shared<const SongIndexEntry>(library[i].value);
        return entry;
    };
    QList<SongIndexEntryPtr> entries;
    // Whether each library entry stands where it stood: then the places that did not change
    // keep their entries (their stamps are those of the entries) and only the changed ones
    // are entered anew.
    bool samePlaces = sameSize;
    if (sameSize) {
        entries = before;
        for (const qsizetype i : std::as_const(stale)) {
            const cRareNode* node = library[i].value.get();
            samePlaces = samePlaces && (before[i] ? before[i]->node.get() == node : !node);
            entries[i] = entryAt(i);
            stamps_[size_t(i)] = entries[i] ? entries[i]->stamp : SongEntryStamp();
        }
    } else {
        entries.reserve(library.size());
        for (qsizetype i = 0; i < library.size(); ++i)
            entries.append(entryAt(i));
        stamps_.clear();
        stamps_.reserve(size_t(entries.size()));
        for (const SongIndexEntryPtr& entry : std::as_const(entries))
            stamps_.push_back(entry ? entry->stamp : SongEntryStamp());
    }
    if (samePlaces) {
        for (const qsizetype i : std::as_const(stale))
            byNode_.insert(entries[i]->node.get(), entries[i]);
    } else {
        byNode_.clear();
        byNode_.reserve(entries.size());
        for (const SongIndexEntryPtr& entry : std::as_const(entries))
            if (entry)
                byNode_.insert(entry->node.get(), entry);
    }
    auto next = std::make_shared<SongIndexSnapshot>();
    next->entries = std::move(entries);
    next->finish(snapshot_.get());
    snapshot_ = std::move(next);
    return snapshot_;
}

const QCollator& SongSearchIndex::collator() {
    static const QCollator german = [] {
        QCollator c(QLocale(QLocale::German, QLocale::Germany));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return german;
}
