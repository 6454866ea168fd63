#pragma once
// The desktop's screen-saver inhibition over D-Bus (org.freedesktop.ScreenSaver): while an
// inhibition is held neither the screen saver nor the idle sleep start. Without a session bus
// or the service, nothing happens.

#include "platform/SleepInhibitor.h"

class DesktopSleepInhibitor final : public SleepInhibitor {
public:
    quint32 inhibit(const QString& reason) override;
    void release(quint32 cookie) override;
};
