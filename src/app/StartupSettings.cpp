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
    // The threads share two arenas of the allocator. A movie starts a dozen threads of its
    // own (demuxing, four decoding, converting, sound), each of which would otherwise get an
    // arena of its own that keeps up to twice the largest block freed (a picture) unused
    // at its top: over a service with movies, memory kept rising arena by arena.
    mallopt(M_ARENA_MAX, 2);
#endif
}

} // namespace StartupSettings
