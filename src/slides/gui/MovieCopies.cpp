/*
 * Makes copies of movies for playing backwards, one at a time, in a cache folder. ask answers at
 * once for a copy that exists or a movie too long, and queues the rest; startNext runs a pipeline
 * for the front one, and finish puts the result in place, reports it and calls startNext again. A
 * copy's name identifies it throughout: in the queue, on disk and in the `made` and `failed`
 * signals.
 */
#include "slides/gui/MovieCopies.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>

#include "slides/SlidesMediaLog.h"
#include "slides/gui/MoviePipeline.h"

namespace {

// How copies are made: a changed way makes new ones.
constexpr char copyKind[] = "jpeg85-mkv-1";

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

// The name stands for the file's real path, size, time of change, the box and the way of copying,
// so a change in one of them asks for a new copy instead of finding a stale one. Empty when there
// is no such file or the box is empty.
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
    // A rough guess of two bytes per pixel and second: a minute at 1920 x 1080 gives about 249 MB.
    // The margin of one half lets doubtful movies try; the timer on the part file stops those that
    // do grow too large.
    const double bytes = double(lengthMs) / 1000.0 * box.width() * box.height() * 2.0;
    return bytes > 1.5 * double(largestCopy);
}

void MovieCopies::ask(const QString& path, const QSize& box, qint64 lengthMs, const QString& name) {
    if (QFileInfo::exists(target(name))) {
        // Queued, so the answer arrives after ask has returned and not inside the caller's own
        // call.
        QMetaObject::invokeMethod(
            this, [this, name] { emit made(name); }, Qt::QueuedConnection);
        return;
    }
    if (tooLong(lengthMs, box)) {
        qCInfo(lcSlidesMedia) << "no copy for playing a movie backwards: too long," << lengthMs
                              << "ms";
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
        qCInfo(lcSlidesMedia) << "no folder for the copies of palindromes:" << folder();
        emit failed(next.name);
        return startNext();
    }
    makeRoom();
    making_ = next.name;
    // Written under another name, so that ask does not take a half-made copy for a finished one
    // and makeRoom, which lists *.mkv, does not count it.
    part_ = target(next.name) + QStringLiteral(".part");
    QFile::remove(part_);
    auto* maker = new MoviePipeline(MoviePipeline::Use::Copy, this);
    maker_ = maker;
    maker->setBox(next.box);
    maker->setCopyTarget(part_);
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
        // Cut off first, so nothing close() may emit can enter finish again. finish can run inside
        // one of the maker's own signals, hence deleteLater and not delete.
        disconnect(maker, nullptr, this, nullptr);
        maker->close();
        maker->deleteLater();
    }
    maker_ = nullptr;
    // Cleared before the signals go out: a slot that calls ask in answer finds nothing being made
    // and may start a copy right away; startNext below then returns at once.
    const QString name = std::exchange(making_, {});
    if (whole && QFile::rename(part_, target(name))) {
        emit made(name);
    } else {
        qCInfo(lcSlidesMedia) << "no copy for playing a movie backwards:" << reason;
        QFile::remove(part_);
        emit failed(name);
    }
    MoviePipeline::handBackMemory(0);
    startNext();
}

void MovieCopies::makeRoom() {
    const QFileInfoList files = QDir(folder()).entryInfoList({QStringLiteral("*.mkv")}, QDir::Files,
                                                             QDir::Time | QDir::Reversed);
    qint64 taken = 0;
    for (const QFileInfo& f : files)
        taken += f.size();
    // Oldest first, until a copy of the largest size would still fit. If 3 GB may be kept and one
    // copy may take 1 GB, files go until 2 GB or less are left. One that cannot be removed still
    // counts, and the next is tried.
    for (const QFileInfo& f : files) {
        if (taken + largestCopy <= copiesKept)
            break;
        if (QFile::remove(f.filePath()))
            taken -= f.size();
    }
}
