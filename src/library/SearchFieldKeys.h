#pragma once
// Keys typed anywhere in the main window that no control used go into its search field, unless
// that field has the focus itself: a printable character (letters with umlauts and "ß" as
// much as code 32 to 126) replaces the selection (or goes in at the insertion point); Backspace
// (8) deletes the selection or, with none, the last character of the whole text wherever the
// insertion point is, and puts the insertion point at the end; Delete (127) empties the field.
// Other keys (Return, Tab, arrows, control characters) are not taken.

#include <QString>

struct SearchFieldState {
    QString text;
    int selStart = 0;  // the insertion point when nothing is selected
    int selLength = 0; // 0: nothing selected
};

// True for a key that types a character into a text: printable, neither a control character
// nor Delete.
bool isTypedCharacter(int code);

// True when the key was taken; `field` then holds the new text and selection.
bool routeKeyIntoSearch(SearchFieldState& field, int code);

// The song chooser's search field steps through its song list with Up (30) and Down (31),
// held without modifiers: the row to select, or -1 when the key is left to the field (another
// key, a list of fewer than two rows, Up on the first row or with none selected, Down on the
// last). Down with no row selected (`selected` -1) selects row 0.
int searchFieldArrowRow(int code, int selected, int rows);
