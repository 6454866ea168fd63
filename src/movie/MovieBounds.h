#pragma once
// What a movie's pictures may take: their size, and the memory their decoder holds for them.
// A picture is counted in the layout its decoder will hand out (chroma, alpha and depth), as
// the stream's own header, the parser or the container declare it; where none of them says,
// in the worst layout its codec can give. A decoder holds the pictures its codec may refer to,
// one for each of its threads and the ones on their way out, and each picture is converted at
// its own size before it is scaled to the size shown; above `maxDecodingBytes` for all that, or
// above `maxSide` on a side or `maxPixels` in all, a movie is refused before its decoder takes
// the memory.

#include <QByteArrayView>
#include <QString>

// A picture as a stream, a parser or a container declares it.
struct DeclaredPicture {
    int width = 0;
    int height = 0;
    // "4:2:0", "4:2:2", "4:4:4", "4:0:0" (RGB counts as 4:4:4); bits a sample; whether an
    // alpha plane comes with it.
    QString chroma = QStringLiteral("4:2:0");
    int bits = 8;
    bool alpha = false;

    bool operator==(const DeclaredPicture&) const = default;
};

namespace MovieBounds {

inline constexpr int maxSide = 8192;
inline constexpr qint64 maxPixels = 64LL * 1024 * 1024;
// What a decoder may hold of a movie's pictures: a 4K movie in 10-bit 4:4:4 fits, with the most
// reference pictures H.264 and H.265 allow.
inline constexpr qint64 maxDecodingBytes = 1024LL * 1024 * 1024;
// Each decoding thread holds pictures of its own, full size: four keep a full-HD movie in time
// for a fraction of the memory of one a core.
inline constexpr int mostDecoderThreads = 4;

// Whether a picture of this size is refused as too large.
bool tooLarge(qint64 width, qint64 height);
// The bytes of one decoded picture in this layout.
qint64 decodedBytes(const DeclaredPicture& picture);
// How many threads a decoder runs for pictures of this size and layout: each thread holds
// pictures of its own, so the larger the picture, the fewer.
int decoderThreads(const DeclaredPicture& picture);
// The pictures a decoder of this codec (the media type of its input, "video/x-h264") may keep
// to refer to.
int referencePictures(QByteArrayView codec);
// The bytes a movie's picture stream of this codec takes at most for pictures of this size and
// layout: what its decoder holds, the pictures converted at that size and the ones shown.
qint64 decodingBytes(const DeclaredPicture& picture, QByteArrayView codec);
// Whether such a picture is refused: no size, too large, or more for its decoder than
// `maxDecodingBytes`.
bool refused(const DeclaredPicture& picture, QByteArrayView codec);
// A picture of this size in the worst layout the codec can give: what it is counted as where
// nothing declares its layout.
DeclaredPicture worstLayout(QByteArrayView codec, int width, int height);

} // namespace MovieBounds
