/*
 * Checks the limits that MovieBounds puts on a picture before it is decoded. Table rows of sizes,
 * chroma layouts and bit depths, built by one helper, go to its static functions, and each answer
 * is compared with the value in the row. The tests go from the bound on a side, through the bytes
 * of one picture, to what depends on them: the number of decoder threads and the refusal per
 * codec. The last covers the layout assumed when only codec and size are known. The tests share no
 * state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include "movie/MovieBounds.h"

namespace {

// The defaults are 8-bit 4:2:0 without alpha, so a row spells out only what differs from that.
DeclaredPicture layout(int width, int height, const char* chroma = "4:2:0", int bits = 8,
                       bool alpha = false) {
    // Filled by position: width and height are both integers, so swapping them would still
    // compile.
    return {width, height, QString::fromLatin1(chroma), bits, alpha};
}

// Each side is held to 8192 inclusive, whatever the area: 8193 x 100 is refused although it has
// fewer pixels than 1920 x 1080.
TEST(MovieBoundsTest, APictureAboveTheBoundIsTooLarge) {
    const struct {
        qint64 width, height;
        bool refused;
    } cases[] = {{1920, 1080, false}, {3840, 2160, false},  {8192, 8192, false}, {8193, 100, true},
                 {100, 8193, true},   {16384, 16384, true}, {8192, 8193, true}};
    for (const auto& c : cases)
        EXPECT_EQ(MovieBounds::tooLarge(c.width, c.height), c.refused)
            << c.width << " x " << c.height;
}

// Samples per pixel are 1.5 for 4:2:0, 2 for 4:2:2, 3 for 4:4:4 and 1 for 4:0:0, plus one for
// alpha; depths of 10 and 12 bits take two bytes a sample.
TEST(MovieBoundsTest, APictureIsCountedInItsLayout) {
    const struct {
        DeclaredPicture picture;
        qint64 bytes;
    } cases[] = {
        {layout(1920, 1080), 1920 * 1080 * 3 / 2},
        {layout(1920, 1080, "4:2:2", 10), 1920 * 1080 * 2 * 2},
        {layout(1920, 1080, "4:4:4", 12, true), 1920 * 1080 * 4 * 2},
        {layout(640, 480, "4:0:0"), 640 * 480},
        // A GIF's pictures are handed out as RGB with alpha.
        {layout(100, 100, "4:4:4", 8, true), 100 * 100 * 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MovieBounds::decodedBytes(c.picture), c.bytes)
            << c.picture.width << " x " << c.picture.height << " " << qPrintable(c.picture.chroma);
}

// The count follows the bytes, not the resolution: 1920 x 1080 in 10-bit 4:4:4 and 3840 x 2160 in
// 8-bit 4:2:0 both come to 12,441,600 bytes and get 2 threads. An empty picture still gets 4.
TEST(MovieBoundsTest, LargerPicturesAreDecodedByFewerThreads) {
    const struct {
        DeclaredPicture picture;
        int threads;
    } cases[] = {
        {layout(1920, 1080), 4},
        {layout(1920, 1080, "4:2:0", 10), 4},
        {layout(1920, 1080, "4:4:4"), 4},
        {layout(1920, 1080, "4:2:2", 10), 3},
        {layout(1920, 1080, "4:4:4", 10), 2},
        {layout(3840, 2160), 2},
        {layout(3840, 2160, "4:4:4", 10), 1},
        {layout(8192, 8192, "4:4:4", 16), 1},
        {layout(720, 576), 4},
        {layout(0, 0), 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MovieBounds::decoderThreads(c.picture), c.threads)
            << c.picture.width << " x " << c.picture.height << " " << qPrintable(c.picture.chroma)
            << " " << c.picture.bits;
}

// The memory a decoder holds for its pictures is bounded by their declared size, layout and
// depth, with the reference pictures its codec may keep: 4K in 10-bit 4:4:4 plays, 8192 ×
// 8192 of it would take gigabytes; a GIF's screen and ProRes with alpha count four samples a
// pixel.
TEST(MovieBoundsTest, APictureBeyondWhatItsDecoderMayHoldIsRefused) {
    // The codec matters as much as the bytes: 3840 x 2160 in 10-bit 4:4:4 and 7680 x 4320 in 8-bit
    // 4:2:0 are both 49,766,400 bytes, yet the first passes as H.264 and the second is refused as
    // H.265. A picture of 0 x 0 is refused too.
    const struct {
        DeclaredPicture picture;
        const char* codec;
        bool refused;
    } cases[] = {
        {layout(1920, 1080), "video/x-h264", false},
        {layout(3840, 2160, "4:4:4", 10), "video/x-h264", false},
        {layout(4096, 2160, "4:2:0", 10), "video/x-h265", false},
        {layout(4096, 2160, "4:4:4", 10), "video/x-h265", true},
        {layout(7680, 4320), "video/x-h265", true},
        {layout(8192, 8192), "image/jpeg", false},
        {layout(8192, 8192, "4:4:4", 10), "video/x-h264", true},
        {layout(8192, 8192, "4:4:4", 10), "video/x-h265", true},
        {layout(8192, 4320, "4:4:4", 10), "video/x-h265", true},
        {layout(8192, 8192), "video/x-h264", true},
        {layout(4096, 4096, "4:4:4", 10), "video/x-h264", true},
        {layout(16383, 16383), "video/x-vp8", true},
        {layout(0, 0), "video/x-vp8", true},
        {layout(8192, 8192, "4:4:4", 8, true), "image/gst-libav-gif", true},
        {layout(1920, 1080, "4:4:4", 8, true), "image/gst-libav-gif", false},
        {layout(8192, 4320, "4:4:4", 12, true), "video/x-prores", true},
        {layout(4096, 2160, "4:4:4", 12, true), "video/x-prores", false},
        {layout(4096, 4096, "4:4:4"), "video/x-theora", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MovieBounds::refused(c.picture, c.codec), c.refused)
            << c.picture.width << " x " << c.picture.height << " " << qPrintable(c.picture.chroma)
            << " " << c.picture.bits << " " << c.codec;
}

// Where nothing declares the layout, a picture counts in the worst its codec can give.
TEST(MovieBoundsTest, AnUndeclaredLayoutIsTheWorstItsCodecCanGive) {
    const struct {
        const char* codec;
        DeclaredPicture worst;
    } cases[] = {
        {"image/gst-libav-gif", layout(64, 48, "4:4:4", 8, true)},
        {"video/x-prores", layout(64, 48, "4:4:4", 12, true)},
        {"video/x-vp8", layout(64, 48)},
        {"video/x-h265", layout(64, 48, "4:4:4", 12)},
        {"video/x-theora", layout(64, 48, "4:4:4")},
    };
    // Compares the whole layout, so the given 64 x 48 must come back unchanged along with chroma,
    // depth and alpha.
    for (const auto& c : cases)
        EXPECT_EQ(MovieBounds::worstLayout(c.codec, 64, 48), c.worst) << c.codec;
}

} // namespace
