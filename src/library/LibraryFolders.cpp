#include "library/LibraryFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <dirent.h>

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

// The entries QDir lists with AllEntries | NoDotAndDotDot | System, in the order of its Name
// sort (UTF-16 comparison), read straight from the directory: QDir looks at every entry's
// kind and takes three times as long, which a rescan of a large library on every activation
// felt.
QStringList visibleNames(const QString& folder) {
    if (folder.isEmpty())
        return {};
    DIR* dir = opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return {};
    QStringList names;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        // A name that is no UTF-8 cannot be opened under its decoded form; QDir leaves it out.
        const QString name = QFile::decodeName(entry->d_name);
        if (name.contains(QChar::ReplacementCharacter) &&
            QFile::encodeName(name) != QByteArrayView(entry->d_name))
            continue;
        names.append(name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.compare(b) < 0; });
    return names;
}

} // namespace Library
