/*
 * Pins down the bytes that BinaryWriter produces and BinaryReader takes back. Fields follow one
 * another without tags, so a reader must ask for them in the order they were written. Input that
 * ends too early has to raise BinaryReadError, and a writer given a sink has to hand on the same
 * bytes that a gathering one keeps in data().
 */
#include <QList>
#include <gtest/gtest.h>

#include "platform/BinaryStream.h"

TEST(BinaryStream, WritesBigEndianAndReadsBack) {
    BinaryWriter w;
    w.writeInt16(-2);
    w.writeInt32(0x01020304);
    w.writeDouble(12.5);
    w.writeBoolean(true);
    w.writePString(QStringLiteral("Größe"), TextEncoding::MacRoman);

    const QByteArray& d = w.data();
    EXPECT_EQ(d.left(6), QByteArray("\xFF\xFE\x01\x02\x03\x04", 6));
    // 12.5 is 1.5625 times 2^3: the exponent 1023 + 3 is 0x402 and the fraction 0.5625 is 0x9,
    // which gives 40 29 and six zero bytes.
    EXPECT_EQ(d.mid(6, 8), QByteArray("\x40\x29\x00\x00\x00\x00\x00\x00", 8));

    BinaryReader r(d);
    EXPECT_EQ(r.readInt16(), -2);
    EXPECT_EQ(r.readInt32(), 0x01020304);
    EXPECT_DOUBLE_EQ(r.readDouble(), 12.5);
    EXPECT_TRUE(r.readBoolean());
    EXPECT_EQ(r.readPString(TextEncoding::MacRoman), QStringLiteral("Größe"));
    EXPECT_TRUE(r.atEnd());
}

TEST(BinaryStream, ShortInputIsAnErrorNotAnOverread) {
    struct Case {
        const char* name;
        QByteArray bytes;
        std::function<void(BinaryReader&)> read;
    };
    const Case cases[] = {
        {"int16 from one byte", QByteArray("\x01", 1), [](BinaryReader& r) { r.readInt16(); }},
        {"int32 from three", QByteArray("\x01\x02\x03", 3), [](BinaryReader& r) { r.readInt32(); }},
        {"double from seven", QByteArray(7, '\0'), [](BinaryReader& r) { r.readDouble(); }},
        {"boolean from nothing", QByteArray(), [](BinaryReader& r) { r.readBoolean(); }},
        // The length byte claims 200 bytes; only three follow.
        {"pstring longer than the file",
         QByteArray("\xC8"
                    "abc",
                    4),
         [](BinaryReader& r) { r.readPStringBytes(); }},
        {"negative count", QByteArray("abc"), [](BinaryReader& r) { r.readBytes(-1); }},
    };
    for (const auto& c : cases) {
        BinaryReader r(c.bytes);
        EXPECT_THROW(c.read(r), BinaryReadError) << c.name;
        // A failed read leaves the reader at the end even where bytes remain, as with three bytes
        // for an int32, so a loop on atEnd() stops.
        EXPECT_TRUE(r.atEnd()) << c.name;
    }
}

TEST(BinaryStream, PascalStringsAreCutAt255Bytes) {
    BinaryWriter w;
    w.writePString(QByteArray(300, 'x'));
    // One length byte counts to 255 at most, so 300 characters are cut to 255 and the data holds 1
    // + 255 = 256 bytes.
    ASSERT_EQ(w.data().size(), 256);
    EXPECT_EQ(quint8(w.data()[0]), 255);
}

// A writer with a sink hands on the same bytes as one that gathers them, in pieces of at
// least the chunk size (the last one excepted) that end after a whole field.
TEST(BinaryStream, ASinkGetsTheGatheredBytesInPieces) {
    const auto writeAll = [](BinaryWriter& w) {
        for (int i = 0; i < 50; ++i) {
            w.writeInt16(qint16(i));
            w.writeInt32(-i);
            w.writeDouble(i / 4.0);
            w.writeBoolean(i % 2);
            w.writeByte(quint8(i));
            w.writePString(QByteArray(i * 7, char('a' + i % 26)));
            w.writeBytes(QByteArray(i * 13, char('A' + i % 26)));
        }
    };
    BinaryWriter gathered;
    writeAll(gathered);

    // All fields together stay far below 1 << 20 bytes, so the largest chunk size yields a single
    // piece.
    for (const qsizetype chunk :
         {qsizetype(1), qsizetype(100), qsizetype(4096), qsizetype(1 << 20)}) {
        SCOPED_TRACE(chunk);
        QList<QByteArray> pieces;
        BinaryWriter sunk([&](QByteArrayView piece) { pieces.append(piece.toByteArray()); }, chunk);
        writeAll(sunk);
        // Bytes short of a chunk are held back until finish(), so the pieces are complete only
        // after it.
        sunk.finish();
        ASSERT_FALSE(pieces.isEmpty());
        EXPECT_EQ(pieces.join(), gathered.data());
        for (qsizetype i = 0; i + 1 < pieces.size(); ++i)
            EXPECT_GE(pieces[i].size(), chunk) << i;
        EXPECT_TRUE(sunk.data().isEmpty());
    }
}
