#include "display/csObjectAktuaNotification.h"

csObjectAktuaNotification::csObjectAktuaNotification()
    : alive_(std::make_shared<csObjectAktuaNotification*>(this)) {}

csObjectAktuaNotification::csObjectAktuaNotification(const csObjectAktuaNotification&)
    : alive_(std::make_shared<csObjectAktuaNotification*>(this)) {}

csObjectAktuaNotification::~csObjectAktuaNotification() = default;

csAktuaNotifier::~csAktuaNotifier() = default;

void csAktuaNotifier::AktuaNotificationAdd(csObjectAktuaNotification* observer) {
    if (observer)
        observers_.append(observer->alive_);
}

void csAktuaNotifier::aktuaNotificationRemove(csObjectAktuaNotification* observer) {
    observers_.removeIf([observer](const std::weak_ptr<csObjectAktuaNotification*>& w) {
        auto p = w.lock();
        return !p || *p == observer;
    });
}

void csAktuaNotifier::aktuaChange() {
    for (qsizetype i = observers_.size() - 1; i >= 0; --i) {
        // An observer may have shrunk the list while it was told.
        if (i >= observers_.size())
            i = observers_.size() - 1;
        if (i < 0)
            break;
        if (auto p = observers_[i].lock())
            (*p)->objectUpdated(this);
    }
}

qsizetype csAktuaNotifier::aktuaObserverCount() const {
    qsizetype n = 0;
    for (const auto& w : observers_)
        if (!w.expired())
            ++n;
    return n;
}
