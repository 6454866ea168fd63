#include "support/GeneratedMovie.h"
#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>
#include <QMap>
#include <algorithm>

#include "movie/MovieContainerChecks.h"

namespace {

QByteArray box(const char* type, const QByteArray& payload) {
    return bigEndianBytes(quint64(8 + payload.size()), 4) + type + payload;
}

// A box whose size is written in the 64 bits after its type.
QByteArray largeBox(const char* type, const QByteArray& payload) {
    return bigEndianBytes(1, 4) + type + bigEndianBytes(quint64(16 + payload.size()), 8) + payload;
}

// A box that runs to the end of the file.
QByteArray lastBox(const char* type, const QByteArray& payload) {
    return bigEndianBytes(0, 4) + type + payload;
}

QByteArray fileType() {
    return box("ftyp", QByteArray("isom\0\0\x02\0isomiso2avc1mp41", 24));
}

QByteArray movieHeader() {
    return box("mvhd", QByteArray(100, '\0')) +
           box("trak", box("tkhd", QByteArray(84, '\0')) + box("mdia", QByteArray(40, '\0')));
}

// A movie header deflated by QuickTime: the method, then the inflated size and the deflated
// bytes.
QByteArray compressedMovieHeader() {
    return box("cmov", box("dcom", "zlib") + box("cmvd", bigEndianBytes(600000000, 4) +
                                                             QByteArray("\x78\xda\xed\xc1", 4) +
                                                             QByteArray(200, '\0')));
}

QByteArray mediaData() {
    return box("mdat", QByteArray(500, '\x11'));
}

// An EBML number of `length` bytes (the shortest where 0) with its length marker: IDs are
// written as they are, sizes with it.
QByteArray ebmlSize(quint64 value, int length = 0) {
    if (length == 0)
        for (length = 1; length < 8 && value >= (1ULL << (7 * length)) - 1; ++length) {
        }
    return bigEndianBytes(value | 1ULL << (7 * length), length);
}

QByteArray ebmlId(quint32 id) {
    QByteArray out = bigEndianBytes(id, 4);
    while (out.startsWith('\0'))
        out.remove(0, 1);
    return out;
}

QByteArray element(quint32 id, const QByteArray& data, int sizeLength = 0) {
    return ebmlId(id) + ebmlSize(quint64(data.size()), sizeLength) + data;
}

QByteArray unknownSizeElement(quint32 id, const QByteArray& data) {
    return ebmlId(id) + QByteArray("\x01\xff\xff\xff\xff\xff\xff\xff", 8) + data;
}

QByteArray unsignedElement(quint32 id, quint64 value, int sizeLength = 0) {
    QByteArray data = bigEndianBytes(value, 8);
    while (data.size() > 1 && data.startsWith('\0'))
        data.remove(0, 1);
    return element(id, data, sizeLength);
}

QByteArray ebmlHeader(int sizeLength = 0) {
    return element(0x1a45dfa3,
                   unsignedElement(0x4286, 1) + unsignedElement(0x42f7, 1) +
                       unsignedElement(0x42f2, 4) + unsignedElement(0x42f3, 8) +
                       element(0x4282, "webm") + unsignedElement(0x4287, 4) +
                       unsignedElement(0x4285, 2),
                   sizeLength);
}

// A track's content encodings; compressed by `algorithm` (none written where -1: zlib), or
// encrypted where `encrypted`.
QByteArray contentEncodings(int algorithm, int sizeLength = 0, bool encrypted = false) {
    QByteArray compression =
        algorithm < 0 ? QByteArray() : unsignedElement(0x4254, quint64(algorithm), sizeLength);
    if (algorithm == 3)
        compression += element(0x4255, QByteArray("\x9d\x01\x2a", 3), sizeLength);
    const QByteArray how = encrypted ? element(0x5035, unsignedElement(0x47e1, 5), sizeLength)
                                     : element(0x5034, compression, sizeLength);
    return element(0x6d80,
                   element(0x6240,
                           unsignedElement(0x5031, 0, sizeLength) +
                               unsignedElement(0x5032, 1, sizeLength) +
                               unsignedElement(0x5033, encrypted ? 1 : 0, sizeLength) + how,
                           sizeLength),
                   sizeLength);
}

QByteArray trackEntry(int number, const char* codec, const QByteArray& more = {},
                      int sizeLength = 0) {
    return element(
        0xae,
        unsignedElement(0xd7, quint64(number), sizeLength) +
            unsignedElement(0x73c5, quint64(number), sizeLength) +
            unsignedElement(0x83, 1, sizeLength) + element(0x86, codec, sizeLength) +
            element(0xe0,
                    unsignedElement(0xb0, 64, sizeLength) + unsignedElement(0xba, 64, sizeLength),
                    sizeLength) +
            more,
        sizeLength);
}

QByteArray cluster() {
    return element(0x1f43b675,
                   unsignedElement(0xe7, 0) +
                       element(0xa3, QByteArray("\x81\x00\x00\x80", 4) + QByteArray(64, '\x33')));
}

struct MatroskaLayout {
    bool segmentOfUnknownSize = false;
    // The length of every size written (0: the shortest).
    int sizeLength = 0;
    // What comes between Info and Tracks.
    QByteArray beforeTracks;
    bool tracksAfterCluster = false;
};

QByteArray matroskaFile(const QByteArray& tracks, const MatroskaLayout& layout = {}) {
    const QByteArray tracksElement = element(0x1654ae6b, tracks, layout.sizeLength);
    const QByteArray body =
        element(0x114d9b74, element(0x4dbb, QByteArray(12, '\0')), layout.sizeLength) +
        element(0x1549a966, unsignedElement(0x2ad7b1, 1000000), layout.sizeLength) +
        layout.beforeTracks +
        (layout.tracksAfterCluster ? cluster() + tracksElement : tracksElement + cluster());
    return ebmlHeader(layout.sizeLength) + (layout.segmentOfUnknownSize
                                                ? unknownSizeElement(0x18538067, body)
                                                : element(0x18538067, body, layout.sizeLength));
}

// An ID3v2 tag of `size` bytes after its header (a text frame, then padding); `footer` sets
// the flag of a footer and adds it.
QByteArray id3Tag(int size, bool footer = false) {
    QByteArray frames = QByteArray("TIT2") + bigEndianBytes(6, 4) + QByteArray("\0\0\0Lied\0", 8);
    frames += QByteArray(size - frames.size(), '\0');
    QByteArray syncsafe;
    for (int shift = 21; shift >= 0; shift -= 7)
        syncsafe += char((size >> shift) & 0x7f);
    QByteArray tag = QByteArray("ID3") + char(footer ? 4 : 3) + char(0) + char(footer ? 0x10 : 0) +
                     syncsafe + frames;
    if (footer)
        tag += QByteArray("3DI") + char(4) + char(0) + char(0x10) + syncsafe;
    return tag;
}

QByteArray mp3Frames() {
    QByteArray frames;
    for (int i = 0; i < 3; ++i)
        frames += QByteArray("\xff\xfb\x90\x64", 4) + QByteArray(413, '\0');
    return frames;
}

QByteArray jpegStart() {
    return QByteArray("\xff\xd8\xff\xe0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 20) +
           QByteArray(200, '\x42');
}

QByteArray gifScreen(const char* version, bool globalTable) {
    return QByteArray(version) + QByteArray("\x40\x00\x40\x00", 4) +
           char(globalTable ? 0x81 : 0x00) + QByteArray(2, '\0') +
           (globalTable ? QByteArray(12, '\x7f') : QByteArray());
}

QByteArray gifExtension(char label, const QByteArray& data) {
    QByteArray out = QByteArray("\x21") + label;
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const QByteArray part = data.mid(at, 255);
        out += char(part.size()) + part;
    }
    return out + char(0);
}

// An image descriptor, a local colour table where asked, and LZW data in sub-blocks: one of
// 300 bytes' worth, split at 255.
QByteArray gifImage(bool localTable) {
    QByteArray out("\x2c\x00\x00\x00\x00\x40\x00\x40\x00", 9);
    out += char(localTable ? 0x80 : 0x00);
    if (localTable)
        out += QByteArray(6, '\x20');
    out += char(2);
    out += char(255) + QByteArray(255, '\x44') + char(45) + QByteArray(45, '\x44');
    return out + char(0);
}

QByteArray animatedGif() {
    const QByteArray control("\x04\x0a\x00\x00", 4);
    return gifScreen("GIF89a", true) +
           gifExtension('\xff', QByteArray("NETSCAPE2.0") + QByteArray("\x01\x00\x00", 3)) +
           gifExtension('\xf9', control) + gifImage(false) + gifExtension('\xf9', control) +
           gifImage(true) + "\x3b";
}

// The bytes of one file, read as a movie's file is: no read before its start or past its end.
MovieContainerChecks::Reader readerOf(const QByteArray& data) {
    return [data](qint64 offset, qint64 length) {
        EXPECT_GE(offset, 0);
        EXPECT_GT(length, 0);
        EXPECT_LT(offset, data.size());
        return data.mid(offset, length);
    };
}

MovieContainerChecks::Verdict checked(const QByteArray& data) {
    return MovieContainerChecks::check(data.size(), readerOf(data));
}

struct ContainerCase {
    const char* what;
    QByteArray file;
    // Empty where the file passes.
    const char* refusedFor;
};

void expectVerdicts(const QList<ContainerCase>& cases) {
    for (const ContainerCase& c : cases) {
        const MovieContainerChecks::Verdict verdict = checked(c.file);
        const bool refused = *c.refusedFor != '\0';
        EXPECT_EQ(verdict.refused, refused) << c.what << ": " << qPrintable(verdict.reason);
        if (refused) {
            EXPECT_TRUE(verdict.reason.contains(QLatin1String(c.refusedFor)))
                << c.what << ": " << qPrintable(verdict.reason);
        }
    }
}

// GStreamer's MP4 demuxer inflates a compressed movie header in memory, as large as it says;
// the header is found wherever the boxes' sizes lead, and the media may come before it.
TEST(MovieContainerChecksTest, ACompressedMovieHeaderIsRefused) {
    const char* compressed = "compressed movie header";
    expectVerdicts({
        {"cmov first", fileType() + box("moov", compressedMovieHeader()) + mediaData(), compressed},
        {"cmov after the media", fileType() + mediaData() + box("moov", compressedMovieHeader()),
         compressed},
        {"cmov after a header box",
         fileType() + box("moov", box("mvhd", QByteArray(100, '\0')) + compressedMovieHeader()),
         compressed},
        {"cmov after 64-bit media",
         fileType() + largeBox("mdat", QByteArray(300, '\x22')) +
             largeBox("moov", compressedMovieHeader()),
         compressed},
        {"cmov in a movie header running to the end",
         fileType() + mediaData() + lastBox("moov", compressedMovieHeader()), compressed},
        {"cmov in a movie header larger than the file",
         fileType() + mediaData() + bigEndianBytes(0x7fffffff, 4) + "moov" +
             compressedMovieHeader(),
         compressed},
        {"a QuickTime movie starting with its media",
         box("mdat", QByteArray(64, '\0')) + box("moov", compressedMovieHeader()), compressed},
        {"a plain MP4", fileType() + box("moov", movieHeader()) + mediaData(), ""},
        {"a plain MP4 with its media first",
         fileType() + box("free", {}) + mediaData() + box("moov", movieHeader()), ""},
        {"cmov elsewhere than in moov",
         fileType() + box("moov", movieHeader()) + compressedMovieHeader() + mediaData(), ""},
        {"cmov deeper in moov", fileType() + box("moov", box("trak", compressedMovieHeader())), ""},
        {"media larger than the file, the header behind it unreachable",
         fileType() + bigEndianBytes(0x40000000, 4) + "mdat" + box("moov", compressedMovieHeader()),
         ""},
        {"media of a 64-bit size near the largest",
         fileType() + bigEndianBytes(1, 4) + "mdat" + bigEndianBytes(0xffffffffffffff00ULL, 8) +
             box("moov", compressedMovieHeader()),
         ""},
        {"a box smaller than its header",
         fileType() + bigEndianBytes(3, 4) + "free" + box("moov", compressedMovieHeader()), ""},
        {"a moov child smaller than its header",
         fileType() + box("moov", bigEndianBytes(4, 4) + "free" + compressedMovieHeader()), ""},
    });
}

// GStreamer's Matroska demuxer inflates each frame of a track compressed with zlib, bzlib or
// lzo1x in memory; a track whose frames only lack a header common to them all is harmless.
// The tracks are found by the elements' sizes, however they are written, before the first
// Cluster.
TEST(MovieContainerChecksTest, MatroskaContentCompressionIsRefused) {
    const char* compressed = "Matroska content compression";
    const QByteArray plain = trackEntry(1, "V_VP8");
    const QByteArray zlib = trackEntry(1, "V_VP8", contentEncodings(0));
    MatroskaLayout unknownSegment;
    unknownSegment.segmentOfUnknownSize = true;
    MatroskaLayout eightByteSizes;
    eightByteSizes.sizeLength = 8;
    MatroskaLayout clusterFirst;
    clusterFirst.tracksAfterCluster = true;
    MatroskaLayout voidBefore;
    voidBefore.beforeTracks = element(0xec, QByteArray(5000, '\0')) + element(0xbf, "abcd");
    MatroskaLayout hugeVoidBefore;
    hugeVoidBefore.beforeTracks = ebmlId(0xec) + ebmlSize(0xffffffffffff, 8);
    expectVerdicts({
        {"zlib", matroskaFile(zlib), "Matroska content compression (zlib)"},
        {"zlib, the algorithm not written",
         matroskaFile(trackEntry(1, "V_VP8", contentEncodings(-1))), "(zlib)"},
        {"bzlib", matroskaFile(trackEntry(1, "V_VP8", contentEncodings(1))), "(bzlib)"},
        {"lzo1x", matroskaFile(trackEntry(1, "V_VP8", contentEncodings(2))), "(lzo1x)"},
        {"an algorithm not known", matroskaFile(trackEntry(1, "V_VP8", contentEncodings(9))),
         compressed},
        {"header stripping", matroskaFile(trackEntry(1, "V_VP8", contentEncodings(3))), ""},
        {"encryption", matroskaFile(trackEntry(1, "V_VP8", contentEncodings(-1, 0, true))), ""},
        {"no content encodings", matroskaFile(plain + trackEntry(2, "A_VORBIS")), ""},
        {"zlib on the second track",
         matroskaFile(trackEntry(1, "V_VP8", contentEncodings(3)) +
                      trackEntry(2, "A_VORBIS", contentEncodings(0))),
         compressed},
        {"zlib, a Segment of unknown size", matroskaFile(zlib, unknownSegment), compressed},
        {"zlib, every size in 8 bytes",
         matroskaFile(trackEntry(1, "V_VP8", contentEncodings(0, 8), 8), eightByteSizes),
         compressed},
        {"header stripping, every size in 8 bytes",
         matroskaFile(trackEntry(1, "V_VP8", contentEncodings(3, 8), 8), eightByteSizes), ""},
        {"zlib behind Void and CRC-32", matroskaFile(zlib, voidBefore), compressed},
        {"zlib behind a Void larger than the file", matroskaFile(zlib, hugeVoidBefore), ""},
        {"zlib on tracks after the first Cluster", matroskaFile(zlib, clusterFirst), ""},
        {"zlib in Tracks of unknown size",
         ebmlHeader() +
             unknownSizeElement(0x18538067, unknownSizeElement(0x1654ae6b, zlib) + cluster()),
         compressed},
        {"zlib on a track after the Cluster that ends Tracks of unknown size",
         ebmlHeader() + unknownSizeElement(0x18538067, unknownSizeElement(0x1654ae6b, plain) +
                                                           cluster() + zlib),
         ""},
        {"an EBML header cut short", ebmlHeader().left(10), ""},
    });
}

// GStreamer's tag demuxer strips ID3 tags and types what follows: a still picture there is no
// movie. What follows the tags is checked as a file of its own would be.
TEST(MovieContainerChecksTest, AStillPictureBehindID3TagsIsRefused) {
    const QByteArray tag = id3Tag(120);
    const char* still = "still picture";
    expectVerdicts({
        {"JPEG", tag + jpegStart(), "still picture (JPEG) after an ID3 tag"},
        {"PNG", tag + QByteArray("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16), "(PNG)"},
        {"BMP", tag + "BM" + QByteArray(12, '\x01') + QByteArray("\x28\0\0\0", 4), "(BMP)"},
        {"TIFF, Intel's order", tag + QByteArray("II*\0\x08\0\0\0", 8), "(TIFF)"},
        {"TIFF, Motorola's order", tag + QByteArray("MM\0*\0\0\0\x08", 8), "(TIFF)"},
        {"WebP", tag + "RIFF" + QByteArray("\x24\0\0\0", 4) + "WEBPVP8 ", "(WebP)"},
        {"SVG", tag + "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\"/>", "(SVG)"},
        {"SVG as XML", tag + "\xef\xbb\xbf  <?xml version=\"1.0\"?>\n<!-- drawn -->\n<svg/>",
         "(SVG)"},
        {"PDF", tag + "%PDF-1.7\n", "(PDF)"},
        {"PostScript", tag + "%!PS-Adobe-3.0\n", "(PostScript)"},
        {"JPEG behind two tags", tag + id3Tag(40) + jpegStart(), still},
        {"JPEG behind a tag with its footer", id3Tag(64, true) + jpegStart(), still},
        {"a JPEG alone", jpegStart(), "still picture (JPEG)"},
        {"MP3 frames", tag + mp3Frames(), ""},
        {"MP3 frames behind a tag holding a cover picture",
         id3Tag(400).replace(30, jpegStart().size(), jpegStart()) + mp3Frames(), ""},
        {"ADTS frames", tag + QByteArray("\xff\xf1\x50\x80\x02\x1f\xfc", 7) + QByteArray(9, '\0'),
         ""},
        {"BM not followed by a picture's header", tag + "BM" + QByteArray(40, '\x01'), ""},
        {"a tag larger than the file", id3Tag(120).left(60) + jpegStart(), ""},
        {"a tag whose size is not syncsafe", QByteArray("ID3\x03\0\0\x80\0\0\0", 10) + jpegStart(),
         ""},
        {"an MP4 with a compressed movie header behind a tag",
         tag + fileType() + box("moov", compressedMovieHeader()), "compressed movie header"},
    });
}

// A file that starts as a GIF is taken for one by GStreamer, and its GIF decoder shows nothing
// of what else follows the header: the blocks up to a first picture must be a GIF's.
TEST(MovieContainerChecksTest, AGIFHeaderInFrontOfAnotherFormatIsRefused) {
    const char* another = "another format's header";
    const QByteArray mp4 = fileType() + box("moov", movieHeader()) + mediaData();
    const QByteArray gif = animatedGif();
    expectVerdicts({
        {"an animated GIF", gif, ""},
        {"an animated GIF and bytes after its trailer", gif + mp4, ""},
        {"a GIF87a of one picture with a local colour table",
         gifScreen("GIF87a", false) + gifImage(true) + "\x3b", ""},
        {"a GIF with a comment before its picture",
         gifScreen("GIF89a", false) + gifExtension('\xfe', QByteArray(600, 'c')) + gifImage(false),
         ""},
        {"an MP4 after the logical screen", gifScreen("GIF89a", false) + mp4, another},
        {"an MP4 after the global colour table", gifScreen("GIF89a", true) + mp4, another},
        {"a trailer before any picture",
         gifScreen("GIF89a", true) + gifExtension('\xf9', QByteArray(4, '\0')) + "\x3b" + mp4,
         another},
        {"an extension running to the end", gifScreen("GIF89a", true) + "\x21\xf9\x04\0\0\0\0\xff",
         another},
        {"a picture cut short", gifScreen("GIF89a", true) + gifImage(false).left(100), another},
        {"a picture of LZW code size 0",
         gifScreen("GIF89a", true) + gifImage(false).replace(10, 1, QByteArray(1, '\0')), another},
        {"a logical screen cut short", QByteArray("GIF89a\x40\x00", 8), another},
        {"a colour table beyond the file", gifScreen("GIF89a", false).replace(10, 1, "\x87"),
         another},
    });
}

// Files of no format checked here, and nothing at all, pass: the demuxers decide.
TEST(MovieContainerChecksTest, AnythingElsePasses) {
    expectVerdicts({
        {"nothing", QByteArray(), ""},
        {"an Ogg page", QByteArray("OggS\0\x02", 6) + QByteArray(100, '\0'), ""},
        {"an MPEG program stream", QByteArray("\0\0\x01\xba", 4) + QByteArray(100, '\0'), ""},
        {"an AVI", "RIFF" + QByteArray(4, '\0') + "AVI LIST", ""},
        {"text", "Amazing grace, how sweet the sound", ""},
    });
    EXPECT_FALSE(MovieContainerChecks::check(-5, readerOf({})).refused);
}

// A file given in pieces where it holds something and `filler` repeated elsewhere (from the
// file's start on), up to a size far beyond memory; it counts what was read.
struct SparseFile {
    qint64 size = 0;
    QMap<qint64, QByteArray> pieces;
    QByteArray filler = QByteArray(1, '\0');
    qint64 bytesRead = 0;

    MovieContainerChecks::Reader reader() {
        return [this](qint64 offset, qint64 length) {
            EXPECT_GE(offset, 0);
            EXPECT_LT(offset, size);
            length = std::min(length, size - offset);
            QByteArray out =
                filler.repeated(length / filler.size() + 2).mid(offset % filler.size(), length);
            for (auto piece = pieces.cbegin(); piece != pieces.cend(); ++piece) {
                const qint64 from = std::max(offset, piece.key());
                const qint64 to = std::min(offset + length, piece.key() + piece->size());
                for (qint64 at = from; at < to; ++at)
                    out[at - offset] = piece->at(at - piece.key());
            }
            bytesRead += out.size();
            return out;
        };
    }
};

// The checks read the headers they walk, never the media between them: a movie of gigabytes
// costs what a small one does, and a long run of small boxes or blocks ends its walk.
TEST(MovieContainerChecksTest, OnlyTheHeadersOfALargeFileAreRead) {
    constexpr qint64 gigabyte = 1024LL * 1024 * 1024;
    {
        SparseFile mp4;
        const qint64 media = 6 * gigabyte;
        mp4.pieces[0] = fileType() + bigEndianBytes(1, 4) + "mdat" + bigEndianBytes(media, 8);
        const QByteArray moov = box("moov", compressedMovieHeader());
        mp4.pieces[fileType().size() + media] = moov;
        mp4.size = fileType().size() + media + moov.size();
        EXPECT_TRUE(MovieContainerChecks::check(mp4.size, mp4.reader()).refused);
        EXPECT_LT(mp4.bytesRead, 64 * 1024);
    }
    {
        SparseFile mkv;
        MatroskaLayout layout;
        layout.segmentOfUnknownSize = true;
        layout.beforeTracks = ebmlId(0xec) + ebmlSize(5 * gigabyte, 8);
        QByteArray head = matroskaFile({}, layout);
        head.truncate(head.indexOf(layout.beforeTracks) + layout.beforeTracks.size());
        mkv.pieces[0] = head;
        const QByteArray tracks = element(0x1654ae6b, trackEntry(1, "V_VP8", contentEncodings(0)));
        mkv.pieces[head.size() + 5 * gigabyte] = tracks;
        mkv.size = head.size() + 5 * gigabyte + tracks.size();
        EXPECT_TRUE(MovieContainerChecks::check(mkv.size, mkv.reader()).refused);
        EXPECT_LT(mkv.bytesRead, 64 * 1024);
    }
    {
        // A first picture of 4 GB in full sub-blocks: the walk stops long before its end.
        SparseFile gif;
        gif.filler = QByteArray(1, '\xff');
        gif.pieces[0] =
            gifScreen("GIF89a", false) + QByteArray("\x2c\0\0\0\0\x40\0\x40\0\0\x02", 11);
        gif.size = 4 * gigabyte;
        EXPECT_FALSE(MovieContainerChecks::check(gif.size, gif.reader()).refused);
        EXPECT_LT(gif.bytesRead, 64LL * 1024 * 1024);
    }
    {
        // A million boxes of 8 bytes, then the compressed header.
        SparseFile boxes;
        boxes.filler = QByteArray("\0\0\0\x08", 4) + "free";
        boxes.pieces[0] = fileType();
        const QByteArray moov = box("moov", compressedMovieHeader());
        boxes.pieces[fileType().size() + 8'000'000] = moov;
        boxes.size = fileType().size() + 8'000'000 + moov.size();
        (void)MovieContainerChecks::check(boxes.size, boxes.reader());
        EXPECT_LT(boxes.bytesRead, 64LL * 1024 * 1024);
    }
}

// Every prefix of a file, and the file under a size larger than it holds (one that shrank
// since), is checked within the bytes there are. A prefix that still holds the bytes that are
// refused is refused, though the boxes and elements around them run past its end.
TEST(MovieContainerChecksTest, AFileCutAnywhereIsCheckedWithinItsBytes) {
    const QByteArray cmovFile = fileType() + mediaData() + box("moov", compressedMovieHeader());
    const QByteArray zlibFile = matroskaFile(trackEntry(1, "V_VP8", contentEncodings(0)));
    const struct {
        QByteArray file;
        // The bytes from which on every prefix is refused.
        QByteArray refusedFrom;
    } files[] = {
        {cmovFile, QByteArray("cmov")},
        {zlibFile, unsignedElement(0x4254, 0)},
        {id3Tag(100) + jpegStart(), QByteArray("\xff\xd8\xff", 3)},
        {animatedGif() + "trailing", {}},
        {gifScreen("GIF89a", true) + cluster(), {}},
    };
    for (const auto& f : files) {
        const qsizetype refusedAt =
            f.refusedFrom.isEmpty() ? -1 : f.file.indexOf(f.refusedFrom) + f.refusedFrom.size();
        for (qsizetype n = 0; n <= f.file.size(); ++n) {
            const QByteArray cut(f.file.constData(), n);
            const bool refused = MovieContainerChecks::check(n, readerOf(cut)).refused;
            if (refusedAt > 0 && n >= refusedAt) {
                EXPECT_TRUE(refused) << f.file.left(8).toHex().constData() << " cut to " << n;
            }
        }
        const auto shrunk = [&](qint64 offset, qint64 length) {
            EXPECT_GE(offset, 0);
            return f.file.mid(offset, length);
        };
        EXPECT_EQ(MovieContainerChecks::check(f.file.size() * 1000, shrunk).refused,
                  checked(f.file).refused);
    }
}

} // namespace
