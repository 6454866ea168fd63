#pragma once
// Keys typed anywhere in the main window that no control used go into its search field, unless
// that field has the focus itself: a character of code 32 to 126 replaces the selection (or
// goes in at the insertion point); Backspace (8) deletes the selection or, with none, the last
// character of the whole text wherever the insertion point is, and puts the insertion point at
// the end; Delete (127) empties the field. Other keys (Return, Tab, arrows, letters beyond 126
// such as umlauts) are not taken.

#include <QString>

struct SearchFieldState {
    QString text;
    int selStart = 0;  // the insertion point when nothing is selected
    int selLength = 0; // 0: nothing selected
};

// True when the key was taken; `field` then holds the new text and selection.
bool routeKeyIntoSearch(SearchFieldState& field, int code);
