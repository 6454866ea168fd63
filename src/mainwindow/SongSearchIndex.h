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
#include "platform/CiDictionary.h"
#include "song/BuchhinweisRow.h"

// Which characters and pairs of adjacent characters of a search key (0-9, a-z) a text holds.
// A text can hold a key only when it holds all of the key's, so most texts that cannot hold a
// key are passed over without searching them.
class KeyGrams {
public:
    static KeyGrams of(const QByteArray& text);
    bool covers(const KeyGrams& key) const {
        for (int w = 0; w < words; ++w)
            if ((bits_[w] & key.bits_[w]) != key.bits_[w])
                return false;
        return true;
    }

private:
    static constexpr int symbols = 36;
    // One bit per character, then one per pair.
    static constexpr int words = (symbols + symbols * symbols + 63) / 64;
    std::array<quint64, words> bits_{};
};

// A search key prepared once per keystroke and looked for in many texts.
class KeyFinder {
public:
    explicit KeyFinder(const QByteArray& key);
    // The searcher refers into key_.
    KeyFinder(const KeyFinder&) = delete;
    KeyFinder& operator=(const KeyFinder&) = delete;
    // False for an empty key.
    bool in(std::string_view text) const;

private:
    std::string key_;
    std::boyer_moore_horspool_searcher<std::string::const_iterator> searcher_;
};

class SongIndexEntry {
public:
    explicit SongIndexEntry(const cRareNodePtr& node);

    // True while `node` is the entry this was made of and none of its fields changed since.
    bool madeFrom(const cRareNode& node) const;

    cRareNodePtr node;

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
    QByteArray fullText;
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

    // Lays out what the passes scan; once, after `entries` were set.
    void finish();

    // The first entry at `from` or later whose title keys hold `key` (not empty), -1 for none.
    qint32 nextTitleHit(const QByteArray& key, qint32 from) const;
    // False when the entry's full text cannot hold a key with these grams.
    bool fullTextMayHold(qint32 entry, const KeyGrams& key) const {
        return grams_[entry].covers(key);
    }
    // Whether the entry's titles, or its full text, hold the key.
    bool titleHolds(qint32 entry, const KeyFinder& key) const {
        const qint32 start = titleStarts_[entry];
        return key.in(std::string_view(titleText_.constData() + start,
                                       size_t(titleStarts_[entry + 1] - 1 - start)));
    }
    bool fullTextHolds(qint32 entry, const KeyFinder& key) const {
        return key.in(fullTexts_[entry]);
    }
    // Asks the processor to fetch what fullTextHolds(entry) reads, ahead of the call.
    void prefetchFullText(qint32 entry) const {
        __builtin_prefetch(fullTexts_[size_t(entry)].data());
    }

    // Title rows numbered through the whole library: entry e owns firstTitle(e) onwards.
    qint32 firstTitle(qint32 entry) const { return firstTitles_[entry]; }
    qint32 titleRowCount() const { return firstTitles_.isEmpty() ? 0 : firstTitles_.last(); }

    // The place of a row among all rows sorted by `column` (0 to 5), equal for equal sort keys.
    // Columns 1 and 5 order by the title's key, 3 and 4 by the first book entry's sort key, 0
    // and 2 by their own text; the texts compare locale-aware without regard to case.
    qint32 rank(int column, qint32 entry, qint32 title) const;
    // Ranks every row by `column` now rather than at the first sort.
    void prepareSort(int column) const { ranks(column); }

private:
    const QList<qint32>& ranks(int column) const;

    QList<qint32> firstTitles_;
    // Every entry's titleSearch followed by a line end, and where each entry's part starts.
    QByteArray titleText_;
    QList<qint32> titleStarts_;
    QList<KeyGrams> grams_;
    // Each entry's full text, read in place from the entry, so a pass reads no entry object.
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
};
