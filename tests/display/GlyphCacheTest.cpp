/*
 * Checks that allowLargeGlyphs fills an unset size variable with 256 and leaves a preset 100
 * alone.
 */
#include <gtest/gtest.h>

#include "display/GlyphCache.h"

TEST(GlyphCache, AllowsLargeGlyphsUnlessTheUserChoseASize) {
    const QByteArray before = qgetenv("QT_MAX_CACHED_GLYPH_SIZE");
    qunsetenv("QT_MAX_CACHED_GLYPH_SIZE");
    GlyphCache::allowLargeGlyphs();
    EXPECT_EQ(qgetenv("QT_MAX_CACHED_GLYPH_SIZE"), QByteArray("256"));
    qputenv("QT_MAX_CACHED_GLYPH_SIZE", "100");
    GlyphCache::allowLargeGlyphs();
    EXPECT_EQ(qgetenv("QT_MAX_CACHED_GLYPH_SIZE"), QByteArray("100"));
    // The environment belongs to the whole process, so later tests need the earlier state back.
    if (before.isEmpty())
        qunsetenv("QT_MAX_CACHED_GLYPH_SIZE");
    else
        qputenv("QT_MAX_CACHED_GLYPH_SIZE", before);
}
