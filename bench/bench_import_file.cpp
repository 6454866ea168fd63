// The import wizard on one prepared import file with the slides of 1,000 songs (about 6,000
// slides, written by bench/make-import): reading it with the clean-up of blank slides and
// blocks (target 100 ms; counter peak_MB, the process's peak memory during the reading), one
// song built from all slides checked (target 100 ms), and the 1,000 songs built one after
// another, each from its own six slides (target 1 s in all). The typed lines are those of the
// first checked slide as the automatic typing guesses them, the first line typed a title.

#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "PeakMemory.h"
#include "exchange/ImportSlideRules.h"
#include "exchange/ImportSongBuilder.h"
#include "exchange/cImportTypeGuess.h"
#include "exchange/myImportParser.h"

namespace {

constexpr int songs = 1000;
constexpr int slidesPerSong = 6;

const QString& importFile() {
    static QTemporaryDir dir;
    static const QString file = [] {
        const QString path = dir.filePath(QStringLiteral("Import.chim"));
        QProcess make;
        make.start(QStringLiteral(CHOR_SOURCE_DIR "/bench/make-import"),
                   {QString::number(songs), path});
        make.waitForFinished(-1);
        return path;
    }();
    return file;
}

myImportParser readImport() {
    myImportParser item;
    item.readFile(importFile());
    ImportSlideRules::uncheckunusedtext(item);
    return item;
}

QList<ImportTypedLine> typedLines(const myImportParser& item) {
    QList<ImportTypedLine> lines;
    const cImportTypeGuess guess;
    for (qsizetype s = 0; s < item.slides.size(); ++s) {
        if (!item.slidesenabled[s])
            continue;
        const cPPTSlide& slide = item.slides[s];
        for (qsizetype j = 0; j < slide.text.size(); ++j) {
            if (!slide.enabled[j])
                continue;
            const qint32 t = guess.getType(slide.text[j]);
            lines.append({slide.text[j],
                          j == 0  ? QStringLiteral("1")
                          : t > 1 ? QString::number(t)
                                  : QString(),
                          QStringLiteral("%1#%2").arg(s).arg(j)});
        }
        break;
    }
    return lines;
}

void ImportFile_read(benchmark::State& state) {
    importFile();
    PeakMemory::reset();
    qsizetype slides = 0;
    for (auto _ : state) {
        const myImportParser item = readImport();
        slides = item.slides.size();
    }
    state.counters["slides"] = double(slides);
    state.counters["peak_MB"] = PeakMemory::megabytes();
}

void ImportFile_oneSongFromAll(benchmark::State& state) {
    const myImportParser item = readImport();
    const QList<ImportTypedLine> lines = typedLines(item);
    qsizetype strophes = 0;
    for (auto _ : state)
        strophes = ImportSongBuilder::build(item, lines, true)->strophen.size();
    state.counters["strophes"] = double(strophes);
}

void ImportFile_songEach(benchmark::State& state) {
    myImportParser item = readImport();
    for (auto _ : state) {
        for (int song = 0; song < songs; ++song) {
            for (qsizetype s = 0; s < item.slidesenabled.size(); ++s)
                item.slidesenabled[s] = s / slidesPerSong == song;
            const cFoliePtr folie = ImportSongBuilder::build(item, typedLines(item), true);
            benchmark::DoNotOptimize(folie);
        }
    }
}

} // namespace

BENCHMARK(ImportFile_read)->Unit(benchmark::kMillisecond);
BENCHMARK(ImportFile_oneSongFromAll)->Unit(benchmark::kMillisecond);
BENCHMARK(ImportFile_songEach)->Unit(benchmark::kMillisecond);
