/*
 * Keeps the time of the item on screen and carries out its timed entries. beginDisplay() empties
 * the table, StartNewItem() sets the zero point that entry times count from, and setTimerValue()
 * fills the table. getNextTiming() arms the single timer with an entry's id; TimerFired() takes
 * that id, carries the entry out, removes it and arms the timer for the one after.
 */
#include "display/cDisplay.h"

#include <algorithm>
#include <cmath>

#include "platform/TickClock.h"

namespace {
// Milliseconds per tick of 1/60 s, as a double.
constexpr double msPerTick = 16.666666666666668;
} // namespace

cDisplayTimer::~cDisplayTimer() = default;
cTimedShowItem::~cTimedShowItem() = default;
cDisplayPresentation::~cDisplayPresentation() = default;
cMoviePlayerHost::~cMoviePlayerHost() = default;

cDisplay::cDisplay() : ticks_(&TickClock::ticks) {}

// Delegates so that ticks_ is set: nowMsExact() calls it unchecked, which is also why
// setTickSource() replaces an empty function by the default.
cDisplay::cDisplay(QPainter* both) : cDisplay() {
    background = both;
    foreground = both;
}

void cDisplay::setTickSource(TickSource ticks) {
    ticks_ = ticks ? std::move(ticks) : TickSource(&TickClock::ticks);
}

double cDisplay::nowMsExact() const {
    return double(ticks_()) * msPerTick;
}

qint64 cDisplay::nowMs() const {
    // Drops the fraction: 100 ticks are 1666.67 ms and give 1666.
    return qint64(nowMsExact());
}

void cDisplay::clear() {
    background = nullptr;
    foreground = nullptr;
    pres = nullptr;
    tiCopyright = nullptr;
    win = nullptr;
    winVorb = nullptr;
}

void cDisplay::beginDisplay() {
    // timingID keeps counting, so a late TimerFired() with an id from the old table finds no
    // entry.
    timingTable.clear();
    if (tiCopyright)
        tiCopyright->switchOff();
}

void cDisplay::StartNewItem() {
    Internal_ItemStartSecs = nowMs();
    internal_itemDisplaySecs = 0;
}

qint32 cDisplay::itemDisplayMsecs() const {
    return qint32(std::trunc(nowMsExact() - double(Internal_ItemStartSecs)));
}

qint64 cDisplay::itemDisplayMsecs64() const {
    return qint64(std::trunc(nowMsExact() - double(Internal_ItemStartSecs)));
}

qint32 cDisplay::itemDisplaySecs() const {
    return qint32(std::trunc(itemDisplayMsecs() / 1000.0));
}

cTimingEntryPtr cDisplay::TimerGetObjectByID(qint32 id) const {
    for (const auto& e : timingTable)
        if (e->id == id)
            return e;
    return {};
}

// Changes the caller's entry: its id, and its time if it has to move.
qint32 cDisplay::setTimerValue(const cTimingEntryPtr& entry) {
    if (!tiCopyright || !entry)
        return 0;
    if (timingTable.isEmpty()) {
        entry->id = timingID++;
        timingTable.append(entry);
        getNextTiming(-1);
        return entry->id;
    }
    bool inserted = false;
    for (qsizetype i = 0; i < timingTable.size(); ++i) {
        const cTimingEntry& stored = *timingTable[i];
        // The moved time is compared with the following entries too. With another action stored at
        // 1000 and 1001, a new entry for 1000 moves to 1001, then to 1002.
        if (entry->time == stored.time && entry->action != stored.action)
            entry->time += 1;
        if (entry->time == stored.time && entry->action == stored.action)
            break;
        if (entry->time < stored.time) {
            entry->id = timingID++;
            timingTable.insert(i, entry);
            inserted = true;
            break;
        }
    }
    if (!inserted) {
        entry->id = timingID++;
        timingTable.append(entry);
    }
    if (timingTable.first() == entry)
        getNextTiming(-1);
    return entry->id;
}

void cDisplay::getNextTiming(qint64 reference) {
    const qint64 now = nowMs();
    if (!pres || !tiCopyright)
        return;
    internal_itemDisplaySecs = now - Internal_ItemStartSecs;
    // With 1500 ms elapsed and entries at 1000, 2000 and 3000, a reference of -1 becomes 1500, so
    // the entry at 2000 is armed with a period of 500.
    if (reference <= 0)
        reference = internal_itemDisplaySecs;
    for (const auto& e : timingTable) {
        if (e->time > reference) {
            tiCopyright->switchOff();
            const double period = std::max(double(e->time) - double(internal_itemDisplaySecs), 1.0);
            tiCopyright->setReferer(e->id);
            tiCopyright->startSingleShot(int(period));
            return;
        }
    }
    tiCopyright->switchOff();
    // Ids start at 1, so 0 names no entry.
    tiCopyright->setReferer(0);
}

bool cDisplay::deleteTimerValue(qint32 id) {
    bool removed = false;
    for (qsizetype i = 0; i < timingTable.size(); ++i) {
        if (timingTable[i]->id == id) {
            timingTable.removeAt(i);
            removed = true;
            break;
        }
    }
    if (tiCopyright && tiCopyright->referer() == id)
        getNextTiming(-1);
    return removed;
}

void cDisplay::TimerFired(qint32 id) {
    // The entry is still read after deleteTimerValue() has taken it out of the table, so this
    // pointer must outlast the removal.
    const cTimingEntryPtr e = TimerGetObjectByID(id);
    if (!e || !pres)
        return;
    // A timer that fires before the entry's time (a coarse timer may, and the tick clock rounds)
    // is armed again for the rest: carried out now, a redraw would still count the object as
    // shown and nothing would be left to hide it.
    const qint64 shown = itemDisplayMsecs64();
    if (shown < e->time && tiCopyright) {
        tiCopyright->switchOff();
        tiCopyright->setReferer(e->id);
        tiCopyright->startSingleShot(int(std::max<qint64>(e->time - shown, 1)));
        return;
    }
    // The presentation may end the display's work while it reacts; keep what is needed.
    cDisplayPresentation* const p = pres;
    switch (e->action) {
    case cTimingEntry::RedrawOutput:
        deleteTimerValue(e->id);
        // deleteTimerValue() may have armed the timer from the current time already. Searching
        // from the entry's own time instead keeps close neighbours: if the entry for 2000 runs at
        // 2010, one at 2001 is still found and fires after the minimum of 1 ms.
        getNextTiming(e->time);
        p->aktuaScreen();
        break;
    case cTimingEntry::TimedStep: {
        const std::shared_ptr<cTimedShowItem> si = p->getCurrentSI();
        if (!si)
            return;
        si->timedAnimationForeward(*e, p->rareNr(), *this);
        // The table is settled before the presentation moves on. Should that call begin a new
        // item, arming afterwards would search the new table with the old entry's time.
        deleteTimerValue(e->id);
        getNextTiming(e->time);
        const qint32 n = si->gibAnzahlFolien();
        // With n at 5, a rareNr() of 2 still goes straight on, while from 3 the item's end action
        // decides.
        if (p->rareNr() + 1 < n - 1) {
            p->getNextRareItem(true, 1);
            return;
        }
        switch (si->gibAutoSwitchEnd()) {
        case 0:
            p->getNextRareItem(true, 1);
            break;
        case 1:
            p->goToSi(p->siNr(), -1, false);
            break;
        case 2:
            p->getNextSi(false, -1);
            break;
        default:
            break;
        }
        break;
    }
    default:
        break;
    }
}
