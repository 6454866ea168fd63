/*
 * Keeps a notifier's weakly held observers and tells the live ones of a change. A null observer is
 * never listed, and expired entries stay in the list until the next removal sweeps them out.
 */
#include "display/csObjectAktuaNotification.h"

csObjectAktuaNotification::~csObjectAktuaNotification() = default;

csAktuaNotifier::~csAktuaNotifier() = default;

void csAktuaNotifier::AktuaNotificationAdd(csObjectAktuaNotification* observer) {
    if (observer)
        observers_.append({observer, observer->life_});
}

void csAktuaNotifier::aktuaNotificationRemove(csObjectAktuaNotification* observer) {
    observers_.removeIf([observer](const WeakObserver<csObjectAktuaNotification>& w) {
        return w.expired() || w.refersTo(observer);
    });
}

void csAktuaNotifier::aktuaChange() {
    for (qsizetype i = observers_.size() - 1; i >= 0; --i) {
        // An observer may have shrunk the list while it was told.
        if (i >= observers_.size())
            i = observers_.size() - 1;
        // The clamp gives -1 when the observer just told emptied the list; if it cut five entries
        // to two, the walk goes on at index 1.
        if (i < 0)
            break;
        if (csObjectAktuaNotification* observer = observers_[i].get())
            observer->objectUpdated(this);
    }
}

qsizetype csAktuaNotifier::aktuaObserverCount() const {
    qsizetype n = 0;
    for (const WeakObserver<csObjectAktuaNotification>& w : observers_)
        if (!w.expired())
            ++n;
    return n;
}
