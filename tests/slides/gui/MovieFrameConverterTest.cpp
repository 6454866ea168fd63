#include <gtest/gtest.h>

#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <algorithm>
#include <cmath>

#include "slides/gui/MovieFrameConverter.h"

namespace {

struct Rgb {
    int r, g, b;
};

// Colour bars at full strength: what a camera or an editor puts into a file, and what the
// screen must show again.
const Rgb bars[] = {{255, 255, 255}, {255, 255, 0}, {0, 255, 255}, {0, 255, 0},
                    {255, 0, 255},   {255, 0, 0},   {0, 0, 255},   {16, 16, 16}};
constexpr int barCount = int(std::size(bars));
constexpr int barWidth = 16;

struct Coefficients {
    double kr, kb;
};

Coefficients coefficientsOf(QVideoFrameFormat::ColorSpace space) {
    switch (space) {
    case QVideoFrameFormat::ColorSpace_BT709:
        return {0.2126, 0.0722};
    case QVideoFrameFormat::ColorSpace_BT2020:
        return {0.2627, 0.0593};
    default:
        return {0.299, 0.114};
    }
}

// The bars as Y'CbCr samples of the given matrix and range, as an encoder writes them.
void encode(const Rgb& c, Coefficients k, bool full, int& y, int& cb, int& cr) {
    const double r = c.r / 255.0, g = c.g / 255.0, b = c.b / 255.0;
    const double luma = k.kr * r + (1 - k.kr - k.kb) * g + k.kb * b;
    const double pb = (b - luma) / (2 * (1 - k.kb)), pr = (r - luma) / (2 * (1 - k.kr));
    const auto clamp = [](double v) { return int(std::lround(std::clamp(v, 0.0, 255.0))); };
    y = clamp(full ? luma * 255 : 16 + luma * 219);
    cb = clamp(128 + pb * (full ? 255 : 224));
    cr = clamp(128 + pr * (full ? 255 : 224));
}

// A frame of the bars side by side, `height` lines, in I420 or NV12.
QVideoFrame barFrame(QVideoFrameFormat::PixelFormat pixels, int height,
                     QVideoFrameFormat::ColorSpace tag, QVideoFrameFormat::ColorSpace encodedAs,
                     QVideoFrameFormat::ColorRange range) {
    const int width = barCount * barWidth;
    QVideoFrameFormat format(QSize(width, height), pixels);
    format.setColorSpace(tag);
    format.setColorRange(range);
    QVideoFrame frame(format);
    if (!frame.map(QVideoFrame::WriteOnly))
        return {};
    const bool full = range == QVideoFrameFormat::ColorRange_Full;
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col) {
            int y, cb, cr;
            encode(bars[col / barWidth], coefficientsOf(encodedAs), full, y, cb, cr);
            frame.bits(0)[row * frame.bytesPerLine(0) + col] = uchar(y);
            if (row % 2 || col % 2)
                continue;
            const int crow = row / 2, ccol = col / 2;
            if (pixels == QVideoFrameFormat::Format_NV12) {
                uchar* uv = frame.bits(1) + crow * frame.bytesPerLine(1) + 2 * ccol;
                uv[0] = uchar(cb);
                uv[1] = uchar(cr);
            } else {
                frame.bits(1)[crow * frame.bytesPerLine(1) + ccol] = uchar(cb);
                frame.bits(2)[crow * frame.bytesPerLine(2) + ccol] = uchar(cr);
            }
        }
    frame.unmap();
    return frame;
}

struct ColourCase {
    const char* name;
    QVideoFrameFormat::PixelFormat pixels;
    int height;
    QVideoFrameFormat::ColorSpace tag;
    // The matrix the file's samples were made with (the tag, or for an untagged frame what its
    // size implies).
    QVideoFrameFormat::ColorSpace encodedAs;
    QVideoFrameFormat::ColorRange range;
    // Shown at half the width and height, as a 1080p movie in a smaller box.
    bool scaled;
};

} // namespace

// Every bar comes out within 8 of its colour, whatever matrix and range the frame is tagged
// with, at its own size and scaled, in both planar layouts the decoders deliver.
TEST(MovieFrameConverterTest, BarsKeepTheirColoursByTheFramesTags) {
    using F = QVideoFrameFormat;
    const ColourCase cases[] = {
        {"601 limited", F::Format_YUV420P, 480, F::ColorSpace_BT601, F::ColorSpace_BT601,
         F::ColorRange_Video, false},
        {"709 limited", F::Format_YUV420P, 480, F::ColorSpace_BT709, F::ColorSpace_BT709,
         F::ColorRange_Video, false},
        {"709 limited, scaled", F::Format_YUV420P, 1080, F::ColorSpace_BT709, F::ColorSpace_BT709,
         F::ColorRange_Video, true},
        {"601 full", F::Format_YUV420P, 480, F::ColorSpace_BT601, F::ColorSpace_BT601,
         F::ColorRange_Full, false},
        {"709 full, scaled", F::Format_YUV420P, 720, F::ColorSpace_BT709, F::ColorSpace_BT709,
         F::ColorRange_Full, true},
        {"2020 limited", F::Format_YUV420P, 480, F::ColorSpace_BT2020, F::ColorSpace_BT2020,
         F::ColorRange_Video, false},
        {"NV12 709 limited, scaled", F::Format_NV12, 1080, F::ColorSpace_BT709, F::ColorSpace_BT709,
         F::ColorRange_Video, true},
        {"NV12 601 full", F::Format_NV12, 360, F::ColorSpace_BT601, F::ColorSpace_BT601,
         F::ColorRange_Full, false},
        {"untagged HD is 709", F::Format_YUV420P, 720, F::ColorSpace_Undefined, F::ColorSpace_BT709,
         F::ColorRange_Unknown, false},
        {"untagged SD is 601", F::Format_YUV420P, 576, F::ColorSpace_Undefined, F::ColorSpace_BT601,
         F::ColorRange_Unknown, false},
    };
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QVideoFrame frame = barFrame(c.pixels, c.height, c.tag, c.encodedAs, c.range);
        ASSERT_TRUE(frame.isValid());
        const QSize size = c.scaled ? frame.size() / 2 : frame.size();
        MovieFrameConverter converter;
        const QImage picture = converter.convert(frame, size);
        ASSERT_EQ(picture.size(), size);
        const int scale = c.scaled ? 2 : 1;
        for (int i = 0; i < barCount; ++i) {
            // The middle of the bar, away from the chroma shared with its neighbours.
            const QRgb got =
                picture.pixel((i * barWidth + barWidth / 2) / scale, size.height() / 2);
            SCOPED_TRACE(i);
            EXPECT_NEAR(qRed(got), bars[i].r, 8);
            EXPECT_NEAR(qGreen(got), bars[i].g, 8);
            EXPECT_NEAR(qBlue(got), bars[i].b, 8);
        }
    }
}

// Bars made with one matrix and tagged so, read with the other, are visibly off: the table
// above would catch a converter that ignores the tag.
TEST(MovieFrameConverterTest, TheWrongMatrixIsVisiblyWrong) {
    using F = QVideoFrameFormat;
    const QVideoFrame frame = barFrame(F::Format_YUV420P, 480, F::ColorSpace_BT601,
                                       F::ColorSpace_BT709, F::ColorRange_Video);
    MovieFrameConverter converter;
    const QImage picture = converter.convert(frame, frame.size());
    const QRgb red = picture.pixel(5 * barWidth + barWidth / 2, 240);
    EXPECT_GT(std::abs(qGreen(red) - 0) + std::abs(qRed(red) - 255), 20);
}

TEST(MovieFrameConverterTest, NothingToConvertGivesNoPicture) {
    MovieFrameConverter converter;
    EXPECT_TRUE(converter.convert(QVideoFrame(), QSize(10, 10)).isNull());
    const QVideoFrame frame =
        barFrame(QVideoFrameFormat::Format_YUV420P, 16, QVideoFrameFormat::ColorSpace_BT601,
                 QVideoFrameFormat::ColorSpace_BT601, QVideoFrameFormat::ColorRange_Video);
    EXPECT_TRUE(converter.convert(frame, QSize(0, 10)).isNull());
}
