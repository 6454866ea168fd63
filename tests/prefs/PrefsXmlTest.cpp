/*
 * Checks writePrefsXml() and readPrefsXml(), alone and through save() and load(). Settings travel
 * from the variables of namespace prefs into bytes and back; between the two halves the tests call
 * resetToInitial(), often clearing the categories too, so that a changed value must have come from
 * the bytes. Elements the reader does not know go into the xmlbuf lists, one per section, and the
 * writer puts them out again. Other tests feed the reader damaged or oversized input, where
 * settings before the trouble count and later ones keep their defaults.
 */
#include <QDir>
#include <QFileInfo>
#include <QPageSize>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include "PrefsTestFixture.h"
#include "prefs/PrefsValueForms.h"
#include "prefs/PrefsXmlReader.h"
#include "prefs/PrefsXmlWriter.h"
#include "support/FakeDialogs.h"
#include "support/HostileXml.h"
#include "support/TestSupport.h"

namespace {

using namespace prefs;

// A fixed set of settings that differ from every default, for the golden file.
void setKnownSettings() {
    setDefaults();
    // A fixed time instead of the clock: the writer stores startup_this, and reading brings it
    // back as startup_last.
    startup_this = QDateTime(QDate(2026, 3, 7), QTime(8, 5, 9));
    forcedualview = true;
    InfosAllgemeinShown = true;
    InfosSyncShown = true;
    dialogShowItemDelete = false;
    mainInsertbyDoubleClickCreateShow = true;
    bildspeicherMB = 1024;
    dontWarnOnNewRareFeatureErrors = true;
    Vorlage_Show_Use = true;
    Vorlage_Show_Filename = QString::fromUtf8("Gottesdienst großer Saal.chsw");
    Vorlage_Show_Type = 1;
    Vorlage_Show_clDefaultType = 3;
    Vorlage_Show_importInhalt = true;
    Show_LeereFolie = 2;
    showHideVorbWinWhilePresenting = true;
    AppleRemoteUse = false;
    main_info = true;
    main_toolbarmode = 4;
    main_maximized = true;
    show_pos_left = 11;
    show_pos_top = 12;
    show_pos_height = 13;
    show_pos_width = 14;
    win_showsteuerung_pos_left = -300;
    Show_Steuerung_Vorschautyp = 1;
    pagesetup = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                            QMarginsF(10, 15, 10, 15), QPageLayout::Millimeter);
    // The values 2, 1, 0 and -1 cover both outcomes: the first two categories come back after
    // writing and reading, the last two do not.
    App().kategorien.insert("schnell", 2);
    App().kategorien.insert("Lob & Dank", 1);
    App().kategorien.insert(QString::fromUtf8("gelöscht"), 0);
    App().kategorien.insert("alt", -1);
}

// Removes the text from the first such opening tag up to and including its line feed; without the
// tag the bytes come back unchanged. Indentation before the tag stays, which does not matter as
// both sides of the comparison are treated alike.
QByteArray withoutLine(QByteArray bytes, const QByteArray& tag) {
    const qsizetype at = bytes.indexOf("<" + tag + ">");
    if (at >= 0)
        bytes.remove(at, bytes.indexOf('\n', at) + 1 - at);
    return bytes;
}

TEST_F(PrefsTest, WriterMatchesTheGoldenFile) {
    setKnownSettings();
    libraryrootfolder = "/home/anna/Lieder";
    open_Show_FolderItem = "/home/anna/.config/Shows";
    Vorlage_Show_extFolderItem = "/srv/Vorlagen/Ostern.chsw";
    // Stands for an element kept from an earlier read; the writer must put it out as it is.
    xmlbuf_window.append("\t<neu>1</neu>\n");
    const QByteArray written = writePrefsXml("/home/anna/.config");
    EXPECT_MATCHES_GOLDEN(written, "prefs/written.xml");
    // What the edge cases ask of single lines.
    EXPECT_TRUE(written.contains("<kategorie>\n<name>Lob &amp; Dank</name>\n<typ>1</typ>\n"));
    EXPECT_FALSE(written.contains(QString::fromUtf8("gelöscht").toUtf8()));
    EXPECT_TRUE(written.contains("<stdscreen>-1</stdscreen>\n<useappleremote>0</useappleremote>"));
}

TEST_F(PrefsTest, WriterLeavesOutUnsetAndSuppressedElements) {
    setDefaults();
    const QByteArray empty = writePrefsXml("/cfg");
    // An empty category list and an empty vorlagedateiname still get their elements, while unset
    // folders get none at all.
    EXPECT_TRUE(empty.contains("<kategorien>\n</kategorien>\n</folien>"));
    EXPECT_TRUE(empty.contains("<vorlagedateiname></vorlagedateiname>"));
    EXPECT_TRUE(empty.contains("<wintaskbarshowwinvisible>0</wintaskbarshowwinvisible>\n"
                               "<infofenster>"));
    for (const char* tag :
         {"<library>", "<folderitemshowopen>", "<folderitemmediaopen>", "<vorlagefolderitem>"})
        EXPECT_FALSE(empty.contains(tag)) << tag;

    libraryrootfolder = "/data/Lieder & <Noten>";
    open_Media_FolderItem = "/cfg/Medien";
    const QByteArray with = writePrefsXml("/cfg");
    EXPECT_TRUE(with.contains("<abspath>/data/Lieder &amp; &lt;Noten&gt;</abspath>\n</library>"));
    // The path lies below the base folder /cfg, so only the remainder Medien is encoded, as
    // TWVkaWVu. The bracket at the end of the search text rules out anything further behind it.
    EXPECT_TRUE(with.contains("<folderitemmediaopen>" + QByteArray("Medien").toBase64() + "<"));
    LibraryRootDontSave = true;
    EXPECT_FALSE(writePrefsXml("/cfg").contains("<library>"));
}

TEST_F(PrefsTest, LongBase64ValuesRunOverLinesOf76) {
    setDefaults();
    Vorlage_Show_Filename = QString(100, QLatin1Char('x'));
    const QByteArray written = writePrefsXml("/cfg");
    // 100 bytes give 34 groups of 4 characters, 136 in all, so the text breaks into lines of 76
    // and 60. The reader has to skip the line feed in between.
    const QByteArray b64 = Vorlage_Show_Filename.toUtf8().toBase64();
    EXPECT_TRUE(written.contains("<vorlagedateiname>" + b64.left(76) + "\n" + b64.mid(76) +
                                 "</vorlagedateiname>\n"));
    resetToInitial();
    readPrefsXml(written, "/cfg");
    EXPECT_EQ(Vorlage_Show_Filename, QString(100, QLatin1Char('x')));
}

TEST_F(PrefsTest, EverySettingSurvivesWriteAndRead) {
    QTemporaryDir dir;
    setKnownSettings();
    // The library folder must exist, because reading drops one that does not; the /somewhere paths
    // below show that the other folder settings are kept without that check.
    libraryrootfolder = dir.path();
    open_Show_FolderItem = "/somewhere/Shows";
    open_Media_FolderItem = dir.path() + "/Medien";
    Vorlage_Show_extFolderItem = "/somewhere/Vorlage.chsw";
    Vorlage_Show_DefaultFont = QString::fromUtf8("Schrift ä");
    // 0 is a real value here. It is stored one higher, as 1, and so stays distinct from a stored
    // 0, which takes the fallback.
    setVorlage_Show_MaxVergroesserung(0);
    setVorlage_Show_MaxVerkleinerung(75);
    setVorlage_Show_FontStep(20);
    const QByteArray written = writePrefsXml(prefsFolder());

    resetToInitial();
    App().kategorien.clear();
    startup_last = QDateTime::currentDateTime();
    readPrefsXml(written, prefsFolder());
    EXPECT_EQ(startup_last, QDateTime(QDate(2026, 3, 7), QTime(8, 5, 9)));
    EXPECT_TRUE(forcedualview);
    EXPECT_TRUE(InfosAllgemeinShown);
    EXPECT_FALSE(InfosFolieneditShown);
    EXPECT_TRUE(InfosSyncShown);
    EXPECT_FALSE(dialogShowItemDelete);
    EXPECT_TRUE(dialogShowBeenden);
    EXPECT_TRUE(mainInsertbyDoubleClickCreateShow);
    EXPECT_EQ(bildspeicherMB, 1024);
    EXPECT_TRUE(dontWarnOnNewRareFeatureErrors);
    EXPECT_TRUE(Vorlage_Show_Use);
    EXPECT_EQ(Vorlage_Show_Filename, QString::fromUtf8("Gottesdienst großer Saal.chsw"));
    EXPECT_EQ(Vorlage_Show_Type, 1);
    EXPECT_EQ(Vorlage_Show_clDefaultType, 3);
    EXPECT_EQ(Vorlage_Show_DefaultFont, QString::fromUtf8("Schrift ä"));
    EXPECT_EQ(Vorlage_Show_DefaultFontSize, 50);
    EXPECT_TRUE(Vorlage_Show_DefaultAutoSize);
    EXPECT_TRUE(Vorlage_Show_PreviewVisible);
    EXPECT_TRUE(Vorlage_Show_importInhalt);
    EXPECT_EQ(Vorlage_Show_MaxVergroesserung(), 0);
    EXPECT_EQ(Vorlage_Show_MaxVerkleinerung(), 75);
    EXPECT_EQ(Vorlage_Show_FontStep(), 20);
    EXPECT_EQ(Show_LeereFolie, 2);
    EXPECT_TRUE(showHideVorbWinWhilePresenting);
    EXPECT_EQ(showStdScreen, -1);
    EXPECT_FALSE(AppleRemoteUse);
    EXPECT_TRUE(fensterpositionenMerken);
    EXPECT_EQ(main_left, 30);
    EXPECT_EQ(main_height, 360);
    EXPECT_EQ(main_width, 520);
    EXPECT_EQ(main_sep_top, 150);
    EXPECT_TRUE(main_info);
    EXPECT_EQ(main_toolbarmode, 4);
    EXPECT_TRUE(main_maximized);
    EXPECT_EQ(show_pos_height, 13);
    EXPECT_EQ(show_pos_width, 14);
    EXPECT_EQ(win_showsteuerung_pos_left, -300);
    EXPECT_EQ(Show_Steuerung_Vorschautyp, 1);
    EXPECT_EQ(libraryrootfolder, dir.path());
    EXPECT_EQ(open_Show_FolderItem, "/somewhere/Shows");
    EXPECT_EQ(open_Media_FolderItem, dir.path() + "/Medien");
    EXPECT_EQ(Vorlage_Show_extFolderItem, "/somewhere/Vorlage.chsw");
    EXPECT_EQ(pagesetup.orientation(), QPageLayout::Landscape);
    EXPECT_EQ(pagesetup.pageSize().id(), QPageSize::A4);
    EXPECT_EQ(pagesetup.margins(), QMarginsF(10, 15, 10, 15));
    EXPECT_EQ(App().kategorien.keys(), (QStringList{"schnell", "Lob & Dank"}));
    EXPECT_EQ(App().kategorien.value("Lob & Dank"), 1);
}

TEST_F(PrefsTest, PictureMemoryWithoutRoomKeepsTheDefault) {
    // None of these is a positive number, one of them is no number at all, and each must leave the
    // default in place.
    for (const char* value : {"0", "-5", "viel"}) {
        resetToInitial();
        readPrefsXml(QByteArray("<chorallumiantprefs version=\"00300.000091\"><application>"
                                "<bildspeicher>") +
                         value + "</bildspeicher></application></chorallumiantprefs>",
                     "/cfg");
        EXPECT_EQ(bildspeicherMB, kBildspeicherMBDefault) << value;
    }
}

TEST_F(PrefsTest, ValuesConvertAsStored) {
    const auto read = [](const QByteArray& showBody) {
        resetToInitial();
        readPrefsXml("<chorallumiantprefs version=\"00400.000001\"><show>" + showBody +
                         "</show></chorallumiantprefs>",
                     "/cfg");
    };
    // In these cases the first character decides: 10 counts as true, while the word true and a 1
    // behind a space count as false.
    const std::pair<const char*, bool> booleans[] = {{"1", true},     {"10", true}, {"0", false},
                                                     {"true", false}, {"", false},  {" 1", false}};
    for (const auto& [text, expected] : booleans) {
        read(QByteArray("<hidevorbwinwhilepresenting>") + text + "</hidevorbwinwhilepresenting>");
        EXPECT_EQ(showHideVorbWinWhilePresenting, expected) << text;
    }
    // Stored plus one; a negative result takes the fallback (a negative step never ends).
    const std::tuple<const char*, qint32, qint32, qint32> sizes[] = {
        {"21", 20, 20, 20}, {"1", 0, 0, 0}, {"0", 40, 40, 3}, {"-7", 40, 40, 3}};
    for (const auto& [text, gross, klein, step] : sizes) {
        // The same text goes into all three elements because their fallbacks differ: a stored 0
        // becomes -1 and then 40, 40 and 3. The 40s are not the start values, which are 20 and 30.
        const QByteArray v(text);
        read("<maxvergroesserung>" + v + "</maxvergroesserung><maxverkleinerung>" + v +
             "</maxverkleinerung><fontstep>" + v + "</fontstep>");
        EXPECT_EQ(Vorlage_Show_MaxVergroesserung(), gross) << text;
        EXPECT_EQ(Vorlage_Show_MaxVerkleinerung(), klein) << text;
        EXPECT_EQ(Vorlage_Show_FontStep(), step) << text;
    }
    // A number too large for 32 bits is held at 2147483647 instead of wrapping round; text without
    // digits reads as 0.
    read("<stdscreen>99999999999</stdscreen><leerefolietyp>abc</leerefolietyp>");
    EXPECT_EQ(showStdScreen, std::numeric_limits<qint32>::max());
    EXPECT_EQ(Show_LeereFolie, 0);
}

TEST_F(PrefsTest, CategoriesAreReplacedAndCutAtTheLineFeed) {
    readPrefsXml("<chorallumiantprefs><folien><kategorien>"
                 "<kategorie><name>A</name><typ>2</typ></kategorie>"
                 "<kategorie><name>a</name><typ>1</typ></kategorie>"
                 "<kategorie><name>Erste&#10;Zweite</name><typ>2</typ></kategorie>"
                 "<kategorie><typ>2</typ></kategorie>"
                 "<kategorie><name>ohne Typ</name></kategorie>"
                 "</kategorien></folien></chorallumiantprefs>",
                 "/cfg");
    // Names match without regard to case: the later a overwrites the value of A, while A keeps its
    // spelling and place. A record without a name enters the empty key, and one without a typ gets
    // 0.
    EXPECT_EQ(App().kategorien.keys(), (QStringList{"A", "Erste", "", "ohne Typ"}));
    EXPECT_EQ(App().kategorien.value("A"), 1);
    EXPECT_EQ(App().kategorien.value("ohne Typ"), 0);
}

// A character XML cannot carry in a category name (typed or pasted into the new-category
// dialog) or in the library folder's name is left out when writing: the next start reads the
// whole file, so every later setting keeps its value.
TEST_F(PrefsTest, TextsXmlCannotCarryAreDroppedSoTheNextStartReadsEverything) {
    // The two halves of the surrogate pair for U+1F600. Together they form a character XML allows;
    // either half alone is not one.
    const QChar high(char16_t(0xD83D)), low(char16_t(0xDE00));
    const std::pair<QString, QString> names[] = {
        {QString("Lob") + QChar(char16_t(0xFFFF)), "Lob"},
        {QString(QChar(char16_t(0xFFFE))) + "Dank", "Dank"},
        {QString("Ein") + high + "zel", "Einzel"},
        {QString("Ein") + low + "zel2", "Einzel2"},
        {QString("Steuer") + QChar(char16_t(0x01)) + QChar(char16_t(0x1F)) + "zeichen",
         "Steuerzeichen"},
        {QString("Freude ") + high + low, QString("Freude ") + high + low}, // a real emoji stays
    };
    QTemporaryDir dir;
    // The folder name really contains U+FFFF and U+0002, and the folder is created, because
    // reading accepts only an existing one.
    const QString root = dir.path() + "/Lieder" + QChar(char16_t(0xFFFF)) + QChar(char16_t(0x02));
    ASSERT_TRUE(QDir().mkpath(root));
    for (const auto& [typed, stored] : names) {
        resetToInitial();
        App().kategorien.clear();
        setKnownSettings();
        libraryrootfolder = root;
        // Entered last, behind the known categories, so everything written after the categories
        // depends on this name being readable.
        App().kategorien.insert(typed, 2);
        save();

        resetToInitial();
        App().kategorien.clear();
        load(false);
        EXPECT_TRUE(App().kategorien.hasKey(stored)) << stored.toStdString();
        EXPECT_EQ(App().kategorien.value(stored), 2) << stored.toStdString();
        // The plain path in the file cannot carry the two characters, so the full name must come
        // back through the Base64 reference.
        EXPECT_EQ(libraryrootfolder, root);
        // Settings written after the category: the show section and the windows.
        EXPECT_TRUE(Vorlage_Show_Use) << stored.toStdString();
        EXPECT_EQ(Vorlage_Show_Filename, QString::fromUtf8("Gottesdienst großer Saal.chsw"));
        EXPECT_EQ(Show_LeereFolie, 2);
        EXPECT_FALSE(AppleRemoteUse);
        EXPECT_EQ(main_toolbarmode, 4);
        EXPECT_EQ(show_pos_width, 14);
        EXPECT_EQ(win_showsteuerung_pos_left, -300);
        EXPECT_EQ(Show_Steuerung_Vorschautyp, 1);
    }
}

TEST_F(PrefsTest, LibraryFolderTakesTheReferenceThenThePath) {
    QTemporaryDir a, b;
    const QString base = prefsFolder();
    // Writes a reference to one folder and the plain path of another into the same document and
    // returns the folder the reader chose. The path goes in unescaped, so it must not contain
    // markup characters.
    const auto lib = [&](const QString& refTo, const QString& path) {
        resetToInitial();
        const QByteArray ref = forms::base64Lines(forms::folderReference(refTo, base));
        readPrefsXml("<chorallumiantprefs><application><library><rbobject>" + ref +
                         "</rbobject><abspath>" + path.toUtf8() +
                         "</abspath></library></application></chorallumiantprefs>",
                     base);
        return libraryrootfolder;
    };
    // The reference wins if its folder exists, then the path if its folder exists; otherwise the
    // setting stays empty.
    EXPECT_EQ(lib(a.path(), b.path()), a.path());
    EXPECT_EQ(lib(a.path() + "/weg", b.path()), b.path());
    EXPECT_EQ(lib(a.path() + "/weg", b.path() + "/weg"), QString());
    EXPECT_EQ(lib(a.path() + "/weg", b.path() + "/../" + QFileInfo(b.path()).fileName()),
              QString()); // the path read back must equal the text
}

TEST_F(PrefsTest, UnknownElementsAreKeptPerSection) {
    readPrefsXml("<?xml version=\"1.0\"?><chorallumiantprefs>"
                 "<oben x=\"1\"/>"
                 "<application><neu a=\"x &amp; y\">Text &lt; mehr</neu>"
                 "<infofenster><fremd>1</fremd><allgemein>1</allgemein></infofenster>"
                 "</application>"
                 "<fenster><hauptfenster><fremd>2</fremd><left>44</left></hauptfenster>"
                 "<zwei><z><![CDATA[a<b]]><!-- weg --></z></zwei></fenster>"
                 "</chorallumiantprefs>",
                 "/cfg");
    // Kept text is normalised: an empty element gets a closing tag, CDATA becomes escaped text and
    // comments disappear. These three lists hold one entry each, so the two fremd elements nested
    // in known elements are not kept, though their known neighbours are still read.
    EXPECT_EQ(xmlbuf_main, QStringList{"<oben x=\"1\"></oben>\n"});
    EXPECT_EQ(xmlbuf_app, QStringList{"\t<neu a=\"x &amp; y\">Text &lt; mehr</neu>\n"});
    EXPECT_EQ(xmlbuf_window, QStringList{"\t<zwei><z>a&lt;b</z></zwei>\n"});
    EXPECT_TRUE(xmlbuf_rare.isEmpty());
    EXPECT_TRUE(InfosAllgemeinShown);
    EXPECT_EQ(main_left, 44);
}

// A hand-written file in the writer's form with unknown children in all four sections: load
// and save leave it as it was, also after three cycles (only the start date moves on).
TEST_F(PrefsTest, KeptElementsRoundTripByteForByte) {
    const QByteArray original = TestSupport::readFixture("prefs/kept.xml");
    TestSupport::writeFile(xmlFile(), original);
    // Each cycle starts from the file the previous one saved but is compared with the original, so
    // a slow drift such as growing indentation or doubled elements cannot hide.
    for (int cycle = 0; cycle < 3; ++cycle) {
        resetToInitial();
        App().kategorien.clear();
        load(false);
        save();
        EXPECT_EQ(withoutLine(TestSupport::readFile(xmlFile()), "laststartup"),
                  withoutLine(original, "laststartup"))
            << "cycle " << cycle;
    }
    EXPECT_EQ(xmlbuf_show.size(), 2);
}

TEST_F(PrefsTest, DamagedFilesKeepWhatPrecedesTheDamage) {
    const QByteArray good = TestSupport::readFixture("prefs/kept.xml");
    // A syntax error inside the show section.
    QByteArray broken = good;
    // The stored 4 would give 3, which is also the default; 6 gives 5 and so proves that the
    // element was read before the error.
    broken.replace("<fontstep>4</fontstep>", "<fontstep>6</fontstep>");
    // Leaves an unfinished tag directly before the next one, which ends well-formed XML at that
    // place.
    broken.insert(broken.indexOf("<leerefolietyp>"), "<kaputt");
    resetToInitial();
    setDefaults();
    readPrefsXml(broken, "/cfg");
    EXPECT_TRUE(InfosAllgemeinShown);                // application
    EXPECT_TRUE(App().kategorien.hasKey("schnell")); // folien
    EXPECT_EQ(Vorlage_Show_FontStep(), 5);           // show, before the error
    EXPECT_EQ(Show_LeereFolie, 0);                   // after it: the default
    EXPECT_EQ(main_left, 30);
    // Every cut of the file reads without a crash and keeps the defaults after the cut.
    for (qsizetype n = 0; n <= good.size(); n += 7) {
        resetToInitial();
        setDefaults();
        readPrefsXml(good.left(n), "/cfg");
        EXPECT_GE(Vorlage_Show_FontStep(), 0);
    }
    // Not a preferences file at all.
    resetToInitial();
    setDefaults();
    readPrefsXml("<andere><application><forcedualscreen>1</forcedualscreen></application>"
                 "</andere>",
                 "/cfg");
    EXPECT_FALSE(forcedualview);
    EXPECT_TRUE(FakeDialogs::instance().errors.isEmpty());
}

TEST_F(PrefsTest, ExternalEntitiesAreNeverLoaded) {
    QTemporaryDir dir;
    // The file holds a 1 so that loading it would show: forcedualview would turn on, and the kept
    // neu element would contain the digit.
    TestSupport::writeFile(dir.filePath("geheim.txt"), "1");
    const QByteArray doc = "<?xml version=\"1.0\"?>\n<!DOCTYPE chorallumiantprefs [\n"
                           "<!ENTITY ext SYSTEM \"file://" +
                           dir.filePath("geheim.txt").toUtf8() +
                           "\">\n]>\n<chorallumiantprefs><application><forcedualscreen>&ext;"
                           "</forcedualscreen><neu>&ext;</neu></application>"
                           "</chorallumiantprefs>";
    readPrefsXml(doc, "/cfg");
    EXPECT_FALSE(forcedualview);
    for (const QString& kept : xmlbuf_app)
        EXPECT_FALSE(kept.contains("1"));
}

TEST_F(PrefsTest, DeepNestingAndDeclaredEntitiesEndTheReading) {
    const QByteArray head = "<?xml version=\"1.0\"?>\n";
    const QByteArray body = "<chorallumiantprefs><application><forcedualscreen>1</forcedualscreen>"
                            "<neu>" +
                            HostileXml::nested(50'000) +
                            "</neu></application><show><fontstep>9</fontstep></show>"
                            "</chorallumiantprefs>";
    resetToInitial();
    setDefaults();
    // The stored 9 would give 8, so an unchanged step shows that the show section was not reached.
    const qint32 defaultStep = Vorlage_Show_FontStep();
    readPrefsXml(head + body, "/cfg");
    EXPECT_TRUE(forcedualview);                      // before the nesting
    EXPECT_EQ(Vorlage_Show_FontStep(), defaultStep); // after it
    // The element under collection when the reading ends is dropped whole, not kept in part.
    EXPECT_TRUE(xmlbuf_app.isEmpty());

    resetToInitial();
    setDefaults();
    // The setting now stands behind the references, so its staying off shows that the reading
    // ended before it.
    readPrefsXml(head + HostileXml::entityDeclaration("chorallumiantprefs") +
                     "<chorallumiantprefs><application><neu>" +
                     HostileXml::entityReferences(100'000) +
                     "</neu><forcedualscreen>1</forcedualscreen></application>"
                     "</chorallumiantprefs>",
                 "/cfg");
    EXPECT_FALSE(forcedualview);
    EXPECT_TRUE(xmlbuf_app.isEmpty());

    // Declared attributes cost the reader quadratic time before the first element.
    resetToInitial();
    setDefaults();
    readPrefsXml(head + HostileXml::attributeLists(20'000, "chorallumiantprefs") +
                     "<chorallumiantprefs><application><forcedualscreen>1</forcedualscreen>"
                     "</application></chorallumiantprefs>",
                 "/cfg");
    EXPECT_FALSE(forcedualview);
}

TEST_F(PrefsTest, AFailedSaveKeepsTheOldFileAndTellsTheUser) {
    const QByteArray before = "<?xml version=\"1.0\"?>\n<chorallumiantprefs/>\n";
    TestSupport::writeFile(xmlFile(), before);
    setKnownSettings();
    // A file size limit makes the write fail even for root; the old file must stay.
    rlimit old{};
    // The limit applies to the whole process, so it is lowered only around saveTo() and restored
    // before any check can write output.
    getrlimit(RLIMIT_FSIZE, &old);
    // Writing past the limit raises SIGXFSZ, which ends the process by default; ignored, it lets
    // the write fail with an error that saveTo() can report.
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = old;
    // Only the soft limit changes, so an ordinary user may raise it again. 64 bytes are fewer than
    // the settings need.
    tiny.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &tiny);
    const bool saved = saveTo(xmlFile());
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(saved);
    // The target has to keep its bytes to the last one, so a failed write must not have truncated
    // it.
    EXPECT_EQ(TestSupport::readFile(xmlFile()), before);
    ASSERT_EQ(FakeDialogs::instance().messages.size(), 1);
    EXPECT_TRUE(FakeDialogs::instance().messages[0].startsWith(
        "Die Voreinstellungen konnten nicht gesichert werden"));
    // And the ordinary save succeeds quietly.
    save();
    EXPECT_EQ(TestSupport::readFile(xmlFile()), writePrefsXml(prefsFolder()));
    EXPECT_EQ(FakeDialogs::instance().messages.size(), 1);
}

} // namespace
