// The control window's preview refreshed from the 1920 × 1080 output picture of a fitted song
// foil into its 409 × 306 canvas: the live copy (normal mode) and, with the output black, the
// "Vorschaubild" rendering of the current foil. It runs between two key presses.

#include <QPainter>
#include <benchmark/benchmark.h>

#include "RunningShow.h"
#include "presentation/ControlPreview.h"

static void BM_ControlPreviewRefresh409x306(benchmark::State& state) {
    const int type = int(state.range(0));
    RunningShow run(0);
    if (type == ControlPreview::PreviewImage)
        run.pres->drawModeActionHandler(1);
    ControlPreview preview;
    QImage canvas(409, 306, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter g(&canvas);
        preview.paint(g, canvas.size(), true, run.pres.get(), type);
    }
}
BENCHMARK(BM_ControlPreviewRefresh409x306)
    ->Arg(ControlPreview::LiveImage)
    ->Arg(ControlPreview::PreviewImage)
    ->ArgName("type")
    ->Unit(benchmark::kMillisecond);
