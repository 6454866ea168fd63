/*
 * Loads the built-in pictures through their accessors and checks size, format, masks and
 * transparency pixel by pixel. An accessor returns a reference to one shared image, so whatever a
 * test changes stays visible to everything that runs after it. createBttnPictures joins icons with
 * their masks in these shared images, and calling it again must leave them as they are.
 */
#include <QPainter>
#include <QSet>
#include <QSvgRenderer>
#include <gtest/gtest.h>

#include "shell/ProjectPictures.h"

namespace {

using ProjectPictures::all;

TEST(ProjectPictures, EveryPictureLoadsAtItsSize) {
    EXPECT_EQ(all().size(), 87);
    QSet<QString> names;
    for (const auto& entry : all()) {
        names.insert(entry.name);
        const QImage& picture = entry.accessor();
        ASSERT_FALSE(picture.isNull()) << qPrintable(entry.name);
        EXPECT_EQ(picture.size(), entry.size) << qPrintable(entry.name);
        if (entry.name.contains(QLatin1String("mask")))
            EXPECT_EQ(picture.format(), QImage::Format_Grayscale8) << qPrintable(entry.name);
        else
            EXPECT_TRUE(picture.hasAlphaChannel()) << qPrintable(entry.name);
    }
    // The set drops duplicates, so 87 names here means that no two entries share one.
    EXPECT_EQ(names.size(), 87);
}

TEST(ProjectPictures, ToolbarPicturesHoldImageAndMaskSideBySide) {
    for (const auto& entry : all()) {
        if (!entry.name.startsWith(QLatin1String("p_tb_")))
            continue;
        const QImage& picture = entry.accessor();
        EXPECT_EQ(picture.width(), 2 * picture.height()) << qPrintable(entry.name);
        // The right half is a mask: every pixel grey and opaque.
        for (int y = 0; y < picture.height(); ++y)
            for (int x = picture.width() / 2; x < picture.width(); ++x) {
                const QRgb px = picture.pixel(x, y);
                // ASSERT leaves the test at the first wrong pixel, so one bad picture does not
                // produce thousands of messages.
                ASSERT_TRUE(qAlpha(px) == 255 && qRed(px) == qGreen(px) && qGreen(px) == qBlue(px))
                    << qPrintable(entry.name) << " " << x << "," << y;
            }
    }
}

TEST(ProjectPictures, EveryCallerSharesOnePicture) {
    QImage& first = p_tb_save();
    QImage& second = p_tb_save();
    EXPECT_EQ(&first, &second);
    // Kept so that the last line can put the pixel back; the picture is shared and would otherwise
    // stay changed for later tests.
    const QRgb before = first.pixel(0, 0);
    first.setPixel(0, 0, qRgba(1, 2, 3, 255));
    EXPECT_EQ(p_tb_save().pixel(0, 0), qRgba(1, 2, 3, 255));
    first.setPixel(0, 0, before);
}

// Renders the SVG afresh, without the step that makes white transparent, to show which pixels were
// white. It needs the size of the loaded picture, or the two could not be compared pixel by pixel.
QImage rawPicture(const QString& name, QSize size) {
    QSvgRenderer renderer(QStringLiteral(":/pictures/%1.svg").arg(name));
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

TEST(ProjectPictures, WhiteIsTransparentInTheFourMarkedPictures) {
    const std::pair<QImage& (*)(), QString> cases[] = {{Attention, "Attention"},
                                                       {pictNotFound, "pictNotFound"},
                                                       {farbeimer, "farbeimer"},
                                                       {p_stift, "p_stift"}};
    for (const auto& [accessor, name] : cases) {
        const QImage& picture = accessor();
        const QImage raw = rawPicture(name, picture.size());
        QImage canvas(picture.size(), QImage::Format_RGB32);
        canvas.fill(QColor(0, 128, 0));
        // The temporary painter ends with this statement, so drawing is finished before the canvas
        // is read.
        QPainter(&canvas).drawImage(0, 0, picture);
        int white = 0, coloured = 0;
        for (int y = 0; y < raw.height(); ++y)
            for (int x = 0; x < raw.width(); ++x) {
                const QRgb px = raw.pixel(x, y);
                // Only fully opaque, pure white has to let the green through. Other opaque pixels
                // must keep their exact colour, and half-transparent edge pixels are left
                // unchecked because they blend with the canvas.
                if (px == qRgba(255, 255, 255, 255)) {
                    ++white;
                    EXPECT_EQ(canvas.pixel(x, y), qRgb(0, 128, 0)) << qPrintable(name);
                } else if (qAlpha(px) == 255) {
                    ++coloured;
                    EXPECT_EQ(canvas.pixel(x, y), px | 0xff000000) << qPrintable(name);
                }
            }
        // Without these counts a picture with no white or no coloured pixel would pass without
        // having tested anything.
        EXPECT_GT(white, 0) << qPrintable(name);
        EXPECT_GT(coloured, 0) << qPrintable(name);
    }
}

// Where the mask is black the icon keeps its alpha, where it is white nothing shows.
void expectJoined(const QImage& icon, const QImage& mask, const char* what) {
    // The grey value of the mask limits the alpha: grey 0 allows up to 255, grey 100 at most 155,
    // grey 255 only 0. A failing ASSERT leaves this helper, not the test that called it.
    ASSERT_EQ(icon.size(), mask.size()) << what;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x)
            ASSERT_LE(qAlpha(icon.pixel(x, y)), 255 - qGray(mask.pixel(x, y)))
                << what << " " << x << "," << y;
}

TEST(ProjectPictures, MasksAreJoinedAtStartAndStay) {
    createBttnPictures();
    // A copy, not a reference: QImage separates shared data on writing, so it keeps the state
    // after the first join.
    const QImage logoBefore = p_clLogo();
    createBttnPictures();
    EXPECT_EQ(p_clLogo(), logoBefore) << "joining twice changes nothing";

    // These seven icons share a single mask, so all of them must have its size.
    const std::pair<QImage& (*)(), const char*> aligned[] = {
        {p_AlignLeft, "left"},    {p_AlignCenter, "center"}, {p_AlignRight, "right"},
        {p_AlignTop, "top"},      {p_AlignGold, "gold"},     {p_AlignMiddle, "middle"},
        {p_AlignBottom, "bottom"}};
    for (const auto& [icon, what] : aligned)
        expectJoined(icon(), p_alignmask(), what);
    expectJoined(p_fragezeichen(), p_fragezeichen_mask(), "fragezeichen");
    expectJoined(p_clLogo(), p_clLogo_mask(), "logo");
    expectJoined(p_vorl_tic(), p_vorlmask(), "vorl_tic");
    expectJoined(p_pfl_lastsi(), p_pfl_lastsi_mask(), "pfl_lastsi");

    // The logo's corners lie outside its mask: they are transparent after the join.
    EXPECT_EQ(qAlpha(p_clLogo().pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(p_clLogo().pixel(64, 64)), 255);
}

} // namespace
