// Feeds arbitrary bytes to the import file reader, then switches off the blank slides and
// blocks and builds a song from what it read, typing the first slide's lines by their guesses
// as the wizard's automatic way does: nothing may crash, hang or allocate without bound.

#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "exchange/ImportSlideRules.h"
#include "exchange/ImportSongBuilder.h"
#include "exchange/cImportTypeGuess.h"
#include "exchange/myImportParser.h"
#include "shell/AppState.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    AppState::reset();
    myImportParser item;
    item.Parse(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (item.slides.size() != item.slidesenabled.size())
        __builtin_trap();
    ImportSlideRules::uncheckunusedtext(item);

    QList<ImportTypedLine> lines;
    const cImportTypeGuess guess;
    for (qsizetype s = 0; s < item.slides.size() && lines.isEmpty(); ++s) {
        if (!item.slidesenabled[s])
            continue;
        const cPPTSlide& slide = item.slides[s];
        for (qsizetype j = 0; j < slide.text.size(); ++j) {
            const qint32 t = guess.getType(slide.text[j]);
            const QString code = j == 0 ? QStringLiteral("1") : t > 1 ? QString::number(t) : "";
            lines.append({slide.text[j], code, QStringLiteral("%1#%2").arg(s).arg(j)});
        }
    }
    for (bool pageIsStrophe : {true, false}) {
        const cFoliePtr song = ImportSongBuilder::build(item, lines, pageIsStrophe);
        for (const QString& entry : song->rf[0]->item)
            if (entry.toInt() < 0 || entry.toInt() >= song->strophen.size())
                __builtin_trap();
    }
    return 0;
}
