/*
 * Exercises cPicture against real image files in the temporary folders of the PictureFolder
 * fixture, with FakeDialogs giving the answers a user would give. A picture gets its file either
 * by name from the pictures folder, read on first use, or by path through openFile, which can
 * offer to take it into the library. The checks follow an entry from there through thumbnail,
 * take-over, saving as an XML block and reading back. App().pictures and the FakeDialogs lists are
 * shared state, so an answer has to be queued before the openFile call that asks for it.
 */
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "display/cPicture.h"
#include "prefs/prefs.h"
#include "shell/AppState.h"
#include "shell/ProjectPictures.h"
#include "support/FakeDialogs.h"
#include "support/PictureFolder.h"

namespace {

// The rectangle of the thumbnail that the picture covers.
QRect covered(const QImage& t) {
    // Starts as a null rectangle, which the first union replaces by the pixel itself. A thumbnail
    // with no visible pixel therefore gives a null rectangle.
    QRect r;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x)
            if (qAlpha(t.pixel(x, y)) > 0)
                r |= QRect(x, y, 1, 1);
    return r;
}

TEST(PictureThumbnail, FitsWholeCentredAndEnlargesSmallPictures) {
    const struct {
        int w, h;
        QRect expected;
    } cases[] = {
        {400, 300, {0, 0, 133, 100}}, {300, 400, {29, 0, 75, 100}}, {1, 1, {16, 0, 100, 100}},
        {50, 20, {0, 23, 133, 53}},   {266, 201, {0, 0, 132, 100}},
    };
    for (const auto& c : cases) {
        QImage src(c.w, c.h, QImage::Format_RGB32);
        src.fill(Qt::red);
        const QImage t = cPicture::makeThumbnail(src);
        EXPECT_EQ(t.size(), QSize(133, 100));
        EXPECT_EQ(covered(t), c.expected) << c.w << "x" << c.h;
        // Margins are transparent, so the same picture gives the same bytes every time.
        EXPECT_EQ(t, cPicture::makeThumbnail(src));
    }
}

TEST_F(PictureFolder, LibraryEntryLoadsLazilyByName) {
    writeImage(pictures("blau.png"), 40, 30, Qt::blue);
    cPicture p;
    p.name = "blau.png";
    // Asking for the width does not load the picture, so it is still 0 here; the thumbnail call
    // below is what reads the file and sets datei, size and dates.
    EXPECT_EQ(p.width(), 0);
    EXPECT_FALSE(p.hasThumb());
    EXPECT_EQ(p.thumbnail().size(), QSize(133, 100)); // loads
    EXPECT_TRUE(p.isBibPict);
    EXPECT_EQ(p.datei, pictures("blau.png"));
    EXPECT_EQ(p.width(), 40);
    EXPECT_EQ(p.height(), 30);
    EXPECT_TRUE(p.created && p.edited);
    EXPECT_EQ(p.displayname(), "blau.png");
    EXPECT_EQ(p.pict().pixel(0, 0), QColor(Qt::blue).rgb());
}

// A library name has to be a bare file name. Separators, ".." and an embedded NUL make open() fail
// before datei is set, and both picture and thumbnail fall back to the placeholder. The file
// geheim.png really exists one level up, so the first name would be found if it were simply joined
// to the folder. The explicit length 3 keeps the NUL inside the last name.
TEST_F(PictureFolder, NamesThatAreNotPlainAreNeverLookedUp) {
    writeImage(root.filePath("geheim.png"), 4, 4, Qt::green); // beside the pictures folder
    for (const QString& name : {QStringLiteral("../geheim.png"), QStringLiteral(".."),
                                QStringLiteral("a/b.png"), QString::fromUtf8("x\0y", 3)}) {
        cPicture p;
        p.name = name;
        EXPECT_FALSE(p.open()) << name.toStdString();
        EXPECT_TRUE(p.datei.isEmpty());
        EXPECT_EQ(p.pict(), pictNotFound());
        EXPECT_EQ(p.thumbnail(), pictNotFound());
    }
    cPicture missing;
    missing.name = "fehlt.png";
    EXPECT_EQ(missing.pict(), pictNotFound());
    EXPECT_EQ(missing.width(), 0);
}

TEST_F(PictureFolder, OutsidePictureReloadsWhenItsFileChanges) {
    const QString file = root.filePath("aussen.png");
    writeImage(file, 10, 10, Qt::red);
    cPicture p;
    EXPECT_TRUE(p.openFile(file, false));
    EXPECT_FALSE(p.isBibPict);
    EXPECT_TRUE(FakeDialogs::instance().questions.isEmpty());
    // Size and colour both change, so a stale picture shows up in the width and a stale thumbnail
    // in the colour.
    writeImage(file, 20, 10, Qt::green);
    touch(file, 60);
    EXPECT_EQ(p.pict().width(), 20);
    // A 20x10 picture fills the whole width and about two thirds of the height, so the middle
    // pixel lies on the picture and not on the transparent margin.
    EXPECT_EQ(p.thumbnail().pixel(66, 50), QColor(Qt::green).rgb());

    // Declining the take-over keeps the entry outside the library.
    FakeDialogs::instance().answerNext(1);
    auto q = std::make_shared<cPicture>();
    EXPECT_TRUE(q->openFile(file, true));
    ASSERT_EQ(FakeDialogs::instance().questions.size(), 1);
    EXPECT_EQ(FakeDialogs::instance().questions[0].question,
              "Wollen Sie das Bild \"aussen.png\" in die Bibliothek übernehmen?");
    EXPECT_FALSE(q->isBibPict);
    EXPECT_TRUE(App().pictures.isEmpty());
    // A missing file changes nothing: the result tells whether a picture is held.
    EXPECT_TRUE(q->openFile(root.filePath("nichtda.png"), false));
    // The same missing path gives false here because this new object holds no earlier picture to
    // keep.
    EXPECT_FALSE(cPicture().openFile(root.filePath("nichtda.png"), false));
}

TEST_F(PictureFolder, OnlyRegularFilesAreDecoded) {
    // A FIFO in the library and outside it, and a link to one: reading would wait for a
    // writer for good.
    ASSERT_EQ(mkfifo(pictures("rohr.png").toLocal8Bit().constData(), 0600), 0);
    // Both special files must exist for the test to mean anything: with a missing path the calls
    // below would fail just because nothing is there.
    ASSERT_TRUE(QFile::link(pictures("rohr.png"), root.filePath("verweis.png")));
    cPicture library;
    library.name = "rohr.png";
    EXPECT_FALSE(library.open());
    EXPECT_EQ(library.pict(), pictNotFound());
    EXPECT_FALSE(cPicture().openFile(root.filePath("verweis.png"), false));
    // A device that delivers bytes without end, so reading up to its end would not return.
    EXPECT_FALSE(cPicture().openFile("/dev/zero", false));
}

// The element only refers to nodes owned by doc, so the caller keeps the document alive while
// using it and finishes with one element before parsing into the same document again.
QDomElement parse(QDomDocument& doc, const QString& xml) {
    EXPECT_TRUE(doc.setContent(xml));
    return doc.documentElement();
}

TEST_F(PictureFolder, BlockStoresLibraryPicturesByNameAndOthersRelativeToTheDocument) {
    writeImage(pictures("A & <B>.png"), 4, 4, Qt::blue);
    cPicture lib;
    lib.name = "A & <B>.png";
    ASSERT_TRUE(lib.open());
    // Holds XML that cPicture does not interpret. It has to come out of save() unescaped and
    // survive the round trip, while the name is escaped.
    lib.xmladd << "<neu x=\"1\">t<i/></neu>";
    const QString doc = root.filePath("Shows/Abend.chsw");
    const QString libBlock = lib.save(doc);
    EXPECT_EQ(libBlock, "<cpicture>\n<name>A &amp; &lt;B&gt;.png</name>\n"
                        "<neu x=\"1\">t<i/></neu>\n</cpicture>\n");

    QDomDocument d;
    cPicture back;
    back.open(parse(d, libBlock), doc);
    EXPECT_EQ(back.name, "A & <B>.png");
    // Reading a block with a plain library name leaves the path empty; the file is looked up at
    // the first pict() call.
    EXPECT_TRUE(back.datei.isEmpty());
    EXPECT_EQ(back.save(doc), libBlock);
    EXPECT_EQ(back.pict().width(), 4);
    EXPECT_TRUE(FakeDialogs::instance().errors.isEmpty());

    writeImage(root.filePath("Fotos/sommer.png"), 6, 6, Qt::red);
    cPicture out;
    ASSERT_TRUE(out.openFile(root.filePath("Fotos/sommer.png"), false));
    const QString outBlock = out.save(doc);
    // The path is written relative to the folder of the document, Shows, hence the "../", and then
    // as Base64. Reading the block with the same document path turns it back into the absolute
    // one.
    EXPECT_TRUE(outBlock.contains(
        "<datei>" + QString::fromLatin1(QByteArray("../Fotos/sommer.png").toBase64()) +
        "</datei>"));
    cPicture outBack;
    outBack.open(parse(d, outBlock), doc);
    EXPECT_EQ(outBack.datei, root.filePath("Fotos/sommer.png"));
    EXPECT_FALSE(outBack.isBibPict);
    EXPECT_EQ(outBack.pict().width(), 6);
}

// An absent or empty datei means a library picture, a filled one a file beside the document, and
// the message differs accordingly.
TEST_F(PictureFolder, BlockReaderReportsPicturesThatCannotBeFound) {
    const QString doc = root.filePath("Abend.chsw");
    const QString gone = QString::fromLatin1(QByteArray("weg.png").toBase64());
    const struct {
        QString xml;
        QString message;
    } cases[] = {
        {"<cpicture><name>fehlt.png</name></cpicture>",
         "Das Bild \"fehlt.png\" wurde nicht in der Bibliothek gefunden!"},
        {"<cpicture><name>../Abend.chsw</name><datei></datei></cpicture>",
         "Das Bild \"../Abend.chsw\" wurde nicht in der Bibliothek gefunden!"},
        {"<cpicture><name>weg.png</name><datei>" + gone + "</datei></cpicture>",
         "Das Bild \"weg.png\" wurde nicht gefunden!"},
    };
    // Creates an empty file; the temporary QFile closes it at the end of the statement. With it in
    // place, "../Abend.chsw" names something that exists, so only the form of the name can be the
    // reason for the error.
    QFile(doc).open(QIODevice::WriteOnly);
    for (const auto& c : cases) {
        FakeDialogs::instance().clear();
        QDomDocument d;
        cPicture p;
        p.open(parse(d, c.xml), doc);
        ASSERT_EQ(FakeDialogs::instance().errors.size(), 1) << c.xml.toStdString();
        EXPECT_EQ(FakeDialogs::instance().errors[0].message, c.message);
        EXPECT_EQ(FakeDialogs::instance().errors[0].detail, c.message);
        EXPECT_EQ(p.pict(), pictNotFound());
    }
}

} // namespace

namespace {

TEST_F(PictureFolder, TakeOverCopiesUnderAFreeNameAndRegistersTheEntry) {
    writeImage(pictures("sommer.png"), 8, 8, Qt::blue); // the name is taken already
    auto held = std::make_shared<cPicture>();
    held->name = "sommer.png";
    App().pictures.insert("sommer.png", held);
    const QString outside = root.filePath("Fotos/sommer.png");
    writeImage(outside, 6, 6, Qt::red);

    FakeDialogs::instance().answerNext(0);
    // Has to be owned by a shared_ptr, since taking it over puts this very pointer into
    // App().pictures.
    auto p = std::make_shared<cPicture>();
    EXPECT_TRUE(p->openFile(outside, true));
    const auto& q = FakeDialogs::instance().questions;
    ASSERT_EQ(q.size(), 1);
    EXPECT_EQ(q[0].explanation,
              "Es wird in den Pictures-Ordner kopiert und steht ihnen direkt zur Verfügung.");
    EXPECT_EQ(q[0].caption0, " ");
    EXPECT_EQ(q[0].caption1, "Abbrechen");
    EXPECT_EQ(q[0].icon, 1);
    EXPECT_TRUE(p->isBibPict);
    // A taken name gets a "0" in front, so the file and the entry already there stay untouched.
    EXPECT_EQ(p->name, "0sommer.png");
    EXPECT_EQ(p->datei, pictures("0sommer.png"));
    EXPECT_EQ(App().pictures.value("0sommer.png"), p);
    EXPECT_EQ(App().pictures.value("sommer.png"), held);
    EXPECT_EQ(p->save(root.filePath("a.chsw")),
              "<cpicture>\n<name>0sommer.png</name>\n</cpicture>\n");
}

TEST_F(PictureFolder, FailedTakeOverKeepsTheOutsideFile) {
    const QString outside = root.filePath("Fotos/x.png");
    writeImage(outside, 6, 6, Qt::red);
    // A folder that does not exist makes the copy fail after the user has agreed. The entry must
    // then stay a usable outside picture and must not be registered.
    App().foPictures = root.filePath("gibtsnicht");
    FakeDialogs::instance().answerNext(0);
    auto p = std::make_shared<cPicture>();
    EXPECT_TRUE(p->openFile(outside, true));
    EXPECT_EQ(FakeDialogs::instance().messages,
              QStringList{"Die Datei konnte nicht kopiert werden."});
    EXPECT_FALSE(p->isBibPict);
    EXPECT_EQ(p->datei, outside);
    EXPECT_TRUE(App().pictures.isEmpty());
}

} // namespace
