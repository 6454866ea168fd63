/*
 * Builds display texts, sort keys and list rows from song-book rows, and tests lists for a book or
 * category name. The functions keep no state and work on the caller's lists. Only growToSortKey
 * changes its list, and registerCategories passes names on to the application.
 */
#include "song/BookRows.h"

#include <cmath>

#include "platform/Exceptions.h"
#include "shell/AppState.h"
#include "shell/Constant.h"

namespace BookRows {

const QString keinBuch = QStringLiteral("** Kein Buch **");

QString entry(const BuchhinweisRow& row) {
    return row.nummer.isEmpty() ? row.name : row.name + QStringLiteral(" Nr. ") + row.nummer;
}

QString entries(const QList<BuchhinweisRow>& rows, qsizetype count) {
    // The cap lets a caller ask for one row of an empty table, which gives an empty text.
    const qsizetype n = count < 0 ? rows.size() : std::min(count, rows.size());
    QStringList parts;
    for (qsizetype i = 0; i < n; ++i)
        parts.append(entry(rows[i]));
    return parts.join(QStringLiteral(" / "));
}

QString sortKey(const BuchhinweisRow& row) {
    QString key = row.name;
    if (!row.nummer.isEmpty()) {
        const double number = std::trunc(Constant::val(row.nummer));
        // The range test precedes the cast because converting a double outside the qint32 range is
        // undefined. Too large a value, or one that is not a number, sorts as 0.
        const qint32 whole = std::fabs(number) < 2147483647.0 ? qint32(number) : 0;
        // Padding makes text order follow number order: "Nr.0009" sorts before "Nr.0012", while
        // "9" would sort after "12".
        key += QStringLiteral(" Nr.") + Constant::formatSortNumber(whole, 4);
    }
    return key;
}

QString growToSortKey(QList<BuchhinweisRow>& rows, qint32 row) {
    if (row < 0)
        throw OutOfBoundsException(QStringLiteral("Buchzeile %1").arg(row));
    // Asking for row 2 of an empty table appends three empty rows, which stay in the caller's
    // list.
    while (rows.size() <= row)
        rows.append(BuchhinweisRow{});
    return sortKey(rows[row]);
}

QList<std::pair<QString, QString>> listRows(const QList<BuchhinweisRow>& rows) {
    QList<std::pair<QString, QString>> shown;
    for (const BuchhinweisRow& r : rows) {
        if (r.name.isEmpty() && r.nummer.isEmpty())
            shown.append({keinBuch, QString()});
        else
            shown.append({r.name, r.nummer});
    }
    if (shown.isEmpty())
        shown.append({keinBuch, QString()});
    return shown;
}

bool inBook(const QList<BuchhinweisRow>& rows, const QString& book) {
    for (const BuchhinweisRow& r : rows)
        if (r.name.compare(book, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool inCategory(const QStringList& categories, const QString& category) {
    for (const QString& k : categories)
        if (k.compare(category, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void registerCategories(const QStringList& categories) {
    for (const QString& k : categories)
        App().kategorieappend(k, 1);
}

} // namespace BookRows
