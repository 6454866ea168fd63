// Lines in large fonts are drawn from kept glyph coverages instead of by Qt's path filling.
// They must put the same letters in the same place as Qt does, in the pen's colour, within
// the painter's clip, on every kind of image the output and the previews use.

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "slides/LargeText.h"
#include "support/TestSupport.h"

namespace {

const QString kLine = QStringLiteral("Großer Gott, wir loben dich! Ägypten, Jubel");

QImage drawn(QImage::Format format, int pixels, bool viaLargeText, const QColor& pen,
             const QRect& clip = QRect()) {
    QImage image(1920, 400, format);
    image.fill(Qt::black);
    QPainter p(&image);
    QFont f(QStringLiteral("Verdana"));
    f.setPixelSize(pixels);
    p.setFont(f);
    p.setPen(pen);
    if (!clip.isNull())
        p.setClipRect(clip);
    const QPointF baseline(40, 40 + pixels);
    if (viaLargeText)
        LargeText::drawLine(p, baseline, kLine);
    else
        p.drawText(baseline, kLine);
    return image;
}

// Coverage summed over the image: the grey value of every pixel.
qint64 totalInk(const QImage& image) {
    qint64 sum = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            sum += qGray(image.pixel(x, y));
    return sum;
}

TEST(LargeText, SameLettersInTheSamePlaceAsQtDrawsThem) {
    for (QImage::Format format :
         {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB32, QImage::Format_RGB16}) {
        for (int pixels : {40, 64, 65, 100, 150, 260}) {
            SCOPED_TRACE(testing::Message() << "format " << format << " size " << pixels);
            // Compared as 32-bit pixels, whatever the kind drawn on.
            const QImage ours =
                drawn(format, pixels, true, Qt::white).convertToFormat(QImage::Format_RGB32);
            const QImage qts =
                drawn(format, pixels, false, Qt::white).convertToFormat(QImage::Format_RGB32);
            const QRect a = TestSupport::inkBounds(ours, qRgb(0, 0, 0));
            const QRect b = TestSupport::inkBounds(qts, qRgb(0, 0, 0));
            ASSERT_FALSE(a.isNull()) << "nothing drawn";
            ASSERT_FALSE(b.isNull());
            // Letters stand on the same baseline and run the same length.
            EXPECT_LE(std::abs(a.left() - b.left()), 2);
            EXPECT_LE(std::abs(a.right() - b.right()), 2);
            EXPECT_LE(std::abs(a.top() - b.top()), 2);
            EXPECT_LE(std::abs(a.bottom() - b.bottom()), 2);
            const double ratio = double(totalInk(ours)) / double(totalInk(qts));
            EXPECT_GT(ratio, 0.9);
            EXPECT_LT(ratio, 1.1);
        }
    }
}

TEST(LargeText, PenColourAndClipAreHonoured) {
    const QImage red = drawn(QImage::Format_ARGB32_Premultiplied, 120, true, QColor(255, 0, 0));
    bool sawRed = false;
    for (int y = 0; y < red.height(); ++y)
        for (int x = 0; x < red.width(); ++x) {
            const QRgb c = red.pixel(x, y);
            EXPECT_EQ(qGreen(c), 0);
            EXPECT_EQ(qBlue(c), 0);
            sawRed |= qRed(c) == 255;
            if (qGreen(c) || qBlue(c))
                return; // one report is enough
        }
    EXPECT_TRUE(sawRed);

    const QRect clip(300, 0, 400, 400);
    const QImage clipped = drawn(QImage::Format_ARGB32_Premultiplied, 120, true, Qt::white, clip);
    const QRect ink = TestSupport::inkBounds(clipped, qRgb(0, 0, 0));
    ASSERT_FALSE(ink.isNull());
    EXPECT_TRUE(clip.contains(ink));
}

// Painters that are not drawn unscaled onto raster pixels, small fonts and decorated fonts
// are left to Qt.
TEST(LargeText, ServesOnlyUnscaledRasterPaintersWithLargePlainFonts) {
    QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    QFont f(QStringLiteral("Verdana"));
    f.setPixelSize(100);
    p.setFont(f);
    p.setPen(Qt::white);
    EXPECT_TRUE(LargeText::serves(p));
    f.setPixelSize(LargeText::qtCachedGlyphLimit);
    p.setFont(f);
    EXPECT_FALSE(LargeText::serves(p));
    f.setPixelSize(100);
    f.setUnderline(true);
    p.setFont(f);
    EXPECT_FALSE(LargeText::serves(p));
    f.setUnderline(false);
    p.setFont(f);
    p.translate(10.5, 3);
    EXPECT_TRUE(LargeText::serves(p));
    {
        LargeText::QtDrawScope qtDraws;
        EXPECT_FALSE(LargeText::serves(p));
    }
    EXPECT_TRUE(LargeText::serves(p));
    p.scale(2, 2);
    EXPECT_FALSE(LargeText::serves(p));
}

TEST(LargeText, GlyphsAreKeptWithinABudget) {
    LargeText::clearCache();
    drawn(QImage::Format_ARGB32_Premultiplied, 120, true, Qt::white);
    const qsizetype kept = LargeText::cachedGlyphs();
    EXPECT_GT(kept, 10);
    drawn(QImage::Format_ARGB32_Premultiplied, 120, true, Qt::yellow);
    EXPECT_EQ(LargeText::cachedGlyphs(), kept) << "a colour change renders no glyph anew";
    for (int pixels = 65; pixels < 400; pixels += 7)
        drawn(QImage::Format_ARGB32_Premultiplied, pixels, true, Qt::white);
    EXPECT_LE(LargeText::cachedBytes(), 32ll * 1024 * 1024);
    LargeText::clearCache();
    EXPECT_EQ(LargeText::cachedGlyphs(), 0);
}

} // namespace
