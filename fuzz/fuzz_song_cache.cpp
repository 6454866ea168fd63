// Feeds arbitrary bytes to the song cache reader: it may neither crash, hang nor allocate
// without bound, takes only records it read completely, and what it took must write and read
// back to the same entries.

#include <QByteArray>
#include <QLoggingCategory>
#include <cstddef>
#include <cstdint>

#include "library/SongCache.h"
#include "library/cRareNode.h"
#include "shell/AppState.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QLoggingCategory::setFilterRules(QStringLiteral("chor.*=false"));
    AppState::reset();
    const QStringList listed{QStringLiteral("a.rare"), QStringLiteral("b.rare"),
                             QStringLiteral("Lied.rare"), QStringLiteral("A.RARE")};
    QStringList names = listed;
    const int taken =
        SongCache::read(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), names);
    if (taken != App().folien.count() || names.size() + taken != listed.size())
        __builtin_trap();

    const QByteArray written = SongCache::write(App().folien);
    const CiDictionary<cRareNodePtr> first = App().folien;
    AppState::reset();
    QStringList again = listed;
    if (SongCache::read(written, again) != taken)
        __builtin_trap();
    for (const auto& e : first) {
        const cRareNodePtr back = App().gibFolie(e.key);
        // Long texts come back unchanged; short ones may be cut to 255 bytes (a damaged text
        // read as replacement characters grows when written as UTF-8).
        if (!back || back->stitel() != e.value->stitel() ||
            back->volltext() != e.value->volltext() ||
            back->kategorien().size() != e.value->kategorien().size() ||
            back->id().toUtf8().size() > 255)
            __builtin_trap();
    }
    return 0;
}
