#include <benchmark/benchmark.h>

#include "shell/Constant.h"

// The search key is built for every title and the whole text of every song at load.
static void BM_SearchKeyOfASongText(benchmark::State& state) {
    QString text;
    for (int i = 0; i < 40; ++i)
        text += QStringLiteral("Großer Gott, wir loben dich; Herr, wir preisen deine Stärke!\n");
    for (auto _ : state)
        benchmark::DoNotOptimize(Constant::convertSearchTitle(text));
}
BENCHMARK(BM_SearchKeyOfASongText);
