/*
 * Pairs each inhibit with one release through a flag and a cookie, and supplies an inhibitor that
 * does nothing as the fallback.
 */
#include "platform/SleepInhibitor.h"

namespace {
class NoInhibitor final : public SleepInhibitor {
public:
    quint32 inhibit(const QString&) override { return 0; }
    void release(quint32) override {}
};
} // namespace

SleepInhibitor::~SleepInhibitor() = default;

SleepInhibitor& SleepInhibitor::fallback() {
    static NoInhibitor none;
    return none;
}

void SleepInhibition::take(const QString& reason) {
    if (held_)
        return;
    cookie_ = SleepInhibitor::current().inhibit(reason);
    // The flag, not the cookie, marks the hold, since 0 is a possible answer of inhibit.
    held_ = true;
}

void SleepInhibition::release() {
    if (!held_)
        return;
    held_ = false;
    SleepInhibitor::current().release(cookie_);
    cookie_ = 0;
}
