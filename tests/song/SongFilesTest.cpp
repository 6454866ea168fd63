#include <QDir>
#include <QFile>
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

const QList<FakeDialogs::Error>& errors() {
    return FakeDialogs::instance().errors;
}

QString writeSong(const QString& name, const QByteArray& bytes) {
    const QString path = songPath(name);
    TestSupport::writeFile(path, bytes);
    return path;
}

QByteArray strophenXml(std::initializer_list<int> sortnrs) {
    QByteArray out = "<strophen>\n";
    int n = 0;
    for (int s : sortnrs)
        out += "\t<strophe>\n\t\t<key>" + QByteArray::number(++n) + "</key>\n\t\t<sortnr>" +
               QByteArray::number(s) + "</sortnr>\n\t</strophe>\n";
    return out + "</strophen>\n";
}

TEST(SongFiles, FirstFiveBytesChooseTheReader) {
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
        {"\xef\xbb\xbf<?xml", SongFileKind::Other},
        {" <?xml", SongFileKind::Other},
        {"\n<?xml", SongFileKind::Other},
        {"", SongFileKind::Other},
        {"Chorallumiant", SongFileKind::Other},
    };
    for (const auto& c : cases)
        EXPECT_EQ(songFileKind(c.head), c.kind) << c.head.toHex().toStdString();
}

TEST(SongFiles, ReadExceptionsNameTheirKind) {
    const OutOfBoundsException outOfBounds;
    const NilObjectException nil;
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
    EXPECT_EQ(missing.file, missingPath);
    ASSERT_EQ(errors().size(), 1);
    EXPECT_EQ(errors()[0].message, "Die Datei \"Fehlt.rare\" konnte nicht geöffnet werden.");
    EXPECT_EQ(errors()[0].detail, "Die Datei \"Fehlt.rare\" konnte nicht geöffnet werden, da "
                                  "sie nicht gefunden wurde.");

    FakeDialogs::instance().clear();
    const QString folder = songPath("Ordner.rare");
    QDir().mkpath(folder);
    cFolie dir;
    EXPECT_TRUE(dir.open(folder));
    EXPECT_EQ(dir.file, folder);
    ASSERT_EQ(errors().size(), 1);
    EXPECT_EQ(errors()[0].detail,
              "Die Datei \"Ordner.rare\" konnte nicht geöffnet werden.\n\nbinstr.open=nil");

    // Too short, or a byte-order mark before the declaration: no song file; file cleared.
    for (const QByteArray& bytes : {QByteArray("<?x"), QByteArray("\xef\xbb\xbf<?xml ?>")}) {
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
    QByteArray bytes = TestSupport::readFixture("song/unknown-elements.rare");
    const qsizetype end = bytes.lastIndexOf("</chorallumiantfolie>");
    ASSERT_GT(end, 0);
    bytes.insert(end, "<notiz>" + QByteArray(SongFormat::maxFileSize, 'x') + "</notiz>\n");
    cFolie song;
    EXPECT_TRUE(song.open(writeSong("Riesig.rare", bytes)));
    EXPECT_TRUE(song.titel.isEmpty());
    EXPECT_TRUE(song.notiz.isEmpty());
    EXPECT_TRUE(song.file.isEmpty());
    EXPECT_TRUE(song.readIncomplete());
    ASSERT_EQ(errors().size(), 1);
    EXPECT_EQ(errors()[0].message, "Fehler beim Einlesen der Datei \"Riesig.rare\".");
    EXPECT_TRUE(errors()[0].detail.contains("16 MB"));
}

TEST(SongFiles, OpenRegistersBooksAndCategoriesAndNumbersStrophes) {
    const QByteArray doc = songDoc(
        strophenXml({3, 0, 5, 0}) +
        "<buch>\n\t<bucheintrag>\n\t\t<name>Gotteslob</name>\n\t\t<nummer>380</nummer>\n"
        "\t</bucheintrag>\n\t<bucheintrag>\n\t\t<name></name>\n\t\t<nummer>4</nummer>\n"
        "\t</bucheintrag>\n\t<bucheintrag>\n\t\t<name>Anhang</name>\n\t\t<nummer></nummer>\n"
        "\t</bucheintrag>\n</buch>\n<kategorien>\n\t<name>Lob</name>\n</kategorien>\n");
    App().kategorieappend("Lob", -1);
    cFolie song;
    EXPECT_FALSE(song.open(writeSong("Lied.rare", doc)));
    EXPECT_EQ(song.file, songPath("Lied.rare"));
    EXPECT_EQ(song.fileVersion, 4);
    QList<qint32> numbers;
    for (const cStrophePtr& s : song.strophen)
        numbers.append(s->sortnr);
    EXPECT_EQ(numbers, QList<qint32>({3, 6, 5, 7}));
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
    cFolie noFolder;
    EXPECT_TRUE(noFolder.open("Lied.rare", true));
    ASSERT_EQ(errors().size(), 1);
    EXPECT_EQ(errors()[0].message, "Die Datei \"Lied.rare\" konnte nicht geöffnet werden.");
    EXPECT_EQ(errors()[0].detail,
              "Die Datei konnte nicht geöffnet werden, da der Folien-Ordner nicht gefunden wurde.");

    App().foFolien = QFileInfo(songPath("x")).absolutePath();
    QDir().mkpath(App().foFolien);
    writeSong("Da.rare", songDoc("<titel>\n\t<titelstring>Da</titelstring>\n</titel>\n"));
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
    EXPECT_TRUE(song.id.startsWith(song.lastchanged + "."));
    const QString firstId = song.id;
    EXPECT_TRUE(QFile::exists(song.file));
    EXPECT_EQ(song.fileVersion, 4);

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
    song.fileVersionOld = true;
    {
        FakeSaveAs cancel{QString()};
        EXPECT_TRUE(song.export_(nullptr));
        ASSERT_EQ(cancel.requests.size(), 1);
        EXPECT_EQ(cancel.requests[0].SuggestedFileName, "A _ B.rare");
        EXPECT_EQ(cancel.requests[0].PromptText, "Lied exportieren");
        EXPECT_EQ(cancel.requests[0].Title, "Lied exportieren");
    }
    EXPECT_EQ(song.file, songPath("Eigen.rare"));
    EXPECT_TRUE(song.id.isEmpty() && song.lastchanged.isEmpty());
    EXPECT_TRUE(song.fileVersionOld);
    EXPECT_TRUE(FakeDialogs::instance().messages.isEmpty() && errors().isEmpty());

    const QString target = songPath("Kopie/A _ B.rare");
    QDir().mkpath(QFileInfo(target).absolutePath());
    FakeSaveAs chooser(target);
    CountingLibraryEntry* entry = nullptr;
    auto shared = std::make_shared<CountingLibraryEntry>();
    entry = shared.get();
    song.sitem = shared;
    EXPECT_FALSE(song.export_(nullptr));
    EXPECT_EQ(song.file, songPath("Eigen.rare"));
    EXPECT_FALSE(QFile::exists(song.file));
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
