#include "mainwindow/SongSearchIndex.h"

#include <QLocale>
#include <algorithm>
#include <numeric>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#ifdef __SSE2__
#include <emmintrin.h>
#include <immintrin.h>
#endif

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

KeyGrams KeyGrams::of(const QByteArray& text) {
    auto symbol = [](char c) {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'z')
            return c - 'a' + 10;
        return -1;
    };
    KeyGrams grams;
    auto set = [&](int bit) { grams.bits_[bit / 64] |= quint64(1) << (bit % 64); };
    int previous = -1;
    for (const char c : text) {
        const int s = symbol(c);
        if (s >= 0) {
            set(s);
            if (previous >= 0)
                set(symbols + previous * symbols + s);
        }
        previous = s;
    }
    return grams;
}

KeyFinder::KeyFinder(const QByteArray& key)
    : key_(key.constData(), size_t(key.size())), searcher_(key_.cbegin(), key_.cend()) {}

#ifdef __SSE2__
namespace {

// Whether the processor has the 32-byte instructions (checked once).
bool hasAvx2() {
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
}

} // namespace

// The blocks of thirty-two places of the text from `i` on, as `find` searches sixteen; `i` is
// left at the first place not searched.
__attribute__((target("avx2"))) size_t KeyFinder::findAvx2(const char* t, size_t n,
                                                           size_t& i) const {
    const size_t k = key_.size();
    const __m256i first = _mm256_set1_epi8(key_.front());
    const __m256i last = _mm256_set1_epi8(key_.back());
    for (; i + k - 1 + 32 <= n; i += 32) {
        __builtin_prefetch(t + i + 320);
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(t + i));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(t + i + k - 1));
        unsigned mask = unsigned(_mm256_movemask_epi8(
            _mm256_and_si256(_mm256_cmpeq_epi8(a, first), _mm256_cmpeq_epi8(b, last))));
        while (mask) {
            const unsigned bit = unsigned(__builtin_ctz(mask));
            if (middleEqual(t + i + bit))
                return i + bit;
            mask &= mask - 1;
        }
    }
    return std::string_view::npos;
}
#endif

size_t KeyFinder::find(std::string_view whole, size_t from) const {
    constexpr size_t none = std::string_view::npos;
    const size_t k = key_.size();
    if (k == 0 || from > whole.size() || whole.size() - from < k)
        return none;
    const std::string_view text = whole.substr(from);
    if (k == 1) {
        const void* hit = memchr(text.data(), key_.front(), text.size());
        return hit ? from + size_t(static_cast<const char*>(hit) - text.data()) : none;
    }
#ifdef __SSE2__
    // Sixteen places at a time (thirty-two where the processor can, first): where the text has
    // the key's first byte, and its last byte k - 1 places further on, the bytes between are
    // compared. Short keys are common (a keystroke's first letters) and are the slowest for a
    // skipping search.
    const char* t = text.data();
    const size_t n = text.size();
    size_t i = 0;
    if (hasAvx2())
        if (const size_t at = findAvx2(t, n, i); at != none)
            return from + at;
    const __m128i first = _mm_set1_epi8(key_.front());
    const __m128i last = _mm_set1_epi8(key_.back());
    for (; i + k - 1 + 16 <= n; i += 16) {
        // A text is read from start to end: the lines a few ahead are asked for now, so the
        // processor need not wait for each in turn.
        __builtin_prefetch(t + i + 320);
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + i + k - 1));
        unsigned mask = unsigned(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, last))));
        while (mask) {
            const unsigned bit = unsigned(__builtin_ctz(mask));
            if (middleEqual(t + i + bit))
                return from + i + bit;
            mask &= mask - 1;
        }
    }
    for (; i + k <= n; ++i)
        if (t[i] == key_.front() && t[i + k - 1] == key_.back() && middleEqual(t + i))
            return from + i;
    return none;
#else
    const auto hit = std::search(text.begin(), text.end(), searcher_);
    return hit == text.end() ? none : from + size_t(hit - text.begin());
#endif
}

bool KeyFinder::middleEqual(const char* at) const {
    // The bytes between the first and the last; a short key's few are compared here rather
    // than through a call.
    const size_t k = key_.size();
    if (k <= 2)
        return true;
    if (k <= 10) {
        for (size_t j = 1; j + 1 < k; ++j)
            if (at[j] != key_[j])
                return false;
        return true;
    }
    return memcmp(at + 1, key_.data() + 1, k - 2) == 0;
}

SongIndexEntry::SongIndexEntry(const cRareNodePtr& entry)
    : node(entry), stamp(SongEntryStamp::of(entry.get())), filename(entry->filename),
      stitel(entry->stitel), versionsinfo(entry->versionsinfo), sprache(entry->sprache),
      buchhinweis(entry->buchhinweis), searchtitle(entry->searchtitle), volltext(entry->volltext),
      buch(entry->gibbuchhinweis()), sortBuch(firstSortBuch(buchhinweis)),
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
    firstTitles_.resize(n + 1);
    titleStarts_.resize(n + 1);
    gramWords_.assign(size_t(KeyGrams::words) * size_t(n), 0);
    fullTexts_.assign(size_t(n), std::string_view());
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
            for (int w = 0; w < KeyGrams::words; ++w)
                gramWords_[size_t(w) * size_t(n) + size_t(i)] = e->fullTextGrams.word(w);
        }
        titleText_ += '\n';
    }
    firstTitles_[n] = rows;
    titleStarts_[n] = qint32(titleText_.size());

    // The full texts: an entry the previous snapshot holds too has its bytes there already,
    // mostly at the same place.
    std::vector<std::optional<std::string_view>> made(static_cast<size_t>(n));
    QHash<const SongIndexEntry*, qint32> previousAt;
    size_t textBytes = 0;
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
        textBytes += made[size_t(i)] ? made[size_t(i)]->size() : size_t(e->volltext.size());
    }
    textBlock_.reset(allocateTextBlock(textBytes));
    char* to = textBlock_.get();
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

qint32 SongIndexSnapshot::rank(int column, qint32 entry, qint32 title) const {
    const QList<qint32>& r = ranks(column);
    return (column == 1 || column == 5) ? r[firstTitles_[entry] + title] : r[entry];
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
    stamp.data = {node->filename.constData(),     node->stitel.constData(),
                  node->versionsinfo.constData(), node->sprache.constData(),
                  node->buchhinweis.constData(),  node->searchtitle.constData(),
                  node->volltext.constData()};
    // Equal data addresses already mean equal texts (see the header); the sizes are mixed in
    // as a second check (wrapping around).
    quint64 sizes = 0;
    for (const qsizetype size :
         {node->filename.size(), node->stitel.size(), node->versionsinfo.size(),
          node->sprache.size(), node->buchhinweis.size(), node->searchtitle.size(),
          node->volltext.size()})
        sizes = sizes * 1000003u + quint64(size);
    stamp.sizes = sizes;
    return stamp;
}

void SongEntryStamp::prefetch(const cRareNode* node) {
    if (!node)
        return;
    // The fields lie side by side, from filename to volltext.
    prefetchBytes(reinterpret_cast<const char*>(&node->filename),
                  reinterpret_cast<const char*>(&node->volltext + 1));
}

SongIndexSnapshotPtr SongSearchIndex::sync(const CiDictionary<cRareNodePtr>& folien) {
    const auto& library = folien.entries();
    const QList<SongIndexEntryPtr>& before = snapshot_->entries;
    // Most rebuilds meet an unchanged library: look before building anything. The library's
    // song entries lie all over the heap; fetching the fields compared a few songs ahead lets
    // the processor wait for several of them at once.
    bool changed = library.size() != qsizetype(stamps_.size());
    constexpr qsizetype ahead = 8;
    for (qsizetype i = 0; !changed && i < library.size(); ++i) {
        if (i + ahead < library.size())
            SongEntryStamp::prefetch(library[i + ahead].value.get());
        changed = !(stamps_[size_t(i)] == SongEntryStamp::of(library[i].value.get()));
    }
    if (!changed)
        return snapshot_;

    QList<SongIndexEntryPtr> entries;
    entries.reserve(library.size());
    for (qsizetype i = 0; i < library.size(); ++i) {
        const cRareNode* node = library[i].value.get();
        if (!node) {
            entries.append(nullptr);
            continue;
        }
        SongIndexEntryPtr entry = i < before.size() && before[i] && before[i]->node.get() == node
                                      ? before[i]
                                      : byNode_.value(node);
        if (!entry || !entry->madeFrom(*node))
            entry = std::make_shared<const SongIndexEntry>(library[i].value);
        entries.append(std::move(entry));
    }
    stamps_.clear();
    stamps_.reserve(size_t(entries.size()));
    for (const SongIndexEntryPtr& entry : std::as_const(entries))
        stamps_.push_back(entry ? entry->stamp : SongEntryStamp());
    byNode_.clear();
    byNode_.reserve(entries.size());
    for (const SongIndexEntryPtr& entry : std::as_const(entries))
        if (entry)
            byNode_.insert(entry->node.get(), entry);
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
