/*
 * Covers the way of a show between memory and disk: writing it as XML text, reading that back,
 * opening and saving files, and taking over a template. Round trips run ShowWriter::text, then
 * read(), which puts myShowParser on a fresh cShow, then the writer again, and compare the two
 * texts. Save dialog, window and template chooser are fakes that give set answers and keep what
 * they were asked. FakeDialogs is one shared instance, so loops that count its entries clear it
 * for each case.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "prefs/prefs.h"
#include "shell/AppState.h"
#include "shell/SaveAsDialog.h"
#include "show/ShowFileFormat.h"
#include "show/ShowPreparationWindow.h"
#include "show/ShowWriter.h"
#include "show/TemplateChooser.h"
#include "show/cSVorlage.h"
#include "show/cShow.h"
#include "show/cShowItem.h"
#include "show/myShowParser.h"
#include "slides/cSCountdown.h"
#include "slides/cSLiedFolie.h"
#include "slides/cSMovieFolie.h"
#include "slides/cSPicture.h"
#include "slides/cSText.h"
#include "slides/csBackground.h"
#include "slides/csFileItem.h"
#include "slides/csPictFolder.h"
#include "support/FakeDialogs.h"
#include "support/FakeShowWindows.h"
#include "support/TestSupport.h"

namespace {

class FakeWindow : public FakeShowWindow {
public:
    // The title is what the save dialog's suggested name is made of, "Gottesdienst.chsw".
    FakeWindow() : FakeShowWindow(QStringLiteral("Gottesdienst")) {}
};

// Answers the save dialog with a set path and records what it was asked.
class FakeSaveAs : public SaveAsDialog {
public:
    // The dialog is found through a global pointer, so the destructor has to reset it; otherwise a
    // later save would call a destroyed object.
    FakeSaveAs() { SaveAsDialog::install(this); }
    ~FakeSaveAs() override { SaveAsDialog::install(nullptr); }
    // Left empty it stands for a cancelled dialog.
    QString answer;
    QList<SaveAsRequest> requests;
    QString ShowModalWithin(const SaveAsRequest& r) override {
        requests << r;
        return answer;
    }
};

QString home(const QString& name) {
    return QDir(TestSupport::homeDir()).filePath(name);
}

// Reads the text into a new show as a file would be read.
std::shared_ptr<cShow> read(const QString& text, myShowParser* keep = nullptr) {
    auto show = std::make_shared<cShow>();
    myShowParser local;
    // A caller that passes its own parser can look at newVer, importedFile and the like
    // afterwards; otherwise a local one does.
    myShowParser& p = keep ? *keep : local;
    // Must be set before Parse, which fills the show behind this pointer.
    p.sd = show.get();
    // An EXPECT and not an ASSERT: the function returns a value, and a fatal assertion needs a
    // void function. What was read is returned even after a failure.
    EXPECT_TRUE(p.Parse(text.toUtf8())) << p.errorText.toStdString();
    return show;
}

// The default is the version ShowWriter writes, so a body without its own version is read as
// neither newer nor older.
QString document(const QString& body, const QString& version = QStringLiteral("00300.000091")) {
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<chorallumiantshow "
                          "version=\"") +
           version + QStringLiteral("\">\n") + body + QStringLiteral("</chorallumiantshow>");
}

cShowItemPtr itemWith(cSObjectPtr object, const QString& name = {}) {
    auto item = std::make_shared<cShowItem>();
    item->name = name;
    item->objects.append(std::move(object));
    return item;
}

// A show with an item of every kind, a logo rare, a filled template and options set.
std::shared_ptr<cShow> everyKind() {
    auto show = std::make_shared<cShow>();
    show->maussteuerung = true;
    show->preferedMonitor = 2;
    show->beginwithblack = true;
    // Fills the template with the four objects that the tests later expect as upper bound 3.
    show->vorl->neu();
    show->vorl->DefaultFont = QStringLiteral("Verdana");
    show->vorl->StdLeereFolie = 2;

    // The order of the items matters: EveryItemKindRoundTrips expects the types 0 to 6 at these
    // indices, and -1 for the last one, which has no object.
    show->items_append(itemWith(std::make_shared<cSLiedFolie>(), QStringLiteral("Lied")));
    auto picture = std::make_shared<cSPicture>();
    picture->alignh = 1;
    show->items_append(itemWith(picture));
    show->items_append(itemWith(std::make_shared<csPictFolder>()));
    auto text = std::make_shared<cSText>();
    // Holds a line break, angle brackets, an ampersand and quotes, so the text comes back whole
    // only if writer and reader agree on the escaping.
    text->text(QStringLiteral("Zeile 1\nZeile <2> & \"3\""));
    show->items_append(itemWith(text, QStringLiteral("Text & <Name>")));
    auto movie = std::make_shared<cSMovieFolie>();
    movie->looping = true;
    show->items_append(itemWith(movie));
    auto linked = std::make_shared<csFileItem>();
    linked->openinPPT = true;
    show->items_append(itemWith(linked));
    show->items_append(itemWith(std::make_shared<cSCountdown>()));
    auto empty = std::make_shared<cShowItem>();
    empty->hinweis = QStringLiteral("Pause");
    empty->autoSwitchActivated = true;
    empty->background = std::make_shared<csBackground>();
    empty->background->c = QColor(10, 20, 30);
    show->items_append(empty);

    show->logofolie = itemWith(std::make_shared<cSText>(), QStringLiteral("Logo"));
    return show;
}

TEST(ShowWriter, NewShowDocumentLevel) {
    cShow show;
    const QString text = ShowWriter::text(show, {});
    const QStringList lines = text.split(u'\n');
    EXPECT_EQ(lines.value(0), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    // Only the beginning and end of the next two lines are checked, so the address between them
    // may change without breaking the test.
    EXPECT_TRUE(lines.value(1).startsWith("<!DOCTYPE chorallumiantshow SYSTEM \"http"));
    EXPECT_TRUE(lines.value(1).endsWith("show.dtd\">"));
    EXPECT_TRUE(lines.value(2).startsWith("<?xml-stylesheet type=\"text/xsl\" href=\""));
    EXPECT_TRUE(lines.value(2).endsWith("show.xsl\" ?>"));
    const QStringList expected = {
        "<chorallumiantshow version=\"00300.000091\">",
        "<maussteuerung>0</maussteuerung>",
        "<autocontinue>0</autocontinue>",
        "<preferedmonitor>-1</preferedmonitor>",
        "<previewnext>0</previewnext>",
        "<beginwithblack>0</beginwithblack>",
        "<vorlage>",
    };
    // Skips the three lines before the root element and compares the seven that follow in their
    // exact order.
    EXPECT_EQ(lines.mid(3, expected.size()), expected);
    // A show without items still writes an empty items element.
    EXPECT_TRUE(text.contains("</csvorlage>\n</vorlage>\n<items>\n</items>\n</chorallumiantshow>"));
    EXPECT_TRUE(text.endsWith("</chorallumiantshow>"));
    // Unlike the items element, the one for the logo is left out when there is nothing to put in
    // it.
    EXPECT_FALSE(text.contains("logofolie"));
}

TEST(ShowWriter, LogoRareStandsBetweenTemplateAndItems) {
    cShow show;
    show.logofolie = std::make_shared<cShowItem>();
    const QString text = ShowWriter::text(show, {});
    const auto logo = text.indexOf("</vorlage>\n<logofolie>\n<cshowitem>\n");
    // indexOf gives -1 for a missing text, so this stops the test before the order of the two
    // places is compared. Should the closing part be missing, its -1 fails the comparison below.
    ASSERT_GT(logo, 0);
    EXPECT_LT(logo, text.indexOf("</cshowitem>\n</logofolie>\n<items>\n"));

    // Kept elements of a <logofolie> without logo rare stay.
    const auto kept = read(document("<logofolie><neu>1</neu></logofolie>"));
    EXPECT_FALSE(kept->logofolie);
    // The element is written for the sake of its kept child, although the show has no logo item.
    EXPECT_TRUE(ShowWriter::text(*kept, {}).contains("<logofolie>\n<neu>1</neu>\n</logofolie>\n"));
}

TEST(ShowFile, EveryItemKindRoundTrips) {
    const auto show = everyKind();
    const QString first = ShowWriter::text(*show, {});
    // Reads into a new show, so everything checked below has passed through the text.
    const auto back = read(first);
    EXPECT_TRUE(back->maussteuerung);
    EXPECT_FALSE(back->autocontinue);
    EXPECT_EQ(back->preferedMonitor, 2);
    EXPECT_TRUE(back->beginwithblack);
    // Upper bounds again: 3 stands for four template objects, and 7 below for eight items.
    EXPECT_EQ(back->vorl->ubdObject(), 3);
    EXPECT_EQ(back->vorl->DefaultFont, "Verdana");
    EXPECT_EQ(back->vorl->StdLeereFolie, 2);
    ASSERT_EQ(back->items_ubound(), 7);
    const QList<qint32> kinds = {0, 1, 2, 3, 4, 5, 6, -1};
    for (qint32 i = 0; i <= back->items_ubound(); ++i)
        EXPECT_EQ(back->items(i)->getType(), kinds[i]) << i;
    EXPECT_EQ(back->items(3)->name, "Text & <Name>");
    // The cast relies on everyKind putting a cSText at index 3.
    EXPECT_EQ(static_cast<cSText*>(back->items(3)->objects[0].get())->text(),
              "Zeile 1\nZeile <2> & \"3\"");
    EXPECT_EQ(back->items(7)->background->c, QColor(10, 20, 30));
    ASSERT_TRUE(back->logofolie);
    EXPECT_EQ(back->logofolie->name, "Logo");
    // Exactly one observer: a second registration during reading would make the show announce
    // every change twice.
    EXPECT_EQ(back->items(0)->aktuaObserverCount(), 1);
    // The linked file and the picture folder report that they have no file; the reader
    // itself reports nothing.
    for (const auto& e : FakeDialogs::instance().errors)
        EXPECT_FALSE(e.message.contains("Version") || e.message.contains("Interner"))
            << e.message.toStdString();
    EXPECT_TRUE(FakeDialogs::instance().messages.isEmpty());
    // Equal texts also cover the fields that are not checked one by one above.
    EXPECT_EQ(ShowWriter::text(*back, {}), first);
}

// An item name or note typed with a character XML cannot carry must not stop the reader of the
// whole show at that item.
TEST(ShowFile, CharactersXmlCannotCarryAreDroppedSoTheRestReadsBack) {
    const auto show = everyKind();
    // U+D800 is half of a surrogate pair and U+FFFF is not a character in XML. They sit in the
    // first item, so a reader that stopped there would lose all the others and the checks below
    // would fail.
    show->items(0)->name = QStringLiteral("Lied") + QChar(0xFFFF) + QChar(0xD800);
    show->items(7)->hinweis = QStringLiteral("Pause") + QChar(0xFFFE) + QChar(0x01);
    const auto back = read(ShowWriter::text(*show, {}));
    ASSERT_EQ(back->items_ubound(), 7);
    EXPECT_EQ(back->items(0)->name, "Lied");
    // The characters are removed without a replacement, and the text around them stays as it was.
    EXPECT_EQ(back->items(7)->hinweis, "Pause");
    ASSERT_TRUE(back->logofolie);
    EXPECT_EQ(back->logofolie->name, "Logo");
}

TEST(ShowReader, OptionTextsAndElementCase) {
    struct Case {
        QString text;
        bool value;
    };
    // What counts is a leading 1: "10" is true, while an empty text and " 1" with its blank are
    // false. The element names are written in other cases than the writer uses and must still be
    // recognised.
    for (const Case& c : {Case{"1", true}, Case{"10", true}, Case{"0", false}, Case{"", false},
                          Case{" 1", false}}) {
        const auto show =
            read(document("<MAUSSTEUERUNG>" + c.text + "</MAUSSTEUERUNG><previewnext>" + c.text +
                          "</previewnext><PreferedMonitor>-3</PreferedMonitor>"));
        EXPECT_EQ(show->maussteuerung, c.value) << c.text.toStdString();
        EXPECT_EQ(show->previewnext, c.value) << c.text.toStdString();
        // A negative number is taken over as it stands, without being limited to -1.
        EXPECT_EQ(show->preferedMonitor, -3);
    }
    EXPECT_TRUE(FakeDialogs::instance().errors.isEmpty());
}

TEST(ShowReader, VersionDecidesNewerAndOlderFiles) {
    struct Case {
        QString version;
        bool newer;
        bool older;
    };
    // The part before the dot decides about older files: 00299.000099 is older, yet 00300.000050
    // is not, although its second part is lower. Newer is anything above 00300.000091 in either
    // part. A version that is no number counts as older.
    for (const Case& c : {Case{"00300.000091", false, false}, Case{"00300.000092", true, false},
                          Case{"00301.000000", true, false}, Case{"00300.000050", false, false},
                          Case{"00299.000099", false, true}, Case{"abc", false, true}}) {
        // The check below expects an exact number of reports for this case alone.
        FakeDialogs::instance().clear();
        myShowParser p;
        const auto show =
            read(document("<items><cshowitem><name>A</name></cshowitem></items>", c.version), &p);
        EXPECT_EQ(p.newVer, c.newer) << c.version.toStdString();
        EXPECT_EQ(p.importedFile, c.older) << c.version.toStdString();
        // An older file's cshowitem is no item: it is kept as unknown.
        EXPECT_EQ(show->items_ubound(), c.older ? -1 : 0);
        EXPECT_EQ(FakeDialogs::instance().errors.size(), (c.newer || c.older) ? 1 : 0);
        if (c.newer) {
            // The name in the message is empty because the text was parsed directly and belongs to
            // no file.
            EXPECT_EQ(FakeDialogs::instance().errors.value(0).message,
                      "Die Präsentation \"\" wurde von einer neueren Version erstellt");
        }
    }
}

TEST(ShowReader, StrayChildOfAnOptionIsReportedAndPassedOver) {
    myShowParser p;
    // The option takes the 1 in front of the stray element, and the 2 inside it is not mixed in.
    // Reading then goes on behind the closing tag, which the next option and the item prove. The
    // root has no version, yet the file is not taken for an older one, since the cshowitem counts.
    const auto show = read("<chorallumiantshow><autocontinue>1<x><y/>2</x></autocontinue>"
                           "<beginwithblack>1</beginwithblack><items><cshowitem/></items>"
                           "</chorallumiantshow>",
                           &p);
    EXPECT_TRUE(show->autocontinue);
    EXPECT_TRUE(show->beginwithblack);
    EXPECT_EQ(show->items_ubound(), 0);
    // One report for x; the y nested in it adds none.
    ASSERT_EQ(FakeDialogs::instance().errors.size(), 1);
    EXPECT_TRUE(FakeDialogs::instance().errors[0].detail.endsWith("FV:; Type:2"));
}

// Unknown elements at every depth, one nesting an element of its own name.
const QString unknownEverywhere = document(
    "<zukunft a=\"x &amp; y\"><zukunft>innen</zukunft>\n  text <b/></zukunft>\n"
    "<vorlage><neu>v</neu><csvorlage><objects><neuobj>o</neuobj></objects><neukind/></csvorlage>"
    "</vorlage>\n"
    "<logofolie><extra><extra/></extra><cshowitem><name>L</name><mehr>m</mehr></cshowitem>"
    "</logofolie>\n"
    "<items><cshowitem><name>A</name><objects><unbekannt/></objects><weiter>w</weiter>"
    "</cshowitem><inItems><inItems>tief</inItems></inItems></items>\n");

TEST(ShowFile, UnknownElementsAtEveryDepthSurviveThreeLoadsAndSaves) {
    auto show = read(unknownEverywhere);
    // Each unknown element is stored with the level it was found on, so that the writer can put it
    // back there: in the template's objects here, and in the root, items, vorlage and logofolie
    // elements below.
    EXPECT_EQ(show->vorl->xmlAddObjects, QStringList{"<neuobj>o</neuobj>"});
    ASSERT_TRUE(show->logofolie);
    EXPECT_EQ(show->logofolie->name, "L");
    ASSERT_EQ(show->items_ubound(), 0);
    EXPECT_EQ(show->items(0)->name, "A");
    // The inner element of the same name must not end the capture early. The text is rebuilt from
    // what was parsed, so an empty element comes out as a pair of tags and the ampersand is
    // escaped again.
    EXPECT_EQ(show->xmladdallg,
              QStringList{
                  "<zukunft a=\"x &amp; y\"><zukunft>innen</zukunft>\n  text <b></b></zukunft>\n"});
    EXPECT_EQ(show->xmlbufferInside, QStringList{"\t<inItems><inItems>tief</inItems></inItems>\n"});
    EXPECT_EQ(show->xmladdvorlage, QStringList{"<neu>v</neu>\n"});
    EXPECT_EQ(show->xmladdlogofolie, QStringList{"<extra><extra></extra></extra>\n"});
    // One report for the whole file, however many elements are unknown.
    ASSERT_EQ(FakeDialogs::instance().errors.size(), 1);
    EXPECT_TRUE(FakeDialogs::instance().errors[0].message.contains("unbekannte Elemente"));

    const QString first = ShowWriter::text(*show, {});
    QString text = first;
    // Each round is compared with the first text and not with the one before, so kept elements may
    // neither vanish nor double, and blanks around them may not pile up.
    for (int round = 0; round < 3; ++round) {
        show = read(text);
        text = ShowWriter::text(*show, {});
        EXPECT_EQ(text, first) << "round " << round;
    }
    // These lists belong to the show of the last round, which shows that the elements came back to
    // their own level and did not drift to another.
    EXPECT_EQ(show->vorl->xmladd, QStringList{"<neukind/>"});
    EXPECT_EQ(show->items(0)->xmladd, QStringList{"<weiter>w</weiter>"});
    EXPECT_EQ(show->items(0)->xmladdobjects, QStringList{"<unbekannt/>"});
}

TEST(ShowReader, NotWellFormedKeepsWhatWasRead) {
    // Built by hand because read() expects the parsing to succeed.
    auto show = std::make_shared<cShow>();
    myShowParser p;
    p.sd = show.get();
    // Item B is never closed. A is complete at the point of the error and stays in the show; B
    // does not arrive.
    EXPECT_FALSE(p.Parse(document("<items><cshowitem><name>A</name></cshowitem>"
                                  "<cshowitem><name>B</name></items>")
                             .toUtf8()));
    EXPECT_EQ(show->items_ubound(), 0);
    EXPECT_GT(p.errorLine, 0);
    EXPECT_NE(p.errorType, 0);
}

// ---- opening ----

TEST(ShowOpen, SongFileFailsOnceAndStaysUnchanged) {
    const QString path = home("Lied.rare");
    const QByteArray song = "<?xml version=\"1.0\"?>\n<chorallumiantrare><titel>X</titel>"
                            "<a><b/></a></chorallumiantrare>";
    TestSupport::writeFile(path, song);
    cShow show;
    // With false the refusal appears among the messages; the tests that pass true find theirs
    // among the errors.
    EXPECT_FALSE(show.open(path, false));
    // A path kept here would let the next save write over the song.
    EXPECT_TRUE(show.file.isEmpty());
    EXPECT_EQ(
        FakeDialogs::instance().messages,
        QStringList{"Die Datei kann nicht geöffnet werden, da sie keine Chorallumiant-Datei ist."});
    EXPECT_TRUE(FakeDialogs::instance().errors.isEmpty());
    FakeSaveAs dialog; // cancels: a save must not fall back on the song file
    EXPECT_FALSE(show.save(true, nullptr));
    EXPECT_EQ(TestSupport::readFile(path), song);
}

TEST(ShowOpen, OnlyARegularFileIsRead) {
    // A FIFO would block the reading for good; a folder is no show either.
    const QString fifo = home("Rohr.chsw");
    // Nobody writes to this pipe, so an attempt to read it would hang the test instead of failing
    // it.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = home("Ordner.chsw");
    ASSERT_TRUE(QDir().mkdir(folder));
    for (const QString& path : {fifo, folder}) {
        FakeDialogs::instance().clear();
        cShow show;
        EXPECT_FALSE(show.open(path, true));
        EXPECT_TRUE(show.file.isEmpty());
        // The report names the file without its folder.
        EXPECT_EQ(FakeDialogs::instance().errors.value(0).detail,
                  QStringLiteral("Die Datei ") + u'"' + QFileInfo(path).fileName() +
                      QStringLiteral("\" konnte nicht geöffnet werden, da die Datei keine "
                                     "Chorallumiant - Datei ist."));
    }
}

// A show refers to its pictures and movies by path: a file beyond the bound is something else
// (a link named ".chsw" to a movie) and is refused by its name before anything is read.
TEST(ShowOpen, AFileBeyondTheBoundIsRefusedByName) {
    const QByteArray show = "<?xml version=\"1.0\"?><chorallumiantshow/>";
    // Both sides of the limit: exactly maxFileSize is read, one byte more is refused.
    for (const qint64 size : {ShowFileFormat::maxFileSize, ShowFileFormat::maxFileSize + 1}) {
        SCOPED_TRACE(size);
        FakeDialogs::instance().clear();
        const QString path = home("Gross.chsw");
        // Blanks behind the root element are allowed in XML, so the padded file is well formed and
        // its size alone decides.
        TestSupport::writeFile(path, show + QByteArray(size - show.size(), ' '));
        const bool within = size <= ShowFileFormat::maxFileSize;
        cShow shown;
        EXPECT_EQ(shown.open(path, true), within);
        EXPECT_EQ(shown.file.isEmpty(), !within);
        const auto& errors = FakeDialogs::instance().errors;
        if (within) {
            EXPECT_TRUE(errors.isEmpty());
            // An accepted file leaves no report to look at.
            continue;
        }
        ASSERT_EQ(errors.size(), 1);
        EXPECT_EQ(errors[0].message, "Fehler beim Einlesen der Datei \"Gross.chsw\". Die Datei ist "
                                     "größer als 16 MB und wird nicht gelesen.");
        EXPECT_EQ(errors[0].detail, "Fehler beim Einlesen der Datei \"Gross.chsw\", die Datei ist "
                                    "größer als 16 MB und wird nicht gelesen.");
    }
}

TEST(ShowOpen, FileHeadDecides) {
    struct Case {
        QByteArray bytes;
        // Whether the whole file opens. This needs both steps, the test of its first bytes and the
        // XML reader behind it.
        bool parsed;
        // Tells which of the two steps refused, as each has its own message. A byte-order mark may
        // precede the first bracket but a blank or line break may not, and "<?xm" is too short.
        // The UTF-16 case passes its length because its zero bytes would end the string early: 2
        // bytes of mark and 20 characters of 2 bytes make 42.
        bool headAccepted;
    };
    // "<?XML" passes the head test; the XML reader then rejects the declaration.
    for (const Case& c :
         {Case{"<?XML version=\"1.0\"?><chorallumiantshow/>", false, true},
          Case{"<CHORALLUMIANTSHOW/>", true, true},
          Case{"<?xml version=\"1.0\"?><chorallumiantshow/>", true, true},
          // Written by other programs: a byte-order mark, UTF-16.
          Case{"\xEF\xBB\xBF<?xml version=\"1.0\"?><chorallumiantshow/>", true, true},
          Case{QByteArray("\xFF\xFE<\0c\0h\0o\0r\0a\0l\0l\0u\0m\0i\0a\0n\0t\0s\0h\0o\0w\0/\0>\0",
                          42),
               true, true},
          Case{"\xEF\xBB\xBF <?xml version=\"1.0\"?><chorallumiantshow/>", false, false},
          Case{"\n<?xml version=\"1.0\"?><chorallumiantshow/>", false, false},
          Case{"<?xm", false, false}}) {
        FakeDialogs::instance().clear();
        const QString path = home("k.chsw");
        TestSupport::writeFile(path, c.bytes);
        cShow show;
        EXPECT_EQ(show.open(path, true), c.parsed) << c.bytes.toStdString();
        EXPECT_EQ(show.file.isEmpty(), !c.parsed);
        // Holds after a refusal too: a show that took nothing in has nothing to save.
        EXPECT_TRUE(show.issaved);
        // value(0) gives an empty entry when nothing was reported, so this line also works for the
        // files that open.
        const QString detail = FakeDialogs::instance().errors.value(0).detail;
        if (!c.headAccepted) {
            EXPECT_EQ(detail, "Die Datei \"k.chsw\" konnte nicht geöffnet werden, da die Datei "
                              "keine Chorallumiant - Datei ist.");
        } else if (!c.parsed) {
            EXPECT_TRUE(detail.contains("ungültigen Aufbau")) << detail.toStdString();
        }
    }
}

TEST(ShowOpen, BrokenXmlIsReportedWithPosition) {
    const QString path = home("kaputt.chsw");
    TestSupport::writeFile(
        path, document("<items><cshowitem><name>A</name></cshowitem>\n<oops>").toUtf8());
    cShow show;
    EXPECT_FALSE(show.open(path, true));
    // Item A was complete before the error and stays, although open() reports failure.
    EXPECT_EQ(show.items_ubound(), 0);
    ASSERT_EQ(FakeDialogs::instance().errors.size(), 1);
    EXPECT_EQ(FakeDialogs::instance().errors[0].message,
              "Fehler beim Einlesen der Datei \"kaputt.chsw\".");
    // The position follows the reason in the detail text; the short message above goes without it.
    EXPECT_TRUE(FakeDialogs::instance().errors[0].detail.contains(
        ", die Datei hat einen ungültigen Aufbau.\n\nZeile: "));
}

TEST(ShowOpen, OlderFileLosesItsFileWithTheConversionMessage) {
    const QString path = home("alt.chsw");
    TestSupport::writeFile(
        path,
        document("<items><textfolie><name>T</name></textfolie></items>", "00200.000001").toUtf8());
    cShow show;
    // Converting counts as success, so the caller goes on with the show; the message is
    // information and not a refusal.
    EXPECT_TRUE(show.open(path, true));
    // Without a path the next save has to ask for a name, so the old file is not overwritten in
    // the new format.
    EXPECT_TRUE(show.file.isEmpty());
    // The older element textfolie becomes a regular item of the show.
    EXPECT_EQ(show.items_ubound(), 0);
    // Named after the file it was read from, and saved nowhere in the new format yet.
    EXPECT_EQ(show.gibTitel(), "alt.chsw");
    EXPECT_FALSE(show.issaved);
    EXPECT_EQ(FakeDialogs::instance().messages,
              QStringList{"Die Präsentation wurde von einer (sehr) alten Version erstellt. Beim "
                          "Sichern wird sie in das neue Format umgewandelt."});
}

// ---- saving ----

TEST(ShowSave, DialogSuffixAndExistingFinalName) {
    FakeWindow window;
    FakeSaveAs dialog;
    cShow show;

    // An empty answer is a cancel: save() reports false and has asked once.
    dialog.answer.clear();
    EXPECT_FALSE(show.save(true, &window));
    ASSERT_EQ(dialog.requests.size(), 1);
    EXPECT_EQ(dialog.requests[0].SuggestedFileName, "Gottesdienst.chsw");
    EXPECT_EQ(dialog.requests[0].Title, "Präsentation speichern");
    EXPECT_EQ(dialog.requests[0].DefaultSuffix, "chsw");
    EXPECT_TRUE(dialog.requests[0].Filter.startsWith("Chorallumiant Show (*.chsw);;"))
        << "the show type is offered first";

    // The dialog returned a name without the suffix and the suffixed file exists: ask.
    const QString existing = home("Abend.chsw");
    TestSupport::writeFile(existing, "alt");
    dialog.answer = home("Abend");
    // Answer 1 declines to overwrite. The dialog was told "Abend" and could not know about
    // "Abend.chsw", so the question has to come after the suffix is added.
    FakeDialogs::instance().answerNext(1);
    EXPECT_FALSE(show.save(true, &window));
    EXPECT_EQ(FakeDialogs::instance().questions.size(), 1);
    EXPECT_EQ(TestSupport::readFile(existing), "alt");
    // A declined save leaves no path behind, and that is why the next call opens the dialog again.
    EXPECT_TRUE(show.file.isEmpty());

    // Answer 0 agrees, and the same choice now goes through to the file.
    FakeDialogs::instance().answerNext(0);
    EXPECT_TRUE(show.save(true, &window));
    EXPECT_EQ(show.file, existing);
    EXPECT_EQ(window.title, "Abend.chsw");
    EXPECT_TRUE(TestSupport::readFile(existing).startsWith("<?xml"));

    // A file that is set is written without the dialog.
    window.title = QStringLiteral("Gottesdienst.chsw");
    EXPECT_TRUE(show.save(true, &window));
    // Three requests for four saves: the cancelled, the declined and the agreed one. The last save
    // used the path already set.
    EXPECT_EQ(dialog.requests.size(), 3);
}

TEST(ShowSave, UncreatableFileIsReportedAndForgotten) {
    const QString path = home("ordner.chsw");
    QDir().mkpath(path); // a folder where the file should go
    cShow show;
    show.file = path;
    // The first argument decides whether a failure is shown. With false the path survives as well,
    // so a silent attempt can be repeated on the same file.
    EXPECT_FALSE(show.save(false, nullptr));
    EXPECT_EQ(show.file, path); // without warning the file stays and nothing is shown
    EXPECT_TRUE(FakeDialogs::instance().messages.isEmpty());
    EXPECT_FALSE(show.save(true, nullptr));
    EXPECT_EQ(FakeDialogs::instance().messages,
              QStringList{"Die Datei konnte nicht geschrieben werden."});
    // After a reported failure the path is dropped, so that the next save asks for another place.
    EXPECT_TRUE(show.file.isEmpty());
    EXPECT_TRUE(QFileInfo(path).isDir());
}

TEST(ShowSave, FailedWriteKeepsTheOldFileAndReports) {
    const QString path = home("s.chsw");
    TestSupport::writeFile(path, "alt");
    cShow show;
    show.file = path;
    // Declared outside the block so that the result outlives it; the size limit ends with the
    // block, before the checks run.
    bool written = true;
    {
        // A full disk: the new file cannot be written whole.
        TestSupport::ScopedFileSizeLimit limit(16);
        written = show.save(true, nullptr);
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(FakeDialogs::instance().messages,
              QStringList{"Die Datei konnte nicht geschrieben werden."});
    EXPECT_TRUE(show.file.isEmpty());
    // The former content is whole, so the new text cannot have been written straight over the
    // file.
    EXPECT_EQ(TestSupport::readFile(path), "alt");
}

TEST(ShowSave, SaveasKeepsTheFormerFileOnFailure) {
    FakeSaveAs dialog; // cancels
    cShow show;
    show.file = home("a.chsw");
    // An empty path leads to the dialog, whose cancel has to bring back the former path.
    EXPECT_FALSE(show.saveas(nullptr, QString()));
    EXPECT_EQ(show.file, home("a.chsw"));
    // With a path given the answer of the dialog does not matter, and no window is needed.
    EXPECT_TRUE(show.saveas(nullptr, home("b.chsw")));
    EXPECT_EQ(show.file, home("b.chsw"));
    EXPECT_TRUE(QFileInfo::exists(home("b.chsw")));
}

// ---- template take-over ----

TEST(ShowTemplate, TakesTemplateOptionsItemsAndAsksAboutTheLogo) {
    const QString path = home("vorlage.chsw");
    {
        // The source is gone at the end of the block, so what the show takes over comes from the
        // file.
        auto source = everyKind();
        // Set so that the check below can show that this option is not taken over, unlike
        // autocontinue.
        source->previewnext = true;
        source->autocontinue = true;
        TestSupport::writeFile(path, ShowWriter::text(*source, path).toUtf8());
    }
    cShow show;
    // An item of the show's own, to see that the template's items are added behind it and do not
    // replace it.
    show.items_append(std::make_shared<cShowItem>());
    auto oldLogo = std::make_shared<cShowItem>();
    show.logofolie = oldLogo;

    FakeDialogs::instance().answerNext(1); // keep the old logo
    // With true the items come along: one of its own and eight from the file give upper bound 8.
    ASSERT_TRUE(show.openVorlagenFile(path, true));
    EXPECT_EQ(show.vorl->ubdObject(), 3);
    EXPECT_TRUE(show.autocontinue);
    EXPECT_TRUE(show.maussteuerung);
    EXPECT_EQ(show.preferedMonitor, 2);
    EXPECT_FALSE(show.previewnext);
    // The show must not take on the template's path, or saving it would overwrite the template.
    EXPECT_TRUE(show.file.isEmpty());
    ASSERT_EQ(show.items_ubound(), 8);
    EXPECT_EQ(show.items(0)->getType(), -1);
    // The first item of the file, with type 0, stands directly behind the show's own.
    EXPECT_EQ(show.items(1)->getType(), 0);
    // Only this show observes the moved items.
    EXPECT_EQ(show.items(1)->aktuaObserverCount(), 1);
    ASSERT_EQ(FakeDialogs::instance().questions.size(), 1);
    EXPECT_EQ(FakeDialogs::instance().questions[0].question,
              "Wollen Sie die Logofolie für die Präsentation ebenfalls neu laden?");
    EXPECT_EQ(show.logofolie, oldLogo);

    FakeDialogs::instance().answerNext(0);
    // With false the template and the logo are taken but no items, so the upper bound stays at 8.
    ASSERT_TRUE(show.openVorlagenFile(path, false));
    EXPECT_EQ(show.items_ubound(), 8);
    EXPECT_EQ(show.logofolie->name, "Logo");

    // A missing file is reported by the result.
    EXPECT_FALSE(show.openVorlagenFile(home("fehlt.chsw"), false));
}

TEST(ShowTemplate, UnreadableTemplateFileLeavesTheShow) {
    const QString path = home("lied.chsw");
    TestSupport::writeFile(path, "<?xml version=\"1.0\"?><chorallumiantrare/>");
    cShow show;
    const auto before = show.vorl;
    EXPECT_FALSE(show.openVorlagenFile(path, true));
    // The same object as before: the old template may be replaced only once the file has been
    // read.
    EXPECT_EQ(show.vorl, before);
    // The second message; another one comes before it, and this one tells what it means for the
    // template.
    EXPECT_EQ(FakeDialogs::instance().messages.value(1),
              "Die Präsentation konnte nicht geöffnet werden; die Vorlage wurde nicht übernommen.");
}

// ---- new shows ----

class FakeChooser : public TemplateChooser {
public:
    // Installed globally and withdrawn by the destructor, like the save dialog above.
    FakeChooser() { TemplateChooser::install(this); }
    ~FakeChooser() override { TemplateChooser::install(nullptr); }
    int selected = 0;
    int shown = 0;
    // Counts the call and chooses nothing, so the show stays without a chosen template.
    void selectNeu(cShow&, ShowPreparationWindow*) override { ++selected; }
    void ShowModal() override { ++shown; }
};

TEST(ShowNeu, RememberedTemplateOrChooser) {
    FakeChooser chooser;
    FakeWindow window;

    // The preferences are global, so each step sets the ones it depends on before calling neu().
    prefs::Vorlage_Show_Use = false;
    cShow asked;
    asked.neu(&window);
    EXPECT_EQ(chooser.selected, 1);
    EXPECT_EQ(chooser.shown, 1);
    // The window's timer starts when a template was applied directly, and not when the chooser was
    // opened instead.
    EXPECT_EQ(window.timerStarts, 0);

    prefs::Vorlage_Show_Use = true;
    // 0 takes a built-in template and 1, further down, a file from the templates folder.
    prefs::Vorlage_Show_Type = 0;
    prefs::Vorlage_Show_clDefaultType = 4;
    cShow builtIn;
    builtIn.neu(&window);
    EXPECT_EQ(builtIn.vorl->ubdObject(), 3);
    EXPECT_EQ(window.timerStarts, 1);
    // Unchanged since the first show, so the chooser was not asked this time.
    EXPECT_EQ(chooser.selected, 1);

    // A template file that is not there: the message, then the chooser.
    App().foVorlagen = home("Vorlagen");
    // The folder exists, so it is the file alone that cannot be found.
    QDir().mkpath(App().foVorlagen);
    prefs::Vorlage_Show_Type = 1;
    prefs::Vorlage_Show_Filename = QStringLiteral("Fest.chsw");
    cShow missing;
    missing.neu(&window);
    EXPECT_EQ(FakeDialogs::instance().messages,
              QStringList{"Die Vorlagendatei konnte nicht gefunden werden."});
    EXPECT_EQ(chooser.selected, 2);
    EXPECT_EQ(window.timerStarts, 1);

    // A name that would leave the templates folder is not found either.
    prefs::Vorlage_Show_Filename = QStringLiteral("../Fest.chsw");
    // The file really exists at the place the name leads to, and it is a valid show. The chooser
    // is asked because the name leaves the folder, not because nothing is there.
    TestSupport::writeFile(home("Fest.chsw"), ShowWriter::text(*everyKind(), {}).toUtf8());
    cShow outside;
    outside.neu(&window);
    EXPECT_EQ(chooser.selected, 3);

    prefs::Vorlage_Show_Filename = QStringLiteral("Fest.chsw");
    // Lets the items of the template come along with it, which gives the upper bound 7 below.
    prefs::Vorlage_Show_importInhalt = true;
    // The same file, now inside the templates folder under the remembered name, is accepted.
    QFile::copy(home("Fest.chsw"), QDir(App().foVorlagen).filePath("Fest.chsw"));
    cShow fromFile;
    fromFile.neu(&window);
    EXPECT_EQ(fromFile.vorl->DefaultFont, "Verdana");
    EXPECT_EQ(fromFile.items_ubound(), 7);
    // The new show has no path of its own yet, so its first save asks for one.
    EXPECT_TRUE(fromFile.file.isEmpty());
    EXPECT_EQ(window.timerStarts, 2);
    EXPECT_EQ(chooser.selected, 3);
}

} // namespace
