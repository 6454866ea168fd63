/*
 * Checks the XML that a cFolie turns into when saved, and that reading it restores the fields.
 * Tests build a song, send it through writtenBytes, savexmldata or savetofile, and compare the
 * result with golden files, fragments or a song read back. Both savetofile and readSongBytes
 * return true on failure, so success is tested with EXPECT_FALSE. Book and language lists live in
 * the shared App() state, and messages to the user are collected by FakeDialogs.
 */
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "shell/AppState.h"
#include "song/SongTestHelpers.h"
#include "support/FakeDialogs.h"
#include "support/TestSupport.h"

namespace {

// A new cFolie already holds one empty book row, so the list is cleared to get a song without
// books. The strophe is left untouched so that its font and size show the defaults.
cFolie minimalSong() {
    cFolie song;
    song.id = "2009.3.7.9.5.12.4711";
    song.lastchanged = "2009.3.7.9.5.12";
    song.sprache = "Deutsch";
    song.buchhinweis.clear();
    song.strophen.append(std::make_shared<cStrophe>());
    return song;
}

cFolie fullSong() {
    cFolie song;
    song.id = "2024.12.24.18.0.5.0042";
    song.lastchanged = "2024.12.24.18.30.0";
    song.titel = QStringList{"Stille Nacht", "Silent & <Holy> Night\t"};
    song.sprache = "Englisch";
    song.ccli_ID = "27693";
    song.Tonart = "B";
    song.ausrichtung = -1;
    song.notiz = "\"Gitarre\" 'Kapo 3'";
    song.versionsinfo = "Chor";
    song.cBack = QColor(0, 0, 128);
    song.cText = QColor(255, 255, 0);
    song.rf[0]->name = "Weihnacht";
    song.rf[0]->item = QStringList{"0", "1", "0"};
    // Only the first order goes into the file: the read-back test finds one entry in rf although
    // two are set here.
    auto second = std::make_shared<cReihenfolgeFolie>();
    second->name = "nicht gespeichert";
    second->item = QStringList{"1"};
    song.rf.append(second);

    auto s1 = std::make_shared<cStrophe>();
    s1->align = 1;
    s1->font = "Georgia";
    s1->size = 40;
    s1->bold = true;
    s1->underl = true;
    s1->key = "1";
    s1->text = "Stille Nacht, heilige Nacht,\r\nalles schläft;\teinsam wacht";
    s1->sortnr = 1;
    auto s2 = std::make_shared<cStrophe>();
    s2->align = 2;
    s2->italic = true;
    s2->key = "Ref";
    s2->text = "Christ, der Retter, ist da!";
    s2->sortnr = 2;
    song.strophen = {s1, s2};

    song.verknFolien = QStringList{"Silent Night.rare"};
    song.cpSchrift = "Times";
    song.cpSize = 9;
    song.CpShow = 12;
    song.cpBold = true;
    song.cpItalic = true;
    song.Copyright = "Joseph Mohr\rFranz Xaver Gruber";
    song.buchhinweis = {{"Gotteslob", "249", ""}, {"Liederheft", "", ""}};
    song.kategorien = QStringList{"Weihnachten", "langsam"};
    return song;
}

TEST(SongXmlWriter, MinimalSongMatchesGoldenAndTakesTheDefaults) {
    cFolie song = minimalSong();
    // The song itself is examined after the write, because writing also changes it: fileVersion is
    // 0 in a fresh song and 4 once it has been written.
    EXPECT_MATCHES_GOLDEN(writtenBytes(song), "song/minimal.rare");
    EXPECT_EQ(song.strophen[0]->font, "Verdana");
    EXPECT_EQ(song.strophen[0]->size, 14);
    EXPECT_EQ(song.cpSchrift, "Verdana");
    EXPECT_EQ(song.cpSize, 7);
    EXPECT_EQ(song.CpShow, 5);
    EXPECT_EQ(song.fileVersion, 4);
    EXPECT_TRUE(App().buecher.isEmpty());
    EXPECT_TRUE(FakeDialogs::instance().messages.isEmpty());
}

TEST(SongXmlWriter, FullSongMatchesGoldenAndRegistersItsBooks) {
    cFolie song = fullSong();
    // Set beforehand so that the check below shows the write clearing it.
    song.fileVersionOld = true;
    EXPECT_MATCHES_GOLDEN(writtenBytes(song), "song/full.rare");
    EXPECT_FALSE(song.fileVersionOld);
    EXPECT_EQ(song.fileVersion, 4);
    // Writing a song adds the names of its books to the shared book list and sets buecheraktua; a
    // song without named books leaves both alone.
    EXPECT_TRUE(App().buecher.hasKey("Gotteslob"));
    EXPECT_TRUE(App().buecher.hasKey("Liederheft"));
    EXPECT_TRUE(App().buecheraktua);
}

TEST(SongXmlWriter, FullSongReadsBackToTheSameFields) {
    cFolie written = fullSong();
    // Kept until the end, where the song read back must produce the same bytes. This catches
    // fields that are lost or altered without a check of their own.
    const QByteArray bytes = writtenBytes(written);
    cFolie song;
    EXPECT_FALSE(readSongBytes(song, bytes));
    EXPECT_EQ(song.titel, written.titel);
    EXPECT_EQ(song.sprache, "Englisch");
    EXPECT_EQ(song.notiz, written.notiz);
    EXPECT_EQ(song.ausrichtung, -1);
    EXPECT_EQ(song.cBack, QColor(0, 0, 128));
    EXPECT_EQ(song.cText, QColor(255, 255, 0));
    // ASSERT rather than EXPECT, since the next lines index into the list and would run past its
    // end if it were empty.
    ASSERT_EQ(song.rf.size(), 1);
    EXPECT_EQ(song.rf[0]->name, "Weihnacht");
    EXPECT_EQ(song.rf[0]->item, QStringList({"0", "1", "0"}));
    ASSERT_EQ(song.strophen.size(), 2);
    EXPECT_EQ(song.strophen[0]->text,
              "Stille Nacht, heilige Nacht,\nalles schläft;   einsam wacht");
    EXPECT_EQ(song.strophen[0]->font, "Georgia");
    EXPECT_TRUE(song.strophen[0]->bold && song.strophen[0]->underl && !song.strophen[0]->italic);
    // fullSong sets no size for the second strophe, so the default of 14 must survive the trip.
    EXPECT_EQ(song.strophen[1]->size, 14);
    EXPECT_EQ(song.strophen[1]->sortnr, 2);
    EXPECT_EQ(song.Copyright, "Joseph Mohr\nFranz Xaver Gruber");
    EXPECT_EQ(song.CpShow, 12);
    ASSERT_EQ(song.buchhinweis.size(), 2);
    EXPECT_EQ(song.buchhinweis[0].nummer, "249");
    EXPECT_EQ(song.kategorien, written.kategorien);
    EXPECT_EQ(song.verknFolien, written.verknFolien);
    EXPECT_TRUE(FakeDialogs::instance().errors.isEmpty());
    // And writes the same bytes again.
    EXPECT_EQ(writtenBytes(song, "Again.rare"), bytes);
}

TEST(SongXmlWriter, OneEmptyBookRowIsWrittenAndReadBack) {
    // Nothing clears the book list here, so the row that a new song starts with is written as a
    // bucheintrag with empty elements. Its empty name must not reach the shared book list.
    cFolie song;
    song.id = "1";
    const QByteArray bytes = writtenBytes(song);
    EXPECT_TRUE(bytes.contains("<buch>\n\t<bucheintrag>\n\t\t<name></name>\n\t\t<nummer></nummer>\n"
                               "\t</bucheintrag>\n</buch>\n"));
    EXPECT_TRUE(App().buecher.isEmpty());
    EXPECT_FALSE(App().buecheraktua);
    cFolie back;
    readSongBytes(back, bytes);
    ASSERT_EQ(back.buchhinweis.size(), 1);
    EXPECT_TRUE(back.buchhinweis[0].name.isEmpty() && back.buchhinweis[0].nummer.isEmpty());
}

TEST(SongXmlWriter, LanguageIsWrittenAsCodeOrName) {
    // How a language was added decides its form in the file: the one from sprachenappend is
    // written by name, the one inserted with 9 as that number. Names are matched without regard to
    // case ("deutsch" gives 0), and unknown ones pass through unchanged.
    App().sprachenappend("Plattdeutsch");
    App().sprachen.insert("Schwäbisch", 9);
    const std::pair<const char*, const char*> cases[] = {
        {"Englisch", "<sprache>1</sprache>"},
        {"deutsch", "<sprache>0</sprache>"},
        {"Plattdeutsch", "<sprache>Plattdeutsch</sprache>"},
        {"Schwäbisch", "<sprache>9</sprache>"},
        {"Klingonisch", "<sprache>Klingonisch</sprache>"},
        {"", "<sprache></sprache>"},
        {"7", "<sprache>7</sprache>"}}; // a newer version's number, as read
    for (const auto& [language, line] : cases) {
        cFolie song;
        song.sprache = QString::fromUtf8(language);
        EXPECT_TRUE(song.savexmldata().contains(QString::fromUtf8(line))) << line;
    }
}

TEST(SongXmlWriter, TextsAreEscapedAndForbiddenCharactersDropped) {
    cFolie song;
    song.id = "1";
    // The bell character (7) is dropped, while the tab stays a tab; in a title it is not widened
    // to spaces as it is in strophe text.
    song.titel = QStringList{QString("a&b<c>d\"e'f") + QChar(7) + "g\th"};
    auto s = std::make_shared<cStrophe>();
    // U+FFFE, a lone high surrogate and a lone low surrogate may not stand in XML; a pair may.
    s->text = QString("x") + QChar(0xFFFE) + QChar(0xD800) + "y" + QChar(0xDC00) + "z " +
              QString::fromUtf8("\xF0\x9F\x8E\xB5") + QChar(0xFFFF) + QChar(0x1B) + "\t!";
    song.strophen = {s};
    const QByteArray bytes = writtenBytes(song);
    EXPECT_TRUE(bytes.contains("<titelstring>a&amp;b&lt;c&gt;d&quot;e&apos;fg\th</titelstring>"));
    // Of the input, U+FFFE, both lone surrogates, U+FFFF and the escape character vanish, leaving
    // "xyz ", the intact pair, three spaces for the tab and "!".
    EXPECT_TRUE(bytes.contains("<text>xyz \xF0\x9F\x8E\xB5   !</text>"));

    cFolie back;
    EXPECT_FALSE(readSongBytes(back, bytes));
    EXPECT_TRUE(FakeDialogs::instance().errors.isEmpty());
    EXPECT_EQ(back.titel.value(0), "a&b<c>d\"e'fg\th");
    ASSERT_EQ(back.strophen.size(), 1);
    EXPECT_EQ(back.strophen[0]->text, "xyz " + QString::fromUtf8("\xF0\x9F\x8E\xB5") + "   !");
}

TEST(SongXmlWriter, KeptElementsStandAtTheEndOfTheirSections) {
    // Each level has its own store for kept elements: the third book field, xmladd of the strophe,
    // xmladdTitel for the title section and xmladdallg for the whole document. Their text is
    // inserted raw, without escaping.
    cFolie song;
    song.buchhinweis = {{"B", "1", "\t<seite>3</seite>\n"}};
    auto s = std::make_shared<cStrophe>();
    s->xmladd = QStringList{"\t\t<akkord>C</akkord>\n"};
    song.strophen = {s};
    song.xmladdallg = QStringList{"<ende></ende>\n"};
    song.xmladdTitel = QStringList{"\t<u>U</u>\n"};
    const QString doc = song.savexmldata();
    // The writer puts two tabs before the kept text, which brings two of its own, hence four. The
    // book entry also gets two tabs and then an extra line break, while the title section adds
    // nothing.
    EXPECT_TRUE(doc.contains("\t\t<sortnr>0</sortnr>\n\t\t\t\t<akkord>C</akkord>\n\t</strophe>"));
    EXPECT_TRUE(doc.contains("\t\t<nummer>1</nummer>\n\t\t\t<seite>3</seite>\n\n\t</bucheintrag>"));
    EXPECT_TRUE(doc.contains("<titel>\n\t<u>U</u>\n</titel>"));
    EXPECT_TRUE(doc.endsWith("</kategorien>\n<ende></ende>\n</chorallumiantfolie>"));
}

TEST(SongXmlWriter, CancelledNameDialogIsAFailureWithoutMessage) {
    // A null name stands for a cancelled dialog. The song has no file yet, so savetofile has to
    // ask for one, and after the cancel neither file nor fileVersion may change.
    FakeSaveDialog dialog{QString()};
    cFolie song;
    EXPECT_TRUE(song.savetofile());
    EXPECT_EQ(dialog.begun, 1);
    EXPECT_EQ(dialog.shown, 1);
    EXPECT_TRUE(song.file.isEmpty());
    EXPECT_TRUE(FakeDialogs::instance().messages.isEmpty());
    EXPECT_EQ(song.fileVersion, 0);
}

TEST(SongXmlWriter, NoSaveWindowInstalledCountsAsCancelled) {
    // Without a FakeSaveDialog nobody can supply a name, and the result is the same as after a
    // cancel.
    cFolie song;
    EXPECT_TRUE(song.savetofile());
    EXPECT_TRUE(song.file.isEmpty());
}

TEST(SongXmlWriter, ChosenNameIsWrittenAndTheLibraryEntryRefreshed) {
    const QString path = songPath("Neu.rare");
    // The folder must exist first, since saving into a missing one fails.
    QDir().mkpath(QFileInfo(path).absolutePath());
    FakeSaveDialog dialog{path};
    auto entry = std::make_shared<CountingLibraryEntry>();
    cFolie song;
    song.sitem = entry;
    EXPECT_FALSE(song.savetofile());
    EXPECT_EQ(song.file, path);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(entry->refreshed, 1);
}

TEST(SongXmlWriter, SavingOverALongerFileLeavesExactlyTheNewContent) {
    const QString path = songPath("Lang.rare");
    // The old content is far longer than the new. If it were not cut off, x characters would
    // follow the closing tag and the endsWith check would fail.
    TestSupport::writeFile(path, QByteArray(100000, 'x'));
    cFolie song;
    song.file = path;
    EXPECT_FALSE(song.savetofile());
    const QByteArray bytes = TestSupport::readFile(path);
    EXPECT_TRUE(
        bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<chorallumiantfolie"));
    EXPECT_TRUE(bytes.endsWith("</chorallumiantfolie>"));
}

TEST(SongXmlWriter, FailedWritesReportTheReason) {
    const QString dirAsFile = songPath("Ordner.rare");
    // A folder bearing the song's name cannot be written as a file. The nullptr below leaves the
    // reason open, so only the first sentence of the message is compared.
    QDir().mkpath(dirAsFile);
    const std::pair<QString, const char*> cases[] = {
        {songPath("fehlt/Lied.rare"), "Das Zielverzeichnis existiert nicht."},
        {dirAsFile, nullptr}};
    for (const auto& [path, reason] : cases) {
        // Messages pile up across saves, so they are cleared to let each case expect exactly one.
        FakeDialogs::instance().clear();
        cFolie song;
        song.file = path;
        // A value other than 4 shows that a failed save does not raise the version.
        song.fileVersion = 2;
        EXPECT_TRUE(song.savetofile());
        ASSERT_EQ(FakeDialogs::instance().messages.size(), 1);
        const QString message = FakeDialogs::instance().messages[0];
        EXPECT_TRUE(message.startsWith("Die Datei konnte nicht geschrieben werden."))
            << message.toStdString();
        if (reason) {
            EXPECT_EQ(message, QString("Die Datei konnte nicht geschrieben werden.\n\n") + reason);
        }
        EXPECT_EQ(song.fileVersion, 2);
    }
    EXPECT_TRUE(QFileInfo(dirAsFile).isDir());
}

TEST(SongXmlWriter, AFullDiskKeepsTheOldSongFile) {
    const QString path = songPath("Voll.rare");
    TestSupport::writeFile(path, "alter Inhalt");
    cFolie song;
    song.file = path;
    song.titel = QStringList{"Ein Lied mit genug Text, um die Grenze zu sprengen"};
    bool failed = false;
    {
        // The limit of 32 bytes applies only inside this block, so the checks afterwards run
        // without it. The long title helps push the document over it.
        TestSupport::ScopedFileSizeLimit limit(32);
        failed = song.savetofile();
    }
    EXPECT_TRUE(failed);
    // The old file survives only if it is not emptied before the new content has been written
    // completely.
    EXPECT_EQ(TestSupport::readFile(path), "alter Inhalt");
    ASSERT_EQ(FakeDialogs::instance().messages.size(), 1);
    EXPECT_EQ(FakeDialogs::instance().messages[0],
              "Die Datei konnte nicht geschrieben werden.\n\n"
              "Es ist nicht genügend Speicherplatz verfügbar.");
}

} // namespace
