#pragma once
// What both preferences fuzzers do before each input: a quiet log and the settings module and
// category dictionary back at their first values, so nothing grows from run to run.

#include <QLoggingCategory>

#include "prefs/prefs.h"
#include "shell/AppState.h"

inline void startPrefsFuzzRun() {
    static const bool quiet = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("chor.*=false"));
        return true;
    }();
    (void)quiet;
    prefs::resetToInitial();
    App().kategorien.clear();
}
