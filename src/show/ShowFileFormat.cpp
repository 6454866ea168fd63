/*
 * Turns the number at the start of a show file's text into a 32-bit integer.
 */
#include "show/ShowFileFormat.h"

#include <cmath>
#include <limits>

#include "shell/Constant.h"

namespace ShowFileFormat {

qint32 readInt32(const QString& text) {
    const double value = Constant::val(text);
    if (!std::isfinite(value))
        return 0;
    // Clamping precedes the cast, because converting an out-of-range double to an integer is
    // undefined.
    if (value >= double(std::numeric_limits<qint32>::max()))
        return std::numeric_limits<qint32>::max();
    if (value <= double(std::numeric_limits<qint32>::min()))
        return std::numeric_limits<qint32>::min();
    return qint32(std::trunc(value));
}

} // namespace ShowFileFormat
