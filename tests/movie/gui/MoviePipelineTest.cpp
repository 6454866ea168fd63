#include "support/GeneratedMovie.h"
#include "support/TestSupport.h"
#include "support/gui/MovieRest.h"
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

#include "movie/MovieLengths.h"
#include "movie/gui/MovieNeighbours.h"
#include "movie/gui/MoviePipeline.h"
#include "movie/gui/MovieStillReader.h"
#include "movie/gui/cQtMoviePlayer.h"

namespace {

// The box a picture is fitted into follows what its maker meant: the stored size times the
// pixel aspect, turned by the rotation tag.
TEST(MoviePipelineTest, ThePictureIsFittedByItsDisplayAspect) {
    struct Case {
        const char* what;
        QSize stored;
        int parN, parD, quarterTurns;
        QSize box, shown;
    };
    const Case cases[] = {
        {"full HD in the projector's box", {1920, 1080}, 1, 1, 0, {1728, 864}, {1536, 864}},
        {"phone tagged 90", {1920, 1080}, 1, 1, 1, {1920, 1080}, {608, 1080}},
        {"phone tagged 270", {1920, 1080}, 1, 1, 3, {1920, 1080}, {608, 1080}},
        {"upside down", {1920, 1080}, 1, 1, 2, {1920, 1080}, {1920, 1080}},
        {"16:9 PAL DVD", {720, 576}, 64, 45, 0, {1920, 1080}, {1920, 1080}},
        {"4:3 PAL DVD", {720, 576}, 16, 15, 0, {1920, 1080}, {1440, 1080}},
        {"16:9 NTSC DVD", {720, 480}, 32, 27, 0, {1920, 1080}, {1920, 1080}},
        {"anamorphic and turned", {720, 576}, 64, 45, 1, {1920, 1080}, {608, 1080}},
        {"a box of one pixel", {1920, 1080}, 1, 1, 0, {1, 1}, {1, 1}},
        {"a sliver of a picture", {4000, 2}, 1, 1, 0, {400, 300}, {400, 1}},
        {"no box", {1920, 1080}, 1, 1, 0, {0, 0}, {}},
        {"no picture", {0, 0}, 1, 1, 0, {1920, 1080}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MoviePipeline::fittedSize(c.stored, c.parN, c.parD, c.quarterTurns, c.box),
                  c.shown)
            << c.what;
}

// A pipeline's first picture, fitted into `box` (a first-picture reader's is only ever made
// smaller).
struct FirstPicture {
    explicit FirstPicture(const QString& path, QSize box = QSize(1920, 1080),
                          MoviePipeline::Use use = MoviePipeline::Use::Play)
        : pipeline(use) {
        pipeline.setBox(box);
        opened = pipeline.open(path, &why);
    }
    // The picture once loaded; null if the file was refused.
    QImage wait() {
        if (!opened)
            return {};
        (void)QTest::qWaitFor([&] { return failed.count() > 0 || !pipeline.picture().isNull(); },
                              20000);
        return pipeline.picture();
    }
    MoviePipeline pipeline;
    QSignalSpy failed{&pipeline, &MoviePipeline::failed};
    QString why;
    bool opened = false;
};

// A phone stores an upright video as landscape frames tagged with their rotation, a DVD its
// 16:9 or 4:3 picture in 720 x 576 pixels that are wider than high: each is shown as meant.
TEST(MoviePipelineTest, RotationAndPixelAspectShapeThePicture) {
    QTemporaryDir dir;
    // As a phone's file is tagged: the frames stored as they came, the rotation added.
    const QString landscape =
        makeToolMovie(dir, "quer.mp4", "ffmpeg",
                      "-v error -f lavfi -i smptebars=size=64x36:rate=10 -t 0.5 -c:v mpeg4 %1");
    const QString phone =
        makeToolMovie(dir, "telefon.mp4", "ffmpeg",
                      "-v error -i " + landscape + " -c copy -metadata:s:v:0 rotate=90 %1");
    const QString wide = makeToolMovie(
        dir, "dvd-16-9.mkv", "gst-launch-1.0",
        "videotestsrc pattern=smpte num-buffers=3 ! "
        "video/x-raw,width=720,height=576,framerate=25/1,pixel-aspect-ratio=64/45 ! x264enc "
        "! matroskamux ! filesink location=%1");
    const QString narrow = makeToolMovie(
        dir, "dvd-4-3.mkv", "gst-launch-1.0",
        "videotestsrc pattern=smpte num-buffers=3 ! "
        "video/x-raw,width=720,height=576,framerate=25/1,pixel-aspect-ratio=16/15 ! x264enc "
        "! matroskamux ! filesink location=%1");
    ASSERT_FALSE(phone.isEmpty() || wide.isEmpty() || narrow.isEmpty());

    {
        FirstPicture upright(phone);
        const QImage picture = upright.wait();
        ASSERT_EQ(picture.size(), QSize(608, 1080)) << qPrintable(upright.why);
        EXPECT_EQ(upright.pipeline.displaySize(), QSize(36, 64));
        // Turned as GStreamer's own playback turns it: the bars run across, the grey one at the
        // bottom and the blue one on top, with the patches below the bars on the right.
        const QColor top = picture.pixelColor(200, 40), bottom = picture.pixelColor(200, 1040),
                     right = picture.pixelColor(540, 780);
        EXPECT_GT(top.blue(), 150) << top.name().toStdString();
        EXPECT_LT(top.red() + top.green(), 100) << top.name().toStdString();
        EXPECT_GT(bottom.red() + bottom.green() + bottom.blue(), 500)
            << bottom.name().toStdString();
        EXPECT_GT(right.red() + right.green() + right.blue(), 600) << right.name().toStdString();
    }
    {
        FirstPicture dvd(wide);
        EXPECT_EQ(dvd.wait().size(), QSize(1920, 1080));
        EXPECT_EQ(dvd.pipeline.displaySize(), QSize(1024, 576));
    }
    {
        FirstPicture dvd(narrow);
        EXPECT_EQ(dvd.wait().size(), QSize(1440, 1080));
    }
    // Smaller than its box, the first picture reader keeps a picture's own size, as wide as
    // its pixels make it.
    {
        FirstPicture dvd(narrow, QSize(1280, 1280), MoviePipeline::Use::FirstPicture);
        EXPECT_EQ(dvd.wait().size(), QSize(768, 576));
    }
}

// SMPTE bars in every pixel layout a decoder hands over, tagged with a colour matrix and range
// the picture's size would not suggest (so a lost tag shows: 30 to 45 steps off), at their size
// and scaled: each bar as GStreamer's own conversion makes it of the bars with those tags.
TEST(MoviePipelineTest, EveryPixelLayoutIsShownInTheColoursItsTagsGive) {
    struct Case {
        const char* format;
        const char* colorimetry;
        QSize stored;
        const char* encode;
        QSize box;
    };
    const QSize sd(320, 180), hd(1280, 720);
    // H.264 without loss, in every layout it has.
    const char* lossless = "x264enc pass=quant quantizer=0 speed-preset=ultrafast ! matroskamux";
    const char* raw = "matroskamux";
    const Case cases[] = {
        {"I420", "bt601", hd, lossless, hd},
        {"I420", "bt709", sd, lossless, sd},
        {"I420", "bt709", {640, 360}, lossless, sd},
        {"I420", "1:3:5:1", sd, raw, sd}, // BT.709, full range
        {"I420", "bt2020", sd, lossless, sd},
        {"YV12", "bt709", sd, raw, sd},
        {"Y42B", "bt709", sd, lossless, sd},
        {"Y42B", "bt709", {640, 360}, lossless, sd},
        {"YUY2", "bt709", sd, raw, sd},
        {"UYVY", "bt709", sd, raw, sd},
        {"Y444", "bt709", sd, lossless, sd},
        {"I420_10LE", "bt709", sd, lossless, sd},
        {"I420_10LE", "bt601", hd, lossless, sd},
        {"I422_10LE", "bt2020", sd, lossless, sd},
        {"Y444_10LE", "bt709", sd, lossless, sd},
        {"Y444_10LE", "bt709", {640, 360}, lossless, sd},
        {"RGB", "sRGB", sd, raw, sd},
    };
    QTemporaryDir dir;
    int n = 0;
    for (const Case& c : cases) {
        const QString bars =
            QStringLiteral("videotestsrc pattern=smpte num-buffers=2 ! "
                           "video/x-raw,format=%1,width=%2,height=%3,framerate=10/1,colorimetry=%4")
                .arg(QLatin1String(c.format))
                .arg(c.stored.width())
                .arg(c.stored.height())
                .arg(QLatin1String(c.colorimetry));
        SCOPED_TRACE(bars.toStdString());
        ++n;
        const QString film =
            makeToolMovie(dir, QByteArray("balken-" + QByteArray::number(n) + ".mkv").constData(),
                          "gst-launch-1.0",
                          bars + QStringLiteral(" ! %1 ! filesink location=%2")
                                     .arg(QLatin1String(c.encode), QStringLiteral("%1")));
        const QString reference = makeToolMovie(
            dir, QByteArray("balken-" + QByteArray::number(n) + ".rgb").constData(),
            "gst-launch-1.0",
            bars + QStringLiteral(" ! videoconvertscale ! "
                                  "video/x-raw,format=RGB,width=%1,height=%2 ! filesink "
                                  "location=%3")
                       .arg(c.box.width())
                       .arg(c.box.height())
                       .arg(QStringLiteral("%1")));
        ASSERT_FALSE(film.isEmpty() || reference.isEmpty());
        QFile referenceFile(reference);
        ASSERT_TRUE(referenceFile.open(QIODevice::ReadOnly));
        const QByteArray expected = referenceFile.readAll();
        const int stride = (c.box.width() * 3 + 3) & ~3;
        ASSERT_GE(expected.size(), stride * c.box.height());

        FirstPicture first(film, c.box, MoviePipeline::Use::FirstPicture);
        const QImage picture = first.wait();
        ASSERT_EQ(picture.size(), c.box);
        for (int i = 0; i < 7; ++i) {
            const int x = (2 * i + 1) * picture.width() / 14, y = picture.height() * 3 / 10;
            const QColor seen = picture.pixelColor(x, y);
            const auto* want =
                reinterpret_cast<const uchar*>(expected.constData()) + y * stride + x * 3;
            const int off =
                std::max({std::abs(seen.red() - want[0]), std::abs(seen.green() - want[1]),
                          std::abs(seen.blue() - want[2])});
            EXPECT_LE(off, 8) << "bar " << i << ": " << seen.red() << "," << seen.green() << ","
                              << seen.blue() << " for " << int(want[0]) << "," << int(want[1])
                              << "," << int(want[2]);
        }
    }
}

// Only a regular file reaches the decoders: a pipe in a movie's place is refused at once, by
// the player, the first-picture reader and the pipeline alike, and nothing waits for a writer.
TEST(MoviePipelineTest, APipeInAMoviesPlaceIsRefusedAtOnce) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("film.mp4"));
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    QElapsedTimer clock;
    clock.start();

    MoviePipeline pipeline;
    QSignalSpy failed(&pipeline, &MoviePipeline::failed);
    ASSERT_TRUE(pipeline.open(fifo));
    EXPECT_SOON_WITHIN(failed.count() == 1, 1000);

    QWidget window;
    auto* player = new cQtMoviePlayer(&window);
    window.show();
    QSignalSpy rejected(player, &cQtMoviePlayer::movieRejected);
    int told = 0;
    player->cannotPlay = [&] { ++told; };
    player->setMovie(fifo);
    player->setVisible(true);
    player->play();
    EXPECT_SOON_WITHIN(rejected.count() == 1, 1000);
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(player->hasMovie());

    MovieStillReader reader;
    QImage still;
    bool ready = false;
    MovieStills::State state = reader.firstPicture(fifo, still, [&] { ready = true; });
    if (state == MovieStills::State::Reading) {
        EXPECT_SOON_WITHIN(ready, 1000);
        state = reader.firstPicture(fifo, still, {});
    }
    EXPECT_EQ(state, MovieStills::State::NoMovie);
    EXPECT_LT(clock.elapsed(), 3000);
}

// A tiny file that declares a picture of 16384 x 16384 pixels is refused before its decoder
// takes a byte (which would claim gigabytes for it).
TEST(MoviePipelineTest, APictureDeclaredTooLargeIsNoMovie) {
    const QByteArray jpeg = makeJpeg(QSize(16384, 16384));
    ASSERT_FALSE(jpeg.isEmpty());
    const quint32 mjpg = 'M' | 'J' << 8 | 'P' << 16 | quint32('G') << 24;
    QTemporaryDir dir;
    const QString huge =
        writeMovieFile(dir, "riesig.avi", makeAviOf(QSize(16384, 16384), mjpg, {jpeg, jpeg}));
    ASSERT_FALSE(huge.isEmpty());

    FirstPicture first(huge);
    EXPECT_TRUE(first.wait().isNull());
    EXPECT_EQ(first.failed.count(), 1);

    QWidget window;
    auto* player = new cQtMoviePlayer(&window);
    QSignalSpy rejected(player, &cQtMoviePlayer::movieRejected);
    player->setMovie(huge);
    player->play();
    EXPECT_SOON_WITHIN(rejected.count() == 1, 5000);
    EXPECT_TRUE(player->shownPicture().isNull());
}

// A movie that is closed takes its whole pipeline along, whatever it did before: loaded,
// played, sent about, refused. A report kept anywhere would keep the pipeline with it, and a
// service of movies would grow by their decoders and pictures.
TEST(MoviePipelineTest, AClosedMovieLeavesNoPipelineBehind) {
    QTemporaryDir dir;
    const QString avi = writeMovieFile(dir, "film.avi", makeAvi(10));
    const QString text = writeMovieFile(dir, "kein-film.mp4", "Dies ist kein Film.\n");
    ASSERT_FALSE(avi.isEmpty() || text.isEmpty());
    const int before = pipelinesAtRest();
    for (int round = 0; round < 3; ++round) {
        auto pipeline = std::make_unique<MoviePipeline>();
        QSignalSpy loaded(pipeline.get(), &MoviePipeline::loaded);
        ASSERT_TRUE(pipeline->open(avi));
        ASSERT_TRUE(loaded.wait(20000));
        pipeline->play();
        EXPECT_SOON_WITHIN(pipeline->position() >= 200, 20000);
        pipeline->seek(100);
        pipeline->pause();
        QTest::qWait(100);
        pipeline.reset();

        MoviePipeline refused;
        QSignalSpy failed(&refused, &MoviePipeline::failed);
        ASSERT_TRUE(refused.open(text));
        EXPECT_TRUE(failed.wait(20000));
    }
    EXPECT_SOON(MoviePipeline::pipelinesAlive() == before);
}

// Sound often runs on after the last picture once a movie has been edited: "Ende" shows the
// last picture all the same, and reads the movie's length.
TEST(MoviePipelineTest, TheEndShowsTheLastPictureWhenTheSoundRunsLonger) {
    QTemporaryDir dir;
    // Ten pictures (1 s) numbered by their grey, 40 + 8 a picture, and 1.5 s of sound.
    const QString pictures = writeMovieFile(dir, "bilder.avi", makeAvi(10));
    ASSERT_FALSE(pictures.isEmpty());
    const QString film = makeToolMovie(
        dir, "laenger.mkv", "gst-launch-1.0",
        QStringLiteral("matroskamux name=mux ! filesink location=%1 filesrc location=") + pictures +
            QStringLiteral(" ! avidemux ! videoconvert ! jpegenc ! queue ! mux. "
                           "audiotestsrc num-buffers=15 samplesperbuffer=800 ! "
                           "audio/x-raw,format=S16LE,rate=8000,channels=1 ! queue ! mux."));
    ASSERT_FALSE(film.isEmpty());

    QWidget window;
    window.resize(320, 240);
    auto* player = new cQtMoviePlayer(&window);
    player->setBounds(QRect(0, 0, 320, 240));
    player->setVisible(true);
    window.show();
    player->setMovie(film);
    const auto grey = [player] {
        const QImage& picture = player->shownPicture();
        return picture.isNull() ? -1 : qGray(picture.pixel(picture.rect().center()));
    };
    EXPECT_SOON_WITHIN(player->isLoaded() && grey() >= 0, 20000);
    ASSERT_GT(player->duration(), 1.3);
    for (const bool playing : {false, true}) {
        SCOPED_TRACE(playing ? "playing" : "halted");
        player->setPosition(0);
        if (playing)
            player->play();
        player->setPosition(player->duration());
        EXPECT_SOON_WITHIN(std::abs(grey() - (40 + 9 * 8)) <= 3, 10000) << grey();
        EXPECT_NEAR(player->position(), player->duration(), 0.01);
        // Play from there starts it from its start.
        player->play();
        EXPECT_SOON_WITHIN(grey() < 40 + 5 * 8, 10000) << grey();
        player->stop();
    }
}

// The number of a picture drawn in one of eight pure colours: red 1, green 2, blue 4.
int colourNumber(const QImage& picture) {
    if (picture.isNull())
        return -1;
    const QColor c = picture.pixelColor(picture.rect().center());
    return (c.red() > 127) + 2 * (c.green() > 127) + 4 * (c.blue() > 127);
}

// An animated GIF's six pictures, numbered by their colours, each standing for the time it
// declares in hundredths of a second: 10, 30, 10, 40, 10, 20 (1.2 s in all).
QString makeGif(const QTemporaryDir& dir) {
    return makeToolMovie(
        dir, "bewegt.gif", "ffmpeg",
        "-v error -f lavfi -i nullsrc=size=64x48:rate=10,format=gbrp,geq=r='255*mod(N,2)':"
        "g='255*mod(floor(N/2),2)':b='255*mod(floor(N/4),2)' -frames:v 6 "
        "-vf setpts='(N+2*gte(N,2)+3*gte(N,4))/10/TB' -fps_mode vfr -final_delay 20 %1");
}

// Played, an animated GIF's pictures follow each other as their declared times say, and it
// ends after their sum; sent to a place, it shows the picture whose time holds it, "Ende" its
// last; looping, it starts again from its first, or, as a palindrome, runs back to it.
TEST(MoviePipelineTest, AnAnimatedGifsPicturesChangeAtTheirDeclaredPace) {
    QTemporaryDir dir;
    const QString gif = makeGif(dir);
    ASSERT_FALSE(gif.isEmpty());
    MoviePipeline pipeline;
    pipeline.setBox(QSize(64, 48));
    QSignalSpy loaded(&pipeline, &MoviePipeline::loaded);
    QSignalSpy settled(&pipeline, &MoviePipeline::settled);
    QSignalSpy ended(&pipeline, &MoviePipeline::ended);
    QSignalSpy restarted(&pipeline, &MoviePipeline::restarted);
    ASSERT_TRUE(pipeline.open(gif));
    ASSERT_TRUE(loaded.wait(20000));
    EXPECT_EQ(pipeline.duration(), 1200);
    EXPECT_SOON_WITHIN(colourNumber(pipeline.picture()) == 0, 5000);

    // Played as it loaded: each picture is recorded when it first shows, with the time since
    // play.
    QList<std::pair<int, qint64>> shown{{colourNumber(pipeline.picture()), 0}};
    QElapsedTimer clock;
    QObject::connect(&pipeline, &MoviePipeline::pictureReady, [&] {
        const int number = colourNumber(pipeline.picture());
        if (shown.isEmpty() || shown.last().first != number)
            shown.append({number, clock.elapsed()});
    });
    clock.start();
    pipeline.play();
    ASSERT_TRUE(ended.wait(10000));
    const qint64 played = clock.elapsed();
    QList<int> order;
    for (const auto& [number, at] : std::as_const(shown))
        order.append(number);
    EXPECT_EQ(order, QList<int>({0, 1, 2, 3, 4, 5}));
    // Generous bounds: no picture shows before its time, however busy the machine.
    const auto at = [&](int number) {
        for (const auto& [n, when] : std::as_const(shown))
            if (n == number)
                return when;
        return qint64(-1);
    };
    EXPECT_GE(at(2) - at(1), 250);
    EXPECT_GE(at(4) - at(3), 350);
    EXPECT_GE(played, 1100);

    // A place of -1 is "Ende".
    const struct {
        qint64 ms;
        int picture;
    } places[] = {{700, 3}, {150, 1},  {380, 1}, {450, 2}, {50, 0},
                  {950, 4}, {1150, 5}, {-1, 5},  {420, 2}, {0, 0}};
    for (const auto& place : places) {
        SCOPED_TRACE(place.ms);
        settled.clear();
        if (place.ms < 0)
            pipeline.seekToLastPicture();
        else
            pipeline.seek(place.ms);
        EXPECT_SOON_WITHIN(!settled.isEmpty() && !pipeline.isSeeking(), 5000);
        EXPECT_EQ(colourNumber(pipeline.picture()), place.picture);
    }

    pipeline.setLooping(true);
    pipeline.play();
    ASSERT_TRUE(restarted.wait(20000));
    EXPECT_SOON_WITHIN(colourNumber(pipeline.picture()) == 0, 5000);
    EXPECT_SOON_WITHIN(colourNumber(pipeline.picture()) == 3, 5000);
    EXPECT_SOON_WITHIN(restarted.count() >= 2, 5000);

    // As a palindrome it turns at its end and runs back through its pictures to its first.
    pipeline.setPalindrome(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pipeline.isPlayingBackwards(); }, 20000));
    QList<int> back{colourNumber(pipeline.picture())};
    QObject::connect(&pipeline, &MoviePipeline::pictureReady, [&] {
        if (pipeline.isPlayingBackwards() && back.last() != colourNumber(pipeline.picture()))
            back.append(colourNumber(pipeline.picture()));
    });
    EXPECT_SOON_WITHIN(!pipeline.isPlayingBackwards(), 5000);
    EXPECT_EQ(back, QList<int>({5, 4, 3, 2, 1, 0}));
}

// A movie's length is read from its file's end once per file, and only where its demuxer's is
// not exact: a DVD's program stream, a camcorder's transport stream and a WebM recorded live are
// read, an MP4 and a WebM that stores its length are not. Two players of the same file read it
// once, a third knows it as it loads; none of them waits for it to load. Each file is 2 s of
// pictures at 25 a second.
TEST(MoviePipelineTest, AMoviesLengthIsReadOnceAndOnlyWhereItsDemuxersIsNotExact) {
    const struct {
        const char* name;
        const char* rest;
        bool read;
    } films[] = {
        {"film.mp4", "-c:v libx264", false},
        {"film.webm", "-c:v libvpx -b:v 1M", false},
        {"live.webm", "-c:v libvpx -b:v 1M -live 1 -f webm", true},
        {"dvd.vob", "-c:v mpeg2video -b:v 2M -f dvd", true},
        {"kamera.mts", "-c:v libx264 -f mpegts", true},
    };
    QTemporaryDir dir;
    MovieLengths& lengths = MovieLengths::shared();
    for (const auto& f : films) {
        SCOPED_TRACE(f.name);
        const QString film = makeToolMovie(
            dir, f.name, "ffmpeg",
            QStringLiteral("-v error -f lavfi -i nullsrc=size=352x288:rate=25,format=gray,"
                           "geq=lum='40+4*N' -frames:v 50 -g 12 -pix_fmt yuv420p %1 %2")
                .arg(QLatin1String(f.rest), QStringLiteral("%1")));
        ASSERT_FALSE(film.isEmpty());
        const QString key = MovieLengths::keyOf(film);
        QSignalSpy read(&lengths, &MovieLengths::read);
        MoviePipeline first, second;
        QSignalSpy firstLoaded(&first, &MoviePipeline::loaded);
        QSignalSpy secondLoaded(&second, &MoviePipeline::loaded);
        ASSERT_TRUE(first.open(film));
        ASSERT_TRUE(second.open(film));
        EXPECT_SOON_WITHIN(firstLoaded.count() == 1 && secondLoaded.count() == 1, 20000);
        EXPECT_SOON(lengths.known(key).has_value());
        EXPECT_EQ(lengths.known(key) > 0, f.read) << lengths.known(key).value_or(-2);
        ASSERT_EQ(read.count(), 1);
        for (const MoviePipeline* pipeline : {&first, &second})
            EXPECT_SOON(std::abs(pipeline->duration() - 2000) <= 1) << pipeline->duration();

        MoviePipeline third;
        QSignalSpy thirdLoaded(&third, &MoviePipeline::loaded);
        ASSERT_TRUE(third.open(film));
        ASSERT_TRUE(thirdLoaded.wait(20000));
        EXPECT_NEAR(third.duration(), 2000, 1);
        EXPECT_EQ(read.count(), 1);
    }
}

// A WebM written as a live stream stores no length, and its demuxer guesses one from its last
// cluster's start: the length told and the last picture "Ende" shows are the file's own all the
// same, whether the last picture was made ahead or not, and whether the length was read from the
// file's end for this player or is known from an earlier one. Its pictures are numbered by their
// grey, 40 + 8 a picture, 20 of them at 10 a second.
TEST(MoviePipelineTest, TheEndOfAFileThatStoresNoLengthIsItsLastPicture) {
    QTemporaryDir dir;
    const QString film =
        makeToolMovie(dir, "live.webm", "ffmpeg",
                      "-v error -f lavfi -i nullsrc=size=64x48:rate=10,format=gray,"
                      "geq=lum='40+8*N' -frames:v 20 -c:v libvpx -g 5 -b:v 1M -pix_fmt yuv420p "
                      "-live 1 -cluster_time_limit 400 -f webm %1");
    ASSERT_FALSE(film.isEmpty());
    for (const bool ahead : {false, true}) {
        SCOPED_TRACE(ahead ? "made ahead" : "sought");
        QWidget window;
        window.resize(320, 240);
        auto* player = new cQtMoviePlayer(&window);
        player->setBounds(QRect(0, 0, 320, 240));
        player->setKeepsNeighbours(ahead);
        player->setVisible(true);
        window.show();
        double told = -1;
        player->lengthKnown = [&](double seconds) { told = seconds; };
        player->setMovie(film);
        const auto grey = [player] {
            const QImage& picture = player->shownPicture();
            return picture.isNull() ? -1 : qGray(picture.pixel(picture.rect().center()));
        };
        EXPECT_SOON_WITHIN(player->isLoaded() && grey() >= 0, 20000);
        // Read from the file's end once the movie has loaded (the first time), or known.
        EXPECT_SOON(std::abs(player->duration() - 2.0) <= 0.01) << player->duration();
        EXPECT_NEAR(told, 2.0, 0.01);
        if (ahead) {
            EXPECT_SOON_WITHIN(!player->neighbours()->lastPicture().isNull() &&
                                   player->neighbours()->isIdle(),
                               20000);
        }
        player->setPosition(player->duration());
        if (ahead) {
            EXPECT_NEAR(grey(), 40 + 19 * 8, 4);
        }
        EXPECT_SOON_WITHIN(!player->pipeline()->isSeeking(), 5000);
        EXPECT_NEAR(grey(), 40 + 19 * 8, 4);
        EXPECT_NEAR(player->position(), 2.0, 0.01);
    }
}

} // namespace
