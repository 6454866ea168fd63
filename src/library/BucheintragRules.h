#pragma once
// The song-book entry dialog without its window: the sorted book names it offers, the
// lookup of the row that the typed text selects, the inline completion, what editing a row
// starts with, and what OK and Cancel write into the caller's book list. All comparisons of
// book texts ignore letter case; lengths and prefixes count characters.

#include <QString>
#include <QStringList>
#include <utility>

#include "library/BookEntryCaller.h"

class BucheintragRules {
public:
    // The keys of App().buecher, sorted ascending without regard to letter case.
    static QStringList sortedBooks();

    // The row the typed text selects: the first row that begins with it; when none does, the
    // last row whose beginning sorts before it; -1 when it sorts before every row or is empty.
    static int lookup(const QStringList& rows, const QString& typed);

    struct Completion {
        bool complete = false;
        QString text;          // the row's whole text, in the list's letter case
        int selectionFrom = 0; // the added part runs from here to the end
    };
    // When the field's text is the beginning of the selected row's text, the field takes the
    // whole row with the added part selected.
    static Completion completion(const QString& fieldText, const QString& rowText);

    // A one-text entry ("Gesangbuch Nr. 12a") as book name and number ("Gesangbuch", "12"):
    // what a text dropped on a book list prefills and what the conversion proposes.
    static std::pair<QString, QString> split(const QString& entry);

    // The book field's start when row `row` is edited: column 0 without "** Kein Buch **".
    static QString bookForEditing(const BookEntryCaller& caller, int row);

    // The row the add button of a book list edits instead of adding one: 0 when the list's
    // only row is the placeholder, -1 (add a new entry) otherwise.
    static int rowToFillInsteadOfAdding(const BookEntryCaller& caller);

    // OK: writes the entry (both texts empty give the placeholder) into row `row`, or
    // appends it when `isneu`; a song editor is then marked as changed and, in the new-song
    // sequence, its timer started. Callers of another kind get nothing.
    static void ok(BookEntryCaller* caller, bool isneu, int row, bool neueFolie, QString book,
                   const QString& number);
    // Cancel: only a song editor in the new-song sequence is written to: the placeholder row
    // appended, the song marked as changed, its timer started.
    static void cancel(BookEntryCaller* caller, bool neueFolie);
};
