#pragma once
// The movie player control `theMoviePlayer` of the output window and of the show preparation
// window: a video widget with its own media player. Movies play through Qt Multimedia (the
// GStreamer decoders on Linux). Controller styles do not exist here: the player is of type 0
// and keeps the style it is given. It cannot play a movie forwards and backwards.
//
// The video widget and the media player come into being with the first movie: the first one
// of a run loads the media back end, which scans every decoder it finds and takes a second or
// more, and most shows have no movie at all. Until then the control is an empty widget that
// keeps the volume and the looping it is given.

#include <QWidget>
#include <memory>

#include "slides/MoviePlayerID.h"

class QAudioOutput;
class QMediaPlayer;
class QVideoWidget;

class cQtMoviePlayer : public QWidget, public MoviePlayerID {
    Q_OBJECT
public:
    explicit cQtMoviePlayer(QWidget* parent = nullptr);
    ~cQtMoviePlayer() override;

    // The media player, made now if no movie has made it yet.
    QMediaPlayer* mediaPlayer();
    // Whether the media back end has been asked for anything yet.
    bool hasMediaPlayer() const { return player_ != nullptr; }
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

signals:
    // The movie started or halted.
    void playingChanged(bool playing);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QVideoWidget* video_ = nullptr;
    QMediaPlayer* player_ = nullptr;
    QAudioOutput* audio_ = nullptr;
    bool looping_ = false;
    float volume_ = 1.0f;
    qint32 controller_ = 0;
};
