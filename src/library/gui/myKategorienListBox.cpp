/*
 * Connects the filter list to the category names and the shared category selection, and tests
 * songs against the selected rows through FilterListRules.
 */
#include "library/gui/myKategorienListBox.h"

#include "library/cRareNode.h"
#include "shell/AppState.h"

myKategorienListBox::myKategorienListBox(QWidget* parent)
    : FilterListBox(
          QStringLiteral("Kategorien"), QStringLiteral("Kategorien"),
          [] { return App().kategorien.keys(); },
          []() -> QStringList& { return App().auswahlkategorien; }, parent) {
    // The rows must exist before getSelection can mark the stored names in them.
    fill();
    getSelection();
    followLibrary(&LibraryNames::categoriesAdded);
}

bool myKategorienListBox::folieinkategorie(const cRareNode& entry) const {
    // One snapshot serves the whole test, so the row numbers given to the lambda fit rows.
    const QList<FilterRow> rows = rowSnapshot();
    return FilterListRules::passes(
        rows, [&](qint32 row) { return entry.istInKategorie(rows[row].text); });
}

bool myKategorienListBox::folieInKategorie(const QString& text) const {
    const QList<FilterRow> rows = rowSnapshot();
    return FilterListRules::passes(
        rows, [&](qint32 row) { return FilterListRules::rowTextInJoined(rows, text, row); });
}

bool myKategorienListBox::fiKat(const QString& text, qint32 row) const {
    return FilterListRules::rowTextInJoined(rowSnapshot(), text, row);
}
