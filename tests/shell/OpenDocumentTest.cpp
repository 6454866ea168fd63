#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "shell/OpenDocument.h"
#include "show/ShowWriter.h"
#include "show/cShow.h"
#include "support/FakeDialogs.h"

namespace {

// The path whose next look-up through statx (the call behind QFileInfo) swaps the FIFO
// `swapInFifo` in its place once it has answered: what another program can do between a
// check of the file and its opening.
QByteArray swapAfterStatx;
QByteArray swapInFifo;

} // namespace

extern "C" int statx(int dirfd, const char* path, int flags, unsigned int mask,
                     struct statx* buf) noexcept {
    using Real = int (*)(int, const char*, int, unsigned int, struct statx*);
    static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "statx"));
    const int result = real(dirfd, path, flags, mask, buf);
    if (!swapAfterStatx.isEmpty() && swapAfterStatx == path) {
        swapAfterStatx.clear();
        std::rename(swapInFifo.constData(), path);
    }
    return result;
}

namespace {

using OpenDocument::Kind;

const QByteArray oldShow = QByteArray("\x0d"
                                      "Chorallumiant"
                                      "\x04"
                                      "Show");
const QByteArray oldSong = QByteArray("\x0d"
                                      "Chorallumiant"
                                      "\x04"
                                      "Rare");
const QByteArray xmlHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

TEST(OpenDocument, NameDecidesWhichMarkersCount) {
    // Other programs write songs in UTF-16 or UTF-32, with or without a byte-order mark.
    const auto wide = [](QStringConverter::Encoding encoding, bool mark, const QByteArray& text) {
        QStringEncoder encoder(encoding, mark ? QStringConverter::Flag::WriteBom
                                              : QStringConverter::Flag::Default);
        return QByteArray(encoder.encode(QString::fromLatin1(text)));
    };
    struct Case {
        QString name;
        QByteArray head;
        Kind kind;
    };
    const Case cases[] = {
        {"Gottesdienst.chsw", xmlHead + "<chorallumiantshow version=\"3\">", Kind::Show},
        {"Alt.chsw", oldShow + QByteArray(50, '\0'), Kind::Show},
        {"Mitte.chsw", QByteArray(100, 'x') + oldShow, Kind::Show},
        {"Lied.rare", xmlHead + "<chorallumiantfolie>", Kind::Song},
        {"Alt.rare", oldSong, Kind::Song},
        {"GROSS.RARE", oldSong, Kind::Song},
        // A song named as a show and a show named as a song are refused.
        {"Lied.chsw", xmlHead + "<chorallumiantfolie>", Kind::UnknownFormat},
        {"Show.rare", oldShow, Kind::UnknownFormat},
        {"Text.rare", "Großer Gott, wir loben dich", Kind::UnknownFormat},
        // The older binary marker must lie within the first 220 bytes.
        {"Weit.chsw", QByteArray(202, 'x') + oldShow, Kind::UnknownFormat},
        {"Knapp.chsw", QByteArray(201, 'x') + oldShow, Kind::Show},
        // The XML root counts after a prolog of any length within the head.
        {"Prolog.chsw",
         xmlHead + "<!DOCTYPE chorallumiantshow SYSTEM \"" + QByteArray(900, 'd') + "\">\n" +
             "<?xml-stylesheet type=\"text/xsl\" href=\"" + QByteArray(900, 's') + "\" ?>\n" +
             "<!-- <chorallumiantfolie> -->\n<chorallumiantshow version=\"3\">",
         Kind::Show},
        {"Bom.rare", "\xEF\xBB\xBF" + xmlHead + QByteArray(300, '\n') + "<chorallumiantfolie>",
         Kind::Song},
        {"Utf16.rare", wide(QStringConverter::Utf16LE, true, xmlHead + "<chorallumiantfolie>"),
         Kind::Song},
        {"Utf16be.rare",
         wide(QStringConverter::Utf16BE, true,
              xmlHead + QByteArray(300, '\n') + "<chorallumiantfolie>"),
         Kind::Song},
        {"Ohnemarke.rare", wide(QStringConverter::Utf16LE, false, "<chorallumiantfolie>"),
         Kind::Song},
        {"Utf32.chsw", wide(QStringConverter::Utf32LE, true, xmlHead + "<chorallumiantshow>"),
         Kind::Show},
        {"Utf16.chsw", wide(QStringConverter::Utf16LE, true, xmlHead + "<chorallumiantfolie>"),
         Kind::UnknownFormat},
        {"Intern.chsw",
         xmlHead + "<!DOCTYPE x [ <!ENTITY a \">\"> ]>" + QByteArray(300, ' ') +
             "<chorallumiantshow>",
         Kind::Show},
        // Another root, or the marker only as text further on, is no show.
        {"Anders.chsw", xmlHead + QByteArray(300, ' ') + "<html><chorallumiantshow>",
         Kind::UnknownFormat},
        {"Fast.chsw", xmlHead + QByteArray(300, ' ') + "<chorallumiantshowx>", Kind::UnknownFormat},
        {"Zuweit.chsw", QByteArray(OpenDocument::headSize, ' ') + "<chorallumiantshow>",
         Kind::UnknownFormat},
        {"Bild.jpg", oldSong, Kind::NotOurs},
        {"Import.chim", "x", Kind::NotOurs},
        {"rare", oldSong, Kind::NotOurs},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OpenDocument::classify(c.name, c.head), c.kind) << c.name.toStdString();
}

struct HandedOver : ::testing::Test {
    QTemporaryDir dir;
    QStringList shows;
    QStringList songs;
    int rareResult = 0;
    OpenDocument::Hosts hosts{[this](const QString& f) { shows << f; },
                              [this](const QString& f) {
                                  songs << f;
                                  return rareResult;
                              }};

    QString file(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    QStringList& messages() { return FakeDialogs::instance().messages; }
};

TEST_F(HandedOver, ShowsAndSongsGoToTheirWindows) {
    const QString show = file("Gottesdienst.chsw", xmlHead + "<!DOCTYPE chorallumiantshow>\n"
                                                             "<?xml-stylesheet href=\"s.css\"?>\n"
                                                             "<chorallumiantshow>");
    const QString song = file("Lied.rare", oldSong);
    OpenDocument::open(show, hosts);
    OpenDocument::open(song, hosts);
    EXPECT_EQ(shows, QStringList{show});
    EXPECT_EQ(songs, QStringList{song});
    // Opened where it lies: no message.
    EXPECT_TRUE(messages().isEmpty());
}

// The program's own show file, with the document type and style sheet its writer puts before
// the root element, opens when a file manager hands it over.
TEST_F(HandedOver, AShowTheProgramWroteOpens) {
    const QString path = dir.filePath("Gottesdienst.chsw");
    cShow show;
    const QByteArray bytes = ShowWriter::text(show, path).toUtf8();
    ASSERT_GT(bytes.indexOf("<chorallumiantshow") + 18, OpenDocument::binaryHeadSize)
        << "the case this test is about: the root lies past the old marker window";
    ASSERT_TRUE(ShowWriter::writeFile(path, bytes));
    OpenDocument::open(path, hosts);
    EXPECT_EQ(shows, QStringList{path});
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(HandedOver, ACopiedSongIsAnnouncedUnderItsOwnName) {
    rareResult = 1;
    OpenDocument::open(file("Großer Gott.rare", xmlHead + "<chorallumiantfolie>"), hosts);
    EXPECT_EQ(messages(),
              QStringList{"Das Lied \"Großer Gott.rare\" wurde in den Folienordner kopiert."});
}

TEST_F(HandedOver, EverythingElseGetsItsMessage) {
    OpenDocument::open(file("Notiz.rare", "Nur Text"), hosts);
    OpenDocument::open(file("Kurz.chsw", "0123456789"), hosts);
    OpenDocument::open(file("Bild.png", "\x89PNG"), hosts);
    QDir(dir.path()).mkdir("Ordner");
    OpenDocument::open(dir.filePath("Ordner"), hosts);
    // A FIFO has no writer: reading its head would block the program for good.
    ASSERT_EQ(mkfifo(QFile::encodeName(dir.filePath("Rohr.rare")).constData(), 0600), 0);
    OpenDocument::open(dir.filePath("Rohr.rare"), hosts);
    OpenDocument::open(dir.filePath("fehlt.rare"), hosts);
    OpenDocument::open(QString(), hosts);
    EXPECT_EQ(messages(),
              (QStringList{
                  "Die Datei \"Notiz.rare\" hat ein unbekanntes Format und kann nicht geöffnet "
                  "werden.",
                  "Die Datei \"Kurz.chsw\" hat ein unbekanntes Format und kann nicht geöffnet "
                  "werden.",
                  "Die Datei konnte nicht geöffnet werden.",
                  "Die Datei konnte nicht geöffnet werden.",
                  "Die Datei konnte nicht geöffnet werden.",
              }));
    EXPECT_TRUE(shows.isEmpty());
    EXPECT_TRUE(songs.isEmpty());
}

// A song handed over is swapped for a FIFO after the check that it is a regular file: the
// head is not read from it (that open would wait for a writer for good); the user gets the
// message of a file that cannot be opened.
TEST_F(HandedOver, AFifoSwappedInAfterTheCheckGetsAMessage) {
    const QString song = file("Lied.rare", xmlHead + "<chorallumiantfolie>");
    swapInFifo = QFile::encodeName(dir.filePath("Rohr"));
    ASSERT_EQ(mkfifo(swapInFifo.constData(), 0600), 0);
    const QByteArray songPath = QFile::encodeName(song);
    // Should the FIFO be opened for reading, it gets a song's head to read.
    std::thread writer([&] {
        int fd = ::open(swapInFifo.constData(), O_WRONLY | O_CLOEXEC);
        if (fd < 0 && errno == ENOENT) // swapped in already
            fd = ::open(songPath.constData(), O_WRONLY | O_CLOEXEC);
        if (fd >= 0) {
            const QByteArray head = xmlHead + "<chorallumiantfolie>";
            EXPECT_EQ(::write(fd, head.constData(), size_t(head.size())), head.size());
            ::close(fd);
        }
    });
    swapAfterStatx = songPath;
    OpenDocument::open(song, hosts);
    EXPECT_TRUE(swapAfterStatx.isEmpty()) << "the swap did not happen";
    swapAfterStatx.clear();
    EXPECT_EQ(messages(), QStringList{"Die Datei konnte nicht geöffnet werden."});
    EXPECT_TRUE(songs.isEmpty());
    // A reader lets the writer go.
    const int reader = ::open(songPath.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    writer.join();
    if (reader >= 0)
        ::close(reader);
}

} // namespace
