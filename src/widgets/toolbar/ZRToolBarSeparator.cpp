/*
 * Draws a vertical groove from a light and a dark line side by side, with colours taken from the
 * current palette. It has the same width in each mode and reports clicks as handled.
 */
#include "widgets/toolbar/ZRToolBarSeparator.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

#include "shell/ZRPictureExt.h"

ZRToolBarSeparator::ZRToolBarSeparator() : ZRToolBarItem(Bare{}) {
    QImage mask(16, 16, QImage::Format_RGB32);
    mask.fill(Qt::white);
    // Black dots at odd x and grey ones a pixel right and down at even x give a dotted line with a
    // shadow.
    for (int x = 3; x <= 13; x += 2)
        mask.setPixel(x, 8, qRgb(0, 0, 0));
    for (int x = 4; x <= 14; x += 2)
        mask.setPixel(x, 9, qRgb(0xCC, 0xCC, 0xCC));
    picon = ZRPictureExt::silhouette(mask);
}

QString ZRToolBarSeparator::Caption() const {
    return QStringLiteral("Trennlinie");
}

int ZRToolBarSeparator::Height() const {
    return barHeight();
}

int ZRToolBarSeparator::Width(int) {
    return 9;
}

QImage ZRToolBarSeparator::PreviewIcon(bool) {
    return picon;
}

bool ZRToolBarSeparator::Action() {
    return true;
}

void ZRToolBarSeparator::Paint(QPainter& g, int x, int y, bool, int, bool) {
    const int H = g.device() ? g.device()->height() : 0;
    const QPalette pal = QGuiApplication::palette();
    g.save();
    g.setRenderHint(QPainter::Antialiasing, false);
    g.setPen(QPen(pal.color(QPalette::Light), 0));
    // The end is counted from the device's lower edge, not from y: a height of 40 ends the line at
    // 35.
    g.drawLine(x + 4, y + 2, x + 4, H - 5);
    g.setPen(QPen(pal.color(QPalette::Dark), 0));
    g.drawLine(x + 5, y + 2, x + 5, H - 5);
    g.restore();
}
