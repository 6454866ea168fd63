#pragma once
// Picture helpers of the toolbar and its host windows.
//
// A "picture" is a QImage; its mask is its alpha channel, read the old way round: a mask grey g
// is the opacity 255 - g (black opaque, white transparent). A null QImage is "no picture".

#include <QColor>
#include <QImage>
#include <QString>

class QPainter;

namespace ZRPictureExt {

// A new 32-bit picture of the given size: opaque white, as a fresh drawing surface starts.
QImage newPicture(int width, int height);

// The picture's mask as an opaque grey picture (black where the picture is opaque).
QImage maskOf(const QImage& picture);
// Draws the grey picture `mask` at (0, 0) into the mask of `picture`: where they overlap, the
// opacity becomes 255 - grey. The grey is read over white, so a transparent pixel of `mask`
// counts as white.
void drawIntoMask(QImage& picture, const QImage& mask);

// A black picture of the mask's size with `mask` as its mask: the dark parts of `mask` become
// an opaque black shape.
QImage silhouette(const QImage& mask);

// A source that carries its image in the left half and its mask in the right half becomes a
// masked picture of half the width (fraction dropped; an odd last column is not used).
QImage CompositePictureAndMaskImage(const QImage& picture);

// A shrunken copy that keeps the proportions and fits width x height; the picture itself when
// it fits already. Never enlarges.
QImage ResizeTo(const QImage& picture, int width, int height);

// Lays `colour` over the picture's image with the given strength (0: no change, 1: the plain
// colour). The mask is not touched.
void Tint(QImage& picture, const QColor& colour, float strength);

// A faded copy for disabled icons: the same image at about a quarter of its opacity.
QImage Ghost(const QImage& picture);

// Breaks the text at blanks into lines no wider than `width` where possible and draws each line
// centred on x + width / 2, the first with its baseline at y, each further one a text height
// lower. A word wider than `width` stands on a line of its own. `flag` has no effect.
void DrawCenteredString(QPainter& g, const QString& text, int x, int y, int width, bool flag);

// Makes the 1 x 1 scratch picture that Tint blends with, once.
void MakeScratchGFX();
// The scratch picture; null until MakeScratchGFX has run.
QImage& scratchPic();

} // namespace ZRPictureExt
