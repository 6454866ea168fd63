#pragma once
// The size a movie's pictures are shown at: the stored frame, each pixel `parN`:`parD` wide (a
// DVD's 720 × 576 is 16:9 or 4:3), turned as its rotation tag says (a phone stores an upright
// video as landscape frames tagged 90 or 270), fitted into the box it is shown in. The decoder
// makes its pictures at that size; the program paints them there pixel for pixel.

#include <QSize>

namespace MovieFit {

// Without a box, a picture keeps its own size up to this.
inline constexpr QSize unboxed{1920, 1080};

// The size a picture of `stored` pixels, each `parN`:`parD` wide, turned by `quarterTurns` ×
// 90°, is shown at when fitted into `box` (centred, whole pixels, never empty when the box is
// not).
QSize fitted(QSize stored, int parN, int parD, int quarterTurns, QSize box);
// The picture's own size as it is meant to be seen: as wide as its pixels make it, turned.
QSize display(QSize stored, int parN, int parD, int quarterTurns);
// The size the converter makes its pictures at, as the frame lies before it is turned: fitted
// into the box (into `unboxed` without one), and, where `enlarge` is false, no larger than its
// own.
QSize target(QSize stored, int parN, int parD, int quarterTurns, QSize box, bool enlarge);

} // namespace MovieFit
