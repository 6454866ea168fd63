#include "support/GeneratedMovie.h"
#include "support/TestSupport.h"
#include "support/gui/MovieOutputTrace.h"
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
#include <csignal>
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

// What a decoder process that refuses a movie before its decoder takes memory holds at most: its
// own (GStreamer, the libraries) and a little of the movie.
constexpr qint64 decoderAtMost = 160LL * 1024 * 1024;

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

// A line of a process's status ("VmHWM:", "Threads:"), as a number; 0 where there is none.
qint64 statusOf(qint64 pid, const QByteArray& field) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (pid <= 0 || !status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// The most memory the process has held, in bytes.
qint64 peakResidentOf(qint64 pid) {
    return statusOf(pid, "VmHWM:") * 1024;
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
        qint64 most = 0;
        MoviePipeline pipeline;
        QSignalSpy failed(&pipeline, &MoviePipeline::failed);
        ASSERT_TRUE(pipeline.open(path));
        const qint64 decoder = pipeline.decoderProcess();
        pipeline.play();
        EXPECT_SOON_WITHIN((most = std::max(most, peakResidentOf(decoder)), failed.count() == 1),
                           10000);
        EXPECT_LT(most, decoderAtMost);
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
        qint64 most = 0;
        MoviePipeline pipeline;
        QSignalSpy failed(&pipeline, &MoviePipeline::failed);
        ASSERT_TRUE(pipeline.open(path));
        const qint64 decoder = pipeline.decoderProcess();
        EXPECT_SOON_WITHIN((most = std::max(most, peakResidentOf(decoder)), failed.count() == 1),
                           10000);
        ASSERT_EQ(failed.count(), 1);
        const QString why = failed.first().first().toString();
        EXPECT_TRUE(why.contains(QLatin1String("too large")) ||
                    why.contains(QLatin1String("inside a stream")))
            << qPrintable(why);
        EXPECT_TRUE(pipeline.picture().isNull());
        EXPECT_LT(most, decoderAtMost);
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
    // Cinepak, a codec of the early CD-ROMs that no church's movie has.
    const QString cinepak =
        makeToolMovie(dir, "alt.avi", "ffmpeg",
                      "-v error -f lavfi -i testsrc2=size=64x64:rate=10 -t 1 -c:v cinepak %1");
    // A container no church's movie comes in, whose demuxer is installed (libav's).
    const QString nut =
        makeToolMovie(dir, "film.nut", "ffmpeg",
                      "-v error -f lavfi -i testsrc2=size=64x64:rate=10 -t 1 -c:v mpeg4 %1");
    ASSERT_FALSE(png.isEmpty() || cinepak.isEmpty() || nut.isEmpty());
    // An ID3 tag (as in front of an MP3) and then a JPEG; a GIF's header and then a whole MP4.
    const QByteArray id3 = QByteArray("ID3\x03\x00\x00\x00\x00\x00\x0a", 10) + "TIT2" +
                           QByteArray("\x00\x00\x00\x00\x00\x00", 6);
    const QString mp4 =
        makeToolMovie(dir, "echt.mp4", "ffmpeg",
                      "-v error -f lavfi -i testsrc2=size=64x64:rate=10 -t 1 -c:v libx264 %1");
    ASSERT_FALSE(mp4.isEmpty());
    const QByteArray gifHeader("GIF89a\x40\x00\x40\x00\x00\x00\x00", 13);
    const struct {
        QString path;
        const char* reason;
        // What the log names of it.
        const char* logged;
    } cases[] = {
        {writeMovieFile(dir, "bild-svg.mp4", svg), "still picture", "SVG"},
        {png, "still picture", "PNG"},
        {cinepak, "no type a movie may be", "video/x-cinepak"},
        {nut, "no type a movie may be", "application/x-gst-av-nut"},
        {writeMovieFile(dir, "id3.mp4", id3 + makeJpeg()), "still picture", "after an ID3 tag"},
        {writeMovieFile(dir, "gif-davor.mp4", gifHeader + fileBytes(mp4)), "another format",
         "a GIF header"},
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
        int pictures = 0, sounds = 0, late = 0;
        const MovieOutputTrace trace(
            [&](bool picture, qint64, qint64, qint64) { ++(picture ? pictures : sounds); },
            [&](bool picture, qint64, qint64, qint64) { late += picture ? 1 : 0; });
        MoviePipeline pipeline;
        QSignalSpy failed(&pipeline, &MoviePipeline::failed);
        QSignalSpy ended(&pipeline, &MoviePipeline::ended);
        ASSERT_TRUE(pipeline.open(film));
        pipeline.play();
        EXPECT_SOON_WITHIN(ended.count() == 1 || failed.count() > 0, 20000);
        EXPECT_EQ(failed.count(), 0) << qPrintable(failed.value(0).value(0).toString());
        EXPECT_TRUE(pipeline.hasVideo());
        // Every picture, but one the decoder left out on a machine too busy to show it in time.
        EXPECT_EQ(pictures + late, 25);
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
    MoviePipeline pipeline;
    QSignalSpy loaded(&pipeline, &MoviePipeline::loaded);
    ASSERT_TRUE(pipeline.open(film));
    ASSERT_TRUE(loaded.wait(20000));
    EXPECT_SOON(!pipeline.picture().isNull());
    EXPECT_EQ(pipeline.pictureDecoders(), 1);
    // The streams left undecoded take no thread of their own either.
    EXPECT_LT(statusOf(pipeline.decoderProcess(), "Threads:"), 40);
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

// The window's thread never waits for a decoder: closed while its process is held (stopped, as a
// decoder that hangs in a loop of its own), a movie is forgotten at once and its process ends.
TEST(MovieFileTest, AMovieIsClosedAtOnceWhileItsDecoderIsHeld) {
    QTemporaryDir dir;
    const QString film = makeToolMovie(
        dir, "film.avi", "ffmpeg",
        "-v error -f lavfi -i testsrc2=size=64x64:rate=10 -t 2 -c:v mjpeg -pix_fmt yuvj420p %1");
    ASSERT_FALSE(film.isEmpty());
    const int before = pipelinesAtRest();
    auto pipeline = std::make_unique<MoviePipeline>();
    ASSERT_TRUE(pipeline->open(film));
    const qint64 pid = pipeline->decoderProcess();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(::kill(pid_t(pid), SIGSTOP), 0);
    QElapsedTimer closing;
    closing.start();
    pipeline->close();
    pipeline.reset();
    EXPECT_LT(closing.elapsed(), 100);
    EXPECT_SOON_WITHIN(MoviePipeline::pipelinesEnding() <= 0, 20000);
    EXPECT_EQ(MoviePipeline::pipelinesAlive(), before);
    EXPECT_NE(::kill(pid_t(pid), 0), 0);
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

// The page checksum of an Ogg page (CRC-32 of polynomial 0x04c11db7, most significant bit
// first, over the page with its checksum field zero).
quint32 oggChecksum(const QByteArray& page) {
    quint32 crc = 0;
    for (const char c : page) {
        crc ^= quint32(quint8(c)) << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 0x80000000u ? (crc << 1) ^ 0x04c11db7u : crc << 1;
    }
    return crc;
}

// The file with the rate of its Vorbis identification header (after "\x01vorbis", its version
// and its channels) set to 4294967295 Hz; in an Ogg file, its page's checksum made anew.
QByteArray withVorbisRateOfAllOnes(QByteArray data, bool ogg) {
    const qsizetype header = data.indexOf(QByteArrayView("\x01vorbis", 7));
    if (header < 0)
        return {};
    data.replace(header + 12, 4, QByteArray(4, '\xff'));
    if (!ogg)
        return data;
    const qsizetype page = data.lastIndexOf("OggS", header);
    if (page < 0 || page + 27 > data.size())
        return {};
    const int segments = quint8(data[page + 26]);
    qsizetype length = 27 + segments;
    for (int i = 0; i < segments; ++i)
        length += quint8(data[page + 27 + i]);
    data.replace(page + 22, 4, QByteArray(4, '\0'));
    QByteArray sum(4, '\0');
    qToLittleEndian<quint32>(oggChecksum(data.mid(page, length)), sum.data());
    data.replace(page + 22, 4, sum);
    return data;
}

QStringList& loggedLines() {
    static QStringList lines;
    return lines;
}

// Keeps what the program logs while it exists.
struct LogRecorder {
    LogRecorder() {
        loggedLines().clear();
        before = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&,
                                           const QString& text) { loggedLines() << text; });
    }
    ~LogRecorder() { qInstallMessageHandler(before); }
    QString all() const { return loggedLines().join(u'\n'); }
    QtMessageHandler before = nullptr;
};

// A sound header whose rate no sound card takes (a Vorbis identification header of 4294967295
// Hz, which takes GStreamer's audio library down) never reaches a decoder: the stream is left
// out, and a movie plays its pictures silent, in the player and the first-picture reader alike.
TEST(MovieFileTest, ASoundHeaderNoSoundCardTakesLeavesTheMovieSilent) {
    QTemporaryDir dir;
    const QString webm = makeToolMovie(
        dir, "echt.webm", "ffmpeg",
        "-v error -f lavfi -i testsrc2=size=64x64:rate=10 -f lavfi -i sine=frequency=440 -t 2 "
        "-c:v libvpx -c:a libvorbis -write_crc32 0 %1");
    const QString ogg =
        makeToolMovie(dir, "echt.ogg", "ffmpeg",
                      "-v error -f lavfi -i sine=frequency=440 -t 1 -c:a libvorbis %1");
    ASSERT_FALSE(webm.isEmpty() || ogg.isEmpty());
    const QString hostileWebm =
        writeMovieFile(dir, "lied.webm", withVorbisRateOfAllOnes(fileBytes(webm), false));
    const QString hostileOgg =
        writeMovieFile(dir, "lied.ogg", withVorbisRateOfAllOnes(fileBytes(ogg), true));
    ASSERT_FALSE(hostileWebm.isEmpty() || hostileOgg.isEmpty());

    LogRecorder log;
    {
        MoviePipeline pipeline;
        QSignalSpy failed(&pipeline, &MoviePipeline::failed);
        ASSERT_TRUE(pipeline.open(hostileWebm));
        pipeline.play();
        EXPECT_SOON_WITHIN(pipeline.isLoaded() && !pipeline.picture().isNull(), 20000);
        const QImage first = pipeline.picture().copy();
        EXPECT_SOON_WITHIN(pipeline.picture() != first, 10000);
        EXPECT_EQ(failed.count(), 0);
    }
    {
        // Sound alone, and that left out: no movie, but nothing worse.
        MoviePipeline pipeline;
        QSignalSpy failed(&pipeline, &MoviePipeline::failed);
        QSignalSpy loaded(&pipeline, &MoviePipeline::loaded);
        ASSERT_TRUE(pipeline.open(hostileOgg));
        pipeline.play();
        EXPECT_SOON_WITHIN(failed.count() + loaded.count() > 0, 20000);
        if (!failed.isEmpty()) {
            EXPECT_FALSE(failed.first().first().toString().contains(QLatin1String("signal")))
                << qPrintable(failed.first().first().toString());
        }
    }
    EXPECT_TRUE(log.all().contains(QLatin1String("sound is left out"))) << qPrintable(log.all());
    EXPECT_FALSE(log.all().contains(QLatin1String("ended by signal"))) << qPrintable(log.all());
}

// Whatever takes a decoder down (a signal, a fault in a library) or holds it (it stops
// answering), the movie item shows the blue box, the log says why, and the next movie plays in
// a process of its own.
TEST(MovieFileTest, ADecoderThatDiesOrHangsLeavesTheBlueBoxAndTheNextMoviePlays) {
    QTemporaryDir dir;
    const QString film = writeMovieFile(dir, "film.avi", makeAvi(100));
    ASSERT_FALSE(film.isEmpty());
    const struct {
        int signal;
        const char* logged;
    } cases[] = {
        {SIGKILL, "SIGKILL"},
#ifdef CHOR_SANITIZED
        // The sanitizers take a fault themselves, and end the process with their report.
        {SIGSEGV, "exit code"},
#else
        {SIGSEGV, "SIGSEGV"},
#endif
        {SIGSTOP, "stopped answering"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        LogRecorder log;
        QWidget window;
        window.resize(320, 240);
        auto* player = new cQtMoviePlayer(&window);
        player->setBounds(QRect(0, 0, 320, 240));
        window.show();
        QSignalSpy rejected(player, &cQtMoviePlayer::movieRejected);
        player->setMovie(film);
        player->setVisible(true);
        player->play();
        EXPECT_SOON_WITHIN(player->isLoaded() && !player->shownPicture().isNull(), 20000);
        const qint64 decoder = player->pipeline()->decoderProcess();
        ASSERT_GT(decoder, 0);
        ASSERT_EQ(::kill(pid_t(decoder), c.signal), 0);
        EXPECT_SOON_WITHIN(rejected.count() == 1, 10000);
        EXPECT_FALSE(player->hasMovie());
        EXPECT_TRUE(log.all().contains(QLatin1String(c.logged))) << qPrintable(log.all());

        player->setMovie(film);
        player->setVisible(true);
        player->play();
        EXPECT_SOON_WITHIN(player->isLoaded() && !player->shownPicture().isNull(), 20000);
        ASSERT_TRUE(player->pipeline());
        EXPECT_NE(player->pipeline()->decoderProcess(), decoder);
        EXPECT_EQ(rejected.count(), 1);
    }
}

// A movie that has run to its end stands at its end, even where its decoder, held up on a busy
// machine, came too late for its last pictures and left them out.
TEST(MovieFileTest, AMovieThatRanToItsEndStandsThereThoughItsLastPicturesCameLate) {
    QTemporaryDir dir;
    const QString film = makeToolMovie(
        dir, "film.mp4", "ffmpeg",
        "-v error -f lavfi -i testsrc2=size=320x240:rate=25 -t 1.2 -c:v libx264 -g 10 %1");
    ASSERT_FALSE(film.isEmpty());
    MoviePipeline pipeline;
    QSignalSpy loaded(&pipeline, &MoviePipeline::loaded);
    QSignalSpy ended(&pipeline, &MoviePipeline::ended);
    ASSERT_TRUE(pipeline.open(film));
    ASSERT_TRUE(loaded.wait(20000));
    pipeline.play();
    EXPECT_SOON_WITHIN(pipeline.position() > 0, 10000);
    // Held for longer than the rest of the movie: every picture after is late.
    const pid_t decoder = pid_t(pipeline.decoderProcess());
    ASSERT_EQ(::kill(decoder, SIGSTOP), 0);
    QTest::qWait(1300);
    ASSERT_EQ(::kill(decoder, SIGCONT), 0);
    EXPECT_SOON_WITHIN(ended.count() == 1, 10000);
    EXPECT_GT(pipeline.duration(), 1100);
    EXPECT_EQ(pipeline.position(), pipeline.duration());
}

// The program itself holds no demuxer, parser or decoder: a movie is read only in its decoder
// process.
TEST(MovieFileTest, TheProgramItselfLoadsNoDemuxerOrDecoder) {
    QTemporaryDir dir;
    const QString mp4 = makeToolMovie(
        dir, "film.mp4", "ffmpeg",
        "-v error -f lavfi -i testsrc2=size=64x64:rate=10 -f lavfi -i sine -t 1 -c:v libx264 "
        "-c:a aac %1");
    const QString webm = makeToolMovie(
        dir, "film.webm", "ffmpeg",
        "-v error -f lavfi -i testsrc2=size=64x64:rate=10 -f lavfi -i sine -t 1 -c:v libvpx "
        "-c:a libvorbis %1");
    ASSERT_FALSE(mp4.isEmpty() || webm.isEmpty());
    const auto mapsOf = [](qint64 pid) {
        QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
        return maps.open(QIODevice::ReadOnly) ? maps.readAll() : QByteArray();
    };
    QByteArray decoders;
    for (const QString& film : {mp4, webm}) {
        MoviePipeline pipeline;
        ASSERT_TRUE(pipeline.open(film));
        pipeline.play();
        EXPECT_SOON_WITHIN(pipeline.isLoaded() && !pipeline.picture().isNull(), 20000);
        decoders += mapsOf(pipeline.decoderProcess());
    }
    const QByteArray own = mapsOf(::getpid());
    for (const char* library : {"libgstreamer-1.0", "libgstisomp4", "libgstmatroska", "libgstlibav",
                                "libavcodec", "libgstvorbis", "libgstvpx", "libgstcodecparsers"})
        EXPECT_FALSE(own.contains(library)) << library;
    // Where they are instead.
    for (const char* library : {"libgstisomp4", "libgstmatroska", "libgstvpx"})
        EXPECT_TRUE(decoders.contains(library)) << library;
}

// With the decoder's memory bounded by the kernel, the Flash years' movies (Sorenson Spark with
// MP3 and VP6 in FLV, each picture declaring its own size) and lossless FFV1 copies play.
TEST(MovieFileTest, TheFlashYearsMoviesAndLosslessCopiesPlay) {
    QTemporaryDir dir;
    const struct {
        const char* name;
        const char* codecs;
    } cases[] = {
        {"alt.flv", "-c:v flv -c:a libmp3lame -ar 22050"},
        {"alt-vp6.flv", nullptr},
        {"archiv.mkv", "-c:v ffv1"},
    };
    const QString made = QStringLiteral(
        "-v error -f lavfi -i testsrc2=size=64x64:rate=10 -f lavfi -i sine -t 2 %1 %2");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No encoder for VP6 is at hand: that one is written here.
        const QString film =
            c.codecs ? makeToolMovie(dir, c.name, "ffmpeg",
                                     made.arg(QLatin1String(c.codecs), QStringLiteral("%1")))
                     : writeMovieFile(dir, c.name, makeVp6Flv(50));
        ASSERT_FALSE(film.isEmpty());
        MoviePipeline pipeline;
        QSignalSpy failed(&pipeline, &MoviePipeline::failed);
        ASSERT_TRUE(pipeline.open(film));
        pipeline.play();
        EXPECT_SOON_WITHIN(pipeline.isLoaded() && !pipeline.picture().isNull(), 20000);
        const QImage first = pipeline.picture().copy();
        EXPECT_SOON_WITHIN(pipeline.picture() != first, 10000);
        EXPECT_EQ(failed.count(), 0);
    }
}

} // namespace
