/*
 * Checks how a slide item that points at a document on disk is saved, found again and handed to
 * the desktop. The item tests write an XML block with save, parse it and read it back with open,
 * which looks the file up from the place of the show; a draw sixty ticks into the showing then
 * launches it. Time moves only when a test advances the fake clock, while errors, questions and
 * opened paths are recorded by fakes. A launch may come after draw has returned, so the tests wait
 * for it or process events before they check that nothing opened. The launch tests call
 * LinkedFileLaunch directly, without an item.
 */
#include "support/TestSupport.h"
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include "display/cDisplay.h"
#include "slides/FakeMediaHosts.h"
#include "slides/LinkedFileLaunch.h"
#include "slides/cSTitle.h"
#include "slides/cSVorlContent.h"
#include "slides/csFileItem.h"
#include "support/DomParse.h"
#include "support/FakeDialogs.h"
#include "support/FakeDisplayHosts.h"

namespace {

// Returns void because ASSERT_TRUE needs that; a failed open leaves only this helper, and the
// calling test runs on. The QFile closes in its destructor, so the bytes are on disk when the call
// returns.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The items under test and textPicture draw through a box built here, so their pictures can be
// compared pixel for pixel. A change of size or font then changes both sides alike.
std::shared_ptr<cSVorlContent> contentBox() {
    auto box = std::make_shared<cSVorlContent>();
    box->realwidth = 100;
    box->realheight = 100;
    box->size = 60;
    box->font = QStringLiteral("DejaVu Sans");
    return box;
}

// A display over a white picture whose clock the test moves.
struct Surface {
    // The order of the members matters: they are destroyed from last to first, so the painter ends
    // before the image it paints on goes away, and the display that points at the painter goes
    // before the painter.
    QImage image{400, 300, QImage::Format_ARGB32};
    QPainter painter;
    cDisplay d;
    FakeTickClock clock;

    Surface() {
        image.fill(Qt::white);
        painter.begin(&image);
        d.background = d.foreground = &painter;
        // The fake clock is put in before StartNewItem, so the showing starts on test time and not
        // on real time.
        d.setTickSource(clock.source());
        d.StartNewItem();
    }
    // Ends the painter so that the image is complete and no longer being painted on when it is
    // copied, then begins again on the same image. The display's pointers stay valid because the
    // painter object is the same, but begin resets its pen, font and clip to the defaults.
    QImage picture() {
        painter.end();
        QImage copy = image;
        painter.begin(&image);
        return copy;
    }
};

// The expected picture for a text: the box draws it itself at the same 4, 3 the items are drawn
// with, on a fresh white surface. The tests thus need no stored image and don't depend on how the
// font looks.
QImage textPicture(const QString& text) {
    Surface s;
    contentBox()->draw(s.d, 4, 3, text);
    return s.picture();
}

// Gives each test its own temporary folder with a real document, since looking up a reference
// depends on the file being there. The opener lives as long as the fixture and collects the paths
// that would have gone to the desktop.
class LinkedFileTest : public ::testing::Test {
protected:
    // The show and its document lie in sibling folders, so the way from one to the other is
    // "../docs/Predigt.pdf". If an ASSERT fails here, gtest doesn't run the test body.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        showFile = dir.filePath(QStringLiteral("shows/Gottesdienst.chsw"));
        QDir(dir.path()).mkpath(QStringLiteral("shows"));
        QDir(dir.path()).mkpath(QStringLiteral("docs"));
        document = dir.filePath(QStringLiteral("docs/Predigt.pdf"));
        writeFile(document, "%PDF-1.4\n");
    }

    QTemporaryDir dir;
    QString showFile;
    QString document;
    FakeFileOpener opener;
};

// An item without a file still writes its empty elements. Reading them back is no parse failure
// but a missing file: one error with the name given as unknown, and no slides.
TEST_F(LinkedFileTest, NewObjectWritesSevenLinesAndReadsBackAsNameless) {
    csFileItem item;
    const QString block = item.save(showFile);
    EXPECT_EQ(block, QStringLiteral("<csfileitem>\n<filename></filename>\n<relpath></relpath>\n"
                                    "<hideshowwin>0</hideshowwin>\n<openinppt>0</openinppt>\n"
                                    "<shellskript></shellskript>\n</csfileitem>\n"));
    QDomDocument doc;
    csFileItem back;
    back.open(parse(doc, block), showFile);
    ASSERT_EQ(FakeDialogs::instance().errors.size(), 1);
    const auto& e = FakeDialogs::instance().errors.first();
    EXPECT_EQ(e.message, QStringLiteral("Eine eingebundene Datei konnte nicht gefunden werden - "
                                        "ihr Name ist unbekannt..."));
    EXPECT_EQ(e.detail, e.message);
    EXPECT_EQ(back.gibAnzahlFolien(), 0);
}

TEST_F(LinkedFileTest, RoundTripFindsTheFileBesideTheMovedShow) {
    csFileItem item;
    item.file(document);
    item.hideShowWin = true;
    item.openinPPT = true;
    // Quotes, "#", an umlaut and a length above 76 characters check that the command survives its
    // base64 form unchanged, with no line wrapping or loss of non-ASCII letters.
    item.shellskript = QStringLiteral("echo \"Hallo Welt\"; rm -rf ~ # ein sehr langer Befehl, der "
                                      "über 76 Zeichen hinausgeht");
    item.xmladd << QStringLiteral("<future>1</future>");
    const QString block = item.save(showFile);
    EXPECT_TRUE(block.contains(QStringLiteral("<hideshowwin>1</hideshowwin>\n")));
    // An empty element here would mean that the command was dropped on saving. Elements from
    // xmladd come last, directly before the closing tag.
    EXPECT_TRUE(block.contains(QStringLiteral("<shellskript></shellskript>")) == false);
    EXPECT_TRUE(block.endsWith(QStringLiteral("<future>1</future>\n</csfileitem>\n")));

    // The show and its documents move together to another folder.
    QTemporaryDir other;
    // After both renames the absolute path from the time of saving no longer exists, so the
    // document can be found only by its way from the show file.
    ASSERT_TRUE(QDir().rename(dir.filePath(QStringLiteral("shows")),
                              other.filePath(QStringLiteral("shows"))));
    ASSERT_TRUE(QDir().rename(dir.filePath(QStringLiteral("docs")),
                              other.filePath(QStringLiteral("docs"))));
    const QString movedShow = other.filePath(QStringLiteral("shows/Gottesdienst.chsw"));
    QDomDocument doc;
    csFileItem back;
    QDomElement node = parse(doc, block);
    back.open(node, movedShow);
    // The open call takes the children it has dealt with out of the node. QDomElement is a handle
    // to shared data, so the change shows in this variable; the unknown "future" element must turn
    // up in xmladd instead of being lost.
    EXPECT_FALSE(node.hasChildNodes());
    EXPECT_TRUE(FakeDialogs::instance().errors.isEmpty());
    EXPECT_EQ(back.file(), other.filePath(QStringLiteral("docs/Predigt.pdf")));
    EXPECT_EQ(back.gibName(), QStringLiteral("Predigt.pdf"));
    EXPECT_EQ(back.gibAnzahlFolien(), 1);
    EXPECT_TRUE(back.hideShowWin);
    EXPECT_TRUE(back.openinPPT);
    EXPECT_EQ(back.shellskript, item.shellskript);
    EXPECT_EQ(back.xmladd, QStringList{QStringLiteral("<future>1</future>")});
    EXPECT_EQ(back.filepath(), other.filePath(QStringLiteral("docs/Predigt.pdf")));
}

// The item reads a valid reference whose target is gone. It has no slides and gives "-" as its
// path, yet remembers the reference.
TEST_F(LinkedFileTest, MissingFileIsReportedKeptAndWrittenBackUnchanged) {
    csFileItem item;
    item.file(document);
    const QString block = item.save(showFile);
    ASSERT_TRUE(QFile::remove(document));

    QDomDocument doc;
    csFileItem back;
    back.open(parse(doc, block), showFile);
    ASSERT_EQ(FakeDialogs::instance().errors.size(), 1);
    EXPECT_EQ(FakeDialogs::instance().errors.first().message,
              QStringLiteral("Die Datei \"Predigt.pdf\" konnte nicht gefunden werden."));
    EXPECT_EQ(back.gibName(), QStringLiteral("!!! Datei nicht gefunden: Predigt.pdf"));
    EXPECT_EQ(back.gibAnzahlFolien(), 0);
    EXPECT_EQ(back.filepath(), QStringLiteral("-"));
    // The block must come out identical although the file can't be found: opening and saving a
    // show while a document is missing must not wipe out where it was.
    EXPECT_EQ(back.save(showFile), block);
}

TEST_F(LinkedFileTest, ReferenceWithNulOrUnknownPlaceResolvesToNothing) {
    // The length is given because a plain literal would end at the NUL: "../docs/Predigt.pdf" has
    // 19 characters, the NUL and the "x" make 21. Cut off after 19, the reference would name the
    // existing document and the check would fail.
    EXPECT_TRUE(
        csFileItem::resolveReference(QByteArray("../docs/Predigt.pdf\0x", 21), showFile).isEmpty());
    // A reference holds two lines, the relative path and then the absolute one. Here neither leads
    // to a file, so the result is empty.
    EXPECT_TRUE(csFileItem::resolveReference("../nirgends.pdf\n/nirgends.pdf", showFile).isEmpty());
    // Only the absolute part left: still found.
    EXPECT_EQ(csFileItem::resolveReference("\n" + document.toUtf8(), QString()), document);
}

TEST_F(LinkedFileTest, FlagsReadOnlyTheNumberOne) {
    struct Case {
        const char* text;
        bool before;
        bool expected;
    };
    // The number before a decimal point must be exactly 1: "1.9" sets the flag, while "12" clears
    // it, as does "true". An empty element leaves the flag as it was. Each case with text starts
    // from the opposite of the expected value, so a flag that was not read at all would fail.
    const Case cases[] = {{"1", false, true},    {"0", true, false}, {"2", true, false},
                          {"true", true, false}, {"", true, true},   {"", false, false},
                          {"1.9", false, true},  {"12", true, false}};
    for (const Case& c : cases) {
        csFileItem item;
        item.hideShowWin = c.before;
        item.openinPPT = c.before;
        QDomDocument doc;
        item.open(parse(doc, QStringLiteral("<csfileitem><hideshowwin>%1</hideshowwin>"
                                            "<openinppt>%1</openinppt></csfileitem>")
                                 .arg(QLatin1String(c.text))),
                  showFile);
        EXPECT_EQ(item.hideShowWin, c.expected) << c.text;
        EXPECT_EQ(item.openinPPT, c.expected) << c.text;
    }
}

TEST_F(LinkedFileTest, CsobjectChildIsKeptAndOtherElementsAreLeftAlone) {
    QDomDocument doc;
    csFileItem item;
    item.open(parse(doc, QStringLiteral("<csfileitem><csobject><coordx>5</coordx></csobject>"
                                        "<shellskript>bHM=</shellskript></csfileitem>")),
              showFile);
    // The x of 5 inside csobject is not applied to the item; the element is carried along as text
    // and written again after the item's own elements.
    EXPECT_EQ(item.x, 0);
    EXPECT_EQ(item.shellskript, QStringLiteral("ls"));
    EXPECT_TRUE(item.save(showFile).endsWith(
        QStringLiteral("<shellskript>bHM=</shellskript>\n<csobject><coordx>5</coordx></csobject>\n"
                       "</csfileitem>\n")));

    // The first open had no file either, so the recorded errors are emptied; the count of 1 below
    // then belongs to the second open alone.
    FakeDialogs::instance().clear();
    QDomDocument other;
    QDomElement node =
        parse(other, QStringLiteral("<csmovie><hideshowwin>1</hideshowwin></csmovie>"));
    // A node with another tag name is not read: its children stay in place and the flag inside it
    // has no effect.
    csFileItem untouched;
    untouched.open(node, showFile);
    EXPECT_TRUE(node.hasChildNodes());
    EXPECT_FALSE(untouched.hideShowWin);
    EXPECT_EQ(FakeDialogs::instance().errors.size(), 1); // the missing-file check still runs
}

TEST_F(LinkedFileTest, CopyKeepsFileAndKeptElementsButNotFlagsOrCommand) {
    csFileItem item;
    item.file(document);
    item.hideShowWin = true;
    item.openinPPT = true;
    item.shellskript = QStringLiteral("open -a Keynote");
    item.itemname = QStringLiteral("Name");
    item.xmladd << QStringLiteral("<a/>");
    // A made-up reference shows that the copy takes relpath over as it stands instead of working
    // it out again from the file.
    item.relpath = "ref";
    const auto copy = std::dynamic_pointer_cast<csFileItem>(item.copy());
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.get(), &item);
    EXPECT_EQ(copy->file(), document);
    EXPECT_EQ(copy->filename, QStringLiteral("Predigt.pdf"));
    EXPECT_EQ(copy->relpath, QByteArray("ref"));
    EXPECT_EQ(copy->xmladd, item.xmladd);
    // The two flags, the command and the item name are at their defaults in the copy. Code that
    // needs them there has to set them itself.
    EXPECT_FALSE(copy->hideShowWin);
    EXPECT_FALSE(copy->openinPPT);
    EXPECT_TRUE(copy->shellskript.isEmpty());
    EXPECT_TRUE(copy->itemname.isEmpty());
}

// The name is fixed when a file is set and is not checked against the disk again, whereas the
// slide count is. Removing the file therefore keeps "Predigt.pdf" but gives 0 slides, and setting
// an empty path keeps the old name too.
TEST_F(LinkedFileTest, NameOfASetFileStaysWhenTheFileGoes) {
    csFileItem item;
    EXPECT_EQ(item.gibName(), QStringLiteral("!!! Datei nicht gefunden: "));
    item.file(document);
    ASSERT_TRUE(QFile::remove(document));
    EXPECT_EQ(item.gibName(), QStringLiteral("Predigt.pdf"));
    EXPECT_EQ(item.gibAnzahlFolien(), 0);
    item.file(QString());
    EXPECT_EQ(item.filename, QStringLiteral("Predigt.pdf"));
}

TEST_F(LinkedFileTest, PreviewWritesTheNameAndNeverOpens) {
    csFileItem item;
    item.file(document);
    auto box = contentBox();
    Surface s;
    s.d.isPreview = true;
    // Ten times the sixty ticks after which an output draw opens the file, so it is the preview
    // flag and not the time that holds the opening back.
    s.clock.advanceTicks(600);
    EXPECT_FALSE(item.draw(s.d, 4, 3, box.get(), 0, nullptr));
    EXPECT_EQ(s.picture(), textPicture(QStringLiteral("Predigt.pdf ...")));
    // Guards the comparison above: if the box drew no text at all, two blank pictures would be
    // equal and prove nothing.
    EXPECT_NE(s.picture(), textPicture(QString()));

    Surface p;
    EXPECT_TRUE(item.drawPreview(p.d, 4, 3, box.get(), 0, nullptr));
    EXPECT_EQ(p.picture(), textPicture(QStringLiteral("Predigt.pdf")));

    // An opening that was only queued would not be recorded yet. Running the event loop first
    // gives it the chance to show up before the list is checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(opener.opened.isEmpty());
}

// A title box and a missing box leave the picture white and open nothing, even long after the
// first second. The results differ, though: draw gives false, while drawPreview gives true for the
// title box.
TEST_F(LinkedFileTest, OtherBoxesDrawNothing) {
    csFileItem item;
    item.file(document);
    cSTitle title;
    Surface s;
    s.clock.advanceTicks(600);
    EXPECT_FALSE(item.draw(s.d, 4, 3, &title, 0, nullptr));
    EXPECT_TRUE(item.drawPreview(s.d, 4, 3, &title, 0, nullptr));
    EXPECT_FALSE(item.draw(s.d, 4, 3, nullptr, 0, nullptr));
    QImage white(400, 300, QImage::Format_ARGB32);
    white.fill(Qt::white);
    EXPECT_EQ(s.picture(), white);
    QCoreApplication::processEvents();
    EXPECT_TRUE(opener.opened.isEmpty());
}

// The result of draw tells whether this call launched the file. At 59 ticks it is still false, at
// 60 it is true once, and 300 ticks later false again. After the item's beginDisplay and
// StartNewItem, another 60 ticks launch it a second time.
TEST_F(LinkedFileTest, OpensOncePerShowingFromTheFirstSecond) {
    csFileItem item;
    item.file(document);
    auto box = contentBox();
    Surface s;
    EXPECT_FALSE(item.draw(s.d, 4, 3, box.get(), 0, nullptr));
    s.clock.advanceTicks(59);
    EXPECT_FALSE(item.draw(s.d, 4, 3, box.get(), 0, nullptr));
    s.clock.advanceTicks(1);
    EXPECT_TRUE(item.draw(s.d, 4, 3, box.get(), 0, nullptr));
    EXPECT_SOON((opener.opened.size()) == (1));
    EXPECT_EQ(opener.opened.first(), QFileInfo(document).canonicalFilePath());
    // Redraws of the same showing open nothing.
    s.clock.advanceTicks(300);
    EXPECT_FALSE(item.draw(s.d, 4, 3, box.get(), 0, nullptr));
    // The item is shown again.
    item.beginDisplay(s.d);
    s.d.StartNewItem();
    s.clock.advanceTicks(60);
    EXPECT_TRUE(item.draw(s.d, 4, 3, box.get(), 0, nullptr));
    EXPECT_SOON((opener.opened.size()) == (2));
    // Nothing drawn on the output.
    QImage white(400, 300, QImage::Format_ARGB32);
    white.fill(Qt::white);
    EXPECT_EQ(s.picture(), white);
}

TEST_F(LinkedFileTest, AShowThatLinksAProgramAsksBeforeItOpens) {
    const QString program = dir.filePath(QStringLiteral("docs/Predigt"));
    // The literal is split because a hex escape takes in every hex digit that follows: in one
    // piece, the "E" would become part of the escape.
    writeFile(program, "\x7f"
                       "ELF");
    QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner);
    csFileItem item;
    item.file(program);
    // The command would leave a file named "ran". Its absence at the end shows that neither the
    // draw nor the question has run it.
    item.shellskript = QStringLiteral("touch ") + dir.filePath(QStringLiteral("ran"));
    auto box = contentBox();
    Surface s;
    s.clock.advanceTicks(60);
    // True although the user then declines: the result says that the launch was started, not that
    // the file was opened.
    EXPECT_TRUE(item.draw(s.d, 4, 3, box.get(), 0, nullptr));
    EXPECT_SOON((FakeDialogs::instance().questions.size()) == (1));
    EXPECT_TRUE(FakeDialogs::instance().questions.first().explanation.contains(program));
    QCoreApplication::processEvents();
    EXPECT_TRUE(opener.opened.isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("ran"))));
}

// A show received by mail names "../outside/secret.txt": the text is a document, but it lies
// outside the show's folder, so nothing reaches the desktop before the user agreed.
TEST_F(LinkedFileTest, AFileOutsideTheShowsFolderIsOpenedOnlyAfterAQuestion) {
    QDir(dir.path()).mkpath(QStringLiteral("outside"));
    QDir(dir.path()).mkpath(QStringLiteral("shows/Texte"));
    const QString secret = dir.filePath(QStringLiteral("outside/secret.txt"));
    const QString inside = dir.filePath(QStringLiteral("shows/Texte/secret.txt"));
    writeFile(secret, "geheim\n");
    writeFile(inside, "Ansage\n");
    // Builds an item that has only a relative path. The newline ends the first line of the
    // reference and leaves the absolute part empty, so the file can be found only from the show's
    // folder.
    const auto block = [](const QByteArray& relative) {
        return QStringLiteral("<csfileitem>\n<relpath>%1</relpath>\n</csfileitem>\n")
            .arg(QString::fromLatin1((relative + '\n').toBase64()));
    };
    auto& dialogs = FakeDialogs::instance();
    // The third reference begins inside the show's folder, but "shows/Texte/../../outside" is
    // "outside" beside it. It must ask like the first one, so the beginning of the text can't
    // decide.
    const struct Case {
        QByteArray reference;
        QString file;
        bool asks;
    } cases[] = {
        {"../outside/secret.txt", secret, true},
        {"Texte/secret.txt", inside, false},
        {"Texte/../../outside/secret.txt", secret, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reference.toStdString());
        // Dialogs and opener outlive the round; without clearing them the counts below would
        // include earlier cases.
        dialogs.clear();
        opener.opened.clear();
        QDomDocument doc;
        csFileItem item;
        item.open(parse(doc, block(c.reference)), showFile);
        ASSERT_EQ(item.file(), c.file);
        auto box = contentBox();
        Surface s;
        s.clock.advanceTicks(60);
        EXPECT_TRUE(item.draw(s.d, 4, 3, box.get(), 0, nullptr));
        if (c.asks) {
            EXPECT_SOON((dialogs.questions.size()) == (1));
            EXPECT_TRUE(dialogs.questions.first().explanation.contains(
                QFileInfo(c.file).canonicalFilePath()));
            QCoreApplication::processEvents();
            EXPECT_TRUE(opener.opened.isEmpty()); // the default button declines
            // Agreed to, it opens; a copy of the item keeps the question.
            dialogs.answerNext(0);
            // Opens directly with the folder that the copy carries. The second question comes from
            // this call, the first from the draw; button 0 is the one that agrees.
            EXPECT_TRUE(LinkedFileLaunch::open(item.file(), item.copyFileItem()->showFolder()));
            EXPECT_EQ(dialogs.questions.size(), 2);
        } else {
            EXPECT_SOON((opener.opened.size()) == (1));
            EXPECT_TRUE(dialogs.questions.isEmpty());
        }
        EXPECT_EQ(opener.opened, QStringList{QFileInfo(c.file).canonicalFilePath()});
    }
}

TEST(LinkedFileLaunchTest, OutsideTheFolderMeansWhereTheFileReallyIs) {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("Show/Unter"));
    QDir(dir.path()).mkpath(QStringLiteral("Show2"));
    const QString show = dir.filePath(QStringLiteral("Show"));
    writeFile(dir.filePath(QStringLiteral("Show/a.pdf")), "%PDF");
    writeFile(dir.filePath(QStringLiteral("Show/Unter/b.pdf")), "%PDF");
    writeFile(dir.filePath(QStringLiteral("Show2/c.pdf")), "%PDF");
    writeFile(dir.filePath(QStringLiteral("d.pdf")), "%PDF");
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("d.pdf")),
                            dir.filePath(QStringLiteral("Show/Verweis.pdf"))));
    // Paths are judged after "..", links and a closing slash are resolved: "Show/Unter/../a.pdf"
    // is "Show/a.pdf" and inside, "Show/../d.pdf" is "d.pdf" and outside. A folder that doesn't
    // exist contains nothing, so its files count as outside.
    const struct Case {
        const char* file;
        const char* folder;
        bool outside;
    } cases[] = {
        {"Show/a.pdf", "Show", false},
        {"Show/Unter/b.pdf", "Show", false},
        {"Show/Unter/../a.pdf", "Show/", false},
        {"Show2/c.pdf", "Show", true}, // a name that begins like the folder is no sub-folder
        {"Show/../d.pdf", "Show", true},
        {"Show/Verweis.pdf", "Show", true}, // a link inside that leads outside
        {"d.pdf", "", true},                // a folder not known: everything is outside
        {"Show/a.pdf", "Fehlt", true},
    };
    // An empty folder is passed as an empty string and not through filePath, which would give the
    // temporary folder itself; "d.pdf" lies in that one and would count as inside.
    for (const Case& c : cases)
        EXPECT_EQ(LinkedFileLaunch::outsideFolder(
                      dir.filePath(QString::fromUtf8(c.file)),
                      *c.folder ? dir.filePath(QString::fromUtf8(c.folder)) : QString()),
                  c.outside)
            << c.file << " in " << c.folder;
}

TEST_F(LinkedFileTest, HidesThePresentationOnlyWhenAskedAndPresent) {
    auto box = contentBox();
    struct Case {
        bool hide;
        bool withPresentation;
        bool hidden;
    };
    // The presentation is told to hide only with the flag set and a presentation attached. The
    // third case also shows that the flag without a presentation does no harm to the draw.
    for (const Case c :
         {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
        csFileItem item;
        item.file(document);
        item.hideShowWin = c.hide;
        FakeHidingPresentation pres;
        Surface s;
        if (c.withPresentation)
            s.d.pres = &pres;
        s.clock.advanceTicks(90);
        EXPECT_TRUE(item.draw(s.d, 4, 3, box.get(), 0, nullptr));
        EXPECT_EQ(pres.calls.contains(QStringLiteral("fileHideWins")), c.hidden);
    }
    // The file is opened in each of the three rounds, hidden or not. The items and displays of the
    // loop are gone by now, so an opening still waiting must not depend on them.
    EXPECT_SOON((opener.opened.size()) == (3));
}

TEST_F(LinkedFileTest, BeginDisplayStoresARealOneSecondEntryThatRedrawsTheOutput) {
    csFileItem item;
    item.file(document);
    auto box = contentBox();
    FakeDisplayTimer timer;
    FakeHidingPresentation pres;
    Surface s;
    s.d.tiCopyright = &timer;
    s.d.pres = &pres;
    // The display starts first and the item second, because the item puts its entry into the
    // display's timing table.
    s.d.beginDisplay();
    item.beginDisplay(s.d);
    ASSERT_EQ(s.d.timingTable.size(), 1);
    // Refers into the table, so it is used only up to the checks below, before the draw that
    // launches the file empties the table.
    const cTimingEntry& entry = *s.d.timingTable.first();
    EXPECT_EQ(entry.time, 1000);
    EXPECT_EQ(entry.action, cTimingEntry::RedrawOutput);
    EXPECT_TRUE(timer.active);
    EXPECT_EQ(timer.ref, entry.id);
    EXPECT_EQ(timer.period, 1000);

    // Firing early: the timer is armed again for the rest, nothing is redrawn yet; a draw
    // under a second still opens nothing and keeps the one entry.
    s.clock.advanceTicks(59);
    s.d.TimerFired(timer.ref);
    EXPECT_TRUE(pres.calls.isEmpty());
    // At sixty ticks to the second, 59 ticks are about 983 ms, which leaves about 17 ms. The fake
    // clock stands still between the two calls, so the comparison is exact.
    EXPECT_EQ(timer.period, 1000 - s.d.itemDisplayMsecs());
    EXPECT_FALSE(item.draw(s.d, 4, 3, box.get(), 0, nullptr));
    ASSERT_EQ(s.d.timingTable.size(), 1);
    EXPECT_TRUE(timer.active);
    s.clock.advanceTicks(1);
    s.d.TimerFired(timer.ref);
    EXPECT_TRUE(item.draw(s.d, 4, 3, box.get(), 0, nullptr));
    // The entry is gone once the file has been launched, so it can't cause another redraw.
    EXPECT_TRUE(s.d.timingTable.isEmpty());
    EXPECT_SOON((opener.opened.size()) == (1));
}

TEST(LinkedFileLaunchTest, FilesThatCanRunCodeAreRecognised) {
    QTemporaryDir dir;
    // Writes a sample file and returns its path. The execute bit is added to the permissions the
    // file already has, for the cases where that bit alone decides.
    const auto make = [&](const QString& name, const QByteArray& bytes, bool executable) {
        const QString path = dir.filePath(name);
        writeFile(path, bytes);
        if (executable)
            QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
        return path;
    };
    struct Case {
        QString name;
        QByteArray bytes;
        bool executable;
        bool runs;
    };
    // The extension is compared without regard to case, as "los.SH" and "a.CMD" show. The execute
    // bit outweighs a harmless name, and unknown binary content counts as able to run, while
    // readable text without an extension does not. Samples with a NUL byte need their length
    // given, or they would end there.
    const Case cases[] = {
        {QStringLiteral("Lied.pdf"), "%PDF", false, false},
        {QStringLiteral("Folien.PPTX"), "PK", false, false},
        {QStringLiteral("start.desktop"), "[Desktop Entry]", false, true},
        {QStringLiteral("los.SH"), "echo", false, true},
        {QStringLiteral("skript.py"), "print()", false, true},
        {QStringLiteral("ohne-endung"), "#!/bin/sh\n", false, true},
        {QStringLiteral("programm.txt"), "text", true, true},
        // Recognised by content or type, not by a listed extension.
        {QStringLiteral("starter"), "[Desktop Entry]\nType=Application\nExec=sh\n", false, true},
        {QStringLiteral("paket.bin2"),
         QByteArray("\x7F"
                    "ELF\x02\x01\x01",
                    7),
         false, true},
        {QStringLiteral("unbekannt.xyz"), QByteArray("\x00\x01\x02\xFF", 4), false, true},
        // Listed: types that read as plain text or archives here.
        {QStringLiteral("app.pyz"), "PK\x03\x04", false, true},
        {QStringLiteral("start.jnlp"), "<?xml version=\"1.0\"?><jnlp/>", false, true},
        {QStringLiteral("Programm.flatpak"), "xdg", false, true},
        {QStringLiteral("a.bat"), "echo", false, true},
        {QStringLiteral("a.CMD"), "echo", false, true},
        {QStringLiteral("a.vbs"), "MsgBox 1", false, true},
        {QStringLiteral("a.wsf"), "<job/>", false, true},
        {QStringLiteral("a.hta"), "<html/>", false, true},
        {QStringLiteral("a.ps1"), "Write-Host", false, true},
        {QStringLiteral("a.reg"), "REGEDIT4", false, true},
        {QStringLiteral("a.scr"), "MZ", false, true},
        {QStringLiteral("a.lnk"), "L", false, true},
        // Documents, pictures, sound, video and text open without a question.
        {QStringLiteral("Noten.png"), QByteArray("\x89PNG\r\n\x1A\n", 8), false, false},
        {QStringLiteral("Lied.mp3"), "ID3", false, false},
        {QStringLiteral("Film.mp4"), "....ftypisom", false, false},
        {QStringLiteral("Ablauf.odp"), "PK", false, false},
        {QStringLiteral("Predigt.docx"), "PK", false, false},
        {QStringLiteral("Notiz.txt"), "Text", false, false},
        {QStringLiteral("notiz"), "Nur Text ohne Endung.\n", false, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LinkedFileLaunch::mayRunCode(make(c.name, c.bytes, c.executable)), c.runs)
            << qPrintable(c.name);
    EXPECT_FALSE(LinkedFileLaunch::mayRunCode(dir.path()));
    // A harmless name that links to a script.
    const QString script = make(QStringLiteral("x.sh"), "rm", false);
    const QString link = dir.filePath(QStringLiteral("Noten.pdf"));
    ASSERT_TRUE(QFile::link(script, link));
    EXPECT_TRUE(LinkedFileLaunch::mayRunCode(link));
    // A FIFO is not read (that would wait for a writer for good), only asked about.
    const QString fifo = dir.filePath(QStringLiteral("Rohr.pdf"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_TRUE(LinkedFileLaunch::mayRunCode(fifo));
}

// The link is called like a document but leads to a script. The question must name the script's
// real path, so the user sees what would be opened, and that same path is what the opener gets.
TEST(LinkedFileLaunchTest, CodeOpensOnlyAfterTheUserAgreedToTheNamedPath) {
    FakeFileOpener opener;
    QTemporaryDir dir;
    const QString script = dir.filePath(QStringLiteral("los.sh"));
    writeFile(script, "#!/bin/sh\n");
    const QString link = dir.filePath(QStringLiteral("Predigt.pdf"));
    ASSERT_TRUE(QFile::link(script, link));
    auto& dialogs = FakeDialogs::instance();

    EXPECT_FALSE(LinkedFileLaunch::open(link)); // the default button declines
    EXPECT_TRUE(opener.opened.isEmpty());
    ASSERT_EQ(dialogs.questions.size(), 1);
    EXPECT_TRUE(
        dialogs.questions.first().explanation.contains(QFileInfo(script).canonicalFilePath()));
    EXPECT_EQ(dialogs.questions.first().caption0, QStringLiteral("Öffnen"));

    dialogs.answerNext(0);
    EXPECT_TRUE(LinkedFileLaunch::open(link));
    EXPECT_EQ(opener.opened, QStringList{QFileInfo(script).canonicalFilePath()});

    // A document in the show's folder opens without a question; a missing file not at all.
    const QString pdf = dir.filePath(QStringLiteral("Lied.pdf"));
    writeFile(pdf, "%PDF");
    // Empties the list so that a question about the document would show; the two earlier ones were
    // about the script.
    dialogs.clear();
    EXPECT_TRUE(LinkedFileLaunch::open(pdf, dir.path()));
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_FALSE(LinkedFileLaunch::open(dir.filePath(QStringLiteral("weg.pdf"))));
    // The script that was agreed to and the document make two; the missing file adds none.
    EXPECT_EQ(opener.opened.size(), 2);
}

// No FakeFileOpener exists in this test. The document is harmless and lies in the given folder, so
// the false result comes from the absent opener and not from a declined question.
TEST(LinkedFileLaunchTest, WithoutAnOpenerNothingOpens) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("Lied.pdf"));
    writeFile(pdf, "%PDF");
    EXPECT_FALSE(LinkedFileLaunch::open(pdf, dir.path()));
}

} // namespace
