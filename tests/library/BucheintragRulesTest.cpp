/*
 * Checks the decisions behind the book-entry dialog without opening it: which books are offered,
 * which row a typed text picks, how the field is completed, and what OK and Cancel leave in the
 * caller. The first three tests pass plain strings and lists. The others hand a
 * FakeBookEntryCaller to the rules and then compare its rows and its call log. The log keeps one
 * order for all notifications, so a swapped pair fails a test just as a missing one does.
 */
#include <gtest/gtest.h>

#include "library/BucheintragRules.h"
#include "library/FakeBookEntryCaller.h"
#include "shell/AppState.h"

namespace {

using Kind = BookEntryCaller::Kind;
using Rows = QList<std::pair<QString, QString>>;
// The row text that stands for "no book". The rules write and recognise exactly this string, so a
// change to its wording has to be made on both sides.
const QString kein = QStringLiteral("** Kein Buch **");

TEST(BucheintragRules, BooksSortedWithoutRegardToCase) {
    for (const char* b : {"lob", "Anhang", "Gotteslob"})
        App().buchappend(b);
    EXPECT_EQ(BucheintragRules::sortedBooks(), (QStringList{"Anhang", "Gotteslob", "lob"}));
}

TEST(BucheintragRules, LookupSelectsFirstRowBeginningWithTheTextOrTheOneBefore) {
    // The rows must already be sorted without regard to case, because a text that begins no row is
    // placed by its sort position. "Lk" falls between "Liederbuch" and "Lob" and gives the row
    // before it, 2. "Aa" sorts ahead of "Anhang", has no row before it and gives -1. "Lie" begins
    // both "Lied" and "Liederbuch", and the first, row 1, wins.
    const QStringList rows{"Anhang", "Lied", "Liederbuch", "Lob", "Psalter"};
    const struct {
        const char* typed;
        int row;
    } cases[] = {
        {"", -1},    {"A", 0},  {"lied", 1},        {"Liede", 2}, {"LIEDERBUCH", 2},
        {"Lie", 1},  {"Lk", 2}, {"M", 3},           {"Aa", -1},   {"0", -1},
        {"Zion", 4}, {"lo", 3}, {"Liederbuchx", 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BucheintragRules::lookup(rows, c.typed), c.row) << c.typed;
    EXPECT_EQ(BucheintragRules::lookup({}, "A"), -1);
}

TEST(BucheintragRules, CompletionTakesTheRowInItsOwnCaseWithTheAddedPartSelected) {
    // The selection starts at the length of the typed text: "lied" becomes "Liederbuch" with
    // "erbuch" selected from position 4, so further typing replaces the proposed part. A fully
    // typed name starts at 10, its end, and leaves nothing selected.
    const struct {
        const char* field;
        const char* row;
        bool complete;
        int from;
    } cases[] = {
        {"lied", "Liederbuch", true, 4},
        {"Liederbuch", "Liederbuch", true, 10},
        {"", "Liederbuch", true, 0},
        {"Lk", "Liederbuch", false, 0},
        {"Liederbuchx", "Liederbuch", false, 0},
    };
    for (const auto& c : cases) {
        const auto got = BucheintragRules::completion(c.field, c.row);
        EXPECT_EQ(got.complete, c.complete) << c.field;
        // Text and selection count only for a completed field; a refused completion is checked by
        // its flag alone.
        if (c.complete) {
            EXPECT_EQ(got.text, c.row) << c.field;
            EXPECT_EQ(got.selectionFrom, c.from) << c.field;
        }
    }
}

TEST(BucheintragRules, EditingThePlaceholderStartsEmptyAndTheAddButtonFillsIt) {
    // The placeholder is the only row here, so adding reuses row 0 instead of leaving "no book"
    // beside a real book.
    FakeBookEntryCaller placeholder(Kind::SongEditor, Rows{{kein, ""}});
    EXPECT_EQ(BucheintragRules::bookForEditing(placeholder, 0), "");
    EXPECT_EQ(BucheintragRules::rowToFillInsteadOfAdding(placeholder), 0);

    // With a second row present the placeholder is no longer reused, although it still stands in
    // row 0: the answer is -1, append as usual.
    FakeBookEntryCaller two(Kind::SongEditor, Rows{{kein, ""}, {"EG", "5"}});
    EXPECT_EQ(BucheintragRules::bookForEditing(two, 1), "EG");
    EXPECT_EQ(BucheintragRules::rowToFillInsteadOfAdding(two), -1);
    FakeBookEntryCaller empty;
    EXPECT_EQ(BucheintragRules::rowToFillInsteadOfAdding(empty), -1);
}

// Each case starts from the single row EG 1 and passes row index 0. A new entry is appended, an
// edit overwrites row 0. The placeholder goes in only when book and number are both empty; a
// number alone keeps an empty book cell.
TEST(BucheintragRules, OkWritesTheRowAndMarksTheEditor) {
    const struct {
        const char* what;
        Kind kind;
        bool isneu;
        bool neueFolie;
        QString book, number;
        Rows rows;
        QStringList calls;
    } cases[] = {
        {"new, both empty: placeholder",
         Kind::SongEditor,
         true,
         false,
         "",
         "",
         Rows{{"EG", "1"}, {kein, ""}},
         {"Saved(false)"}},
        {"new, number only: no placeholder",
         Kind::SongEditor,
         true,
         false,
         "",
         "12",
         Rows{{"EG", "1"}, {"", "12"}},
         {"Saved(false)"}},
        {"new, book only",
         Kind::SongEditor,
         true,
         false,
         "Lob",
         "",
         Rows{{"EG", "1"}, {"Lob", ""}},
         {"Saved(false)"}},
        {"edit unchanged still marks",
         Kind::SongEditor,
         false,
         false,
         "EG",
         "1",
         Rows{{"EG", "1"}},
         {"Saved(false)"}},
        {"new-song sequence starts the timer",
         Kind::SongEditor,
         true,
         true,
         "EG",
         "7",
         Rows{{"EG", "1"}, {"EG", "7"}},
         {"tiStart", "Saved(false)"}},
        {"import window: rows only",
         Kind::ImportSingle,
         false,
         true,
         "X",
         "2",
         Rows{{"X", "2"}},
         {}},
        {"other caller: nothing", Kind::Other, true, false, "X", "2", Rows{{"EG", "1"}}, {}},
    };
    for (const auto& c : cases) {
        FakeBookEntryCaller caller(c.kind, Rows{{"EG", "1"}});
        BucheintragRules::ok(&caller, c.isneu, 0, c.neueFolie, c.book, c.number);
        EXPECT_EQ(caller.rows, c.rows) << c.what;
        // In the new-song sequence OK logs tiStart before Saved(false), while Cancel logs them the
        // other way round.
        EXPECT_EQ(caller.calls, c.calls) << c.what;
    }
    BucheintragRules::ok(nullptr, true, 0, true, "X", "1"); // no caller: nothing to write
}

TEST(BucheintragRules, CancelWritesOnlyInTheNewSongSequence) {
    FakeBookEntryCaller outside(Kind::SongEditor, Rows{{"EG", "1"}});
    BucheintragRules::cancel(&outside, false);
    EXPECT_EQ(outside.rows, (Rows{{"EG", "1"}}));
    EXPECT_TRUE(outside.calls.isEmpty());

    // Even inside the sequence an import window gets no row from Cancel; only the song editor
    // receives the placeholder.
    FakeBookEntryCaller import(Kind::ImportSingle);
    BucheintragRules::cancel(&import, true);
    EXPECT_TRUE(import.rows.isEmpty());

    FakeBookEntryCaller sequence(Kind::SongEditor);
    BucheintragRules::cancel(&sequence, true);
    EXPECT_EQ(sequence.rows, (Rows{{kein, ""}}));
    EXPECT_EQ(sequence.calls, (QStringList{"Saved(false)", "tiStart"}));
}

} // namespace
