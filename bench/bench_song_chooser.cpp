// The song chooser's list on a large library: building its song table once, and one refill of
// the list's rows for an empty search (every title), a title search, a full-text search and a
// book-number search. The library is the one the song search benchmarks make and load
// ("search-library-<N>", CHOR_BENCH_SONGS songs, default 10,000), or CHOR_BENCH_LIBRARY.

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include "BenchLibrary.h"
#include "showeditor/SongChooserTable.h"

namespace {

struct Loaded {
    Loaded() {
        const QString given = qEnvironmentVariable("CHOR_BENCH_LIBRARY");
        BenchLibrary::start(given.isEmpty() ? BenchLibrary::generated() : given);
        Library::readFirstFoils(nullptr);
        table = SongChooserTable::build(App().folien);
    }
    SongChooserTable table;
};

Loaded& loaded() {
    static Loaded l;
    return l;
}

void BM_ChooserTableBuild(benchmark::State& state) {
    loaded();
    for (auto _ : state)
        benchmark::DoNotOptimize(SongChooserTable::build(App().folien));
    state.counters["rows"] = double(loaded().table.table().size());
}

void BM_ChooserRefill(benchmark::State& state, const QString& text, bool fullText) {
    const Loaded& l = loaded();
    qsizetype rows = 0;
    for (auto _ : state)
        rows = l.table.rows(text, fullText, {}).size();
    state.counters["rows"] = double(rows);
}

const bool registered = [] {
    benchmark::RegisterBenchmark("Chooser/table", BM_ChooserTableBuild)
        ->Unit(benchmark::kMillisecond);
    const struct {
        const char* name;
        const char* text;
        bool fullText;
    } refills[] = {{"Chooser/refill/<empty>", "", false},
                   {"Chooser/refill/title", "Gnade", false},
                   {"Chooser/refill/fulltext", "Halleluja", true},
                   {"Chooser/refill/number", "123", false}};
    for (const auto& r : refills)
        benchmark::RegisterBenchmark(r.name, BM_ChooserRefill, QString::fromUtf8(r.text),
                                     r.fullText)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
