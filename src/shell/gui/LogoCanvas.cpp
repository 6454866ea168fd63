/*
 * Draws the whole logo at every repaint, smoothed because 128 pixels are squeezed into 79.
 */
#include "shell/gui/LogoCanvas.h"

#include <QPainter>

#include "shell/ProjectPictures.h"

LogoCanvas::LogoCanvas(QWidget* parent) : QWidget(parent) {}

void LogoCanvas::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(0, 0, 79, 79), p_clLogo(), QRect(0, 0, 128, 128));
}
