#pragma once
// Stand-ins for what movie and linked-file objects talk to: a movie player that records how
// it was driven, a window that owns one, a presentation that records hiding its windows and
// a file opener that records what it was asked to open.

#include <QRect>
#include <QStringList>
#include <utility>

#include "display/DisplayHosts.h"
#include "slides/LinkedFileOpener.h"
#include "slides/MoviePlayerID.h"

class FakeMoviePlayer final : public MoviePlayerID {
public:
    bool isVisible() const override { return visible; }
    void setVisible(bool v) override { visible = v; }
    void setLooping(bool l) override { looping = l; }
    void setPalindrome(bool p) override { palindrome = p; }
    void setController(qint32 style) override { controller = style; }
    qint32 playerType() const override { return type; }
    bool canOpenAsMovie(const QString& path) const override { return !unplayable.contains(path); }
    void setMovie(const QString& path) override {
        movie = path;
        ++loads;
        if (!path.isEmpty())
            loaded << path;
        positionSeconds = 0;
        playing = false;
    }
    double duration() const override { return movie.isEmpty() ? -1 : length; }
    void setPosition(double seconds) override { positionSeconds = seconds; }
    double position() const override { return positionSeconds; }
    bool hasMovie() const override { return !movie.isEmpty(); }
    qint32 volume() const override { return volumeLevel; }
    void setVolume(qint32 v) override { volumeLevel = v; }
    void setBounds(const QRect& b) override { bounds = b; }
    void play() override {
        ++plays;
        playing = true;
    }
    void stop() override { playing = false; }
    bool isPlaying() const override { return playing; }

    // What the real player does when the content of the file it was given is no movie.
    void refuse() {
        movie.clear();
        movieID = 0;
        visible = false;
        playing = false;
        if (const auto told = std::exchange(cannotPlay, nullptr))
            told();
    }

    QStringList unplayable;
    double length = -1;
    qint32 type = 0;
    bool visible = false;
    bool looping = false;
    bool palindrome = false;
    qint32 controller = -1;
    QString movie;
    double positionSeconds = -1;
    qint32 volumeLevel = 255;
    QRect bounds;
    bool playing = false;
    int loads = 0;      // every setMovie, emptying included
    QStringList loaded; // the movies given, in order
    int plays = 0;
};

class FakeMovieWindow final : public cMoviePlayerHost {
public:
    MoviePlayerID* theMoviePlayer() override { return withPlayer ? &player : nullptr; }
    QPoint cvPreviewOrigin() const override { return origin; }

    FakeMoviePlayer player;
    bool withPlayer = true;
    QPoint origin;
};

class FakeHidingPresentation final : public cDisplayPresentation, public cFileHidingPresentation {
public:
    std::shared_ptr<cTimedShowItem> getCurrentSI() override { return {}; }
    qint32 rareNr() const override { return 0; }
    qint32 siNr() const override { return 0; }
    void aktuaScreen() override { calls << QStringLiteral("aktuaScreen"); }
    void getNextRareItem(bool, qint32) override {}
    void goToSi(qint32, qint32, bool) override {}
    void getNextSi(bool, qint32) override {}
    void fileHideWins() override { calls << QStringLiteral("fileHideWins"); }

    QStringList calls;
};

class FakeFileOpener final : public LinkedFileOpener {
public:
    FakeFileOpener() { install(this); }
    ~FakeFileOpener() override { install(nullptr); }
    bool openFile(const QString& path) override {
        opened << path;
        return true;
    }

    QStringList opened;
};
