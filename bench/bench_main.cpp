// Benchmarks of the model. Each file adds its own BENCHMARK()s; this main creates the
// application object that fonts and pictures need.

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include "display/GlyphCache.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    GlyphCache::allowLargeGlyphs(); // as the program draws
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
