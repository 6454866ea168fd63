#include "app/StartupSettings.h"

#include "platform/SafeFile.h"
#include "shell/FileTypes.h"

namespace StartupSettings {

void beforeApplication() {
    // A write beyond the user's file size limit must fail as an error the caller reports,
    // not end the program.
    SafeFile::ignoreFileSizeSignal();
    FileTypes::_Initialize();
}

} // namespace StartupSettings
