/*
 * Derives ticks from the steady clock's microseconds.
 */
#include "platform/TickClock.h"

#include <chrono>

qint64 TickClock::microseconds() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

qint64 TickClock::ticks() {
    // Multiplying first keeps the fraction: 50000 microseconds give 3 ticks, not 0.
    return microseconds() * 60 / 1000000;
}
