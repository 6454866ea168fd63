// Feeds arbitrary bytes to the song file reader and writes what it read: neither may crash,
// hang or allocate without bound, and what the writer gives must read back without error.

#include <QByteArray>
#include <QLoggingCategory>
#include <cstddef>
#include <cstdint>

#include "prefs/prefs.h"
#include "shell/AppState.h"
#include "song/cFolie.h"
#include "song/myRareParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QLoggingCategory::setFilterRules(QStringLiteral("chor.*=false"));
    prefs::dontWarnOnNewRareFeatureErrors = true;
    // Books and languages read or written register with the library: start each input afresh.
    AppState::reset();
    cFolie song;
    myRareParser parser;
    parser.folie = &song;
    parser.Parse(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));

    const QByteArray written = song.savexmldata().toUtf8();
    cFolie again;
    myRareParser second;
    second.folie = &again;
    if (!second.Parse(written))
        __builtin_trap();
    return 0;
}
