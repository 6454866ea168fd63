/*
 * Runs the movie player on AVI files that the tests build in memory and write to a temporary
 * folder. The tests cover which files count as movies, one playback through stop and play to its
 * end, the volume range, and the creation of the media back end with the first real movie. The
 * playback test polls with a time limit, and a media error also ends the wait, so a failing back
 * end does not use up the whole limit.
 */
#include "support/TestSupport.h"
#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QVideoWidget>

#include "slides/gui/cQtMoviePlayer.h"

namespace {

// An uncompressed AVI of `frames` frames of 32 × 24 pixels at 10 frames a second, each a
// little lighter than the one before: a movie made on the spot, so the test needs no sample.
QByteArray makeAvi(int frames) {
    // A row takes 32 * 3 = 96 bytes, a multiple of 4 as bitmap rows must be, so no padding is
    // needed. A change of width has to keep this.
    const int w = 32, h = 24, frameBytes = w * h * 3;
    QByteArray out;
    const auto u32 = [&](quint32 v) {
        const quint32 le = qToLittleEndian(v);
        out.append(reinterpret_cast<const char*>(&le), 4);
    };
    const auto u16 = [&](quint16 v) {
        const quint16 le = qToLittleEndian(v);
        out.append(reinterpret_cast<const char*>(&le), 2);
    };
    const auto tag = [&](const char* t) { out.append(t, 4); };
    // The 4 leaves out the size field itself. The chunk is taken to end at the current end of out,
    // so this must run before anything behind the chunk is appended.
    const auto patch = [&](int at) { // writes the size of the chunk whose size field is at `at`
        const quint32 le = qToLittleEndian(quint32(out.size() - at - 4));
        out.replace(at, 4, reinterpret_cast<const char*>(&le), 4);
    };

    tag("RIFF");
    // A list's size is not known until its content is written: a 0 holds the place, its position
    // is remembered, and patch fills it in later.
    const int riff = out.size();
    u32(0);
    tag("AVI ");
    tag("LIST");
    const int hdrl = out.size();
    u32(0);
    tag("hdrl");
    tag("avih");
    u32(56);
    u32(100000); // microseconds per frame
    u32(frameBytes * 10);
    u32(0);
    u32(0x10); // has an index
    u32(frames);
    u32(0);
    u32(1);
    u32(frameBytes);
    u32(w);
    u32(h);
    for (int i = 0; i < 4; ++i)
        u32(0);
    tag("LIST");
    const int strl = out.size();
    u32(0);
    tag("strl");
    tag("strh");
    u32(56);
    tag("vids");
    u32(0); // uncompressed
    u32(0);
    u16(0);
    u16(0);
    u32(0);
    // Rate over scale, 10 / 1, must agree with the 100000 microseconds per frame above; ten frames
    // then last one second.
    u32(1);  // scale
    u32(10); // rate
    u32(0);
    u32(frames);
    u32(frameBytes);
    u32(0xFFFFFFFF);
    u32(frameBytes);
    u16(0);
    u16(0);
    u16(w);
    u16(h);
    tag("strf");
    // The first 40 is the size of the chunk, the second the size field that opens the bitmap
    // header itself.
    u32(40);
    u32(40);
    u32(w);
    u32(h);
    u16(1);
    u16(24);
    u32(0);
    u32(frameBytes);
    u32(0);
    u32(0);
    u32(0);
    u32(0);
    // The stream list lies inside the header list and both end here, before the frames are
    // appended.
    patch(strl);
    patch(hdrl);
    tag("LIST");
    const int movi = out.size();
    u32(0);
    tag("movi");
    QList<int> offsets;
    for (int f = 0; f < frames; ++f) {
        // Index offsets count from the "movi" tag, which starts 4 bytes after the size field at
        // movi: 4 for the first frame, 4 + 8 + 2304 = 2316 for the second.
        offsets << out.size() - (movi + 4);
        tag("00db");
        u32(frameBytes);
        out.append(QByteArray(frameBytes, char(40 + f * 8)));
    }
    patch(movi);
    tag("idx1");
    // An index entry is four fields of 4 bytes: tag, flags, offset and size.
    u32(16 * frames);
    for (int off : offsets) {
        tag("00db");
        u32(0x10);
        u32(off);
        u32(frameBytes);
    }
    // The outermost size comes last, as it also covers the index.
    patch(riff);
    return out;
}

TEST(MoviePlayerTest, RecognisesMoviesByTheirContentType) {
    QTemporaryDir dir;
    const QString avi = dir.filePath(QStringLiteral("film.avi"));
    const QString text = dir.filePath(QStringLiteral("liste.txt"));
    QFile a(avi), t(text);
    ASSERT_TRUE(a.open(QIODevice::WriteOnly) && t.open(QIODevice::WriteOnly));
    a.write(makeAvi(2));
    t.write("keine Musik");
    a.close();
    t.close();
    cQtMoviePlayer player;
    EXPECT_TRUE(player.canOpenAsMovie(avi));
    EXPECT_FALSE(player.canOpenAsMovie(text));
    EXPECT_FALSE(player.canOpenAsMovie(dir.filePath(QStringLiteral("fehlt.avi"))));
    EXPECT_FALSE(player.canOpenAsMovie(dir.path()));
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
    // Set before the movie, so that the report of its length cannot be missed; without a report
    // length stays -1.
    player->lengthKnown = [&](double s) { length = s; };
    player->setMovie(avi);
    player->setBounds(QRect(10, 20, 160, 136));
    player->setVisible(true);
    player->play();
    QMediaPlayer* media = player->mediaPlayer();
    // Stop halts the movie where it is; play goes on from there.
    EXPECT_SOON_WITHIN(player->position() >= 0.2 || media->error() != QMediaPlayer::NoError, 20000);
    player->stop();
    EXPECT_FALSE(player->isPlaying());
    const double halted = player->position();
    EXPECT_GE(halted, 0.2);
    // QMediaPlayer::stop would go back to the start, so a halted movie must not be in the stopped
    // state.
    EXPECT_NE(media->playbackState(), QMediaPlayer::StoppedState);
    player->play();
    EXPECT_TRUE(player->isPlaying());
    EXPECT_GE(player->position(), halted);
    EXPECT_SOON_WITHIN(media->mediaStatus() == QMediaPlayer::EndOfMedia ||
                           media->error() != QMediaPlayer::NoError,
                       20000);
    EXPECT_EQ(media->error(), QMediaPlayer::NoError) << qPrintable(media->errorString());
    EXPECT_NEAR(length, 1.0, 0.2);
    EXPECT_NEAR(player->duration(), 1.0, 0.2);
    EXPECT_EQ(player->geometry(), QRect(10, 20, 160, 136));

    player->movieID = 9;
    player->cleanup();
    EXPECT_FALSE(player->isVisible());
    EXPECT_EQ(player->movieID, 0);
    // The media object is still read after cleanup, which therefore empties its source but keeps
    // the object.
    EXPECT_TRUE(media->source().isEmpty());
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

// Opening a show or a presentation makes a player; only the first movie loads the media back
// end, and it takes over the volume and looping given before.
TEST(MoviePlayerTest, TheMediaBackEndWaitsForTheFirstMovie) {
    QWidget window;
    auto* player = new cQtMoviePlayer(&window);
    player->setVolume(51);
    player->setLooping(true);
    player->setBounds(QRect(5, 6, 70, 40));
    player->setVisible(true);
    window.show();
    player->play();
    player->stop();
    // An empty path is no movie and must not load the back end either.
    player->setMovie(QString());
    EXPECT_FALSE(player->hasMediaPlayer());
    EXPECT_EQ(window.findChild<QMediaPlayer*>(), nullptr);
    EXPECT_EQ(window.findChild<QVideoWidget*>(), nullptr);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_LT(player->duration(), 0.0);

    QTemporaryDir dir;
    const QString avi = dir.filePath(QStringLiteral("film.avi"));
    QFile f(avi);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(makeAvi(2));
    f.close();
    player->setMovie(avi);
    ASSERT_TRUE(player->hasMediaPlayer());
    EXPECT_TRUE(player->hasMovie());
    EXPECT_EQ(player->volume(), 51);
    EXPECT_EQ(player->mediaPlayer()->loops(), QMediaPlayer::Infinite);
    EXPECT_NEAR(player->mediaPlayer()->audioOutput()->volume(), 51 / 255.0, 0.001);
    const auto* video = window.findChild<QVideoWidget*>();
    ASSERT_NE(video, nullptr);
    // The video's place is relative to the player, so the player's offset of 5, 6 does not appear
    // here.
    EXPECT_EQ(video->geometry(), QRect(0, 0, 70, 40));
}
