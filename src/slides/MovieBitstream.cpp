/*
 * Reads the picture size, and where the header gives them the chroma format and bit depth, from
 * the first bytes of VP8, VP9 or JPEG data without decoding a picture. declared picks the parser
 * by media type; the VP9 one first splits a superframe and runs vp9Picture on each part through
 * HeaderBits. A parser gives nullopt when the data is cut short, malformed or declares no size of
 * its own. Nothing is kept between calls.
 */
#include "slides/MovieBitstream.h"

#include <algorithm>

namespace {

// Reads bits most significant first; past the end every read fails.
class HeaderBits {
public:
    // Holds only a view: the bytes must outlive the reader.
    explicit HeaderBits(QByteArrayView bytes) : bytes_(bytes) {}

    // On failure the value holds the bits read so far and the position stays at the end, so
    // callers must test the result before using the value.
    bool read(int count, quint32& value) {
        value = 0;
        for (int i = 0; i < count; ++i) {
            if (position_ >= bytes_.size() * 8)
                return false;
            const auto byte = quint8(bytes_[position_ / 8]);
            // Byte 0x82 is 1000 0010: position 0 shifts by 7 and gives 1, position 1 gives 0, so
            // read(2) yields 2.
            value = value << 1 | ((byte >> (7 - position_ % 8)) & 1);
            ++position_;
        }
        return true;
    }

private:
    QByteArrayView bytes_;
    qsizetype position_ = 0;
};

// The result points into one of the arguments and is valid only as long as that one lives; null
// when both are empty. On equal areas a wins. The areas are 64-bit because 65536 × 65536 does not
// fit in 32.
const DeclaredPicture* larger(const std::optional<DeclaredPicture>& a,
                              const std::optional<DeclaredPicture>& b) {
    if (!a)
        return b ? &*b : nullptr;
    if (!b)
        return &*a;
    return qint64(b->width) * b->height > qint64(a->width) * a->height ? &*b : &*a;
}

// One VP9 picture's uncompressed header.
std::optional<DeclaredPicture> vp9Picture(QByteArrayView bytes) {
    // The header has no field offsets, so each read below must stay in its place, even where the
    // value is not used: dropping one would shift all later fields.
    HeaderBits bits(bytes);
    quint32 marker = 0, low = 0, high = 0, reserved = 0, shownAgain = 0;
    if (!bits.read(2, marker) || marker != 2 || !bits.read(1, low) || !bits.read(1, high))
        return std::nullopt;
    // The low bit comes first in the stream: bits 0 then 1 make profile 2.
    const quint32 profile = high << 1 | low;
    if (profile == 3 && !bits.read(1, reserved))
        return std::nullopt;
    // A picture that only shows an earlier one again carries no size.
    if (!bits.read(1, shownAgain) || shownAgain)
        return std::nullopt;
    quint32 type = 0, shown = 0, resilient = 0;
    if (!bits.read(1, type) || !bits.read(1, shown) || !bits.read(1, resilient))
        return std::nullopt;
    DeclaredPicture picture;
    const auto syncCode = [&] {
        quint32 code = 0;
        return bits.read(24, code) && code == 0x498342;
    };
    const auto colourConfig = [&] {
        quint32 value = 0;
        // Only profiles 2 and 3 carry the depth bit; for the others picture.bits keeps its initial
        // value.
        if (profile >= 2) {
            if (!bits.read(1, value))
                return false;
            picture.bits = value ? 12 : 10;
        }
        quint32 space = 0;
        if (!bits.read(3, space))
            return false;
        // Profiles 0 and 2 have no subsampling bits, so these starting values make them 4:2:0.
        // Colour space 7 is RGB, which is never subsampled.
        quint32 subX = 1, subY = 1;
        if (space != 7) {
            if (!bits.read(1, value))
                return false;
            if ((profile == 1 || profile == 3) &&
                (!bits.read(1, subX) || !bits.read(1, subY) || !bits.read(1, value)))
                return false;
        } else {
            subX = subY = 0;
            if ((profile == 1 || profile == 3) && !bits.read(1, value))
                return false;
        }
        picture.chroma = subX && subY ? QStringLiteral("4:2:0")
                         : subX       ? QStringLiteral("4:2:2")
                                      : QStringLiteral("4:4:4");
        return true;
    };
    const auto frameSize = [&]() -> std::optional<DeclaredPicture> {
        quint32 width = 0, height = 0;
        if (!bits.read(16, width) || !bits.read(16, height))
            return std::nullopt;
        // The stream stores each size less one: 1919 means 1920, and 0 means 1.
        picture.width = int(width) + 1;
        picture.height = int(height) + 1;
        return picture;
    };
    quint32 skipped = 0;
    if (type == 0) {
        if (!syncCode() || !colourConfig())
            return std::nullopt;
        return frameSize();
    }
    quint32 intraOnly = 0;
    // The bit exists only for a picture that is not shown; for a shown one intraOnly stays 0.
    if (!shown && !bits.read(1, intraOnly))
        return std::nullopt;
    if (!resilient && !bits.read(2, skipped))
        return std::nullopt;
    if (intraOnly) {
        // In profile 0 an intra-only picture has no colour fields, so chroma and bits stay as
        // initialised.
        if (!syncCode() || (profile > 0 && !colourConfig()) || !bits.read(8, skipped))
            return std::nullopt;
        return frameSize();
    }
    // An inter picture: the pictures it refers to, then either one whose size it takes (which
    // was declared and read before) or its own.
    if (!bits.read(8, skipped))
        return std::nullopt;
    for (int i = 0; i < 3; ++i)
        if (!bits.read(4, skipped))
            return std::nullopt;
    for (int i = 0; i < 3; ++i) {
        quint32 found = 0;
        if (!bits.read(1, found))
            return std::nullopt;
        if (found)
            return std::nullopt;
    }
    // Reached only when all three bits were 0. An inter picture declares no colour fields, so only
    // the size is filled in.
    return frameSize();
}

} // namespace

namespace MovieBitstream {

// Exact comparison. A type added here needs its branch in declared, which otherwise returns
// nullopt for it.
bool reads(QByteArrayView mediaType) {
    return mediaType == "video/x-vp8" || mediaType == "video/x-vp9" || mediaType == "image/jpeg";
}

std::optional<DeclaredPicture> declared(QByteArrayView mediaType, QByteArrayView bytes) {
    if (mediaType == "video/x-vp8")
        return vp8(bytes);
    if (mediaType == "video/x-vp9")
        return vp9(bytes);
    if (mediaType == "image/jpeg")
        return jpeg(bytes);
    return std::nullopt;
}

std::optional<DeclaredPicture> vp8(QByteArrayView bytes) {
    // Ten bytes hold the 3-byte frame tag, the 3-byte start code and two 2-byte sizes. The lowest
    // bit of the first byte is set on inter frames, which carry no size.
    if (bytes.size() < 10 || (quint8(bytes[0]) & 1) || quint8(bytes[3]) != 0x9d ||
        quint8(bytes[4]) != 0x01 || quint8(bytes[5]) != 0x2a)
        return std::nullopt;
    const auto field = [&](int at) {
        // Little-endian; the top two bits are a scaling hint and are masked off. Bytes 0x80 0x47
        // give 0x4780, masked 0x0780, which is 1920.
        return int((quint8(bytes[at]) | quint8(bytes[at + 1]) << 8) & 0x3fff);
    };
    DeclaredPicture picture;
    picture.width = field(6);
    picture.height = field(8);
    return picture;
}

std::optional<DeclaredPicture> vp9(QByteArrayView bytes) {
    if (bytes.isEmpty())
        return std::nullopt;
    // A superframe's index: a marker byte 110 s s n n n at both its ends, the sizes between.
    const auto last = quint8(bytes.back());
    if ((last & 0xe0) == 0xc0) {
        // For 0xc9, binary 110 01 001, there are 2 pictures with 2-byte sizes, so the index takes
        // 2 + 2 × 2 = 6 bytes.
        const int pictures = (last & 7) + 1;
        const int sizeBytes = ((last >> 3) & 3) + 1;
        const qsizetype indexSize = 2 + qsizetype(sizeBytes) * pictures;
        // A plain picture may end in a byte that looks like a marker; without the same byte at the
        // index's start, the data is read as one picture below.
        if (bytes.size() >= indexSize && quint8(bytes[bytes.size() - indexSize]) == last) {
            std::optional<DeclaredPicture> largest;
            qsizetype offset = 0;
            const qsizetype end = bytes.size() - indexSize;
            for (int i = 0; i < pictures; ++i) {
                qsizetype size = 0;
                // Sizes are little-endian, and the + 1 steps over the leading marker: bytes 0x10
                // 0x02 give 528.
                for (int b = 0; b < sizeBytes; ++b)
                    size |= qsizetype(quint8(bytes[end + 1 + i * sizeBytes + b])) << (8 * b);
                // An empty size or one reaching into the index ends the walk; the largest picture
                // found so far still counts.
                if (size <= 0 || offset + size > end)
                    break;
                const auto picture = vp9Picture(bytes.sliced(offset, size));
                if (const DeclaredPicture* bigger = larger(largest, picture))
                    largest = *bigger;
                offset += size;
            }
            return largest;
        }
    }
    return vp9Picture(bytes);
}

std::optional<DeclaredPicture> jpeg(QByteArrayView bytes) {
    if (bytes.size() < 4 || quint8(bytes[0]) != 0xff || quint8(bytes[1]) != 0xd8)
        return std::nullopt;
    qsizetype at = 2;
    while (at + 4 <= bytes.size()) {
        if (quint8(bytes[at]) != 0xff)
            return std::nullopt;
        const auto marker = quint8(bytes[at + 1]);
        // Fill bytes before a marker.
        if (marker == 0xff) {
            // Moves one byte only, so that the second 0xff becomes the prefix of the next marker.
            ++at;
            continue;
        }
        const int length = quint8(bytes[at + 2]) << 8 | quint8(bytes[at + 3]);
        // 0xc4, 0xc8 and 0xcc lie in the frame range but are Huffman tables, a reserved code and
        // arithmetic coding conditions.
        const bool frameStart =
            marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frameStart) {
            // The length counts its own two bytes: with depth, height, width and component count
            // that makes 2 + 1 + 2 + 2 + 1 = 8, enough for p[0] to p[5].
            if (length < 8 || at + 2 + length > bytes.size())
                return std::nullopt;
            const auto* p = reinterpret_cast<const quint8*>(bytes.data()) + at + 4;
            DeclaredPicture picture;
            picture.bits = p[0];
            picture.height = p[1] << 8 | p[2];
            picture.width = p[3] << 8 | p[4];
            const int components = p[5];
            if (components == 1) {
                picture.chroma = QStringLiteral("4:0:0");
            } else if (components >= 3 && length >= 8 + 3 * components) {
                // The first component's sampling against the others': twice across and down
                // is 4:2:0, across only 4:2:2, the same 4:4:4.
                const int luma = p[7], chroma = p[10];
                // The high half of a sampling byte is across, the low half down: 0x22 against 0x11
                // gives 2 and 2, 0x21 gives 2 and 1. The max avoids dividing by zero.
                const int across = (luma >> 4) / std::max(chroma >> 4, 1);
                const int down = (luma & 15) / std::max(chroma & 15, 1);
                picture.chroma = across >= 2 && down >= 2 ? QStringLiteral("4:2:0")
                                 : across >= 2            ? QStringLiteral("4:2:2")
                                                          : QStringLiteral("4:4:4");
            }
            return picture;
        }
        // Start of scan: the pictures' data follows, and no frame was declared before it.
        if (marker == 0xda || length < 2)
            return std::nullopt;
        // The length leaves out the two marker bytes: a segment at 2 with length 16 is followed by
        // the one at 20.
        at += 2 + length;
    }
    return std::nullopt;
}

} // namespace MovieBitstream
