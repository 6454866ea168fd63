/*
 * Scales the strophe's stored text size linearly to a screen's width, so 40 becomes 75 at 1920
 * pixels; without any screen it stays unchanged.
 */
#include "song/cStrophe.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

qint32 cStrophe::truesize() const {
    const QList<QScreen*> screens = QGuiApplication::screens();
    const int width = screens.isEmpty() ? 1024 : screens.first()->geometry().width();
    return truesize(width);
}

qint32 cStrophe::truesize(int screenWidth) const {
    return qint32(std::floor(double(size) * (double(screenWidth) / 1024.0)));
}
