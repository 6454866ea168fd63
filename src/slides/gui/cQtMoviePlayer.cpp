#include "slides/gui/cQtMoviePlayer.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QMimeDatabase>
#include <QUrl>
#include <QVideoWidget>
#include <algorithm>

cQtMoviePlayer::cQtMoviePlayer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("theMoviePlayer"));
    QWidget::setVisible(false);
}

cQtMoviePlayer::~cQtMoviePlayer() = default;

QMediaPlayer* cQtMoviePlayer::mediaPlayer() {
    if (player_)
        return player_;
    video_ = new QVideoWidget(this);
    video_->setGeometry(rect());
    video_->show();
    audio_ = new QAudioOutput(this);
    audio_->setVolume(volume_);
    player_ = new QMediaPlayer(this);
    player_->setVideoOutput(video_);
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
    return player_;
}

void cQtMoviePlayer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (video_)
        video_->setGeometry(rect());
}

bool cQtMoviePlayer::isVisible() const {
    return QWidget::isVisible();
}

void cQtMoviePlayer::setVisible(bool visible) {
    QWidget::setVisible(visible);
    if (visible)
        raise();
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
    if (!info.isFile() || !info.isReadable())
        return false;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(info);
    const QString name = type.name();
    return name.startsWith(QLatin1String("video/")) || name.startsWith(QLatin1String("audio/")) ||
           type.inherits(QStringLiteral("application/ogg")) ||
           type.inherits(QStringLiteral("application/vnd.rn-realmedia"));
}

void cQtMoviePlayer::setMovie(const QString& path) {
    if (path.isEmpty() && !player_)
        return;
    QMediaPlayer* player = mediaPlayer();
    player->stop();
    player->setSource(path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path));
}

double cQtMoviePlayer::duration() const {
    const qint64 ms = player_ ? player_->duration() : 0;
    return ms > 0 ? double(ms) / 1000.0 : -1.0;
}

void cQtMoviePlayer::setPosition(double seconds) {
    if (player_)
        player_->setPosition(qint64(seconds * 1000.0));
}

double cQtMoviePlayer::position() const {
    return player_ ? double(player_->position()) / 1000.0 : 0.0;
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
    if (player_)
        player_->play();
}

// Halts the movie where it is, as the presentation's Shift-Space and the movie page's pause
// expect; Qt's own stop would rewind it and blank the picture. Unloading goes through setMovie.
void cQtMoviePlayer::stop() {
    if (player_ && player_->playbackState() == QMediaPlayer::PlayingState)
        player_->pause();
}

bool cQtMoviePlayer::isPlaying() const {
    return player_ && player_->playbackState() == QMediaPlayer::PlayingState;
}
