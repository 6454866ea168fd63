// The registry of style observers and the three notifying text-size settings.

#include <QList>
#include <map>

#include "prefs/csShowStyleChangedReceiver.h"
#include "prefs/prefs.h"

namespace prefs {

namespace {

// A null receiver is accepted and never told.
using Entry = WeakObserver<csShowStyleChangedReceiver>;

// Created on the first registration, like the dictionary it stands for.
std::unique_ptr<std::map<qint32, Entry>> ShowChangedHandler;
qint32 ShowChangedHandlerID = 0;

qint32 Vorlage_show_maxvergroesserung_value = 0;
qint32 Vorlage_show_maxverkleinerung_value = 0;
qint32 Vorlage_show_fontstep_value = 0;

} // namespace

qint32 registerShowStyleChangedHandler(csShowStyleChangedReceiver* receiver) {
    if (!ShowChangedHandler)
        ShowChangedHandler = std::make_unique<std::map<qint32, Entry>>();
    (*ShowChangedHandler)[ShowChangedHandlerID] =
        receiver ? Entry(receiver, receiver->life()) : Entry();
    return ShowChangedHandlerID++;
}

void unregisterShowStyleChangedHandler(qint32 id) {
    if (ShowChangedHandler)
        ShowChangedHandler->erase(id);
}

void notifyStyleChanged() {
    if (!ShowChangedHandler)
        return;
    // The pass goes over the receivers registered when it began; one that unregisters or
    // registers another during the pass does not disturb it, and one destroyed meanwhile
    // is skipped because its life token has ended.
    QList<Entry> snapshot;
    for (auto it = ShowChangedHandler->begin(); it != ShowChangedHandler->end();) {
        if (!it->second.refersTo(nullptr) && it->second.expired()) {
            it = ShowChangedHandler->erase(it); // destroyed without unregistering
            continue;
        }
        snapshot.append(it->second);
        ++it;
    }
    for (const Entry& e : snapshot)
        if (csShowStyleChangedReceiver* receiver = e.get())
            receiver->updatedStyle();
}

qint32 Vorlage_Show_MaxVergroesserung() {
    return Vorlage_show_maxvergroesserung_value;
}
void setVorlage_Show_MaxVergroesserung(qint32 value) {
    Vorlage_show_maxvergroesserung_value = value;
    notifyStyleChanged();
}
qint32 Vorlage_Show_MaxVerkleinerung() {
    return Vorlage_show_maxverkleinerung_value;
}
void setVorlage_Show_MaxVerkleinerung(qint32 value) {
    Vorlage_show_maxverkleinerung_value = value;
    notifyStyleChanged();
}
qint32 Vorlage_Show_FontStep() {
    return Vorlage_show_fontstep_value;
}
void setVorlage_Show_FontStep(qint32 value) {
    Vorlage_show_fontstep_value = value;
    notifyStyleChanged();
}

namespace detail {
// Program start: the stored values are 0. The registry is left alone: its ids are never
// given twice in a run, and live receivers keep theirs.
void resetStyleValues() {
    Vorlage_show_maxvergroesserung_value = 0;
    Vorlage_show_maxverkleinerung_value = 0;
    Vorlage_show_fontstep_value = 0;
}
} // namespace detail

} // namespace prefs
