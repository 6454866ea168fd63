/*
 * Gets the first picture of a movie file and keeps it by path. A request for an unknown path
 * starts a silent media player and usually returns while it is still reading; the player's first
 * valid frame, its end or its error settles the entry through finish. Callers who passed a
 * callback meanwhile are told from the event loop and can then ask again. Entries are reread when
 * the file's size or time has changed.
 */
#include "slides/gui/MovieStillReader.h"

#include <QFileInfo>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

#include "slides/gui/MovieFrameConverter.h"

namespace {

// A first picture larger than this is kept at this width: the canvases that show it are
// smaller than the screen.
constexpr int keptWidth = 1280;

} // namespace

MovieStillReader::MovieStillReader(QObject* parent) : QObject(parent) {}

MovieStillReader::~MovieStillReader() {
    for (Still& still : stills_)
        dropReader(still);
}

void MovieStillReader::dropReader(Still& still) {
    QMediaPlayer* player = still.reader;
    if (!player)
        return;
    // Cut off first, since the player lives on until the event loop deletes it and could still
    // report.
    disconnect(player, nullptr, this, nullptr);
    disconnect(player->videoSink(), nullptr, this, nullptr);
    // Not deleted here: this may run within one of the media player's reports.
    player->deleteLater();
    still.reader = nullptr;
}

MovieStills::State MovieStillReader::firstPicture(const QString& path, QImage& picture,
                                                  std::function<void()> ready) {
    const QFileInfo info(path);
    auto found = stills_.find(path);
    // An entry still being read is left alone, with its player and waiting callers; a settled one
    // has no player left to drop.
    if (found != stills_.end() && found->state != State::Reading &&
        (found->size != info.size() || found->modified != info.lastModified())) {
        stills_.erase(found);
        order_.removeAll(path);
        found = stills_.end();
    }
    if (found == stills_.end()) {
        if (order_.size() >= kept)
            forgetOldest();
        Still& still = stills_[path];
        still.size = info.size();
        still.modified = info.lastModified();
        order_.append(path);
        startReading(path, still);
        found = stills_.find(path);
    }
    // Starting may already have settled the entry; then the return value tells the caller and the
    // callback is not kept.
    if (found->state == State::Reading && ready)
        found->waiting.push_back(std::move(ready));
    picture = found->picture;
    return found->state;
}

void MovieStillReader::startReading(const QString& path, Still& still) {
    auto* player = new QMediaPlayer(this);
    auto* sink = new QVideoSink(player);
    player->setVideoSink(sink);
    still.reader = player;
    connect(sink, &QVideoSink::videoFrameChanged, this, [this, path](const QVideoFrame& frame) {
        if (!frame.isValid())
            return;
        QSize size = frame.size();
        // Only the width binds: 1920x1080 is fitted into 1280x1080 and becomes 1280x720.
        if (size.width() > keptWidth)
            size.scale(keptWidth, size.height(), Qt::KeepAspectRatio);
        finish(path, State::Ready, MovieFrameConverter().convert(frame, size));
    });
    connect(player, &QMediaPlayer::mediaStatusChanged, this,
            [this, path, player](QMediaPlayer::MediaStatus status) {
                // A file without video, or one that ends before a valid frame, is still Ready,
                // with a null picture.
                if (status == QMediaPlayer::InvalidMedia)
                    finish(path, State::NoMovie, {});
                else if (status == QMediaPlayer::LoadedMedia && !player->hasVideo())
                    finish(path, State::Ready, {});
                else if (status == QMediaPlayer::EndOfMedia)
                    finish(path, State::Ready, {});
            });
    connect(player, &QMediaPlayer::errorOccurred, this, [this, path](QMediaPlayer::Error error) {
        if (error != QMediaPlayer::NoError)
            finish(path, State::NoMovie, {});
    });
    player->setSource(QUrl::fromLocalFile(path));
    // Without a sound output it plays silently; the first picture ends it.
    player->play();
}

void MovieStillReader::finish(const QString& path, State state, const QImage& picture) {
    const auto found = stills_.find(path);
    // The first report wins: a refused file may send both a status and an error.
    if (found == stills_.end() || found->state != State::Reading)
        return;
    found->state = state;
    found->picture = picture;
    dropReader(*found);
    // Taken out before the calls are queued, so each callback runs once.
    const auto waiting = std::exchange(found->waiting, {});
    for (const auto& ready : waiting)
        QTimer::singleShot(0, this, ready);
}

void MovieStillReader::forgetOldest() {
    // Oldest by when reading began; asking again for a kept picture does not move it back.
    const QString oldest = order_.takeFirst();
    const auto found = stills_.find(oldest);
    if (found == stills_.end())
        return;
    dropReader(*found);
    stills_.erase(found);
}
