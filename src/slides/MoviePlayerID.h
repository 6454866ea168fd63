#pragma once
// The movie player control of a window, as movie objects drive it. The output window and the
// show preparation window each have one (`theMoviePlayer`), shared by every movie object
// drawn there; `movieID` says whose movie it holds. The real control paints the movie in its
// window (the gui's cQtMoviePlayer); tests use a recording fake. The windows offer their
// player through cMoviePlayerHost (the hosts behind cDisplay::win and cDisplay::winVorb).

#include <QPoint>
#include <QRect>
#include <QString>
#include <QtGlobal>
#include <functional>

class MoviePlayerID {
public:
    virtual ~MoviePlayerID();

    // How far the movie page's "Vor" and "Zurück" move the movie, in seconds.
    static constexpr double buttonStep = 0.5;

    // The MovieID of the movie object whose movie the player holds; 0 when none.
    qint32 movieID = 0;
    // Called with the length in seconds once the player knows the length of the movie it
    // was given last. The movie object sets it before it loads its movie.
    std::function<void(double seconds)> lengthKnown;
    // Called once the player finds that the file it was given last is no movie it can play
    // (its content decides, not its name). By then the player has emptied itself: no movie,
    // movieID 0, hidden, as after cleanup. The movie object sets it before it loads its movie.
    std::function<void()> cannotPlay;

    virtual bool isVisible() const = 0;
    virtual void setVisible(bool visible) = 0;
    virtual void setLooping(bool looping) = 0;
    // Forwards, then backwards to the start (over and over while looping).
    virtual void setPalindrome(bool palindrome) = 0;
    // The controller appearance; only players of type 1 have several.
    virtual void setController(qint32 style) = 0;
    virtual qint32 playerType() const = 0;
    // Whether the file may be handed to the player: a readable file. Whether its content is a
    // movie only the player can tell, after setMovie, through cannotPlay. Asks nothing of the
    // player's state.
    virtual bool canOpenAsMovie(const QString& path) const = 0;
    // Loads the movie, halted at its start and showing its first picture once it has loaded;
    // an empty path leaves the player empty. Loading goes on after the call returns: play,
    // stop and setPosition given meanwhile take effect as soon as the movie has loaded.
    virtual void setMovie(const QString& path) = 0;
    // Length of the loaded movie in seconds; negative while it is not known.
    virtual double duration() const = 0;
    virtual void setPosition(double seconds) = 0;
    // The position in seconds; 0 without a movie.
    virtual double position() const = 0;
    // Whether the player holds a movie.
    virtual bool hasMovie() const = 0;
    // 0 (silent) to 255 (loudest).
    virtual qint32 volume() const = 0;
    virtual void setVolume(qint32 volume) = 0;
    // Left, top, width and height in the coordinates of the player's window.
    virtual void setBounds(const QRect& bounds) = 0;
    // Play goes on from where stop halted the movie (its rate back to 0, picture and position
    // kept). Both act in every state of a player that holds a movie, a movie still loading
    // included.
    virtual void play() = 0;
    virtual void stop() = 0;
    // Whether the movie is playing (its rate is not 0); a loading movie that is to play as
    // soon as it can counts as playing.
    virtual bool isPlaying() const = 0;

    // A show item is left: a visible player is stopped, emptied, forgets its movie object
    // and hides.
    void cleanup();
};
