/*
 * Checks the filter list of books or categories, in which row 0 stands for "all" and the names
 * follow in sorted order. A list is filled, rows are marked as selected, and the rules turn the
 * marks into a stored selection, restore them from one, or decide whether a song passes. The row
 * number is the link between these steps: the pass test hands it to a predicate, which looks the
 * name up in the same rows.
 */
#include <gtest/gtest.h>

#include "library/FilterListRules.h"
#include "library/cRareNode.h"

namespace {

// The indices count rows of the filled list, not names: 0 is the "all" row and 1 the first name
// after sorting. They must lie within the list, as nothing checks them.
QList<FilterRow> rowsWith(const QStringList& names, const QList<int>& selected) {
    QList<FilterRow> rows = FilterListRules::fill(names, QStringLiteral("Bücher"));
    for (int i : selected)
        rows[i].selected = true;
    return rows;
}

// Gives the texts in row order, whatever order the rows were marked in.
QStringList selectedTexts(const QList<FilterRow>& rows) {
    QStringList out;
    for (const FilterRow& r : rows)
        if (r.selected)
            out.append(r.text);
    return out;
}

// Only the book names matter to these tests; each row gets the same number and an empty third
// field.
cRareNodePtr entryWithBooks(const QStringList& books) {
    cRareNode::Data d;
    for (const QString& b : books)
        d.buchhinweis.append(BuchhinweisRow{b, QStringLiteral("1"), QString()});
    return std::make_shared<cRareNode>(std::move(d));
}

TEST(FilterListRules, FillCountsAndSortsWithoutRegardToCase) {
    const auto rows = FilterListRules::fill({"lob", "Anhang", "Gotteslob"}, "Bücher");
    // Three names and the "all" row make four. The assertion stops the test here because the lines
    // below index up to row 3.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].text, "Alle (3 Bücher)");
    EXPECT_EQ(rows[0].marker, "all");
    EXPECT_EQ(rows[1].text, "Anhang");
    EXPECT_EQ(rows[2].text, "Gotteslob");
    EXPECT_EQ(rows[3].text, "lob");
    EXPECT_TRUE(rows[3].marker.isEmpty());
    EXPECT_EQ(selectedTexts(rows), QStringList{});

    // Without names the "all" row is still there, so row 0 can be relied on. The noun is used as
    // given, also for a count of one.
    EXPECT_EQ(FilterListRules::fill({}, "Kategorien")[0].text, "Alle (0 Kategorien)");
    EXPECT_EQ(FilterListRules::fill({"EG"}, "Bücher")[0].text, "Alle (1 Bücher)");
}

TEST(FilterListRules, StoredSelectionByRowsSelected) {
    const QStringList names{"A", "B", "C"}; // rows: all, A, B, C
    // An empty stored list does not mean that nothing is held: "all" together with A and B stores
    // no names, yet holdsSelection is true. Marking 3 before 1 still stores A, then C.
    const struct {
        const char* what;
        QList<int> selected;
        QStringList stored;
        bool holds;
    } cases[] = {
        {"nothing", {}, {}, false},
        {"all row alone", {0}, {}, false},
        {"one book", {2}, {"B"}, true},
        {"two books in row order", {3, 1}, {"A", "C"}, true},
        {"all row with books", {0, 1, 2}, {}, true},
    };
    for (const auto& c : cases) {
        const auto rows = rowsWith(names, c.selected);
        EXPECT_EQ(FilterListRules::storedSelection(rows), c.stored) << c.what;
        EXPECT_EQ(FilterListRules::holdsSelection(rows), c.holds) << c.what;
    }
}

TEST(FilterListRules, ApplySelectionMatchesNamesWithoutRegardToCase) {
    // Only an empty store brings back the "all" row. Stored names that match nothing leave every
    // row unselected.
    const struct {
        const char* what;
        QStringList names;
        QStringList stored;
        QStringList selected;
    } cases[] = {
        {"empty store selects the all row", {"A", "B"}, {}, {"Alle (2 Bücher)"}},
        {"letter case ignored", {"Gotteslob", "EG"}, {"gotteslob"}, {"Gotteslob"}},
        {"unknown names skipped", {"A", "B"}, {"X", "b"}, {"B"}},
        {"nothing matches: no row", {"A"}, {"X"}, {}},
        {"no books, stored name: no row", {}, {"X"}, {}},
        {"no books, nothing stored: the all row", {}, {}, {"Alle (0 Bücher)"}},
    };
    for (const auto& c : cases) {
        // With no names the last row is the "all" row itself, so the case storing "X" also shows
        // that this row loses an old mark.
        auto rows = FilterListRules::fill(c.names, "Bücher");
        rows.last().selected = true; // left over from before: applying replaces it
        FilterListRules::applySelection(rows, c.stored);
        EXPECT_EQ(selectedTexts(rows), c.selected) << c.what;
    }
}

// The main window tests an entry's books by exact name; the song-insert window searches the
// selected names inside the song's joined book text.
TEST(FilterListRules, ExactEntryTestAgainstSubstringTextTest) {
    const QStringList names{"Anhang", "Lob", "Lobpreis"}; // rows: all, Anhang, Lob, Lobpreis
    // One matching row is enough to pass, and a list with nothing selected or with "all" marked
    // lets each of these songs through. The two tests part where "Lob" is selected and the song is
    // only in "Lobpreis": the exact name fails, while the joined text contains "Lob".
    const struct {
        const char* what;
        QList<int> selected;
        QStringList books;
        bool exact;
        bool substring;
    } cases[] = {
        {"nothing selected", {}, {}, true, true},
        {"all row, song without books", {0}, {}, true, true},
        {"one book, song has it", {2}, {"Lob"}, true, true},
        {"one book, other case", {2}, {"LOB"}, true, true},
        {"Lob selected, song only in Lobpreis", {2}, {"Lobpreis"}, false, true},
        {"one book, song without books", {2}, {}, false, false},
        {"two books, song in the second", {1, 3}, {"Lobpreis"}, true, true},
        {"two books, song in neither", {1, 2}, {"EG"}, false, false},
        {"all row with a book, song elsewhere", {0, 1}, {"EG"}, true, true},
    };
    for (const auto& c : cases) {
        const auto rows = rowsWith(names, c.selected);
        const auto entry = entryWithBooks(c.books);
        const QString joined = entry->gibBuchliste();
        // Both calls get the same rows and differ only in the predicate, so a differing result
        // comes from the way names are compared.
        EXPECT_EQ(FilterListRules::passes(
                      rows, [&](qint32 row) { return entry->istInBuch(rows[row].text); }),
                  c.exact)
            << c.what;
        EXPECT_EQ(FilterListRules::passes(rows,
                                          [&](qint32 row) {
                                              return FilterListRules::rowTextInJoined(rows, joined,
                                                                                      row);
                                          }),
                  c.substring)
            << c.what;
    }
}

TEST(FilterListRules, RowTextSearchOutsideTheListIsFalse) {
    // The list has rows 0 and 1, so -1 and 2 lie just outside it on either side. They must give
    // false rather than be used as an index.
    const auto rows = FilterListRules::fill({"A"}, "Kategorien");
    EXPECT_TRUE(FilterListRules::rowTextInJoined(rows, "x / a", 1));
    EXPECT_FALSE(FilterListRules::rowTextInJoined(rows, "A", -1));
    EXPECT_FALSE(FilterListRules::rowTextInJoined(rows, "A", 2));
    EXPECT_FALSE(FilterListRules::rowTextInJoined(rows, "", 1));
}

} // namespace
