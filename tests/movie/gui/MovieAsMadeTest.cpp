#include "support/GeneratedMovie.h"
#include "support/TestSupport.h"
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "movie/gui/MovieCopies.h"
#include "movie/gui/MoviePipeline.h"
#include "movie/gui/cQtMoviePlayer.h"

// Movies as their makers made them: interlaced pictures shown whole, a palindrome that turns at
// its ends and runs backwards without a standing picture.

namespace {

// A player in a window of its size.
struct PlayerOf {
    explicit PlayerOf(QSize size) {
        window.resize(size);
        player = new cQtMoviePlayer(&window);
        player->setBounds(QRect(QPoint(), size));
        player->setVisible(true);
        window.show();
    }
    QWidget window;
    cQtMoviePlayer* player = nullptr;
};

// An interlaced movie whose top fields are black and whose bottom fields are white: woven
// together, its pictures are lines of black and white; shown whole, each is one colour (a
// field's lines and the ones made between them).
TEST(MovieAsMadeTest, AnInterlacedMovieIsShownWithoutWovenLines) {
    QTemporaryDir dir;
    const QString film = makeToolMovie(
        dir, "halbbilder.mpg", "ffmpeg",
        "-v error -f lavfi -i color=black:size=320x240:rate=50:duration=2 -vf "
        "geq=lum=if(mod(N\\,2)\\,235\\,16):cb=128:cr=128,tinterlace=mode=interleave_top,"
        "setfield=tff -c:v mpeg2video -b:v 6M -flags +ildct+ilme -top 1 -r 25 %1");
    ASSERT_FALSE(film.isEmpty());
    PlayerOf shown(QSize(320, 240));
    shown.player->setMovie(film);
    shown.player->play();
    EXPECT_SOON_WITHIN(shown.player->isLoaded() && shown.player->position() > 0.4, 20000);
    const QImage picture = shown.player->shownPicture();
    ASSERT_EQ(picture.size(), QSize(320, 240));
    // The largest difference between a line and the next, down the middle.
    int largest = 0;
    for (int y = 40; y < 200; ++y)
        largest = std::max(
            largest, std::abs(qGray(picture.pixel(160, y)) - qGray(picture.pixel(160, y + 1))));
    EXPECT_LT(largest, 60);
}

// A palindrome turns at its end and runs backwards, however far apart its key pictures lie
// (here the whole movie is one group of pictures, as encoders write a short movie by default):
// its last picture, then the ones before it, one after another.
TEST(MovieAsMadeTest, APalindromeTurnsWithoutAStandingPicture) {
    QTemporaryDir dir;
    // A full-HD moving picture, numbered by the grey of its upper left corner.
    const QString film = makeToolMovie(
        dir, "schleife.mp4", "ffmpeg",
        "-v error -f lavfi -i testsrc2=size=1920x1080:rate=25:duration=3 -f lavfi -i "
        "color=black:size=160x160:rate=25:duration=3 -filter_complex "
        "[1]geq=lum=40+2*N:cb=128:cr=128[n];[0][n]overlay=x=0:y=0:shortest=1 -c:v libx264 "
        "-preset ultrafast -g 250 -pix_fmt yuv420p %1");
    ASSERT_FALSE(film.isEmpty());
    PlayerOf shown(QSize(480, 270));
    cQtMoviePlayer& player = *shown.player;
    player.setLooping(true);
    player.setMakesWayBack(true);
    player.setPalindrome(true);
    player.setMovie(film);
    // Each picture as it is shown: its number and when.
    QList<std::pair<int, qint64>> seen;
    QElapsedTimer clock;
    clock.start();
    QObject::connect(player.pipeline(), &MoviePipeline::pictureReady, &shown.window, [&] {
        const QImage picture = player.pipeline()->picture();
        const int number = (qGray(picture.pixel(10, 10)) - 40 + 1) / 2;
        if (seen.isEmpty() || seen.last().first != number)
            seen.append({number, clock.elapsed()});
    });
    // Halted until its way back is made, as an operator starts a movie a moment after its item.
    // (Making it takes seconds; under the sanitizers on a loaded machine more than 20.)
    const QString copy = MovieCopies::target(MovieCopies::copyName(film, QSize(480, 270)));
    EXPECT_SOON_WITHIN(player.isLoaded() && QFile::exists(copy), 90000);
    seen.clear();
    player.play();
    EXPECT_SOON_WITHIN(player.pipeline()->isPlayingBackwards(), 20000);
    EXPECT_SOON_WITHIN(!seen.isEmpty() && seen.last().first <= 40, 5000);
    ASSERT_GE(seen.size(), 10);
    const auto last = std::max_element(seen.begin(), seen.end());
    EXPECT_GE(last->first, 72);
    // From the last picture, the ones before it, one after another.
    // (How long a picture stands at the turn is bench/movie-playback's palindrome scenario's
    // to measure.)
    for (auto p = last + 1; p != seen.end(); ++p)
        EXPECT_LT(p->first, (p - 1)->first)
            << "picture " << p->first << " after " << (p - 1)->first;
}

// A copy for the way back belongs to a file as it is and a box: a changed file or another box
// needs another; a movie far too long for a copy is not begun.
TEST(MovieAsMadeTest, ACopyIsNamedByItsFileAndItsBox) {
    QTemporaryDir dir;
    const QString film = writeMovieFile(dir, "film.avi", makeAvi(3));
    ASSERT_FALSE(film.isEmpty());
    const QSize box(1536, 864);
    const QString name = MovieCopies::copyName(film, box);
    EXPECT_FALSE(name.isEmpty());
    EXPECT_EQ(MovieCopies::copyName(film, box), name);
    EXPECT_NE(MovieCopies::copyName(film, QSize(1152, 864)), name);
    EXPECT_TRUE(MovieCopies::copyName(film, QSize()).isEmpty());
    EXPECT_TRUE(MovieCopies::copyName(dir.filePath(QStringLiteral("fehlt.avi")), box).isEmpty());
    ASSERT_FALSE(writeMovieFile(dir, "film.avi", makeAvi(4)).isEmpty());
    EXPECT_NE(MovieCopies::copyName(film, box), name);

    const struct {
        qint64 ms;
        bool tooLong;
    } lengths[] = {{15000, false}, {180000, false}, {480000, false}, {900000, true}};
    for (const auto& l : lengths)
        EXPECT_EQ(MovieCopies::tooLong(l.ms, box), l.tooLong) << l.ms;
}

} // namespace
