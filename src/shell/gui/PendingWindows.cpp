/*
 * Turns a window's name into a German message and hands it to Constant::gibFehler.
 */
#include "shell/gui/PendingWindows.h"

#include "shell/Constant.h"

namespace PendingWindows {

void report(const QString& window, const QString& operation) {
    Constant::gibFehler(QStringLiteral("Das Fenster „%1“ ist noch nicht verfügbar.").arg(window),
                        operation);
}

} // namespace PendingWindows
