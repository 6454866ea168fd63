/*
 * Feeds song documents through a real file into `cFolie::openXML` and checks the fields, the
 * unknown elements kept as text and the errors that reach `FakeDialogs`. The last test calls
 * `myRareParser` directly on bytes instead. Several tests save again, to check that kept elements
 * are written back and that a file read incompletely is not overwritten. The tests share global
 * state: the dialog fake, the warning switch and the language table. Loops over several documents
 * therefore clear or reset what they count before each one.
 */
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include "shell/AppState.h"
#include "song/SongTestHelpers.h"
#include "song/myRareParser.h"
#include "support/FakeDialogs.h"
#include "support/HostileXml.h"
#include "support/TestSupport.h"

namespace {

// Returns a reference to the fake's own list, so a later call also shows rows added by reads in
// between, and `clear()` empties what it returns.
const QList<FakeDialogs::Error>& readerErrors() {
    return FakeDialogs::instance().errors;
}

TEST(SongXmlReader, UnknownElementsAreKeptPerSection) {
    WarnSwitch warn(false);
    cFolie song;
    // False means the file could be opened, not that it was well formed: the damaged documents
    // further down return false too. Here a missing file and an empty path give true.
    EXPECT_FALSE(readSongBytes(song, TestSupport::readFixture("song/unknown-elements.rare")));
    // Unknown elements are held as text ready to be written back: characters escaped again, a line
    // end after each, and an element without content as a pair of tags. The leading tabs follow
    // the depth: none for children of the root, one inside a section, two inside a strophe.
    EXPECT_EQ(
        song.xmladdallg,
        QStringList({"<zukunft art=\"a&amp;b\">\n\t<zukunft>innen</zukunft>\n\t<tief><zukunft "
                     "x=\"&lt;\"></zukunft></tief>\n</zukunft>\n",
                     "<ende></ende>\n"}));
    EXPECT_EQ(song.xmladdTitel, QStringList({"\t<untertitel>U</untertitel>\n"}));
    EXPECT_EQ(song.xmladdFarben, QStringList({"\t<glanz>hoch</glanz>\n"}));
    // A known value in the same section is still read beside the kept element.
    EXPECT_EQ(song.cText, QColor(4, 5, 6));
    EXPECT_EQ(song.xmladdRF, QStringList({"\t<wiederholung n=\"2\"></wiederholung>\n"}));
    EXPECT_EQ(song.xmladdStrophen, QStringList({"\t<folge>1</folge>\n"}));
    ASSERT_EQ(song.strophen.size(), 1);
    EXPECT_EQ(song.strophen[0]->xmladd,
              QStringList({"\t\t<akkord>C</akkord>\n", "\t\t<akkord>G</akkord>\n"}));
    // A child inside a value element is skipped; the reading keeps its place.
    EXPECT_EQ(song.strophen[0]->text, "einszwei");
    EXPECT_EQ(song.strophen[0]->key, "1");
    EXPECT_EQ(song.xmladdVerkn, QStringList({"\t<typ>x</typ>\n"}));
    EXPECT_EQ(song.xmladdcopyright, QStringList({"\t<lizenz>CCLI</lizenz>\n"}));
    EXPECT_EQ(song.Copyright, "c");
    ASSERT_EQ(song.buchhinweis.size(), 1);
    // Unlike the lists around it, `xmladd` of a book entry is a single string, so both kept
    // elements stand in it one after the other.
    EXPECT_EQ(song.buchhinweis[0].xmladd, "\t<seite>3</seite>\n\t<zeile>4</zeile>\n");
    EXPECT_EQ(song.xmladdbuch, QStringList({"\t<verlag>V</verlag>\n"}));
    EXPECT_EQ(song.xmladdkategorien, QStringList({"\t<farbe>rot</farbe>\n"}));
    EXPECT_EQ(song.kategorien, QStringList({"K"}));

    // One warning per file, however many elements were kept in it.
    ASSERT_EQ(readerErrors().size(), 1);
    EXPECT_EQ(readerErrors()[0].message,
              "Das Lied \"Lied.rare\" wurde mit einer neuen Version erstellt.");
}

// Each cycle reads what the previous one wrote, so an element that is lost, doubled or indented
// once more per save shows up as a difference.
TEST(SongXmlReader, KeptElementsSurviveThreeReadWriteCycles) {
    WarnSwitch warn(true);
    QByteArray bytes = TestSupport::readFixture("song/unknown-elements.rare");
    QList<QByteArray> written;
    QStringList firstAllg;
    for (int cycle = 0; cycle < 3; ++cycle) {
        cFolie song;
        readSongBytes(song, bytes, QString("Zyklus%1.rare").arg(cycle));
        // Cycle 0 sets the reference, so the comparison below starts to tell something from cycle
        // 1 on.
        if (cycle == 0)
            firstAllg = song.xmladdallg;
        EXPECT_EQ(song.xmladdallg, firstAllg) << cycle;
        bytes = writtenBytes(song, QString("Zyklus%1.rare").arg(cycle));
        written.append(bytes);
    }
    // The comparison is with the first written file rather than the fixture, whose layout need not
    // match what a save produces.
    EXPECT_EQ(written[1], written[0]);
    EXPECT_EQ(written[2], written[0]);
    // Also rules out three failed saves: `writtenBytes` then returns empty bytes, which would
    // compare equal above. Kept children of the root go last, directly before its closing tag.
    EXPECT_TRUE(written[0].contains("<ende></ende>\n</chorallumiantfolie>"));
    // The switch silences the warning about kept elements, so any row here would come from
    // something else going wrong.
    EXPECT_TRUE(FakeDialogs::instance().errors.isEmpty());
}

TEST(SongXmlReader, NewerFileAndKeptElementWarnings) {
    struct Case {
        QByteArray version;
        bool kept;
        bool dontWarn;
        const char* message; // nullptr: no entry
    };
    // Versions equal to or older than 00300.000091 stay silent, while 00300.000092 is reported as
    // newer. With a kept element the other wording is used, and it names the version only when
    // that is newer: 00301.018805 does, 00300.000091 does not. The last case has both causes and
    // is silenced by the switch.
    const Case cases[] = {
        {"00300.000091", false, false, nullptr},
        {"00300.000090", false, false, nullptr},
        {"00300.000092", false, false,
         "Das Lied \"Lied.rare\" wurde von einer neueren Version (3.0) erstellt"},
        {"00301.018805", true, false,
         "Das Lied \"Lied.rare\" wurde mit einer neuen Version (3.1.1b5) erstellt."},
        {"00300.000091", true, false,
         "Das Lied \"Lied.rare\" wurde mit einer neuen Version erstellt."},
        {"00301.010007", true, true, nullptr},
    };
    for (const Case& c : cases) {
        // The fake is one instance for the whole loop; without this, rows from earlier cases would
        // be counted again.
        FakeDialogs::instance().clear();
        WarnSwitch warn(c.dontWarn);
        cFolie song;
        readSongBytes(song, songDoc(c.kept ? "<neu/>\n" : "", c.version));
        if (!c.message) {
            EXPECT_TRUE(readerErrors().isEmpty()) << c.version.constData();
            continue;
        }
        // Exactly one row, even when the file is both newer and has a kept element. The assert
        // leaves the test on failure, so index 0 below exists.
        ASSERT_EQ(readerErrors().size(), 1) << c.version.constData();
        EXPECT_EQ(readerErrors()[0].message.toStdString(), c.message);
        EXPECT_TRUE(readerErrors()[0].detail.contains(c.kept ? "www.chorallumiant.de"
                                                             : "\"https://www.chorallumiant.de\""));
    }
}

TEST(SongXmlReader, ValueConversions) {
    WarnSwitch warn(true);
    cFolie song;
    // Malformed values are no read error; each one falls back to what can be made of it. Numbers
    // are read from their leading digits, so `12abc` gives 12.
    readSongBytes(song, songDoc("<valign>12abc</valign>\n<farben><cback>255,0,0</cback>"
                                "<ctext>12</ctext></farben>\n<copyright><bold>10</bold>"
                                "<italic>true</italic><underline></underline><textsize>x"
                                "</textsize><anzeigedauer>-3</anzeigedauer></copyright>\n"
                                "<strophen><strophe><sortnr>99999999999</sortnr></strophe>"
                                "</strophen>\n<notiz>a\nb</notiz>\n<tonart></tonart>\n"));
    EXPECT_EQ(song.ausrichtung, 12);
    EXPECT_EQ(song.cBack, QColor(255, 0, 0));
    // A colour with one part fills red and leaves the others 0.
    EXPECT_EQ(song.cText, QColor(12, 0, 0));
    EXPECT_TRUE(song.cpBold);
    // Flags are read as numbers: `10` counts as set, while the word `true` and an empty element do
    // not.
    EXPECT_FALSE(song.cpItalic || song.cpUnderline);
    // Text without leading digits gives 0, whereas the negative number below is taken as it is.
    EXPECT_EQ(song.cpSize, 0);
    EXPECT_EQ(song.CpShow, -3);
    ASSERT_EQ(song.strophen.size(), 1);
    // 99999999999 does not fit into an int and is held at the largest 32-bit value instead of
    // wrapping round.
    EXPECT_EQ(song.strophen[0]->sortnr, 2147483647);
    EXPECT_TRUE(song.strophen[0]->font.isEmpty());
    EXPECT_EQ(song.notiz, "a\nb");
    EXPECT_EQ(song.fileVersion, 4);
}

TEST(SongXmlReader, LanguageByNumberOrName) {
    // A number with a language here is replaced by its name, and an unknown name is added to the
    // table. `03` counts as a name, not as the number 3, so it is registered as well.
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"3", "Latein", false},
        {"Latein", "Latein", false},
        {"03", "03", true},
        {"", "", false},
        {"Suaheli", "Suaheli", true},
        // A number without a language here (a newer version's) stays as read, unregistered.
        {"7", "7", false},
        {"-1", "-1", false}};
    for (const auto& [content, language, registered] : cases) {
        // Registered names stay in the shared table: without the reset `Suaheli` would find `03`
        // already there and make 9 entries instead of 8.
        AppState::reset();
        cFolie song;
        readSongBytes(song, songDoc(QByteArray("<sprache>") + content + "</sprache>\n"));
        EXPECT_EQ(song.sprache, QString::fromUtf8(language)) << content;
        EXPECT_EQ(App().sprachen.count(), registered ? 8 : 7) << content;
        if (registered) {
            EXPECT_EQ(App().sprachen.value(language), 4711);
        }
    }
}

TEST(SongXmlReader, ListsAppendInFileOrderAndNamesIgnoreCase) {
    cFolie song;
    readSongBytes(song, songDoc("<TITEL><titelString>A</titelString><titelstring>B</titelstring>"
                                "</TITEL>\n<Reihenfolge><strophennummer>1</strophennummer>"
                                "<strophennummer>0</strophennummer></Reihenfolge>\n"
                                "<buch><bucheintrag><name>G</name></bucheintrag><bucheintrag>"
                                "<NAME>H</NAME><nummer>5</nummer></bucheintrag></buch>\n"
                                "<ID>2</ID>\n"));
    EXPECT_EQ(song.titel, QStringList({"A", "B"}));
    // The document gives the order no name, so its entries land in the one called Standard, as
    // text and in file order, with `0` kept like any other.
    EXPECT_EQ(song.rf[0]->name, "Standard");
    EXPECT_EQ(song.rf[0]->item, QStringList({"1", "0"}));
    ASSERT_EQ(song.buchhinweis.size(), 2);
    EXPECT_EQ(song.buchhinweis[0].name, "G");
    // The number belongs to the second entry and must not slip into the first.
    EXPECT_TRUE(song.buchhinweis[0].nummer.isEmpty());
    // The index counts from 0, so 1 is the second entry.
    EXPECT_EQ(song.gibBucheintrag(1), "H Nr. 5");
    EXPECT_EQ(song.id, "2"); // the later value wins
}

TEST(SongXmlReader, AnyLineEndInAFileReadsAsOneLineEnd) {
    for (const QByteArray& eol : {QByteArray("\n"), QByteArray("\r\n"), QByteArray("\r")}) {
        cFolie song;
        QByteArray doc = songDoc("<strophen>\n<strophe>\n<text>a\nb</text>\n</strophe>\n"
                                 "</strophen>\n<zukunft>x\ny</zukunft>\n");
        // Replaces the line ends inside the texts as well as those between the elements, so a read
        // value and a kept element are both tested with each kind.
        doc.replace("\n", eol);
        readSongBytes(song, doc);
        ASSERT_EQ(song.strophen.size(), 1);
        EXPECT_EQ(song.strophen[0]->text, "a\nb");
        EXPECT_EQ(song.xmladdallg, QStringList({"<zukunft>x\ny</zukunft>\n"}));
    }
}

// A document of another kind is no song without an id: nothing of it is read, it is never
// written over, so no save could give it one, and the reader asks for none.
TEST(SongXmlReader, RootOfAnotherNameFillsNothingAndIsNeverOverwritten) {
    cFolie song;
    const QByteArray other = "<?xml version=\"1.0\"?><html><id>5</id><titel><titelstring>T"
                             "</titelstring></titel></html>";
    // A foreign root is not reported through the return value; `readIncomplete()` below tells it
    // apart.
    EXPECT_FALSE(readSongBytes(song, other, "Fremd.rare"));
    EXPECT_TRUE(song.id.isEmpty());
    EXPECT_TRUE(song.titel.isEmpty());
    EXPECT_TRUE(song.buchhinweis.isEmpty());
    EXPECT_TRUE(readerErrors().isEmpty());

    // A song without id is asked to be saved once.
    cFolie noId;
    EXPECT_FALSE(readSongBytes(noId,
                               "<chorallumiantfolie><titel><titelstring>T</titelstring>"
                               "</titel></chorallumiantfolie>",
                               "OhneId.rare"));
    // The list was not cleared in between, so the count of one also confirms that the foreign
    // document added nothing.
    ASSERT_EQ(readerErrors().size(), 1);
    EXPECT_EQ(readerErrors()[0].message, "Die Datei \"OhneId.rare\" hat keine ID zugewiesen, was "
                                         "zu Problemen führen kann. Sie sollten die Datei einmal "
                                         "abspeichern.");
    // A missing id only leads to a warning; the song counts as fully read, unlike the foreign
    // document.
    EXPECT_FALSE(noId.readIncomplete());
    EXPECT_TRUE(song.readIncomplete());
    // True means the save was refused. `song.file` still names the foreign document, whose bytes
    // must be unchanged afterwards.
    EXPECT_TRUE(song.savetofile());
    EXPECT_EQ(TestSupport::readFile(song.file), other);
}

TEST(SongXmlReader, DamagedFileKeepsWhatWasReadAndIsNeverWrittenOver) {
    cFolie song;
    const QByteArray damaged = TestSupport::readFixture("song/truncated.rare");
    EXPECT_FALSE(readSongBytes(song, damaged, "Kaputt.rare"));
    // What was complete before the damaged place stays in the song.
    EXPECT_EQ(song.id, "7");
    EXPECT_EQ(song.titel, QStringList({"Kaputt"}));
    EXPECT_TRUE(song.strophen.isEmpty());
    ASSERT_EQ(readerErrors().size(), 1);
    EXPECT_EQ(readerErrors()[0].message, "Fehler beim Einlesen der Datei \"Kaputt.rare\".");
    // The column is left open; the line and the closing error number are fixed by the fixture.
    EXPECT_TRUE(readerErrors()[0].detail.startsWith(
        "Fehler beim Einlesen der Datei \"Kaputt.rare\", die Datei hat einen ungültigen "
        "Aufbau.\n\nZeile: 9, Spalte: "))
        << readerErrors()[0].detail.toStdString();
    EXPECT_TRUE(readerErrors()[0].detail.endsWith(" Typ: 3"));
    EXPECT_TRUE(song.readIncomplete());

    EXPECT_TRUE(song.savetofile());
    ASSERT_EQ(FakeDialogs::instance().messages.size(), 1);
    EXPECT_TRUE(FakeDialogs::instance().messages[0].contains("\"Kaputt.rare\""));
    EXPECT_EQ(TestSupport::readFile(song.file), damaged);

    // A copy elsewhere may be written.
    song.file = songPath("Kopie.rare");
    // The refusal hangs on the path that was read, not on the song: with another file name the
    // same incomplete song can be saved.
    EXPECT_FALSE(song.savetofile());
}

TEST(SongXmlReader, SyntaxErrorNumbers) {
    // In order: a control character, a closing tag of another name, a repeated attribute, content
    // after the root, an undeclared entity and a stray `<`.
    const std::pair<QByteArray, int> cases[] = {
        {songDoc("<notiz>a\x07</notiz>\n"), 4},
        {songDoc("<notiz>a</titel>\n"), 7},
        {songDoc("<notiz a=\"1\" a=\"2\"></notiz>\n"), 8},
        {songDoc("") + "<mehr/>", 9},
        {songDoc("<notiz>&unbekannt;</notiz>\n"), 11},
        {songDoc("<notiz>a<</notiz>\n"), 2},
    };
    for (const auto& [doc, number] : cases) {
        FakeDialogs::instance().clear();
        cFolie song;
        EXPECT_FALSE(readSongBytes(song, doc));
        EXPECT_TRUE(song.readIncomplete());
        // `songDoc` puts the id before the children, so it has been read by the time each error
        // occurs.
        EXPECT_EQ(song.id, "1");
        ASSERT_FALSE(readerErrors().isEmpty());
        const QString detail = readerErrors()[0].detail;
        EXPECT_TRUE(detail.contains(QString(" Typ: %1").arg(number))) << detail.toStdString();
        // Compares two truth values: the hint about control characters must follow number 4 and
        // must be absent for the others.
        EXPECT_EQ(detail.endsWith("Wahrscheinlich ein Zeichen mit dem ASCII-Code < 32 ohne Tab, "
                                  "CR, LF"),
                  number == 4);
    }
}

TEST(SongXmlReader, MissingFileCannotBeRead) {
    cFolie song;
    song.file = songPath("Nichts.rare");
    EXPECT_TRUE(song.openXML(song.file));
    ASSERT_EQ(readerErrors().size(), 1);
    EXPECT_EQ(readerErrors()[0].message, "Die Datei \"Nichts.rare\" konnte nicht geöffnet werden.");
    // An empty path fails in the same way as a missing file.
    EXPECT_TRUE(cFolie().openXML(QString()));
}

TEST(SongXmlReader, EntitiesLoadNothingAndStayBounded) {
    WarnSwitch warn(true);
    cFolie song;
    readSongBytes(song, "<?xml version=\"1.0\"?>\n<!DOCTYPE chorallumiantfolie [\n"
                        "<!ENTITY ext SYSTEM \"file:///etc/passwd\">\n]>\n"
                        "<chorallumiantfolie><id>1</id><notiz>&ext;</notiz>"
                        "</chorallumiantfolie>");
    // An empty `notiz` passes too; what matters is that no content of the named file gets into the
    // song.
    EXPECT_FALSE(song.notiz.contains("root"));

    QByteArray laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE chorallumiantfolie [\n"
                        "<!ENTITY l0 \"lollollollollollollollollollol\">\n";
    // Each level refers ten times to the one below, so `&l9;` would expand to a billion copies of
    // `l0`.
    for (int i = 1; i < 10; ++i)
        laughs += QByteArray("<!ENTITY l") + QByteArray::number(i) + " \"" +
                  QByteArray("&l" + QByteArray::number(i - 1) + ";").repeated(10) + "\">\n";
    laughs += "]>\n<chorallumiantfolie><id>1</id><notiz>&l9;</notiz></chorallumiantfolie>";
    cFolie bomb;
    readSongBytes(bomb, laughs, "Bombe.rare");
    // Leaves open whether the reader stops early or refuses the document, as long as the text
    // stays under a million characters.
    EXPECT_LT(bomb.notiz.size(), 1000000);
}

TEST(SongXmlReader, DeepNestingAndDeclaredEntitiesAreReadErrorsKeepingWhatWasRead) {
    const QByteArray title = "<titel><titelstring>Vorher</titelstring></titel>\n";
    const QString lead = QStringLiteral("Fehler beim Einlesen der Datei \"Feind.rare\".");
    const QString documentType = QStringLiteral(" Die Datei bringt eine eigene "
                                                "Dokumenttyp-Definition mit");
    // `titleRead` separates the two outcomes: an error during reading keeps the title that came
    // before it, a refusal beforehand leaves the song empty. Declarations are put in by replacing
    // the end of the XML declaration, so they stand before the root.
    const struct Case {
        QByteArray doc;
        bool titleRead;
        QString message; // the start of the row: a file refused before reading says why
    } cases[] = {
        // The nesting comes after the title; the entity declaration before everything.
        {songDoc(title + "<neu>" + HostileXml::nested(50'000) + "</neu>\n"), true, lead},
        {songDoc(title + "<notiz>" + HostileXml::entityReferences(100'000) + "</notiz>\n")
             .replace("?>\n", "?>\n" + HostileXml::entityDeclaration("chorallumiantfolie")),
         false, lead + documentType},
        // Two minutes in the XML reader: the file is refused before it reads anything.
        {songDoc(title + "<notiz>" + HostileXml::crowded(200'000, "n") + "</notiz>\n"), false,
         lead + " Ein Element hat mehr als 256 Attribute"},
        // So is a document type that declares attributes: the reader compares them all.
        {songDoc(title).replace("?>\n",
                                "?>\n" + HostileXml::attributeLists(20'000, "chorallumiantfolie")),
         false, lead + documentType},
    };
    for (const auto& [doc, titleRead, message] : cases) {
        FakeDialogs::instance().clear();
        cFolie song;
        EXPECT_FALSE(readSongBytes(song, doc, "Feind.rare"));
        // Refused files count as incompletely read too, just like those that break off midway.
        EXPECT_TRUE(song.readIncomplete());
        EXPECT_TRUE(song.notiz.isEmpty());
        EXPECT_EQ(song.titel.isEmpty(), !titleRead);
        ASSERT_FALSE(readerErrors().isEmpty());
        EXPECT_TRUE(readerErrors()[0].message.startsWith(message))
            << readerErrors()[0].message.toStdString();
    }
}

TEST(SongXmlReader, ParserReadsFromBytes) {
    cFolie song;
    myRareParser parser;
    // Must be set before `Parse`, which fills this song.
    parser.folie = &song;
    // True is success here, the opposite of `openXML` and `savetofile`.
    EXPECT_TRUE(parser.Parse(songDoc("<titel><titelstring>A</titelstring></titel>\n")));
    EXPECT_TRUE(parser.rootRecognised());
    EXPECT_EQ(song.titel, QStringList({"A"}));
    EXPECT_EQ(parser.status, "-1");
}

} // namespace
