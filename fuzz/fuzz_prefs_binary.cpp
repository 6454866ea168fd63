// Feeds arbitrary bytes to the older binary preferences reader: lengths and counts from the
// data must never lead past the end or into a huge allocation.

#include <cstddef>
#include <cstdint>

#include "PrefsFuzzSupport.h"
#include "prefs/PrefsOldReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    startPrefsFuzzRun();
    // Most inputs fail the head check; let half of them pass it so the fields get exercised.
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (size > 0 && (data[0] & 1))
        bytes = QByteArray("\rChorallumiant\x05Prefs") + bytes.mid(1);
    prefs::readPrefsOld(bytes, QStringLiteral("/cfg"));
    return 0;
}
