#pragma once
// A running presentation for tests of show editing: it stands on item `current` and records
// what it is told, in order ("updateSiNr 3", "goToSi 1 -1 1", "aktua"). `Base` is the interface
// the code under test holds it by; it derives from EditedPresentation.

#include <QStringList>

#include "show/ShowEditing.h"

template <class Base> class RecordingPresentationOf : public Base {
public:
    qint32 current = -1;
    QStringList calls;
    qint32 siNr() const override { return current; }
    void updateSiNr(qint32 item) override {
        current = item;
        calls << QStringLiteral("updateSiNr %1").arg(item);
    }
    void goToSi(qint32 item, qint32 rare, bool atEnd) override {
        current = item;
        calls << QStringLiteral("goToSi %1 %2 %3").arg(item).arg(rare).arg(atEnd);
    }
    void aktuaControlWindow() override { calls << QStringLiteral("aktua"); }
};

using RecordingPresentation = RecordingPresentationOf<EditedPresentation>;
