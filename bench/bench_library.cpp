// The song library's start with 10,000 songs (written by bench/make-library): the first load
// without the song cache (every file parsed), with the cache (no file opened), and the rescan
// on activation when nothing changed. Counters: peak_MB is the process's peak resident memory
// (reset before each run; run each benchmark in its own process with --benchmark_filter for
// a true figure); all_threads_cpu_ms the CPU time of every thread of the process during a
// load. CHOR_BENCH_SONGS sets another number of songs.

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "BenchLibrary.h"
#include "PeakMemory.h"
#include "library/LibraryFolders.h"
#include "library/LibraryLoading.h"
#include "library/SongCache.h"
#include "prefs/prefs.h"
#include "shell/AppState.h"

namespace {

// A library root with the generated songs, made once for all benchmarks.
const QString& libraryRoot() {
    static QTemporaryDir tmp;
    static const QString root = [] {
        BenchLibrary::makeSongs(tmp.path() + QStringLiteral("/Folien"));
        return tmp.path();
    }();
    return root;
}

// CPU seconds the whole process has used, every thread counted.
double processCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

QString cacheFile() {
    return QDir(libraryRoot()).filePath(SongCache::fileName);
}

void freshStart() {
    BenchLibrary::start(libraryRoot());
}

void BM_LibraryLoadWithoutCache(benchmark::State& state) {
    QFile::remove(cacheFile());
    double cpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        freshStart();
        PeakMemory::reset();
        const double before = processCpuSeconds();
        state.ResumeTiming();
        Library::readFirstFoils(nullptr);
        state.PauseTiming();
        cpu += processCpuSeconds() - before;
        state.ResumeTiming();
    }
    state.counters["songs"] = double(App().folien.count());
    // CPU time of all threads per load: above the wall time when the reading runs in parallel.
    state.counters["all_threads_cpu_ms"] = 1000.0 * cpu / double(state.iterations());
    state.counters["peak_MB"] = PeakMemory::megabytes();
}
BENCHMARK(BM_LibraryLoadWithoutCache)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LibraryLoadWithCache(benchmark::State& state) {
    BenchLibrary::writeCacheApart(libraryRoot());
    for (auto _ : state) {
        state.PauseTiming();
        freshStart();
        PeakMemory::reset();
        state.ResumeTiming();
        Library::readFirstFoils(nullptr);
    }
    state.counters["songs"] = double(App().folien.count());
    state.counters["peak_MB"] = PeakMemory::megabytes();
    state.counters["cache_KB"] = double(QFileInfo(cacheFile()).size()) / 1024.0;
}
BENCHMARK(BM_LibraryLoadWithCache)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LibraryRescanNothingChanged(benchmark::State& state) {
    freshStart();
    Library::readFirstFoils(nullptr);
    App().fullyloaded = true;
    PeakMemory::reset();
    for (auto _ : state)
        Library::readFoils();
    state.counters["peak_MB"] = PeakMemory::megabytes();
}
BENCHMARK(BM_LibraryRescanNothingChanged)->Unit(benchmark::kMillisecond);

void BM_SongCacheWrite(benchmark::State& state) {
    freshStart();
    Library::readFirstFoils(nullptr);
    for (auto _ : state)
        Library::bibliothekSave();
}
BENCHMARK(BM_SongCacheWrite)->Unit(benchmark::kMillisecond);

} // namespace
