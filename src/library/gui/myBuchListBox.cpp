/*
 * Connects the filter list to the book names and the shared book selection, and tests songs
 * against the selected rows. Each test works on a row snapshot, and FilterListRules decides which
 * rows count.
 */
#include "library/gui/myBuchListBox.h"

#include "library/cRareNode.h"
#include "shell/AppState.h"

myBuchListBox::myBuchListBox(QWidget* parent)
    : FilterListBox(
          QStringLiteral("Bücher"), QStringLiteral("Bücher"), [] { return App().buecher.keys(); },
          []() -> QStringList& { return App().auswahlbuecher; }, parent) {
    fill();
    getSelection();
    followLibrary(&LibraryNames::booksAdded);
    // getSelection runs with initializing set and so skips selectionStored; a selection already
    // shared is noticed here.
    isAuswahl();
}

// Sets auswahl but never clears it.
void myBuchListBox::isAuswahl() {
    if (FilterListRules::holdsSelection(rowSnapshot()))
        auswahl = true;
}

bool myBuchListBox::folieinbuch(const cRareNode& entry) const {
    const QList<FilterRow> rows = rowSnapshot();
    return FilterListRules::passes(rows,
                                   [&](qint32 row) { return entry.istInBuch(rows[row].text); });
}

bool myBuchListBox::folieInBuch(const QString& books) const {
    const QList<FilterRow> rows = rowSnapshot();
    return FilterListRules::passes(
        rows, [&](qint32 row) { return FilterListRules::rowTextInJoined(rows, books, row); });
}

bool myBuchListBox::fibuch(const QString& books, qint32 row) const {
    return FilterListRules::rowTextInJoined(rowSnapshot(), books, row);
}
