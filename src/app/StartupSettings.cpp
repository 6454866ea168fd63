#include "app/StartupSettings.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

#include "platform/SafeFile.h"
#include "shell/FileTypes.h"

namespace StartupSettings {

void beforeApplication() {
    // A write beyond the user's file size limit must fail as an error the caller reports,
    // not end the program.
    SafeFile::ignoreFileSizeSignal();
    FileTypes::_Initialize();
#if defined(M_ARENA_MAX)
    // The threads share two arenas of the allocator. Each thread that reads songs ahead (and
    // each of Qt's and the desktop's own) would otherwise get an arena of its own that keeps up
    // to twice the largest block freed unused at its top. A movie's threads run in its decoder
    // process, which sets the same for itself.
    mallopt(M_ARENA_MAX, 2);
#endif
}

} // namespace StartupSettings
