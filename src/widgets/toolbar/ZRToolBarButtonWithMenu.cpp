/*
 * Opens a drop-down for its rows on a click and adds the chosen row to the caption. A click first
 * drops the old choice, then lets MenuOpen change the rows, and then passes them to the bar as one
 * string joined by semicolons.
 */
#include "widgets/toolbar/ZRToolBarButtonWithMenu.h"

#include "widgets/toolbar/ZRToolbar.h"

void ZRToolBarButtonWithMenu::MenuAction(const QString& row) {
    Choice = row;
}

QString ZRToolBarButtonWithMenu::Caption() const {
    return Choice.isEmpty() ? Text : Text + QStringLiteral(" : ") + Choice;
}

void ZRToolBarButtonWithMenu::DeleteAllRows() {
    MenuItems.clear();
}

void ZRToolBarButtonWithMenu::AddRow(const QString& row) {
    MenuItems.append(row);
}

void ZRToolBarButtonWithMenu::AddSeparator() {
    MenuItems.append(QStringLiteral("-"));
}

void ZRToolBarButtonWithMenu::MenuOpen() {}

bool ZRToolBarButtonWithMenu::Action() {
    Choice.clear();
    MenuOpen();
    if (Parent)
        Parent->OpenMenuFor(this, MenuItems.join(QLatin1Char(';')));
    return false;
}
