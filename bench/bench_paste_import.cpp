// The single-song import's text engine on a pasted song text of 200 paragraphs with the
// strophes page shown: one keystroke in the middle of the text (a letter typed, or taken out
// again) followed by what every change runs there: the analysis, the strophe grouping and the
// restyling of the whole document. Target 10 ms.

#include <QTextCursor>
#include <QTextDocument>
#include <benchmark/benchmark.h>

#include "exchange/ImportSingleText.h"

namespace {

QString pastedSong(int paragraphs) {
    QStringList out;
    for (int i = 0; i < paragraphs; ++i) {
        if (i == paragraphs - 2)
            out.append(QStringLiteral("Gemeindelieder Nr. 17"));
        else if (i == paragraphs - 1)
            out.append(QStringLiteral("Text und Melodie: N. N. \u00A9 1990"));
        else if (i % 2)
            out.append(QStringLiteral("Ehre sei Gott in der Höhe\nund Friede auf Erden\n"
                                      "den Menschen seines Wohlgefallens\nHalleluja"));
        else
            out.append(QStringLiteral("Strophe %1, die erste Zeile des Liedes\nzweite Zeile mit "
                                      "mehr Worten\ndritte Zeile\nvierte und letzte Zeile")
                           .arg(i / 2 + 1));
    }
    return out.join(QStringLiteral("\n\n"));
}

void PasteImport_keystroke(benchmark::State& state) {
    QTextDocument doc;
    ImportSingleText engine(&doc);
    ImportSingleText::Selection selection;
    doc.setPlainText(pastedSong(200));
    engine.getAbsatz(selection);
    engine.page = ImportSingleText::strophesPage;
    engine.getStrophen();
    const int middle = doc.characterCount() / 2;
    bool typed = false;
    for (auto _ : state) {
        QTextCursor cursor(&doc);
        cursor.setPosition(middle);
        if (typed) {
            cursor.setPosition(middle + 1, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        } else {
            cursor.insertText(QStringLiteral("x"));
        }
        typed = !typed;
        engine.getAbsatz(selection);
        engine.getStrophen();
    }
    state.counters["paragraphs"] = double(engine.absatzstart.size());
}

} // namespace

BENCHMARK(PasteImport_keystroke)->Unit(benchmark::kMillisecond);
