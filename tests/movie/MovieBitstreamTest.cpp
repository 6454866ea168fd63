#include "support/GeneratedMovie.h"
#include <gtest/gtest.h>

#include <QByteArray>

#include "movie/MovieBitstream.h"

namespace {

// A Theora identification header: a coded frame of `frameMbs` macroblocks a side, a picture of
// `picture` pixels within it, in pixel format `format` (0 4:2:0, 2 4:2:2, 3 4:4:4).
QByteArray theoraHeader(int frameMbsAcross, int frameMbsDown, int pictureWidth, int pictureHeight,
                        int format = 0) {
    QByteArray h("\x80theora\x03\x02\x01", 10);
    h += bigEndianBytes(quint32(frameMbsAcross), 2) + bigEndianBytes(quint32(frameMbsDown), 2);
    h += bigEndianBytes(quint32(pictureWidth), 3) + bigEndianBytes(quint32(pictureHeight), 3);
    h += QByteArray(2, '\0');                          // picture offset
    h += bigEndianBytes(25, 4) + bigEndianBytes(1, 4); // rate
    h += bigEndianBytes(1, 3) + bigEndianBytes(1, 3);  // aspect
    h += bigEndianBytes(0, 4);                         // colour space, bit rate
    // Quality, key frame shift, pixel format.
    h += char(0xc0);
    h += char(0x80 | (format << 3));
    return h + char(0);
}

QByteArray proresFrame(int width, int height, int chroma, int alpha) {
    QByteArray f =
        bigEndianBytes(200, 4) + "icpf" + bigEndianBytes(148, 2) + bigEndianBytes(0, 2) + "apl0";
    f += bigEndianBytes(quint32(width), 2) + bigEndianBytes(quint32(height), 2);
    f += char(chroma << 6);
    f += QByteArray(4, '\0');
    f += char(alpha);
    return f + QByteArray(16, '\0');
}

QByteArray gifHeader(const char* version, int width, int height) {
    QByteArray g(version);
    g += char(width & 0xff);
    g += char(width >> 8);
    g += char(height & 0xff);
    g += char(height >> 8);
    return g + QByteArray("\x80\x00\x00", 3);
}

// A DNxHD frame's header (`kind` 1, or 2 for its 4:4:4) or a DNxHR one's (`kind` 3, its data at
// `offset`), of `width` x `height` (a field's height, where `interlaced`) in `depth` (1: 8 bits,
// 2: 10, 3: 12).
QByteArray dnxhdHeader(int kind, int width, int height, int depth = 1, bool four = false,
                       bool interlaced = false, int offset = 0x280) {
    QByteArray h = QByteArray(2, '\0') + bigEndianBytes(quint32(offset), 2) + char(kind);
    h += char(interlaced ? 3 : 1);
    h += QByteArray(0x18 - h.size(), '\0');
    h += bigEndianBytes(quint32(height), 2) + bigEndianBytes(quint32(width), 2);
    h += QByteArray(0x21 - h.size(), '\0');
    h += char(depth << 5);
    h += QByteArray(0x2C - h.size(), '\0');
    h += char(four ? 0x40 : 0);
    return h + QByteArray(0x280 - h.size(), '\0');
}

DeclaredPicture picture(int width, int height, const char* chroma = "4:2:0", int bits = 8,
                        bool alpha = false) {
    return {width, height, QString::fromLatin1(chroma), bits, alpha};
}

// The decoders allocate for what these headers declare, whatever the container says: a
// Theora frame as large as its macroblocks (the picture shown within may be far smaller), a
// ProRes frame with its alpha plane, a GIF's whole screen, a DNxHD frame both its fields.
TEST(MovieBitstreamTest, ThePictureSizeIsReadWhereTheBytesDeclareIt) {
    const struct {
        const char* what;
        const char* type;
        QByteArray bytes;
        std::optional<DeclaredPicture> declared;
    } cases[] = {
        {"Theora", "video/x-theora", theoraHeader(120, 68, 1920, 1080), picture(1920, 1088)},
        {"Theora frame beyond its picture", "video/x-theora", theoraHeader(1024, 1024, 64, 64),
         picture(16384, 16384)},
        {"Theora 4:4:4", "video/x-theora", theoraHeader(4, 4, 64, 64, 3), picture(64, 64, "4:4:4")},
        {"Theora 4:2:2", "video/x-theora", theoraHeader(4, 4, 64, 64, 2), picture(64, 64, "4:2:2")},
        {"Theora comment header", "video/x-theora",
         QByteArray("\x81theora", 7) + QByteArray(40, 'x'), std::nullopt},
        {"Theora picture data", "video/x-theora", QByteArray(64, '\x40'), std::nullopt},
        {"ProRes 4:2:2", "video/x-prores", proresFrame(1920, 1080, 2, 0),
         picture(1920, 1080, "4:2:2", 12)},
        {"ProRes 4444 with alpha", "video/x-prores", proresFrame(8192, 4320, 3, 1),
         picture(8192, 4320, "4:4:4", 12, true)},
        {"ProRes without its mark", "video/x-prores",
         proresFrame(8192, 4320, 3, 1).replace("icpf", "icpX"), std::nullopt},
        {"GIF89a", "image/gst-libav-gif", gifHeader("GIF89a", 8192, 8192),
         picture(8192, 8192, "4:4:4", 8, true)},
        {"GIF87a", "image/gst-libav-gif", gifHeader("GIF87a", 480, 270),
         picture(480, 270, "4:4:4", 8, true)},
        {"a GIF's later picture", "image/gst-libav-gif",
         QByteArray("\x21\xf9\x04\x00", 4) + QByteArray(20, '\0'), std::nullopt},
        {"DNxHD", "video/x-dnxhd", dnxhdHeader(1, 1920, 1080), picture(1920, 1080, "4:2:2")},
        {"DNxHD in fields", "video/x-dnxhd", dnxhdHeader(1, 1920, 540, 2, false, true),
         picture(1920, 1080, "4:2:2", 10)},
        {"DNxHD 4:4:4", "video/x-dnxhd", dnxhdHeader(2, 1920, 1080, 2, true),
         picture(1920, 1080, "4:4:4", 10)},
        {"DNxHR 444 of 8K", "video/x-dnxhd", dnxhdHeader(3, 8192, 4320, 3, true, false, 0x2000),
         picture(8192, 4320, "4:4:4", 12)},
        {"DNxHR whose depth is none", "video/x-dnxhd", dnxhdHeader(3, 64, 64, 7),
         picture(64, 64, "4:2:2", 12)},
        {"DNxHR with its data at no offset it may have", "video/x-dnxhd",
         dnxhdHeader(3, 64, 64, 1, false, false, 0x281), std::nullopt},
        {"no DNxHD prefix", "video/x-dnxhd", dnxhdHeader(4, 64, 64), std::nullopt},
        {"a type not read here", "video/x-h264", theoraHeader(4, 4, 64, 64), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MovieBitstream::declared(c.type, c.bytes), c.declared) << c.what;
    EXPECT_TRUE(MovieBitstream::reads("video/x-theora"));
    EXPECT_FALSE(MovieBitstream::reads("video/x-h264"));
}

// Every prefix of a header is read without reading past its end.
TEST(MovieBitstreamTest, AHeaderCutAnywhereIsReadWithinItsBytes) {
    const QByteArray headers[] = {theoraHeader(120, 68, 1920, 1080), proresFrame(64, 64, 3, 1),
                                  gifHeader("GIF89a", 64, 64), dnxhdHeader(1, 64, 64)};
    const char* types[] = {"video/x-theora", "video/x-prores", "image/gst-libav-gif",
                           "video/x-dnxhd"};
    for (int h = 0; h < 4; ++h)
        for (qsizetype n = 0; n < headers[h].size(); ++n) {
            // A copy of exactly n bytes, so a read past them is the sanitizers' to see.
            const QByteArray cut(headers[h].constData(), n);
            (void)MovieBitstream::declared(types[h], cut);
        }
}

} // namespace
