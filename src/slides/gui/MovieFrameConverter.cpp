/*
 * Turns a video frame into an RGB32 image of a requested size. convert maps the frame and hands it
 * to convertMapped, which scales planar and semi-planar YUV layouts with libyuv while still in
 * YUV, describes the result as Planes, and lets toRgb turn it into pixels through look-up tables.
 * BGRA layouts are scaled straight into the image, and whatever convertMapped declines goes
 * through Qt's own conversion. The object keeps its scratch planes and last tables between frames,
 * so calls on one object must not overlap.
 */
#include "slides/gui/MovieFrameConverter.h"

#include <QVideoFrame>
#include <algorithm>
#include <cmath>
#include <libyuv.h>

namespace {

// Rounds up, so an odd width or height keeps a chroma sample for its last pixel: 5 pixels need 3
// samples, as pixel 4 reads sample 2.
int half(int n) {
    return (n + 1) / 2;
}

// R'G'B' from Y'CbCr: the luma and chroma weights of a matrix (Kr, Kb).
struct LumaWeights {
    double kr, kb;
};

LumaWeights weightsOf(QVideoFrameFormat::ColorSpace matrix) {
    switch (matrix) {
    case QVideoFrameFormat::ColorSpace_BT709:
        return {0.2126, 0.0722};
    case QVideoFrameFormat::ColorSpace_BT2020:
        return {0.2627, 0.0593};
    default:
        return {0.299, 0.114};
    }
}

// Keeps a sum in 0..255; the sums of the tables below stay within -384..639.
struct Clip {
    quint8 table[1024];
    Clip() {
        // Entry i stands for the value i - 384: entry 384 holds 0, entry 639 holds 255, and
        // entries outside that span are clamped.
        for (int i = 0; i < 1024; ++i)
            table[i] = quint8(std::clamp(i - 384, 0, 255));
    }
    // The shift must keep the sign: a sum of -18.5 becomes -19 and reads entry 365, which holds 0.
    // A sum outside the stated span would read beyond the table.
    quint8 operator()(int fixed) const { return table[(fixed >> 16) + 384]; }
};

const Clip clip;

} // namespace

// The contribution of each sample value to R, G and B, in 16.16 fixed point, for one matrix
// and range: a pixel is a few additions and three look-ups.
struct MovieFrameConverter::Tables {
    qint32 y[256], rv[256], gu[256], gv[256], bu[256];

    Tables(QVideoFrameFormat::ColorSpace matrix, bool full) {
        const LumaWeights k = weightsOf(matrix);
        // The three weights add up to 1, so green's follows from the other two.
        const double kg = 1.0 - k.kr - k.kb;
        // Limited range puts luma in 16..235 and chroma in 16..240, that is 219 and 224 steps,
        // stretched here to 255. Luma 235 gives (235 - 16) * 255 / 219 = 255.
        const double yScale = full ? 1.0 : 255.0 / 219.0, cScale = full ? 1.0 : 255.0 / 224.0;
        const double yOffset = full ? 0.0 : 16.0;
        const auto fixed = [](double v) { return qint32(std::lround(v * 65536.0)); };
        for (int i = 0; i < 256; ++i) {
            // Chroma is centred on 128, so a grey pixel adds nothing to any channel.
            const double c = (i - 128) * cScale;
            // Half a step up front, so that the shift rounds.
            y[i] = fixed((i - yOffset) * yScale + 0.5);
            rv[i] = fixed(2.0 * (1.0 - k.kr) * c);
            // Green comes from solving the luma equation for G, hence the division by its weight
            // and the negative sign of both chroma terms.
            gu[i] = fixed(-2.0 * k.kb * (1.0 - k.kb) / kg * c);
            gv[i] = fixed(-2.0 * k.kr * (1.0 - k.kr) / kg * c);
            bu[i] = fixed(2.0 * (1.0 - k.kb) * c);
        }
    }
};

// Constructor and destructor are defined here, after Tables, because destroying tables_ needs the
// complete type.
MovieFrameConverter::MovieFrameConverter() = default;
MovieFrameConverter::~MovieFrameConverter() = default;

// Rebuilds the tables only when matrix or range differs from the last call. The returned reference
// lasts until such a rebuild, so it should not be kept across frames.
const MovieFrameConverter::Tables& MovieFrameConverter::tablesFor(const QVideoFrameFormat& format) {
    const auto matrix = matrixFor(format);
    const bool full = isFullRange(format);
    if (!tables_ || tablesMatrix_ != matrix || tablesFull_ != full) {
        tables_ = std::make_unique<Tables>(matrix, full);
        tablesMatrix_ = matrix;
        tablesFull_ = full;
    }
    return *tables_;
}

// Expects planes that already have the size of the image, and an image with 32-bit pixels. Chroma
// is not interpolated: two neighbouring pixels share a sample, and so do two rows when
// chromaRowsHalved is set.
void MovieFrameConverter::toRgb(const Planes& p, const Tables& t, QImage& out) {
    const int width = out.width(), height = out.height();
    for (int row = 0; row < height; ++row) {
        const quint8* y = p.y + qsizetype(row) * p.yStride;
        const int crow = p.chromaRowsHalved ? row / 2 : row;
        const quint8* u = p.u + qsizetype(crow) * p.uStride;
        const quint8* v = p.v + qsizetype(crow) * p.vStride;
        auto* line = reinterpret_cast<quint32*>(out.scanLine(row));
        for (int x = 0; x < width; ++x) {
            // The step skips the other half of interleaved pairs: pixels 4 and 5 read offset 2
            // with step 1, and offset 4 with step 2.
            const int cx = (x >> 1) * p.chromaStep;
            const qint32 luma = t.y[y[x]];
            const qint32 r = luma + t.rv[v[cx]];
            const qint32 g = luma + t.gu[u[cx]] + t.gv[v[cx]];
            const qint32 b = luma + t.bu[u[cx]];
            line[x] = 0xff000000u | quint32(clip(r)) << 16 | quint32(clip(g)) << 8 | clip(b);
        }
    }
}

QVideoFrameFormat::ColorSpace MovieFrameConverter::matrixFor(const QVideoFrameFormat& format) {
    switch (format.colorSpace()) {
    case QVideoFrameFormat::ColorSpace_BT601:
    case QVideoFrameFormat::ColorSpace_BT709:
    case QVideoFrameFormat::ColorSpace_BT2020:
        return format.colorSpace();
    default:
        // Frames that name none of these matrices are judged by height: 720 rows or more count as
        // BT.709, fewer as BT.601.
        return format.frameHeight() >= 720 ? QVideoFrameFormat::ColorSpace_BT709
                                           : QVideoFrameFormat::ColorSpace_BT601;
    }
}

bool MovieFrameConverter::isFullRange(const QVideoFrameFormat& format) {
    // An unspecified range counts as limited.
    return format.colorRange() == QVideoFrameFormat::ColorRange_Full;
}

QImage MovieFrameConverter::convert(const QVideoFrame& source, const QSize& size) {
    if (!source.isValid() || size.isEmpty())
        return {};
    // Mapping needs a non-const frame, hence the handle of our own.
    QVideoFrame frame(source);
    if (!frame.map(QVideoFrame::ReadOnly))
        return {};
    QImage out(size, QImage::Format_RGB32);
    const bool done = !out.isNull() && convertMapped(frame, out);
    // Planes may point into the mapped memory, so unmapping waits until convertMapped has written
    // all pixels.
    frame.unmap();
    if (out.isNull())
        return {};
    if (done)
        return out;
    // Layouts the paths above do not know: Qt's conversion, then one scale.
    const QImage image = source.toImage().convertToFormat(QImage::Format_RGB32);
    if (image.isNull())
        return {};
    return image.size() == size
               ? image
               : image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Returns false for an unknown layout or a failed scale; convert then discards the image and takes
// the Qt path.
bool MovieFrameConverter::convertMapped(const QVideoFrame& frame, QImage& out) {
    const QVideoFrameFormat format = frame.surfaceFormat();
    const auto pixels = format.pixelFormat();
    const int sw = frame.width(), sh = frame.height();
    const int dw = out.width(), dh = out.height();
    const bool same = sw == dw && sh == dh;
    const auto bits = [&frame](int plane) { return static_cast<const quint8*>(frame.bits(plane)); };
    const auto stride = [&frame](int plane) { return frame.bytesPerLine(plane); };
    // The frame scaled in YUV goes to scratch planes of the target size: Y, then U and V (or
    // the interleaved pairs).
    const int cw = half(dw);
    const auto scratch = [this, dw, dh, cw](int chromaRows, int bytesPerSample) {
        // For a 5x3 target with halved chroma rows: 15 luma and 2 * 3 * 2 chroma samples, 27 in
        // all. The buffer only grows here, and growing moves it, so each layout asks once and for
        // everything it needs.
        const size_t bytes =
            size_t(bytesPerSample) * (size_t(dw) * dh + 2 * size_t(cw) * chromaRows);
        if (planes_.size() < bytes)
            planes_.resize(bytes);
        return planes_.data();
    };
    Planes p;
    switch (pixels) {
    case QVideoFrameFormat::Format_YUV420P:
    case QVideoFrameFormat::Format_YV12:
    case QVideoFrameFormat::Format_YUV422P: {
        const bool v12 = pixels == QVideoFrameFormat::Format_YV12;
        const bool is422 = pixels == QVideoFrameFormat::Format_YUV422P;
        // YV12 stores V before U, so planes and strides 1 and 2 swap. At equal size the mapped
        // planes are used directly, without a copy.
        p = {bits(0),
             bits(v12 ? 2 : 1),
             bits(v12 ? 1 : 2),
             stride(0),
             stride(v12 ? 2 : 1),
             stride(v12 ? 1 : 2),
             !is422,
             1};
        if (same)
            break;
        const int ch = is422 ? dh : half(dh);
        quint8* ny = scratch(ch, 1);
        quint8* nu = ny + size_t(dw) * dh;
        quint8* nv = nu + size_t(cw) * ch;
        const int failed =
            is422 ? libyuv::I422Scale(p.y, p.yStride, p.u, p.uStride, p.v, p.vStride, sw, sh, ny,
                                      dw, nu, cw, nv, cw, dw, dh, libyuv::kFilterBilinear)
                  : libyuv::I420Scale(p.y, p.yStride, p.u, p.uStride, p.v, p.vStride, sw, sh, ny,
                                      dw, nu, cw, nv, cw, dw, dh, libyuv::kFilterBilinear);
        if (failed)
            return false;
        p = {ny, nu, nv, dw, cw, cw, !is422, 1};
        break;
    }
    case QVideoFrameFormat::Format_NV12:
    case QVideoFrameFormat::Format_NV21: {
        const bool nv12 = pixels == QVideoFrameFormat::Format_NV12;
        const quint8 *y = bits(0), *uv = bits(1);
        int ys = stride(0), uvs = stride(1);
        if (!same) {
            quint8* ny = scratch(half(dh), 1);
            quint8* nuv = ny + size_t(dw) * dh;
            // The chroma pairs are scaled as pairs: their order does not matter here.
            if (libyuv::NV12Scale(y, ys, uv, uvs, sw, sh, ny, dw, nuv, 2 * cw, dw, dh,
                                  libyuv::kFilterBilinear))
                return false;
            y = ny, uv = nuv, ys = dw, uvs = 2 * cw;
        }
        // NV21 has V first in each pair, so the two start pointers swap; the step of 2 then stays
        // on one component.
        p = {y, nv12 ? uv : uv + 1, nv12 ? uv + 1 : uv, ys, uvs, uvs, true, 2};
        break;
    }
    case QVideoFrameFormat::Format_YUV420P10: {
        // Ten significant bits in the low bits of each 16-bit sample: scaled as they are, then
        // cut to eight bits.
        const auto* y = reinterpret_cast<const quint16*>(bits(0));
        const auto* u = reinterpret_cast<const quint16*>(bits(1));
        const auto* v = reinterpret_cast<const quint16*>(bits(2));
        const int ch = half(dh);
        // Three bytes per sample: two for the scaled 16-bit planes, one for the 8-bit planes that
        // follow them in the same buffer.
        auto* wide = reinterpret_cast<quint16*>(scratch(ch, 3));
        quint16 *ny = wide, *nu = ny + size_t(dw) * dh, *nv = nu + size_t(cw) * ch;
        // Strides come in bytes but libyuv counts 16-bit samples here, hence the halving.
        if (libyuv::I420Scale_16(y, stride(0) / 2, u, stride(1) / 2, v, stride(2) / 2, sw, sh, ny,
                                 dw, nu, cw, nv, cw, dw, dh, libyuv::kFilterBilinear))
            return false;
        auto* narrow = reinterpret_cast<quint8*>(nv + size_t(cw) * ch);
        quint8 *y8 = narrow, *u8 = y8 + size_t(dw) * dh, *v8 = u8 + size_t(cw) * ch;
        // A scale of 16384 is a quarter of 65536, so values are divided by 4: 940 becomes 235, and
        // the 8-bit tables fit.
        libyuv::Convert16To8Plane(ny, dw, y8, dw, 16384, dw, dh);
        libyuv::Convert16To8Plane(nu, cw, u8, cw, 16384, cw, ch);
        libyuv::Convert16To8Plane(nv, cw, v8, cw, 16384, cw, ch);
        p = {y8, u8, v8, dw, cw, cw, true, 1};
        break;
    }
    case QVideoFrameFormat::Format_BGRA8888:
    case QVideoFrameFormat::Format_BGRA8888_Premultiplied:
    case QVideoFrameFormat::Format_BGRX8888:
        // Already the screen's byte order: only scaled.
        return libyuv::ARGBScale(bits(0), stride(0), sw, sh, out.bits(), int(out.bytesPerLine()),
                                 dw, dh, libyuv::kFilterBilinear) == 0;
    default:
        return false;
    }
    // The format is the source's, so a 1080-row frame without a named matrix keeps BT.709 even
    // when scaled down to 360 rows.
    toRgb(p, tablesFor(format), out);
    return true;
}
