/*
 * Checks reading songs in the old binary format, versions 1 to 3, and exporting songs as version
 * 3. Input comes from fixtures copied into the songs folder, from a fixture cut at each length, or
 * from bytes built with BinaryWriter. The methods open, openold and saveold return true on
 * failure, so a good run expects false. Errors and messages collect in the shared FakeDialogs
 * instance, which loops over failing cases must clear before each round. The export tests feed the
 * result of saveolddata back into openold and compare the fields.
 */
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "platform/BinaryStream.h"
#include "shell/AppState.h"
#include "song/FakeSaveAs.h"
#include "song/SongTestHelpers.h"
#include "support/FakeDialogs.h"
#include "support/TestSupport.h"

namespace {

// Returns a reference to the live list, so a clear() between cases shows here at once.
const QList<FakeDialogs::Error>& oldFileErrors() {
    return FakeDialogs::instance().errors;
}

// Opens a fixture of tests/fixtures/songold through a copy in the songs folder.
bool openFixture(cFolie& song, const QString& name) {
    const QString path = songPath(name);
    TestSupport::writeFile(path, TestSupport::readFixture(QStringLiteral("songold/") + name));
    return song.open(path);
}

// Reads straight from memory; no file is written. The file name is set first because the error
// texts quote it, which is why they speak of "Alt.rare".
bool readOld(cFolie& song, const QByteArray& bytes) {
    song.file = songPath(QStringLiteral("Alt.rare"));
    BinaryReader stream(bytes);
    return song.openold(&stream);
}

// Writes the two identification strings and the version that open each old file. The defaults are
// the valid ones, so a test overrides just the part it wants wrong.
void writeHead(BinaryWriter& w, qint16 version, const QByteArray& magic = "Chorallumiant",
               const QByteArray& word = "Rare") {
    w.writePString(magic);
    w.writePString(word);
    w.writeInt16(version);
}

// A version 3 file with no titles, order, strophes or links and the given copyright length.
QByteArray emptyV3(qint32 titleCount, qint32 copyrightLength) {
    BinaryWriter w;
    writeHead(w, 3);
    // Counts are stored as the last index: 0 titles become -1, and 0x7fffffff becomes 0x7ffffffe.
    w.writeInt32(titleCount - 1);
    w.writeInt16(0);
    for (int i = 0; i < 6; ++i)
        w.writeInt16(0);
    // Order, strophes and links follow in the same way, each empty as last index -1.
    w.writeInt32(-1);
    w.writeInt32(-1);
    w.writeInt32(-1);
    // The data ends right after this length, so even 40 asks for more bytes than are left.
    w.writeInt32(copyrightLength);
    return w.data();
}

cStrophePtr oldStrophe(const QString& key, const QString& text) {
    auto s = std::make_shared<cStrophe>();
    s->key = key;
    s->text = text;
    return s;
}

TEST(SongOldFile, Version1ReadsWindowsLatin1WithMacLineEnds) {
    cFolie song;
    EXPECT_FALSE(openFixture(song, "v1.rare"));
    EXPECT_TRUE(oldFileErrors().isEmpty());
    EXPECT_EQ(song.fileVersion, 1);
    // Reading an old file successfully sets this mark. A refused file leaves it unset, and a
    // successful export clears it.
    EXPECT_TRUE(song.fileVersionOld);
    EXPECT_EQ(song.titel, QStringList({"Großer Gott", "Te Deum"}));
    EXPECT_EQ(song.sprache, "Englisch");
    EXPECT_EQ(song.cText, QColor(255, 255, 0));
    EXPECT_EQ(song.cBack, QColor(0, 0, 128));
    EXPECT_EQ(song.rf[0]->name, "Standard");
    EXPECT_EQ(song.rf[0]->item, QStringList({"0", "1", "0"})); // character 0 removed
    ASSERT_EQ(song.strophen.size(), 2);
    const cStrophe& a = *song.strophen[0];
    EXPECT_EQ(a.align, 1);
    EXPECT_EQ(a.font, "Verdana");
    EXPECT_EQ(a.size, 40);
    // Flags are Int16 here and only the value 1 counts as set, so 2 and -1 both read as false.
    EXPECT_TRUE(a.bold);
    EXPECT_FALSE(a.italic);
    EXPECT_FALSE(a.underl); // Int16 2 is not 1
    EXPECT_EQ(a.key, "1");
    EXPECT_EQ(a.text, "Zeile eins\nZeile zwei ä");
    const cStrophe& b = *song.strophen[1];
    EXPECT_EQ(b.font, "Café");
    EXPECT_FALSE(b.bold); // -1
    EXPECT_TRUE(b.italic);
    EXPECT_EQ(b.key, "Ref");
    EXPECT_EQ(song.verknFolien, QStringList({"Anhang.rare"}));
    // Version 1 stores no copyright, book or vertical alignment.
    EXPECT_EQ(song.Copyright, "");
    EXPECT_EQ(song.cpSchrift, "");
    EXPECT_EQ(song.cpSize + song.CpShow + song.ausrichtung, 0);
    // With no book text in the file, the single blank row of a new song remains.
    ASSERT_EQ(song.buchhinweis.size(), 1);
    EXPECT_EQ(song.buchhinweis[0].name, "");
    // open numbers the strophes and keeps the file.
    EXPECT_EQ(a.sortnr, 1);
    EXPECT_EQ(b.sortnr, 2);
    EXPECT_EQ(song.file, songPath("v1.rare"));
    EXPECT_TRUE(song.id.isEmpty());
    EXPECT_FALSE(song.readIncomplete());
}

TEST(SongOldFile, Version2ReadsInt16FlagsCopyrightAndBookText) {
    cFolie song;
    EXPECT_FALSE(openFixture(song, "v2.rare"));
    EXPECT_TRUE(oldFileErrors().isEmpty());
    EXPECT_EQ(song.fileVersion, 2);
    EXPECT_EQ(song.titel, QStringList({"Müde bin ich"}));
    EXPECT_EQ(song.sprache, "Deutsch");
    EXPECT_EQ(song.cText, QColor(1, 2, 3));
    EXPECT_EQ(song.cBack, QColor(255, 0, 7)); // components outside 0..255 are clamped
    ASSERT_EQ(song.strophen.size(), 1);
    const cStrophe& s = *song.strophen[0];
    EXPECT_EQ(s.align, 2);
    EXPECT_EQ(s.font, "Arial");
    EXPECT_FALSE(s.bold);   // 0
    EXPECT_FALSE(s.italic); // 2
    EXPECT_TRUE(s.underl);  // 1
    EXPECT_EQ(s.text, "Erste\nZweite\nDritte");
    EXPECT_TRUE(song.verknFolien.isEmpty());
    EXPECT_EQ(song.Copyright, "© 1990\nVerlag");
    EXPECT_EQ(song.cpSchrift, "Times");
    EXPECT_EQ(song.cpSize, 9);
    EXPECT_EQ(song.CpShow, 7);
    EXPECT_TRUE(song.cpBold);
    EXPECT_FALSE(song.cpItalic);
    EXPECT_FALSE(song.cpUnderline); // 5
    ASSERT_EQ(song.buchhinweis.size(), 1);
    // The book text is not taken apart: the whole of it, line break and number included, becomes
    // the name of one row.
    EXPECT_EQ(song.buchhinweis[0].name, "Gotteslob Nr. 380\nAnhang");
    EXPECT_EQ(song.buchhinweis[0].nummer, "");
    EXPECT_EQ(song.ausrichtung, 2);
    // Opening also enters that text as a book in the shared App() state.
    EXPECT_TRUE(App().buecher.hasKey("Gotteslob Nr. 380\nAnhang"));
}

TEST(SongOldFile, Version3ReadsUtf8AndBooleanFlags) {
    cFolie song;
    EXPECT_FALSE(openFixture(song, "v3.rare"));
    EXPECT_TRUE(oldFileErrors().isEmpty());
    EXPECT_EQ(song.fileVersion, 3);
    EXPECT_EQ(song.titel, QStringList({"Großer Gott", "B"}));
    EXPECT_EQ(song.sprache, ""); // code 7 names no language
    EXPECT_EQ(song.rf[0]->item, QStringList({"1", "0"}));
    ASSERT_EQ(song.strophen.size(), 2);
    EXPECT_EQ(song.strophen[0]->font, "Café");
    EXPECT_EQ(song.strophen[0]->text, "Zeile ä\nZeile 2");
    EXPECT_TRUE(song.strophen[0]->bold && song.strophen[0]->underl);
    EXPECT_FALSE(song.strophen[0]->italic);
    EXPECT_EQ(song.strophen[1]->font, "");
    EXPECT_EQ(song.strophen[1]->size, 0);
    EXPECT_EQ(song.Copyright, "Text\nzwei");
    EXPECT_TRUE(song.cpItalic);
    // This is the joined form that the export writes for several book entries; it stays one name.
    EXPECT_EQ(song.buchhinweis[0].name, "A Nr. 12 / B");
    EXPECT_EQ(song.ausrichtung, 1);
}

TEST(SongOldFile, StropheBlocksResynchroniseAtTheClosingBrace) {
    cFolie song;
    EXPECT_FALSE(openFixture(song, "damaged-strophe.rare"));
    EXPECT_TRUE(oldFileErrors().isEmpty());
    // Three blocks: extra bytes before the first "}" skipped, the "x" block gives none.
    ASSERT_EQ(song.strophen.size(), 2);
    EXPECT_EQ(song.strophen[0]->key, "1");
    EXPECT_EQ(song.strophen[0]->text, "eins");
    EXPECT_EQ(song.strophen[1]->key, "2");
    EXPECT_EQ(song.strophen[1]->text, "zwei");
    EXPECT_EQ(song.cpSchrift, "Verdana");
}

TEST(SongOldFile, TruncatedFileIsReportedAsDamagedAndNotKept) {
    cFolie song;
    EXPECT_TRUE(openFixture(song, "truncated.rare"));
    // After a failed open the song no longer points to the damaged file.
    EXPECT_TRUE(song.file.isEmpty());
    ASSERT_EQ(oldFileErrors().size(), 1);
    EXPECT_EQ(oldFileErrors()[0].message,
              "Die Datei \"truncated.rare\" konnte nicht geöffnet werden.");
    EXPECT_EQ(oldFileErrors()[0].detail,
              "Die Datei \"truncated.rare\" konnte nicht geöffnet werden, "
              "da sie beschädigt oder unvollständig ist.");
    EXPECT_TRUE(FakeDialogs::instance().messages.isEmpty());
}

TEST(SongOldFile, EveryCutOfAFileIsReportedAsDamaged) {
    const QByteArray whole = TestSupport::readFixture("songold/v3.rare");
    // The full length is left out because that file is readable. Length 0 and cuts inside the
    // identification strings count as damage too, not as a file of another kind.
    for (qsizetype length = 0; length < whole.size(); ++length) {
        // Without this the errors of earlier lengths would add up and the check for exactly one
        // would fail from the second round on.
        FakeDialogs::instance().clear();
        cFolie song;
        EXPECT_TRUE(readOld(song, whole.left(length))) << length;
        ASSERT_EQ(oldFileErrors().size(), 1) << length;
        EXPECT_TRUE(oldFileErrors()[0].detail.endsWith("beschädigt oder unvollständig ist."))
            << length;
        EXPECT_TRUE(song.readIncomplete());
    }
}

TEST(SongOldFile, CountsAndLengthsBeyondTheDataAreDamage) {
    // A count or length from the file must be held against the bytes that are left. 0x7fffffff is
    // the largest qint32, and a negative length is damage, not an empty text.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"huge title count", emptyV3(0x7fffffff, 0)},
        {"huge copyright length", emptyV3(0, 0x7fffffff)},
        {"negative copyright length", emptyV3(0, -5)},
        {"copyright longer than the rest", emptyV3(0, 40)},
    };
    for (const auto& c : cases) {
        FakeDialogs::instance().clear();
        cFolie song;
        EXPECT_TRUE(readOld(song, c.bytes)) << c.name;
        ASSERT_EQ(oldFileErrors().size(), 1) << c.name;
        EXPECT_EQ(oldFileErrors()[0].message,
                  "Die Datei \"Alt.rare\" konnte nicht geöffnet werden.")
            << c.name;
    }
}

TEST(SongOldFile, IdentificationAndVersionFailures) {
    const QString notOpened = "Die Datei \"Alt.rare\" konnte nicht geöffnet werden.";
    const QString notSong = "Die Datei \"Alt.rare\" konnte nicht geöffnet werden, da es sich "
                            "nicht um ein Chorallumiant-Lied handelt.";
    const QString newer = "Das Lied \"Alt.rare\" stammt von einer neuen Version und kann nicht "
                          "geöffnet werden.";
    // With a valid identification the version read is kept in the song even when it is refused,
    // hence 4, 0 and -1. With a wrong one fileVersion stays 0. Versions below 1 get the same
    // message as version 4.
    const struct {
        QByteArray magic, word;
        qint16 version;
        QString message, detailStart;
        qint32 fileVersion;
    } cases[] = {
        {"Chorallumiant", "Rare", 4, newer,
         "Die Datei \"Alt.rare\" konnte nicht geöffnet "
         "werden, da sie von einer neueren Version",
         4},
        {"Chorallumiant", "Rare", 0, newer, "", 0},
        {"Chorallumiant", "Rare", -1, newer, "", -1},
        {"Chorallumiand", "Rare", 3, notOpened, notSong, 0},
        {"Chorallumiant", "Rara", 3, notOpened, notSong, 0},
    };
    for (const auto& c : cases) {
        FakeDialogs::instance().clear();
        BinaryWriter w;
        writeHead(w, c.version, c.magic, c.word);
        cFolie song;
        EXPECT_TRUE(readOld(song, w.data())) << c.magic.data() << c.version;
        ASSERT_EQ(oldFileErrors().size(), 1);
        EXPECT_EQ(oldFileErrors()[0].message, c.message);
        EXPECT_TRUE(oldFileErrors()[0].detail.startsWith(c.detailStart))
            << oldFileErrors()[0].detail.toStdString();
        EXPECT_EQ(song.fileVersion, c.fileVersion);
        EXPECT_FALSE(song.fileVersionOld);
    }
    // The list still holds the last case, "Rara". Its detail is compared in full here, while the
    // loop looks at the beginning only.
    EXPECT_EQ(oldFileErrors()[0].detail, notSong);

    FakeDialogs::instance().clear();
    BinaryWriter w;
    // Version 4 once more, to compare the whole detail text, with its blank line and the carriage
    // return before the address.
    writeHead(w, 4);
    cFolie song;
    readOld(song, w.data());
    EXPECT_EQ(oldFileErrors()[0].detail,
              "Die Datei \"Alt.rare\" konnte nicht geöffnet werden, da sie von einer neueren "
              "Version von Chorallumiant stammt.\n\nBitte schauen Sie nach einer neuen Version "
              "unter\r\"https://www.chorallumiant.de\" nach.");

    FakeDialogs::instance().clear();
    cFolie none;
    none.file = songPath("Alt.rare");
    // A null stream is reported like a file that cannot be opened, with a technical note added to
    // the detail. The name must be set beforehand because the message quotes it.
    EXPECT_TRUE(none.openold(nullptr));
    ASSERT_EQ(oldFileErrors().size(), 1);
    EXPECT_EQ(oldFileErrors()[0].message, notOpened);
    EXPECT_EQ(oldFileErrors()[0].detail, notOpened + "\n\nbinstr.open=nil");
}

TEST(SongOldFile, ExportReadsBackWithTheFieldsTheFormatHolds) {
    // Adds a user language to the shared App() state; the song does not use it until the end of
    // this test.
    App().sprachenappend("Klingonisch");
    cFolie song;
    song.titel = QStringList({"Großer Gott", "Wir loben dich"});
    song.sprache = "Englisch";
    song.cText = QColor(10, 20, 30);
    song.cBack = QColor(200, 100, 0);
    song.rf[0]->item = QStringList({"1", "0", "1"});
    // The tab and the euro sign are there on purpose: the tab is replaced on export, and the euro
    // sign, which Latin-1 lacks, must survive as UTF-8.
    song.strophen = {oldStrophe("1", "Zeile\teins\nZeile zwei"), oldStrophe("Ref", "Kehrvers €")};
    song.strophen[0]->font = "Verdana";
    song.strophen[0]->size = 40;
    song.strophen[0]->align = 2;
    song.strophen[0]->bold = true;
    song.strophen[1]->italic = true;
    song.strophen[1]->underl = true;
    // Set to a value other than 0 to show that the format does not carry it: openold gives back 0.
    // Numbering the strophes is done by open, as the version 1 test shows.
    song.strophen[1]->sortnr = 7;
    song.verknFolien = QStringList({"Anhang.rare"});
    // The carriage return and line feed come back as one line feed, and the tab as three blanks.
    song.Copyright = "© Verlag\r\nzweite\tZeile";
    song.cpSchrift = "Times";
    song.cpSize = 9;
    song.CpShow = 6;
    song.cpUnderline = true;
    song.buchhinweis = {{"A", "12", ""}, {"B", "", ""}};
    song.ausrichtung = 1;
    song.id = "2009.3.7.9.5.12.4711";
    song.kategorien = QStringList({"Lob"});
    song.versionsinfo = "neu";

    cFolie back;
    EXPECT_FALSE(readOld(back, song.saveolddata()));
    EXPECT_TRUE(oldFileErrors().isEmpty());
    // The export writes version 3, the newest version the reader accepts, yet the song read back
    // is still marked as old.
    EXPECT_EQ(back.fileVersion, 3);
    EXPECT_TRUE(back.fileVersionOld);
    EXPECT_EQ(back.titel, song.titel);
    EXPECT_EQ(back.sprache, "Englisch");
    EXPECT_EQ(back.cText, song.cText);
    EXPECT_EQ(back.cBack, song.cBack);
    EXPECT_EQ(back.rf[0]->item, song.rf[0]->item);
    ASSERT_EQ(back.strophen.size(), 2);
    EXPECT_EQ(back.strophen[0]->text, "Zeile   eins\nZeile zwei"); // Tab as three blanks
    EXPECT_EQ(back.strophen[0]->font, "Verdana");
    EXPECT_EQ(back.strophen[0]->size, 40);
    EXPECT_EQ(back.strophen[0]->align, 2);
    EXPECT_TRUE(back.strophen[0]->bold);
    EXPECT_FALSE(back.strophen[0]->italic || back.strophen[0]->underl);
    EXPECT_EQ(back.strophen[1]->key, "Ref");
    EXPECT_EQ(back.strophen[1]->text, "Kehrvers €");
    EXPECT_TRUE(back.strophen[1]->italic && back.strophen[1]->underl);
    EXPECT_EQ(back.strophen[1]->sortnr, 0);
    EXPECT_EQ(back.verknFolien, song.verknFolien);
    EXPECT_EQ(back.Copyright, "© Verlag\nzweite   Zeile");
    EXPECT_EQ(back.cpSchrift, "Times");
    EXPECT_EQ(back.cpSize, 9);
    EXPECT_EQ(back.CpShow, 6);
    EXPECT_TRUE(back.cpUnderline);
    EXPECT_FALSE(back.cpBold || back.cpItalic);
    // Two book entries come back as one row holding the joined text.
    ASSERT_EQ(back.buchhinweis.size(), 1);
    EXPECT_EQ(back.buchhinweis[0].name, "A Nr. 12 / B");
    EXPECT_EQ(back.buchhinweis[0].nummer, "");
    EXPECT_EQ(back.ausrichtung, 1);
    // What the format does not hold comes back as in a new song.
    EXPECT_TRUE(back.id.isEmpty() && back.kategorien.isEmpty() && back.versionsinfo.isEmpty());

    song.sprache = "Klingonisch"; // a language of the user, code 4711
    cFolie user;
    readOld(user, song.saveolddata());
    // The user's language is lost in the round trip: its code reads back as Deutsch, whereas code
    // 7 in the version 3 fixture gives no language.
    EXPECT_EQ(user.sprache, "Deutsch");
}

TEST(SongOldFile, EmptySongAndLongTextsExport) {
    cFolie empty;
    // A new song has one blank book row. Removing it shows that the export copes with an empty
    // table.
    empty.buchhinweis.clear();
    const QByteArray bytes = empty.saveolddata();
    cFolie back;
    EXPECT_FALSE(readOld(back, bytes));
    EXPECT_TRUE(back.titel.isEmpty() && back.strophen.isEmpty() && back.verknFolien.isEmpty());
    EXPECT_TRUE(back.rf[0]->item.isEmpty());
    // A new song: titles, order, strophes and links are written as last index -1.
    BinaryReader r(bytes);
    // The two identification strings are skipped, then come the version and the titles' last
    // index.
    r.readPStringBytes();
    r.readPStringBytes();
    EXPECT_EQ(r.readInt16(), 3);
    EXPECT_EQ(r.readInt32(), -1);

    // PStrings hold 255 bytes: a longer title is cut before a character that would straddle.
    cFolie longTitle;
    // Each ä takes two bytes in UTF-8, so 200 of them need 400. Of the 255 bytes, 127 characters
    // fill 254, and the 128th would need bytes 255 and 256, so it is dropped whole.
    longTitle.titel = QStringList({QString(200, u'ä')});
    cFolie cut;
    EXPECT_FALSE(readOld(cut, longTitle.saveolddata()));
    EXPECT_EQ(cut.titel, QStringList({QString(127, u'ä')}));
}

TEST(SongOldFile, SaveoldWritesThroughTheChosenPlace) {
    const QString target = songPath("Export/A _ B_C.rare");
    QDir().mkpath(QFileInfo(target).absolutePath());
    TestSupport::writeFile(target, QByteArray(4096, 'x')); // a longer older file is replaced
    // Takes the place of the save dialog: it answers with the target path and records each request
    // for the checks below.
    FakeSaveAs chooser(target);
    cFolie song;
    song.titel = QStringList({"A", "B/C"});
    song.file = songPath("Eigen.rare");
    song.fileVersionOld = true;
    EXPECT_FALSE(song.saveold(nullptr));
    ASSERT_EQ(chooser.requests.size(), 1);
    EXPECT_EQ(chooser.requests[0].PromptText, "Lied exportieren");
    EXPECT_EQ(chooser.requests[0].Title, "Lied exportieren");
    // The suggestion comes from the titles joined as "A / B/C". A slash cannot stand in a file
    // name, so each becomes an underscore: "A _ B_C".
    EXPECT_EQ(chooser.requests[0].SuggestedFileName, "A _ B_C.rare");
    // Building the data again after saving must give the same bytes, so saving has changed nothing
    // that the format stores. A leftover tail of the longer old file would show here as well.
    EXPECT_EQ(TestSupport::readFile(target), song.saveolddata());
    EXPECT_FALSE(song.fileVersionOld);
    // An export is a copy: the song stays tied to its own file, and no id is given to it.
    EXPECT_EQ(song.file, songPath("Eigen.rare"));
    EXPECT_TRUE(song.id.isEmpty());
    EXPECT_TRUE(FakeDialogs::instance().messages.isEmpty());

    cFolie reread;
    // The exported file must also pass through open, which reads it from disk, and not only
    // through openold.
    EXPECT_FALSE(reread.open(target));
    EXPECT_EQ(reread.titel, song.titel);
}

TEST(SongOldFile, SaveoldCancelledOrUnwritable) {
    cFolie song;
    song.fileVersionOld = true;
    {
        // An empty path stands for a cancelled dialog. It returns true like a failure, but without
        // a message, and the old-file mark stays. The block ends this chooser's life before the
        // next one is set up.
        FakeSaveAs cancel{QString()};
        EXPECT_TRUE(song.saveold(nullptr));
        EXPECT_TRUE(FakeDialogs::instance().messages.isEmpty());
        EXPECT_TRUE(song.fileVersionOld);
    }
    // The folder does not exist and is not created, so writing fails. The user gets a plain
    // message here, and the mark stays because nothing was exported.
    FakeSaveAs missingFolder(songPath("gibt-es-nicht/Lied.rare"));
    EXPECT_TRUE(song.saveold(nullptr));
    EXPECT_EQ(FakeDialogs::instance().messages,
              QStringList({"Die Datei konnte nicht geschrieben werden."}));
    EXPECT_TRUE(song.fileVersionOld);
    EXPECT_FALSE(QFile::exists(songPath("gibt-es-nicht/Lied.rare")));
}

} // namespace
