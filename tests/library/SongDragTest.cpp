/*
 * Checks both directions of two drag payloads, a song's file name and a strophe's index with an
 * optional label. Tables of raw bytes cover the parsing, then a QMimeData is written and read
 * back. Song and strophe have separate MIME types, so a drop target can tell them apart. Data
 * without the expected type reads as an empty name or as index -1.
 */
#include <gtest/gtest.h>

#include <QMimeData>

#include "library/SongDrag.h"

namespace {

TEST(SongDrag, ReaderTakesTheFileNameBackDroppingOnlyTrailingNuls) {
    struct Case {
        QByteArray payload;
        QString fileName;
    };
    // The explicit lengths keep the NULs in the payload: 13 characters of "Psalm 23.rare" plus two
    // NULs make 15. A plain literal would end at its first NUL.
    const QList<Case> cases = {
        {"Lobe den Herren.rare", "Lobe den Herren.rare"},
        {QByteArray("Psalm 23.rare\0\0", 15), "Psalm 23.rare"},
        // Blanks and a NUL inside are the sender's and stay.
        {" a.rare ", " a.rare "},
        {QByteArray("a\0b.rare\0", 9), QString("a") + QChar(0) + "b.rare"},
        {"Gro\xc3\x9f"
         "er Gott.rare",
         QString::fromUtf8("Großer Gott.rare")},
        {QByteArray("\0", 1), ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SongDrag::fileNameOf(c.payload), c.fileName) << c.payload.toHex().constData();
}

TEST(SongDrag, DataCarriesTheNameAsUtf8UnderTheProgramsOwnType) {
    QMimeData data;
    EXPECT_FALSE(SongDrag::has(data));
    EXPECT_EQ(SongDrag::read(data), "");
    data.setText(QStringLiteral("Großer Gott.rare"));
    EXPECT_FALSE(SongDrag::has(data)) << "plain text from elsewhere is no song";

    SongDrag::write(data, QString::fromUtf8("Großer Gott.rare"));
    EXPECT_TRUE(SongDrag::has(data));
    EXPECT_TRUE(SongDrag::mimeType().endsWith(QLatin1String("QzSf")));
    // The literal is split because a hex escape takes every hex digit after it, so the "e" of "er"
    // would join \x9f.
    EXPECT_EQ(data.data(SongDrag::mimeType()), QByteArray("Gro\xc3\x9f"
                                                          "er Gott.rare"));
    EXPECT_EQ(SongDrag::read(data), QString::fromUtf8("Großer Gott.rare"));
}

// The strophe-order dialog writes its labels after the index; the song editor writes none.
TEST(StropheDrag, PayloadReadsAsTheIndexBeforeTheFirstHashAndTheLabelUpToTheNext) {
    struct Case {
        QByteArray payload;
        int index;
        QString label;
    };
    // A missing, non-numeric or negative index gives -1, yet the label is still read: "-2#R"
    // yields -1 and "R".
    const QList<Case> cases = {
        {"3", 3, ""},      {"3#Ref", 3, "Ref"}, {"3#a#b", 3, "a"},
        {"12#", 12, ""},   {"#Ref", -1, "Ref"}, {"x#1", -1, "1"},
        {"-2#R", -1, "R"}, {"", -1, ""},        {QByteArray("4\0", 2), 4, ""},
    };
    for (const Case& c : cases) {
        const StropheDrag::Strophe s = StropheDrag::read(c.payload);
        EXPECT_EQ(s.index, c.index) << c.payload.constData();
        EXPECT_EQ(s.label, c.label) << c.payload.constData();
    }

    QMimeData data;
    EXPECT_EQ(StropheDrag::read(data).index, -1);
    StropheDrag::write(data, 3, QStringLiteral("Ref"));
    EXPECT_FALSE(SongDrag::has(data)) << "a strophe is no song";
    EXPECT_TRUE(StropheDrag::mimeType().endsWith(QLatin1String("Stro")));
    EXPECT_EQ(data.data(StropheDrag::mimeType()), QByteArray("3#Ref"));
    // Writing again replaces the earlier payload, and without a label no hash is added.
    StropheDrag::write(data, 7);
    EXPECT_EQ(data.data(StropheDrag::mimeType()), QByteArray("7"));
    EXPECT_EQ(StropheDrag::read(data).index, 7);
}

} // namespace
