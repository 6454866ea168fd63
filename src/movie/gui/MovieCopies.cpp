#include "movie/gui/MovieCopies.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "movie/MovieLog.h"
#include "movie/gui/MoviePipeline.h"

namespace {

// How copies are made: a changed way makes new ones.
constexpr char copyKind[] = "jpeg90-mkv-2";

// What an unfinished copy is named: the copy's name and this.
constexpr char partEnding[] = ".part";

// Whether the name is a regular file of this user's, itself and not through a link.
bool ownRegularFile(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode) &&
           info.st_uid == ::geteuid();
}

bool taken(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

// Something else under a copy's name (a link, a pipe, another user's file) is renamed out of
// the way, never opened.
void setAside(const QString& path) {
    const QString aside =
        path + QStringLiteral(".beiseite-") + QString::number(QDateTime::currentMSecsSinceEpoch());
    qCWarning(lcMovie) << "not a copy of the program's own, set aside:" << path;
    if (::rename(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData()) != 0)
        qCWarning(lcMovie) << "could not set it aside";
}

// A new file of the program's own under `path`: created here, never one that was there (or
// reached through a link). -1 where it cannot be.
int createPart(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int fd =
            ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
        if (ownRegularFile(path))
            QFile::remove(path);
        else
            setAside(path);
    }
    return -1;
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
        if (QFileInfo(part_).size() > largestCopy)
            finish(false, QStringLiteral("larger than a copy may be"));
    });
}

QString MovieCopies::folder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
        .filePath(QStringLiteral("Filme-rueckwaerts"));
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

bool MovieCopies::tooLong(qint64 lengthMs, const QSize& box) {
    const double bytes = double(lengthMs) / 1000.0 * box.width() * box.height() * 2.0;
    return bytes > 1.5 * double(largestCopy);
}

void MovieCopies::ask(const QString& path, const QSize& box, qint64 lengthMs, const QString& name) {
    if (taken(target(name)) && !ownRegularFile(target(name)))
        setAside(target(name));
    if (ownRegularFile(target(name))) {
        QMetaObject::invokeMethod(
            this, [this, name] { emit made(name); }, Qt::QueuedConnection);
        return;
    }
    if (tooLong(lengthMs, box)) {
        qCInfo(lcMovie) << "no copy for playing a movie backwards: too long," << lengthMs << "ms";
        QMetaObject::invokeMethod(
            this, [this, name] { emit failed(name); }, Qt::QueuedConnection);
        return;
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
    if (!QDir().mkpath(folder())) {
        qCInfo(lcMovie) << "no folder for the copies of palindromes:" << folder();
        emit failed(next.name);
        return startNext();
    }
    removeUnfinished();
    makeRoom();
    part_ = target(next.name) + QLatin1String(partEnding);
    partFd_ = createPart(part_);
    if (partFd_ < 0) {
        qCInfo(lcMovie) << "no copy for playing a movie backwards: cannot create" << part_;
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
    if (partFd_ >= 0)
        ::close(std::exchange(partFd_, -1));
    const QString name = std::exchange(making_, {});
    // Renamed over whatever stands under the copy's name (the entry itself, never a link's
    // target).
    if (whole && ownRegularFile(part_) &&
        ::rename(QFile::encodeName(part_).constData(),
                 QFile::encodeName(target(name)).constData()) == 0) {
        emit made(name);
    } else {
        qCInfo(lcMovie) << "no copy for playing a movie backwards:" << reason;
        if (ownRegularFile(part_))
            QFile::remove(part_);
        emit failed(name);
    }
    MoviePipeline::handBackMemory(0);
    startNext();
}

void MovieCopies::removeUnfinished() {
    const QFileInfoList parts = QDir(folder()).entryInfoList(
        {QStringLiteral("*.mkv") + QLatin1String(partEnding)}, QDir::Files | QDir::System);
    qint64 bytes = 0;
    int removed = 0;
    for (const QFileInfo& part : parts) {
        if (!ownRegularFile(part.filePath())) {
            setAside(part.filePath());
            continue;
        }
        const qint64 size = part.size();
        if (QFile::remove(part.filePath())) {
            ++removed;
            bytes += size;
        }
    }
    if (removed > 0)
        qCInfo(lcMovie) << "removed" << removed << "unfinished copies of an earlier run,"
                        << bytes / (1024 * 1024) << "MB";
}

void MovieCopies::makeRoom() {
    const QFileInfoList files =
        QDir(folder()).entryInfoList({QStringLiteral("*.mkv"), QStringLiteral("*.mkv.part")},
                                     QDir::Files, QDir::Time | QDir::Reversed);
    qint64 taken = 0;
    for (const QFileInfo& f : files)
        taken += f.size();
    for (const QFileInfo& f : files) {
        if (taken + largestCopy <= copiesKept)
            break;
        if (QFile::remove(f.filePath()))
            taken -= f.size();
    }
}
