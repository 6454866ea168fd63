/*
 * Checks an item that shows the pictures of a folder tree as steps, using real folders in a
 * temporary directory. A test lays out files, points a csPictFolder at them through datei, and
 * looks at the step list, the count and the picture that draw leaves in p. The item keeps both its
 * walk and its loaded picture between calls, so the order of calls matters: new files count only
 * after beginDisplay or a change of folder, and a file that fails to load shortens the list from
 * then on. Saving, reading and copying are checked as well.
 */
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "display/cDisplay.h"
#include "display/cShowDrawParams.h"
#include "slides/cSTitle.h"
#include "slides/cSVorlContent.h"
#include "slides/csPictFolder.h"
#include "support/DomParse.h"
#include "support/FakeDialogs.h"
#include "support/PictureFolder.h"

namespace {

struct SlideShowFolder : ::testing::Test {
    // These three are initialised in the order they are declared, each from the one before, so
    // they must not be reordered.
    QTemporaryDir tmp;
    QDir root{tmp.path()};
    // Only a path: the folder comes into being with the first file a test puts into it, or not at
    // all.
    QString show = root.filePath("Show");

    QString path(const QString& relative) const { return show + "/" + relative; }
    void picture(const QString& relative, const QColor& colour = Qt::red) const {
        PictureFolder::writeImage(path(relative), 6, 4, colour, "PNG");
    }
    // Makes a file the walk lists but no picture can be loaded from, whatever its name says.
    void text(const QString& relative) const {
        QDir().mkpath(QFileInfo(path(relative)).absolutePath());
        QFile f(path(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kein Bild");
    }
    csPictFolder folder() const {
        csPictFolder f;
        f.datei = show;
        return f;
    }
    // The list goes in with one entry, which is removed afterwards. If the item replaced the list
    // instead of appending to it, the first step would be lost and the comparison would fail.
    static QStringList steps(csPictFolder& f) {
        QStringList list{"vorher"};
        f.appendSchrittListe(list);
        list.removeFirst();
        return list;
    }
};

TEST_F(SlideShowFolder, WalksDepthFirstPassingOverHiddenEntries) {
    picture("a.png");
    picture("m/c.png");
    picture("m/.versteckt.png");
    picture(".geheim/x.png");
    picture("m/n/o/tief.png");
    picture("z.png");
    csPictFolder f = folder();
    // Six files, of which the hidden one and the one in the hidden folder are left out. A folder's
    // contents stand where its name sorts, so m comes between a.png and z.png.
    EXPECT_EQ(f.gibAnzahlFolien(), 4);
    EXPECT_EQ(steps(f), (QStringList{"a.png", "c.png", "tief.png", "z.png"}));
    EXPECT_EQ(f.gibName(), "Show");

    // The walk is held until the item is shown again or the folder changes.
    picture("b.png");
    // b.png exists by now but is not counted before beginDisplay.
    EXPECT_EQ(f.gibAnzahlFolien(), 4);
    QImage img(10, 10, QImage::Format_RGB32);
    QPainter g(&img);
    cDisplay d(&g);
    f.beginDisplay(d);
    EXPECT_EQ(f.gibAnzahlFolien(), 5);
    EXPECT_EQ(steps(f)[1], "b.png");
    picture("anderer/x.png");
    // Setting another folder is enough for a new walk; no beginDisplay is needed here.
    f.datei = path("anderer");
    EXPECT_EQ(steps(f), QStringList{"x.png"});
}

TEST_F(SlideShowFolder, OnlyRegularFilesAndFoldersAreWalked) {
    picture("a.png");
    // Opening a FIFO for reading waits for a writer, so taking it for a picture could hang the
    // drawing.
    ASSERT_EQ(mkfifo(path("b-fifo.png").toLocal8Bit().constData(), 0600), 0);
    // A link counts as what it points to: this one is passed over, while the link to a.png is a
    // step of its own.
    ASSERT_TRUE(QFile::link(path("b-fifo.png"), path("c-link.png")));
    ASSERT_TRUE(QFile::link(path("a.png"), path("d-link.png")));
    csPictFolder f = folder();
    EXPECT_EQ(steps(f), (QStringList{"a.png", "d-link.png"}));
    QImage img(10, 10, QImage::Format_RGB32);
    QPainter g(&img);
    cDisplay d(&g);
    cSObject box;
    f.draw(d, 1, 1, &box, 1, nullptr);
    ASSERT_TRUE(f.p);
    EXPECT_EQ(f.p->displayname(), "d-link.png");
}

TEST_F(SlideShowFolder, ATreeBeyondTheEntryBoundIsRefusedWithANotice) {
    QDir().mkpath(path("viele"));
    for (int i = 0; i < csPictFolder::MaxEntries; ++i) {
        // Empty files will do, because the walk goes by the entries and does not load them.
        QFile f(path(QString("viele/%1.png").arg(i)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The tree now has the 10000 files, their folder and a.png, two entries more than the bound.
    picture("a.png");
    csPictFolder f = folder();
    EXPECT_EQ(f.gibAnzahlFolien(), 0);
    EXPECT_TRUE(steps(f).isEmpty());
    // The count and the steps were both asked for, yet the notice comes once, as the refused walk
    // is kept too.
    ASSERT_EQ(FakeDialogs::instance().errors.size(), 1);
    EXPECT_EQ(FakeDialogs::instance().errors[0].message,
              QString("Der Diaschau-Ordner \"%1\" enthält mehr als 10000 Dateien und Ordner und "
                      "wird nicht gezeigt!")
                  .arg(show));
    // Within the bound the same tree is shown.
    QFile::remove(path("viele/0.png"));
    // With two files gone, 9998 files, the folder and a.png make exactly 10000 entries, which is
    // still allowed. The steps are the 9998 files and a.png.
    QFile::remove(path("viele/1.png"));
    QImage img(10, 10, QImage::Format_RGB32);
    QPainter g(&img);
    cDisplay d(&g);
    // Drops the refused walk. Without it the item would go on reporting no steps.
    f.beginDisplay(d);
    EXPECT_EQ(f.gibAnzahlFolien(), csPictFolder::MaxEntries - 2 + 1);
}

TEST_F(SlideShowFolder, WithoutAUsableFolderThereAreNoSteps) {
    QDir().mkpath(show);
    csPictFolder empty = folder();
    csPictFolder none;
    csPictFolder missing;
    missing.datei = root.filePath("fehlt");
    QFile file(root.filePath("datei.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    csPictFolder aFile;
    aFile.datei = file.fileName();
    QImage img(50, 50, QImage::Format_RGB32);
    QPainter g(&img);
    cDisplay d(&g);
    cSObject box;
    // An empty folder, no folder set, a path that does not exist and a path to a file all have to
    // behave alike, and draw must cope with having no picture.
    for (csPictFolder* f : {&empty, &none, &missing, &aFile}) {
        EXPECT_EQ(f->gibAnzahlFolien(), 0);
        EXPECT_TRUE(steps(*f).isEmpty());
        EXPECT_FALSE(f->draw(d, 1, 1, &box, 0, nullptr));
        EXPECT_FALSE(f->p);
    }
    EXPECT_EQ(none.gibName(), "");
}

TEST_F(SlideShowFolder, SymbolicLinkLoopsAreWalkedOnce) {
    picture("a.png");
    picture("sub/b.png");
    ASSERT_TRUE(QFile::link(show, path("sub/zurueck")));       // to the slide show's folder
    ASSERT_TRUE(QFile::link(path("sub"), path("sub/selbst"))); // to its own folder
    csPictFolder f = folder();
    // Both links lead back to folders already walked. Followed again, they would list the same
    // pictures several times over.
    EXPECT_EQ(f.gibAnzahlFolien(), 2);
    EXPECT_EQ(steps(f), (QStringList{"a.png", "b.png"}));
}

TEST_F(SlideShowFolder, DepthIsCapped) {
    // The first picture lies exactly MaxDepth folders down and is still reached; the folder x
    // below it is one too many.
    QString deep;
    for (int i = 0; i < csPictFolder::MaxDepth; ++i)
        deep += QString("d%1/").arg(i);
    picture(deep + "erreicht.png");
    picture(deep + "x/zu-tief.png");
    csPictFolder f = folder();
    EXPECT_EQ(steps(f), QStringList{"erreicht.png"});
}

TEST_F(SlideShowFolder, UnreadableFilesGoOnTheSkipListAndTheNextTakesTheirStep) {
    picture("a.png", Qt::red);
    text("readme.txt");
    picture("z.png", Qt::blue);
    csPictFolder f = folder();
    // The text file counts as a step until something tries to load it.
    EXPECT_EQ(f.gibAnzahlFolien(), 3);
    QImage img(100, 100, QImage::Format_RGB32);
    QPainter g(&img);
    cDisplay d(&g);
    cSObject box; // no placeholder: nothing drawn, the picture is still searched
    // Step 1 is readme.txt at first. It fails and goes on the skip list, z.png moves up to step 1
    // and is loaded in the same call.
    EXPECT_FALSE(f.draw(d, 1, 1, &box, 1, nullptr));
    ASSERT_TRUE(f.p);
    EXPECT_EQ(f.p->displayname(), "z.png");
    // Holds the loaded step counted from one, so step 1 is stored as 2.
    EXPECT_EQ(f.letzterschritt, 2);
    // Entries are paths below the slide show's folder with a leading slash, and they are looked up
    // without regard to case.
    EXPECT_EQ(f.noImage, QStringList{"/readme.txt"});
    EXPECT_TRUE(f.isinNoImageList("/README.TXT"));
    EXPECT_EQ(f.gibAnzahlFolien(), 2);
    EXPECT_EQ(steps(f), (QStringList{"a.png", "z.png"}));
    // The same step again keeps the picture; a step beyond the count drops it.
    const cPicturePtr held = f.p;
    f.draw(d, 1, 1, &box, 1, nullptr);
    EXPECT_EQ(f.p, held);
    // Two steps are left, so step 2 is past the end.
    EXPECT_FALSE(f.draw(d, 1, 1, &box, 2, nullptr));
    EXPECT_FALSE(f.p);
    EXPECT_EQ(f.letzterschritt, 2);

    // The draw parameters say which of the item's steps is the object's first.
    picture("sub/b.png", Qt::green);
    // The new walk finds sub/b.png, while the skip list stays, so the steps are a.png, b.png and
    // z.png.
    f.beginDisplay(d);
    cShowDrawParams params;
    params.stp = 3;
    // Step 4 of the item is 4 - 3 = 1 within the folder, which is b.png.
    f.draw(d, 1, 1, &box, 4, &params);
    ASSERT_TRUE(f.p);
    EXPECT_EQ(f.p->displayname(), "b.png");
    EXPECT_EQ(f.noImage, QStringList{"/readme.txt"});
}

TEST_F(SlideShowFolder, AStepLoadsOnceForTheTitleAndTheContentBox) {
    picture("a.png", Qt::red);
    picture("b.png", Qt::blue);
    csPictFolder f = folder();
    cSVorlContent content;
    content.realwidth = 100;
    content.realheight = 100;
    cSTitle title;
    title.y = 80;
    title.realwidth = 100;
    title.realheight = 20;
    title.size = 30;
    cSObject other;
    QImage img(100, 100, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter g(&img);
    cDisplay d(&g);
    EXPECT_TRUE(f.draw(d, 1, 1, &title, 1, nullptr));
    ASSERT_TRUE(f.p);
    // Keeps the first picture alive, so a picture loaded later cannot get the same address and the
    // pointer comparisons stay meaningful.
    const cPicturePtr loaded = f.p;
    EXPECT_EQ(loaded->displayname(), "b.png");
    EXPECT_TRUE(f.draw(d, 1, 1, &content, 1, nullptr));
    EXPECT_EQ(f.p, loaded);
    // The point lies above the title, which begins at 80, so it shows the picture alone.
    EXPECT_EQ(img.pixel(50, 40), qRgb(0, 0, 255)); // stretched over the content box
    EXPECT_FALSE(f.drawPreview(d, 1, 1, &other, 1, nullptr));
    EXPECT_EQ(f.p, loaded);
    // Another step loads anew, and coming back loads again.
    f.draw(d, 1, 1, &content, 0, nullptr);
    EXPECT_EQ(img.pixel(50, 40), qRgb(255, 0, 0));
    f.draw(d, 1, 1, &content, 1, nullptr);
    EXPECT_NE(f.p, loaded);
    EXPECT_EQ(f.p->displayname(), "b.png");
}

TEST_F(SlideShowFolder, FilesInSubFoldersAreSkippedByTheirRelativeName) {
    text("s/kaputt.png");
    picture("t.png");
    csPictFolder f = folder();
    QImage img(10, 10, QImage::Format_RGB32);
    QPainter g(&img);
    cDisplay d(&g);
    cSObject box;
    f.draw(d, 1, 1, &box, 0, nullptr);
    // The sub-folder is part of the entry, so a file of the same name elsewhere in the tree is not
    // skipped with it.
    EXPECT_EQ(f.noImage, QStringList{"/s/kaputt.png"});
    ASSERT_TRUE(f.p);
    EXPECT_EQ(f.p->displayname(), "t.png");
}

TEST_F(SlideShowFolder, BlockRoundTripsRelativeToTheDocumentAndKeepsUnknownElements) {
    picture("a & b.png");
    // The document lies in a folder beside Show, so the reference is ../Show, written in Base64.
    // Only the path matters; the document itself is not created.
    const QString doc = root.filePath("Shows/Abend.chsw");
    csPictFolder f = folder();
    f.scaleproportional = true;
    f.itemname = "Dia";
    // The item and its picture base each keep their own unknown elements, and each list is written
    // at the end of its own block.
    f.xmladd << "<spaeter a=\"1\">x</spaeter>";
    f.cSPicture::xmladd << "<zoom>3</zoom>";
    const QString first = f.save(doc);
    const QString ref = QString::fromLatin1(QByteArray("../Show").toBase64());
    EXPECT_TRUE(first.startsWith("<cspictfolder>\n<name>Show</name>\n<datei>" + ref +
                                 "</datei>\n<cspicture>\n"))
        << first.toStdString();
    EXPECT_FALSE(first.contains("<pict>"));
    EXPECT_TRUE(first.endsWith("<zoom>3</zoom>\n</cspicture>\n<spaeter a=\"1\">x</spaeter>\n"
                               "</cspictfolder>\n"));

    QDomDocument d;
    csPictFolder back;
    back.open(parse(d, first), doc);
    EXPECT_FALSE(d.documentElement().hasChildNodes());
    // The path that was read back may contain .. or links, so both sides are resolved before they
    // are compared.
    EXPECT_EQ(QFileInfo(back.datei).canonicalFilePath(), QFileInfo(show).canonicalFilePath());
    EXPECT_EQ(back.name, "Show");
    EXPECT_TRUE(back.scaleproportional);
    EXPECT_EQ(back.itemname, "Dia");
    EXPECT_EQ(back.gibAnzahlFolien(), 1);
    EXPECT_EQ(back.save(doc), first);
    EXPECT_TRUE(FakeDialogs::instance().errors.isEmpty());

    // Element names in any case; an empty name keeps the field.
    csPictFolder mixed;
    mixed.name = "alt";
    mixed.open(parse(d, "<CSPictFolder><NAME></NAME><Datei>" + ref + "</Datei></CSPictFolder>"),
               doc);
    EXPECT_EQ(mixed.name, "alt");
    EXPECT_EQ(mixed.gibAnzahlFolien(), 1);
}

TEST_F(SlideShowFolder, MissingFolderIsReportedAndOnlyItsNameIsWrittenBack) {
    csPictFolder f;
    QDomDocument d;
    // There is a name but no reference, so the report uses the name. The picture settings inside
    // are still read, as scalebig shows.
    f.open(parse(d, "<cspictfolder><name>Urlaub &amp; Reise</name>"
                    "<cspicture><scalebig>0</scalebig></cspicture></cspictfolder>"),
           root.filePath("a.chsw"));
    ASSERT_EQ(FakeDialogs::instance().errors.size(), 1);
    const QString m = "Der Diaschau-Ordner \"Urlaub & Reise\" wurde nicht gefunden!";
    EXPECT_EQ(FakeDialogs::instance().errors[0].message, m);
    EXPECT_EQ(FakeDialogs::instance().errors[0].detail, m);
    EXPECT_FALSE(f.scalebig);
    const QString saved = f.save(root.filePath("a.chsw"));
    EXPECT_TRUE(saved.startsWith("<cspictfolder>\n<name>Urlaub &amp; Reise</name>\n<cspicture>"));
    EXPECT_FALSE(saved.contains("<datei>"));

    // A reference to a folder that is gone is reported and written back as it is.
    const QString gone = QString::fromLatin1(QByteArray("Weg").toBase64());
    csPictFolder g;
    g.open(parse(d, "<cspictfolder><datei>" + gone + "</datei></cspictfolder>"),
           root.filePath("a.chsw"));
    EXPECT_EQ(FakeDialogs::instance().errors.size(), 2);
    // Keeping the unresolved reference means that saving the show while the folder is away does
    // not lose the link to it.
    EXPECT_TRUE(g.save(root.filePath("a.chsw")).contains("<datei>" + gone + "</datei>"));
    // Another element is ignored without a report.
    g.open(parse(d, "<cspicture/>"), {});
    EXPECT_EQ(FakeDialogs::instance().errors.size(), 2);
}

TEST_F(SlideShowFolder, CopySharesFolderAndPictureButNotNameOrKeptElements) {
    picture("a.png");
    text("b.txt");
    csPictFolder f = folder();
    f.name = "gelesen";
    f.xmladd << "<x/>";
    f.scalesmall = false;
    QImage img(10, 10, QImage::Format_RGB32);
    QPainter g(&img);
    cDisplay d(&g);
    cSObject box;
    f.draw(d, 1, 1, &box, 1, nullptr); // b.txt fails, nothing follows
    // Step 0 is drawn last, so a.png is held when the copy is made, after b.txt has gone on the
    // skip list.
    f.draw(d, 1, 1, &box, 0, nullptr);
    ASSERT_TRUE(f.p);
    const auto c = std::dynamic_pointer_cast<csPictFolder>(f.copy());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->datei, f.datei);
    // The same picture object and not a second load; the copy takes over the step and the skip
    // list with it.
    EXPECT_EQ(c->p, f.p);
    EXPECT_EQ(c->letzterschritt, 1);
    EXPECT_EQ(c->noImage, QStringList{"/b.txt"});
    EXPECT_FALSE(c->scalesmall);
    EXPECT_EQ(c->name, "");
    EXPECT_TRUE(c->xmladd.isEmpty());
}

} // namespace
