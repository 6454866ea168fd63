/*
 * Checks which file load() picks, what it puts into the settings variables of namespace prefs, and
 * what it tells the user through FakeDialogs. A test writes bytes under xmlFile() or oldFile(),
 * calls load() and compares the variables. These variables and the dialogs outlive a single load,
 * so tests that loop over cases call SetUp() again by hand. The boolean given to load() stands for
 * the reset keys being held.
 */
#include <QDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "PrefsTestFixture.h"
#include "library/LibraryFolders.h"
#include "support/FakeDialogs.h"
#include "support/HostileXml.h"
#include "support/TestSupport.h"

namespace {

using namespace prefs;

QByteArray xmlWith(const QByteArray& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<chorallumiantprefs>" + body +
           "</chorallumiantprefs>\n";
}

TEST_F(PrefsTest, WithoutAFileTheDefaultsStand) {
    load(false);
    EXPECT_EQ(main_left, 30);
    EXPECT_EQ(main_top, 60);
    EXPECT_EQ(main_width, 520);
    EXPECT_EQ(main_height, 360);
    EXPECT_EQ(main_sep_top, 150);
    EXPECT_FALSE(Vorlage_Show_Use);
    EXPECT_EQ(Vorlage_Show_MaxVergroesserung(), 20);
    EXPECT_EQ(Vorlage_Show_MaxVerkleinerung(), 30);
    EXPECT_EQ(Vorlage_Show_FontStep(), 3);
    EXPECT_EQ(showStdScreen, -1);
    EXPECT_TRUE(dialogShowBeenden);
    EXPECT_TRUE(dialogShowItemDelete);
    EXPECT_TRUE(AppleRemoteUse);
    EXPECT_TRUE(fensterpositionenMerken);
    EXPECT_EQ(Vorlage_Show_DefaultFont, "Verdana");
    EXPECT_EQ(startup_last.date().year(), 1981);
    EXPECT_NE(startup_last.date(), startup_this.date());
    EXPECT_EQ(App().kategorien.keys(), (QStringList{"schnell", "langsam", "Acapella"}));
    EXPECT_EQ(App().kategorien.value("Acapella"), 2);
    // The setting itself stays empty while getLibraryRoot() still yields a folder: the folder used
    // without a setting is not written back into it.
    EXPECT_TRUE(libraryrootfolder.isEmpty());
    EXPECT_FALSE(Library::getLibraryRoot().isEmpty());
    EXPECT_TRUE(FakeDialogs::instance().messages.isEmpty());
}

TEST_F(PrefsTest, SetDefaultsAssignsOnlyItsOwnList) {
    Show_LeereFolie = 2;
    show_pos_left = 77;
    AppleRemoteUse = false;
    main_left = 1;
    showStdScreen = 3;
    setDefaults();
    EXPECT_EQ(Show_LeereFolie, 2);
    EXPECT_EQ(show_pos_left, 77);
    EXPECT_FALSE(AppleRemoteUse);
    EXPECT_EQ(main_left, 30);
    EXPECT_EQ(showStdScreen, -1);
}

TEST_F(PrefsTest, TheFileKindIsToldByItsFirstBytes) {
    const QByteArray old = TestSupport::readFixture("prefs/old-short.prefs"); // InfosAllgemein
    // Only the XML text sets forcedualview and only the older fixture sets InfosAllgemeinShown, so
    // the two flags tell which reader ran.
    const QByteArray xml = xmlWith("<application><forcedualscreen>1</forcedualscreen>"
                                   "</application>");
    struct Case {
        const char* what;
        QByteArray xmlBytes;
        QByteArray oldBytes;
        bool fromXml, fromOld;
    };
    // {} makes a null QByteArray, and then no file is written. A three-byte XML file is not read
    // and still keeps the older file from being used, while older content under the XML name is
    // read as older content: the bytes choose the reader, not the name.
    const Case cases[] = {
        {"both files: only the XML one", xml, old, true, false},
        {"only the older file", {}, old, false, true},
        {"XML without declaration",
         "<chorallumiantprefs><application><forcedualscreen>1</forcedualscreen></application>"
         "</chorallumiantprefs>",
         {},
         true,
         false},
        {"XML file of three bytes", "<?x", old, false, false},
        {"unknown kind", "hello world", {}, false, false},
        {"older content under the XML name", old, {}, false, true},
    };
    for (const Case& c : cases) {
        // Removes the previous case's files and restores both flags; the framework calls SetUp()
        // once per test, not once per case.
        SetUp();
        if (!c.xmlBytes.isNull())
            TestSupport::writeFile(xmlFile(), c.xmlBytes);
        if (!c.oldBytes.isNull())
            TestSupport::writeFile(oldFile(), c.oldBytes);
        load(false);
        EXPECT_EQ(forcedualview, c.fromXml) << c.what;
        EXPECT_EQ(InfosAllgemeinShown, c.fromOld) << c.what;
    }
}

// A preferences file that is not read leaves the program on its defaults, as on a first
// start: the user hears which file was not read and why, once.
TEST_F(PrefsTest, AFileThatIsNotReadIsNamedInAMessage) {
    // Read in full, these settings would turn forcedualview on, so the flag still being false
    // shows that nothing was taken over.
    const QByteArray settings =
        "<chorallumiantprefs><application><forcedualscreen>1</forcedualscreen></application>"
        "</chorallumiantprefs>";
    const struct Case {
        const char* what;
        QByteArray bytes; // null: a FIFO; empty: a file one byte over the bound
        const char* reason;
    } cases[] = {
        {"Attributlisten",
         "<?xml version=\"1.0\"?>\n" + HostileXml::attributeLists(1000, "chorallumiantprefs") +
             settings,
         "Dokumenttyp"},
        {"UTF-7", HostileXml::inUtf7(settings), "Zeichenkodierung \"UTF-7\""},
        {"UTF-8, dann UTF-7",
         HostileXml::inUtf7(settings).replace("encoding=\"UTF-7\"",
                                              "encoding=\"UTF-8\" encoding=\"UTF-7\""),
         "nennt \"encoding\" mehr als einmal"},
        {"zu groß", "", "größer als 16 MB"},
        {"FIFO", QByteArray(), "keine gewöhnliche Datei"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // SetUp() leaves the dialogs alone; without clearing them, the count of one message would
        // fail from the second case on.
        FakeDialogs::instance().clear();
        // isNull() has to be asked first, because a null QByteArray is empty as well.
        if (c.bytes.isNull()) {
            // Opening a FIFO for reading normally waits for a writer, and none exists here, so
            // load() has to refuse the file without waiting.
            ASSERT_EQ(::mkfifo(QFile::encodeName(xmlFile()).constData(), 0600), 0);
        } else if (c.bytes.isEmpty()) {
            // The spaces follow a complete document and are legal there, so the size alone is the
            // reason for refusal.
            TestSupport::writeFile(xmlFile(), xmlWith("") + QByteArray(16 * 1024 * 1024, ' '));
        } else {
            TestSupport::writeFile(xmlFile(), c.bytes);
        }
        load(false);
        EXPECT_FALSE(forcedualview);
        const QStringList& messages = FakeDialogs::instance().messages;
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("Die Voreinstellungen aus der Datei \"") +
                                           xmlFile() + QStringLiteral("\" wurden nicht gelesen")))
            << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains(QString::fromUtf8(c.reason))) << messages[0].toStdString();
    }
}

TEST_F(PrefsTest, LoadingRepairsTheMainWindowAndResetsOnRequest) {
    const auto loadWith = [&](const QByteArray& fenster, bool keys) {
        SetUp();
        TestSupport::writeFile(xmlFile(), xmlWith("<fenster>" + fenster + "</fenster>"));
        load(keys);
    };
    // With height 150 and width 520 the stored 300 and 200 give way to 30 and 60, and the height
    // to 360; with 400 and 600 below, the left edge 300 stays. A separator of 69 becomes 100,
    // which is not the start value 150, and 70 stands as stored.
    loadWith("<hauptfenster><left>300</left><top>200</top><height>150</height><width>520</width>"
             "<septop>69</septop></hauptfenster>",
             false);
    EXPECT_EQ(main_left, 30);
    EXPECT_EQ(main_top, 60);
    EXPECT_EQ(main_height, 360);
    EXPECT_EQ(main_width, 520);
    EXPECT_EQ(main_sep_top, 100);
    loadWith("<hauptfenster><left>300</left><height>400</height><width>600</width>"
             "<septop>70</septop></hauptfenster><showedit><left>5</left></showedit>",
             false);
    EXPECT_EQ(main_left, 300);
    EXPECT_EQ(main_sep_top, 70);
    EXPECT_EQ(show_pos_left, 5);
    EXPECT_TRUE(FakeDialogs::instance().messages.isEmpty());
    // Alt and Control held: the stored bounds give way to the defaults, with the message.
    loadWith("<hauptfenster><left>300</left><height>400</height><width>600</width>"
             "</hauptfenster><showedit><left>5</left></showedit>",
             true);
    EXPECT_EQ(main_left, 30);
    // No separator is stored in this load, and it still ends at 100, not at the 150 that applies
    // without a file.
    EXPECT_EQ(main_sep_top, 100);
    EXPECT_EQ(show_pos_left, 0);
    ASSERT_EQ(FakeDialogs::instance().messages.size(), 1);
    EXPECT_TRUE(FakeDialogs::instance().messages[0].startsWith(
        "Die gespeicherten Fensterpositionen wurden zurückgesetzt."));
}

TEST_F(PrefsTest, CategoriesFromTheFileReplaceTheDefaultOnes) {
    TestSupport::writeFile(xmlFile(), xmlWith("<folien><kategorien><kategorie><name>ruhig</name>"
                                              "<typ>2</typ></kategorie></kategorien></folien>"));
    load(false);
    EXPECT_EQ(App().kategorien.keys(), QStringList{"ruhig"});
}

TEST_F(PrefsTest, ThePrefsFileIsTheXmlOneUnlessOnlyTheOlderExists) {
    const QString dir = QDir(QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"))).absolutePath();
    EXPECT_EQ(QDir(prefsFolder()).absolutePath(), dir);
    // With true the XML path is returned even before that file exists; with false it is returned
    // only once the file is there.
    EXPECT_EQ(getPrefsFile(true), xmlFile());
    EXPECT_EQ(getPrefsFile(false), oldFile()); // neither exists
    TestSupport::writeFile(oldFile(), "x");
    EXPECT_EQ(getPrefsFile(false), oldFile());
    EXPECT_EQ(getPrefsFile(true), xmlFile());
    TestSupport::writeFile(xmlFile(), "x");
    EXPECT_EQ(getPrefsFile(false), xmlFile());
}

} // namespace
