#include "support/GeneratedMovie.h"
#include "support/TestSupport.h"
#include "support/gui/MovieOutputTrace.h"
#include "support/gui/MovieRest.h"
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <unistd.h>

#include "movie/gui/MovieCopies.h"
#include "movie/gui/MoviePipeline.h"
#include "movie/gui/cQtMoviePlayer.h"

// Movies to their end and back on every container a church brings, and the copies made for
// their way back.

namespace {

// A player in a window of its size, as the output window holds it.
struct OutputPlayer {
    explicit OutputPlayer(QSize size) {
        window.resize(size);
        player = new cQtMoviePlayer(&window);
        player->setBounds(QRect(QPoint(), size));
        player->setMakesWayBack(true);
        player->setVisible(true);
        window.show();
    }
    // The number of the picture shown, from its grey (40 + 8 a picture); -1 for none.
    int number() const {
        const QImage& picture = player->shownPicture();
        if (picture.isNull())
            return -1;
        return qRound((qGray(picture.pixel(picture.rect().center())) - 40) / 8.0);
    }
    bool settled() const { return player->isLoaded() && !player->pipeline()->isSeeking(); }
    QWidget window;
    cQtMoviePlayer* player = nullptr;
};

// 25 pictures at 25 a second of `size`, numbered by their grey, a key picture every 10: as
// ffmpeg writes them in a container, with the rest of its arguments.
QString numberedMovie(const QTemporaryDir& dir, const char* name, const char* size,
                      const char* sound, const QString& rest) {
    return makeToolMovie(
        dir, name, "ffmpeg",
        QStringLiteral("-v error %1 -f lavfi -i "
                       "nullsrc=size=%2:rate=25,format=gray,geq=lum=40+8*N "
                       "-frames:v 25 -g 10 -pix_fmt yuv420p %3 %4")
            .arg(QLatin1String(sound), QLatin1String(size), rest, QStringLiteral("%1")));
}

// Halted, "Ende" shows the last picture, "Zurück" the one half a second before it, "Start" the
// first, "Ende" the last again, and "Play" runs from the start, on containers whose demuxers
// know no key pictures (a DVD's program stream), whose time starts late (a camcorder's
// transport stream) or that store no length and no index (a WebM recorded live, with sound and
// without), and on the containers a looping movie goes on from its start in without a flush (MP4,
// AVI). The length is the file's own, and the place never passes it. Looping, the movie runs
// through its seams; halted after them, "Ende" and "Start" still land, and it runs through its
// seams again from there.
TEST(MovieEndsTest, EveryButtonLandsWhereItSaysOnEveryContainer) {
    const char* sine = "-f lavfi -i sine=frequency=660:duration=1";
    // A DVD's pictures are large enough for each to have a packet with its time of its own.
    const struct {
        const char* name;
        const char* size;
        const char* sound;
        const char* rest;
    } films[] = {
        {"dvd.vob", "352x288", "",
         "-c:v mpeg2video -b:v 6M -minrate 6M -maxrate 6M -bufsize 2M -f dvd"},
        {"camcorder.mts", "64x48", "", "-c:v libx264 -bf 0 -output_ts_offset 1.4 -f mpegts"},
        {"lobpreis.webm", "64x48", sine,
         "-c:v libvpx-vp9 -b:v 1M -c:a libopus -live 1 -shortest -f webm"},
        {"stumm.webm", "64x48", "", "-c:v libvpx-vp9 -b:v 1M -live 1 -f webm"},
        {"hintergrund.mp4", "64x48", sine, "-c:v libx264 -bf 2 -c:a aac -shortest"},
        {"alt.avi", "64x48", "", "-c:v mpeg4 -q:v 2"},
    };
    QTemporaryDir dir;
    for (const auto& f : films) {
        SCOPED_TRACE(f.name);
        const QString film =
            numberedMovie(dir, f.name, f.size, f.sound, QString::fromLatin1(f.rest));
        ASSERT_FALSE(film.isEmpty());
        OutputPlayer shown(QSize(64, 48));
        cQtMoviePlayer& player = *shown.player;
        QSignalSpy rejected(&player, &cQtMoviePlayer::movieRejected);
        player.setLooping(true);
        player.setMovie(film);
        EXPECT_SOON_WITHIN(shown.settled() && shown.number() == 0, 20000) << shown.number();
        // Where it is read from the file's end, it comes once the movie has loaded.
        EXPECT_SOON(std::abs(player.duration() - 1.0) <= 0.05) << player.duration();
        // Each button's place: from the end or from the start.
        const struct {
            const char* button;
            bool fromEnd;
            double offset;
            int picture;
        } presses[] = {{"Ende", true, 0, 24},
                       {"Zurück", true, -0.5, 12},
                       {"Start", false, 0, 0},
                       {"Ende", true, 0, 24},
                       {"Vor", false, 0.5, 12}};
        for (const auto& press : presses) {
            SCOPED_TRACE(press.button);
            player.setPosition((press.fromEnd ? player.duration() : 0.0) + press.offset);
            EXPECT_SOON_WITHIN(shown.settled() && std::abs(shown.number() - press.picture) <= 1,
                               10000)
                << shown.number();
            EXPECT_LE(player.position(), player.duration());
        }
        player.setPosition(player.duration());
        EXPECT_SOON_WITHIN(shown.settled() && shown.number() == 24, 10000) << shown.number();
        player.play();
        EXPECT_SOON_WITHIN(shown.number() >= 0 && shown.number() < 20, 10000) << shown.number();
        EXPECT_SOON_WITHIN(shown.number() >= 20 || !player.isPlaying(), 10000) << shown.number();
        EXPECT_LE(player.position(), player.duration() + 1e-3);

        // A seam is a picture followed by an earlier one.
        int seams = 0;
        int before = shown.number();
        QObject::connect(player.pipeline(), &MoviePipeline::pictureReady, &shown.window, [&] {
            const int number = shown.number();
            seams += number < before;
            before = number;
        });
        for (const int run : {1, 2}) {
            SCOPED_TRACE(run);
            EXPECT_SOON_WITHIN(seams >= 2, 30000) << seams << " seams, at " << shown.number();
            player.stop();
            player.setPosition(player.duration());
            EXPECT_SOON_WITHIN(shown.settled() && shown.number() == 24, 10000) << shown.number();
            player.setPosition(0);
            EXPECT_SOON_WITHIN(shown.settled() && shown.number() == 0, 10000) << shown.number();
            seams = before = 0;
            player.play();
        }
        EXPECT_EQ(rejected.count(), 0);
        EXPECT_TRUE(player.hasMovie());
    }
}

// What a looping movie hands out, by stream: for each round (its place in the movie's time goes
// back), the running time its place 0 is due at and the running time its last piece ends at.
struct Rounds {
    struct Round {
        qint64 startDue = -1;
        qint64 firstPlace = -1;
        qint64 end = -1;
        int pieces = 0;
    };
    // Pictures at 1, sound at 0.
    QList<Round> of[2];
    qint64 lastPlace[2] = {-1, -1};
    // How late each picture was that a decoder left out for it.
    QList<qint64> lateness;
    std::mutex lock;

    // A flush starts the running time anew: what came before it was the first picture's, or a
    // seek's that missed its place and was sent again (a piece of sound may pass before the
    // pictures show that).
    void flushed(bool picture) {
        const std::lock_guard locked(lock);
        of[picture ? 1 : 0].clear();
    }
    void take(bool picture, qint64 place, qint64 due, qint64 length) {
        const std::lock_guard locked(lock);
        QList<Round>& rounds = of[picture ? 1 : 0];
        if (rounds.isEmpty() || place < lastPlace[picture ? 1 : 0])
            rounds.append({due - place, place, -1});
        lastPlace[picture ? 1 : 0] = place;
        rounds.last().end = std::max(rounds.last().end, due + std::max<qint64>(length, 0));
        ++rounds.last().pieces;
    }
    void takeLate(bool picture, qint64 late) {
        const std::lock_guard locked(lock);
        if (picture)
            lateness.append(late);
    }
    qsizetype complete() {
        const std::lock_guard locked(lock);
        return std::min(of[0].size(), of[1].size()) - 1;
    }
};

// A looping movie goes on from one seam for all its streams, on every container: each round of
// every stream is due from where the round before ends for the longer stream, which is never
// cut; the shorter one waits there, at most a picture's time more than the file's own gap. Its
// streams keep the offset they had at the first start however many seams they pass, the sound
// starts with its first sample again, and every round shows all its pictures that came in time. An
// MP4's sound rarely ends with its pictures (AAC ends on whole frames); a DVD's program stream and
// a camcorder's transport stream take no segment seek, and their sinks never see a seam's flush
// (the running time goes on).
TEST(MovieEndsTest, ALoopingMoviesStreamsShareOneSeam) {
    constexpr qint64 ms = 1000 * 1000;
    const struct {
        const char* name;
        const char* soundSeconds;
        const char* size;
        const char* rest;
    } films[] = {
        // Two B-pictures: an edit list shifts them by two.
        {"ton-laenger.mp4", "0.66", "64x48", "-c:v libx264 -bf 2 -c:a aac"},
        {"ton-kuerzer.mp4", "0.55", "64x48", "-c:v libx264 -bf 2 -c:a aac"},
        // Pictures large enough for each to have a packet with its time of its own.
        {"dvd.vob", "0.6", "352x288",
         "-c:v mpeg2video -b:v 6M -minrate 6M -maxrate 6M -bufsize 2M -c:a ac3 -f dvd"},
        {"kamera.mts", "0.6", "64x48", "-c:v libx264 -bf 0 -c:a ac3 -f mpegts"},
    };
    QTemporaryDir dir;
    for (const auto& f : films) {
        SCOPED_TRACE(f.name);
        // 15 pictures at 25 a second, a key picture every 10.
        const QString film = makeToolMovie(
            dir, f.name, "ffmpeg",
            QStringLiteral("-v error -f lavfi -i sine=frequency=660:duration=%1 -f lavfi -t 0.6 -i "
                           "nullsrc=size=%2:rate=25,format=gray,geq=lum=40+8*N -map 1:v -map 0:a "
                           "-g 10 -pix_fmt yuv420p %3 %4")
                .arg(QLatin1String(f.soundSeconds), QLatin1String(f.size), QLatin1String(f.rest),
                     QStringLiteral("%1")));
        ASSERT_FALSE(film.isEmpty());
        Rounds rounds;
        {
            const MovieOutputTrace trace(
                [&rounds](bool picture, qint64 place, qint64 due, qint64 length) {
                    rounds.take(picture, place, due, length);
                },
                [&rounds](bool picture, qint64, qint64, qint64 late) {
                    rounds.takeLate(picture, late);
                },
                [&rounds](bool picture) { rounds.flushed(picture); });
            MoviePipeline pipeline;
            pipeline.setBox(QSize(64, 48));
            pipeline.setLooping(true);
            QSignalSpy loaded(&pipeline, &MoviePipeline::loaded);
            ASSERT_TRUE(pipeline.open(film));
            ASSERT_TRUE(loaded.wait(20000));
            pipeline.play();
            EXPECT_SOON_WITHIN(rounds.complete() >= 10, 60000) << rounds.complete();
            pipeline.close();
        }
        const std::lock_guard locked(rounds.lock);
        const QList<Rounds::Round>& pictures = rounds.of[1];
        const QList<Rounds::Round>& sound = rounds.of[0];
        int missing = 0;
        for (qsizetype k = 1; k < 10 && k + 1 < sound.size() && k + 1 < pictures.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_NEAR(pictures[k].startDue, sound[k].startDue, 1 * ms);
            const qint64 pictureEnd = pictures[k - 1].end;
            const qint64 soundEnd = sound[k - 1].end;
            // Its first piece, the sound's or the pictures'.
            const qint64 start = std::min(pictures[k].startDue + pictures[k].firstPlace,
                                          sound[k].startDue + sound[k].firstPlace);
            EXPECT_GE(start, std::max(pictureEnd, soundEnd) - 1 * ms)
                << "pictures end " << pictureEnd / ms << " ms, sound " << soundEnd / ms << " ms";
            // Where the file's streams end: a decoder may hand out less of the last piece.
            EXPECT_LE(start, std::max(pictureEnd, soundEnd) + 40 * ms)
                << "pictures end " << pictureEnd / ms << " ms, sound " << soundEnd / ms << " ms";
            EXPECT_NEAR(sound[k].firstPlace, sound[0].firstPlace, 1 * ms);
            // Every picture of every round, but for one the decoder left out on a machine too
            // busy to show it in time.
            EXPECT_LE(pictures[k].pieces, 15);
            missing += 15 - pictures[k].pieces;
        }
        // The decoder takes none of them for late at a seam: a picture it left out came late
        // by less than a round, not by the time of the rounds before.
        EXPECT_LE(missing, rounds.lateness.size());
        for (const qint64 late : rounds.lateness)
            EXPECT_LT(late, 300 * ms);
    }
}

// The output window's player loads `film` as a palindrome whose copy for the way back is made.
void loadPalindrome(cQtMoviePlayer& player, const QString& film, const QSize& box) {
    player.setLooping(true);
    player.setPalindrome(true);
    player.setMovie(film);
    const QString copy = MovieCopies::target(MovieCopies::copyName(film, box));
    EXPECT_SOON_WITHIN(player.isLoaded() && QFile::exists(copy), 60000);
}

// The way back of a palindrome shows the movie's own colours: SMPTE bars tagged BT.709 look the
// same just before the turn and just after it.
TEST(MovieEndsTest, APalindromeKeepsItsColoursAcrossTheTurn) {
    QTemporaryDir dir;
    const QString film = makeToolMovie(
        dir, "balken.mp4", "ffmpeg",
        "-v error -f lavfi -i smptebars=size=320x180:rate=10 -t 1 -c:v libx264 -pix_fmt yuv420p "
        "-colorspace bt709 -color_primaries bt709 -color_trc bt709 -color_range tv %1");
    ASSERT_FALSE(film.isEmpty());
    OutputPlayer shown(QSize(320, 180));
    cQtMoviePlayer& player = *shown.player;
    loadPalindrome(player, film, QSize(320, 180));
    QImage before, after;
    QObject::connect(player.pipeline(), &MoviePipeline::pictureReady, &shown.window, [&] {
        if (!player.pipeline()->isPlayingBackwards())
            before = player.pipeline()->picture().copy();
        else if (after.isNull())
            after = player.pipeline()->picture().copy();
    });
    player.play();
    EXPECT_SOON_WITHIN(!after.isNull(), 20000);
    ASSERT_FALSE(before.isNull());
    for (int bar = 0; bar < 7; ++bar) {
        const QPoint at((2 * bar + 1) * 320 / 14, 50);
        const QColor a = before.pixelColor(at), b = after.pixelColor(at);
        const int off = std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                                  std::abs(a.blue() - b.blue())});
        EXPECT_LE(off, 2) << "bar " << bar << ": " << a.name().toStdString() << " then "
                          << b.name().toStdString();
    }
}

// A button pressed while a palindrome runs backwards shows the picture it asks for and no other
// on the way: "Ende" the last picture, not the first where the movie itself waits.
TEST(MovieEndsTest, EndeOnTheWayBackShowsOnlyTheLastPicture) {
    QTemporaryDir dir;
    const QString film = writeMovieFile(dir, "film.avi", makeAvi(20));
    ASSERT_FALSE(film.isEmpty());
    OutputPlayer shown(QSize(64, 48));
    cQtMoviePlayer& player = *shown.player;
    loadPalindrome(player, film, QSize(64, 48));
    player.play();
    EXPECT_SOON_WITHIN(player.pipeline()->isPlayingBackwards() && shown.number() < 15, 20000);
    player.stop();
    QList<int> after;
    QObject::connect(player.pipeline(), &MoviePipeline::pictureReady, &shown.window,
                     [&] { after.append(shown.number()); });
    player.setPosition(player.duration());
    EXPECT_SOON_WITHIN(shown.settled() && shown.number() == 19, 10000) << shown.number();
    for (const int number : std::as_const(after))
        EXPECT_EQ(number, 19);
    // Back half a second from the end: the picture of 1.5 s.
    after.clear();
    player.setPosition(player.position() - 0.5);
    EXPECT_SOON_WITHIN(shown.settled() && shown.number() == 15, 10000) << shown.number();
    for (const int number : std::as_const(after))
        EXPECT_EQ(number, 15);
}

// "Ende" and "Vor" pressed while a palindrome runs backwards send it forwards to the place they
// name, and at its end it turns and runs backwards from there, on every container: also on a
// DVD's program stream, whose way back is made again after the press while the movie itself
// plays to its end.
TEST(MovieEndsTest, APalindromeSentOnFromItsWayBackTurnsAtItsEnd) {
    const char* dvd = "-c:v mpeg2video -b:v 6M -minrate 6M -maxrate 6M -bufsize 2M";
    const struct {
        const char* name;
        const char* size;
        QString rest;
    } films[] = {
        {"hintergrund.mp4", "64x48", QStringLiteral("-c:v libx264")},
        {"dvd.vob", "352x288", QStringLiteral("%1 -f dvd").arg(QLatin1String(dvd))},
        // Its sound runs on 0.3 s after its last picture.
        {"dvd-ton.vob", "352x288", QStringLiteral("%1 -c:a ac3 -f dvd").arg(QLatin1String(dvd))},
    };
    QTemporaryDir dir;
    for (const auto& f : films) {
        SCOPED_TRACE(f.name);
        const bool sound = QByteArrayView(f.name) == "dvd-ton.vob";
        // 25 pictures at 25 a second, numbered by their grey.
        const QString film = makeToolMovie(
            dir, f.name, "ffmpeg",
            QStringLiteral("-v error -f lavfi -i sine=frequency=660:duration=%1 -f lavfi -t 1 -i "
                           "nullsrc=size=%2:rate=25,format=gray,geq=lum=40+8*N -map 1:v %3 "
                           "-g 10 -pix_fmt yuv420p %4 %5")
                .arg(sound ? "1.3" : "1", QLatin1String(f.size),
                     sound ? QStringLiteral("-map 0:a") : QString(), f.rest, QStringLiteral("%1")));
        ASSERT_FALSE(film.isEmpty());
        for (const char* button : {"Ende", "Vor"}) {
            SCOPED_TRACE(button);
            OutputPlayer shown(QSize(1024, 576));
            cQtMoviePlayer& player = *shown.player;
            loadPalindrome(player, film, QSize(1024, 576));
            player.play();
            EXPECT_SOON_WITHIN(player.pipeline()->isPlayingBackwards() && shown.number() < 18,
                               20000)
                << shown.number();
            QList<int> after;
            QObject::connect(player.pipeline(), &MoviePipeline::pictureReady, &shown.window,
                             [&] { after.append(shown.number()); });
            const bool ende = QByteArrayView(button) == "Ende";
            const int from = shown.number();
            player.setPosition(ende ? player.duration() : player.position() + 0.2);
            // Forwards to its end, then backwards from there, and never its first pictures.
            EXPECT_SOON_WITHIN(after.contains(24) && player.pipeline()->isPlayingBackwards() &&
                                   shown.number() < 22,
                               10000)
                << shown.number();
            EXPECT_TRUE(player.isPlaying());
            const int lowest = *std::min_element(after.begin(), after.end());
            QString seen;
            QDebug(&seen) << after;
            EXPECT_GE(lowest, ende ? 20 : from) << seen.toStdString();
        }
    }
}

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The copies for the way back are files of the program's own, in a folder of its own. A link in
// the folder's place is set aside and never followed: a folder of the user's films it pointed to
// keeps every film, whatever their names. In the folder, a copy left unfinished by a program that
// has gone is removed once the next is made, one another program still writes is left alone, and
// a link or a second name of someone's file under a copy's name is set aside, never written
// through or taken for the copy.
TEST(MovieEndsTest, ACopyForTheWayBackIsAFileOfTheProgramsOwn) {
    QTemporaryDir dir;
    const QString film = writeMovieFile(dir, "film.avi", makeAvi(10));
    ASSERT_FALSE(film.isEmpty());
    const QSize box(64, 48);
    const QString name = MovieCopies::copyName(film, box);

    // The user's films, named as copies are, and the copies' folder a link to them.
    const QString films = dir.filePath(QStringLiteral("Filme"));
    ASSERT_TRUE(QDir().mkpath(films));
    const QStringList own{name, QString(name).replace(0, 1, u'0') + QStringLiteral(".part-1-1"),
                          QStringLiteral("predigt.mkv"), QStringLiteral("taufe.mkv.part")};
    for (const QString& f : own)
        writeFile(QDir(films).filePath(f), "Film " + f.toUtf8());
    QDir(MovieCopies::folder()).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(MovieCopies::folder()).path()));
    ASSERT_TRUE(QFile::link(films, MovieCopies::folder()));
    {
        const int folder = MovieCopies::openFolder();
        ASSERT_GE(folder, 0);
        ::close(folder);
    }
    EXPECT_FALSE(QFileInfo(MovieCopies::folder()).isSymLink());
    for (const QString& f : own)
        EXPECT_EQ(contentsOf(QDir(films).filePath(f)), "Film " + f.toUtf8()) << qPrintable(f);

    // A part of a program that has gone, one that another program writes (it holds its lock),
    // and someone's file under the copy's name by a second name of it.
    const QString gone =
        MovieCopies::target(QString(name).replace(0, 1, u'1') + QStringLiteral(".part-999999-1"));
    writeFile(gone, QByteArray(4096, 'x'));
    const QString written =
        MovieCopies::target(QString(name).replace(0, 1, u'2') + QStringLiteral(".part-999998-1"));
    writeFile(written, QByteArray(4096, 'y'));
    const int writer = ::open(QFile::encodeName(written).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::flock(writer, LOCK_EX), 0);
    const QString victim = dir.filePath(QStringLiteral("fremd.txt"));
    writeFile(victim, "unberührt");
    ASSERT_EQ(::link(QFile::encodeName(victim).constData(),
                     QFile::encodeName(MovieCopies::target(name)).constData()),
              0);
    const QDateTime victimTime = QFileInfo(victim).lastModified();

    MovieCopies& copies = MovieCopies::instance();
    QSignalSpy made(&copies, &MovieCopies::made);
    copies.ask(film, box, 1000, name);
    EXPECT_SOON_WITHIN(made.contains(QVariantList{name}), 20000);
    EXPECT_FALSE(QFileInfo::exists(gone));
    EXPECT_TRUE(QFileInfo::exists(written));
    ::close(writer);
    EXPECT_EQ(contentsOf(victim), QByteArray("unberührt"));
    EXPECT_EQ(QFileInfo(victim).lastModified(), victimTime);
    const QFileInfo copy(MovieCopies::target(name));
    EXPECT_TRUE(copy.isFile() && !copy.isSymLink());
    EXPECT_GT(copy.size(), 0);
    EXPECT_NE(contentsOf(copy.filePath()), QByteArray("unberührt"));
    const int opened = MovieCopies::openCopy(name);
    EXPECT_GE(opened, 0);
    if (opened >= 0)
        ::close(opened);
    for (const QString& f : own)
        EXPECT_EQ(contentsOf(QDir(films).filePath(f)), "Film " + f.toUtf8()) << qPrintable(f);
}

} // namespace
