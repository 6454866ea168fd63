#include "shell/gui/PendingWindows.h"

#include "shell/Constant.h"

namespace PendingWindows {

void report(const QString& window, const QString& operation) {
    Constant::gibFehler(QStringLiteral("Das Fenster „%1“ ist noch nicht verfügbar.").arg(window),
                        operation);
}

void SongEditors::showEditor(QObject*) {}

void SongEditors::openSongEditor(const QString& songFileName) {
    report(QStringLiteral("winRareEdit"), QStringLiteral("winRareEdit.openRare ") + songFileName);
}

} // namespace PendingWindows
