// Feeds arbitrary bytes to the CCLI SongSelect reader and merges its sections into strophes:
// neither may crash, hang or allocate without bound, and every order row names a strophe.

#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "exchange/CCLIImport.h"
#include "shell/AppState.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    AppState::reset();
    const CCLIImport::Parsed parsed =
        CCLIImport::parse(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!parsed.song || parsed.importtitle.isEmpty())
        __builtin_trap();
    const CCLIImport::Strophes strophes = CCLIImport::mergeSections(parsed.sections, {}, {});
    for (const QString& row : strophes.order)
        if (row.toInt() < 0 || row.toInt() >= strophes.appended.size())
            __builtin_trap();
    return 0;
}
