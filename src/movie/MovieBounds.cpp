#include "movie/MovieBounds.h"

#include <algorithm>

namespace {

// Pictures held besides the ones a decoder refers to and the ones its threads work on: the one
// handed out and the pool that hands it on.
constexpr int picturesOnTheirWay = 2;
// Each picture is converted at its own size before it is made the size it is shown: into four
// bytes a pixel, one converted while the one before is scaled.
constexpr int convertedBytesPerPixel = 4;
constexpr int picturesConverted = 2;
// Then, at the size shown (at most a full-HD projector's): the scaled picture, the one handed
// to the window, the one it paints and the one made ahead.
constexpr qint64 shownBytes = 4LL * 1920 * 1080 * convertedBytesPerPixel;

bool isPrefix(QByteArrayView codec, const char* type) {
    return codec.startsWith(QByteArrayView(type));
}

} // namespace

namespace MovieBounds {

bool tooLarge(qint64 width, qint64 height) {
    return width > maxSide || height > maxSide || width * height > maxPixels;
}

qint64 decodedBytes(const DeclaredPicture& picture) {
    double samples = 1.5;
    if (picture.chroma == QLatin1String("4:4:4"))
        samples = 3.0;
    else if (picture.chroma == QLatin1String("4:2:2"))
        samples = 2.0;
    else if (picture.chroma == QLatin1String("4:0:0"))
        samples = 1.0;
    if (picture.alpha)
        samples += 1.0;
    return qint64(double(std::max(picture.width, 1)) * double(std::max(picture.height, 1)) *
                  samples * (picture.bits > 8 ? 2.0 : 1.0));
}

int decoderThreads(const DeclaredPicture& picture) {
    // The pictures the threads hold stay within what the most threads hold of a full-HD movie
    // of 10 bits in 4:2:0, so a 10-bit 4:4:4 movie gets two, and a picture larger still one,
    // which keeps any of them in time too.
    constexpr double budget = mostDecoderThreads * 1920.0 * 1080.0 * 1.5 * 2.0;
    return std::clamp(int(budget / double(decodedBytes(picture))), 1, mostDecoderThreads);
}

int referencePictures(QByteArrayView codec) {
    if (codec == "video/x-h264" || codec == "video/x-h265")
        return 16;
    if (codec == "video/x-vp9" || codec == "video/x-av1")
        return 8;
    if (codec == "video/x-vp8")
        return 3;
    // Pictures each on their own.
    if (codec == "image/jpeg" || codec == "video/x-dv" || codec == "video/x-raw")
        return 0;
    // Each on its own too, but libav's decoders hand out a copy of the picture they decode
    // into.
    if (codec == "video/x-prores" || codec == "video/x-dnxhd")
        return 1;
    // A GIF is drawn onto the picture before it; its decoder keeps that and, for pictures
    // that are taken away again, the one before.
    if (isPrefix(codec, "image/gst-libav-gif") || codec == "image/gif")
        return 2;
    // libtheora keeps four frames with a border (the one decoded, the one before, the last key
    // frame and the one handed out) and each picture's coefficients, two bytes a sample.
    if (codec == "video/x-theora")
        return 6;
    // MPEG-1, -2, -4 part 2, VC-1 and the rest keep a picture either side.
    return 2;
}

qint64 decodingBytes(const DeclaredPicture& picture, QByteArrayView codec) {
    const int held = referencePictures(codec) + decoderThreads(picture) + picturesOnTheirWay;
    const qint64 converted = qint64(std::max(picture.width, 1)) * std::max(picture.height, 1) *
                             convertedBytesPerPixel * picturesConverted;
    return decodedBytes(picture) * held + converted + shownBytes;
}

bool refused(const DeclaredPicture& picture, QByteArrayView codec) {
    return picture.width <= 0 || picture.height <= 0 || tooLarge(picture.width, picture.height) ||
           decodingBytes(picture, codec) > maxDecodingBytes;
}

DeclaredPicture worstLayout(QByteArrayView codec, int width, int height) {
    DeclaredPicture picture;
    picture.width = width;
    picture.height = height;
    picture.chroma = QStringLiteral("4:4:4");
    if (codec == "video/x-vp8") {
        picture.chroma = QStringLiteral("4:2:0");
    } else if (isPrefix(codec, "image/gst-libav-gif") || codec == "image/gif" ||
               codec == "image/jpeg") {
        // Four bytes a pixel: a GIF's pictures come as RGB with alpha, a JPEG may hold four
        // components.
        picture.alpha = true;
    } else if (codec == "video/x-prores") {
        // ProRes 4444 with its alpha plane.
        picture.alpha = true;
        picture.bits = 12;
    } else if (codec == "video/x-theora" || codec == "video/x-dv" ||
               isPrefix(codec, "video/x-wmv") || codec == "video/x-flash-video" ||
               isPrefix(codec, "video/x-vp6")) {
        // Eight bits a sample at most.
    } else if (codec == "video/x-ffv") {
        // FFV1 keeps up to 16 bits a sample, with alpha.
        picture.alpha = true;
        picture.bits = 16;
    } else {
        // H.264, H.265, AV1, VP9, MPEG and DNxHR may be 4:4:4 in more than eight bits.
        picture.bits = 12;
    }
    return picture;
}

} // namespace MovieBounds
