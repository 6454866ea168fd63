/*
 * Builds, recognises and sweeps up hidden temporary names. candidate and matches must agree on the
 * form of the name, as removeLeftovers deletes only what matches accepts.
 */
#include "platform/TemporaryName.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <unistd.h>

namespace {

constexpr int letterCount = 6;
constexpr qint64 leftoverAgeSeconds = 60;

} // namespace

QString TemporaryName::candidate(const QString& folder, const QString& name, const QString& mark) {
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString letters;
    for (int i = 0; i < letterCount; ++i)
        letters += QLatin1Char(alphabet[QRandomGenerator::global()->bounded(62)]);
    return QDir(folder).filePath(u'.' + name + mark + letters);
}

bool TemporaryName::matches(const QString& fileName, const QString& mark) {
    const qsizetype at = fileName.lastIndexOf(mark);
    // For ".a.chorsave-aB3xY9" the mark starts at 2 and the size is 2 + 10 + 6 = 18. A start of 1
    // means an empty name, -1 no mark.
    if (!fileName.startsWith(u'.') || at <= 1 || fileName.size() != at + mark.size() + letterCount)
        return false;
    for (qsizetype i = at + mark.size(); i < fileName.size(); ++i)
        if (!(fileName[i].unicode() < 128 && fileName[i].isLetterOrNumber()))
            return false;
    return true;
}

void TemporaryName::removeLeftovers(const QString& folder, const QString& mark) {
    if (folder.isEmpty())
        return;
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-leftoverAgeSeconds);
    // The pattern only narrows the listing, as "*" accepts endings of every length; matches
    // decides. Without QDir::Hidden the dot names would not be listed.
    const QFileInfoList entries =
        QDir(folder).entryInfoList({QStringLiteral(".*") + mark + QStringLiteral("*")},
                                   QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& entry : entries)
        if (matches(entry.fileName(), mark) && entry.ownerId() == ::geteuid() &&
            entry.lastModified().toUTC() < before)
            QFile::remove(entry.filePath());
}
