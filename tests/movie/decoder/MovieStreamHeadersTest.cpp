// GStreamer's headers first (MovieStreamHeaders.h): GLib names members `signals`.
#include "movie/decoder/MovieStreamHeaders.h"

#include "support/GeneratedMovie.h"
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

namespace {

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An IVF file's pictures: a 32-byte header, then each picture behind its size (4 bytes, little
// endian) and its time (8).
QList<QByteArray> ivfPictures(const QByteArray& ivf) {
    QList<QByteArray> pictures;
    qsizetype at = 32;
    while (at + 12 <= ivf.size()) {
        const auto size = qsizetype(qFromLittleEndian<quint32>(ivf.constData() + at));
        pictures << ivf.mid(at + 12, size);
        at += 12 + size;
    }
    return pictures;
}

DeclaredPicture picture(int width, int height, const char* chroma = "4:2:0", int bits = 8,
                        bool alpha = false) {
    return {width, height, QString::fromLatin1(chroma), bits, alpha};
}

// What a reader declares for bytes of a stream of these caps.
MovieStreamHeaders::Declared declaredBy(const char* caps, const QByteArray& bytes) {
    gst_init(nullptr, nullptr);
    MovieStreamHeaders headers;
    GstCaps* parsed = gst_caps_from_string(caps);
    headers.caps(parsed);
    gst_caps_unref(parsed);
    return headers.bytes(bytes);
}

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
        frame += char(sampling[i]);
        frame += char(0);
    }
    j += '\xff';
    j += char(marker);
    j += char((frame.size() + 2) >> 8);
    j += char((frame.size() + 2) & 0xff);
    return j + frame + QByteArray("\xff\xda\x00\x08\x01\x01\x00\x00\x3f\x00", 10);
}

const QByteArray app0("\xff\xe0\x00\x06JFIF", 8);

// The sizes the decoders allocate for are read from the streams themselves, as encoders write
// them, in the layout they declare: coded in whole macroblocks where the codec codes so.
TEST(MovieStreamHeadersTest, EachCodecsStreamDeclaresItsPictures) {
    QTemporaryDir dir;
    const QString source =
        QStringLiteral("-v error -f lavfi -i testsrc2=size=%1:rate=25 -frames:v 3 ");
    const struct {
        const char* what;
        const char* size;
        const char* encoding;
        const char* caps;
        DeclaredPicture declared;
        bool ivf;
    } cases[] = {
        {"H.264", "1920x1080", "-c:v libx264 -f h264", "video/x-h264, stream-format=byte-stream",
         picture(1920, 1088), false},
        {"H.264 10-bit 4:4:4", "320x240", "-c:v libx264 -pix_fmt yuv444p10le -f h264",
         "video/x-h264, stream-format=byte-stream", picture(320, 240, "4:4:4", 10), false},
        {"H.265 10-bit 4:2:2", "640x360", "-c:v libx265 -pix_fmt yuv422p10le -f hevc",
         "video/x-h265, stream-format=byte-stream", picture(640, 360, "4:2:2", 10), false},
        {"AV1", "320x240", "-c:v libaom-av1 -cpu-used 8 -f obu", "video/x-av1", picture(320, 240),
         false},
        {"MPEG-2 4:2:2", "720x576", "-c:v mpeg2video -pix_fmt yuv422p -f mpeg2video",
         "video/mpeg, mpegversion=2, systemstream=false", picture(720, 576, "4:2:2"), false},
        {"MPEG-1", "352x288", "-c:v mpeg1video -f mpeg1video",
         "video/mpeg, mpegversion=1, systemstream=false", picture(352, 288), false},
        {"MPEG-4 part 2", "640x480", "-c:v mpeg4 -f m4v", "video/mpeg, mpegversion=4",
         picture(640, 480), false},
        {"VP8", "640x480", "-c:v libvpx -f ivf", "video/x-vp8", picture(640, 480), true},
        {"VP9 4:4:4", "320x240", "-c:v libvpx-vp9 -pix_fmt yuv444p -f ivf", "video/x-vp9",
         picture(320, 240, "4:4:4"), true},
        {"VP9 10-bit", "320x240", "-c:v libvpx-vp9 -pix_fmt yuv420p10le -f ivf", "video/x-vp9",
         picture(320, 240, "4:2:0", 10), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString made =
            makeToolMovie(dir, "stream", "ffmpeg",
                          source.arg(QLatin1String(c.size)) + QLatin1String(c.encoding) + " -y %1");
        ASSERT_FALSE(made.isEmpty());
        const QByteArray stream = bytesOf(made);
        const QByteArray first = c.ivf ? ivfPictures(stream).value(0) : stream;
        const MovieStreamHeaders::Declared declared = declaredBy(c.caps, first);
        EXPECT_FALSE(declared.unreadable);
        EXPECT_EQ(declared.picture, c.declared);
    }
}

// H.264 in MP4 and Matroska keeps its sequence parameter sets in the format's setup data
// (avcC): they count before the first picture is given, and the pictures that follow, each NAL
// unit behind its size, are read as that data says.
TEST(MovieStreamHeadersTest, H264SetupDataDeclaresThePicturesAhead) {
    QTemporaryDir dir;
    const QString made = makeToolMovie(
        dir, "stream.264", "ffmpeg",
        "-v error -f lavfi -i testsrc2=size=1280x720:rate=10 -frames:v 1 -c:v libx264 -f h264 %1");
    ASSERT_FALSE(made.isEmpty());
    const QByteArray stream = bytesOf(made);
    // The first NAL unit after a start code whose type (low five bits) is 7.
    qsizetype at = stream.indexOf(QByteArray("\x00\x00\x01\x67", 4));
    ASSERT_GE(at, 0);
    at += 3;
    const qsizetype end = stream.indexOf(QByteArray("\x00\x00\x01", 3), at);
    QByteArray sps = stream.mid(at, end - at);
    while (sps.endsWith('\0'))
        sps.chop(1);
    QByteArray length(2, '\0');
    qToBigEndian<quint16>(quint16(sps.size()), length.data());
    const QByteArray avcC = QByteArray("\x01\x64\x00\x1f\xff\xe1", 6) + length + sps + '\0';

    gst_init(nullptr, nullptr);
    MovieStreamHeaders headers;
    GstBuffer* setup = gst_buffer_new_memdup(avcC.constData(), gsize(avcC.size()));
    GstCaps* caps = gst_caps_new_simple("video/x-h264", "stream-format", G_TYPE_STRING, "avc",
                                        "codec_data", GST_TYPE_BUFFER, setup, nullptr);
    const MovieStreamHeaders::Declared declared = headers.caps(caps);
    gst_caps_unref(caps);
    gst_buffer_unref(setup);
    EXPECT_EQ(declared.picture, picture(1280, 720));

    // The same parameter set within the stream, behind its four-byte size.
    QByteArray sized(4, '\0');
    qToBigEndian<quint32>(quint32(sps.size()), sized.data());
    EXPECT_EQ(headers.bytes(sized + sps).picture, picture(1280, 720));
    // Cut short, it declares a size that cannot be read: the decoder may read more of it.
    QByteArray cut(4, '\0');
    qToBigEndian<quint32>(4, cut.data());
    EXPECT_TRUE(headers.bytes(cut + sps.left(4)).unreadable);
}

// Pictures of one buffer with the index that closes it: a marker byte 110 s s n n n at both
// its ends, two bytes a size between.
QByteArray superframe(const QList<QByteArray>& pictures) {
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

// A VP9 superframe carries several pictures: the largest counts; a VP9 picture that keeps its
// reference's size declares that one, a VP8 inter picture none.
TEST(MovieStreamHeadersTest, PicturesThatDeclareNoSizeAndSuperframes) {
    QTemporaryDir dir;
    const QString small = makeToolMovie(
        dir, "klein.ivf", "ffmpeg",
        "-v error -f lavfi -i testsrc2=size=320x240:rate=25 -frames:v 2 -c:v libvpx-vp9 -f ivf %1");
    const QString large = makeToolMovie(
        dir, "gross.ivf", "ffmpeg",
        "-v error -f lavfi -i testsrc2=size=640x480:rate=25 -frames:v 1 -c:v libvpx-vp9 -f ivf %1");
    const QString vp8 = makeToolMovie(
        dir, "vp8.ivf", "ffmpeg",
        "-v error -f lavfi -i testsrc2=size=320x240:rate=25 -frames:v 3 -c:v libvpx -f ivf %1");
    ASSERT_FALSE(small.isEmpty() || large.isEmpty() || vp8.isEmpty());
    const QList<QByteArray> smallPictures = ivfPictures(bytesOf(small));
    const QByteArray largeKey = ivfPictures(bytesOf(large)).value(0);
    ASSERT_EQ(smallPictures.size(), 2);
    gst_init(nullptr, nullptr);
    MovieStreamHeaders headers;
    GstCaps* caps = gst_caps_from_string("video/x-vp9");
    headers.caps(caps);
    gst_caps_unref(caps);
    EXPECT_EQ(headers.bytes(smallPictures[0]).picture, picture(320, 240));
    EXPECT_EQ(headers.bytes(smallPictures[1]).picture, picture(320, 240));
    const auto both = headers.bytes(superframe({smallPictures[1], largeKey}));
    EXPECT_FALSE(both.unreadable);
    EXPECT_EQ(both.picture, picture(640, 480));

    const QList<QByteArray> vp8Pictures = ivfPictures(bytesOf(vp8));
    ASSERT_GE(vp8Pictures.size(), 2);
    EXPECT_EQ(declaredBy("video/x-vp8", vp8Pictures[0]).picture, picture(320, 240));
    EXPECT_FALSE(declaredBy("video/x-vp8", vp8Pictures[1]).picture);
    // A key picture's size with its first partition missing cannot be read in whole.
    EXPECT_TRUE(declaredBy("video/x-vp8", vp8Pictures[0].left(12)).unreadable);
}

TEST(MovieStreamHeadersTest, AJpegDeclaresItsFrame) {
    const struct {
        const char* what;
        QByteArray bytes;
        std::optional<DeclaredPicture> declared;
    } cases[] = {
        {"4:2:0", jpegWith(app0, 0xc0, 16384, 16384, {0x22, 0x11, 0x11}), picture(16384, 16384)},
        {"4:2:2 progressive", jpegWith({}, 0xc2, 720, 576, {0x21, 0x11, 0x11}),
         picture(720, 576, "4:2:2")},
        {"4:4:4", jpegWith({}, 0xc1, 64, 48, {0x11, 0x11, 0x11}), picture(64, 48, "4:4:4")},
        {"grey", jpegWith({}, 0xc0, 64, 48, {0x11}), picture(64, 48, "4:0:0")},
        {"four components", jpegWith({}, 0xc0, 64, 48, {0x11, 0x11, 0x11, 0x11}),
         picture(64, 48, "4:4:4", 8, true)},
        {"tables only", jpegWith(app0, 0xc4, 100, 50, {0x11}).left(20), std::nullopt},
        {"no JPEG", QByteArray("GIF89a", 6), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(declaredBy("image/jpeg", c.bytes).picture, c.declared) << c.what;
}

// Every prefix of a stream is read without reading past its end.
TEST(MovieStreamHeadersTest, AStreamCutAnywhereIsReadWithinItsBytes) {
    QTemporaryDir dir;
    const struct {
        const char* encoding;
        const char* caps;
    } cases[] = {
        {"-c:v libx264 -f h264", "video/x-h264, stream-format=byte-stream"},
        {"-c:v libx265 -f hevc", "video/x-h265, stream-format=byte-stream"},
        {"-c:v libaom-av1 -cpu-used 8 -f obu", "video/x-av1"},
        {"-c:v mpeg2video -f mpeg2video", "video/mpeg, mpegversion=2"},
        {"-c:v mpeg4 -f m4v", "video/mpeg, mpegversion=4"},
        {"-c:v libvpx-vp9 -f ivf", "video/x-vp9"},
        {"-c:v libvpx -f ivf", "video/x-vp8"},
        {"-c:v mjpeg -f mjpeg", "image/jpeg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caps);
        const QString made = makeToolMovie(
            dir, "stream", "ffmpeg",
            QStringLiteral("-v error -f lavfi -i testsrc2=size=64x64:rate=10 -frames:v 1 ") +
                QLatin1String(c.encoding) + " -y %1");
        ASSERT_FALSE(made.isEmpty());
        QByteArray stream = bytesOf(made);
        if (stream.startsWith("DKIF"))
            stream = ivfPictures(stream).value(0);
        for (qsizetype n = 0; n < std::min<qsizetype>(stream.size(), 400); ++n) {
            // A copy of exactly n bytes, so a read past them is the sanitizers' to see.
            const QByteArray cut(stream.constData(), n);
            (void)declaredBy(c.caps, cut);
        }
    }
}

} // namespace
