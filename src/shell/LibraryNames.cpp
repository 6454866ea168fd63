/*
 * Hands out one shared announcer, constructed on the first call.
 */
#include "shell/LibraryNames.h"

LibraryNames& LibraryNames::instance() {
    static LibraryNames names;
    return names;
}
