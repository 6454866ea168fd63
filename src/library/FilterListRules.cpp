/*
 * Builds the rows of a filter list, translates between their selection flags and the stored list
 * of names, and tests songs against them. fill makes the rows, applySelection sets the flags from
 * the stored names, and storedSelection turns the flags back into names. passes leaves the test of
 * a single name row to its callback, for which rowTextInJoined offers a text comparison.
 */
#include "library/FilterListRules.h"

#include <algorithm>

namespace {

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

QList<FilterRow> FilterListRules::fill(const QStringList& names, const QString& noun) {
    QStringList sorted = names;
    std::stable_sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    QList<FilterRow> rows;
    // The all row comes before the sorted names, so the first name has row index 1. The number
    // shown is that of the names passed in, duplicates included.
    rows.append(
        FilterRow{QStringLiteral("Alle (") + QString::number(names.size()) + u' ' + noun + u')',
                  QStringLiteral("all")});
    for (const QString& name : sorted)
        rows.append(FilterRow{name, QString()});
    return rows;
}

bool FilterListRules::holdsSelection(const QList<FilterRow>& rows) {
    qsizetype count = 0;
    const FilterRow* only = nullptr;
    for (const FilterRow& row : rows)
        if (row.selected) {
            ++count;
            only = &row;
        }
    // The pointer is read only when exactly one row is selected, so it is never null here. The all
    // row together with a name row counts as a selection, which storedSelection then reduces to an
    // empty list.
    return count >= 2 || (count == 1 && !only->isAllRow());
}

QStringList FilterListRules::storedSelection(const QList<FilterRow>& rows) {
    if (!holdsSelection(rows))
        return {};
    QStringList names;
    for (const FilterRow& row : rows) {
        if (!row.selected)
            continue;
        if (row.isAllRow())
            return {};
        names.append(row.text);
    }
    return names;
}

void FilterListRules::applySelection(QList<FilterRow>& rows, const QStringList& stored) {
    for (FilterRow& row : rows)
        row.selected = false;
    if (stored.isEmpty()) {
        for (FilterRow& row : rows)
            if (row.isAllRow()) {
                row.selected = true;
                break;
            }
        return;
    }
    // If none of the stored names has a row, nothing ends up selected, and passes then lets every
    // song through.
    for (FilterRow& row : rows)
        if (!row.isAllRow())
            row.selected = std::any_of(stored.begin(), stored.end(), [&](const QString& name) {
                return sameName(name, row.text);
            });
}

bool FilterListRules::passes(const QList<FilterRow>& rows, const std::function<bool(qint32)>& has) {
    bool anySelected = false;
    for (qint32 i = 0; i < rows.size(); ++i) {
        const FilterRow& row = rows[i];
        if (!row.selected)
            continue;
        anySelected = true;
        // The callback gets the index within all rows, the all row included, not the position
        // among the names.
        if (row.isAllRow() || has(i))
            return true;
    }
    return !anySelected;
}

bool FilterListRules::rowTextInJoined(const QList<FilterRow>& rows, const QString& joined,
                                      qint32 row) {
    if (row < 0 || row >= rows.size())
        return false;
    // An occurrence anywhere is enough: "Lob" is found in "Neues Lob / Gesangbuch".
    return joined.contains(rows[row].text, Qt::CaseInsensitive);
}
