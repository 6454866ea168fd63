/*
 * Keeps what a draw callback paints as runs of premultiplied pixels, so that a later draw with the
 * same key only blends them in. On a miss drawCached points the display at a painter on a
 * transparent scratch image, and the drawing code reports the areas it touches through recordArea.
 * takeRuns then turns those areas into a layer and clears them, and compose puts the layer on the
 * target. Outlined lines are computed from one drawing of the letters. Scratch image and recording
 * state are shared by all calls, so one layer is recorded at a time.
 */
#include "slides/TextLayer.h"

#include <QFont>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "display/cDisplay.h"
#include "platform/BudgetCache.h"
#include "slides/LargeText.h"
#include "slides/PremultipliedPixel.h"

namespace TextLayers {

namespace {

// False while a StraightforwardScope lives; layers and quick outlines are both off then.
bool enabled_ = true;

// Layers of all song foils together stay below this; a full-screen foil takes a few MB.
constexpr qint64 kBudgetBytes = 64ll * 1024 * 1024;

// The painted pixels of one layer as runs on the target's rows.
struct Layer {
    struct Run {
        qint32 y, x, length;
        qint32 offset; // into pixels
        // Set when the whole run has alpha 255, so it can be copied without blending.
        bool opaque;
    };
    QList<Run> runs;
    std::vector<quint32> pixels;
    QFont font; // the painter's font and pen as the draw left them
    QPen pen;

    qint64 bytes() const {
        // With 20 bytes a run and 4 a pixel, 100 runs holding 5000 pixels weigh 2000 + 20000 + 256
        // = 22256; the fixed part gives even a layer without ink some weight.
        return qint64(runs.size()) * qint64(sizeof(Run)) +
               qint64(pixels.size()) * qint64(sizeof(quint32)) + 256;
    }
};

qint64 weighLayer(const Layer& layer) {
    return layer.bytes();
}

BudgetCache<QByteArray, Layer>& cache() {
    static BudgetCache<QByteArray, Layer> c(kBudgetBytes, weighLayer);
    return c;
}

// The transparent image layers are drawn into; only the areas drawn are cleared again.
QImage& scratch(const QSize& size) {
    // Reused without clearing while the size stays the same, which relies on takeRuns leaving
    // every recorded area transparent.
    static QImage image;
    if (image.size() != size) {
        image = QImage(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
    }
    return image;
}

// Set only while drawCached runs its callback; a non-null value also marks a nested call.
QPainter* recording_ = nullptr;
QRect recorded_;

bool composableImage(const QPainter& p) {
    const QPaintDevice* device = p.device();
    if (!device || device->devType() != QInternal::Image)
        return false;
    // Qt smooths text edges with a gamma on opaque images but not on images with alpha, so
    // only a target of the layers' own format gets the same pixels from them.
    const auto format = static_cast<const QImage*>(device)->format();
    // compose writes to the pixels directly, past the painter, so a shift, scale, other blend mode
    // or opacity would have no effect on a layer.
    return format == QImage::Format_ARGB32_Premultiplied &&
           p.worldTransform().type() == QTransform::TxNone &&
           p.compositionMode() == QPainter::CompositionMode_SourceOver && p.opacity() == 1.0;
}

// Source-over on premultiplied pixels: half-covered red (alpha 128, red 128) on opaque white keeps
// 127 of each white byte and gives red 255, green and blue 127. Run positions are absolute and not
// checked against the target, which must be as large as the one the layer was recorded for.
void compose(const Layer& layer, QImage& target) {
    for (const Layer::Run& run : layer.runs) {
        auto* d = reinterpret_cast<quint32*>(target.scanLine(run.y)) + run.x;
        const quint32* s = layer.pixels.data() + run.offset;
        if (run.opaque) {
            std::memcpy(d, s, size_t(run.length) * sizeof(quint32));
            continue;
        }
        for (qint32 i = 0; i < run.length; ++i)
            d[i] = s[i] + PremultipliedPixel::byteMul(d[i], 255 - qAlpha(s[i]));
    }
}

// Takes the painted pixels of `area` from the scratch image as runs and clears the area.
Layer takeRuns(QImage& image, const QRect& area) {
    Layer layer;
    const QRect r = area & image.rect();
    if (r.isEmpty())
        return layer;
    // Room for a quarter of the area is only a starting guess; the vector grows when more is
    // covered.
    layer.pixels.reserve(size_t(r.width()) * size_t(r.height()) / 4);
    constexpr quint32 opaque = 0xff000000u; // a premultiplied pixel is opaque from here on
    for (int y = r.top(); y <= r.bottom(); ++y) {
        quint32* row = reinterpret_cast<quint32*>(image.scanLine(y)) + r.left();
        const int width = r.width();
        int x = 0;
        for (;;) {
            while (x < width && row[x] == 0)
                ++x;
            if (x == width)
                break;
            const int start = x;
            // A run ends at a transparent pixel or where opacity changes: alphas 0, 64, 255, 255,
            // 0 give a blended run of one pixel and an opaque run of two, at offsets 0 and 1.
            const bool isOpaque = row[x] >= opaque;
            if (isOpaque)
                while (x < width && row[x] >= opaque)
                    ++x;
            else
                while (x < width && row[x] != 0 && row[x] < opaque)
                    ++x;
            layer.runs.append(
                {y, r.left() + start, x - start, qint32(layer.pixels.size()), isOpaque});
            layer.pixels.insert(layer.pixels.end(), row + start, row + x);
        }
        // Clears the row only after its pixels are copied, ready for the next layer.
        std::memset(row, 0, size_t(width) * sizeof(quint32));
    }
    layer.pixels.shrink_to_fit();
    return layer;
}

// Points the display's layers at another painter for as long as it lives.
class ForegroundSwap {
public:
    ForegroundSwap(cDisplay& d, QPainter* painter)
        : d_(d), foreground_(d.foreground), background_(d.background) {
        d.foreground = painter;
        d.background = painter;
    }
    // Restoring in the destructor also covers a callback that throws.
    ~ForegroundSwap() {
        d_.foreground = foreground_;
        d_.background = background_;
    }
    ForegroundSwap(const ForegroundSwap&) = delete;
    ForegroundSwap& operator=(const ForegroundSwap&) = delete;

private:
    cDisplay& d_;
    QPainter* foreground_;
    QPainter* background_;
};

// The outline and the letters of one line over its coverage mask, premultiplied.
QImage outlinedLine(const QImage& mask, qint32 n, const QColor& text, const QColor& outline) {
    const int w = mask.width();
    const int h = mask.height();
    const float oa = float(outline.alphaF());
    // What one outline copy leaves uncovered at each pixel.
    std::vector<float> q(size_t(w) * size_t(h));
    std::vector<float> column(q.size());
    for (int y = 0; y < h; ++y) {
        const auto* m = reinterpret_cast<const quint32*>(mask.constScanLine(y));
        for (int x = 0; x < w; ++x)
            q[size_t(y) * w + x] = 1.0f - oa * (qAlpha(m[x]) / 255.0f);
    }
    // Rows with ink: only near them is anything covered.
    std::vector<char> rowInk(size_t(h), 0);
    for (int y = 0; y < h; ++y) {
        const float* row = q.data() + size_t(y) * w;
        rowInk[size_t(y)] = std::any_of(row, row + w, [](float v) { return v < 1.0f; });
    }
    // The products over the square of shifts, column by column, then along the rows.
    std::vector<char> rowNear(size_t(h), 0);
    for (int y = 0; y < h; ++y) {
        for (int yy = std::max(0, y - n); yy <= std::min(h - 1, y + n); ++yy)
            rowNear[size_t(y)] |= rowInk[size_t(yy)];
        float* col = column.data() + size_t(y) * w;
        if (!rowNear[size_t(y)]) {
            std::fill(col, col + w, 1.0f);
            continue;
        }
        const int y0 = std::max(0, y - n);
        const int y1 = std::min(h - 1, y + n);
        // Starts with the first row in reach; rows beyond the mask are left out, which counts them
        // as fully open.
        std::copy(q.data() + size_t(y0) * w, q.data() + size_t(y0 + 1) * w, col);
        for (int yy = y0 + 1; yy <= y1; ++yy) {
            const float* row = q.data() + size_t(yy) * w;
            for (int x = 0; x < w; ++x)
                col[x] *= row[x];
        }
    }
    const float tr = float(text.redF()), tg = float(text.greenF()), tb = float(text.blueF());
    const float ta = float(text.alphaF());
    const float orr = float(outline.redF()), og = float(outline.greenF()),
                ob = float(outline.blueF());
    // Rounds to the nearest byte: 0.5 gives 128.
    auto toByte = [](float v) { return quint32(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
    std::vector<float> product(static_cast<size_t>(w));
    for (int y = 0; y < h; ++y) {
        auto* o = reinterpret_cast<quint32*>(out.scanLine(y));
        if (!rowNear[size_t(y)]) {
            std::memset(o, 0, size_t(w) * sizeof(quint32));
            continue;
        }
        const auto* m = reinterpret_cast<const quint32*>(mask.constScanLine(y));
        const float* col = column.data() + size_t(y) * w;
        std::fill(product.begin(), product.end(), 1.0f);
        for (int dx = -n; dx <= n; ++dx) {
            // The bounds keep x + dx inside the row: with w = 10, dx = -2 runs x from 2 to 9 and
            // dx = 2 from 0 to 7.
            const int from = std::max(0, -dx);
            const int to = std::min(w, w - dx);
            for (int x = from; x < to; ++x)
                product[size_t(x)] *= col[x + dx];
        }
        // Where one copy leaves 0.5 open and the whole square 0.125, the shifted copies alone
        // leave 0.125 / 0.5 = 0.25, so the outline covers 0.75.
        const float* self = q.data() + size_t(y) * w;
        for (int x = 0; x < w; ++x) {
            const float p = product[size_t(x)];
            const quint32 alpha = qAlpha(m[x]);
            if (p == 1.0f && alpha == 0) {
                o[x] = 0;
                continue;
            }
            const float c = alpha / 255.0f;
            // The copy without shift is no outline copy: divide it out where it lets any
            // light through; where it covers fully, the letters cover the outline anyway.
            const float covered =
                self[x] > 1.0f / 1024.0f ? std::clamp(1.0f - p / self[x], 0.0f, 1.0f) : 1.0f;
            // The letters lie over the outline, which shows only through what they leave open:
            // opaque text at half coverage on a full outline gives 0.5 + 0.5, alpha 255 and an
            // even mix of both colours.
            const float tc = ta * c;
            const float under = covered * (1.0f - tc);
            o[x] = (toByte(tc + under) << 24) | (toByte(tr * tc + orr * under) << 16) |
                   (toByte(tg * tc + og * under) << 8) | toByte(tb * tc + ob * under);
        }
    }
    return out;
}

} // namespace

bool enabled() {
    return enabled_;
}

// Remembers the earlier value, so after nested scopes only the end of the outermost one can turn
// layers on again.
StraightforwardScope::StraightforwardScope() : was_(enabled_) {
    enabled_ = false;
}

StraightforwardScope::~StraightforwardScope() {
    enabled_ = was_;
}

bool quickOutlines(const QPainter& painter) {
    return enabled_ && composableImage(painter);
}

QPainter* recordingPainter() {
    return recording_;
}

void recordArea(const QRect& area) {
    // Grows to the bounding rectangle of all areas; the first one replaces the null rectangle.
    recorded_ |= area;
}

void drawOutlinedLine(QPainter& painter, const QString& text, qint32 x, qint32 y,
                      qint32 outlineWidth, const QColor& outlineColor, const QRect& area) {
    if (area.isEmpty())
        return;
    QImage mask(area.size(), QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        QPainter m(&mask);
        // Hints and font come from the target's painter so that the letters get the same shape and
        // edges.
        m.setRenderHints(painter.renderHints());
        m.setFont(painter.font());
        // Only the mask's alpha is read later; the real colours come in with outlinedLine.
        m.setPen(Qt::white);
        // The baseline moves with the area's corner: (100, 60) in an area starting at (90, 40)
        // becomes (10, 20) in the mask.
        LargeText::drawLine(m, QPointF(x - area.x(), y - area.y()), text);
    }
    painter.drawImage(area.topLeft(),
                      outlinedLine(mask, outlineWidth, painter.pen().color(), outlineColor));
}

// The callback is skipped on a hit, so the key must change with everything that alters the
// picture, the target's size included, and the callback must have no effect the caller needs
// beyond pixels, font and pen.
void drawCached(cDisplay& d, const QByteArray& key, const std::function<void()>& draw) {
    QPainter* target = d.foreground;
    // Draws directly where a layer would go wrong: a nested call would reuse the scratch image and
    // area in use, and compose knows nothing of a clip.
    if (!enabled_ || recording_ || !target || target->hasClipping() || !composableImage(*target)) {
        draw();
        return;
    }
    // The cast holds because composableImage has found the device to be an image.
    auto& image = *static_cast<QImage*>(target->device());
    if (const Layer* kept = cache().find(key)) {
        compose(*kept, image);
        // Drawing leaves its last font and pen on the painter, so a hit has to leave the same
        // ones.
        target->setFont(kept->font);
        target->setPen(kept->pen);
        return;
    }
    // The same size as the target, so recorded positions fit it unchanged.
    QImage& layerImage = scratch(image.size());
    Layer layer;
    {
        QPainter painter(&layerImage);
        painter.setRenderHints(target->renderHints());
        painter.setFont(target->font());
        painter.setPen(target->pen());
        // Declared after the painter and so undone before it goes: the display is never left
        // pointing at a destroyed painter.
        ForegroundSwap swap(d, &painter);
        recording_ = &painter;
        recorded_ = QRect();
        try {
            draw();
        } catch (...) {
            // A painter left here would make every later call draw directly, and ink left in the
            // scratch image would turn up in a later layer.
            recording_ = nullptr;
            painter.end();
            takeRuns(layerImage, recorded_);
            throw;
        }
        recording_ = nullptr;
        layer.font = painter.font();
        layer.pen = painter.pen();
    }
    // Done after the block so that the painter has finished with the scratch image before its
    // pixels are taken and cleared.
    Layer runs = takeRuns(layerImage, recorded_);
    layer.runs = std::move(runs.runs);
    layer.pixels = std::move(runs.pixels);
    // The layer is moved into the cache, so the rest uses the kept one; a first draw thus goes
    // through the same compose as a repeat and gives the same pixels.
    const Layer& kept = cache().insert(key, std::move(layer));
    compose(kept, image);
    target->setFont(kept.font);
    target->setPen(kept.pen);
}

qsizetype cachedLayers() {
    return cache().size();
}

qint64 cachedBytes() {
    return cache().bytes();
}

void clearCache() {
    cache().clear();
}

} // namespace TextLayers
