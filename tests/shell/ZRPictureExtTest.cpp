/*
 * Tests the picture helpers on small images built in memory: splitting a picture from its mask,
 * shrinking, tinting, fading, and drawing wrapped, centred text. Results are judged by size and by
 * single pixels, with a tolerance where blending rounds. Transparency has to survive these
 * operations, so several source pictures contain transparent pixels. Text is judged by where its
 * dark pixels lie, since the exact glyph shapes depend on the font.
 */
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPainter>

#include "shell/ZRPictureExt.h"

using namespace ZRPictureExt;

namespace {

// Format_ARGB32 stores colour and alpha separately, not premultiplied, so a half transparent test
// pixel keeps its exact colour.
QImage solid(int w, int h, QColor c) {
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(c);
    return img;
}

// The columns with ink (any pixel darker than mid grey) in the rows [top, bottom).
std::pair<int, int> inkColumns(const QImage& img, int top, int bottom) {
    // These start values stay as they are when no ink is found, so a right edge of -1 means that
    // the rows are blank. The tests below rely on this.
    int left = img.width(), right = -1;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return {left, right};
}

TEST(ZRPictureExt, CompositeTakesImageLeftAndMaskRight) {
    // 41 columns: 20 image (red), 20 mask, 1 unused. The mask is black in its first 10
    // columns, mid grey in the next 10; the last source column is white and must not count.
    QImage src = solid(41, 4, Qt::red);
    for (int y = 0; y < 4; ++y) {
        for (int x = 20; x < 30; ++x)
            src.setPixelColor(x, y, Qt::black);
        for (int x = 30; x < 40; ++x)
            src.setPixelColor(x, y, QColor(0x80, 0x80, 0x80));
        src.setPixelColor(40, y, Qt::white);
    }
    // The width of each half is 41 / 2 = 20, cut to a whole number. Mask grey is turned round into
    // alpha: black 0 gives 255, and 0x80 gives 255 - 128 = 127.
    const QImage r = CompositePictureAndMaskImage(src);
    ASSERT_EQ(r.size(), QSize(20, 4));
    EXPECT_EQ(r.pixelColor(0, 0).alpha(), 255);
    EXPECT_EQ(r.pixelColor(0, 0).red(), 255);
    EXPECT_EQ(r.pixelColor(15, 2).alpha(), 255 - 0x80);
    EXPECT_EQ(r.pixelColor(19, 3).alpha(), 255 - 0x80);
    EXPECT_TRUE(CompositePictureAndMaskImage(QImage()).isNull());
    EXPECT_TRUE(Ghost(QImage()).isNull());
}

TEST(ZRPictureExt, ResizeToShrinksKeepingProportions) {
    struct Case {
        QSize source, expected;
    };
    // The longer side becomes 16 and the other follows, cut and not rounded: 33 x 10 gives 10 * 16
    // / 33 = 4.8, hence 4. A picture that already fits is not enlarged.
    const Case cases[] = {{{32, 32}, {16, 16}},
                          {{32, 16}, {16, 8}},
                          {{16, 32}, {8, 16}},
                          {{10, 12}, {10, 12}},
                          {{33, 10}, {16, 4}}};
    for (const Case& c : cases) {
        const QImage src = solid(c.source.width(), c.source.height(), Qt::blue);
        EXPECT_EQ(ResizeTo(src, 16, 16).size(), c.expected) << c.source.width();
    }
    // A picture that fits is returned itself; a non-square box keeps the side not recomputed.
    const QImage small = solid(10, 12, Qt::blue);
    // QImage shares its pixel data between copies, and constBits() does not detach it. Equal
    // addresses therefore prove that no pixels were copied or scaled.
    EXPECT_EQ(ResizeTo(small, 16, 16).constBits(), small.constBits());
    EXPECT_EQ(ResizeTo(solid(40, 20, Qt::blue), 30, 16).size(), QSize(30, 8));
    // The mask scales with the image.
    QImage half = solid(32, 32, Qt::blue);
    for (int y = 0; y < 32; ++y)
        for (int x = 16; x < 32; ++x)
            half.setPixelColor(x, y, QColor(0, 0, 255, 0));
    const QImage r = ResizeTo(half, 16, 16);
    // The edge between opaque and transparent falls on column 8 after halving. Columns 2 and 13
    // lie well away from it, so smoothing at the edge cannot affect them.
    EXPECT_EQ(r.pixelColor(2, 8).alpha(), 255);
    EXPECT_EQ(r.pixelColor(13, 8).alpha(), 0);
}

TEST(ZRPictureExt, TintBlendsColourAndKeepsMask) {
    QImage p = solid(4, 4, QColor(0, 0, 0));
    p.setPixelColor(3, 3, QColor(0, 0, 0, 0));
    p.setPixelColor(2, 2, QColor(0, 0, 0, 128));

    // Tint changes the image it is given, so each strength works on its own copy and p stays the
    // common source.
    QImage none = p;
    Tint(none, Qt::white, 0.0f);
    EXPECT_EQ(none.pixelColor(0, 0), QColor(0, 0, 0));

    QImage full = p;
    Tint(full, Qt::white, 1.0f);
    EXPECT_EQ(full.pixelColor(0, 0), QColor(255, 255, 255));
    EXPECT_EQ(full.pixelColor(3, 3).alpha(), 0);
    EXPECT_EQ(full.pixelColor(2, 2).alpha(), 128);

    QImage half = p;
    Tint(half, Qt::white, 0.5f);
    // Half way from 0 to 255 is 127.5; the tolerance leaves the rounding open.
    EXPECT_NEAR(half.pixelColor(1, 1).red(), 128, 2);
    EXPECT_EQ(half.pixelColor(1, 1).alpha(), 255);
    EXPECT_FALSE(scratchPic().isNull());
}

TEST(ZRPictureExt, GhostFadesToAQuarterKeepingTransparentParts) {
    QImage p = solid(4, 4, QColor(200, 10, 10));
    p.setPixelColor(3, 3, QColor(0, 0, 0, 0));
    const QImage g = Ghost(p);
    ASSERT_EQ(g.size(), p.size());
    // A quarter of 255 is 63.75. Colour held premultiplied at so low an alpha loses precision: 200
    // is stored as 49 and comes back as about 198, hence the wider tolerance for red.
    EXPECT_NEAR(g.pixelColor(0, 0).alpha(), 63, 1);
    EXPECT_NEAR(g.pixelColor(0, 0).red(), 200, 4);
    EXPECT_EQ(g.pixelColor(3, 3).alpha(), 0);
}

TEST(ZRPictureExt, DrawCenteredStringBreaksAtBlanksAndCentres) {
    QImage img(300, 80, QImage::Format_RGB32);
    img.fill(Qt::white);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    const QFontMetrics fm(font);
    const QString first = QStringLiteral("Neue");
    const QString second = QString::fromUtf8("Präsentation");
    // Wide enough for the longer word but not for both, which the assertion below confirms for the
    // installed font. Without that the text might stay on one line and the test would prove
    // nothing about wrapping.
    const int width = fm.horizontalAdvance(second) + 4; // holds one word only
    ASSERT_GT(fm.horizontalAdvance(first + " " + second), width);
    {
        // The inner block ends the painter before the image is read.
        QPainter g(&img);
        g.setFont(font);
        g.setPen(Qt::black);
        DrawCenteredString(g, first + " " + second, 50, 20, width, true);
    }
    const int centre = 50 + width / 2;
    // The y of 20 is the baseline of the first line, so its ink lies between the ascent above and
    // the descent below. The second line is one font height lower.
    const auto [l1, r1] = inkColumns(img, 20 - fm.ascent(), 20 + fm.descent());
    const auto [l2, r2] =
        inkColumns(img, 20 + fm.height() - fm.ascent(), 20 + fm.height() + fm.descent());
    ASSERT_GE(r1, 0);
    ASSERT_GE(r2, 0);
    EXPECT_NEAR((l1 + r1) / 2.0, centre, 3);
    EXPECT_NEAR((l2 + r2) / 2.0, centre, 3);
    EXPECT_LT(r1 - l1, r2 - l2); // "Neue" above, the longer word below

    QImage empty(100, 40, QImage::Format_RGB32);
    empty.fill(Qt::white);
    {
        QPainter g(&empty);
        DrawCenteredString(g, QString(), 0, 20, 100, false);
    }
    // An empty text must leave the picture without any ink.
    EXPECT_EQ(inkColumns(empty, 0, 40).second, -1);
}

} // namespace
