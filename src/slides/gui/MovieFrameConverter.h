#pragma once
// Turns a decoded movie frame into the pixels the screen shows, once and at the size they are
// shown: planar and semi-planar YUV frames are scaled in YUV (libyuv) and converted to RGB at
// the target size, with the colour matrix and range the frame is tagged with. The conversion
// is our own table look-up: libyuv's own BT.709 and BT.2020 limited-range conversion cuts the
// blue coefficient to fit its SIMD code, and blue and yellow come out 12 steps off. A frame
// without a matrix tag is taken as BT.709 from 720 lines up and as BT.601 below, as
// broadcast and camera files are made; without a range tag it is taken as limited ("video")
// range.
//
// Frames that are already RGB with the blue byte first are only scaled; any other layout (rare
// from the software decoders a movie file reaches, such as P010) goes through Qt's own
// conversion, then one scale.
//
// The converter keeps its scratch planes between frames: one converter per player, used from
// one thread.

#include <QImage>
#include <QSize>
#include <QVideoFrameFormat>
#include <memory>
#include <vector>

class QVideoFrame;

class MovieFrameConverter {
public:
    MovieFrameConverter();
    ~MovieFrameConverter();

    // The frame as an RGB32 picture of exactly `size` pixels; a null picture when the frame
    // cannot be read or the size is empty. The picture is stretched to `size`: the caller
    // chooses a size of the frame's proportions.
    QImage convert(const QVideoFrame& frame, const QSize& size);

    // The matrix and range a frame of this format is converted with (the untagged rule
    // applied).
    static QVideoFrameFormat::ColorSpace matrixFor(const QVideoFrameFormat& format);
    static bool isFullRange(const QVideoFrameFormat& format);

private:
    struct Tables;
    // Eight-bit Y'CbCr planes at the target size; chroma every second pixel of a row
    // (`chromaStep` bytes apart), of every row or of every second one.
    struct Planes {
        const quint8 *y = nullptr, *u = nullptr, *v = nullptr;
        int yStride = 0, uStride = 0, vStride = 0;
        bool chromaRowsHalved = true;
        int chromaStep = 1;
    };

    bool convertMapped(const QVideoFrame& frame, QImage& out);
    const Tables& tablesFor(const QVideoFrameFormat& format);
    static void toRgb(const Planes& planes, const Tables& tables, QImage& out);

    std::vector<quint8> planes_;
    std::unique_ptr<Tables> tables_;
    QVideoFrameFormat::ColorSpace tablesMatrix_ = QVideoFrameFormat::ColorSpace_Undefined;
    bool tablesFull_ = false;
};
