#pragma once
// What the song list and its search read of the library, held ready so that a keystroke only
// compares bytes: per library entry the texts of its rows, its search keys as bytes (they hold
// only 0-9 and a-z), the numbers of its book entries and the sort key of its first book entry.
//
// The index follows App().folien: `sync` walks the library once and takes in what was added,
// removed, reloaded or replaced after a save, reusing every entry whose data is unchanged. It
// reads the library entries' fields only; no song file is opened.
//
// An entry is unchanged while the library entry is the same object and each field it was made
// from still holds the very text it held then. The index keeps a copy of each of those fields;
// Qt's texts and lists share their data with such a copy, and any write to the library's field
// must detach from it, so equal data addresses prove equal contents.

#include <QByteArray>
#include <QCollator>
#include <QCollatorSortKey>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "library/cRareNode.h"
#include "mainwindow/KeyFinder.h"
#include "platform/CiDictionary.h"
#include "song/BuchhinweisRow.h"

// What an index entry is made from, as addresses: the library entry and the data of each of
// its fields the index entry copies, with their sizes. Equal stamps mean equal contents (see
// above).
struct SongEntryStamp {
    const cRareNode* node = nullptr;
    std::array<const void*, 7> data{};
    quint64 sizes = 0;

    // All zero for no library entry.
    static SongEntryStamp of(const cRareNode* node);
    // Asks the processor to fetch what `of` reads of the library entry.
    static void prefetch(const cRareNode* node);
    bool operator==(const SongEntryStamp&) const = default;
};

class SongIndexEntry {
public:
    explicit SongIndexEntry(const cRareNodePtr& node);

    // True while `node` is the entry this was made of and none of its fields changed since.
    bool madeFrom(const cRareNode& node) const { return stamp == SongEntryStamp::of(&node); }

    cRareNodePtr node;
    const SongEntryStamp stamp;

    // The fields it was made from; the row texts are taken from them. Const, so that no
    // access detaches them from the library entry's fields (which would look like a change).
    const QString filename;
    const QStringList stitel;
    const QString versionsinfo;
    const QString sprache;
    const QList<BuchhinweisRow> buchhinweis;
    const QStringList searchtitle;
    const QString volltext;

    qint32 titleCount() const { return qint32(stitel.size()); }
    // Column 1: title i with " (versionsinfo)" when there is a version note.
    QString name(qint32 title) const;
    // Column 3: the book entries in one text ("EG Nr. 12 / Gotteslob").
    QString buch;
    // Column 4: the sort key of the first book entry, empty without one.
    QString sortBuch;
    QCollatorSortKey sortBuchKey;
    // Column 5 as bytes: the search key of each title.
    QList<QByteArray> titleKeys;

    // The title keys joined by '/', a byte no key holds, so a match never spans two titles.
    QByteArray titleSearch;
    // Which characters and pairs the full text holds; the text itself, as bytes, is laid out
    // by the snapshot.
    KeyGrams fullTextGrams;
    // The leading number of each book entry's number text; entries without one are left out.
    QList<double> bookNumbers;

    bool hasBookNumber(double n) const;
    static std::optional<double> leadingNumber(const QString& text);
};

using SongIndexEntryPtr = std::shared_ptr<const SongIndexEntry>;

// The index as one rebuild saw it: entries by library position (null where the library held
// an empty value), what the passes scan laid out in one piece each, and, made on first use,
// the order of the rows by each sortable column.
class SongIndexSnapshot {
public:
    QList<SongIndexEntryPtr> entries;

    // Lays out what the passes scan; once, after `entries` were set. What `previous` holds
    // already is taken from there: the full texts of its entries (left where they lie, in
    // blocks the two snapshots share, until the texts laid out since the last whole layout
    // come to an eighth of it), and, where each entry at each place has the same sort texts
    // (a save mostly changes one song's text and nothing else), its titles and the orders of
    // the rows.
    void finish(const SongIndexSnapshot* previous = nullptr);

    // The first entry at `from` or later whose title keys hold the key; -1 for none, and for
    // an empty key.
    qint32 nextTitleHit(const KeyFinder& key, qint32 from) const;
    // False when the entry's full text cannot hold a key with these grams.
    bool fullTextMayHold(qint32 entry, const KeyGrams& key) const {
        // Only the words of the key's few grams are read.
        const size_t n = fullTexts_.size();
        for (int w = 0; w < KeyGrams::words; ++w)
            if (const quint64 bits = key.word(w))
                if ((gramWords_[size_t(w) * n + size_t(entry)] & bits) != bits)
                    return false;
        return true;
    }
    // Where the entry's full text holds the key, at `from` or later; -1 for nowhere.
    qint32 fullTextFind(qint32 entry, const KeyFinder& key, qint32 from = 0) const {
        const size_t at = key.find(fullTexts_[size_t(entry)], size_t(from));
        return at == std::string_view::npos ? -1 : qint32(at);
    }
    // The bytes of the entry's full text from `from` on.
    FollowingBytes fullTextFrom(qint32 entry, qint32 from) const {
        return FollowingBytes::of(fullTexts_[size_t(entry)], size_t(from));
    }
    // Asks the processor to fetch the `bytes` that fullTextFind(entry, key, from) reads first,
    // ahead of the call.
    void prefetchFullText(qint32 entry, qint32 from, qint32 bytes) const {
        const std::string_view text = fullTexts_[size_t(entry)];
        const size_t end = std::min<size_t>(text.size(), size_t(from) + size_t(bytes));
        prefetchBytes(text.data() + from, text.data() + end);
    }

    // Title rows numbered through the whole library: entry e owns firstTitle(e) onwards.
    qint32 firstTitle(qint32 entry) const { return firstTitles_[entry]; }
    qint32 titleRowCount() const { return firstTitles_.isEmpty() ? 0 : firstTitles_.last(); }
    // The entry's titles, read without reading the entry.
    qint32 titleCount(qint32 entry) const { return firstTitles_[entry + 1] - firstTitles_[entry]; }

    // The places of the rows among all rows sorted by one column, looked up without going
    // through the column each time (sorting a broad search's rows asks for hundreds of
    // thousands).
    class RankTable {
    public:
        // The place of a row among all rows sorted by the column, equal for equal sort keys.
        qint32 of(qint32 entry, qint32 title) const {
            return firstTitles_ ? ranks_[firstTitles_[entry] + title] : ranks_[entry];
        }

    private:
        friend class SongIndexSnapshot;
        const qint32* ranks_ = nullptr;
        // Null where the column ranks entries rather than title rows.
        const qint32* firstTitles_ = nullptr;
    };
    // The ranks by `column` (0 to 5). Columns 1 and 5 order by the title's key, 3 and 4 by the
    // first book entry's sort key, 0 and 2 by their own text; the texts compare locale-aware
    // without regard to case.
    RankTable rankTable(int column) const;
    // Ranks every row by `column` now rather than at the first sort.
    void prepareSort(int column) const { ranks(column); }

private:
    const QList<qint32>& ranks(int column) const;

    QList<qint32> firstTitles_;
    // Every entry's titleSearch followed by a line end, and where each entry's part starts.
    QByteArray titleText_;
    QList<qint32> titleStarts_;
    // The entries' full-text grams word by word: word w of entry e at w * entries + e, so a
    // pass reads only the words its key needs, each in one stream.
    // Shared with the snapshot before while they are the same.
    std::shared_ptr<const std::vector<quint64>> grams_;
    const quint64* gramWords_ = nullptr;
    // Each entry's full text as bytes, one after the other in library order in one block
    // (on large pages where the system has them): a pass reads the texts in the order they
    // lie, and no entry object. Texts made after that block lie in further, small blocks.
    struct FreeBytes {
        void operator()(char* bytes) const;
    };
    std::vector<std::shared_ptr<char>> textBlocks_;
    // The bytes of the blocks after the first, and of all texts.
    size_t laterTextBytes_ = 0;
    size_t textBytes_ = 0;
    std::vector<std::string_view> fullTexts_;
    mutable QList<qint32> titleRanks_;
    mutable QList<qint32> bookRanks_;
    mutable QList<qint32> fileRanks_;
    mutable QList<qint32> languageRanks_;
};

using SongIndexSnapshotPtr = std::shared_ptr<const SongIndexSnapshot>;

class SongSearchIndex {
public:
    // Brings the index in step with the library and returns it; the snapshot stays the same
    // object while nothing changed.
    SongIndexSnapshotPtr sync(const CiDictionary<cRareNodePtr>& folien);

    SongIndexSnapshotPtr snapshot() const { return snapshot_; }

    // The collation of the sort columns: German, letter case ignored.
    static const QCollator& collator();

private:
    SongIndexSnapshotPtr snapshot_ = std::make_shared<SongIndexSnapshot>();
    QHash<const cRareNode*, SongIndexEntryPtr> byNode_;
    // The stamps of the snapshot's entries, side by side per library position: the up-to-date
    // check of every keystroke reads these and the library entries' own fields, and not the
    // index entries, which lie all over the heap.
    std::vector<SongEntryStamp> stamps_;
};
