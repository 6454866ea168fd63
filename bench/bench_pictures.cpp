// Loading a pictures folder of photos (1920 x 1080 JPEG) at start, without and with the
// picture cache: 100 photos, and 1,000 without the cache. Without the cache every photo is
// decoded once for its thumbnail; the entries keep only their thumbnails, and full pictures
// are kept only for the pictures drawn lately.
// Counters: held_MB is the memory of the pictures the library holds afterwards (thumbnails,
// and the full pictures of entries and of the recently drawn pictures); peak_MB the process's
// peak resident memory and grew_MB its rise during the load (the peak is reset before each
// run; the allocator keeps freed pictures resident, so run each benchmark in its own process
// with --benchmark_filter for a true figure).

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fstream>
#include <map>
#include <string>

#include "PeakMemory.h"
#include "display/PictureCache.h"
#include "display/PictureLibrary.h"
#include "display/PictureMemory.h"
#include "display/cPicture.h"
#include "prefs/prefs.h"
#include "shell/AppState.h"

namespace {

constexpr int distinctPhotos = 100;

QImage makePhoto(int i) {
    QImage photo(1920, 1080, QImage::Format_RGB32);
    QPainter p(&photo);
    QLinearGradient g(0, 0, 1920, 1080);
    g.setColorAt(0, QColor::fromHsv((i * 37) % 360, 200, 230));
    g.setColorAt(1, QColor::fromHsv((i * 91) % 360, 120, 60));
    p.fillRect(photo.rect(), g);
    for (int k = 0; k < 40; ++k)
        p.fillRect((k * 131 + i * 17) % 1800, (k * 71 + i * 29) % 1000, 120, 80,
                   QColor::fromHsv((k * 53 + i) % 360, 180, 200));
    return photo;
}

// A temporary library root with `count` generated photos, made once per count: 100 distinct
// photos, repeated under further names beyond that.
const QDir& library(int count = distinctPhotos) {
    static QTemporaryDir tmp;
    static std::map<int, QDir> roots;
    if (const auto at = roots.find(count); at != roots.end())
        return at->second;
    QDir r(tmp.path() + QStringLiteral("/root%1").arg(count));
    r.mkpath("Pictures");
    const auto file = [&](int i) {
        return r.filePath(QStringLiteral("Pictures/foto%1.jpg").arg(i, 4, 10, QLatin1Char('0')));
    };
    for (int i = 0; i < count; ++i) {
        if (i < distinctPhotos)
            makePhoto(i).save(file(i), "JPG", 85);
        else
            QFile::copy(file(i % distinctPhotos), file(i));
    }
    return roots.emplace(count, r).first->second;
}

double residentMB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

void startRun(int count) {
    AppState::reset();
    PictureMemory::clear();
    prefs::libraryrootfolder = library(count).path();
    App().foPictures = library(count).filePath("Pictures");
}

double heldMB() {
    double bytes = double(PictureMemory::heldBytes());
    for (const cPicturePtr& p : App().pictures.values())
        bytes += double(p->pct.sizeInBytes() + p->thumb.sizeInBytes());
    return bytes / (1024.0 * 1024.0);
}

// Times the first load of the folder, each run in a fresh library state.
void timeFirstLoads(benchmark::State& state, bool withCache, int count = distinctPhotos) {
    double peak = 0, held = 0, grew = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!withCache)
            QFile::remove(library(count).filePath(PictureCache::fileName));
        startRun(count);
        PeakMemory::reset();
        const double before = residentMB();
        state.ResumeTiming();
        PictureLibrary::readFirstPictures();
        state.PauseTiming();
        peak = PeakMemory::megabytes();
        grew = peak - before;
        held = heldMB();
        AppState::reset();
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = peak;
    state.counters["grew_MB"] = grew;
    state.counters["held_MB"] = held;
    state.counters["pictures"] = count;
}

void BM_LoadPicturesFolderWithoutCache(benchmark::State& state) {
    library();
    timeFirstLoads(state, false);
}
BENCHMARK(BM_LoadPicturesFolderWithoutCache)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LoadThousandPicturesWithoutCache(benchmark::State& state) {
    library(1000);
    timeFirstLoads(state, false, 1000);
}
BENCHMARK(BM_LoadThousandPicturesWithoutCache)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LoadPicturesFolderWithCache(benchmark::State& state) {
    library();
    startRun(distinctPhotos);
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
