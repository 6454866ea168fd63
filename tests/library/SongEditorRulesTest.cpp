/*
 * Exercises the song editor's rules as plain functions from values to values, without a window:
 * category ticks, the language choice, link texts, tab switching and the book chooser. The cases
 * pin down what happens at the edges, such as empty lists, unknown names, a missing song and
 * wrapping past the last tab.
 */
#include <gtest/gtest.h>

#include "library/SongEditorRules.h"
#include "song/cFolie.h"

namespace {

using SongEditorRules::CategoryRow;

// Flattens the rows into one line, so that a single comparison covers names, ticks and order.
QString ticks(const QList<CategoryRow>& rows) {
    QStringList out;
    for (const CategoryRow& r : rows)
        out.append((r.ticked ? "[x]" : "[ ]") + r.name);
    return out.join(' ');
}

// The check list is rebuilt when an entry operation fills it and, later, when a category was
// added elsewhere; only the first may tick the song's own categories.
TEST(SongEditorRules, CategoryRowsTickTheSongOnlyWhenAnEntryFillsThem) {
    cFolie song;
    song.kategorien = {"advent", "Ostern"};
    // Deliberately unsorted and spelled unlike the song's "advent": rows come out sorted without
    // regard to case, in the dictionary's spelling, and match the song in any case.
    const QStringList dictionary = {"Ostern", "Lob", "Advent", "abend"};

    const auto opened = SongEditorRules::categoryRows(dictionary, &song, {}, true);
    EXPECT_EQ(ticks(opened), "[ ]abend [x]Advent [ ]Lob [x]Ostern");

    // The user unticks "Advent" and ticks "Lob"; then the category manager adds "Weihnachten".
    const QList<CategoryRow> edited = {
        {"abend", false}, {"Advent", false}, {"Lob", true}, {"Ostern", true}};
    // With the last argument false an existing row keeps its earlier tick, so "Advent" stays
    // unticked although the song still has it. Otherwise a rebuild would undo the user's unsaved
    // choice.
    const auto rebuilt = SongEditorRules::categoryRows(dictionary + QStringList{"Weihnachten"},
                                                       &song, edited, false);
    EXPECT_EQ(ticks(rebuilt), "[ ]abend [ ]Advent [x]Lob [x]Ostern [ ]Weihnachten");

    // A row listed for the first time in such a rebuild follows the song.
    const auto withNew = SongEditorRules::categoryRows(dictionary, &song, {{"Lob", true}}, false);
    EXPECT_EQ(ticks(withNew), "[ ]abend [x]Advent [x]Lob [x]Ostern");

    // Without a song nothing is ticked but what was.
    EXPECT_EQ(ticks(SongEditorRules::categoryRows({"b", "A"}, nullptr, {{"b", true}}, true)),
              "[ ]A [x]b");
}

TEST(SongEditorRules, LanguageRowsSelectTheWantedLanguageInAnyCase) {
    const QStringList languages = {"Deutsch", "Englisch", "Latein"};
    // A language that is not found falls back to row 0. The "Andere..." row is appended in every
    // case, so for an empty list row 0 is that very row.
    const struct {
        QStringList languages;
        QString wanted;
        int selected;
    } cases[] = {
        {languages, "englisch", 1},
        {languages, "Deutsch", 0},
        {languages, "Klingonisch", 0},
        {languages, "", 0},
        {{"Deutsch", "DEUTSCH"}, "deutsch", 1}, // the last equal row wins
        {{}, "Deutsch", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wanted.toStdString());
        const auto rows = SongEditorRules::languageRows(c.languages, c.wanted);
        EXPECT_EQ(rows.rows, c.languages + QStringList{"Andere..."});
        EXPECT_EQ(rows.selected, c.selected);
    }
}

TEST(SongEditorRules, LinkTextsSplitTheInformationAtTheFirstLessThan) {
    // On opening, the text up to the first "<" and the part up to the second are joined by "; ",
    // so "A<b<Deutsch" gives "A; b". On dropping only the part before the first "<" remains.
    const struct {
        QString info;
        QString onOpen;
        QString onDrop;
    } cases[] = {
        {"A/B<Deutsch", "A/B; Deutsch", "A/B"},
        {"<Deutsch", "; Deutsch", ""},
        {"A<b<Deutsch", "A; b", "A"},
        {"A/B<", "A/B; ", "A/B"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.info.toStdString());
        EXPECT_EQ(SongEditorRules::linkTextOnOpen(c.info), c.onOpen);
        EXPECT_EQ(SongEditorRules::linkTextOnDrop(c.info), c.onDrop);
    }
}

TEST(SongEditorRules, PageKeysSwitchTabsWithWrapping) {
    // Among three tabs key 12 steps forward and 11 back, so 12 on tab 2 gives 0 and 11 on tab 0
    // gives 2. Other keys give -1, meaning no switch.
    const struct {
        int current;
        int key;
        int next;
    } cases[] = {
        {0, 12, 1}, {1, 12, 2}, {2, 12, 0}, {0, 11, 2}, {2, 11, 1}, {1, 'a', -1}, {1, 13, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " " << c.key);
        EXPECT_EQ(SongEditorRules::tabAfterKey(c.current, 3, c.key), c.next);
    }
    // With no tabs there is nothing to wrap around, so even a paging key gives -1.
    EXPECT_EQ(SongEditorRules::tabAfterKey(0, 0, 12), -1);
}

// The placeholder for "no book" is dropped only when it is the sole entry; beside a real book it
// stays, in its place.
TEST(SongEditorRules, ChooserBooksFollowTheBookListExceptTheLonePlaceholder) {
    const QString kein = cFolie::keinBuch;
    EXPECT_EQ(SongEditorRules::chooserBooks({kein}), QStringList{});
    EXPECT_EQ(SongEditorRules::chooserBooks({}), QStringList{});
    EXPECT_EQ(SongEditorRules::chooserBooks({"EG", "GL"}), (QStringList{"EG", "GL"}));
    EXPECT_EQ(SongEditorRules::chooserBooks({kein, "EG"}), (QStringList{kein, "EG"}));
}

} // namespace
