#pragma once
// What a compressed picture declares of its own size, read from its bytes before a decoder
// sees them. Some decoders take a picture's size from its own header and allocate for it
// before they tell anyone (libvpx for VP8 and VP9, libjpeg), and a container may say 64 × 64
// while its pictures say 16383 × 16383; so the pictures of the codecs that reach such a
// decoder without a parser reporting the size are read here: VP8, VP9 and JPEG.
//
//   VP8 key picture:  3 bytes of frame tag (bit 0 clear), 9d 01 2a, then width and height,
//                     14 bits each with 2 bits of scaling, little endian.
//   VP9:              an uncompressed header of bits: marker '10', profile, whether a picture
//                     shown before is shown again, the picture's type ... A key or intra-only
//                     picture, and an inter picture that takes no reference's size, carry
//                     width - 1 and height - 1 in 16 bits each. Several pictures may share one
//                     buffer (a superframe, indexed in its last bytes).
//   JPEG:             segments FF xx with a 16-bit length; a start of frame (C0 … CF but C4,
//                     C8 and CC) holds the precision, height, width and each component's
//                     sampling.

#include <QByteArrayView>
#include <QString>
#include <optional>

struct DeclaredPicture {
    int width = 0;
    int height = 0;
    // "4:2:0", "4:2:2", "4:4:4", "4:0:0"; bits a sample.
    QString chroma = QStringLiteral("4:2:0");
    int bits = 8;

    bool operator==(const DeclaredPicture&) const = default;
};

namespace MovieBitstream {

// Whether the pictures of this media type ("video/x-vp8", "video/x-vp9", "image/jpeg") are
// read here.
bool reads(QByteArrayView mediaType);

// The largest picture the bytes declare; none where they declare no size (an inter picture
// that keeps its reference's, a header cut short, another media type).
std::optional<DeclaredPicture> declared(QByteArrayView mediaType, QByteArrayView bytes);

std::optional<DeclaredPicture> vp8(QByteArrayView bytes);
std::optional<DeclaredPicture> vp9(QByteArrayView bytes);
std::optional<DeclaredPicture> jpeg(QByteArrayView bytes);

} // namespace MovieBitstream
