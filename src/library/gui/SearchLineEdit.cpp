/*
 * Copies the field's text, cursor and selection into a SearchFieldState and lets
 * routeKeyIntoSearch edit that copy; a key it refuses leaves the field as it was.
 */
#include "library/gui/SearchLineEdit.h"

#include <QLineEdit>

#include "library/SearchFieldKeys.h"

bool routeKeyIntoLineEdit(QLineEdit& field, int code) {
    SearchFieldState state{field.text(), field.cursorPosition(), 0};
    if (field.hasSelectedText()) {
        state.selStart = field.selectionStart();
        state.selLength = int(field.selectedText().size());
    }
    if (!routeKeyIntoSearch(state, code))
        return false;
    field.setText(state.text);
    field.setSelection(state.selStart, state.selLength);
    field.setCursorPosition(state.selStart + state.selLength);
    return true;
}
