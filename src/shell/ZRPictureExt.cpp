/*
 * Makes, masks, scales and tints QImages and draws wrapped, centred text. Opacity travels between
 * pictures as inverted grey: maskOf turns alpha into grey, drawIntoMask turns grey back into
 * alpha, and silhouette, CompositePictureAndMaskImage and Ghost build on drawIntoMask. The pixel
 * loops run on unpremultiplied pixels, where colour and opacity can be changed apart; drawIntoMask
 * hands its result back premultiplied. Tint keeps its colour in one static picture shared by all
 * calls, so it must not run on two threads at once.
 */
#include "shell/ZRPictureExt.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStringList>

namespace ZRPictureExt {

namespace {
constexpr QImage::Format kFormat = QImage::Format_ARGB32_Premultiplied;
QImage gScratchPic;
} // namespace

// Negative sizes count as 0, and a size of 0 gives a null QImage, on which fill has no effect.
QImage newPicture(int width, int height) {
    QImage r(qMax(width, 0), qMax(height, 0), kFormat);
    r.fill(Qt::white);
    return r;
}

QImage maskOf(const QImage& picture) {
    QImage m(picture.size(), QImage::Format_RGB32);
    m.fill(Qt::white);
    // A source without an alpha channel gets alpha 255 here and so a wholly black mask. An alpha
    // of 64 becomes the grey 191.
    const QImage src = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < src.height(); ++y) {
        const QRgb* s = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        QRgb* d = reinterpret_cast<QRgb*>(m.scanLine(y));
        for (int x = 0; x < src.width(); ++x) {
            const int g = 255 - qAlpha(s[x]);
            d[x] = qRgb(g, g, g);
        }
    }
    return m;
}

void drawIntoMask(QImage& picture, const QImage& mask) {
    if (picture.isNull() || mask.isNull())
        return;
    // Premultiplied colour bytes are already scaled by the old alpha, so a new alpha written
    // beside them would change the colours. Hence the loop needs plain ARGB32.
    if (picture.format() != QImage::Format_ARGB32)
        picture = picture.convertToFormat(QImage::Format_ARGB32);
    // The mask picture as it would show over white: its grey decides the opacity.
    QImage grey(mask.size(), QImage::Format_RGB32);
    // A new QImage has undefined content, and this white is what shows through the transparent
    // parts of the mask.
    grey.fill(Qt::white);
    {
        QPainter p(&grey);
        p.drawImage(0, 0, mask);
    }
    // Pixels of the picture beyond the mask keep their opacity.
    const int w = qMin(picture.width(), grey.width());
    const int h = qMin(picture.height(), grey.height());
    for (int y = 0; y < h; ++y) {
        QRgb* d = reinterpret_cast<QRgb*>(picture.scanLine(y));
        const QRgb* m = reinterpret_cast<const QRgb*>(grey.constScanLine(y));
        for (int x = 0; x < w; ++x)
            d[x] = qRgba(qRed(d[x]), qGreen(d[x]), qBlue(d[x]), 255 - qGray(m[x]));
    }
    // Premultiplying drops the colour of pixels that became fully transparent, so a later, darker
    // mask brings them back black and not in their old colour.
    picture = picture.convertToFormat(kFormat);
}

QImage silhouette(const QImage& mask) {
    if (mask.isNull())
        return {};
    QImage r(mask.size(), QImage::Format_ARGB32);
    r.fill(Qt::black);
    drawIntoMask(r, mask);
    return r;
}

QImage CompositePictureAndMaskImage(const QImage& picture) {
    if (picture.isNull())
        return {};
    // A width of 101 gives w = 50: columns 0 to 49 are the image, 50 to 99 the mask. Column x
    // takes its opacity from column w + x.
    const int w = int(double(picture.width()) / 2.0);
    QImage r = picture.copy(0, 0, w, picture.height()).convertToFormat(QImage::Format_ARGB32);
    // The left half's own transparency does not count: its mask is the right half.
    for (int y = 0; y < r.height(); ++y) {
        QRgb* d = reinterpret_cast<QRgb*>(r.scanLine(y));
        for (int x = 0; x < w; ++x)
            d[x] = qRgb(qRed(d[x]), qGreen(d[x]), qBlue(d[x]));
    }
    drawIntoMask(r, picture.copy(w, 0, w, picture.height()));
    return r;
}

QImage ResizeTo(const QImage& picture, int width, int height) {
    if (picture.width() <= width && picture.height() <= height)
        return picture;
    const QImage src = picture.depth() < 16 ? picture.convertToFormat(kFormat) : picture;
    const qint64 W = src.width();
    const qint64 H = src.height();
    int w = width;
    int h = height;
    // The longer side takes its side of the box, the other is scaled by H / W or W / H with the
    // fraction dropped: 400 x 200 in a 100 x 100 box gives 100 x 50.
    if (H < W)
        h = int(double(qint64(height) * H) / double(W));
    else if (W < H)
        w = int(double(qint64(width) * W) / double(H));
    // A very thin picture can come down to 0: 1000 x 1 in a 100 x 100 box gives h = 0, and the
    // result is a null picture.
    if (w <= 0 || h <= 0)
        return newPicture(qMax(w, 0), qMax(h, 0));
    return src.convertToFormat(kFormat).scaled(w, h, Qt::IgnoreAspectRatio,
                                               Qt::SmoothTransformation);
}

void MakeScratchGFX() {
    if (gScratchPic.isNull())
        gScratchPic = newPicture(1, 1);
}

QImage& scratchPic() {
    return gScratchPic;
}

void Tint(QImage& picture, const QColor& colour, float strength) {
    if (picture.isNull())
        return;
    // The scratch picture has to exist before its pixel can be set.
    MakeScratchGFX();
    // m is the share the picture keeps, out of 255. A strength of 0.75 gives m = 63 and an overlay
    // alpha of 192; qBound keeps strengths outside 0 to 1 within the legal alpha range. The alpha
    // of the colour passed in is replaced.
    const int m = int((1.0 - double(strength)) * 255.0);
    QColor c = colour;
    c.setAlpha(qBound(0, 255 - m, 255));
    gScratchPic.setPixelColor(0, 0, c);
    if (picture.format() != kFormat)
        picture = picture.convertToFormat(kFormat);
    QPainter p(&picture);
    // Source-atop keeps the picture's own opacity: only its colours move towards `colour`.
    p.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    p.drawImage(QRect(0, 0, picture.width(), picture.height()), gScratchPic, QRect(0, 0, 1, 1));
}

QImage Ghost(const QImage& picture) {
    if (picture.isNull())
        return {};
    QImage r = picture.convertToFormat(kFormat);
    QImage m = maskOf(picture);
    // Whitening the mask lowers the opacity: black (opaque) becomes grey 192 and so opacity 63,
    // while white stays white and so transparent.
    Tint(m, QColor(0xFF, 0xFF, 0xFF), 0.75f);
    drawIntoMask(r, m);
    return r;
}

void DrawCenteredString(QPainter& g, const QString& text, int x, int y, int width, bool) {
    const QStringList words = text.split(QLatin1Char(' '));
    if (words.isEmpty())
        return;
    const QFontMetrics fm(g.font());
    QStringList lines;
    QString line = words.first();
    // Words are added greedily. The first word of a line is taken without measuring it, so a line
    // holds at least one word and the loop cannot stall on a long one.
    for (qsizetype i = 1; i < words.size(); ++i) {
        const QString candidate = line + QLatin1Char(' ') + words[i];
        if (fm.horizontalAdvance(candidate) > width) {
            lines << line;
            line = words[i];
        } else {
            line = candidate;
        }
    }
    lines << line;
    int baseline = y;
    for (const QString& l : lines) {
        // A line wider than the width sticks out equally on both sides: with x = 20, width = 100
        // and a line of 140, it starts at 20 + 50 - 70 = 0.
        const int lx = x + int(double(width) / 2.0 - double(fm.horizontalAdvance(l)) / 2.0);
        g.drawText(QPoint(lx, baseline), l);
        baseline += fm.height();
    }
}

} // namespace ZRPictureExt
