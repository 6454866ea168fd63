#include "movie/gui/MovieCopies.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "movie/MovieLog.h"
#include "movie/gui/MoviePipeline.h"

namespace {

// How copies are made: a changed way makes new ones.
constexpr char copyKind[] = "jpeg90-mkv-2";
constexpr char folderName[] = "Filme-rueckwaerts";
constexpr char asideMark[] = ".beiseite-";

QByteArray encoded(const QString& name) {
    return QFile::encodeName(name);
}

// The names the program gives what it keeps in the folder.
const QRegularExpression& copyPattern() {
    static const QRegularExpression pattern(QStringLiteral("^[0-9a-f]{40}\\.mkv$"));
    return pattern;
}

const QRegularExpression& partPattern() {
    static const QRegularExpression pattern(
        QStringLiteral("^[0-9a-f]{40}\\.mkv\\.part(-[0-9]+-[0-9]+)?$"));
    return pattern;
}

const QRegularExpression& asidePattern() {
    static const QRegularExpression pattern(QStringLiteral("^.+\\.beiseite-[0-9]+$"));
    return pattern;
}

// Whether the entry is a file of the program's own: regular, this user's, of one link (a hard
// link would be another name of someone's file), looked at without following a link.
bool ownFile(int folder, const QString& name, struct stat* info = nullptr) {
    struct stat own {};
    if (::fstatat(folder, encoded(name).constData(), &own, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    if (info)
        *info = own;
    return S_ISREG(own.st_mode) && own.st_uid == ::geteuid() && own.st_nlink == 1;
}

bool taken(int folder, const QString& name) {
    struct stat info {};
    return ::fstatat(folder, encoded(name).constData(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

// Something else under one of the program's names (a link, a pipe, another user's file, a hard
// link) is renamed out of the way, never opened.
void setAside(int folder, const QString& name) {
    const QString aside =
        name + QLatin1String(asideMark) + QString::number(QDateTime::currentMSecsSinceEpoch());
    qCWarning(lcMovie) << "not a copy of the program's own, set aside:" << name;
    if (::renameat(folder, encoded(name).constData(), folder, encoded(aside).constData()) != 0)
        qCWarning(lcMovie) << "could not set it aside";
}

// Whether a part file is being written: its writer holds an exclusive lock on it while it
// lives. Opened without following a link and without blocking (a pipe under its name).
bool beingWritten(int folder, const QString& name) {
    const int fd = ::openat(folder, encoded(name).constData(),
                            O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return locked;
}

// A new file of the program's own under `name`: created here, never one that was there (or
// reached through a link). -1 where it cannot be.
int createPart(int folder, const QString& name) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int fd = ::openat(folder, encoded(name).constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
        // This process's own name: only a file of a process of the same number left it.
        if (ownFile(folder, name) && !beingWritten(folder, name))
            ::unlinkat(folder, encoded(name).constData(), 0);
        else
            setAside(folder, name);
    }
    return -1;
}

struct Entry {
    QString name;
    qint64 bytes = 0;
    qint64 usedMs = 0;
    bool aside = false;
    bool part = false;
};

// The folder's entries of the program's names, as they are (links not followed).
std::vector<Entry> entriesOf(int folder) {
    std::vector<Entry> entries;
    const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0)
        return entries;
    DIR* dir = ::fdopendir(listed);
    if (!dir) {
        ::close(listed);
        return entries;
    }
    while (const dirent* e = ::readdir(dir)) {
        const QString name = QFile::decodeName(e->d_name);
        const bool aside = asidePattern().match(name).hasMatch();
        const bool part = !aside && partPattern().match(name).hasMatch();
        if (!aside && !part && !copyPattern().match(name).hasMatch())
            continue;
        struct stat info {};
        if (::fstatat(folder, e->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        entries.push_back({name, qint64(info.st_size),
                           qint64(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000,
                           aside, part});
    }
    ::closedir(dir);
    return entries;
}

// Removes an entry the program may remove: a file of its own, or a link set aside (the link
// itself: nothing is followed).
bool removeEntry(int folder, const Entry& entry) {
    struct stat info {};
    const bool own = ownFile(folder, entry.name, &info);
    const bool asideLink = entry.aside && S_ISLNK(info.st_mode) && info.st_uid == ::geteuid();
    if (!own && !asideLink)
        return false;
    if (entry.part && beingWritten(folder, entry.name))
        return false;
    return ::unlinkat(folder, encoded(entry.name).constData(), 0) == 0;
}

// A part file's name unique to this process.
QString partName(const QString& copy) {
    static int made = 0;
    return copy + QStringLiteral(".part-%1-%2").arg(::getpid()).arg(++made);
}

} // namespace

MovieCopies& MovieCopies::instance() {
    static QPointer<MovieCopies> copies;
    if (!copies)
        copies = new MovieCopies(QCoreApplication::instance());
    return *copies;
}

MovieCopies::MovieCopies(QObject* parent) : QObject(parent) {
    watch_ = new QTimer(this);
    watch_->setInterval(1000);
    connect(watch_, &QTimer::timeout, this, [this] {
        struct stat info {};
        if (partFd_ >= 0 && ::fstat(partFd_, &info) == 0 && info.st_size > largestCopy)
            finish(false, QStringLiteral("larger than a copy may be"));
    });
}

QString MovieCopies::folder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
        .filePath(QLatin1String(folderName));
}

int MovieCopies::openFolder() {
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (!QDir().mkpath(cache))
        return -1;
    const int parent = ::open(encoded(cache).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parent < 0)
        return -1;
    int folder = -1;
    for (int attempt = 0; attempt < 3 && folder < 0; ++attempt) {
        folder = ::openat(parent, folderName, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (folder >= 0)
            break;
        if (errno == ENOENT) {
            ::mkdirat(parent, folderName, 0700);
            continue;
        }
        // A link or a file under the folder's name: set aside, and a folder made anew.
        if (errno == ELOOP || errno == ENOTDIR) {
            setAside(parent, QLatin1String(folderName));
            ::mkdirat(parent, folderName, 0700);
            continue;
        }
        break;
    }
    struct stat info {};
    if (folder >= 0 && (::fstat(folder, &info) != 0 || info.st_uid != ::geteuid())) {
        ::close(folder);
        folder = -1;
    }
    ::close(parent);
    return folder;
}

QString MovieCopies::copyName(const QString& path, const QSize& box) {
    const QFileInfo info(path);
    if (!info.isFile() || box.isEmpty())
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(info.canonicalFilePath().toUtf8());
    hash.addData(QByteArray::number(info.size()));
    hash.addData(QByteArray::number(info.lastModified().toMSecsSinceEpoch()));
    hash.addData(QByteArray::number(box.width()) + 'x' + QByteArray::number(box.height()));
    hash.addData(QByteArrayView(copyKind));
    return QString::fromLatin1(hash.result().toHex().left(40)) + QStringLiteral(".mkv");
}

QString MovieCopies::target(const QString& name) {
    return QDir(folder()).filePath(name);
}

int MovieCopies::openCopy(const QString& name) {
    if (!copyPattern().match(name).hasMatch())
        return -1;
    const int folder = openFolder();
    if (folder < 0)
        return -1;
    int fd = -1;
    if (ownFile(folder, name)) {
        fd = ::openat(folder, encoded(name).constData(),
                      O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        struct stat info {};
        if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_nlink != 1)) {
            ::close(fd);
            fd = -1;
        }
        // Used now: the last to go when room is made.
        if (fd >= 0)
            ::futimens(fd, nullptr);
    }
    ::close(folder);
    return fd;
}

void MovieCopies::remove(const QString& name) {
    if (!copyPattern().match(name).hasMatch())
        return;
    const int folder = openFolder();
    if (folder < 0)
        return;
    removeEntry(folder, {name, 0, 0, false, false});
    ::close(folder);
}

bool MovieCopies::tooLong(qint64 lengthMs, const QSize& box) {
    const double bytes = double(lengthMs) / 1000.0 * box.width() * box.height() * 2.0;
    return bytes > 1.5 * double(largestCopy);
}

void MovieCopies::ask(const QString& path, const QSize& box, qint64 lengthMs, const QString& name) {
    const auto later = [this, name](bool made) {
        QMetaObject::invokeMethod(
            this,
            [this, name, made] {
                if (made)
                    emit this->made(name);
                else
                    emit failed(name);
            },
            Qt::QueuedConnection);
    };
    const int folder = openFolder();
    if (folder >= 0) {
        if (taken(folder, name) && !ownFile(folder, name))
            setAside(folder, name);
        const bool made = ownFile(folder, name);
        ::close(folder);
        if (made)
            return later(true);
    }
    if (tooLong(lengthMs, box)) {
        qCInfo(lcMovie) << "no copy for playing a movie backwards: too long," << lengthMs << "ms";
        return later(false);
    }
    if (name == making_ || std::any_of(waiting_.begin(), waiting_.end(),
                                       [&](const Wanted& w) { return w.name == name; }))
        return;
    waiting_.push_back({path, box, name});
    while (waiting_.size() > size_t(waitingAtMost))
        waiting_.pop_front();
    startNext();
}

void MovieCopies::startNext() {
    if (maker_ || waiting_.empty())
        return;
    const Wanted next = waiting_.front();
    waiting_.pop_front();
    folderFd_ = openFolder();
    if (folderFd_ < 0) {
        qCInfo(lcMovie) << "no folder for the copies of palindromes:" << folder();
        emit failed(next.name);
        return startNext();
    }
    makeRoom(folderFd_);
    part_ = partName(next.name);
    partFd_ = createPart(folderFd_, part_);
    // Held while the copy is made: another program on this cache leaves the part alone.
    if (partFd_ >= 0 && ::flock(partFd_, LOCK_EX | LOCK_NB) != 0) {
        ::close(std::exchange(partFd_, -1));
        ::unlinkat(folderFd_, encoded(part_).constData(), 0);
    }
    if (partFd_ < 0) {
        qCInfo(lcMovie) << "no copy for playing a movie backwards: cannot create" << part_;
        ::close(std::exchange(folderFd_, -1));
        emit failed(next.name);
        return startNext();
    }
    making_ = next.name;
    auto* maker = new MoviePipeline(MoviePipeline::Use::Copy, this);
    maker_ = maker;
    maker->setBox(next.box);
    // The file just created, by its descriptor: whatever its name leads to by now.
    maker->setCopyTarget(partFd_);
    connect(maker, &MoviePipeline::ended, this, [this] { finish(true, {}); });
    connect(maker, &MoviePipeline::failed, this,
            [this](const QString& reason) { finish(false, reason); });
    // A movie of sound alone has no pictures to copy.
    connect(maker, &MoviePipeline::loaded, this, [this] {
        if (maker_ && !maker_->hasVideo())
            finish(false, QStringLiteral("no pictures"));
    });
    maker->open(next.path);
    maker->play();
    watch_->start();
}

void MovieCopies::finish(bool whole, const QString& reason) {
    watch_->stop();
    if (MoviePipeline* maker = maker_) {
        disconnect(maker, nullptr, this, nullptr);
        maker->close();
        maker->deleteLater();
    }
    maker_ = nullptr;
    const QString name = std::exchange(making_, {});
    // Only this process's own part, the very file it wrote (and not a file put under its name
    // since), is renamed into place, over whatever stands under the copy's name (the entry
    // itself, never a link's target).
    struct stat written {};
    struct stat named {};
    const bool same = partFd_ >= 0 && ::fstat(partFd_, &written) == 0 &&
                      ownFile(folderFd_, part_, &named) && named.st_ino == written.st_ino &&
                      named.st_dev == written.st_dev;
    if (whole && same && written.st_size > 0 &&
        ::renameat(folderFd_, encoded(part_).constData(), folderFd_, encoded(name).constData()) ==
            0) {
        ::close(std::exchange(partFd_, -1));
        ::close(std::exchange(folderFd_, -1));
        emit made(name);
    } else {
        qCInfo(lcMovie) << "no copy for playing a movie backwards:" << reason;
        if (same)
            ::unlinkat(folderFd_, encoded(part_).constData(), 0);
        if (partFd_ >= 0)
            ::close(std::exchange(partFd_, -1));
        if (folderFd_ >= 0)
            ::close(std::exchange(folderFd_, -1));
        emit failed(name);
    }
    MoviePipeline::handBackMemory(0);
    startNext();
}

void MovieCopies::makeRoom(int folder) {
    std::vector<Entry> entries = entriesOf(folder);
    // Parts whose writer has gone (a program quit, killed or crashed while making one).
    int tidied = 0;
    qint64 tidiedBytes = 0;
    for (auto it = entries.begin(); it != entries.end();) {
        if (it->part && removeEntry(folder, *it)) {
            ++tidied;
            tidiedBytes += it->bytes;
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
    if (tidied > 0)
        qCInfo(lcMovie) << "removed" << tidied << "unfinished copies of an earlier run,"
                        << tidiedBytes / (1024 * 1024) << "MB";
    qint64 used = 0;
    for (const Entry& e : entries)
        used += e.bytes;
    // What was set aside first, then the copies used longest ago.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.aside != b.aside)
            return a.aside;
        return a.usedMs < b.usedMs;
    });
    for (const Entry& e : entries) {
        if (used + largestCopy <= copiesKept)
            break;
        if (removeEntry(folder, e))
            used -= e.bytes;
    }
}
