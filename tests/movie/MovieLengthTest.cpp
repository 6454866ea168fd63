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
QByteArray ebmlElement(const char* id, const QByteArray& data, bool sizeKnown = true) {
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

const char* const idEbmlHeader = "\x1A\x45\xDF\xA3";
const char* const idSegment = "\x18\x53\x80\x67";
const char* const idSeekHead = "\x11\x4D\x9B\x74";
const char* const idSeek = "\x4D\xBB";
const char* const idSeekIdOf = "\x53\xAB";
const char* const idInfo = "\x15\x49\xA9\x66";
const char* const idTracks = "\x16\x54\xAE\x6B";
const char* const idCues = "\x1C\x53\xBB\x6B";
const char* const idCluster = "\x1F\x43\xB6\x75";

QByteArray matroska(const QList<QByteArray>& children, bool segmentSizeKnown = true) {
    return ebmlElement(idEbmlHeader, ebmlElement("\x42\x82", "webm")) +
           ebmlElement(idSegment, children.join(), segmentSizeKnown);
}

QByteArray seekTo(const char* id) {
    return ebmlElement(idSeek, ebmlElement(idSeekIdOf, QByteArray(id, 4)) +
                                   ebmlElement("\x53\xAC", QByteArray::fromHex("0400")));
}

QByteArray infoWith(bool duration) {
    return ebmlElement(
        idInfo, ebmlElement("\x2A\xD7\xB1", QByteArray::fromHex("0F4240")) +
                    (duration ? ebmlElement("\x44\x89", QByteArray(8, '\x40')) : QByteArray()));
}

// A movie's length is read from its file's end only where its demuxer's is not its streams'
// own: a program or transport stream's always, a Matroska file's where it stores no duration or
// has no cues (a WebM recorded live), never an MP4's or an AVI's.
TEST(MovieLengthTest, ItIsReadWhereTheDemuxersIsNotExact) {
    const QByteArray stored =
        matroska({ebmlElement(idSeekHead, seekTo(idInfo) + seekTo(idCues)), infoWith(true),
                  ebmlElement(idTracks, "t"), ebmlElement(idCluster, "c")});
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
        {"WebM with its duration and its idCues listed", "matroskademux", stored, true},
        {"WebM with its idCues before its first cluster", "matroskademux",
         matroska({infoWith(true), ebmlElement(idTracks, "t"), ebmlElement(idCues, "q"),
                   ebmlElement(idCluster, "c")}),
         true},
        {"WebM recorded live", "matroskademux",
         matroska({infoWith(false), ebmlElement(idTracks, "t"), ebmlElement(idCluster, "c", false)},
                  false),
         false},
        {"WebM with a duration and no cues", "matroskademux",
         matroska({infoWith(true), ebmlElement(idTracks, "t"), ebmlElement(idCluster, "c")}),
         false},
        {"WebM with idCues and no duration", "matroskademux",
         matroska({ebmlElement(idSeekHead, seekTo(idCues)), infoWith(false),
                   ebmlElement(idCluster, "c")}),
         false},
        {"WebM whose idCues come after its first cluster", "matroskademux",
         matroska({infoWith(true), ebmlElement(idCluster, "c"), ebmlElement(idCues, "q")}), false},
        {"WebM whose idTracks take many bytes", "matroskademux",
         matroska({infoWith(true), ebmlElement(idTracks, QByteArray(3000, 't')),
                   ebmlElement(idCues, "q"), ebmlElement(idCluster, "c")}),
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
