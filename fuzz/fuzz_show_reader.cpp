// Feeds arbitrary bytes to the show reader and writes what it read: neither may crash, hang
// or allocate without bound, and what the writer gives must read back as a show.

#include <QByteArray>
#include <QLoggingCategory>
#include <cstddef>
#include <cstdint>
#include <exception>

#include "shell/AppState.h"
#include "show/ShowWriter.h"
#include "show/cShow.h"
#include "show/myShowParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QLoggingCategory::setFilterRules(QStringLiteral("chor.*=false"));
    AppState::reset();
    cShow show;
    myShowParser parser;
    parser.sd = &show;
    try {
        parser.Parse(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    } catch (const std::exception&) {
        // A template block that its reader rejects ends the reading; the show keeps the rest.
    }

    const QByteArray written = ShowWriter::text(show, {}).toUtf8();
    cShow again;
    myShowParser second;
    second.sd = &again;
    if (!second.Parse(written))
        __builtin_trap();
    return 0;
}
