#include "support/GeneratedMovie.h"
#include "support/TestSupport.h"
#include "support/gui/MovieRest.h"
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "movie/gui/MoviePipeline.h"
#include "movie/gui/MovieStillReader.h"
#include "movie/gui/cQtMoviePlayer.h"

// A movie file is only ever a movie: whatever a file brought along by a show names or declares,
// the program plays what the file itself holds, within a movie's memory, and never waits for
// it on the window's thread.

namespace {

// Every occurrence of `marker` from the `first`-th on (counting from 0) gets `bytes` written
// `offset` bytes after its start.
QByteArray patched(QByteArray data, QByteArrayView marker, int offset, QByteArrayView bytes,
                   int first = 0) {
    int seen = 0;
    for (qsizetype at = data.indexOf(marker); at >= 0; at = data.indexOf(marker, at + 1), ++seen)
        if (seen >= first && at + offset + bytes.size() <= data.size())
            data.replace(at + offset, bytes.size(), bytes.toByteArray());
    return seen > first ? data : QByteArray();
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

qint64 residentBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

int threadCount() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("Threads:"))
            return line.mid(8).trimmed().toInt();
    return 0;
}

QByteArray box(const char* kind, const QByteArray& payload) {
    QByteArray size(4, '\0');
    qToBigEndian<quint32>(quint32(8 + payload.size()), size.data());
    return size + kind + payload;
}

// A QuickTime reference movie: its only content names another movie at `url`.
QByteArray referenceMovie(const QByteArray& url) {
    const QByteArray target = url + '\0';
    QByteArray length(4, '\0');
    qToBigEndian<quint32>(quint32(target.size()), length.data());
    const QByteArray reference = box("rdrf", QByteArray(4, '\0') + "url " + length + target);
    return box("ftyp", QByteArray("qt  \0\0\x02\0qt  ", 12)) +
           box("moov", box("rmra", box("rmda", reference)));
}

QByteArray hlsPlaylist(const QByteArray& segment) {
    return "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:2\n#EXTINF:2.0,\n" + segment +
           "\n#EXTINF:2.0,\n" + segment + "\n#EXT-X-ENDLIST\n";
}

// Whether a first-picture reader calls the file no movie, within `ms`.
bool readerRefuses(const QString& path, int ms) {
    MovieStillReader reader;
    QImage still;
    bool ready = false;
    MovieStills::State state = reader.firstPicture(path, still, [&] { ready = true; });
    if (state == MovieStills::State::Reading && QTest::qWaitFor([&] { return ready; }, ms))
        state = reader.firstPicture(path, still, {});
    return state == MovieStills::State::NoMovie;
}

// Playlists, streaming manifests and reference movies name what lies outside the file: an
// address, another file, a pipe. The player and the first-picture reader take none of it; the
// file is no movie, nothing connects, and nothing waits for the pipe.
TEST(MovieFileTest, AFileThatNamesWhatLiesOutsideItIsNoMovie) {
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    int connections = 0;
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            ++connections;
            socket->deleteLater();
        }
    });
    const QByteArray address = "http://127.0.0.1:" + QByteArray::number(server.serverPort());
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("teil.ts"));
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const QString other = writeMovieFile(dir, "anderer.avi", makeAvi(3));
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"predigt.mp4", hlsPlaylist(address + "/hls/seg0.ts")},
        {"haupt.mp4", "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=800000,RESOLUTION=640x360\n" + address +
                          "/hls/media.m3u8\n"},
        {"dash.mp4", "<?xml version=\"1.0\"?>\n<MPD xmlns=\"urn:mpeg:dash:schema:mpd:2011\" "
                     "type=\"static\" mediaPresentationDuration=\"PT4S\" minBufferTime=\"PT1S\">"
                     "<BaseURL>" +
                         address +
                         "/dash/</BaseURL><Period><AdaptationSet mimeType=\"video/mp4\">"
                         "<Representation id=\"1\" bandwidth=\"800000\" codecs=\"avc1.64001f\">"
                         "<BaseURL>video.mp4</BaseURL><SegmentBase indexRange=\"0-100\"/>"
                         "</Representation></AdaptationSet></Period></MPD>\n"},
        {"verweis.mov", referenceMovie(address + "/ref/film.mov")},
        {"datei.mp4", hlsPlaylist("file://" + other.toLocal8Bit())},
        {"rohr.mp4", hlsPlaylist(fifo.toLocal8Bit())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = writeMovieFile(dir, c.name, c.bytes);
        ASSERT_FALSE(path.isEmpty());
        auto pipeline = std::make_unique<MoviePipeline>();
        QSignalSpy failed(pipeline.get(), &MoviePipeline::failed);
        ASSERT_TRUE(pipeline->open(path));
        pipeline->play();
        EXPECT_SOON_WITHIN(failed.count() == 1, 10000);
        QElapsedTimer closing;
        closing.start();
        pipeline.reset();
        EXPECT_LT(closing.elapsed(), 100);
        EXPECT_TRUE(readerRefuses(path, 10000));
    }
    QTest::qWait(300);
    EXPECT_EQ(connections, 0);
    // Should anything have opened the pipe, it is let go.
    const int writer = ::open(fifo.toLocal8Bit().constData(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0)
        ::close(writer);
}

// What a stream's own headers declare counts as much as the container's word: a file that
// says 64 × 64 while its pictures, its sequence header or its coded frame say 16383 × 16383 is
// no movie, before a decoder takes memory for such pictures, whether the first picture says it
// or one further on. (How soon the blue box comes is bench/hostile-movies' to measure.)
TEST(MovieFileTest, APictureSizeDeclaredInsideTheStreamIsCheckedBeforeItsDecoder) {
    QTemporaryDir dir;
    const QString vp8 =
        makeToolMovie(dir, "ehrlich.webm", "ffmpeg",
                      "-v error -f lavfi -i testsrc2=size=64x64:rate=10 -t 3 -g 10 -c:v libvpx %1");
    ASSERT_FALSE(vp8.isEmpty());
    const QByteArray webm = fileBytes(vp8);
    // A VP8 key picture's size follows its start code, 14 bits each.
    const QByteArray huge("\xff\x3f\xff\x3f", 4);

    const QString dnxhr = makeToolMovie(dir, "ehrlich.mxf", "ffmpeg",
                                        "-v error -f lavfi -i testsrc2=size=256x144:rate=25 -t 1 "
                                        "-c:v dnxhd -profile:v dnxhr_lb -pix_fmt yuv422p %1");
    const QByteArray jpeg = makeJpeg();
    const QByteArray hugeJpeg = makeJpeg(QSize(16384, 16384));
    ASSERT_FALSE(jpeg.isEmpty() || hugeJpeg.isEmpty());
    const quint32 mjpg = 'M' | 'J' << 8 | 'P' << 16 | quint32('G') << 24;

    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"vp8-erstes.webm", patched(webm, "\x9d\x01\x2a", 3, huge)},
        {"vp8-spaeter.webm", patched(webm, "\x9d\x01\x2a", 3, huge, 1)},
        {"mjpeg.avi", makeAviOf(QSize(64, 64), mjpg, {hugeJpeg, hugeJpeg, hugeJpeg})},
        {"mjpeg-spaeter.avi",
         makeAviOf(QSize(64, 64), mjpg, {jpeg, jpeg, jpeg, jpeg, jpeg, hugeJpeg, hugeJpeg})},
        // Pictures of 64 x 64 whose sequence header says 16384 x 16384.
        {"av1.ivf",
         fileBytes(TestSupport::fixturePath(QStringLiteral("movies/av1-16384-in-64.ivf")))},
        // A Theora picture of 64 x 64 shown of a coded frame of 16384 x 16384.
        {"theora.ogv",
         fileBytes(TestSupport::fixturePath(QStringLiteral("movies/theora-16384-in-64.ogv")))},
        // An MXF of 256 x 144 whose DNxHR frames say 8192 x 8192 (their height and width follow
        // their header's prefix).
        {"dnxhr.mxf", dnxhr.isEmpty()
                          ? QByteArray()
                          : patched(fileBytes(dnxhr), QByteArrayView("\0\0\x02\x80\x03", 5), 0x18,
                                    QByteArrayView("\x20\x00\x20\x00", 4))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.bytes.isEmpty());
        const QString path = writeMovieFile(dir, c.name, c.bytes);
        const qint64 before = residentBytes();
        qint64 most = before;
        MoviePipeline pipeline;
        QSignalSpy failed(&pipeline, &MoviePipeline::failed);
        ASSERT_TRUE(pipeline.open(path));
        pipeline.play();
        EXPECT_SOON_WITHIN((most = std::max(most, residentBytes()), failed.count() == 1), 10000);
        EXPECT_LT(most - before, 100LL * 1024 * 1024);
    }
}

// A decoder whose pictures would take more than a movie may is refused before it decodes one.
TEST(MovieFileTest, APictureBeyondWhatItsDecoderMayHoldIsRefused) {
    QTemporaryDir dir;
    const QString huge = makeToolMovie(dir, "gross.mp4", "ffmpeg",
                                       "-v error -f lavfi -i color=c=gray:size=8192x8192:rate=10 "
                                       "-frames:v 1 -pix_fmt yuv444p10le -c:v libx264 -preset "
                                       "ultrafast %1");
    ASSERT_FALSE(huge.isEmpty());
    // The same, its sample description (after "avc1": reserved bytes, the data reference and
    // reserved fields, then width and height) saying 64 x 64: the parser lets that stand in
    // its format, the decoder takes the sequence parameter set's size.
    const QString labelled =
        writeMovieFile(dir, "beschriftet.mp4",
                       patched(fileBytes(huge), "avc1", 4 + 24, QByteArray("\0\x40\0\x40", 4)));
    ASSERT_FALSE(labelled.isEmpty());
    for (const QString& path : {huge, labelled}) {
        SCOPED_TRACE(path.toStdString());
        const qint64 before = residentBytes();
        qint64 most = before;
        MoviePipeline pipeline;
        QSignalSpy failed(&pipeline, &MoviePipeline::failed);
        ASSERT_TRUE(pipeline.open(path));
        EXPECT_SOON_WITHIN((most = std::max(most, residentBytes()), failed.count() == 1), 10000);
        ASSERT_EQ(failed.count(), 1);
        const QString why = failed.first().first().toString();
        EXPECT_TRUE(why.contains(QLatin1String("too large")) ||
                    why.contains(QLatin1String("inside a stream")))
            << qPrintable(why);
        EXPECT_TRUE(pipeline.picture().isNull());
        EXPECT_LT(most - before, 100LL * 1024 * 1024);
    }
}

// A still picture is no movie, whatever its name says, and a codec no church's movie has is
// not decoded: each is no movie, for the player and the first-picture reader alike.
TEST(MovieFileTest, AStillPictureOrACodecNotAdmittedIsNoMovie) {
    QTemporaryDir dir;
    const QByteArray svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8192\" height=\"8192\"><defs>"
        "<linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"#00f\"/><stop offset=\"1\" "
        "stop-color=\"#f00\"/></linearGradient><filter id=\"b\"><feGaussianBlur "
        "stdDeviation=\"200\"/></filter></defs><rect width=\"100%\" height=\"100%\" "
        "fill=\"url(#g)\" filter=\"url(#b)\"/></svg>\n";
    const QString png =
        makeToolMovie(dir, "bild.mp4", "ffmpeg",
                      "-v error -f lavfi -i testsrc2=size=64x64 -frames:v 1 -c:v png -f image2 %1");
    // Sorenson Spark, the Flash video of the early sites: each picture declares its own size.
    const QString sorenson =
        makeToolMovie(dir, "alt.flv", "ffmpeg",
                      "-v error -f lavfi -i testsrc2=size=64x64:rate=10 -t 1 -c:v flv %1");
    // A container no church's movie comes in, whose demuxer is installed (libav's).
    const QString nut =
        makeToolMovie(dir, "film.nut", "ffmpeg",
                      "-v error -f lavfi -i testsrc2=size=64x64:rate=10 -t 1 -c:v mpeg4 %1");
    ASSERT_FALSE(png.isEmpty() || sorenson.isEmpty() || nut.isEmpty());
    const struct {
        QString path;
        const char* reason;
        // What the log names of it.
        const char* logged;
    } cases[] = {
        {writeMovieFile(dir, "bild-svg.mp4", svg), "still picture", "image/svg+xml"},
        {png, "still picture", "image/png"},
        {sorenson, "no type a movie may be", "video/x-flash-video"},
        {nut, "no type a movie may be", "application/x-gst-av-nut"},
    };
    static QStringList logged;
    const QtMessageHandler before = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { logged << text; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        logged.clear();
        MoviePipeline pipeline;
        QSignalSpy failed(&pipeline, &MoviePipeline::failed);
        ASSERT_TRUE(pipeline.open(c.path));
        pipeline.play();
        EXPECT_SOON_WITHIN(failed.count() == 1, 10000);
        ASSERT_EQ(failed.count(), 1);
        EXPECT_TRUE(failed.first().first().toString().contains(QLatin1String(c.reason)))
            << qPrintable(failed.first().first().toString());
        EXPECT_TRUE(pipeline.picture().isNull());
        EXPECT_TRUE(logged.filter(QStringLiteral("movie refused"))
                        .join(u'\n')
                        .contains(QLatin1String(c.logged)))
            << qPrintable(logged.join(u'\n'));
        EXPECT_TRUE(readerRefuses(c.path, 10000));
    }
    qInstallMessageHandler(before);
}

// An MXF from a broadcast camera plays with its sound: MPEG-2 4:2:2 as XDCAM HD records it, and
// DNxHD (here its resolution-free form, DNxHR), each with linear PCM sound.
TEST(MovieFileTest, AnMxfFromABroadcastCameraPlaysWithItsSound) {
    QTemporaryDir dir;
    const struct {
        const char* name;
        const char* size;
        const char* codecs;
    } films[] = {
        {"xdcam.mxf", "352x288", "-c:v mpeg2video -pix_fmt yuv422p -b:v 20M -g 12 -c:a pcm_s24le"},
        {"dnxhd.mxf", "256x144", "-c:v dnxhd -profile:v dnxhr_lb -pix_fmt yuv422p -c:a pcm_s16le"},
    };
    for (const auto& f : films) {
        SCOPED_TRACE(f.name);
        const QString film = makeToolMovie(
            dir, f.name, "ffmpeg",
            QStringLiteral("-v error -f lavfi -i sine=frequency=660:sample_rate=48000:duration=1 "
                           "-f lavfi -t 1 -i testsrc2=size=%1:rate=25 -map 1:v -map 0:a %2 -f mxf "
                           "%3")
                .arg(QLatin1String(f.size), QLatin1String(f.codecs), QStringLiteral("%1")));
        ASSERT_FALSE(film.isEmpty());
        std::atomic<int> pictures{0}, sounds{0};
        MoviePipeline::setOutputHook(
            [&](bool picture, qint64, qint64, qint64) { ++(picture ? pictures : sounds); });
        MoviePipeline pipeline;
        QSignalSpy failed(&pipeline, &MoviePipeline::failed);
        QSignalSpy ended(&pipeline, &MoviePipeline::ended);
        ASSERT_TRUE(pipeline.open(film));
        pipeline.play();
        EXPECT_SOON_WITHIN(ended.count() == 1 || failed.count() > 0, 20000);
        MoviePipeline::setOutputHook({});
        EXPECT_EQ(failed.count(), 0) << qPrintable(failed.value(0).value(0).toString());
        EXPECT_TRUE(pipeline.hasVideo());
        EXPECT_EQ(pictures, 25);
        EXPECT_GT(sounds, 0);
    }
}

// However many picture streams a file holds, one is decoded: the first; the others cost
// nothing.
TEST(MovieFileTest, OnlyTheFirstPictureStreamIsDecoded) {
    QTemporaryDir dir;
    QString arguments = QStringLiteral("-v error");
    QString maps;
    for (int i = 0; i < 100; ++i) {
        arguments += QStringLiteral(" -f lavfi -i color=c=0x%1%1%1:size=64x64:rate=10:duration=1")
                         .arg(40 + i, 2, 16, QLatin1Char('0'));
        maps += QStringLiteral(" -map %1").arg(i);
    }
    const QString film = makeToolMovie(dir, "hundert.mkv", "ffmpeg",
                                       arguments + maps + " -c:v libvpx -deadline realtime %1");
    ASSERT_FALSE(film.isEmpty());
    const int threadsBefore = threadCount();
    MoviePipeline pipeline;
    QSignalSpy loaded(&pipeline, &MoviePipeline::loaded);
    ASSERT_TRUE(pipeline.open(film));
    ASSERT_TRUE(loaded.wait(20000));
    EXPECT_SOON(!pipeline.picture().isNull());
    EXPECT_EQ(pipeline.pictureDecoders(), 1);
    // The streams left undecoded take no thread of their own either.
    EXPECT_LT(threadCount() - threadsBefore, 40);
    const QImage picture = pipeline.picture();
    ASSERT_FALSE(picture.isNull());
    EXPECT_NEAR(qGray(picture.pixel(picture.rect().center())), 40, 4);

    // The first-picture reader shows the same first stream.
    MovieStillReader reader;
    QImage still;
    bool ready = false;
    if (reader.firstPicture(film, still, [&] { ready = true; }) == MovieStills::State::Reading) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return ready; }, 20000));
    }
    ASSERT_EQ(reader.firstPicture(film, still, {}), MovieStills::State::Ready);
    ASSERT_FALSE(still.isNull());
    EXPECT_NEAR(qGray(still.pixel(still.rect().center())), 40, 4);
}

// The window's thread never waits for a pipeline: closed while its decoder is held, a movie is
// forgotten at once and ends on its own thread.
TEST(MovieFileTest, AMovieIsClosedAtOnceWhileItsDecoderIsHeld) {
    QTemporaryDir dir;
    const QString film = makeToolMovie(
        dir, "film.avi", "ffmpeg",
        "-v error -f lavfi -i testsrc2=size=64x64:rate=10 -t 2 -c:v mjpeg -pix_fmt yuvj420p %1");
    ASSERT_FALSE(film.isEmpty());
    const int before = pipelinesAtRest();
    auto held = std::make_shared<std::atomic<int>>(0);
    MoviePipeline::setDecoderInputHook([held] {
        if (held->fetch_add(1) == 0)
            std::this_thread::sleep_for(std::chrono::seconds(5));
    });
    auto pipeline = std::make_unique<MoviePipeline>();
    QSignalSpy loaded(pipeline.get(), &MoviePipeline::loaded);
    ASSERT_TRUE(pipeline->open(film));
    EXPECT_SOON_WITHIN(*held > 0, 20000);
    QElapsedTimer closing;
    closing.start();
    pipeline->close();
    pipeline.reset();
    EXPECT_LT(closing.elapsed(), 100);
    MoviePipeline::setDecoderInputHook({});
    EXPECT_EQ(loaded.count(), 0);
    EXPECT_SOON_WITHIN(MoviePipeline::pipelinesEnding() <= 0, 20000);
    EXPECT_EQ(MoviePipeline::pipelinesAlive(), before);
}

// A refusal reaches only the movie it was for: a movie set right after a refused one plays.
TEST(MovieFileTest, AMovieSetRightAfterARefusedOnePlays) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("rohr.mp4"));
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const QString avi = writeMovieFile(dir, "film.avi", makeAvi(20));
    ASSERT_FALSE(avi.isEmpty());
    QWidget window;
    window.resize(320, 240);
    auto* player = new cQtMoviePlayer(&window);
    player->setBounds(QRect(0, 0, 320, 240));
    window.show();
    QSignalSpy rejected(player, &cQtMoviePlayer::movieRejected);
    player->setMovie(fifo);
    player->setMovie(avi);
    player->setVisible(true);
    player->play();
    EXPECT_SOON_WITHIN(player->isLoaded() && !player->shownPicture().isNull(), 20000);
    QTest::qWait(200);
    EXPECT_EQ(rejected.count(), 0);
    EXPECT_TRUE(player->hasMovie());
    EXPECT_TRUE(player->isPlaying());
}

// A movie whose decoder is not installed says so in the log, naming what it needs; the item
// shows the blue box.
TEST(MovieFileTest, AMissingDecoderIsLoggedWithItsDescription) {
    QTemporaryDir dir;
    const quint32 unknown = 'Q' | 'Q' << 8 | 'Q' << 16 | quint32('Q') << 24;
    const QString film = writeMovieFile(dir, "unbekannt.avi",
                                        makeAviOf(QSize(32, 24), unknown, {"abc", "def", "ghi"}));
    ASSERT_FALSE(film.isEmpty());
    static QStringList logged;
    logged.clear();
    const QtMessageHandler before = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { logged << text; });
    MoviePipeline pipeline;
    QSignalSpy failed(&pipeline, &MoviePipeline::failed);
    ASSERT_TRUE(pipeline.open(film));
    EXPECT_TRUE(failed.wait(5000));
    qInstallMessageHandler(before);
    EXPECT_TRUE(logged.filter(QStringLiteral("plug-in"))
                    .join(u'\n')
                    .contains(QLatin1String("video/x-avi-unknown")))
        << qPrintable(logged.join(u'\n'));
}

} // namespace
