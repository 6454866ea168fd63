#pragma once
// The rules of a song's book table and category list, shared by the song and the library's
// entry for its file, which both hold them.

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

#include "song/BuchhinweisRow.h"

namespace BookRows {

// The book column of a list that shows a row without book and number.
extern const QString keinBuch;

// "EG Nr. 12"; the book alone when the number is empty.
QString entry(const BuchhinweisRow& row);

// The entries of the first `count` rows (all rows for -1), joined by " / ".
QString entries(const QList<BuchhinweisRow>& rows, qsizetype count = -1);

// The sort key of one row: the book, then " Nr." and the number's leading whole value padded
// to four digits ("EG Nr.0012", "Nr.0007" for "7a").
QString sortKey(const BuchhinweisRow& row);

// The sort key of row `row`, growing the table with empty rows until it has that row. A
// negative row throws OutOfBoundsException.
QString growToSortKey(QList<BuchhinweisRow>& rows, qint32 row);

// The rows a two-column book list shows, keinBuch for a row without book and number and for
// an empty table.
QList<std::pair<QString, QString>> listRows(const QList<BuchhinweisRow>& rows);

// Whether a row names the book, ignoring letter case.
bool inBook(const QList<BuchhinweisRow>& rows, const QString& book);

// Whether the list holds the category, ignoring letter case.
bool inCategory(const QStringList& categories, const QString& category);

// Adds the categories to the library's category index at level 1.
void registerCategories(const QStringList& categories);

} // namespace BookRows
