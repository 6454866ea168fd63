#include "platform/SafeFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString tempMark = QStringLiteral(".chorsave-");
constexpr int tempLetters = 6;
// A temporary file younger than this may belong to a save still running in another copy.
constexpr qint64 staleSeconds = 60;

QString randomLetters() {
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString out;
    for (int i = 0; i < tempLetters; ++i)
        out += QLatin1Char(alphabet[QRandomGenerator::global()->bounded(62)]);
    return out;
}

bool isTemporaryName(const QString& name) {
    const qsizetype mark = name.lastIndexOf(tempMark);
    if (!name.startsWith(u'.') || mark <= 1 || name.size() != mark + tempMark.size() + tempLetters)
        return false;
    for (qsizetype i = mark + tempMark.size(); i < name.size(); ++i)
        if (!(name[i].unicode() < 128 && name[i].isLetterOrNumber()))
            return false;
    return true;
}

void removeStaleTemporaries(const QString& folder) {
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-staleSeconds);
    const QFileInfoList entries =
        QDir(folder).entryInfoList({QStringLiteral(".*") + tempMark + QStringLiteral("*")},
                                   QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& entry : entries)
        if (isTemporaryName(entry.fileName()) && entry.ownerId() == ::geteuid() &&
            entry.lastModified().toUTC() < before)
            QFile::remove(entry.filePath());
}

SafeFile::Result failure(QFileDevice::FileError error, const QString& text) {
    SafeFile::Result r;
    r.error = error == QFileDevice::NoError ? QFileDevice::WriteError : error;
    r.errorString = text;
    return r;
}

} // namespace

SafeFile::Result SafeFile::write(const QString& path, const QByteArray& bytes) {
    return write(path, [&bytes](QIODevice& out) { return out.write(bytes) == bytes.size(); });
}

SafeFile::Result SafeFile::write(const QString& path,
                                 const std::function<bool(QIODevice&)>& produce) {
    // A link is replaced by nothing: its target gets the new content.
    const QFileInfo given(path);
    const QString target =
        given.isSymLink() && given.exists() ? given.canonicalFilePath() : given.absoluteFilePath();
    const QFileInfo info(target);
    const QString folder = info.absolutePath();
    removeStaleTemporaries(folder);

    QFile out;
    for (int attempt = 0; attempt < 100 && !out.isOpen(); ++attempt) {
        out.setFileName(folder + QStringLiteral("/.") + info.fileName() + tempMark +
                        randomLetters());
        if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered) &&
            !out.exists())
            return failure(out.error(), out.errorString());
    }
    if (!out.isOpen())
        return failure(QFileDevice::OpenError, out.errorString());
    const QString temporary = out.fileName();
    auto fail = [&](QFileDevice::FileError error, const QString& text) {
        out.close();
        QFile::remove(temporary);
        return failure(error, text);
    };
    if (!produce(out))
        return fail(out.error() == QFileDevice::NoError ? QFileDevice::ResourceError : out.error(),
                    QStringLiteral("Die Datei konnte nicht vollständig geschrieben werden."));
    if (::fsync(out.handle()) != 0)
        return fail(QFileDevice::WriteError, QString::fromLocal8Bit(std::strerror(errno)));
    out.close();
    if (info.exists())
        QFile::setPermissions(temporary, QFile::permissions(target));
    if (std::rename(QFile::encodeName(temporary).constData(),
                    QFile::encodeName(target).constData()) != 0)
        return fail(QFileDevice::RenameError, QString::fromLocal8Bit(std::strerror(errno)));
    Result r;
    r.ok = true;
    return r;
}

void SafeFile::ignoreFileSizeSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}
