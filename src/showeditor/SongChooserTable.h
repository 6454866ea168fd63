#pragma once
// The song chooser's own view of the library: one row per title with its search keys, and
// the songs' book numbers sorted, built once when the chooser opens (songs that enter or leave
// the library meanwhile show at its next opening). `rows` gives what the chooser's list shows
// for a search text, the full-text switch and the two filter lists.
//
// What a search text lists:
//   - a number as a whole (an optional sign and digits: "12", "+12"): every song with a book
//     entry of that number, once per such entry, under its first title; a book number counts
//     by its leading whole value ("12a" is 12; empty or not numeric is 0). The full-text
//     switch plays no part;
//   - any other text: the rows whose title key (full-text key with the switch on) holds the
//     text's search key; a key that is empty (only blanks, punctuation or dropped letters)
//     lists every row;
//   - nothing: every row.
// Rows are sorted by display title (QCollator, letter case ignored).

#include <QCollatorSortKey>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "platform/CiDictionary.h"

class cRareNode;

class SongChooserTable {
public:
    struct Row {
        QString title;       // cRareNode::titel: with " (version)" when there is one
        QString filename;    // the song's key in App().folien
        QString fullTextKey; // volltext without "," and lower-cased
        QString books;       // gibBuchliste
        QString titleKey;    // searchtitle of this title
        QString categories;  // gibKategorien
    };
    // A row of the list: the display title and, hidden, the file name.
    struct ListRow {
        QString title;
        QString filename;
        bool operator==(const ListRow&) const = default;
    };
    // The two filter lists. A test that is not set lets every song pass; a set test is given
    // the song's book list or category list.
    struct Filter {
        std::function<bool(const QString& books)> book;
        std::function<bool(const QString& categories)> category;
        bool passes(const QString& books, const QString& categories) const;
    };

    static SongChooserTable build(const CiDictionary<std::shared_ptr<cRareNode>>& folien);

    QList<ListRow> rows(const QString& searchText, bool fullText, const Filter& filter) const;

    const QList<Row>& table() const { return rows_; }
    qsizetype numberCount() const { return numbers_.size(); }

    // Whether a search text is searched as a book number, and the number.
    static std::optional<qint64> searchNumber(const QString& text);

private:
    struct Number {
        qint64 value = 0;
        std::shared_ptr<cRareNode> entry;
    };
    QList<Row> rows_;
    QList<QCollatorSortKey> sortKeys_;            // of each row's title
    QHash<const cRareNode*, qsizetype> firstRow_; // the row of a song's first title
    QList<Number> numbers_;                       // sorted by value
};
