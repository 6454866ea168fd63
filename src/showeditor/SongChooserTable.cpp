/*
 * Builds a searchable snapshot of the song library and answers list queries from it. build fills
 * the title rows, their sort keys and the sorted book numbers in one pass. rows then takes one of
 * two paths, chosen by searchNumber: a binary search in the numbers or a scan over the rows. Both
 * collect row indexes, which are sorted by the prepared keys and turned into list rows. rows_ and
 * sortKeys_ run in parallel, so one index serves both.
 */
#include "showeditor/SongChooserTable.h"

#include <QCollator>
#include <algorithm>
#include <cmath>

#include "library/cRareNode.h"
#include "shell/Constant.h"

namespace {

// A book number's leading value, made whole; 0 for an empty or non-numeric text and for a
// value beyond the whole-number range.
qint64 wholeNumber(const QString& text) {
    // The limit lies below 2 to the power of 53, so a double still holds each whole number in this
    // range exactly and the conversion cannot overflow.
    const double value = std::trunc(Constant::val(text));
    return std::isfinite(value) && std::fabs(value) < 9.0e15 ? qint64(value) : 0;
}

QCollator titleOrder() {
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

} // namespace

bool SongChooserTable::Filter::passes(const QString& books, const QString& categories) const {
    return (!book || book(books)) && (!category || category(categories));
}

SongChooserTable SongChooserTable::build(const CiDictionary<std::shared_ptr<cRareNode>>& folien) {
    SongChooserTable t;
    const QCollator order = titleOrder();
    for (const auto& e : folien) {
        const std::shared_ptr<cRareNode>& node = e.value;
        // Songs without a title are left out before their numbers are added, so each entry in
        // numbers_ has a first row.
        if (!node || node->stitel().isEmpty())
            continue;
        for (const BuchhinweisRow& b : node->buchhinweis())
            t.numbers_.append(Number{wholeNumber(b.nummer), node});
        QString fullTextKey = node->volltext();
        fullTextKey.remove(u',');
        fullTextKey = fullTextKey.toLower();
        const QString books = node->gibBuchliste();
        const QString categories = node->gibKategorien();
        // Taken before the titles are appended, the size is the index of the song's first row.
        t.firstRow_.insert(node.get(), t.rows_.size());
        for (qint32 i = 0; i < node->stitel().size(); ++i) {
            // value(i) gives an empty key when a song has fewer search titles than titles; such a
            // row is then not found by a title key with content.
            t.rows_.append(Row{node->titel(i), node->filename(), fullTextKey, books,
                               node->searchtitle().value(i), categories});
            t.sortKeys_.append(order.sortKey(t.rows_.last().title));
        }
    }
    std::stable_sort(t.numbers_.begin(), t.numbers_.end(),
                     [](const Number& a, const Number& b) { return a.value < b.value; });
    return t;
}

// "12" and "-12" are numbers; a lone "+", an empty text, "12a" and " 12" are not and go to the
// text search.
std::optional<qint64> SongChooserTable::searchNumber(const QString& text) {
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    if (i == text.size())
        return std::nullopt;
    for (qsizetype d = i; d < text.size(); ++d)
        if (text[d] < u'0' || text[d] > u'9')
            return std::nullopt;
    return wholeNumber(text);
}

QList<SongChooserTable::ListRow> SongChooserTable::rows(const QString& searchText, bool fullText,
                                                        const Filter& filter) const {
    QList<qsizetype> hits; // rows of the table, a song's first for a number hit
    if (const std::optional<qint64> n = searchNumber(searchText)) {
        // numbers_ is sorted by value, so all entries of one number stand together from this
        // position on. A song with two entries of that number is listed twice.
        auto it = std::lower_bound(numbers_.begin(), numbers_.end(), *n,
                                   [](const Number& a, qint64 v) { return a.value < v; });
        for (; it != numbers_.end() && it->value == *n; ++it) {
            const cRareNode& node = *it->entry;
            // The raw pointer used as key is valid here, because the number's entry holds the song
            // through a shared pointer.
            if (filter.passes(node.gibBuchliste(), node.gibKategorien()))
                hits.append(firstRow_.value(&node));
        }
    } else {
        const QString key = Constant::convertSearchTitle(searchText);
        for (qsizetype i = 0; i < rows_.size(); ++i) {
            const Row& r = rows_[i];
            if (!filter.passes(r.books, r.categories))
                continue;
            // Only one of the two keys is searched; with the full-text switch on, the title key
            // plays no part.
            if (key.isEmpty() || (fullText ? r.fullTextKey : r.titleKey).contains(key))
                hits.append(i);
        }
    }
    // Comparing prepared sort keys spares collating the titles on each search. The stable sort
    // keeps rows with equal titles in the order they were found.
    std::stable_sort(hits.begin(), hits.end(), [this](qsizetype a, qsizetype b) {
        return sortKeys_[a].compare(sortKeys_[b]) < 0;
    });
    QList<ListRow> out;
    out.reserve(hits.size());
    for (const qsizetype i : hits)
        out.append(ListRow{rows_[i].title, rows_[i].filename});
    return out;
}
