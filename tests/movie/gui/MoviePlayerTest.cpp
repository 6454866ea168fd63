#include "support/GeneratedMovie.h"
#include "support/TestSupport.h"
#include "support/gui/MovieRest.h"
#include <gtest/gtest.h>

#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <QPainter>

#include "display/cDisplay.h"
#include "movie/MovieBounds.h"
#include "movie/gui/MovieNeighbours.h"
#include "movie/gui/cQtMoviePlayer.h"
#include "presentation/MovieControls.h"
#include "slides/cSMovieFolie.h"
#include "slides/cSVorlContent.h"

namespace {

// A window with a movie player, as the output window has one.
class PlayerWindow : public QWidget, public cMoviePlayerHost {
public:
    PlayerWindow() { resize(400, 300); }
    MoviePlayerID* theMoviePlayer() override { return player; }

    cQtMoviePlayer* player = new cQtMoviePlayer(this);
};

// Whether the file may go to the player is a question of the file only; whether it is a movie
// the player finds out from its content (below).
TEST(MoviePlayerTest, AnyReadableFileMayBeTried) {
    QTemporaryDir dir;
    const QString avi = writeMovieFile(dir, "film.avi", makeAvi(2));
    const QString text = writeMovieFile(dir, "liste.mp4", "keine Musik");
    cQtMoviePlayer player;
    EXPECT_TRUE(player.canOpenAsMovie(avi));
    EXPECT_TRUE(player.canOpenAsMovie(text));
    EXPECT_FALSE(player.canOpenAsMovie(dir.filePath(QStringLiteral("fehlt.avi"))));
    EXPECT_FALSE(player.canOpenAsMovie(dir.path()));
}

// Play and stop given right after the movie was handed over, before it has loaded, decide
// whether it runs once it has loaded; a halted movie shows its first picture.
TEST(MoviePlayerTest, WhatIsAskedWhileLoadingHoldsOnceLoaded) {
    QTemporaryDir dir;
    const QString avi = writeMovieFile(dir, "film.avi", makeAvi(30));
    ASSERT_FALSE(avi.isEmpty());
    struct Case {
        const char* asked;
        bool runs;
    };
    const Case cases[] = {{"", false}, {"p", true}, {"ps", false}, {"sp", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        PlayerWindow window;
        window.show();
        cQtMoviePlayer& player = *window.player;
        player.setMovie(avi);
        player.setPosition(0);
        player.setBounds(QRect(10, 20, 160, 136));
        player.setVisible(true);
        for (const char* a = c.asked; *a; ++a)
            *a == 'p' ? player.play() : player.stop();
        EXPECT_FALSE(player.isLoaded());
        EXPECT_EQ(player.isPlaying(), c.runs);
        EXPECT_SOON_WITHIN(player.isLoaded() || !player.hasMovie(), 20000);
        ASSERT_TRUE(player.hasMovie());
        if (c.runs) {
            EXPECT_SOON_WITHIN(player.position() >= 0.3, 20000);
            EXPECT_TRUE(player.isPlaying());
        } else {
            EXPECT_SOON(!player.shownPicture().isNull());
            EXPECT_FALSE(player.isPlaying());
            EXPECT_LT(player.position(), 0.2);
            // The operator's play starts it from there.
            player.play();
            EXPECT_SOON_WITHIN(player.position() >= 0.3, 20000);
        }
    }
}

// A file whose content is no movie, whatever its name: the player empties itself, tells the
// movie object and its window, and the next movie plays as the first would have.
TEST(MoviePlayerTest, AFileThatIsNoMovieLeavesThePlayerFree) {
    QTemporaryDir dir;
    const QString text = writeMovieFile(dir, "kein-film.mp4", "Dies ist kein Film.\n");
    const QString avi = writeMovieFile(dir, "film.avi", makeAvi(30));
    ASSERT_FALSE(text.isEmpty() || avi.isEmpty());
    PlayerWindow window;
    window.show();
    cQtMoviePlayer& player = *window.player;
    QSignalSpy rejected(&player, &cQtMoviePlayer::movieRejected);
    int told = 0;
    player.cannotPlay = [&] { ++told; };
    player.movieID = 7;
    player.setMovie(text);
    player.setVisible(true);
    player.play();
    EXPECT_SOON_WITHIN(rejected.count() == 1, 20000);
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(player.hasMovie());
    EXPECT_EQ(player.pipeline(), nullptr);
    EXPECT_EQ(player.movieID, 0);
    EXPECT_FALSE(player.isVisible());
    EXPECT_FALSE(player.isPlaying());

    player.setMovie(avi);
    player.setVisible(true);
    player.play();
    EXPECT_SOON_WITHIN(player.position() >= 0.3, 20000);
    EXPECT_EQ(rejected.count(), 1);
    EXPECT_TRUE(player.hasMovie());
}

// The movie object on a real player: a ".mp4" that is text is loaded once; when the player
// refuses it, the object's blue box stands in its place and the player stays free.
TEST(MoviePlayerTest, AMovieObjectOfAFileThatIsNoMovieDrawsTheBlueBox) {
    QTemporaryDir dir;
    const QString text = writeMovieFile(dir, "kein-film.mp4", "Dies ist kein Film.\n");
    ASSERT_FALSE(text.isEmpty());
    PlayerWindow window;
    window.show();
    QSignalSpy rejected(window.player, &cQtMoviePlayer::movieRejected);
    auto content = std::make_shared<cSVorlContent>();
    content->x = 10;
    content->y = 20;
    content->realwidth = 50;
    content->realheight = 40;
    auto movie = std::make_shared<cSMovieFolie>();
    movie->movie = std::make_shared<csFileItem>();
    movie->movie->file(text);
    movie->x = 1;
    movie->y = 2;
    movie->realwidth = 10;
    movie->realheight = 20;

    QImage picture(400, 300, QImage::Format_ARGB32);
    const auto draw = [&] {
        picture.fill(Qt::white);
        QPainter painter(&picture);
        cDisplay d;
        d.background = d.foreground = &painter;
        d.win = &window;
        return movie->draw(d, 4, 3, content.get(), 0, nullptr);
    };
    EXPECT_TRUE(draw());
    EXPECT_EQ(window.player->movieID, movie->MovieID);
    EXPECT_SOON_WITHIN(rejected.count() == 1, 20000);
    for (int redraw = 0; redraw < 2; ++redraw) {
        EXPECT_FALSE(draw());
        // The content box (the object's own box plays no part).
        EXPECT_EQ(picture.pixelColor(40, 60), QColor(0, 0, 255));
        EXPECT_EQ(picture.pixelColor(239, 179), QColor(0, 0, 255));
        EXPECT_EQ(picture.pixelColor(240, 180), QColor(Qt::white));
        EXPECT_EQ(picture.pixelColor(39, 59), QColor(Qt::white));
        EXPECT_FALSE(window.player->hasMovie());
        EXPECT_EQ(window.player->movieID, 0);
        EXPECT_FALSE(window.player->isVisible());
    }
    EXPECT_EQ(rejected.count(), 1);
}

// A shown window whose player shows a generated movie of 3 s at (10, 20, 160, 120).
struct ShownMovie {
    ShownMovie() {
        window.show();
        player.setMovie(avi);
        player.setBounds(QRect(10, 20, 160, 120));
        player.setVisible(true);
    }
    QTemporaryDir dir;
    const QString avi = writeMovieFile(dir, "film.avi", makeAvi(30));
    PlayerWindow window;
    cQtMoviePlayer& player = *window.player;
};

// The colour in the middle of the player as its window shows it.
QColor shownColour(PlayerWindow& window) {
    return window.grab().toImage().pixelColor(90, 80);
}

// A window of its own on the screen shows what the screen held there until it first draws (the
// item that was left, while the movie loads). The player paints its pictures as part of its
// window, never through a window of its own, and is black until the movie's first picture.
TEST(MoviePlayerTest, TheMoviesPicturesArePaintedInTheWindowOverBlack) {
    ShownMovie shown;
    ASSERT_FALSE(shown.avi.isEmpty());
    cQtMoviePlayer& player = shown.player;
    const auto noWindowOfItsOwn = [&] {
        EXPECT_EQ(player.internalWinId(), 0u);
        for (const QWidget* child : player.findChildren<QWidget*>())
            EXPECT_EQ(child->internalWinId(), 0u) << child->metaObject()->className();
    };
    EXPECT_TRUE(player.shownPicture().isNull());
    EXPECT_EQ(shownColour(shown.window), QColor(Qt::black));
    EXPECT_SOON_WITHIN(!player.shownPicture().isNull(), 20000);
    // The generated movie's first picture is grey 40.
    EXPECT_EQ(shownColour(shown.window), QColor(40, 40, 40));
    noWindowOfItsOwn();
    player.play();
    EXPECT_SOON_WITHIN(shownColour(shown.window).red() > 40, 20000);
    // The next movie is black again until its own first picture, not the last one's.
    player.setMovie(shown.avi);
    EXPECT_TRUE(player.shownPicture().isNull());
    EXPECT_EQ(shownColour(shown.window), QColor(Qt::black));
    EXPECT_SOON_WITHIN(shownColour(shown.window) == QColor(40, 40, 40), 20000);
    noWindowOfItsOwn();
}

// A picture made for the player's box is painted pixel for pixel and fills the box its
// proportions give, also where they are no whole number of pixels (an NTSC DVD's 720 x 480 of
// 32:27 pixels): no column of black beside it, none scaled in the painting.
TEST(MoviePlayerTest, APictureIsPaintedAtTheSizeItWasMadeFor) {
    QTemporaryDir dir;
    const QString film = makeToolMovie(dir, "ntsc.mp4", "ffmpeg",
                                       "-v error -f lavfi -i color=c=white:size=720x480:rate=25 "
                                       "-frames:v 5 -vf setsar=32/27 -c:v libx264 -pix_fmt yuv420p "
                                       "%1");
    ASSERT_FALSE(film.isEmpty());
    PlayerWindow window;
    const QSize box(1536, 864);
    window.resize(box);
    window.show();
    cQtMoviePlayer& player = *window.player;
    player.setBounds(QRect(QPoint(), box));
    player.setVisible(true);
    player.setMovie(film);
    EXPECT_SOON_WITHIN(!player.shownPicture().isNull(), 20000);
    EXPECT_EQ(player.shownPicture().size(), box);
    const QImage painted = player.grab().toImage();
    for (const int x : {0, box.width() - 1})
        EXPECT_GT(qGray(painted.pixel(x, box.height() / 2)), 200) << x;
}

// A covered player is out of sight whatever it is asked, and keeps its movie, its place and
// its playing; uncovered it is back as it was last asked to be.
TEST(MoviePlayerTest, ACoveredPlayerRunsOnOutOfSight) {
    ShownMovie shown;
    ASSERT_FALSE(shown.avi.isEmpty());
    cQtMoviePlayer& player = shown.player;
    const QWidget& widget = player;
    player.play();
    EXPECT_SOON_WITHIN(player.position() >= 0.2, 20000);

    player.setCovered(true);
    EXPECT_TRUE(widget.isHidden());
    EXPECT_TRUE(player.isVisible());
    player.setVisible(true);
    EXPECT_TRUE(widget.isHidden());
    const double covered = player.position();
    EXPECT_SOON_WITHIN(player.position() >= covered + 0.3, 20000);
    EXPECT_TRUE(player.isPlaying());

    player.setCovered(false);
    EXPECT_FALSE(widget.isHidden());
    EXPECT_TRUE(player.hasMovie());
    EXPECT_TRUE(player.isPlaying());
    EXPECT_GE(player.position(), covered + 0.3);
    EXPECT_EQ(widget.geometry(), QRect(10, 20, 160, 120));

    // Hidden while covered (an item is left): uncovering does not bring it back.
    player.setCovered(true);
    player.setVisible(false);
    EXPECT_FALSE(player.isVisible());
    player.setCovered(false);
    EXPECT_TRUE(widget.isHidden());
}

TEST(MoviePlayerTest, AGeneratedMoviePlaysToItsEnd) {
    QTemporaryDir dir;
    const QString avi = dir.filePath(QStringLiteral("film.avi"));
    QFile f(avi);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(makeAvi(10));
    f.close();

    QWidget window;
    window.resize(320, 240);
    auto* player = new cQtMoviePlayer(&window);
    EXPECT_EQ(player->objectName(), QStringLiteral("theMoviePlayer"));
    window.show();
    double length = -1;
    player->lengthKnown = [&](double s) { length = s; };
    player->setMovie(avi);
    player->setBounds(QRect(10, 20, 160, 136));
    player->setVisible(true);
    player->play();
    QSignalSpy playing(player, &cQtMoviePlayer::playingChanged);
    // Stop halts the movie where it is; play goes on from there.
    EXPECT_SOON_WITHIN(player->position() >= 0.2 || !player->hasMovie(), 20000);
    ASSERT_TRUE(player->hasMovie());
    player->stop();
    EXPECT_FALSE(player->isPlaying());
    const double halted = player->position();
    EXPECT_GE(halted, 0.2);
    player->play();
    EXPECT_TRUE(player->isPlaying());
    EXPECT_GE(player->position(), halted);
    // At its end it reports that it halted.
    EXPECT_SOON_WITHIN(!player->isPlaying(), 20000);
    ASSERT_TRUE(player->hasMovie());
    // Halted, played on, at its end.
    EXPECT_EQ(playing.count(), 3);
    EXPECT_FALSE(playing.last().at(0).toBool());
    EXPECT_NEAR(length, 1.0, 0.2);
    EXPECT_NEAR(player->duration(), 1.0, 0.2);
    EXPECT_EQ(player->geometry(), QRect(10, 20, 160, 136));

    // Removed, the movie takes its pipeline along (its decoder and memory).
    const QPointer<MoviePipeline> gone = player->pipeline();
    player->movieID = 9;
    player->cleanup();
    EXPECT_FALSE(player->isVisible());
    EXPECT_EQ(player->movieID, 0);
    EXPECT_FALSE(player->hasMovie());
    EXPECT_EQ(player->pipeline(), nullptr);
    EXPECT_SOON(gone.isNull());
    // The next movie plays on a new one.
    player->setMovie(avi);
    player->setVisible(true);
    player->play();
    EXPECT_SOON_WITHIN(player->position() >= 0.2, 20000);
}

} // namespace

TEST(MoviePlayerTest, VolumeRunsFrom0To255AndAnEmptyPlayerHoldsNoMovie) {
    cQtMoviePlayer player;
    const std::pair<qint32, qint32> cases[] = {{0, 0}, {155, 155}, {255, 255}, {300, 255}, {-5, 0}};
    for (const auto& [set, read] : cases) {
        player.setVolume(set);
        EXPECT_EQ(player.volume(), read) << set;
    }
    EXPECT_FALSE(player.hasMovie());
    EXPECT_EQ(player.position(), 0.0);
}

// Opening a show or a presentation makes a player; only a movie makes a pipeline, and it takes
// over the volume and looping given before: a looping movie starts again at its end.
TEST(MoviePlayerTest, APipelineComesWithTheMovieAndTakesWhatWasSet) {
    QWidget window;
    auto* player = new cQtMoviePlayer(&window);
    player->setVolume(51);
    player->setLooping(true);
    player->setBounds(QRect(5, 6, 70, 40));
    player->setVisible(true);
    window.show();
    player->play();
    player->stop();
    player->setMovie(QString());
    EXPECT_EQ(player->pipeline(), nullptr);
    EXPECT_EQ(window.findChild<MoviePipeline*>(), nullptr);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_LT(player->duration(), 0.0);

    QTemporaryDir dir;
    const QString avi = writeMovieFile(dir, "film.avi", makeAvi(5));
    ASSERT_FALSE(avi.isEmpty());
    player->setMovie(avi);
    ASSERT_NE(player->pipeline(), nullptr);
    EXPECT_TRUE(player->hasMovie());
    EXPECT_EQ(player->volume(), 51);
    EXPECT_NEAR(player->pipeline()->volume(), 51 / 255.0, 0.001);
    EXPECT_TRUE(player->pipeline()->isLooping());

    player->play();
    EXPECT_SOON_WITHIN(player->position() >= 0.3, 20000);
    EXPECT_SOON_WITHIN(player->position() < 0.2, 20000);
    EXPECT_TRUE(player->isPlaying());
}

// A palindrome plays forwards, then backwards to its start, where it halts; looping it goes on
// forwards again. The generated movie's pictures are numbered by their grey, 40 + 8 a picture.
TEST(MoviePlayerTest, APalindromePlaysBackwardsFromItsEnd) {
    QTemporaryDir dir;
    const QString avi = writeMovieFile(dir, "film.avi", makeAvi(10));
    ASSERT_FALSE(avi.isEmpty());
    for (const bool looping : {false, true}) {
        SCOPED_TRACE(looping ? "looping" : "once");
        PlayerWindow window;
        window.show();
        cQtMoviePlayer& player = *window.player;
        player.setLooping(looping);
        player.setMakesWayBack(true);
        player.setPalindrome(true);
        player.setBounds(QRect(0, 0, 160, 120));
        player.setVisible(true);
        player.setMovie(avi);
        const auto grey = [&player] {
            const QImage& picture = player.shownPicture();
            return picture.isNull() ? -1 : qGray(picture.pixel(picture.rect().center()));
        };
        // Started once its way back is made, as an operator starts a movie a moment after its
        // item: until then a palindrome plays forwards only.
        EXPECT_SOON_WITHIN(player.isLoaded() && player.pipeline()->wayBackIsReady(), 20000);
        player.play();
        EXPECT_SOON_WITHIN(grey() >= 40 + 8 * 8, 20000) << grey();
        EXPECT_SOON_WITHIN(player.pipeline()->isPlayingBackwards(), 5000);
        EXPECT_SOON_WITHIN(grey() <= 40 + 2 * 8, 5000) << grey();
        if (looping) {
            EXPECT_SOON_WITHIN(!player.pipeline()->isPlayingBackwards(), 5000);
            EXPECT_SOON_WITHIN(grey() >= 40 + 5 * 8, 5000) << grey();
            EXPECT_TRUE(player.isPlaying());
        } else {
            EXPECT_SOON_WITHIN(!player.isPlaying(), 5000);
            EXPECT_LE(grey(), 40 + 8) << grey();
            EXPECT_LT(player.position(), 0.15);
        }
    }
}

// "Ende" on a looping movie that plays: it plays its last picture and goes on from its start,
// and reads where it is from then on, halted too.
TEST(MoviePlayerTest, ALoopingMovieSentToItsEndPlaysOnFromItsStart) {
    QTemporaryDir dir;
    const QString avi = writeMovieFile(dir, "film.avi", makeAvi(10));
    ASSERT_FALSE(avi.isEmpty());
    PlayerWindow window;
    window.show();
    cQtMoviePlayer& player = *window.player;
    player.setLooping(true);
    player.setBounds(QRect(0, 0, 160, 120));
    player.setVisible(true);
    player.setMovie(avi);
    player.play();
    EXPECT_SOON_WITHIN(player.position() >= 0.2, 20000);
    player.setPosition(player.duration());
    EXPECT_SOON_WITHIN(player.position() < 0.5, 5000) << player.position();
    EXPECT_TRUE(player.isPlaying());
    player.stop();
    EXPECT_LT(player.position(), 0.9);
}

// Halted, the movie shows the picture the movie page's buttons lead to the moment one is
// pressed: made ahead while it stood, and the player's own pipeline follows to the same one.
TEST(MoviePlayerTest, AHaltedMovieShowsWhereTheButtonsLeadAtOnce) {
    QTemporaryDir dir;
    // Twenty pictures (2 s) numbered by their grey, 40 + 8 a picture.
    const QString avi = writeMovieFile(dir, "film.avi", makeAvi(20));
    ASSERT_FALSE(avi.isEmpty());
    const int before = pipelinesAtRest();
    PlayerWindow window;
    window.show();
    cQtMoviePlayer& player = *window.player;
    player.setKeepsNeighbours(true);
    player.setMovie(avi);
    player.setBounds(QRect(0, 0, 320, 240));
    player.setVisible(true);
    const auto shown = [&player] {
        const QImage& picture = player.shownPicture();
        return picture.isNull() ? -1 : (qGray(picture.pixel(picture.rect().center())) - 40) / 8;
    };
    EXPECT_SOON_WITHIN(player.isLoaded() && shown() == 0, 20000);
    ASSERT_NEAR(player.duration(), 2.0, 0.01);
    player.setPosition(1.0);
    EXPECT_SOON(shown() == 10);

    using MovieControls::Button;
    struct Case {
        const char* name;
        Button button;
        int picture;
    };
    // A step back after a step forward finds the picture the movie halted at.
    const Case cases[] = {{"Vor", Button::Forward, 15}, {"Zurück", Button::Back, 10},
                          {"Zurück", Button::Back, 5},  {"Ende", Button::End, 19},
                          {"Zurück", Button::Back, 15}, {"Start", Button::Start, 0},
                          {"Vor", Button::Forward, 5}};
    // Whether the picture a button leads to has been made.
    const auto made = [&player](Button button) {
        const MovieNeighbours& made = *player.neighbours();
        const qint64 at = std::llround(player.position() * 1000);
        const qint64 length = std::llround(player.duration() * 1000);
        switch (button) {
        case Button::Forward:
            return at + 500 >= length ? !made.lastPicture().isNull()
                                      : !made.pictureAt(at + 500).isNull();
        case Button::Back:
            return !made.pictureAt(std::max<qint64>(at - 500, 0)).isNull();
        case Button::End:
            return !made.lastPicture().isNull();
        default:
            return true;
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_SOON_WITHIN(!player.pipeline()->isSeeking() && made(c.button), 20000);
        MovieControls::press(&player, c.button);
        // "Start" needs nothing made: the first picture is a key picture, shown soon.
        if (c.button == Button::Start) {
            EXPECT_SOON(shown() == c.picture);
        }
        EXPECT_EQ(shown(), c.picture);
        EXPECT_SOON(!player.pipeline()->isSeeking());
        EXPECT_EQ(shown(), c.picture);
    }

    // Playing, nothing is made ahead: only the movie's own pipeline runs.
    EXPECT_SOON_WITHIN(player.neighbours()->isIdle(), 20000);
    player.play();
    EXPECT_SOON(player.position() > 0.7);
    EXPECT_TRUE(player.neighbours()->isIdle());
    EXPECT_TRUE(player.neighbours()->pictureAt(1000).isNull());
    EXPECT_SOON(MoviePipeline::pipelinesAlive() == before + 1);

    // Halted while playing, it may show the picture after its place; a step forward and back
    // shows the place's own picture at once all the same, as a seek there does.
    player.stop();
    EXPECT_SOON_WITHIN(!player.pipeline()->isSeeking() && made(Button::Forward) &&
                           player.neighbours()->isIdle(),
                       20000);
    const qint64 halted = std::llround(player.position() * 1000);
    ASSERT_LT(halted, 1500);
    for (const Button button : {Button::Forward, Button::Back}) {
        EXPECT_SOON_WITHIN(!player.pipeline()->isSeeking() && made(button), 20000);
        MovieControls::press(&player, button);
        const qint64 place = button == Button::Forward ? halted + 500 : halted;
        EXPECT_EQ(shown(), place / 100) << place;
        EXPECT_SOON(!player.pipeline()->isSeeking());
        EXPECT_EQ(shown(), place / 100) << place;
    }
}

// A second decoder beside the movie's own would hold more memory than a movie may where its
// pictures are large (10 bits, 4:4:4, beyond full HD): nothing is made ahead of such a movie.
TEST(MoviePlayerTest, NothingIsMadeAheadOfAMovieOfLargePictures) {
    QTemporaryDir dir;
    const QString avi = writeMovieFile(dir, "film.avi", makeAvi(20));
    ASSERT_FALSE(avi.isEmpty());
    const int before = pipelinesAtRest();
    MovieNeighbours neighbours;
    neighbours.setMovie(avi);
    neighbours.setBox(QSize(320, 240));
    neighbours.haltedAt(1000, {}, 2000, MovieNeighbours::largestDecoded + 1);
    EXPECT_TRUE(neighbours.isIdle());
    EXPECT_EQ(MoviePipeline::pipelinesAlive(), before);
    // A full-HD picture of 8 bits in 4:2:0 is within the bound.
    neighbours.haltedAt(1000, {}, 2000, MovieBounds::decodedBytes({1920, 1080}));
    EXPECT_FALSE(neighbours.isIdle());
    EXPECT_SOON_WITHIN(neighbours.isIdle(), 20000);
    EXPECT_FALSE(neighbours.pictureAt(1500).isNull());
    EXPECT_FALSE(neighbours.lastPicture().isNull());
    EXPECT_SOON(MoviePipeline::pipelinesAlive() == before);
}

// A full-HD H.264 movie is coded in 1088 lines and shown in 1080: its pictures count as the
// decoder hands them out, full HD, so the buttons' pictures are made ahead of it.
TEST(MoviePlayerTest, AFullHdMovieCountsAsTheDecoderHandsItsPicturesOut) {
    QTemporaryDir dir;
    const QString film =
        makeToolMovie(dir, "voll.mp4", "ffmpeg",
                      "-v error -f lavfi -i testsrc2=size=1920x1080:rate=25 "
                      "-frames:v 30 -g 10 -c:v libx264 -preset ultrafast -x264-params "
                      "repeat-headers=1 %1");
    ASSERT_FALSE(film.isEmpty());
    MoviePipeline pipeline;
    pipeline.setBox(QSize(480, 270));
    QSignalSpy loaded(&pipeline, &MoviePipeline::loaded);
    ASSERT_TRUE(pipeline.open(film));
    ASSERT_TRUE(loaded.wait(20000));
    // Its key pictures bring their sequence parameter sets again as it plays, as cameras write
    // them.
    pipeline.play();
    EXPECT_SOON_WITHIN(pipeline.position() >= 600, 20000);
    EXPECT_EQ(pipeline.decodedPictureBytes(), MovieBounds::decodedBytes({1920, 1080}));
    EXPECT_LE(pipeline.decodedPictureBytes(), MovieNeighbours::largestDecoded);
}
