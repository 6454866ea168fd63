// Loading a pictures folder of 100 photos (1920 x 1080 JPEG) at start, without and with the
// picture cache. Without the cache every photo is decoded and, as the library keeps every
// decoded picture, held in memory; with the cache only the thumbnails are read.
// Counters: peak_MB is the process's peak resident memory (reset before each run; the
// allocator keeps freed pictures resident, so run each benchmark in its own process with
// --benchmark_filter for a true figure), held_MB the memory of the decoded pictures the
// library keeps afterwards.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fstream>
#include <string>

#include "display/PictureCache.h"
#include "display/PictureLibrary.h"
#include "display/cPicture.h"
#include "prefs/prefs.h"
#include "shell/AppState.h"

namespace {

constexpr int photoCount = 100;

// A temporary library root with the generated photos, made once for all benchmarks.
const QDir& library() {
    static QTemporaryDir tmp;
    static QDir root = [] {
        QDir r(tmp.path());
        r.mkpath("Pictures");
        QImage photo(1920, 1080, QImage::Format_RGB32);
        for (int i = 0; i < photoCount; ++i) {
            QPainter p(&photo);
            QLinearGradient g(0, 0, 1920, 1080);
            g.setColorAt(0, QColor::fromHsv((i * 37) % 360, 200, 230));
            g.setColorAt(1, QColor::fromHsv((i * 91) % 360, 120, 60));
            p.fillRect(photo.rect(), g);
            for (int k = 0; k < 40; ++k)
                p.fillRect((k * 131 + i * 17) % 1800, (k * 71 + i * 29) % 1000, 120, 80,
                           QColor::fromHsv((k * 53 + i) % 360, 180, 200));
            p.end();
            photo.save(
                r.filePath(QStringLiteral("Pictures/foto%1.jpg").arg(i, 3, 10, QLatin1Char('0'))),
                "JPG", 85);
        }
        return r;
    }();
    return root;
}

void resetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

double peakMB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

void startRun() {
    AppState::reset();
    prefs::libraryrootfolder = library().path();
    App().foPictures = library().filePath("Pictures");
}

double heldMB() {
    double bytes = 0;
    for (const cPicturePtr& p : App().pictures.values())
        bytes += double(p->pct.sizeInBytes());
    return bytes / (1024.0 * 1024.0);
}

// Times the first load of the folder, each run in a fresh library state.
void timeFirstLoads(benchmark::State& state, bool withCache) {
    double peak = 0, held = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!withCache)
            QFile::remove(library().filePath(PictureCache::fileName));
        startRun();
        resetPeak();
        state.ResumeTiming();
        PictureLibrary::readFirstPictures();
        state.PauseTiming();
        peak = peakMB();
        held = heldMB();
        AppState::reset();
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = peak;
    state.counters["held_MB"] = held;
}

void BM_LoadPicturesFolderWithoutCache(benchmark::State& state) {
    library();
    timeFirstLoads(state, false);
}
BENCHMARK(BM_LoadPicturesFolderWithoutCache)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LoadPicturesFolderWithCache(benchmark::State& state) {
    library();
    startRun();
    // The cache as a quit would write it, made one picture at a time so that setting it up
    // does not raise the peak.
    QList<PictureCache::Record> records;
    for (const QString& name : QDir(App().foPictures).entryList(QDir::Files)) {
        cPicture p;
        p.name = name;
        p.open();
        records.append({name, *p.created, *p.edited, PictureCache::thumbnailBytes(p.thumb)});
    }
    QFile cache(library().filePath(PictureCache::fileName));
    cache.open(QIODevice::WriteOnly);
    cache.write(PictureCache::write(records));
    cache.close();
    timeFirstLoads(state, true);
}
BENCHMARK(BM_LoadPicturesFolderWithCache)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
