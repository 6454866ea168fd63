#pragma once
// Large text on the output. Qt's raster engine caches rendered glyphs only up to 64 pixels
// and draws bigger ones as outlines, path by path, each time: a song foil at 1920 × 1080
// (content text of 60 to 100 pixels, drawn up to 25 times for an outline of 2) then takes
// 10 to 250 ms a rare. Caching glyphs up to 256 pixels brings that under 5 ms.
//
// Must run before the application object is made; a value the user set is kept.

namespace GlyphCache {

void allowLargeGlyphs();

} // namespace GlyphCache
