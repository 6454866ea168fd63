#include "slides/gui/cQtMoviePlayer.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QUrl>
#include <algorithm>

cQtMoviePlayer::cQtMoviePlayer(QWidget* parent) : QVideoWidget(parent) {
    setObjectName(QStringLiteral("theMoviePlayer"));
    player_.setVideoOutput(this);
    player_.setAudioOutput(&audio_);
    connect(&player_, &QMediaPlayer::durationChanged, this, [this](qint64 ms) {
        if (ms > 0 && lengthKnown)
            lengthKnown(double(ms) / 1000.0);
    });
    QVideoWidget::setVisible(false);
}

bool cQtMoviePlayer::isVisible() const {
    return QVideoWidget::isVisible();
}

void cQtMoviePlayer::setVisible(bool visible) {
    QVideoWidget::setVisible(visible);
    if (visible)
        raise();
}

void cQtMoviePlayer::setLooping(bool looping) {
    player_.setLoops(looping ? QMediaPlayer::Infinite : QMediaPlayer::Once);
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
    player_.stop();
    player_.setSource(path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path));
}

double cQtMoviePlayer::duration() const {
    const qint64 ms = player_.duration();
    return ms > 0 ? double(ms) / 1000.0 : -1.0;
}

void cQtMoviePlayer::setPosition(double seconds) {
    player_.setPosition(qint64(seconds * 1000.0));
}

double cQtMoviePlayer::position() const {
    return double(player_.position()) / 1000.0;
}

bool cQtMoviePlayer::hasMovie() const {
    return !player_.source().isEmpty();
}

qint32 cQtMoviePlayer::volume() const {
    return qRound(audio_.volume() * 255.0f);
}

void cQtMoviePlayer::setVolume(qint32 volume) {
    audio_.setVolume(float(std::clamp(volume, 0, 255)) / 255.0f);
}

void cQtMoviePlayer::setBounds(const QRect& bounds) {
    setGeometry(bounds.x(), bounds.y(), std::max(bounds.width(), 0), std::max(bounds.height(), 0));
}

void cQtMoviePlayer::play() {
    player_.play();
}

// Halts the movie where it is, as the presentation's Shift-Space and the movie page's pause
// expect; Qt's own stop would rewind it and blank the picture. Unloading goes through setMovie.
void cQtMoviePlayer::stop() {
    if (player_.playbackState() == QMediaPlayer::PlayingState)
        player_.pause();
}

bool cQtMoviePlayer::isPlaying() const {
    return player_.playbackState() == QMediaPlayer::PlayingState;
}
