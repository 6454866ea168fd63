#pragma once
// Change notification between shows, show items and the windows, panes and presentation that
// show them.
//
// A notifier (a show or a show item derives from csAktuaNotifier) keeps a list of observers
// and tells each of them `objectUpdated(notifier)` on aktuaChange(). The list never keeps an
// observer alive and never dangles: every observer carries a LifeToken that ends with it, and
// the list holds WeakObservers, so an observer destroyed without removing itself is simply
// skipped.

#include <QList>

#include "platform/WeakObserver.h"

class csAktuaNotifier;

class csObjectAktuaNotification {
public:
    csObjectAktuaNotification() = default;
    // A copy is a new observer with a token of its own; it is registered nowhere.
    csObjectAktuaNotification(const csObjectAktuaNotification&) = default;
    csObjectAktuaNotification& operator=(const csObjectAktuaNotification&) = default;
    virtual ~csObjectAktuaNotification();

    // The object that changed (in practice a show or a show item); the observer reacts as it
    // sees fit and may remove itself from the notifier's list meanwhile.
    virtual void objectUpdated(csAktuaNotifier* changed) = 0;

private:
    friend class csAktuaNotifier;
    LifeToken life_;
};

class csAktuaNotifier {
public:
    csAktuaNotifier() = default;
    // A copy of a show or an item is a new object that nobody observes yet.
    csAktuaNotifier(const csAktuaNotifier&) {}
    csAktuaNotifier& operator=(const csAktuaNotifier&) { return *this; }
    virtual ~csAktuaNotifier();

    // Appends the observer, also when it is already listed (it is then told twice).
    void AktuaNotificationAdd(csObjectAktuaNotification* observer);
    // Removes every entry that is this very observer.
    void aktuaNotificationRemove(csObjectAktuaNotification* observer);
    // Tells every live observer, from the last entry to the first, with this notifier as the
    // argument. Walking from the end means an observer that removes itself while being told
    // does not make the walk skip another one.
    void aktuaChange();

    // Live entries (duplicates counted).
    qsizetype aktuaObserverCount() const;

private:
    QList<WeakObserver<csObjectAktuaNotification>> observers_;
};
