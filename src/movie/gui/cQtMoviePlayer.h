#pragma once
// The movie player control `theMoviePlayer` of the output window and of the show preparation
// window: a widget that paints the pictures of its movie. Movies play through GStreamer's own
// elements in a decoder process of their own (MoviePipeline), which hands over each picture
// converted and scaled to the size it is shown at. Controller styles do not exist here: the player
// is of type 0 and keeps the style it is given.
//
// A pipeline comes into being with a movie and goes when the movie is removed (the item is
// left), taking the movie's decoder and its memory along. Without one the control is an empty
// widget that keeps the volume and the looping it is given.
//
// Loading goes on after setMovie has returned, so the control keeps what it was asked for
// meanwhile (play or halt, a position) and hands it on once the movie has loaded; until then
// play, stop, position and isPlaying answer from that wish. A loaded movie halts at its first
// picture.
//
// The control paints the pictures itself, as part of its window, rather than through a video
// widget: a video widget is a window of its own on the screen, and such a window shows what
// the screen held there before (the item that was left) until its first picture arrives, for
// as long as the movie takes to load. Until the movie given last has sent its first picture
// the control is black. A new picture of the same size repaints only the picture's rectangle.
//
// A covered control (the output's screen modes paint over it) stays out of sight whatever
// it is asked; it keeps its movie, its place and its playing, and comes back as it was asked
// to be once uncovered.
//
// A file that is no movie the decoders can play (not a regular file, content refused, a
// picture too large) empties the control from the event loop, so the next movie finds it
// free, and it tells the movie object through cannotPlay and the window through movieRejected.

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "movie/gui/MoviePipeline.h"
#include "slides/MoviePlayerID.h"

class MovieNeighbours;
class QTimer;

class cQtMoviePlayer : public QWidget, public MoviePlayerID {
    Q_OBJECT
public:
    explicit cQtMoviePlayer(QWidget* parent = nullptr);
    ~cQtMoviePlayer() override;

    // The movie's pipeline: from a movie's setMovie until it is removed or refused.
    MoviePipeline* pipeline() const { return pipeline_; }
    // Starts a decoder process ahead, which readies GStreamer meanwhile, so the first movie of a
    // show does not wait for it in front of the audience.
    void prepareBackEnd();
    bool hasPreparedBackEnd() const { return backEndPrepared_; }
    qint32 controllerStyle() const { return controller_; }

    // The movie page's buttons steer this player: while its movie is halted, the pictures
    // they lead to are made ahead (MovieNeighbours) and shown the moment one is pressed.
    void setKeepsNeighbours(bool keeps);
    // The output window's player plays a palindrome backwards too, from a copy of its movie made
    // for its box (MovieWayBack); another player (the show window's preview) plays it forwards
    // only, and makes no copy.
    void setMakesWayBack(bool makes);
    const MovieNeighbours* neighbours() const { return neighbours_; }

    void setCovered(bool covered);
    bool isCovered() const { return covered_; }

    // Shown as asked (a covered control counts as shown when it was asked to be).
    bool isVisible() const override;
    void setVisible(bool visible) override;
    void setLooping(bool looping) override;
    void setPalindrome(bool palindrome) override;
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
    void resizeEvent(QResizeEvent* event) override;

private:
    void movieLoaded();
    void reject(const QString& reason);
    // Drops what was asked for the movie given last, and its picture: black until the next
    // movie's first.
    void forgetMovie();
    void applyVisibility();
    void setPlaying(bool playing);
    // Removing the movie ends its pipeline: its decoder, its threads and their memory go with
    // it.
    void releasePipeline();
    // Sends the loaded movie to a place, at or past its length to its last picture; the
    // picture there is shown, playing or halted.
    void seekTo(qint64 ms);

    // The movie halted (or may have): once it has stood for `afterMs`, its neighbours are made
    // from where it stands.
    void noteHalted(int afterMs);
    void makeNeighbours();
    void takePicture();
    void showPicture(const QImage& picture);
    // Where the movie's picture stands in the control: its proportions, centred; empty without
    // a picture.
    QRect pictureRect() const;

    QPointer<MoviePipeline> pipeline_;
    // The file of the movie given last.
    QString path_;
    MovieNeighbours* neighbours_ = nullptr;
    QTimer* haltTimer_ = nullptr;
    QImage picture_;
    bool looping_ = false;
    bool palindrome_ = false;
    bool makesWayBack_ = false;
    float volume_ = 1.0f;
    qint32 controller_ = 0;
    bool backEndPrepared_ = false;
    // What setVisible asked for last, and whether a screen mode covers the control.
    bool wantVisible_ = false;
    bool covered_ = false;
    // The movie given last has loaded; what follows goes to the pipeline directly.
    bool loaded_ = false;
    // The movie was sent to its end: it reads its length, and play starts it from the start.
    bool atEnd_ = false;
    // What play and stop asked for while the movie was loading, and what was reported last.
    bool wantPlaying_ = false;
    bool reportedPlaying_ = false;
    // The position asked for while the movie was loading, in milliseconds.
    std::optional<qint64> wantPosition_;
};
