#include "platform/Trash.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace Trash {

namespace {

std::function<Volume(const QString&)>& probeOverride() {
    static std::function<Volume(const QString&)> probe;
    return probe;
}

QByteArray encoded(const QString& path) {
    return QFile::encodeName(path);
}

bool lstatOf(const QString& path, struct stat& st) {
    return ::lstat(encoded(path).constData(), &st) == 0;
}

// A folder of ours that no one else can swap: a real folder (no symlink) owned by the user.
// Made with mode 0700 when it does not exist.
bool ownFolder(const QString& path) {
    struct stat st {};
    if (!lstatOf(path, st)) {
        if (::mkdir(encoded(path).constData(), 0700) != 0 || !lstatOf(path, st))
            return false;
    }
    return S_ISDIR(st.st_mode) && st.st_uid == ::getuid();
}

bool trashFolders(const QString& trash) {
    return ownFolder(trash) && ownFolder(trash + QStringLiteral("/files")) &&
           ownFolder(trash + QStringLiteral("/info"));
}

// The user's own trash, made where missing; empty when it cannot be made.
QString homeTrash() {
    const QString trash = folder();
    if (trash.isEmpty() || !QDir().mkpath(trash + QStringLiteral("/files")) ||
        !QDir().mkpath(trash + QStringLiteral("/info")))
        return {};
    QFile::setPermissions(trash,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return trash;
}

// The nearest folder of `path` or above it that exists.
QString existingAncestor(QString path) {
    path = QDir::cleanPath(QDir().absoluteFilePath(path));
    while (!QFileInfo::exists(path) && path != QLatin1String("/"))
        path = QFileInfo(path).absolutePath();
    return path;
}

// The trash of the volume below `topdir` that the user may use, made where missing; empty
// when there is none.
QString volumeTrash(const QString& topdir) {
    const QString uid = QString::number(::getuid());
    const QString base = topdir == QLatin1String("/") ? QString() : topdir;
    // An administrator's shared trash: only a real folder with the sticky bit is safe to use.
    const QString shared = base + QStringLiteral("/.Trash");
    struct stat st {};
    if (lstatOf(shared, st) && S_ISDIR(st.st_mode) && (st.st_mode & S_ISVTX)) {
        const QString own = shared + u'/' + uid;
        if (trashFolders(own))
            return own;
    }
    const QString own = base + QStringLiteral("/.Trash-") + uid;
    return trashFolders(own) ? own : QString();
}

// Puts the item into `trash` (its folders exist) under a free name, the info file first: it
// reserves the name. With `copy` a file is copied and then removed; otherwise it is renamed,
// which fails across file systems instead of copying.
bool putInto(const QString& trash, const QFileInfo& source, const QString& pathEntry, bool copy) {
    const QString files = trash + QStringLiteral("/files/");
    const QString info = trash + QStringLiteral("/info/");
    const QString name = source.fileName();
    const QString from = source.absoluteFilePath();
    for (int n = 1; n < 10000; ++n) {
        const QString candidate = n == 1 ? name : name + u'.' + QString::number(n);
        QFile infoFile(info + candidate + QStringLiteral(".trashinfo"));
        if (QFileInfo::exists(files + candidate) || QFileInfo(files + candidate).isSymLink() ||
            !infoFile.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            continue;
        const QByteArray entry =
            "[Trash Info]\nPath=" + QUrl::toPercentEncoding(pathEntry, "/") + "\nDeletionDate=" +
            QDateTime::currentDateTime().toString(Qt::ISODate).left(19).toUtf8() + "\n";
        const bool written = infoFile.write(entry) == entry.size() && infoFile.flush();
        infoFile.close();
        const QString to = files + candidate;
        bool moved = false;
        if (written && copy) {
            // Only a file is copied; the copy must be whole before the original goes.
            moved = source.isFile() && !source.isSymLink() && QFile::copy(from, to) &&
                    QFileInfo(to).size() == source.size();
            if (moved && !QFile::remove(from))
                moved = false;
            if (!moved)
                QFile::remove(to);
        } else if (written) {
            moved = std::rename(encoded(from).constData(), encoded(to).constData()) == 0;
        }
        if (!moved)
            infoFile.remove();
        return moved;
    }
    return false;
}

} // namespace

QString folder() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return data.isEmpty() ? QString() : data + QStringLiteral("/Trash");
}

Volume volumeOf(const QString& existingPath) {
    if (const auto& probe = probeOverride())
        return probe(existingPath);
    struct stat st {};
    QString top = QDir::cleanPath(existingPath);
    if (::stat(encoded(top).constData(), &st) != 0)
        return {};
    const Volume volume{quint64(st.st_dev), QString()};
    // Up the parents while they lie on the same device: the last one is the mount point.
    while (top != QLatin1String("/")) {
        const QString parent = QFileInfo(top).absolutePath();
        struct stat up {};
        if (::stat(encoded(parent).constData(), &up) != 0 || up.st_dev != st.st_dev)
            break;
        top = parent;
    }
    return {volume.device, top};
}

QString moveToTrash(const QString& path) {
    const QFileInfo source(path);
    if (!source.exists() && !source.isSymLink())
        return {};
    // The folder holding the item, symlinks resolved, says which file system the item is on.
    const QString dir = QFileInfo(source.absolutePath()).canonicalFilePath();
    if (dir.isEmpty())
        return {};
    const Volume at = volumeOf(dir);
    const QString home = folder();
    if (!home.isEmpty() && volumeOf(existingAncestor(home)).device == at.device) {
        const QString trash = homeTrash();
        return !trash.isEmpty() && putInto(trash, source, source.absoluteFilePath(), false)
                   ? trash
                   : QString();
    }
    if (!at.topdir.isEmpty()) {
        const QString trash = volumeTrash(at.topdir);
        const QString relative = QDir(at.topdir).relativeFilePath(dir + u'/' + source.fileName());
        if (!trash.isEmpty() && putInto(trash, source, relative, false))
            return trash;
    }
    // No trash on the item's volume: a copy into the home trash, then the original removed.
    const QString trash = homeTrash();
    if (!trash.isEmpty() && putInto(trash, source, source.absoluteFilePath(), true))
        return trash;
    return {};
}

ScopedVolumeProbe::ScopedVolumeProbe(std::function<Volume(const QString&)> probe)
    : previous_(std::exchange(probeOverride(), std::move(probe))) {}

ScopedVolumeProbe::~ScopedVolumeProbe() {
    probeOverride() = std::move(previous_);
}

} // namespace Trash
