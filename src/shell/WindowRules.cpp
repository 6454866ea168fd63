/*
 * Decides what the close and synchronise commands do from a list of window kinds, remembers
 * agreements to close, and keeps the windows in front-to-back order.
 */
#include "shell/WindowRules.h"

#include <utility>

namespace WindowRules {

CloseStep schliessen(const QList<WindowKind>& frontToBack) {
    for (int i = 0; i < frontToBack.size(); ++i) {
        switch (frontToBack[i]) {
        case WindowKind::Import:
            // Continues the loop, not the switch. Skipped windows still count in the index: Import
            // before Main gives HideMain with index 1.
            continue;
        case WindowKind::Main:
            return {CloseAction::HideMain, i};
        default:
            return {CloseAction::Close, i};
        }
    }
    return {};
}

bool syncBlocked(const QList<WindowKind>& openWindows) {
    for (WindowKind k : openWindows)
        if (k == WindowKind::SongEditor || k == WindowKind::ShowPreparation)
            return true;
    return false;
}

} // namespace WindowRules

KindedWindow::~KindedWindow() = default;

CloseQuestion::~CloseQuestion() = default;

bool CloseQuestion::agreeToClose() {
    if (!agreed_)
        agreed_ = askBeforeClose();
    return agreed_;
}

void CloseQuestion::closeCancelled() {
    agreed_ = false;
    agreementWithdrawn();
}

bool CloseQuestion::takeAgreement() {
    // Reads and clears in one step, so one agreement covers one close.
    return std::exchange(agreed_, false);
}

void WindowStack::prune() const {
    // Destroyed windows leave null pointers behind; the list is mutable so that the const readers
    // can drop them.
    windows_.removeIf([](const QPointer<QObject>& w) { return w.isNull(); });
}

void WindowStack::raise(QObject* window) {
    if (!window)
        return;
    // Removing it first keeps each window in the list once.
    remove(window);
    windows_.prepend(window);
}

void WindowStack::remove(QObject* window) {
    windows_.removeIf([window](const QPointer<QObject>& w) { return w.isNull() || w == window; });
}

QList<QObject*> WindowStack::frontToBack() const {
    prune();
    QList<QObject*> out;
    for (const auto& w : windows_)
        out << w.data();
    return out;
}

QObject* WindowStack::front() const {
    prune();
    return windows_.isEmpty() ? nullptr : windows_.first().data();
}
