#include "shell/AppInfo.h"

QDateTime AppInfo::BuildDate() {
    // Counted in local wall-clock seconds, as the build machine's clock showed them.
    const QDateTime epoch(QDate(1904, 1, 1), QTime(0, 0), Qt::UTC);
    const QDateTime wall = epoch.addSecs(3373564398LL);
    return QDateTime(wall.date(), wall.time(), Qt::LocalTime);
}
