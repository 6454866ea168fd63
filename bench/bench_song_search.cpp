// The main window's song search on a large library: one keystroke's rebuild of the song list
// (search text taken, rows ready in the model, sorted by "Name") for each term, and the
// building of the search index with the memory it takes.
//
// The library is bench/make-library's (CHOR_BENCH_SONGS songs, default 10,000), made once in
// "search-library-<N>" beside this program and loaded from its song cache, as the program
// starts. CHOR_BENCH_LIBRARY names another library root (holding its songs folder "Folien"),
// loaded as the program loads it; nothing is written there. CHOR_BENCH_TERMS names a file of
// terms (UTF-8, one a line) to search instead of the built-in ones.
//
// Each term gives two benchmarks with the counter `hits`, the songs listed:
//   "Search/<term>"       the keystroke that completes the term, typed after the search of the
//                         term without its last character (a single letter: after an empty
//                         field); "Search/<empty>" lists all songs;
//   "SearchFresh/<term>"  the whole term searched after an empty field (typed faster than the
//                         search's pause, or pasted).
// Run them alone with --benchmark_filter=^Search. The index is built and the rows ranked
// before any of them runs: "SearchIndex/build" times that, with the counter `index_MB`, the
// heap the index holds; "SearchIndex/rebuildAfterSave" the first rebuild after a song was
// saved through the song editor's path.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include "BenchLibrary.h"
#include "library/LibraryFolders.h"
#include "library/LibraryLoading.h"
#include "library/SongCache.h"
#include "library/SongChanges.h"
#include "library/cRareNode.h"
#include "mainwindow/SongList.h"
#include "mainwindow/SongListHost.h"
#include "prefs/prefs.h"
#include "shell/AppState.h"
#include "songeditor/SongEditorRules.h"

namespace {

// A title word typed letter by letter, a word found only in strophe texts (in every song, and
// in one song), a book number, a single letter and a term that matches nothing; the empty
// term lists all.
const QStringList builtInTerms = {QString(),
                                  QStringLiteral("g"),
                                  QStringLiteral("go"),
                                  QStringLiteral("got"),
                                  QStringLiteral("gott"),
                                  QStringLiteral("Gnade"),
                                  QStringLiteral("Halleluja"),
                                  QStringLiteral("Lied 1234"),
                                  QStringLiteral("123"),
                                  QStringLiteral("e"),
                                  QStringLiteral("Xylophon")};

QStringList terms() {
    const QString file = qEnvironmentVariable("CHOR_BENCH_TERMS");
    if (file.isEmpty())
        return builtInTerms;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        qFatal("CHOR_BENCH_TERMS: cannot read %s", qPrintable(file));
    }
    QStringList out;
    for (QString line : QString::fromUtf8(in.readAll()).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        out.append(line);
    }
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

using BenchLibrary::songCount;

void loadLibrary(const QString& root) {
    BenchLibrary::start(root);
    Library::readFirstFoils(nullptr);
}

// The main window as the benchmark plays it: no filter chosen, no row selected.
class BenchWindow final : public SongListHost {
public:
    void buecherAktua() override {}
    void kategorienAktua() override {}
    bool buecherAuswahl() const override { return false; }
    bool kategorienAuswahl() const override { return false; }
    bool folieinbuch(const cRareNode&) const override { return true; }
    bool folieinkategorie(const cRareNode&) const override { return true; }
    QString searchText() const override { return text; }
    int selectedRow() const override { return -1; }
    void selectRow(int) override {}
    void setCountText(const QString&) override {}
    QString text;
};

struct Loaded {
    Loaded() {
        const QString given = qEnvironmentVariable("CHOR_BENCH_LIBRARY");
        loadLibrary(given.isEmpty() ? BenchLibrary::generated() : given);
        list.model().sort(SongListModel::Name);
        // The first rebuild builds the index and ranks the rows by name; no term pays for it.
        list.sthchanged = true;
        list.aktuaFoils();
    }
    void search(const QString& text) {
        window.text = text;
        list.searchChanged = true;
        list.aktuaFoils();
    }
    BenchWindow window;
    SongList list{window};
};

Loaded& loaded() {
    static Loaded l;
    return l;
}

void BM_Search(benchmark::State& state, const QString& term, bool fresh) {
    Loaded& l = loaded();
    const QString before = fresh ? QString() : term.chopped(qMin<qsizetype>(1, term.size()));
    for (auto _ : state) {
        state.PauseTiming();
        // A number search leaves nothing to narrow from: a fresh search is not helped by the
        // hits of the same term in the iteration before.
        if (fresh)
            l.search(QStringLiteral("0"));
        l.search(before);
        state.ResumeTiming();
        l.search(term);
    }
    state.counters["hits"] = double(l.list.listed());
    state.counters["rows"] = double(l.list.model().rowCount());
    state.counters["songs"] = double(App().folien.count());
}

void BM_SearchIndexBuild(benchmark::State& state) {
    loaded();
    double bytes = 0;
    for (auto _ : state) {
        // Heap and mapped blocks: the full texts lie in one large block of their own.
        const auto held = [] {
            const struct mallinfo2 m = mallinfo2();
            return m.uordblks + m.hblkhd;
        };
        const size_t before = held();
        auto index = std::make_unique<SongSearchIndex>();
        SongIndexSnapshotPtr snapshot = index->sync(App().folien);
        // The sort keys of the "Name" column, made by the first rebuild.
        snapshot->prepareSort(SongListModel::Name);
        snapshot->prepareSort(SongListModel::Buch);
        bytes = double(held() - before);
        state.PauseTiming();
        snapshot.reset();
        index.reset();
        state.ResumeTiming();
    }
    state.counters["index_MB"] = bytes / (1024.0 * 1024.0);
}

// The rebuild after one song was saved, as the song editor saves it: the entry takes a copy
// of the saved song in place (SongChanges::saved, the entry's setRare) and copies its data,
// its full text a new string equal to the one before; then the list is rebuilt and the rows
// ranked again. Only the rebuild is timed. A song read again from a newer file takes the same
// path (the entry takes the song in place), so it needs no benchmark of its own.
void BM_SearchAfterSave(benchmark::State& state) {
    Loaded& l = loaded();
    l.window.text.clear();
    const cRareNodePtr saved = App().folien.entries().value(App().folien.count() / 2).value;
    const cFoliePtr song = saved ? saved->rare() : nullptr;
    if (!song) {
        state.SkipWithError("the song to save could not be read");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        SongChanges::saved(saved->filename(), SongEditorRules::songCopy(*song));
        state.ResumeTiming();
        l.list.sthchanged = true;
        l.list.aktuaFoils();
    }
    state.counters["songs"] = double(App().folien.count());
}

const bool registered = [] {
    for (const bool fresh : {false, true})
        for (const QString& term : terms()) {
            if (fresh && term.size() < 2)
                continue; // the same as its keystroke
            const std::string name = (fresh ? "SearchFresh/" : "Search/") +
                                     (term.isEmpty() ? std::string("<empty>") : term.toStdString());
            benchmark::RegisterBenchmark(name.c_str(), BM_Search, term, fresh)
                ->Unit(benchmark::kMillisecond);
        }
    benchmark::RegisterBenchmark("SearchIndex/rebuildAfterSave", BM_SearchAfterSave)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SearchIndex/build", BM_SearchIndexBuild)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3);
    return true;
}();

} // namespace
