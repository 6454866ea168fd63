#include "library/LibraryFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "prefs/prefs.h"
#include "shell/AppState.h"

namespace {

QString& programFolderOverride() {
    static QString folder;
    return folder;
}

// The root's child `preferred` when it exists (whatever it is), else `fallback`, created
// when missing. Empty unless the folder taken then exists and is a directory.
QString findOrCreate(const QString& root, const QString& preferred, const QString& fallback) {
    const QDir dir(root);
    QString path = preferred.isEmpty() ? QString() : dir.filePath(preferred);
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        path = dir.filePath(fallback);
        if (!QFileInfo::exists(path))
            dir.mkdir(fallback);
    }
    return QFileInfo(path).isDir() ? path : QString();
}

void keep(QString& field, const QString& found) {
    if (!found.isEmpty())
        field = found;
}

} // namespace

namespace Library {

QString getLibraryRoot() {
    if (!prefs::libraryrootfolder.isEmpty())
        return prefs::libraryrootfolder;
    return programFolder();
}

void createLibraryFolders() {
    const QString root = getLibraryRoot();
    if (root.isEmpty())
        return;
    AppState& app = App();
    keep(app.foFolien, findOrCreate(root, QStringLiteral("Folien"), QStringLiteral("Songs")));
    keep(app.foPictures, findOrCreate(root, QString(), QStringLiteral("Pictures")));
    keep(app.foVorlagen,
         findOrCreate(root, QStringLiteral("Vorlagen"), QStringLiteral("Templates")));
}

QString programFolder() {
    if (!programFolderOverride().isEmpty())
        return programFolderOverride();
    const QString exeDir = QCoreApplication::applicationDirPath();
    const QString installed = QDir(exeDir).filePath(QStringLiteral("../share/chorallumiant"));
    if (QFileInfo(installed).isDir())
        return QDir::cleanPath(installed);
    return exeDir;
}

void setProgramFolderForTesting(const QString& folder) {
    programFolderOverride() = folder;
}

QString documentsLibraryFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty())
        return {};
    return QDir(documents).filePath(QStringLiteral("chorallumiant Bibliothek"));
}

bool isPlainName(const QString& name) {
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

QStringList visibleNames(const QString& folder) {
    if (folder.isEmpty())
        return {};
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System,
                                  QDir::Name);
}

} // namespace Library
