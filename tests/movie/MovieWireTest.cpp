/*
 * Round trips and damaged messages for the MovieWire format. One test encodes filled-in messages,
 * decodes them and compares fields. The other damages an encoded picture one way at a time, then
 * tries rings, reports and facts with values out of range, and expects decode to return nothing.
 * Both build on the sample facts and picture made by the helpers, so those must stay valid, or the
 * refusals would prove nothing.
 */
#include <gtest/gtest.h>

#include <QtEndian>

#include "movie/MovieWire.h"

// What a decoder process says reaches the program only as it can be: a message cut short, one
// with bytes left over, of another kind or with a field out of what it can be is unreadable.

namespace {

// The values agree with each other: 720 by 576 at a pixel ratio of 64:45 is 1024 by 576, which a
// quarter turn makes 576 by 1024, the shape of the 1080 by 1920 target.
MovieWire::Facts someFacts() {
    MovieWire::Facts f;
    f.positionNs = 1'500'000'000;
    f.durationNs = 12'000'000'000;
    f.originNs = 500'000'000;
    f.frameRate = 29.97;
    f.stored = QSize(720, 576);
    f.parN = 64;
    f.parD = 45;
    f.quarterTurns = 1;
    f.target = QSize(1080, 1920);
    f.hasVideo = true;
    f.loopsInSegments = true;
    f.decodedBytes = 622080;
    f.decodingBytes = 60'000'000;
    f.pictureDecoders = 1;
    f.colours = "bt601";
    return f;
}

MovieWire::Picture somePicture() {
    MovieWire::Picture p;
    p.ring = 3;
    p.slot = 4;
    p.width = 1920;
    p.height = 1080;
    // Exactly 1920 pixels of 4 bytes, the shortest line that fits the width; the test below takes
    // one byte off it.
    p.stride = 7680;
    p.seek = 9;
    p.facts = someFacts();
    return p;
}

// Overwrites four bytes in place without a bounds check, so the message must reach at least to at
// + 4.
void putI32(QByteArray& message, int at, qint32 value) {
    qToLittleEndian(value, message.data() + at);
}

TEST(MovieWireTest, EveryMessageReadsBackAsItWasWritten) {
    const MovieWire::Picture picture = somePicture();
    const auto readPicture = MovieWire::Picture::decode(picture.encode());
    ASSERT_TRUE(readPicture);
    EXPECT_EQ(readPicture->facts, picture.facts);
    EXPECT_EQ(readPicture->stride, 7680);

    // The ü is not ASCII, so a reason narrowed to ASCII on the way would come back different.
    MovieWire::ReportMessage report{{MovieReport::SeekDone, QStringLiteral("grün"), 7, 2},
                                    someFacts()};
    const auto readReport = MovieWire::ReportMessage::decode(report.encode());
    ASSERT_TRUE(readReport);
    EXPECT_EQ(readReport->report.kind, MovieReport::SeekDone);
    EXPECT_EQ(readReport->report.reason, QStringLiteral("grün"));
    EXPECT_EQ(readReport->report.seek, 7u);

    MovieWire::Open open;
    open.use = MovieUse::Copy;
    open.box = QSize(1920, 1080);
    open.relabel = "bt709";
    open.volume = 0.5;
    open.seekSent = 4;
    const auto readOpen = MovieWire::Open::decode(open.encode());
    ASSERT_TRUE(readOpen);
    EXPECT_EQ(readOpen->use, MovieUse::Copy);
    EXPECT_EQ(readOpen->box, QSize(1920, 1080));
    EXPECT_EQ(readOpen->relabel, QByteArray("bt709"));

    // A size not known goes as none.
    MovieWire::FactsMessage unknown;
    const auto readUnknown = MovieWire::FactsMessage::decode(unknown.encode());
    ASSERT_TRUE(readUnknown);
    // A default QSize is -1 by -1, and isEmpty() holds for that as for 0 by 0, so either form
    // passes.
    EXPECT_TRUE(readUnknown->facts.stored.isEmpty());
}

TEST(MovieWireTest, WhatCannotBeIsUnreadable) {
    const QByteArray picture = somePicture().encode();
    // After the kind: ring (4), slot (4), width (4), height (4), stride (4).
    const auto with = [&](int at, qint32 value) {
        // Writing detaches this copy from the shared bytes, so each case differs from the valid
        // picture in one field only.
        QByteArray changed = picture;
        putI32(changed, at, value);
        return changed;
    };
    const struct {
        const char* what;
        QByteArray message;
    } cases[] = {
        {"cut short", picture.left(picture.size() - 1)},
        {"bytes left over", picture + '\0'},
        {"another kind", MovieWire::Ring{1, 5, 4096}.encode()},
        {"nothing", QByteArray()},
        {"a slot beyond any ring", with(5, qint32(MovieWire::Ring::mostSlots))},
        {"no width", with(9, 0)},
        {"a width beyond any picture", with(9, MovieWire::Picture::largestSide + 1)},
        {"a negative height", with(13, -1080)},
        {"a line shorter than its pixels", with(17, 1920 * 4 - 1)},
        {"too long", picture + QByteArray(MovieWire::largestMessage, '\0')},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(MovieWire::Picture::decode(c.message)) << c.what;

    // A ring larger than any the program takes, or of more slots.
    EXPECT_FALSE(MovieWire::Ring::decode(
        MovieWire::Ring{1, 16, MovieWire::Ring::largestBytes / 8}.encode()));
    // The ring above has 16 slots of an eighth of largestBytes, twice the limit together though
    // each slot is under it. Here the size is small and the slot count alone is refused.
    EXPECT_FALSE(MovieWire::Ring::decode(MovieWire::Ring{1, 17, 4096}.encode()));
    EXPECT_FALSE(MovieWire::Ring::decode(MovieWire::Ring{1, 0, 4096}.encode()));
    // Five slots of 1920 by 1080 at 4 bytes a pixel: an ordinary ring must still pass the limits.
    EXPECT_TRUE(MovieWire::Ring::decode(MovieWire::Ring{1, 5, 8294400}.encode()));

    // A report of a kind there is none of, and facts turned more than three quarters.
    QByteArray report = MovieWire::ReportMessage{{MovieReport::Loaded, {}, 0, 0}, {}}.encode();
    // Byte 0 is the message's kind, so byte 1 begins the report's own.
    report[1] = char(MovieReport::LengthRead + 1);
    EXPECT_FALSE(MovieWire::ReportMessage::decode(report));
    MovieWire::FactsMessage turned;
    // Turns run from 0 to 3.
    turned.facts.quarterTurns = 4;
    EXPECT_FALSE(MovieWire::FactsMessage::decode(turned.encode()));
    MovieWire::FactsMessage coloured;
    // Unlike the fields above, an overlong colour text is shortened to the limit and the message
    // stays readable.
    coloured.facts.colours = QByteArray(MovieWire::longestColours + 1, 'x');
    EXPECT_TRUE(MovieWire::FactsMessage::decode(coloured.encode()));
    EXPECT_EQ(MovieWire::FactsMessage::decode(coloured.encode())->facts.colours.size(),
              MovieWire::longestColours);
}

} // namespace
