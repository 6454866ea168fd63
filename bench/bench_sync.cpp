// Preparing a folder synchronisation against a library of 10,000 songs (bench/make-library,
// loaded from the song cache): indexing the library, reading the chosen folder and sorting its
// songs. The chosen folder is a copy of the songs folder in which 100 songs (1 %) carry a
// later change stamp and a changed text: with their ids kept they are updated songs; under
// new ids each is scored against the whole library as a possible duplicate. Counters: peak_MB
// is the process's peak resident memory during the preparation (the loaded library included),
// and the sizes of the result lists. CHOR_BENCH_SONGS sets another number of songs.

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "BenchLibrary.h"
#include "PeakMemory.h"
#include "exchange/sync/SyncRun.h"
#include "exchange/sync/SyncTakeOver.h"
#include "library/LibraryFolders.h"
#include "library/LibraryLoading.h"
#include "library/SongCache.h"
#include "prefs/prefs.h"
#include "shell/AppState.h"

namespace {

void freshStart(const QString& root) {
    BenchLibrary::start(root);
}

// The library root (songs and their cache) and the chosen folders: "Sync" with 100 songs
// changed under their ids, "SyncNeu" with the same songs under new ids, "SyncNeuAllein" with
// only those 100.
struct SyncBench {
    QTemporaryDir tmp;
    QString root = tmp.path();
    QString folder(const char* name) const { return root + u'/' + QLatin1String(name); }

    SyncBench() {
        BenchLibrary::makeSongs(folder("Folien"));
        BenchLibrary::writeCacheApart(root);
        copyChanged(folder("Sync"), false);
        copyChanged(folder("SyncNeu"), true);
        copyChanged(folder("SyncNeuAllein"), true, true);
        copyChanged(folder("Sync1000"), false, true, 1000);
    }

    void copyChanged(const QString& target, bool newIds, bool changedOnly = false,
                     int changed = 100) const {
        QDir().mkpath(target);
        const QDir songs(folder("Folien"));
        const QStringList names = songs.entryList({QStringLiteral("*.rare")}, QDir::Files);
        const int step = std::max(1, int(names.size() / changed));
        for (int i = 0; i < names.size(); ++i) {
            const QString from = songs.filePath(names[i]);
            const QString to = QDir(target).filePath(names[i]);
            if (i % step != 0) {
                if (!changedOnly)
                    QFile::copy(from, to);
                continue;
            }
            QFile in(from);
            in.open(QIODevice::ReadOnly);
            QByteArray bytes = in.readAll();
            bytes.replace("<lastchanged>2026.1.1.0.0.0</lastchanged>",
                          "<lastchanged>2026.1.2.8.30.0</lastchanged>");
            bytes.replace("wir loben dich", "wir preisen dich");
            if (newIds)
                bytes.replace("<id>2026.1.1.0.0.0.", "<id>2026.1.2.8.30.0.");
            QFile out(to);
            out.open(QIODevice::WriteOnly);
            out.write(bytes);
        }
    }
};

SyncBench& bench() {
    static SyncBench b;
    return b;
}

void runPreparation(benchmark::State& state, const char* chosen) {
    SyncBench& b = bench();
    qint64 updated = 0, added = 0, duplicates = 0, candidates = 0;
    for (auto _ : state) {
        state.PauseTiming();
        freshStart(b.root);
        Library::readFirstFoils(nullptr);
        PeakMemory::reset();
        state.ResumeTiming();
        SyncRun run;
        run.foldr = b.folder(chosen);
        run.buildIDTree();
        run.openFoils();
        run.sync();
        updated = run.fAktualisiert.size();
        added = run.fNeu.size();
        duplicates = run.fAskChange.size();
        candidates = 0;
        for (const auto& chain : std::as_const(run.fAskChange))
            candidates += chain.size() - 1;
    }
    state.counters["library"] = double(App().folien.count());
    state.counters["updated"] = double(updated);
    state.counters["new"] = double(added);
    state.counters["duplicates"] = double(duplicates);
    state.counters["candidates"] = double(candidates);
    state.counters["peak_MB"] = PeakMemory::megabytes();
}

void BM_SyncPrepareChangedSongs(benchmark::State& state) {
    runPreparation(state, "Sync");
}
BENCHMARK(BM_SyncPrepareChangedSongs)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SyncPrepareChangedSongsUnderNewIds(benchmark::State& state) {
    runPreparation(state, "SyncNeu");
}
BENCHMARK(BM_SyncPrepareChangedSongsUnderNewIds)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

namespace {

// Sorting the 100 changed songs under new ids alone: what scoring each against the library
// costs.
void BM_SyncScoreNewIds(benchmark::State& state) {
    SyncBench& b = bench();
    freshStart(b.root);
    Library::readFirstFoils(nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        SyncRun run;
        run.foldr = b.folder("SyncNeuAllein");
        run.buildIDTree();
        run.openFoils();
        state.ResumeTiming();
        run.sync();
    }
}
BENCHMARK(BM_SyncScoreNewIds)->Unit(benchmark::kMillisecond)->Iterations(3);

// The first two steps alone, over the folder with the changed ids.
void BM_SyncIndexLibrary(benchmark::State& state) {
    SyncBench& b = bench();
    freshStart(b.root);
    Library::readFirstFoils(nullptr);
    for (auto _ : state) {
        SyncRun run;
        run.buildIDTree();
    }
}
BENCHMARK(BM_SyncIndexLibrary)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SyncReadFolder(benchmark::State& state) {
    SyncBench& b = bench();
    freshStart(b.root);
    Library::readFirstFoils(nullptr);
    for (auto _ : state) {
        SyncRun run;
        run.foldr = b.folder("SyncNeu");
        run.openFoils();
    }
}
BENCHMARK(BM_SyncReadFolder)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

namespace {

// Puts the library back as it was before a take-over: every backed-up song over its
// replacement (the backups are byte and time copies), and the backup folders gone.
void restoreLibrary(const QString& root) {
    const QDir backups(root + QStringLiteral("/SyncBackup"));
    for (const QString& name : backups.entryList(QDir::Files))
        std::rename(backups.filePath(name).toLocal8Bit().constData(),
                    (root + QStringLiteral("/Folien/") + name).toLocal8Bit().constData());
    QDir(backups).removeRecursively();
    QDir(root + QStringLiteral("/Folienbackup")).removeRecursively();
}

// Taking over the updated songs of a preparation as above: each written beside its library
// song with its backup copy, one sync per batch of rows, then each backup read back, the new
// song renamed into place and the row logged.
void runTakeOver(benchmark::State& state, const char* chosen) {
    SyncBench& b = bench();
    qint64 taken = 0;
    for (auto _ : state) {
        state.PauseTiming();
        freshStart(b.root);
        Library::readFirstFoils(nullptr);
        SyncRun run;
        run.foldr = b.folder(chosen);
        run.buildIDTree();
        run.openFoils();
        run.sync();
        const QList<bool> ticked(run.fAktualisiert.size(), true);
        state.ResumeTiming();
        SyncTakeOver(run).takeOverUpdated(ticked);
        state.PauseTiming();
        taken = run.stat_copy;
        restoreLibrary(b.root);
        state.ResumeTiming();
    }
    state.counters["taken_over"] = double(taken);
}

void BM_SyncTakeOverUpdatedSongs(benchmark::State& state) {
    runTakeOver(state, "Sync");
}
BENCHMARK(BM_SyncTakeOverUpdatedSongs)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same for 1,000 updated songs (a folder holding only those).
void BM_SyncTakeOver1000UpdatedSongs(benchmark::State& state) {
    runTakeOver(state, "Sync1000");
}
BENCHMARK(BM_SyncTakeOver1000UpdatedSongs)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
