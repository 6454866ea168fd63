#include "slides/gui/cQtMoviePlayer.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QPaintEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QTimer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>
#include <algorithm>
#include <cmath>
#include <malloc.h>
#include <utility>

#include "slides/SlidesMediaLog.h"

cQtMoviePlayer::cQtMoviePlayer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("theMoviePlayer"));
    // Every pixel is painted in paintEvent.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QWidget::setVisible(false);
}

cQtMoviePlayer::~cQtMoviePlayer() {
    // The player and its sink are children, deleted after this object's own part is gone;
    // what they report while they are taken down must not reach it.
    if (sink_)
        disconnect(sink_, nullptr, this, nullptr);
    // The last frame is the media back end's buffer: given back before the back end goes.
    frame_ = QVideoFrame();
    if (player_) {
        disconnect(player_, nullptr, this, nullptr);
        delete player_;
        player_ = nullptr;
    }
}

QMediaPlayer* cQtMoviePlayer::mediaPlayer() {
    if (player_)
        return player_;
    sink_ = new QVideoSink(this);
    audio_ = new QAudioOutput(this);
    audio_->setVolume(volume_);
    player_ = new QMediaPlayer(this);
    player_->setVideoSink(sink_);
    player_->setAudioOutput(audio_);
    player_->setLoops(looping_ ? QMediaPlayer::Infinite : QMediaPlayer::Once);
    connect(player_, &QMediaPlayer::durationChanged, this, [this](qint64 ms) {
        if (ms > 0 && lengthKnown)
            lengthKnown(double(ms) / 1000.0);
    });
    connect(player_, &QMediaPlayer::playbackStateChanged, this,
            [this](QMediaPlayer::PlaybackState state) {
                emit playingChanged(state == QMediaPlayer::PlayingState);
            });
    connect(player_, &QMediaPlayer::mediaStatusChanged, this, [this] { mediaStatusChanged(); });
    connect(sink_, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
        takePicture(frame);
        // Pausing from within the report of a picture leaves the media player unable
        // to play again; from the event loop it can.
        if (showingFirst_ && frame.isValid())
            QTimer::singleShot(0, player_, [this] { haltAtFirstPicture(); });
    });
    // A refused file may end loading with an error and no status of its own. Errors of a
    // loaded movie (a sound output that goes away, say) leave it where it is.
    connect(player_, &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error error, const QString& text) {
                if (error != QMediaPlayer::NoError && !loaded_ && hasMovie())
                    reject(text);
            });
    return player_;
}

void cQtMoviePlayer::mediaStatusChanged() {
    if (!player_ || !hasMovie())
        return;
    switch (player_->mediaStatus()) {
    case QMediaPlayer::InvalidMedia:
        reject(player_->errorString());
        return;
    case QMediaPlayer::LoadedMedia:
    case QMediaPlayer::BufferingMedia:
    case QMediaPlayer::BufferedMedia:
        break;
    default:
        return;
    }
    if (loaded_)
        return;
    loaded_ = true;
    haltAt_ = wantPosition_ ? std::max<qint64>(*wantPosition_, 0) : 0;
    if (haltAt_ > 0)
        seekTo(haltAt_);
    wantPosition_.reset();
    if (wantPlaying_ || !player_->hasVideo()) {
        if (wantPlaying_)
            player_->play();
        else
            player_->pause();
        return;
    }
    // A paused movie shows the picture that loading decoded, but on some video outputs that
    // picture comes before the output can take it, and the movie would stand black. So it
    // plays, silent, until its first picture has arrived, and halts there.
    showingFirst_ = true;
    audio_->setMuted(true);
    player_->play();
}

void cQtMoviePlayer::haltAtFirstPicture() {
    if (!showingFirst_)
        return;
    showingFirst_ = false;
    audio_->setMuted(false);
    if (wantPlaying_)
        return;
    player_->pause();
    // The silent run may have shown more than one picture (more on a busy machine), and the
    // position it reports may lag behind the picture: back to the place where the movie is to
    // stand.
    seekTo(haltAt_);
}

void cQtMoviePlayer::forgetMovie() {
    loaded_ = false;
    atEnd_ = false;
    wantPlaying_ = false;
    wantPosition_.reset();
    showingFirst_ = false;
    if (audio_)
        audio_->setMuted(false);
    frame_ = QVideoFrame();
    picture_ = QImage();
    update();
}

void cQtMoviePlayer::reject(const QString& reason) {
    qCInfo(lcSlidesMedia) << "no movie:" << player_->source().toLocalFile() << reason;
    {
        // The refused source's last reports would reject it again.
        const QSignalBlocker quiet(player_);
        player_->stop();
        player_->setSource(QUrl());
    }
    forgetMovie();
    movieID = 0;
    wantVisible_ = false;
    applyVisibility();
    // The movie object may draw again from here, which may load another movie.
    if (const auto told = std::exchange(cannotPlay, nullptr))
        told();
    emit movieRejected();
}

void cQtMoviePlayer::takePicture(const QVideoFrame& frame) {
    // A stopped player sends an empty frame; the last picture stays until the next movie.
    if (!frame.isValid() || !hasMovie())
        return;
    const bool sameShape = frame_.isValid() && frame_.size() == frame.size();
    frame_ = frame;
    picture_ = QImage();
    // A frame of the same shape covers the same pixels; around them the control stays black.
    if (sameShape)
        update(pictureRect());
    else
        update();
}

QRect cQtMoviePlayer::pictureRect() const {
    if (!frame_.isValid() || width() <= 0 || height() <= 0)
        return {};
    QSize size = frame_.size();
    size.scale(this->size(), Qt::KeepAspectRatio);
    QRect target(QPoint(), size);
    target.moveCenter(rect().center());
    return target;
}

const QImage& cQtMoviePlayer::shownPicture() const {
    const QRect target = pictureRect();
    if (target.isEmpty())
        picture_ = QImage();
    else if (picture_.size() != target.size())
        picture_ = converter_.convert(frame_, target.size());
    return picture_;
}

void cQtMoviePlayer::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QImage& picture = shownPicture();
    const QRect target = pictureRect();
    if (picture.isNull()) {
        painter.fillRect(event->rect(), Qt::black);
        return;
    }
    // The black around the picture, then the picture pixel for pixel: it was made at the size
    // it is shown.
    const QRegion around = QRegion(event->rect()) - target;
    for (const QRect& r : around)
        painter.fillRect(r, Qt::black);
    painter.drawImage(target.topLeft(), picture);
}

bool cQtMoviePlayer::isVisible() const {
    if (!covered_)
        return QWidget::isVisible();
    return wantVisible_ && (!parentWidget() || parentWidget()->isVisible());
}

void cQtMoviePlayer::setVisible(bool visible) {
    wantVisible_ = visible;
    applyVisibility();
}

void cQtMoviePlayer::setCovered(bool covered) {
    covered_ = covered;
    applyVisibility();
}

void cQtMoviePlayer::applyVisibility() {
    const bool shown = wantVisible_ && !covered_;
    QWidget::setVisible(shown);
    if (!shown)
        return;
    raise();
    // Qt paints a child it shows from the event loop, after its window's repaint has put the
    // new item on the screen around it: until then the screen would keep the item that was
    // left where the control stands. Marked now, the control is painted in the same pass as
    // the window.
    update();
}

void cQtMoviePlayer::setLooping(bool looping) {
    looping_ = looping;
    if (player_)
        player_->setLoops(looping ? QMediaPlayer::Infinite : QMediaPlayer::Once);
}

void cQtMoviePlayer::setController(qint32 style) {
    controller_ = style;
}

qint32 cQtMoviePlayer::playerType() const {
    return 0;
}

bool cQtMoviePlayer::canOpenAsMovie(const QString& path) const {
    const QFileInfo info(path);
    return info.isFile() && info.isReadable();
}

void cQtMoviePlayer::setMovie(const QString& path) {
    if (path.isEmpty() && !player_)
        return;
    QMediaPlayer* player = mediaPlayer();
    player->stop();
    // Stopping may report the old movie loaded; from here reports are about the new one.
    forgetMovie();
    if (path.isEmpty()) {
        releaseMediaPlayer();
        return;
    }
    player->setSource(QUrl::fromLocalFile(path));
    // A back end that loads at once has told its status before the source was ours.
    mediaStatusChanged();
}

void cQtMoviePlayer::releaseMediaPlayer() {
    disconnect(player_, nullptr, this, nullptr);
    disconnect(sink_, nullptr, this, nullptr);
    // The last frame is the media back end's buffer: given back before the back end goes.
    frame_ = QVideoFrame();
    player_->setSource(QUrl());
    // Not deleted here: the call may come from within one of the media player's reports.
    player_->deleteLater();
    sink_->deleteLater();
    audio_->deleteLater();
    player_ = nullptr;
    sink_ = nullptr;
    audio_ = nullptr;
    // A full-HD movie's frames are large blocks of the C library's heap, which keeps them
    // for the process once freed; handed back once the media player's threads have ended.
    QTimer::singleShot(2000, this, [] { malloc_trim(0); });
}

double cQtMoviePlayer::duration() const {
    const qint64 ms = player_ ? player_->duration() : 0;
    return ms > 0 ? double(ms) / 1000.0 : -1.0;
}

void cQtMoviePlayer::setPosition(double seconds) {
    if (!hasMovie())
        return;
    const qint64 ms = qint64(seconds * 1000.0);
    if (!loaded_) {
        wantPosition_ = ms;
        return;
    }
    // Still running silently to its first picture: it halts at the place asked for now.
    if (showingFirst_)
        haltAt_ = ms;
    seekTo(ms);
}

void cQtMoviePlayer::seekTo(qint64 ms) {
    const qint64 length = player_->duration();
    atEnd_ = length > 0 && ms >= length;
    // A movie that ran to its end is stopped, and a stopped media player shows no place it is
    // sent to; halted there, it shows the picture of its new place.
    if (player_->playbackState() == QMediaPlayer::StoppedState)
        player_->pause();
    qint64 place = atEnd_ ? lastPictureAt(length) : std::max<qint64>(ms, 0);
    // The media player takes a place it already reports for its own and does not seek, while
    // the picture it shows may be a later one: a millisecond on, the same picture is sought.
    if (place == player_->position() && place + 1 < length)
        ++place;
    player_->setPosition(place);
}

qint64 cQtMoviePlayer::lastPictureAt(qint64 length) const {
    // The middle of the last picture: a place at or past the length shows none.
    const double rate = player_->metaData().value(QMediaMetaData::VideoFrameRate).toDouble();
    const double frame = 1000.0 / (rate > 0 ? rate : 30.0);
    return std::max<qint64>(0, length - qint64(std::ceil(frame / 2)));
}

double cQtMoviePlayer::position() const {
    if (!player_)
        return 0.0;
    if (!loaded_ && wantPosition_)
        return double(*wantPosition_) / 1000.0;
    // Sent to its end, the movie reads its length, as a movie that ran to its end does.
    if (atEnd_ && player_->duration() > 0)
        return double(player_->duration()) / 1000.0;
    return double(player_->position()) / 1000.0;
}

bool cQtMoviePlayer::hasMovie() const {
    return player_ && !player_->source().isEmpty();
}

qint32 cQtMoviePlayer::volume() const {
    return qRound(volume_ * 255.0f);
}

void cQtMoviePlayer::setVolume(qint32 volume) {
    volume_ = float(std::clamp(volume, 0, 255)) / 255.0f;
    if (audio_)
        audio_->setVolume(volume_);
}

void cQtMoviePlayer::setBounds(const QRect& bounds) {
    setGeometry(bounds.x(), bounds.y(), std::max(bounds.width(), 0), std::max(bounds.height(), 0));
}

void cQtMoviePlayer::play() {
    if (!hasMovie())
        return;
    wantPlaying_ = true;
    if (showingFirst_) {
        haltAtFirstPicture();
    } else if (loaded_) {
        // Sent to its end ("Ende"), the movie plays again from its start, as one that ran to
        // its end does.
        if (std::exchange(atEnd_, false))
            player_->setPosition(0);
        player_->play();
    }
}

// Halts the movie where it is, as the presentation's Shift-Space and the movie page's pause
// expect; Qt's own stop would rewind it and blank the picture, and so would a pause at the
// movie's end. Unloading goes through setMovie.
void cQtMoviePlayer::stop() {
    if (!hasMovie())
        return;
    wantPlaying_ = false;
    if (loaded_ && !showingFirst_ && player_->playbackState() == QMediaPlayer::PlayingState)
        player_->pause();
}

bool cQtMoviePlayer::isPlaying() const {
    if (!hasMovie())
        return false;
    if (!loaded_ || showingFirst_)
        return wantPlaying_;
    return player_->playbackState() == QMediaPlayer::PlayingState;
}
