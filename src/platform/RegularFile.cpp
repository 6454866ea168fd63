#include "platform/RegularFile.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 pieceBytes = 64 * 1024;

RegularFile::Outcome missingOr(RegularFile::Outcome other) {
    return errno == ENOENT || errno == ENOTDIR ? RegularFile::Missing : other;
}

// How much the next read asks for when `room` bytes are left below the bound: one byte beyond
// it is enough to know that the file is too large.
qint64 nextPiece(qint64 room) {
    return room >= pieceBytes ? pieceBytes : room + 1;
}

} // namespace

namespace RegularFile {

Outcome open(const QString& path, QFile& file, Links links) {
    if (path.isEmpty())
        return Missing;
    const QByteArray name = QFile::encodeName(path);
    const bool follow = links == Links::Followed;
    struct stat st {};
    if ((follow ? ::stat(name.constData(), &st) : ::lstat(name.constData(), &st)) != 0)
        return missingOr(Unreadable);
    if (!S_ISREG(st.st_mode))
        return NotRegular;
    // Should the name have become a FIFO since, the open does not wait for a writer; should it
    // have become a link, an open that must not follow one fails.
    const int fd = ::open(name.constData(),
                          O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (follow ? 0 : O_NOFOLLOW));
    if (fd < 0)
        return errno == ELOOP && !follow ? NotRegular : missingOr(Unreadable);
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return NotRegular;
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return Unreadable;
    }
    return Ok;
}

Outcome copyBounded(QIODevice& from, QIODevice& to, qint64 limit) {
    char piece[pieceBytes];
    qint64 total = 0;
    for (;;) {
        const qint64 wanted = nextPiece(limit - total);
        const qint64 n = from.read(piece, wanted);
        if (n < 0)
            return Unreadable;
        if (n == 0)
            return Ok;
        total += n;
        if (total > limit)
            return TooLarge;
        if (to.write(piece, n) != n)
            return Unreadable;
    }
}

Result read(const QString& path, qint64 limit, Links links) {
    Result result;
    QFile file;
    result.outcome = open(path, file, links);
    if (result.outcome != Ok)
        return result;
    if (file.size() > limit) {
        result.outcome = TooLarge;
        return result;
    }
    QByteArray bytes;
    bytes.reserve(file.size());
    for (;;) {
        const qsizetype at = bytes.size();
        const qint64 wanted = nextPiece(limit - at);
        bytes.resize(at + wanted);
        const qint64 n = file.read(bytes.data() + at, wanted);
        if (n < 0) {
            result.outcome = Unreadable;
            return result;
        }
        bytes.resize(at + n);
        if (bytes.size() > limit) {
            result.outcome = TooLarge;
            return result;
        }
        if (n == 0)
            break;
    }
    result.bytes = std::move(bytes);
    return result;
}

} // namespace RegularFile
