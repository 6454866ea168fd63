#pragma once
// The movie player control `theMoviePlayer` of the output window and of the show preparation
// window: a widget that paints the pictures of its own media player. Movies play through Qt
// Multimedia (the GStreamer decoders on Linux). Controller styles do not exist here: the player is
// of type 0 and keeps the style it is given. It cannot play a movie forwards and backwards.
//
// The media player comes into being with a movie and goes when the movie is removed (the item
// is left), taking the movie's decoder and its memory along. The first one of a run loads the
// media back end, which scans every decoder it finds and takes a second or more, and most shows
// have no movie at all. Without a media player the control is an empty widget that keeps the
// volume and the looping it is given.
//
// Qt's media player loads a movie after setSource has returned, and a play() given before the
// movie has loaded takes or not depending on timing (it may report playing with a still
// picture). So the control keeps what it was asked for (play or halt, a position) and hands it
// to the media player once the movie has loaded; until then play, stop, position and isPlaying
// answer from that wish. A halted movie is paused at its place, which shows its picture; a
// stopped media player would show nothing. Right after loading it halts at its first picture.
//
// The control paints the pictures itself, as part of its window, rather than through a video
// widget: a video widget is a window of its own on the screen, and such a window shows what
// the screen held there before (the item that was left) until its first picture arrives, for
// as long as the movie takes to load. Until the movie given last has sent its first picture
// the control is black. A frame becomes the control's pixels once, when the control paints it,
// at the size it is shown and in the colours its tags give (MovieFrameConverter); frames that
// come faster than the window paints are never converted, and a new frame repaints only the
// picture's own rectangle.
//
// A covered control (the output's screen modes paint over it) stays out of sight whatever
// it is asked; it keeps its movie, its place and its playing, and comes back as it was asked
// to be once uncovered.
//
// A file whose content the media player refuses (an error while loading, or invalid media)
// empties the control at once, so the next movie finds it free, and it tells the movie object
// through cannotPlay and the window through movieRejected.

#include <QImage>
#include <QVideoFrame>
#include <QWidget>
#include <memory>
#include <optional>

#include "slides/MoviePlayerID.h"
#include "slides/gui/MovieFrameConverter.h"

class QAudioOutput;
class QMediaPlayer;
class QVideoSink;

class cQtMoviePlayer : public QWidget, public MoviePlayerID {
    Q_OBJECT
public:
    explicit cQtMoviePlayer(QWidget* parent = nullptr);
    ~cQtMoviePlayer() override;

    // The media player, made now if no movie has made it yet.
    QMediaPlayer* mediaPlayer();
    // Whether the control has a media player: from a movie's setMovie until it is removed.
    bool hasMediaPlayer() const { return player_ != nullptr; }
    qint32 controllerStyle() const { return controller_; }

    void setCovered(bool covered);
    bool isCovered() const { return covered_; }

    // Shown as asked (a covered control counts as shown when it was asked to be).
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

    // Whether the movie given last has loaded; false without a movie.
    bool isLoaded() const { return loaded_; }
    // The picture of the movie given last that the control shows, at the size it is shown;
    // null while it is black.
    const QImage& shownPicture() const;

signals:
    // The movie started or halted.
    void playingChanged(bool playing);
    // The file given last is no movie the media player can play; the control is empty again
    // and hidden. The window redraws, so the movie object can draw its blue box.
    void movieRejected();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void mediaStatusChanged();
    void reject(const QString& reason);
    // The halted movie's first picture has arrived: it halts there and has its sound again.
    void haltAtFirstPicture();
    // Drops what was asked for the movie given last, and its picture: black until the next
    // movie's first.
    void forgetMovie();
    void applyVisibility();
    // Removing the movie ends its media player: its decoder, its pipeline and their memory go
    // with it, and the next movie makes a new one (the back end stays loaded, so that is
    // quick).
    void releaseMediaPlayer();
    // Sends the loaded movie to a place, at or past its length to its last picture; the
    // picture there is shown, playing or halted.
    void seekTo(qint64 ms);
    qint64 lastPictureAt(qint64 length) const;

    void takePicture(const QVideoFrame& frame);
    // Where the movie's picture stands in the control: its proportions, centred; empty without
    // a picture.
    QRect pictureRect() const;

    QVideoSink* sink_ = nullptr;
    // The movie's last frame, and its picture once painted: pictures that come faster than the
    // window paints are never converted.
    QVideoFrame frame_;
    mutable QImage picture_;
    mutable MovieFrameConverter converter_;
    QMediaPlayer* player_ = nullptr;
    QAudioOutput* audio_ = nullptr;
    bool looping_ = false;
    float volume_ = 1.0f;
    qint32 controller_ = 0;
    // What setVisible asked for last, and whether a screen mode covers the control.
    bool wantVisible_ = false;
    bool covered_ = false;
    // The movie given last has loaded; what follows goes to the media player directly.
    bool loaded_ = false;
    // The movie was sent to its end: it reads its length, and play starts it from the start.
    bool atEnd_ = false;
    // What play and stop asked for while the movie was loading.
    bool wantPlaying_ = false;
    // The position asked for while the movie was loading, in milliseconds.
    std::optional<qint64> wantPosition_;
    // The movie plays silently until its first picture arrives (see mediaStatusChanged), and
    // halts at the place it was loaded for, in milliseconds.
    bool showingFirst_ = false;
    qint64 haltAt_ = 0;
};
