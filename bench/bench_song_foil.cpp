#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <optional>

#include "BenchHymn.h"
#include "display/cDisplay.h"
#include "display/cShowDrawParams.h"
#include "prefs/prefs.h"
#include "slides/LargeText.h"
#include "slides/TextLayer.h"
#include "slides/cSBook.h"
#include "slides/cSCopyright.h"
#include "slides/cSLiedFolie.h"
#include "slides/cSTitle.h"
#include "slides/cSVorlContent.h"
#include "song/FontTextMeasurer.h"

// Argument "layers" 0: the plain draw (every line and outline copy drawn by the painter, no
// kept layers), the figures from before the layers, measured in the same run; 1: quick
// outlines and kept layers. Argument "glyphs" 0: letters above Qt's glyph cache size filled
// as paths by Qt, 1: composed from kept glyph coverages, as the program draws.

namespace {

void styleBox(cSOneStyleText& box, double x, double y, double w, double h, qint32 size,
              qint32 outline) {
    box.font = QStringLiteral("Verdana");
    box.farbe = Qt::white;
    box.rahmen = outline;
    box.VorschauRahmen = outline;
    box.x = x;
    box.y = y;
    box.realwidth = w;
    box.realheight = h;
    box.size = size;
}

// One rare of the song as a show item draws it: title, book, copyright and content box of a
// 1920 × 1080 output.
struct Foil {
    explicit Foil(qint32 outline, bool longFirst = false)
        : image(1920, 1080, QImage::Format_ARGB32_Premultiplied), foil(benchHymn(longFirst)) {
        image.fill(Qt::black);
        painter.begin(&image);
        display.foreground = &painter;
        display.background = &painter;
        display.StartNewItem();
        styleBox(title, 5, 3, 90, 10, 40, outline);
        styleBox(content, 5, 15, 90, 70, 40, outline);
        styleBox(copyright, 5, 88, 60, 5, 14, outline);
        styleBox(book, 70, 88, 25, 10, 14, outline);
        copyright.einblendezeit = -1;
        params.drawPreview = 1;
        prefs::setDefaults(); // the fitting limits: 20 % larger, 30 % smaller, steps of 3
    }
    void draw(qint32 step) {
        for (cSObject* box : {static_cast<cSObject*>(&title), static_cast<cSObject*>(&book),
                              static_cast<cSObject*>(&copyright), static_cast<cSObject*>(&content)})
            foil.draw(display, 19.2, 10.8, box, step, &params);
    }
    qint32 passes() const {
        const auto* fit = foil.fitFor(FontTextMeasurer::toPixels(90 * 19.2), qint32(70 * 10.8));
        return fit ? fit->passes : 0;
    }

    QImage image;
    QPainter painter;
    cDisplay display;
    cShowDrawParams params;
    cSTitle title;
    cSVorlContent content;
    cSCopyright copyright;
    cSBook book;
    cSLiedFolie foil;
};

} // namespace

// The first draw after the fit was dropped: fitting loop, final layout and drawing, with no
// glyph of the large letters rendered yet.
static void BM_SongFoilFirstDraw1920x1080(benchmark::State& state) {
    std::optional<TextLayers::StraightforwardScope> plain;
    if (state.range(1) == 0)
        plain.emplace();
    std::optional<LargeText::QtDrawScope> paths;
    if (state.range(2) == 0)
        paths.emplace();
    TextLayers::clearCache();
    Foil f(qint32(state.range(0)));
    for (auto _ : state) {
        f.foil.updatedStyle();
        TextLayers::clearCache();
        LargeText::clearCache();
        f.draw(0);
    }
    state.counters["fitting_passes"] = f.passes();
}
BENCHMARK(BM_SongFoilFirstDraw1920x1080)
    ->ArgsProduct({{0, 2}, {0, 1}, {0, 1}})
    ->ArgNames({"outline", "layers", "glyphs"})
    ->Unit(benchmark::kMillisecond);

// Stepping on through the song and back: the fit is kept; with layers, once every rare was
// shown, nothing is drawn anew.
static void BM_SongFoilRedraw1920x1080(benchmark::State& state) {
    std::optional<TextLayers::StraightforwardScope> plain;
    if (state.range(1) == 0)
        plain.emplace();
    std::optional<LargeText::QtDrawScope> paths;
    if (state.range(2) == 0)
        paths.emplace();
    TextLayers::clearCache();
    Foil f(qint32(state.range(0)));
    f.draw(0);
    qint32 step = 0;
    for (auto _ : state) {
        f.draw(step);
        step = (step + 1) % 6;
    }
    state.counters["fitting_passes"] = f.passes();
}
BENCHMARK(BM_SongFoilRedraw1920x1080)
    ->ArgsProduct({{0, 2}, {0, 1}, {0, 1}})
    ->ArgNames({"outline", "layers", "glyphs"})
    ->Unit(benchmark::kMillisecond);

// A song too tall for the box: the fitting loop lowers the size pass by pass.
static void BM_SongFoilFirstDrawReduced1920x1080(benchmark::State& state) {
    std::optional<TextLayers::StraightforwardScope> plain;
    if (state.range(1) == 0)
        plain.emplace();
    TextLayers::clearCache();
    Foil f(qint32(state.range(0)), true);
    for (auto _ : state) {
        f.foil.updatedStyle();
        TextLayers::clearCache();
        LargeText::clearCache();
        f.draw(0);
    }
    state.counters["fitting_passes"] = f.passes();
}
BENCHMARK(BM_SongFoilFirstDrawReduced1920x1080)
    ->ArgsProduct({{0, 2}, {0, 1}})
    ->ArgNames({"outline", "layers"})
    ->Unit(benchmark::kMillisecond);
