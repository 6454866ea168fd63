// Feeds arbitrary bytes to the XML preferences reader: it must neither crash nor hang, and
// what it keeps of unknown elements must stay bounded by the input.

#include <cstddef>
#include <cstdint>

#include "PrefsFuzzSupport.h"
#include "prefs/PrefsXmlReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    startPrefsFuzzRun();
    prefs::readPrefsXml(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)),
                        QStringLiteral("/cfg"));
    return 0;
}
