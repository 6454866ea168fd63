/*
 * Answers two questions about the system through Qt and replaces unusable answers with fixed
 * defaults.
 */
#include "shell/SystemInfo.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <QSysInfo>

#include "shell/AppState.h"

int SystemInfo::doubleClickTicksFromMs(int milliseconds) {
    // The division rounds down: 500 ms gives 30 ticks, 33 ms gives 1 and so becomes 100, as does
    // the 0 passed when no application object exists.
    const int ticks = milliseconds * 60 / 1000;
    return ticks < 2 ? 100 : ticks;
}

void SystemInfo::getDoubleClickTime() {
    const int ms = qGuiApp ? QGuiApplication::styleHints()->mouseDoubleClickInterval() : 0;
    App().doubleClickTime = doubleClickTicksFromMs(ms);
}

QString SystemInfo::gibBetriebssystemName() {
    const QString pretty = QSysInfo::prettyProductName();
    const QString kernel = QSysInfo::kernelType() + u' ' + QSysInfo::kernelVersion();
    if (pretty.isEmpty() || pretty == u"unknown")
        return QSysInfo::kernelType().isEmpty() ? QStringLiteral("Linux") : kernel.trimmed();
    return pretty + QStringLiteral(" (") + kernel.trimmed() + u')';
}
