#pragma once
// Keeps the machine and its screen awake while a presentation runs: the desktop's screen-saver
// inhibition where there is one, else nothing. A seam (platform/Seam.h): the fallback does
// nothing; the gui installs the desktop's.

#include <QString>
#include <QtGlobal>

#include "platform/Seam.h"

class SleepInhibitor : public Seam<SleepInhibitor> {
public:
    virtual ~SleepInhibitor();
    // Asks that neither screen saver nor sleep start; the cookie names the request for its
    // release (0 when the desktop refused or has no such service).
    virtual quint32 inhibit(const QString& reason) = 0;
    virtual void release(quint32 cookie) = 0;

    static SleepInhibitor& fallback();
};

// One inhibition held from construction (or take) until release or destruction.
class SleepInhibition {
public:
    SleepInhibition() = default;
    ~SleepInhibition() { release(); }
    SleepInhibition(const SleepInhibition&) = delete;
    SleepInhibition& operator=(const SleepInhibition&) = delete;

    // Takes the inhibition unless it is held already.
    void take(const QString& reason);
    // Gives it back; nothing when it is not held.
    void release();
    bool held() const { return held_; }

private:
    bool held_ = false;
    quint32 cookie_ = 0;
};
