#include "library/gui/winLibraryFolderSelect.h"

#include <QFileDialog>
#include <QStandardPaths>

#include "prefs/prefs.h"

void winLibraryFolderSelect::chooseModal() {
    const QString folder = QFileDialog::getExistingDirectory(
        nullptr, QStringLiteral("Wählen Sie den Ordner für die Bibliothek aus."),
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    if (!folder.isEmpty())
        prefs::libraryrootfolder = folder;
}
