/*
 * Works out from a key code alone how the search field's text and selection change, or which list
 * row comes next; applying the result is left to the caller.
 */
#include "library/SearchFieldKeys.h"

#include <QChar>
#include <algorithm>

bool isTypedCharacter(int code) {
    // The upper bound comes before the cast, which would cut 0x10041 down to "A".
    return code >= 32 && code != 127 && code <= 0xFFFF && QChar(char16_t(code)).isPrint();
}

bool routeKeyIntoSearch(SearchFieldState& field, int code) {
    const int size = int(field.text.size());
    // Clamps a stale selection: start 9 in a text of 4 becomes 4, with length 0.
    const int start = qBound(0, field.selStart, size);
    const int length = qBound(0, field.selLength, size - start);
    if (isTypedCharacter(code)) {
        field.text.replace(start, length, QChar(char16_t(code)));
        field.selStart = start + 1;
        field.selLength = 0;
        return true;
    }
    if (code == 8) {
        if (length > 0)
            field.text.remove(start, length);
        else
            field.text.chop(1);
        field.selStart = int(field.text.size());
        field.selLength = 0;
        return true;
    }
    if (code == 127) {
        field = {};
        return true;
    }
    return false;
}

int searchFieldArrowRow(int code, int selected, int rows) {
    if (rows < 2)
        return -1;
    // A selection past the end lands on the last row: 7 with 3 rows gives 2.
    if (code == 30 && selected > 0)
        return std::min(selected, rows) - 1;
    if (code == 31 && selected < rows - 1)
        return std::max(selected, -1) + 1;
    return -1;
}
