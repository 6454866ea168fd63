#include "support/TestSupport.h"
#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "movie/MovieEnds.h"
#include "movie/MovieLengths.h"

namespace {

// An EBML element: its ID's bytes, its size (one byte up to 126, else eight; or "unknown", as
// a live recording writes its Segment) and its data.
QByteArray element(const char* id, const QByteArray& data, bool sizeKnown = true) {
    QByteArray bytes(id);
    if (!sizeKnown) {
        bytes += QByteArray::fromHex("01FFFFFFFFFFFFFF");
    } else if (data.size() < 127) {
        bytes += char(0x80 | data.size());
    } else {
        bytes += char(0x01);
        for (int shift = 48; shift >= 0; shift -= 8)
            bytes += char((data.size() >> shift) & 0xFF);
    }
    return bytes + data;
}

const char* const ebmlHeader = "\x1A\x45\xDF\xA3";
const char* const segment = "\x18\x53\x80\x67";
const char* const seekHead = "\x11\x4D\x9B\x74";
const char* const seek = "\x4D\xBB";
const char* const seekIdOf = "\x53\xAB";
const char* const info = "\x15\x49\xA9\x66";
const char* const tracks = "\x16\x54\xAE\x6B";
const char* const cues = "\x1C\x53\xBB\x6B";
const char* const cluster = "\x1F\x43\xB6\x75";

QByteArray matroska(const QList<QByteArray>& children, bool segmentSizeKnown = true) {
    return element(ebmlHeader, element("\x42\x82", "webm")) +
           element(segment, children.join(), segmentSizeKnown);
}

QByteArray seekTo(const char* id) {
    return element(seek, element(seekIdOf, QByteArray(id, 4)) +
                             element("\x53\xAC", QByteArray::fromHex("0400")));
}

QByteArray infoWith(bool duration) {
    return element(info,
                   element("\x2A\xD7\xB1", QByteArray::fromHex("0F4240")) +
                       (duration ? element("\x44\x89", QByteArray(8, '\x40')) : QByteArray()));
}

// A movie's length is read from its file's end only where its demuxer's is not its streams'
// own: a program or transport stream's always, a Matroska file's where it stores no duration or
// has no cues (a WebM recorded live), never an MP4's or an AVI's.
TEST(MovieLengthTest, ItIsReadWhereTheDemuxersIsNotExact) {
    const QByteArray stored =
        matroska({element(seekHead, seekTo(info) + seekTo(cues)), infoWith(true),
                  element(tracks, "t"), element(cluster, "c")});
    const struct {
        const char* what;
        const char* demuxer;
        QByteArray head;
        bool exact;
    } cases[] = {
        {"MP4", "qtdemux", {}, true},
        {"AVI", "avidemux", {}, true},
        {"DVD", "mpegpsdemux", {}, false},
        {"camcorder", "tsdemux", {}, false},
        {"WebM with its duration and its cues listed", "matroskademux", stored, true},
        {"WebM with its cues before its first cluster", "matroskademux",
         matroska(
             {infoWith(true), element(tracks, "t"), element(cues, "q"), element(cluster, "c")}),
         true},
        {"WebM recorded live", "matroskademux",
         matroska({infoWith(false), element(tracks, "t"), element(cluster, "c", false)}, false),
         false},
        {"WebM with a duration and no cues", "matroskademux",
         matroska({infoWith(true), element(tracks, "t"), element(cluster, "c")}), false},
        {"WebM with cues and no duration", "matroskademux",
         matroska({element(seekHead, seekTo(cues)), infoWith(false), element(cluster, "c")}),
         false},
        {"WebM whose cues come after its first cluster", "matroskademux",
         matroska({infoWith(true), element(cluster, "c"), element(cues, "q")}), false},
        {"WebM whose tracks take many bytes", "matroskademux",
         matroska({infoWith(true), element(tracks, QByteArray(3000, 't')), element(cues, "q"),
                   element(cluster, "c")}),
         true},
        {"WebM whose head is cut short", "matroskademux", stored.left(40), false},
        {"no Matroska at all", "matroskademux", QByteArray(256, '\xFF'), false},
        {"nothing read", "matroskademux", {}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MovieEnds::demuxerKnowsLength(c.demuxer, c.head), c.exact) << c.what;
}

// Each file's length is read once for the program's run, by the first pipeline that asks; a
// changed file is read again, and a reading given up lets the next one read.
TEST(MovieLengthTest, EachFileIsReadOnce) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kamera.mts"));
    const auto write = [&](const QByteArray& bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    ASSERT_TRUE(write("erste Fassung"));
    MovieLengths& lengths = MovieLengths::shared();
    QSignalSpy read(&lengths, &MovieLengths::read);
    const QString key = MovieLengths::keyOf(path);
    ASSERT_FALSE(key.isEmpty());
    EXPECT_EQ(lengths.known(key), std::nullopt);
    EXPECT_TRUE(lengths.beginReading(key));
    EXPECT_FALSE(lengths.beginReading(key));
    lengths.abandon(key);
    EXPECT_TRUE(lengths.beginReading(key));
    lengths.store(key, 820000);
    EXPECT_EQ(lengths.known(key), 820000);
    EXPECT_FALSE(lengths.beginReading(key));
    ASSERT_EQ(read.count(), 1);
    EXPECT_EQ(read.at(0), QVariantList({key, qint64(820000)}));

    // Another size: another file.
    ASSERT_TRUE(write("zweite, längere Fassung"));
    const QString changed = MovieLengths::keyOf(path);
    EXPECT_NE(changed, key);
    EXPECT_TRUE(lengths.beginReading(changed));
    lengths.store(changed, 0);
    EXPECT_EQ(lengths.known(changed), MovieLengths::demuxers);

    EXPECT_TRUE(MovieLengths::keyOf(dir.filePath(QStringLiteral("fehlt.mts"))).isEmpty());
    EXPECT_FALSE(lengths.beginReading({}));
}

} // namespace
