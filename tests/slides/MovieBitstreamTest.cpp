/*
 * Builds VP8, VP9 and JPEG headers by hand and checks what size, chroma format and bit depth
 * MovieBitstream::declared finds in them. The VP9 builders write single bits through a shared
 * writer and a shared start; the others join bytes, and superframe packs finished pictures into
 * one buffer. One test compares a table of whole, cut and foreign headers with the expected
 * picture, or with nullopt where no size can be read. The other passes ever longer prefixes of
 * five headers and checks no result, only that the reading stays within its bytes.
 */
#include <gtest/gtest.h>

#include <QByteArray>

#include "slides/MovieBitstream.h"

namespace {

// Writes bits most significant first, as the headers are read.
class BitWriter {
public:
    // Writes the low count bits of value: put(2, 2) appends a 1 and then a 0. A zero byte is added
    // when the bit count reaches a multiple of eight, so a field may run across byte borders.
    BitWriter& put(quint32 value, int count) {
        for (int i = count - 1; i >= 0; --i) {
            if (bits_ % 8 == 0)
                bytes_.append('\0');
            // Only ones need writing, as a new byte starts out zero. With ten bits written, the
            // next one sets 0x80 >> 2, which is 0x20, in the second byte.
            if ((value >> i) & 1)
                bytes_.back() = char(quint8(bytes_.back()) | (0x80 >> (bits_ % 8)));
            ++bits_;
        }
        return *this;
    }
    // The zero bytes keep a complete header from ending exactly at the end of the data.
    QByteArray bytes() const { return bytes_ + QByteArray(8, '\0'); }

private:
    QByteArray bytes_;
    int bits_ = 0;
};

// A VP9 picture's header up to its size: marker, profile, not shown again, type, shown, not
// error resilient.
BitWriter vp9Start(int profile, bool key, bool shown = true) {
    BitWriter w;
    // The profile's low bit goes first: profile 1 is written as 1, 0 and profile 2 as 0, 1.
    // Profile 3 alone has a further reserved bit, without which all later fields would shift.
    w.put(2, 2).put(profile & 1, 1).put(profile >> 1, 1);
    if (profile == 3)
        w.put(0, 1);
    w.put(0, 1).put(key ? 0 : 1, 1).put(shown ? 1 : 0, 1).put(0, 1);
    return w;
}

QByteArray vp9Key(int profile, int width, int height, bool fullChroma = false,
                  bool twelve = false) {
    BitWriter w = vp9Start(profile, true);
    w.put(0x498342, 24);
    // Only profiles 2 and 3 carry this bit: 0 stands for 10 bits a sample, 1 for 12.
    if (profile >= 2)
        w.put(twelve ? 1 : 0, 1);
    w.put(2, 3).put(0, 1);
    // Odd profiles state their chroma subsampling, across and then down, followed by a reserved
    // bit: 0, 0 is 4:4:4 and 1, 0 is 4:2:2. Even profiles have no such bits and are 4:2:0.
    if (profile == 1 || profile == 3)
        w.put(fullChroma ? 0 : 1, 1).put(0, 1).put(0, 1);
    // Sizes are stored less one, so that 16384 is written as 16383.
    return w.put(width - 1, 16).put(height - 1, 16).bytes();
}

// foundRef is the index of the reference whose size is taken over. The header then ends at that
// reference's bit and width and height go unused; with -1 all three bits are 0 and the size
// follows.
QByteArray vp9Inter(int foundRef, int width, int height) {
    BitWriter w = vp9Start(0, false);
    w.put(0, 2).put(0xff, 8);
    for (int i = 0; i < 3; ++i)
        w.put(i, 3).put(0, 1);
    for (int i = 0; i < 3; ++i) {
        w.put(i == foundRef ? 1 : 0, 1);
        if (i == foundRef)
            return w.bytes();
    }
    return w.put(width - 1, 16).put(height - 1, 16).bytes();
}

QByteArray vp9IntraOnly(int width, int height) {
    // Written as not shown, since only such a picture has the intra-only bit that comes next.
    BitWriter w = vp9Start(0, false, false);
    w.put(1, 1).put(0, 2).put(0x498342, 24).put(0x01, 8);
    return w.put(width - 1, 16).put(height - 1, 16).bytes();
}

// Pictures of one buffer with the index that closes it: two bytes a size.
QByteArray superframe(const QList<QByteArray>& pictures) {
    // The marker holds the byte count of a size less one in bits 3 and 4 and the picture count
    // less one in the low three bits: three pictures give 0xca. It stands at both ends of the
    // index, so a reader can start from the last byte.
    const auto marker = char(0xc0 | (1 << 3) | (pictures.size() - 1));
    QByteArray data;
    QByteArray index(1, marker);
    for (const QByteArray& p : pictures) {
        data += p;
        index += char(p.size() & 0xff);
        index += char(p.size() >> 8);
    }
    return data + index + marker;
}

QByteArray vp8Frame(bool key, int width, int height) {
    QByteArray f(3, '\0');
    // A clear lowest bit marks a key picture. The rest is the same for both kinds, so a reader
    // that ignored this bit would find a size in an inter picture too.
    f[0] = key ? '\x10' : '\x11';
    f += QByteArray("\x9d\x01\x2a", 3);
    f += char(width & 0xff);
    f += char((width >> 8) | 0x40); // a scaling of its own, not part of the size
    f += char(height & 0xff);
    f += char(height >> 8);
    return f + QByteArray(16, '\0');
}

// beforeFrame goes between the start marker and the frame header, which lets a case insert a
// segment, fill bytes or an early scan.
QByteArray jpegWith(const QByteArray& beforeFrame, quint8 marker, int width, int height,
                    const QList<quint8>& sampling) {
    QByteArray j("\xff\xd8", 2);
    j += beforeFrame;
    QByteArray frame;
    frame += char(8);
    frame += char(height >> 8);
    frame += char(height & 0xff);
    frame += char(width >> 8);
    frame += char(width & 0xff);
    frame += char(sampling.size());
    for (int i = 0; i < sampling.size(); ++i) {
        frame += char(i + 1);
        // The high four bits are the horizontal sampling and the low four the vertical: 0x22
        // beside 0x11 is 4:2:0, 0x21 beside 0x11 is 4:2:2.
        frame += char(sampling[i]);
        frame += char(0);
    }
    j += '\xff';
    j += char(marker);
    // The length counts its own two bytes: three components make 6 + 9 + 2 = 17.
    j += char((frame.size() + 2) >> 8);
    j += char((frame.size() + 2) & 0xff);
    return j + frame + QByteArray("\xff\xda\x00\x02", 4);
}

// The length is given because the text contains a zero byte, at which a plain C string would end.
const QByteArray app0("\xff\xe0\x00\x06JFIF", 8);

DeclaredPicture picture(int width, int height, const char* chroma = "4:2:0", int bits = 8) {
    return {width, height, QString::fromLatin1(chroma), bits};
}

// In the superframe row the first picture takes its size from a reference, so the expected size is
// that of the second.
TEST(MovieBitstreamTest, ThePictureSizeIsReadWhereTheBytesDeclareIt) {
    const struct {
        const char* what;
        const char* type;
        QByteArray bytes;
        std::optional<DeclaredPicture> declared;
    } cases[] = {
        {"VP8 key picture", "video/x-vp8", vp8Frame(true, 16383, 16383), picture(16383, 16383)},
        {"VP8 key picture, small", "video/x-vp8", vp8Frame(true, 640, 480), picture(640, 480)},
        {"VP8 inter picture", "video/x-vp8", vp8Frame(false, 16383, 16383), std::nullopt},
        {"VP8 cut short", "video/x-vp8", vp8Frame(true, 640, 480).left(8), std::nullopt},
        {"VP9 key picture", "video/x-vp9", vp9Key(0, 16384, 16384), picture(16384, 16384)},
        {"VP9 4:4:4", "video/x-vp9", vp9Key(1, 3840, 2160, true), picture(3840, 2160, "4:4:4")},
        {"VP9 4:2:2", "video/x-vp9", vp9Key(1, 1920, 1080), picture(1920, 1080, "4:2:2")},
        {"VP9 10 bits", "video/x-vp9", vp9Key(2, 1920, 1080), picture(1920, 1080, "4:2:0", 10)},
        {"VP9 12 bits 4:4:4", "video/x-vp9", vp9Key(3, 64, 64, true, true),
         picture(64, 64, "4:4:4", 12)},
        {"VP9 intra-only picture", "video/x-vp9", vp9IntraOnly(8000, 8000), picture(8000, 8000)},
        {"VP9 inter picture of its own size", "video/x-vp9", vp9Inter(-1, 16384, 64),
         picture(16384, 64)},
        {"VP9 inter picture of a reference's size", "video/x-vp9", vp9Inter(1, 16384, 64),
         std::nullopt},
        {"VP9 superframe", "video/x-vp9",
         superframe({vp9Inter(0, 0, 0), vp9Key(0, 1920, 1080), vp9Key(0, 640, 360)}),
         picture(1920, 1080)},
        {"VP9 picture shown again", "video/x-vp9",
         BitWriter().put(2, 2).put(0, 2).put(1, 1).bytes(), std::nullopt},
        {"JPEG 4:2:0", "image/jpeg", jpegWith(app0, 0xc0, 16384, 16384, {0x22, 0x11, 0x11}),
         picture(16384, 16384)},
        {"JPEG 4:2:2 progressive", "image/jpeg", jpegWith({}, 0xc2, 720, 576, {0x21, 0x11, 0x11}),
         picture(720, 576, "4:2:2")},
        {"JPEG 4:4:4", "image/jpeg", jpegWith({}, 0xc1, 64, 48, {0x11, 0x11, 0x11}),
         picture(64, 48, "4:4:4")},
        {"JPEG grey", "image/jpeg", jpegWith({}, 0xc0, 64, 48, {0x11}), picture(64, 48, "4:0:0")},
        {"JPEG with fill bytes", "image/jpeg",
         jpegWith("\xff\xff", 0xc0, 100, 50, {0x22, 0x11, 0x11}), picture(100, 50)},
        {"JPEG whose scan comes first", "image/jpeg",
         jpegWith(QByteArray("\xff\xda\x00\x02", 4), 0xc0, 100, 50, {0x11}), std::nullopt},
        {"JPEG's tables, no frame", "image/jpeg", jpegWith(app0, 0xc4, 100, 50, {0x11}).left(20),
         std::nullopt},
        {"no JPEG", "image/jpeg", QByteArray("GIF89a", 6), std::nullopt},
        {"a type not read here", "video/x-h264", vp8Frame(true, 640, 480), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MovieBitstream::declared(c.type, c.bytes), c.declared) << c.what;
    EXPECT_TRUE(MovieBitstream::reads("video/x-vp9"));
    EXPECT_FALSE(MovieBitstream::reads("video/x-h264"));
}

// Every prefix of a header is read without reading past its end.
TEST(MovieBitstreamTest, AHeaderCutAnywhereIsReadWithinItsBytes) {
    const QByteArray headers[] = {vp8Frame(true, 640, 480), vp9Key(3, 64, 64, true, true),
                                  vp9Inter(-1, 100, 100),
                                  superframe({vp9Key(0, 1920, 1080), vp9Key(0, 64, 64)}),
                                  jpegWith(app0, 0xc0, 100, 50, {0x22, 0x11, 0x11})};
    // Matched with the headers by position, so both lists must keep the same order and the loop's
    // bound their length.
    const char* types[] = {"video/x-vp8", "video/x-vp9", "video/x-vp9", "video/x-vp9",
                           "image/jpeg"};
    for (int h = 0; h < 5; ++h)
        for (qsizetype n = 0; n < headers[h].size(); ++n) {
            // A copy of exactly n bytes, so a read past them is the sanitizers' to see.
            const QByteArray cut(headers[h].constData(), n);
            (void)MovieBitstream::declared(types[h], cut);
        }
}

} // namespace
