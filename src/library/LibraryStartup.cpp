/*
 * Settles which folders below the library root the program uses, keeps their paths in App() and
 * steps the progress bar through the song files. readFirstFoils lists the folder that
 * createLibraryFolders stored in foFolien, so the folders come first.
 */
#include "library/LibraryStartup.h"

#include <QDir>
#include <QLoggingCategory>

#include "prefs/prefs.h"
#include "shell/AppState.h"
#include "shell/LoadProgress.h"

namespace {
// Shares its name with lcLibrary, so one logging rule covers both.
Q_LOGGING_CATEGORY(lcLibraryStartup, "chor.library")
} // namespace

namespace {

// The child `preferred` when it exists, else `fallback`, created when missing; empty when
// neither can be had.
QString findOrMake(const QDir& root, const QString& preferred, const QString& fallback) {
    if (!preferred.isEmpty() && QFileInfo(root.filePath(preferred)).isDir())
        return root.filePath(preferred);
    const QString path = root.filePath(fallback);
    if (!QFileInfo(path).isDir() && !root.mkpath(fallback))
        qCWarning(lcLibraryStartup) << "Ordner nicht anlegbar:" << path;
    // Asks the disk again: a plain file of that name, or a failed mkpath, gives an empty path.
    return QFileInfo(path).isDir() ? path : QString();
}

void keep(QString& field, const QString& found) {
    if (!found.isEmpty())
        field = found;
}

} // namespace

void LibraryStartup::createLibraryFolders() {
    const QDir root(prefs::getLibraryRoot());
    keep(App().foFolien, findOrMake(root, QStringLiteral("Folien"), QStringLiteral("Songs")));
    // The empty preferred name skips the first check, leaving only "Pictures".
    keep(App().foPictures, findOrMake(root, QString(), QStringLiteral("Pictures")));
    keep(App().foVorlagen,
         findOrMake(root, QStringLiteral("Vorlagen"), QStringLiteral("Templates")));
}

void LibraryStartup::readFirstFoils(LoadProgress* progress) {
    if (App().foFolien.isEmpty())
        return;
    const QStringList files =
        QDir(App().foFolien).entryList({QStringLiteral("*.rare")}, QDir::Files);
    if (progress)
        progress->setMaximum(int(files.size()));
    // Counts from 1, so three files show 1, 2, 3 of 3.
    for (int i = 0; i < files.size(); ++i)
        if (progress)
            progress->setValue(i + 1);
    if (progress) {
        progress->setMaximum(0);
        progress->setValue(0);
    }
}

void LibraryStartup::readFoils() {}

void LibraryStartup::bibliothekSave() {}
