// A running presentation on the real output window at 1920 × 1080: a song item of six
// strophes in the standard layout with title, song book, copyright and content, outline 0 or 2.

#include <QApplication>
#include <QKeyEvent>
#include <benchmark/benchmark.h>

#include "RunningShow.h"
#include "slides/TextLayer.h"

// Right arrow typed into the output window until its canvas has painted the next strophe;
// every strophe's fit is made before.
static void BM_PresentationKeyToFrame1920x1080(benchmark::State& state) {
    RunningShow run(qint32(state.range(0)));
    for (int i = 0; i < 6; ++i)
        run.pres->MoveRare(false);
    run.pres->goToSi(0, 0, false);
    for (auto _ : state) {
        if (run.pres->rareNr() >= 5) {
            state.PauseTiming();
            run.pres->goToSi(0, 0, false);
            state.ResumeTiming();
        }
        QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QApplication::sendEvent(run.output, &right);
    }
    state.counters["fitting_passes"] = run.passes(0);
}
BENCHMARK(BM_PresentationKeyToFrame1920x1080)
    ->Arg(0)
    ->Arg(2)
    ->ArgName("outline")
    ->Unit(benchmark::kMillisecond);

// The output drawn again on the same strophe, as a countdown has it every 100 ms.
static void BM_PresentationRedraw1920x1080(benchmark::State& state) {
    RunningShow run(qint32(state.range(0)));
    run.pres->MoveRare(false);
    for (auto _ : state)
        run.pres->aktuaScreen();
}
BENCHMARK(BM_PresentationRedraw1920x1080)
    ->Arg(0)
    ->Arg(2)
    ->ArgName("outline")
    ->Unit(benchmark::kMillisecond);

// The step into the next song item while its fit is not made yet: the first fit.
static void BM_PresentationNextSongFirstFit1920x1080(benchmark::State& state) {
    RunningShow run(qint32(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        run.pres->goToSi(0, 0, false);
        run.song(1)->updatedStyle();
        TextLayers::clearCache();
        state.ResumeTiming();
        run.pres->MoveSI(false);
    }
    state.counters["fitting_passes"] = run.passes(1);
}
BENCHMARK(BM_PresentationNextSongFirstFit1920x1080)
    ->Arg(0)
    ->Arg(2)
    ->ArgName("outline")
    ->Unit(benchmark::kMillisecond);
