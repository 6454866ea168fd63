/*
 * Exercises opening, saving and exporting songs with real files and with dialogs that only record
 * what they are asked to show. A typical test writes bytes with writeSong, opens them in a fresh
 * cFolie, and compares the song's fields and the recorded errors with what is expected. The calls
 * open, save and export_ return false on success. The recorded errors are shared through one
 * FakeDialogs instance, so a test that opens several files clears them before an opening whose
 * messages it counts.
 */
#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <gtest/gtest.h>

#include "platform/Exceptions.h"
#include "shell/AppState.h"
#include "song/FakeSaveAs.h"
#include "song/SongFileKind.h"
#include "song/SongFormat.h"
#include "song/SongReadReports.h"
#include "song/SongTestHelpers.h"
#include "support/FakeDialogs.h"
#include "support/TestSupport.h"

namespace {

// Returns a reference to the live list, not a copy: errors recorded later show up in it, and
// clearing the dialogs empties it.
const QList<FakeDialogs::Error>& errors() {
    return FakeDialogs::instance().errors;
}

// Hands back the full path, so that a call can stand directly in the argument of open.
QString writeSong(const QString& name, const QByteArray& bytes) {
    const QString path = songPath(name);
    TestSupport::writeFile(path, bytes);
    return path;
}

// Builds one strophe for each number given. The keys count up from 1 in document order, whatever
// the sort numbers are: {3, 0} gives key 1 with sortnr 3 and key 2 with sortnr 0, where 0 stands
// for a strophe without a number.
QByteArray strophenXml(std::initializer_list<int> sortnrs) {
    QByteArray out = "<strophen>\n";
    int n = 0;
    for (int s : sortnrs)
        out += "\t<strophe>\n\t\t<key>" + QByteArray::number(++n) + "</key>\n\t\t<sortnr>" +
               QByteArray::number(s) + "</sortnr>\n\t</strophe>\n";
    return out + "</strophen>\n";
}

// The first five bytes, or the first five characters as the XML reader decodes them: other
// programs write songs with a byte-order mark, or in UTF-16.
TEST(SongFiles, TheFirstCharactersChooseTheReader) {
    // The texts passed in are plain ASCII, so fromLatin1 takes them over unchanged. The mark flag
    // decides whether a byte-order mark goes in front, since the reader has to cope with both.
    const auto encoded = [](QStringConverter::Encoding encoding, bool mark, const char* text) {
        QStringEncoder encoder(encoding, mark ? QStringConverter::Flag::WriteBom
                                              : QStringConverter::Flag::Default);
        return QByteArray(encoder.encode(QString::fromLatin1(text)));
    };
    // An old song starts with the byte 0D and "chor", an XML song with "<?xml" or "<chor", both in
    // any letter case; four characters are too few. The old heads are split into two literals
    // because a hex escape takes in all hex digits that follow: in "\x0dChor" the C would become
    // part of the number.
    const struct {
        QByteArray head;
        SongFileKind kind;
    } cases[] = {
        {"\x0d"
         "Chorallumiant",
         SongFileKind::Old},
        {"\x0d"
         "CHOR",
         SongFileKind::Old},
        {"\x0d"
         "chorX",
         SongFileKind::Old},
        {"\x0d"
         "Cho",
         SongFileKind::Other},
        {"\x0c"
         "Chor",
         SongFileKind::Other},
        {"\x0d"
         "Chr",
         SongFileKind::Other},
        {"<?xml version", SongFileKind::Xml},
        {"<?XML", SongFileKind::Xml},
        {"<chorallumiantfolie", SongFileKind::Xml},
        {"<CHORx", SongFileKind::Xml},
        {"<?xm", SongFileKind::Other},
        {"<show", SongFileKind::Other},
        {"\xef\xbb\xbf<?xml", SongFileKind::Xml},
        {"\xef\xbb\xbf<chorallumiantfolie>", SongFileKind::Xml},
        {encoded(QStringConverter::Utf16LE, true, "<?xml version"), SongFileKind::Xml},
        {encoded(QStringConverter::Utf16BE, true, "<?xml version"), SongFileKind::Xml},
        {encoded(QStringConverter::Utf16LE, false, "<chorallumiantfolie>"), SongFileKind::Xml},
        {encoded(QStringConverter::Utf32LE, true, "<?xml version"), SongFileKind::Xml},
        {encoded(QStringConverter::Utf32BE, false, "<?xml version"), SongFileKind::Xml},
        {encoded(QStringConverter::Utf16LE, true, " <?xml"), SongFileKind::Other},
        {encoded(QStringConverter::Utf16BE, true, "<?x"), SongFileKind::Other},
        {"\xef\xbb\xbf <?xml", SongFileKind::Other},
        {" <?xml", SongFileKind::Other},
        {"\n<?xml", SongFileKind::Other},
        {"", SongFileKind::Other},
        {"Chorallumiant", SongFileKind::Other},
    };
    // The head is shown in hex on a failure, as it may hold control bytes and the zeros of UTF-16.
    for (const auto& c : cases)
        EXPECT_EQ(songFileKind(c.head), c.kind) << c.head.toHex().toStdString();
}

TEST(SongFiles, ReadExceptionsNameTheirKind) {
    const OutOfBoundsException outOfBounds;
    const NilObjectException nil;
    // Its own text "x" must not appear in the result: only the two exception types above have a
    // kind to name, and for others the suffix follows the method name directly.
    const std::runtime_error other("x");
    EXPECT_EQ(readExceptionText("open", outOfBounds, ": Lied.rare"),
              "exp cRare.open: OutOfBounds: Lied.rare");
    EXPECT_EQ(readExceptionText("open", nil, ": Lied.rare"),
              "exp cRare.open: Nil object: Lied.rare");
    EXPECT_EQ(readExceptionText("open", other, ": Lied.rare"), "exp cRare.open: Lied.rare");
    EXPECT_EQ(readExceptionText("openold", outOfBounds), "exp cRare.openold: OutOfBounds");
    EXPECT_EQ(readExceptionText("openold", other), "exp cRare.openold");
}

TEST(SongFiles, OpenFailuresAreReportedAndTellWhatStays) {
    // A null path has no file name to quote, so the message speaks of "Die Datei" alone and the
    // detail ends in File=null.
    cFolie nil;
    EXPECT_TRUE(nil.open(QString()));
    ASSERT_EQ(errors().size(), 1);
    EXPECT_EQ(errors()[0].message, "Die Datei konnte nicht geöffnet werden.");
    EXPECT_EQ(errors()[0].detail, "Die Datei konnte nicht geöffnet werden, da ein interner "
                                  "Fehler aufgetreten ist.\n\nFile=null");

    FakeDialogs::instance().clear();
    cFolie missing;
    const QString missingPath = songPath("Fehlt.rare");
    EXPECT_TRUE(missing.open(missingPath));
    // A file that is not found leaves its path in the song, whereas content that is no song clears
    // file, as the loop below checks.
    EXPECT_EQ(missing.file, missingPath);
    ASSERT_EQ(errors().size(), 1);
    EXPECT_EQ(errors()[0].message, "Die Datei \"Fehlt.rare\" konnte nicht geöffnet werden.");
    EXPECT_EQ(errors()[0].detail, "Die Datei \"Fehlt.rare\" konnte nicht geöffnet werden, da "
                                  "sie nicht gefunden wurde.");

    FakeDialogs::instance().clear();
    const QString folder = songPath("Ordner.rare");
    // A folder with a song's name exists but cannot be read as a file. It must get its own detail
    // text, not the one for a missing file, and its path stays in the song.
    QDir().mkpath(folder);
    cFolie dir;
    EXPECT_TRUE(dir.open(folder));
    EXPECT_EQ(dir.file, folder);
    ASSERT_EQ(errors().size(), 1);
    EXPECT_EQ(errors()[0].detail,
              "Die Datei \"Ordner.rare\" konnte nicht geöffnet werden.\n\nbinstr.open=nil");

    // Too short, or a blank before the declaration: no song file; file cleared.
    for (const QByteArray& bytes : {QByteArray("<?x"), QByteArray(" <?xml version=\"1.0\"?>")}) {
        FakeDialogs::instance().clear();
        cFolie other;
        EXPECT_TRUE(other.open(writeSong("Anders.rare", bytes)));
        EXPECT_TRUE(other.file.isEmpty());
        ASSERT_EQ(errors().size(), 1);
        EXPECT_EQ(errors()[0].detail, "Die Datei \"Anders.rare\" konnte nicht geöffnet werden, "
                                      "da die Datei keine Chorallumiant - Datei ist.");
    }
}

TEST(SongFiles, AFileAboveTheBoundIsAReadErrorAndNotRead) {
    // Starts from a real song, so that the size is the only reason to refuse it. If the closing
    // tag were not found, lastIndexOf would give -1, and the assertion stops the test before the
    // insertion.
    QByteArray bytes = TestSupport::readFixture("song/unknown-elements.rare");
    const qsizetype end = bytes.lastIndexOf("</chorallumiantfolie>");
    ASSERT_GT(end, 0);
    // The filling alone is maxFileSize bytes long, so together with the song around it the file is
    // certain to be above the bound. It goes in before the closing tag to keep the document well
    // formed.
    bytes.insert(end, "<notiz>" + QByteArray(SongFormat::maxFileSize, 'x') + "</notiz>\n");
    cFolie song;
    EXPECT_TRUE(song.open(writeSong("Riesig.rare", bytes)));
    EXPECT_TRUE(song.titel.isEmpty());
    // An empty notiz shows that the filling was not read, not even in part.
    EXPECT_TRUE(song.notiz.isEmpty());
    EXPECT_TRUE(song.file.isEmpty());
    EXPECT_TRUE(song.readIncomplete());
    ASSERT_EQ(errors().size(), 1);
    EXPECT_EQ(errors()[0].message, "Fehler beim Einlesen der Datei \"Riesig.rare\". Die Datei "
                                   "ist größer als 16 MB und wird nicht gelesen.");
    EXPECT_TRUE(errors()[0].detail.contains("16 MB"));
}

// Songs as other programs write them: in the encoding of Windows or of Western Europe, with a
// byte-order mark, in UTF-16 or UTF-32. Each is read whole, its umlauts and signs as written.
TEST(SongFiles, SongsWrittenByOtherProgramsAreRead) {
    // The euro sign and the Š in the strophe exist in both windows-1252 and ISO-8859-15 but under
    // different bytes (80 and 8A against A4 and A6), so mixing up the two encodings would show in
    // the text.
    const QString title = QStringLiteral("Größe, Ärger €");
    const QString strophe = QStringLiteral("Höre, Šalom");
    const auto song = [&](const char* encoding) {
        return QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>\n<chorallumiantfolie "
                              "version=\"00300.000091\">\n<id>5</id>\n<titel>\n\t<titelstring>%2"
                              "</titelstring>\n</titel>\n<strophen>\n\t<strophe>\n\t\t<text>%3"
                              "</text>\n\t</strophe>\n</strophen>\n</chorallumiantfolie>")
            .arg(QLatin1String(encoding), title, strophe);
    };
    // The declared name goes into the XML text, while the second name picks the encoder. They
    // differ for UTF-16 and UTF-32: the declaration does not tell the byte order, which the reader
    // then has to take from the mark.
    const auto encoded = [&](const char* declared, const char* as, bool mark) {
        QStringEncoder encoder(as, mark ? QStringConverter::Flag::WriteBom
                                        : QStringConverter::Flag::Default);
        return QByteArray(encoder.encode(song(declared)));
    };
    const struct Case {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"windows-1252", encoded("windows-1252", "windows-1252", false)},
        {"ISO-8859-15", encoded("ISO-8859-15", "ISO-8859-15", false)},
        {"UTF-8 mit Marke", encoded("UTF-8", "UTF-8", true)},
        {"UTF-16LE mit Marke", encoded("UTF-16", "UTF-16LE", true)},
        {"UTF-16BE mit Marke", encoded("UTF-16", "UTF-16BE", true)},
        {"UTF-32 mit Marke", encoded("UTF-32", "UTF-32LE", true)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDialogs::instance().clear();
        cFolie read;
        EXPECT_FALSE(read.open(writeSong("Fremd.rare", c.bytes)));
        EXPECT_TRUE(errors().isEmpty()) << errors().value(0).message.toStdString();
        EXPECT_FALSE(read.readIncomplete());
        EXPECT_EQ(read.id, "5");
        EXPECT_EQ(read.titel, QStringList{title});
        ASSERT_EQ(read.strophen.size(), 1);
        EXPECT_EQ(read.strophen[0]->text, strophe);
    }
}

// A file the check refuses before reading is named with the reason in the row the user sees,
// and gets no row about a missing id: nothing of it was read, and it is never written over.
TEST(SongFiles, ARefusedSongNamesItsReasonAndNothingElse) {
    // Only the root element is encoded with this; the declaration before it stays in ASCII, so the
    // name of the encoding can be read and quoted. Qt knows this encoding by name only where it
    // has ICU support.
    QStringEncoder ebcdic("IBM037");
    const struct Case {
        const char* name;
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {"UTF-7", TestSupport::readFixture("song/utf7-internal-subset.rare"),
         "Die Datei ist in der Zeichenkodierung \"UTF-7\" geschrieben"},
        {"zweimal encoding", TestSupport::readFixture("song/repeated-encoding.rare"),
         "Die XML-Deklaration der Datei nennt \"encoding\" mehr als einmal"},
        {"EBCDIC",
         "<?xml version=\"1.0\" encoding=\"IBM037\"?>" +
             QByteArray(ebcdic.encode(QStringLiteral("<chorallumiantfolie/>"))),
         "Die Datei ist in der Zeichenkodierung \"IBM037\" geschrieben"},
        {"Dokumenttyp",
         "<?xml version=\"1.0\"?>\n<!DOCTYPE chorallumiantfolie [<!ATTLIST r a CDATA #IMPLIED>]>"
         "<chorallumiantfolie/>",
         "Die Datei bringt eine eigene Dokumenttyp-Definition mit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDialogs::instance().clear();
        cFolie read;
        // Either sign of a refusal will do: a true result from open, or a song that is marked as
        // read incompletely.
        EXPECT_TRUE(read.open(writeSong("Fremd.rare", c.bytes)) || read.readIncomplete());
        EXPECT_TRUE(read.titel.isEmpty());
        // Exactly one error: a second row, such as one about the missing id, would fail here.
        ASSERT_EQ(errors().size(), 1);
        // Compares the beginning only, as the message may go on after the reason.
        EXPECT_TRUE(errors()[0].message.startsWith(
            QStringLiteral("Fehler beim Einlesen der Datei \"Fremd.rare\". ") +
            QString::fromUtf8(c.reason)))
            << errors()[0].message.toStdString();
    }
}

TEST(SongFiles, OpenRegistersBooksAndCategoriesAndNumbersStrophes) {
    const QByteArray doc = songDoc(
        strophenXml({3, 0, 5, 0}) +
        "<buch>\n\t<bucheintrag>\n\t\t<name>Gotteslob</name>\n\t\t<nummer>380</nummer>\n"
        "\t</bucheintrag>\n\t<bucheintrag>\n\t\t<name></name>\n\t\t<nummer>4</nummer>\n"
        "\t</bucheintrag>\n\t<bucheintrag>\n\t\t<name>Anhang</name>\n\t\t<nummer></nummer>\n"
        "\t</bucheintrag>\n</buch>\n<kategorien>\n\t<name>Lob</name>\n</kategorien>\n");
    // The category is registered before the song names it, so the check further down covers an
    // entry that already exists.
    App().kategorieappend("Lob", -1);
    cFolie song;
    EXPECT_FALSE(song.open(writeSong("Lied.rare", doc)));
    EXPECT_EQ(song.file, songPath("Lied.rare"));
    EXPECT_EQ(song.fileVersion, 4);
    QList<qint32> numbers;
    for (const cStrophePtr& s : song.strophen)
        numbers.append(s->sortnr);
    // Strophes with a number keep it. Those with 0 go on after the highest one in document order:
    // the highest is 5, so the second strophe gets 6 and the fourth 7.
    EXPECT_EQ(numbers, QList<qint32>({3, 6, 5, 7}));
    // A book entry needs a name to be registered but not a number: "Anhang" has an empty number
    // and is taken, while the entry with number 4 and no name is left out.
    EXPECT_TRUE(App().buecher.hasKey("Gotteslob"));
    EXPECT_TRUE(App().buecher.hasKey("Anhang"));
    EXPECT_FALSE(App().buecher.hasKey(""));
    EXPECT_EQ(App().kategorien.value("Lob"), 1);

    // Without declaration, root element in other letter case; all unnumbered: 1, 2, 3.
    cFolie bare;
    EXPECT_FALSE(
        bare.open(writeSong("Bar.rare", "<CHORALLUMIANTFOLIE>\n<id>x</id>\n" +
                                            strophenXml({0, 0, 0}) + "</CHORALLUMIANTFOLIE>")));
    ASSERT_EQ(bare.strophen.size(), 3);
    EXPECT_EQ(bare.strophen[2]->sortnr, 3);
}

TEST(SongFiles, OpenByNameStaysInsideTheSongsFolder) {
    // With a second argument, open takes a name to look up in the songs folder instead of a path.
    // That folder is not set yet here, which is reported before the question of whether the file
    // exists comes up.
    cFolie noFolder;
    EXPECT_TRUE(noFolder.open("Lied.rare", true));
    ASSERT_EQ(errors().size(), 1);
    EXPECT_EQ(errors()[0].message, "Die Datei \"Lied.rare\" konnte nicht geöffnet werden.");
    EXPECT_EQ(errors()[0].detail,
              "Die Datei konnte nicht geöffnet werden, da der Folien-Ordner nicht gefunden wurde.");

    // The name "x" serves only to get at the folder that songPath puts songs in.
    App().foFolien = QFileInfo(songPath("x")).absolutePath();
    QDir().mkpath(App().foFolien);
    writeSong("Da.rare", songDoc("<titel>\n\t<titelstring>Da</titelstring>\n</titel>\n"));
    // A readable song right outside the folder: if a name could lead out of it, the opening would
    // succeed and the title X would appear. Without this file the cases below would fail to open
    // anyway and prove nothing.
    TestSupport::writeFile(QDir(TestSupport::homeDir()).filePath("Draussen.rare"),
                           songDoc("<titel>\n\t<titelstring>X</titelstring>\n</titel>\n"));

    FakeDialogs::instance().clear();
    cFolie found;
    EXPECT_FALSE(found.open("Da.rare", false));
    EXPECT_EQ(found.titel, QStringList({"Da"}));
    EXPECT_EQ(found.file, songPath("Da.rare"));

    cFolie missing;
    EXPECT_TRUE(missing.open("Fehlt.rare", false));
    EXPECT_EQ(missing.file, songPath("Fehlt.rare"));
    EXPECT_TRUE(errors().last().detail.endsWith("da sie nicht gefunden wurde."));

    // The last name climbs out only after its first part is resolved: a/.. cancels out and leaves
    // ../Draussen.rare. These names get the same answer as a file that is missing.
    for (const QString& name : {QString("../Draussen.rare"), QString(".."), QString(""),
                                QString("a/../../Draussen.rare")}) {
        FakeDialogs::instance().clear();
        cFolie outside;
        EXPECT_TRUE(outside.open(name, false)) << name.toStdString();
        EXPECT_TRUE(outside.titel.isEmpty());
        ASSERT_EQ(errors().size(), 1);
        EXPECT_TRUE(errors()[0].detail.endsWith("da sie nicht gefunden wurde."));
    }
}

TEST(SongFiles, SaveStampsAndKeepsARunUniqueId) {
    cFolie song;
    song.file = songPath("Neu.rare");
    QDir().mkpath(QFileInfo(song.file).absolutePath());
    EXPECT_FALSE(song.save());
    // The first save makes the id out of the time stamp, a dot and a further part.
    EXPECT_TRUE(song.id.startsWith(song.lastchanged + "."));
    const QString firstId = song.id;
    EXPECT_TRUE(QFile::exists(song.file));
    EXPECT_EQ(song.fileVersion, 4);

    // Cleared so that a filled stamp after the second save proves that save sets it anew. The id
    // must not follow the new stamp, since it identifies the song for good.
    song.lastchanged.clear();
    EXPECT_FALSE(song.save());
    EXPECT_EQ(song.id, firstId);
    EXPECT_FALSE(song.lastchanged.isEmpty());

    // Songs saved within one second still get distinct ids.
    QStringList ids;
    for (int i = 0; i < 3; ++i) {
        cFolie other;
        other.file = songPath(QString("Neu%1.rare").arg(i));
        EXPECT_FALSE(other.save());
        ids.append(other.id);
    }
    // With the first song's id there are four; a repeated one would be dropped by removeDuplicates
    // and the count would fall below 4.
    ids.append(firstId);
    ids.removeDuplicates();
    EXPECT_EQ(ids.size(), 4);

    // Without a file and with the name cancelled: nothing written, stamp and id kept.
    cFolie unnamed;
    unnamed.save();
    EXPECT_FALSE(unnamed.id.isEmpty());
    EXPECT_FALSE(unnamed.lastchanged.isEmpty());
    EXPECT_TRUE(unnamed.file.isEmpty());
}

TEST(SongFiles, ExportWritesACopyAndKeepsTheSongsFile) {
    cFolie song;
    song.titel = QStringList({"A", "B"});
    song.file = songPath("Eigen.rare");
    // Set so that both outcomes can be seen: a cancelled export leaves the flag alone, a completed
    // one clears it.
    song.fileVersionOld = true;
    {
        // The block ends this chooser before the next one is made. A chooser's destructor installs
        // nullptr, so with two overlapping ones the end of either would leave none installed.
        FakeSaveAs cancel{QString()};
        EXPECT_TRUE(song.export_(nullptr));
        ASSERT_EQ(cancel.requests.size(), 1);
        EXPECT_EQ(cancel.requests[0].SuggestedFileName, "A _ B.rare");
        EXPECT_EQ(cancel.requests[0].PromptText, "Lied exportieren");
        EXPECT_EQ(cancel.requests[0].Title, "Lied exportieren");
    }
    // A cancelled export must leave no trace: the file, the id, the stamp and the version flag
    // stay as they were, and no message is shown.
    EXPECT_EQ(song.file, songPath("Eigen.rare"));
    EXPECT_TRUE(song.id.isEmpty() && song.lastchanged.isEmpty());
    EXPECT_TRUE(song.fileVersionOld);
    EXPECT_TRUE(FakeDialogs::instance().messages.isEmpty() && errors().isEmpty());

    const QString target = songPath("Kopie/A _ B.rare");
    QDir().mkpath(QFileInfo(target).absolutePath());
    FakeSaveAs chooser(target);
    CountingLibraryEntry* entry = nullptr;
    auto shared = std::make_shared<CountingLibraryEntry>();
    // The plain pointer gives access to the counter after the song has taken the entry; shared
    // keeps the entry alive until the test ends.
    entry = shared.get();
    song.sitem = shared;
    EXPECT_FALSE(song.export_(nullptr));
    EXPECT_EQ(song.file, songPath("Eigen.rare"));
    // The song's own file was never written in this test, so if it existed now, the export would
    // have saved to it as well as to the target.
    EXPECT_FALSE(QFile::exists(song.file));
    // Export gives the song itself an id, not just the copy; the copy opened below must carry the
    // same one.
    EXPECT_FALSE(song.id.isEmpty());
    EXPECT_EQ(song.fileVersion, 4);
    EXPECT_FALSE(song.fileVersionOld);
    EXPECT_EQ(entry->refreshed, 1);

    cFolie copy;
    EXPECT_FALSE(copy.open(target));
    EXPECT_EQ(copy.titel, song.titel);
    EXPECT_EQ(copy.id, song.id);
}

} // namespace
