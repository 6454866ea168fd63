#include "library/LibraryFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <numeric>
#include <sys/stat.h>

#include "library/cRareNode.h"
#include "platform/CiDictionary.h"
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
// felt. With `dates`, each song file's time is read beside its name, relative to the open
// folder (cheaper than a stat of each whole path).
static DatedNames listNames(const QString& folder, bool dates) {
    DatedNames out;
    if (folder.isEmpty())
        return out;
    DIR* dir = opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return out;
    QList<double> unsortedDates;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        // A name that is no UTF-8 cannot be opened under its decoded form; QDir leaves it out.
        const QString name = QFile::decodeName(entry->d_name);
        if (name.contains(QChar::ReplacementCharacter) &&
            QFile::encodeName(name) != QByteArrayView(entry->d_name))
            continue;
        out.names.append(name);
        if (!dates)
            continue;
        double date = 0;
        struct stat info {};
        if (name.endsWith(QStringLiteral(".rare"), Qt::CaseInsensitive) &&
            fstatat(dirfd(dir), entry->d_name, &info, 0) == 0)
            date = cRareNode::modDateOf(info.st_mtim.tv_sec, info.st_mtim.tv_nsec);
        unsortedDates.append(date);
    }
    closedir(dir);
    const auto byName = [](const QString& a, const QString& b) { return a.compare(b) < 0; };
    if (!dates) {
        std::sort(out.names.begin(), out.names.end(), byName);
        return out;
    }
    QList<qsizetype> order(out.names.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](qsizetype a, qsizetype b) { return byName(out.names[a], out.names[b]); });
    QStringList names;
    names.reserve(order.size());
    out.dates.reserve(order.size());
    for (const qsizetype i : std::as_const(order)) {
        names.append(std::move(out.names[i]));
        out.dates.append(unsortedDates[i]);
    }
    out.names = std::move(names);
    return out;
}

QStringList visibleNames(const QString& folder) {
    return listNames(folder, false).names;
}

DatedNames visibleNamesDated(const QString& folder) {
    return listNames(folder, true);
}

QHash<QString, QString> spellings(const QString& folder) {
    QHash<QString, QString> out;
    if (folder.isEmpty())
        return out;
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden |
                                                       QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries)
        out.insert(CiDictionary<int>::fold(entry), entry);
    return out;
}

QString existingSpelling(const QString& folder, const QString& name) {
    if (name.isEmpty())
        return {};
    if (QFileInfo::exists(QDir(folder).filePath(name)))
        return name;
    return spellings(folder).value(CiDictionary<int>::fold(name));
}

} // namespace Library
