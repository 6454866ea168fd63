#pragma once
// The rules of the book and category filter lists, on a snapshot of the list's rows. Row 0
// is the "all" row ("Alle (n Bücher)" or "Alle (n Kategorien)", marker "all"); every other
// row is a name row with an empty marker. Names compare without regard to letter case.
//
// The shared selection (App().auswahlbuecher, App().auswahlkategorien) is a list of names;
// empty means that nothing restricts the songs.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

struct FilterRow {
    QString text;
    QString marker; // "all" for the all row, empty for a name row
    bool selected = false;

    bool isAllRow() const { return !marker.isEmpty(); }
};

class FilterListRules {
public:
    // The all row "Alle (" + count + " " + noun + ")" and one row per name, sorted ascending
    // without regard to letter case; nothing selected.
    static QList<FilterRow> fill(const QStringList& names, const QString& noun);

    // Two or more rows selected, or exactly one and it is a name row.
    static bool holdsSelection(const QList<FilterRow>& rows);

    // What a list stores when its selection changes: empty without a selection of name rows
    // or when the all row is among the selected; otherwise the selected names in row order.
    static QStringList storedSelection(const QList<FilterRow>& rows);

    // Selects what is stored: the all row alone when nothing is, otherwise every name row
    // whose name is stored. Stored names without a row are skipped.
    static void applySelection(QList<FilterRow>& rows, const QStringList& stored);

    // A song passes when no row is selected, when the all row is selected, or when one
    // selected name row satisfies `has` (called with the row's index).
    static bool passes(const QList<FilterRow>& rows, const std::function<bool(qint32)>& has);

    // `fibuch`/`fiKat`: the visible text of row `row` occurs inside `joined` (a song's names
    // joined by " / "); false for a row outside the list. A selected name thus also matches
    // a longer name that contains it.
    static bool rowTextInJoined(const QList<FilterRow>& rows, const QString& joined, qint32 row);
};
