#pragma once
// The system tick count: sixtieths of a second on a steady clock (on Linux, since boot).
// Song ids use its last digits; double clicks and timings compare ticks.

#include <QtGlobal>

namespace TickClock {
qint64 ticks();
qint64 microseconds();
} // namespace TickClock
