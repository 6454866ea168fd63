#pragma once
// Stand-ins for what a drawing target talks to: a timer that only records how it was armed,
// a tick clock the test moves by hand, and a presentation and show item that record the
// calls the timing table makes. Nothing here sleeps; a test "fires" the timer itself.

#include <QStringList>
#include <functional>
#include <memory>

#include "display/DisplayHosts.h"
#include "display/cDisplay.h"

class FakeDisplayTimer final : public cDisplayTimer {
public:
    void switchOff() override { active = false; }
    void startSingleShot(int periodMs) override {
        ++starts;
        period = periodMs;
        singleShot = true;
        active = true;
    }
    void startRepeating(int periodMs) override {
        period = periodMs;
        singleShot = false;
        active = true;
    }
    bool isActive() const override { return active; }
    qint32 referer() const override { return ref; }
    void setReferer(qint32 id) override { ref = id; }

    int starts = 0; // how often the timer was armed
    bool active = false;
    bool singleShot = false;
    int period = 0;
    qint32 ref = 0;
};

// Ticks of 1/60 s, moved by the test. 60 ticks are 1000 ms on the display's clock.
class FakeTickClock {
public:
    qint64 ticks = 600000;
    cDisplay::TickSource source() {
        return [this] { return ticks; };
    }
    void advanceTicks(qint64 t) { ticks += t; }
};

class FakeShowItem final : public cTimedShowItem {
public:
    void timedAnimationForeward(const cTimingEntry& entry, qint32 rare,
                                cDisplay& display) override {
        calls << QStringLiteral("timedAnimationForeward %1 %2").arg(entry.time).arg(rare);
        if (onForeward)
            onForeward(entry, rare, display);
    }
    qint32 gibAnzahlFolien() override { return foils; }
    qint32 gibAutoSwitchEnd() const override { return endAction; }

    qint32 foils = 1;
    qint32 endAction = 0;
    std::function<void(const cTimingEntry&, qint32, cDisplay&)> onForeward;
    QStringList calls;
};

class FakePresentation final : public cDisplayPresentation {
public:
    std::shared_ptr<cTimedShowItem> getCurrentSI() override { return item; }
    qint32 rareNr() const override { return rare; }
    qint32 siNr() const override { return si; }
    void aktuaScreen() override { calls << QStringLiteral("aktuaScreen"); }
    void getNextRareItem(bool automatic, qint32 delta) override {
        calls << QStringLiteral("getNextRareItem %1 %2").arg(automatic).arg(delta);
        if (onNextRare)
            onNextRare(delta);
    }
    void goToSi(qint32 itemNr, qint32 r, bool backwards) override {
        calls << QStringLiteral("goToSi %1 %2 %3").arg(itemNr).arg(r).arg(backwards);
    }
    void getNextSi(bool backwards, qint32 r) override {
        calls << QStringLiteral("getNextSi %1 %2").arg(backwards).arg(r);
    }

    std::shared_ptr<cTimedShowItem> item;
    qint32 rare = 0;
    qint32 si = 0;
    std::function<void(qint32)> onNextRare;
    QStringList calls;
};
