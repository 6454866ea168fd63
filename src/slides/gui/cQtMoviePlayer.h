#pragma once
// The movie player control `theMoviePlayer` of the output window and of the show preparation
// window: a video widget with its own media player. Movies play through Qt Multimedia (the
// GStreamer decoders on Linux). Controller styles do not exist here: the player is of type 0
// and keeps the style it is given. It cannot play a movie forwards and backwards.

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QVideoWidget>

#include "slides/MoviePlayerID.h"

class cQtMoviePlayer : public QVideoWidget, public MoviePlayerID {
    Q_OBJECT
public:
    explicit cQtMoviePlayer(QWidget* parent = nullptr);

    QMediaPlayer* mediaPlayer() { return &player_; }
    qint32 controllerStyle() const { return controller_; }

    bool isVisible() const override;
    void setVisible(bool visible) override;
    void setLooping(bool looping) override;
    void setController(qint32 style) override;
    qint32 playerType() const override;
    bool canOpenAsMovie(const QString& path) const override;
    void setMovie(const QString& path) override;
    double duration() const override;
    void setPosition(double seconds) override;
    double position() const override;
    bool hasMovie() const override;
    qint32 volume() const override;
    void setVolume(qint32 volume) override;
    void setBounds(const QRect& bounds) override;
    void play() override;
    void stop() override;
    bool isPlaying() const override;

private:
    QMediaPlayer player_;
    QAudioOutput audio_;
    qint32 controller_ = 0;
};
