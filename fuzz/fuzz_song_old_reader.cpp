// Feeds arbitrary bytes to the older binary song file reader and exports what it read: the
// reader must neither crash, hang nor allocate without bound, and a song it read whole must
// export to a file that reads back without error.

#include <QByteArray>
#include <QLoggingCategory>
#include <cstddef>
#include <cstdint>

#include "platform/BinaryStream.h"
#include "shell/AppState.h"
#include "song/cFolie.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QLoggingCategory::setFilterRules(QStringLiteral("chor.*=false"));
    // Book names and languages register with the library: start each input afresh.
    AppState::reset();
    cFolie song;
    song.file = QStringLiteral("Fuzz.rare");
    BinaryReader in(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (song.openold(&in) || song.readIncomplete())
        return 0;

    cFolie again;
    again.file = song.file;
    BinaryReader written(song.saveolddata());
    // Texts longer than a PString holds come back cut; the lists keep their lengths.
    if (again.openold(&written) || again.readIncomplete() ||
        again.titel.size() != song.titel.size() || again.strophen.size() != song.strophen.size())
        __builtin_trap();
    return 0;
}
