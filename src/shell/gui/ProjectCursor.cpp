/*
 * Creates the blank cursor on the first call, not at load.
 */
#include "shell/gui/ProjectCursor.h"

QCursor& leerCurs() {
    static QCursor _permacursor(Qt::BlankCursor);
    return _permacursor;
}
