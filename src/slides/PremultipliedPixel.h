#pragma once
// Arithmetic on 32-bit premultiplied ARGB pixels.

#include <QtGlobal>

namespace PremultipliedPixel {

// x × a / 255 for each byte of the pixel, rounded as Qt's blending does.
inline quint32 byteMul(quint32 x, quint32 a) {
    quint32 t = (x & 0xff00ff) * a;
    t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
    t &= 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    x = (x + ((x >> 8) & 0xff00ff) + 0x800080);
    x &= 0xff00ff00;
    return x | t;
}

} // namespace PremultipliedPixel
