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
#if defined(M_MMAP_THRESHOLD)
    // A block of a megabyte or more (a movie's pictures, a full-HD photo) gets pages of its
    // own, given back when it is freed. Left to itself, the allocator raises that bound to
    // the largest block freed so far, and the pictures of each movie then stay in the free
    // lists of whichever decoding thread's arena held them: memory over a service with
    // movies kept rising.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
#endif
}

} // namespace StartupSettings
