/*
 * Holds the decisions of the book entry dialog as static functions without state of their own.
 * While the user types, sortedBooks supplies the rows, lookup picks one and completion tells
 * whether the field can be filled up from it. At the end ok or cancel writes to the caller's list,
 * and a song editor is notified as well.
 */
#include "library/BucheintragRules.h"

#include <algorithm>

#include "shell/AppState.h"
#include "shell/Constant.h"
#include "song/cFolie.h"

QStringList BucheintragRules::sortedBooks() {
    QStringList books = App().buecher.keys();
    std::stable_sort(books.begin(), books.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return books;
}

// The rows must be sorted as sortedBooks does, because the walk stops at the first row whose
// beginning sorts after the typed text. With Alpha, Beta, Bravo, typing "b" stops on Beta (1),
// since Beta already matches; typing "az" finds no match and stays on Alpha (0), since "Be" sorts
// after it.
int BucheintragRules::lookup(const QStringList& rows, const QString& typed) {
    if (typed.isEmpty())
        return -1;
    const qsizetype n = typed.size();
    int i = -1;
    while (i + 1 < rows.size()) {
        if (rows[i + 1].left(n).compare(typed, Qt::CaseInsensitive) > 0)
            break;
        if (i >= 0 && rows[i].left(n).compare(typed, Qt::CaseInsensitive) == 0)
            break;
        ++i;
    }
    return i;
}

BucheintragRules::Completion BucheintragRules::completion(const QString& fieldText,
                                                          const QString& rowText) {
    const qsizetype n = fieldText.size();
    if (rowText.left(n).compare(fieldText, Qt::CaseInsensitive) != 0)
        return {};
    // The selection starts behind what was typed: "ge" against "Gesangbuch" gives the whole row
    // selected from 2. An empty field text matches any row and selects from 0.
    return Completion{true, rowText, int(n)};
}

std::pair<QString, QString> BucheintragRules::split(const QString& entry) {
    const QString joined = Constant::BucheintragSplitFromString(entry);
    const qsizetype at = joined.indexOf(Constant::platformEndOfLine);
    if (at < 0)
        return {joined, QString()};
    // Only the first line end separates; later ones stay in the number.
    return {joined.left(at), joined.mid(at + Constant::platformEndOfLine.size())};
}

QString BucheintragRules::bookForEditing(const BookEntryCaller& caller, int row) {
    QString book = caller.lbBuchCell(row, 0);
    return book.remove(cFolie::keinBuch);
}

int BucheintragRules::rowToFillInsteadOfAdding(const BookEntryCaller& caller) {
    return caller.lbBuchRowCount() == 1 && caller.lbBuchCell(0, 0) == cFolie::keinBuch ? 0 : -1;
}

void BucheintragRules::ok(BookEntryCaller* caller, bool isneu, int row, bool neueFolie,
                          QString book, const QString& number) {
    // The placeholder stands in only when both texts are empty; a number without a book is written
    // with an empty book name.
    if (book.isEmpty() && number.isEmpty())
        book = cFolie::keinBuch;
    if (!caller)
        return;
    const BookEntryCaller::Kind kind = caller->bookEntryCallerKind();
    if (kind == BookEntryCaller::Kind::Other)
        return;
    if (isneu)
        caller->lbBuchAppendRow(book, number);
    else
        caller->lbBuchSetRow(row, book, number);
    if (kind != BookEntryCaller::Kind::SongEditor)
        return;
    if (neueFolie)
        caller->startTiStart();
    caller->Saved(false);
}

void BucheintragRules::cancel(BookEntryCaller* caller, bool neueFolie) {
    if (!caller || caller->bookEntryCallerKind() != BookEntryCaller::Kind::SongEditor || !neueFolie)
        return;
    caller->lbBuchAppendRow(cFolie::keinBuch, QString());
    caller->Saved(false);
    caller->startTiStart();
}
