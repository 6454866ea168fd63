/*
 * Writes new content to a fresh temporary file in the target's folder and renames it over the
 * target. The byte array overloads wrap their bytes in a producer, and write and replace both end
 * in writeOver, differing in the path they pass and in whose permissions are taken. The order
 * there is fixed: produce, sync, close, set permissions, rename. A failure from the producer on
 * removes the temporary file.
 */
#include "platform/SafeFile.h"

#include "platform/TemporaryName.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString tempMark = QStringLiteral(".chorsave-");

SafeFile::Result failure(QFileDevice::FileError error, const QString& text) {
    SafeFile::Result r;
    // A failed Result never carries NoError, even when the device itself recorded none.
    r.error = error == QFileDevice::NoError ? QFileDevice::WriteError : error;
    r.errorString = text;
    return r;
}

// Writes the new content beside `target` and renames it over that name. `permissionsOf` names
// the file whose permissions it takes, empty for the default ones.
SafeFile::Result writeOver(const QString& target, const QString& permissionsOf,
                           const std::function<bool(QIODevice&)>& produce) {
    const QFileInfo info(target);
    const QString folder = info.absolutePath();
    TemporaryName::removeLeftovers(folder, tempMark);

    QFile out;
    // NewOnly makes the open exclusive. A candidate that is already taken leads to another try, up
    // to 100; a failure with no file under the name, as in a missing folder, ends at once.
    for (int attempt = 0; attempt < 100 && !out.isOpen(); ++attempt) {
        out.setFileName(TemporaryName::candidate(folder, info.fileName(), tempMark));
        if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered) &&
            !out.exists())
            return failure(out.error(), out.errorString());
    }
    if (!out.isOpen())
        return failure(QFileDevice::OpenError, out.errorString());
    const QString temporary = out.fileName();
    // Callers build the text from errno before this body runs, so closing and removing cannot
    // change the message.
    auto fail = [&](QFileDevice::FileError error, const QString& text) {
        out.close();
        QFile::remove(temporary);
        return failure(error, text);
    };
    // A producer can fail without a device error, for instance when its own source ends early;
    // that is reported as ResourceError.
    if (!produce(out))
        return fail(out.error() == QFileDevice::NoError ? QFileDevice::ResourceError : out.error(),
                    QStringLiteral("Die Datei konnte nicht vollständig geschrieben werden."));
    // Without the sync, a crash after the rename could leave the target's name on a file whose
    // data never reached the disk.
    if (::fsync(out.handle()) != 0)
        return fail(QFileDevice::WriteError, QString::fromLocal8Bit(std::strerror(errno)));
    out.close();
    // Set before the rename, so the target's name never shows the new file with default
    // permissions.
    if (!permissionsOf.isEmpty())
        QFile::setPermissions(temporary, QFile::permissions(permissionsOf));
    // std::rename replaces an existing file in one step, whereas QFile::rename refuses when the
    // target exists.
    if (std::rename(QFile::encodeName(temporary).constData(),
                    QFile::encodeName(target).constData()) != 0)
        return fail(QFileDevice::RenameError, QString::fromLocal8Bit(std::strerror(errno)));
    SafeFile::Result r;
    r.ok = true;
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
    // canonicalFilePath is empty for a link whose target is missing, hence the test with exists();
    // such a link keeps its own path here.
    const QString target =
        given.isSymLink() && given.exists() ? given.canonicalFilePath() : given.absoluteFilePath();
    return writeOver(target, QFileInfo::exists(target) ? target : QString(), produce);
}

SafeFile::Result SafeFile::replace(const QString& path, const QByteArray& bytes) {
    return replace(path, [&bytes](QIODevice& out) { return out.write(bytes) == bytes.size(); });
}

SafeFile::Result SafeFile::replace(const QString& path,
                                   const std::function<bool(QIODevice&)>& produce) {
    // Only a file that stands under the name itself lends its permissions: a link's would be
    // its target's.
    const QString target = QFileInfo(path).absoluteFilePath();
    struct stat st {};
    const bool regular =
        ::lstat(QFile::encodeName(target).constData(), &st) == 0 && S_ISREG(st.st_mode);
    return writeOver(target, regular ? target : QString(), produce);
}

void SafeFile::ignoreFileSizeSignal() {
    std::signal(SIGXFSZ, SIG_IGN);
}
