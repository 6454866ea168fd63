// Benchmarks with the program's real windows on Qt's offscreen platform. The screen is a
// single 1920 × 1080 one (bench/gui/screen-1920x1080.json) unless QT_QPA_PLATFORM says
// otherwise. Each file adds its own BENCHMARK()s.

#include <QApplication>
#include <benchmark/benchmark.h>

#include "../BenchLibrary.h"
#include "app/StartupSettings.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM",
                "offscreen:configfile=" CHOR_SOURCE_DIR "/bench/gui/screen-1920x1080.json");
    StartupSettings::beforeApplication(); // as the program runs
    QApplication app(argc, argv);
    if (BenchLibrary::writeCacheIfAsked(argc, argv))
        return 0;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
