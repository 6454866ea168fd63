#include <gtest/gtest.h>

#include "FakeTextGraphics.h"
#include "prefs/prefs.h"
#include "slides/BestFontSize.h"
#include "slides/cSTitle.h"

namespace {

// Every character is as wide as the size, a line as high as the size (factor 1 below means a
// box 1024 px wide, so reference and pixel sizes agree).
struct Fit {
    const char* what;
    qint32 length; // characters of the text
    qint32 boxSize;
    FitLimits limits;
    double factor;
    qint32 boxHeight;
    qint32 lineCount;
    qint32 expected;
    bool heightReduced;
};

TEST(BestFontSize, WidthAndHeightPhasesOnFakeMetrics) {
    const FitLimits defaults;
    const FitLimits stepZero{20, 30, 0};
    const Fit cases[] = {
        {"short text grows to maxSize 60", 1, 50, defaults, 1, 1000, 1, 60, false},
        {"long text shrinks to minSize 35", 60, 50, defaults, 1, 1000, 1, 35, false},
        {"maxSize 28.8 truncated", 1, 24, defaults, 1, 1000, 1, 28, false},
        {"minSize 16.8 truncated", 200, 24, defaults, 1, 1000, 1, 16, false},
        {"step 0 counts as 1", 10, 50, stepZero, 1, 1000, 1, 60, false},
        {"step 0 grows one by one", 18, 50, stepZero, 1, 1000, 1, 56, false},
        {"exactly 1024 at the box's size: one step below", 16, 64, defaults, 1, 1000, 1, 61, false},
        {"reaches 1024 past maxSize, below maxSize + step", 17, 50, defaults, 1, 1000, 1, 59,
         false},
        {"shrinking takes the first fitting size", 25, 50, defaults, 1, 1000, 1, 38, false},
        {"exactly 1024 passes when shrinking", 32, 35, defaults, 1, 1000, 1, 32, false},
        {"lines exactly as high as the box fit", 1, 50, defaults, 1, 60, 1, 60, false},
        {"too high: lowered by steps", 1, 50, defaults, 1, 55, 1, 54, true},
        {"two lines", 1, 50, defaults, 1, 100, 2, 48, true},
        {"height phase goes below minSize", 1, 50, defaults, 1, 20, 1, 18, true},
        {"pixel size 1: height check skipped", 1, 50, defaults, 0.01, 0, 5, 60, false},
        {"zero-width box: pixel size 1", 1, 50, defaults, 0, 0, 5, 60, false},
        {"stepping below 1 gives the reference size 1", 1, 2, defaults, 1, 0, 1, 1, true},
    };
    for (const auto& c : cases) {
        FakeTextGraphics g;
        bool reduced = !c.heightReduced;
        const qint32 size = fitFontSize(g, QString(c.length, QLatin1Char('m')), c.boxSize, c.factor,
                                        c.boxHeight, c.lineCount, c.limits, reduced);
        EXPECT_EQ(size, c.expected) << c.what;
        EXPECT_EQ(reduced, c.heightReduced) << c.what;
    }
}

TEST(BestFontSize, BoxGivesFactorAndHeightMissingBoxAndEmptyText) {
    cSTitle box;
    box.size = 50;
    box.realwidth = 50;  // 512 px at 10.24 px per per cent: factor 0.5
    box.realheight = 10; // 76 px at 7.68
    FakeTextGraphics g;
    bool reduced = false;
    // Grows to 60 (30 px, a line of 30 fits 76 px twice but not three times).
    EXPECT_EQ(cSOneStyleText::getbestFontSize("m", &box, 10.24, 7.68, 2, reduced, g, FitLimits()),
              60);
    EXPECT_FALSE(reduced);
    EXPECT_EQ(cSOneStyleText::getbestFontSize("m", &box, 10.24, 7.68, 3, reduced, g, FitLimits()),
              51); // floor(51 × 0.5) = 25 px, 3 lines of 25 fit 76
    EXPECT_TRUE(reduced);

    // No box: -1; empty text: the reference size 1 (it draws nothing); heightReduced kept.
    reduced = true;
    EXPECT_EQ(cSOneStyleText::getbestFontSize("m", nullptr, 1, 1, 1, reduced, g, FitLimits()), -1);
    EXPECT_EQ(cSOneStyleText::getbestFontSize("", &box, 1, 1, 1, reduced, g, FitLimits()), 1);
    EXPECT_TRUE(reduced);
    cSOneStyleText caller;
    EXPECT_EQ(caller.getbestFontSize("m", nullptr, 1, 1, 1, reduced), -1);
    EXPECT_EQ(caller.getbestFontSize("", &box, 1, 1, 1, reduced), 1);
    EXPECT_TRUE(reduced);

    // The real measurer: a short title in a wide box grows to the limit.
    box.font = QStringLiteral("DejaVu Sans");
    EXPECT_EQ(caller.getbestFontSize("Titel", &box, 10.24, 7.68, 1, reduced), 60);
    EXPECT_FALSE(reduced);
    // The limits are read from the preferences on every call.
    prefs::setVorlage_Show_MaxVergroesserung(50);
    EXPECT_EQ(caller.getbestFontSize("Titel", &box, 10.24, 7.68, 1, reduced), 75);
}

} // namespace
