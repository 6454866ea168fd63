#include "platform/Trash.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>
#include <cerrno>
#include <cstdio>

namespace Trash {

QString folder() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return data.isEmpty() ? QString() : data + QStringLiteral("/Trash");
}

bool moveToTrash(const QString& path) {
    const QFileInfo source(path);
    const QString trash = folder();
    if (trash.isEmpty() || (!source.exists() && !source.isSymLink()))
        return false;
    const QString files = trash + QStringLiteral("/files");
    const QString info = trash + QStringLiteral("/info");
    if (!QDir().mkpath(files) || !QDir().mkpath(info))
        return false;
    QFile::setPermissions(trash,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    const QString name = source.fileName();
    for (int n = 1; n < 10000; ++n) {
        const QString candidate = n == 1 ? name : name + u'.' + QString::number(n);
        // The .trashinfo is made first and exclusively: it reserves the name.
        QFile infoFile(info + u'/' + candidate + QStringLiteral(".trashinfo"));
        if (QFileInfo::exists(files + u'/' + candidate) ||
            !infoFile.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            continue;
        const QByteArray entry =
            "[Trash Info]\nPath=" + QUrl::toPercentEncoding(source.absoluteFilePath(), "/") +
            "\nDeletionDate=" +
            QDateTime::currentDateTime().toString(Qt::ISODate).left(19).toUtf8() + "\n";
        const bool written = infoFile.write(entry) == entry.size() && infoFile.flush();
        infoFile.close();
        // A plain rename: it fails across file systems instead of copying.
        if (written && std::rename(QFile::encodeName(source.absoluteFilePath()).constData(),
                                   QFile::encodeName(files + u'/' + candidate).constData()) == 0)
            return true;
        infoFile.remove();
        return false;
    }
    return false;
}

} // namespace Trash
