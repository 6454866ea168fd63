#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "display/PictureCache.h"
#include "display/PictureLibrary.h"
#include "display/PictureMemory.h"
#include "display/cDisplay.h"
#include "display/cPicture.h"
#include "shell/AppState.h"
#include "shell/LoadProgress.h"
#include "shell/ProjectPictures.h"
#include "slides/cSPicture.h"
#include "support/FakeDialogs.h"
#include "support/PictureFolder.h"
#include "support/TestSupport.h"

namespace {

struct RecordedProgress : LoadProgress {
    QList<int> maxima, values;
    void setMaximum(int m) override { maxima << m; }
    void setValue(int v) override { values << v; }
};

struct PictureLibraryTest : PictureFolder {
    QString cacheFile() const { return root.filePath("Bilder_Bibliothek.data"); }
    // A new run: a fresh library state over the same folders.
    void restart() {
        AppState::reset();
        App().foPictures = root.filePath("Pictures");
        FakeDialogs::instance().clear();
    }
    cPicturePtr entry(const QString& name) { return App().pictures.value(name); }
};

TEST(PictureCacheFile, RecordsRoundTripAndForeignHeadersGiveNothing) {
    const QList<PictureCache::Record> records = {{"ä.jpg", 1.5, 2.25, "png"},
                                                 {"b.png", -3, 4, QByteArray()}};
    const QByteArray bytes = PictureCache::write(records);
    EXPECT_TRUE(bytes.startsWith("\x1b"
                                 "ChorallumiantPictBibliothek\x0c"
                                 "00300.000091\0\0\0\x03\xc3\xa4."));
    const auto back = PictureCache::read(bytes);
    ASSERT_EQ(back.size(), 2);
    EXPECT_EQ(back[0].name, "ä.jpg");
    EXPECT_EQ(back[0].created, 1.5);
    EXPECT_EQ(back[0].modified, 2.25);
    EXPECT_EQ(back[0].thumbnail, "png");
    EXPECT_EQ(back[1].name, "b.png");

    QByteArray otherVersion = bytes;
    otherVersion[29 + 11] = '2';
    EXPECT_TRUE(PictureCache::read(otherVersion).isEmpty());
    EXPECT_TRUE(PictureCache::read(QByteArray()).isEmpty());
    // A length beyond the end stops the reading; what came before stays.
    QByteArray damaged = bytes;
    damaged.chop(1);
    EXPECT_EQ(PictureCache::read(damaged).size(), 1);
    QByteArray huge = PictureCache::write({records[0]}) + QByteArray("\x7f\xff\xff\xff", 4);
    EXPECT_EQ(PictureCache::read(huge).size(), 1);
    // Thumbnails larger than the box are not taken.
    QImage big(134, 100, QImage::Format_ARGB32);
    big.fill(Qt::red);
    EXPECT_TRUE(PictureCache::thumbnailFromBytes(PictureCache::thumbnailBytes(big)).isNull());
    EXPECT_TRUE(PictureCache::thumbnailFromBytes("no picture").isNull());
}

TEST(PictureCacheFile, ReadsAHandWrittenCache) {
    const auto records =
        PictureCache::read(TestSupport::readFixture("picturecache/two-records.data"));
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[0].name, "Sonne.jpg");
    EXPECT_EQ(records[0].created, 3.8e9);
    EXPECT_EQ(PictureCache::thumbnailFromBytes(records[0].thumbnail).size(), QSize(4, 3));
    EXPECT_EQ(records[1].name, "Mond.png");
    EXPECT_EQ(PictureCache::thumbnailFromBytes(records[1].thumbnail).size(), QSize(133, 100));
}

TEST_F(PictureLibraryTest, EmptyFolderWritesHeaderOnlyCache) {
    RecordedProgress progress;
    PictureLibrary::readFirstPictures(&progress);
    EXPECT_TRUE(App().pictures.isEmpty());
    EXPECT_EQ(progress.maxima, (QList<int>{-1, 0}));
    EXPECT_EQ(progress.values, QList<int>{0});
    EXPECT_TRUE(PictureLibrary::pictBibSave());
    QFile f(cacheFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_MATCHES_GOLDEN(f.readAll(), "picturecache/header-only.data");
}

TEST_F(PictureLibraryTest, QuitWritesTheCacheAndTheNextStartDecodesNothingUnchanged) {
    writeImage(pictures("rot.jpg"), 64, 48, Qt::red, "JPG");
    writeImage(pictures("blau.png"), 30, 40, Qt::blue);
    writeImage(pictures("gruen.png"), 30, 40, Qt::green);
    writeImage(pictures("weg.png"), 30, 40, Qt::black);
    QFile(pictures("notiz.txt")).open(QIODevice::WriteOnly);
    QDir(App().foPictures).mkdir("Unterordner");
    QFile(pictures(".versteckt.png")).open(QIODevice::WriteOnly);

    RecordedProgress progress;
    PictureLibrary::readFirstPictures(&progress);
    EXPECT_EQ(App().pictures.count(), 4);
    EXPECT_EQ(progress.values, (QList<int>{0, 1, 2, 3, 4, 5, 0}));
    EXPECT_EQ(progress.maxima, (QList<int>{5, 0}));
    QStringList reported;
    for (const auto& e : FakeDialogs::instance().errors)
        reported << e.message;
    EXPECT_EQ(reported, (QStringList{"Bild nicht geladen: \"Unterordner\"",
                                     "Bild nicht geladen: \"notiz.txt\""}));
    EXPECT_EQ(FakeDialogs::instance().errors[1].detail,
              "Bild nicht geladen, Datei konnte nicht geöffnet werden: \"notiz.txt\"");
    const QImage redThumb = entry("rot.jpg")->thumbnail();
    ASSERT_TRUE(PictureLibrary::pictBibSave());

    // Between the runs: one picture changes, one goes.
    writeImage(pictures("gruen.png"), 50, 40, Qt::green);
    touch(pictures("gruen.png"), 120);
    QFile::remove(pictures("weg.png"));

    restart();
    PictureLibrary::readFirstPictures();
    EXPECT_EQ(App().pictures.count(), 3);
    EXPECT_FALSE(App().pictures.hasKey("weg.png"));
    for (const char* name : {"rot.jpg", "blau.png"}) {
        const cPicturePtr p = entry(name);
        ASSERT_TRUE(p) << name;
        EXPECT_EQ(p->width(), 0) << name; // from the cache: not decoded
        EXPECT_TRUE(p->isBibPict);
        EXPECT_TRUE(p->hasThumb());
    }
    EXPECT_EQ(entry("rot.jpg")->thumb.convertToFormat(QImage::Format_ARGB32),
              redThumb.convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(entry("gruen.png")->width(), 50); // changed: opened from its file
    EXPECT_EQ(FakeDialogs::instance().errors.size(), 2);
    EXPECT_EQ(entry("blau.png")->pict().width(), 30); // decoded on first read
}

// The cache is the program's own file in a folder that may be shared: a link planted under its
// name is replaced, its target left as it was, and a FIFO there neither holds the start nor the
// quit. The link points into the test's own folder.
TEST_F(PictureLibraryTest, TheCacheIsNeverReadOrWrittenThroughALinkOrAFifo) {
    writeImage(pictures("a.png"), 10, 10, Qt::red);
    const QString target = root.filePath("Notizen.txt");
    for (const bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "FIFO" : "Verweis");
        restart();
        QFile::remove(cacheFile());
        if (fifo) {
            ASSERT_EQ(::mkfifo(QFile::encodeName(cacheFile()).constData(), 0600), 0);
        } else {
            TestSupport::writeFile(target, "Eigene Notizen");
            ASSERT_TRUE(QFile::link(target, cacheFile()));
        }
        PictureLibrary::readFirstPictures();
        ASSERT_TRUE(entry("a.png"));
        EXPECT_GT(entry("a.png")->width(), 0); // opened from its file
        ASSERT_TRUE(PictureLibrary::pictBibSave());
        EXPECT_FALSE(QFileInfo(cacheFile()).isSymLink());
        EXPECT_EQ(PictureCache::read(TestSupport::readFile(cacheFile())).size(), 1);
        if (!fifo) {
            EXPECT_EQ(TestSupport::readFile(target), "Eigene Notizen");
        }
    }
}

TEST_F(PictureLibraryTest, AStaleThumbnailIsNeverStoredWithNewDates) {
    writeImage(pictures("a.png"), 10, 10, Qt::red);
    writeImage(pictures("b.png"), 10, 10, Qt::red);
    PictureLibrary::readFirstPictures();
    // The file changes while the program runs, and it quits before the next rescan.
    writeImage(pictures("a.png"), 20, 10, Qt::green);
    touch(pictures("a.png"), 120);
    // A file that vanished during the run is not written and does not stop the writer.
    QFile::remove(pictures("b.png"));
    ASSERT_TRUE(PictureLibrary::pictBibSave());
    QFile f(cacheFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const auto records = PictureCache::read(f.readAll());
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].name, "a.png");

    restart();
    PictureLibrary::readFirstPictures();
    EXPECT_EQ(entry("a.png")->width(), 20); // the old record did not match: opened afresh
}

TEST_F(PictureLibraryTest, DamagedCacheFallsBackToTheFiles) {
    writeImage(pictures("a.png"), 10, 10, Qt::red);
    writeImage(pictures("b.png"), 10, 10, Qt::blue);
    writeImage(pictures("c.png"), 10, 10, Qt::green);
    PictureLibrary::readFirstPictures();
    ASSERT_TRUE(PictureLibrary::pictBibSave());
    QFile f(cacheFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray good = f.readAll();
    f.close();
    const auto records = PictureCache::read(good);
    ASSERT_EQ(records.size(), 3);

    // The second record's name length claims more than the file holds; a record outside the
    // pictures folder by name is ignored.
    const qsizetype second =
        41 + 4 + records[0].name.toUtf8().size() + 16 + 4 + records[0].thumbnail.size();
    QByteArray bad = good;
    bad.replace(second, 4, QByteArray("\x7f\xff\xff\xf0", 4));
    PictureCache::Record escape = records[0];
    escape.name = "../Pictures/a.png";
    const QByteArray cases[] = {bad, good.left(good.size() - 7),
                                PictureCache::write({escape, records[1]})};
    for (const QByteArray& bytes : cases) {
        QFile w(cacheFile());
        ASSERT_TRUE(w.open(QIODevice::WriteOnly | QIODevice::Truncate));
        w.write(bytes);
        w.close();
        restart();
        PictureLibrary::readFirstPictures();
        EXPECT_EQ(App().pictures.count(), 3);
        EXPECT_TRUE(FakeDialogs::instance().errors.isEmpty());
        qint32 decoded = 0;
        for (const auto& p : App().pictures.values()) {
            EXPECT_TRUE(p->hasThumb());
            decoded += p->width() > 0;
        }
        EXPECT_GE(decoded, 1);
        EXPECT_LE(decoded, 2);
        EXPECT_FALSE(App().pictures.hasKey("../Pictures/a.png"));
    }
}

TEST_F(PictureLibraryTest, RescanAddsAndReloadsButNeverRemoves) {
    writeImage(pictures("a.png"), 10, 10, Qt::red);
    writeImage(pictures("b.png"), 10, 10, Qt::red);
    PictureLibrary::readFirstPictures();
    const cPicturePtr a = entry("a.png");

    writeImage(pictures("a.png"), 30, 10, Qt::green);
    touch(pictures("a.png"), 60);
    QFile::remove(pictures("b.png"));
    writeImage(pictures("neu.png"), 5, 5, Qt::red);
    QFile(pictures("kaputt.png")).open(QIODevice::WriteOnly);
    PictureLibrary::readPictures();

    EXPECT_EQ(entry("a.png"), a); // the same entry, reloaded
    EXPECT_EQ(a->width(), 30);
    EXPECT_TRUE(App().pictures.hasKey("b.png"));
    EXPECT_EQ(entry("neu.png")->width(), 5);
    ASSERT_EQ(FakeDialogs::instance().errors.size(), 1);
    EXPECT_EQ(FakeDialogs::instance().errors[0].message, "Bild nicht geladen: \"kaputt.png\"");
    EXPECT_TRUE(FakeDialogs::instance().messages.isEmpty());
}

} // namespace

namespace {

// A photo-like picture with detail in every pixel, so that any change in decoding, scaling
// or drawing shows in the pixels.
QImage detailedPicture(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb((x * 7 + y) % 256, (y * 5) % 256, (x * y) % 256));
    return image;
}

// The object in its box of 300 x 190 pixels at (10, 5) on a white surface.
QImage drawn(cSPicture& object) {
    object.x = 10;
    object.y = 5;
    object.width(300);
    object.height(190);
    QImage surface(320, 200, QImage::Format_RGB32);
    surface.fill(Qt::white);
    QPainter g(&surface);
    cDisplay d(&g);
    object.draw(d, 1, 1);
    return surface;
}

TEST_F(PictureLibraryTest, EntriesHoldOnlyThumbnailsUntilDrawn) {
    for (const char* name : {"a.png", "b.jpg"})
        ASSERT_TRUE(detailedPicture(400, 300).save(pictures(name)));
    PictureLibrary::readFirstPictures(nullptr);
    ASSERT_EQ(App().pictures.count(), 2);
    EXPECT_EQ(PictureMemory::heldBytes(), 0);
    for (const cPicturePtr& p : App().pictures.values()) {
        EXPECT_TRUE(p->hasThumb());
        EXPECT_TRUE(p->pct.isNull());
        EXPECT_EQ(p->width(), 400); // known from the load, without holding the picture
        EXPECT_EQ(p->height(), 300);
    }
    EXPECT_EQ(entry("a.png")->pict().size(), QSize(400, 300));
    EXPECT_EQ(PictureMemory::heldBytes(), 400 * 300 * 4);
    // A rescan that reloads a changed picture keeps only what was drawn decoded.
    for (const char* name : {"a.png", "b.jpg"})
        touch(pictures(name), 5);
    PictureLibrary::readPictures();
    EXPECT_EQ(PictureMemory::heldBytes(), 400 * 300 * 4);
    restart();
    EXPECT_EQ(PictureMemory::heldBytes(), 0); // entries that go take their pictures along
}

TEST_F(PictureLibraryTest, RecentlyDrawnPicturesAreKeptUpToTheLimit) {
    prefs::bildspeicherMB = 1; // room for two pictures of 360,000 bytes, not three
    for (const char* name : {"a.png", "b.png", "c.png"})
        writeImage(pictures(name), 300, 300, Qt::blue);
    PictureLibrary::readFirstPictures(nullptr);
    for (const char* name : {"a.png", "b.png", "c.png", "b.png", "c.png"})
        ASSERT_EQ(entry(name)->pict().size(), QSize(300, 300));
    EXPECT_EQ(PictureMemory::heldBytes(), 2 * 300 * 300 * 4);
    // A kept picture is drawn without its file; the one that went must be decoded again.
    for (const char* name : {"a.png", "b.png", "c.png"})
        QFile::remove(pictures(name));
    EXPECT_EQ(entry("c.png")->pict().size(), QSize(300, 300));
    EXPECT_EQ(entry("b.png")->pict().size(), QSize(300, 300));
    EXPECT_EQ(entry("a.png")->pict(), pictNotFound());

    // One picture larger than the limit stays until another is drawn.
    writeImage(pictures("gross.png"), 800, 400, Qt::green);
    cPicture big;
    big.name = "gross.png";
    EXPECT_EQ(big.pict().size(), QSize(800, 400));
    EXPECT_EQ(PictureMemory::heldBytes(), 800 * 400 * 4);
}

TEST_F(PictureLibraryTest, PicturesDrawnFromTheirFilesGiveTheSamePixelsEveryTime) {
    const QImage source = detailedPicture(640, 360);
    for (const char* format : {"png", "jpg"}) {
        SCOPED_TRACE(format);
        const QString name = QStringLiteral("foto.") + format;
        ASSERT_TRUE(source.save(pictures(name), format, 90));
        // The straightforward draw: the decoded file handed to the entry.
        cSPicture direct;
        direct.p = std::make_shared<cPicture>();
        direct.p->pict(QImage(pictures(name)));
        const QImage expected = drawn(direct);

        cSPicture object;
        object.p = std::make_shared<cPicture>();
        object.p->name = name;
        object.scaleproportional = true;
        direct.scaleproportional = true;
        const QImage proportional = drawn(direct);
        EXPECT_EQ(drawn(object), proportional); // decoded for this draw
        EXPECT_EQ(drawn(object), proportional); // kept since
        PictureMemory::clear();
        EXPECT_EQ(drawn(object), proportional); // decoded again
        object.scaleproportional = false;
        EXPECT_EQ(drawn(object), expected);
        EXPECT_NE(expected, proportional);
    }
}

} // namespace
