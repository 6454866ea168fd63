/*
 * Keeps a gap of fixed width and supplies two drawing helpers that the flexible space uses as
 * well: one builds a palette icon from lines, the other outlines a space during reordering. The
 * reported height of 0 means that DragImage yields a null picture for this item.
 */
#include "widgets/toolbar/ZRToolBarFixedSpace.h"

#include <QPainter>

#include "shell/ZRPictureExt.h"

ZRToolBarFixedSpace::ZRToolBarFixedSpace(int width) : ZRToolBarItem(Bare{}) {
    // Goes through the setter so that the minimum applies from the start: 5 becomes 8.
    setWidth(width);
    picon = paletteIcon({{4, 9, 14, 9}, {4, 6, 4, 12}, {14, 6, 14, 12}},
                        {{3, 8, 13, 8}, {3, 5, 3, 11}, {13, 5, 13, 11}});
}

QString ZRToolBarFixedSpace::Caption() const {
    return QStringLiteral("(Zwischenraum : %1 px)").arg(pWidth);
}

int ZRToolBarFixedSpace::Height() const {
    return 0;
}

void ZRToolBarFixedSpace::setWidth(int width) {
    pWidth = qMax(8, width);
}

QImage ZRToolBarFixedSpace::PreviewIcon(bool) {
    return picon;
}

bool ZRToolBarFixedSpace::Action() {
    return true;
}

void ZRToolBarFixedSpace::Paint(QPainter& g, int x, int y, bool, int, bool reordering) {
    if (reordering)
        paintSpaceOutline(g, x, y, pWidth, barHeight());
}

QImage paletteIcon(std::initializer_list<QLine> shadow, std::initializer_list<QLine> ink) {
    QImage mask(16, 16, QImage::Format_RGB32);
    mask.fill(Qt::white);
    {
        // The inner block ends the painter before the mask is read. Black lines come second so
        // that they cover the shadow where the two cross.
        QPainter p(&mask);
        p.setPen(QPen(QColor(0xCC, 0xCC, 0xCC), 0));
        for (const QLine& l : shadow)
            p.drawLine(l);
        p.setPen(QPen(Qt::black, 0));
        for (const QLine& l : ink)
            p.drawLine(l);
    }
    return ZRPictureExt::silhouette(mask);
}

// Leaves three pixels free above and below: a bar of height 40 gets an outline 34 pixels high.
void paintSpaceOutline(QPainter& g, int x, int y, int width, int barHeight) {
    g.save();
    g.setRenderHint(QPainter::Antialiasing, false);
    g.setPen(QPen(QColor(0x77, 0x77, 0x77), 0));
    g.setBrush(Qt::NoBrush);
    // An outline of width x height covers exactly those pixels.
    g.drawRect(x, y + 3, width - 1, barHeight - 6 - 1);
    g.restore();
}
