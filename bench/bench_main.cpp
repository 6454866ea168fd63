// Benchmarks of the model. Each file adds its own BENCHMARK()s; this main creates the
// application object that fonts and pictures need.

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include "BenchLibrary.h"
#include "app/StartupSettings.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    StartupSettings::beforeApplication(); // as the program runs
    QGuiApplication app(argc, argv);
    if (BenchLibrary::writeCacheIfAsked(argc, argv))
        return 0;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
