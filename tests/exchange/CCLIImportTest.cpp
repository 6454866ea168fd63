/*
 * Checks the import of SongSelect text files at three levels. parse() turns bytes into a song plus
 * a list of sections, readFile() adds the checks on the file itself and reports trouble through
 * FakeDialogs, and mergeSections() turns sections into strophes and an order of singing. Sections
 * stay separate from the song's strophes until that last step, so repeated choruses are still
 * visible after parsing. Errors pile up in the FakeDialogs singleton, which is why the counts
 * below grow within a test and why the table of encodings clears them for each case. Parsing also
 * registers categories in App().
 */
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "exchange/CCLIImport.h"
#include "platform/TextCodec.h"
#include "shell/AppState.h"
#include "support/FakeDialogs.h"

namespace {

using CCLIImport::parse;

QByteArray fixtureBytes() {
    // CHOR_FIXTURES must be a string literal, because it is joined with the rest of the path at
    // compile time.
    QFile file(QStringLiteral(CHOR_FIXTURES "/ccli/song.txt"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// Pulls one member out of all sections so that a whole list can be compared at once and a failure
// prints both lists.
QStringList keys(const QList<CCLIImport::Section>& sections) {
    QStringList out;
    for (const auto& s : sections)
        out.append(s.key);
    return out;
}

QStringList texts(const QList<CCLIImport::Section>& sections) {
    QStringList out;
    for (const auto& s : sections)
        out.append(s.text);
    return out;
}

TEST(CCLIImport, ReadsASongSelectFile) {
    const CCLIImport::Parsed p = parse(fixtureBytes());
    EXPECT_EQ(p.song->titel, (QStringList{"Lobt den Herrn", "Lobt Gott, ihr Christen"}));
    // The last title in the file is the one offered for the import, not the first.
    EXPECT_EQ(p.importtitle, QStringLiteral("Lobt Gott, ihr Christen"));
    EXPECT_EQ(p.song->Copyright,
              QStringLiteral("Rechte: Verlag Eins\nAutor: Anna Autorin\nRechte: Verlag Zwei"));
    EXPECT_EQ(p.song->kategorien, (QStringList{"Lob", "Dank"}));
    // Themes are entered in the application's own category list as well as in the song.
    EXPECT_TRUE(App().kategorien.hasKey(QStringLiteral("Dank")));
    EXPECT_EQ(p.song->Tonart, QStringLiteral("G"));
    EXPECT_EQ(p.song->ccli_ID, QStringLiteral("123456"));
    // The chorus appears twice although its two texts differ only in case: parse() keeps each
    // occurrence, and joining them is left to mergeSections().
    EXPECT_EQ(keys(p.sections), (QStringList{"1", "Ref", "2", "Ref", "Bridge"}));
    EXPECT_EQ(texts(p.sections),
              (QStringList{"Lobt den Herrn\nmit Freuden", "Halleluja, Amen", "Singet dem Herrn",
                           "HALLELUJA, amen", "Lobt den Herrn"}));
}

// Field names are matched without regard to case, a value ends at a second "=", and a lone
// carriage return ends a line. Titles collect, while a later number or key replaces the earlier
// one, so "[s a77]" followed by "[S 88]" leaves 88. Lines that are cut short or unknown add
// nothing.
TEST(CCLIImport, LineForms) {
    struct Case {
        const char* file;
        QStringList titles;
        QString ccli;
        QString tonart;
    };
    const Case cases[] = {
        {"Title=Herr, erbarme dich=x", {"Herr, erbarme dich"}, "", ""},
        {"title=a\nTITLE=b", {"a", "b"}, "", ""},
        {"Title =a", {}, "", ""}, // a blank before "=" names no known key
        {"[S 123456]", {}, "123456", ""},
        {"[s a77]\r[S 88]", {}, "88", ""},
        {"[S ]\n[S \n[File]\nTitle", {}, "", ""},
        {"Keys=G\rKeys=A", {}, "", "A"},
        {"Type=Etwas anderes\nVersion=9\nTitle=x", {"x"}, "", ""},
    };
    for (const Case& c : cases) {
        const CCLIImport::Parsed p = parse(QByteArray(c.file));
        EXPECT_EQ(p.song->titel, c.titles) << c.file;
        EXPECT_EQ(p.song->ccli_ID, c.ccli) << c.file;
        EXPECT_EQ(p.song->Tonart, c.tonart) << c.file;
    }
    // Without a title the song still needs a name to show. An empty last title counts as none,
    // even though "A" came before it.
    EXPECT_EQ(parse("Keys=G").importtitle, QStringLiteral("Neues Lied"));
    EXPECT_EQ(parse("Title=A\nTitle=").importtitle, QStringLiteral("Neues Lied"));
}

// Fields and Words are split at the two characters "/t", not at a tab, and paired by position. A
// name without a text gets an empty text, and a text without a name gets an empty key. The
// separator at the very end of Words does not start another section, so "a/tb/tc/t" gives three.
TEST(CCLIImport, SectionsFromFieldsAndWords) {
    struct Case {
        const char* file;
        QStringList keys;
        QStringList texts;
    };
    // "Vers" falls away and leaves its number, and "Chorus" becomes "Ref". For "Andere" the label
    // is taken from brackets at the start of the text: "Andere 2" with "(Intro) y" gives the key
    // "Intro 2" and the text "y". Without a closing bracket the text stays whole and the key stays
    // "Andere". "/n" becomes a line break in either case.
    const Case cases[] = {
        {"Fields=Vers 1/tChorus 2/tvers 3/tCHORUS\nWords=a/tb/tc/td",
         {"1", "Ref 2", "3", "Ref"},
         {"a", "b", "c", "d"}},
        {"Fields=Vers 1/tChorus/tVers 2\nWords=a", {"1", "Ref", "2"}, {"a", "", ""}},
        {"Fields=Vers 1\nWords=a/tb/tc/t", {"1", "", ""}, {"a", "b", "c"}},
        {"Fields=Andere/tAndere 2\nWords=(Bridge)  x /t(Intro) y",
         {"Bridge", "Intro 2"},
         {"x", "y"}},
        {"Fields=Andere/tAndere\nWords=Kein Label/t(ohne Ende",
         {"Andere", "Andere"},
         {"Kein Label", "(ohne Ende"}},
        {"Fields=Vers 1\nWords=eins/nzwei/Ndrei", {"1"}, {"eins\nzwei\ndrei"}},
        {"Fields=\nWords=  ", {}, {}},
        {"Fields=A/tB\nWords=x/ty\nFields=C\nWords=z", {"C"}, {"z"}}, // the last ones count
    };
    for (const Case& c : cases) {
        const CCLIImport::Parsed p = parse(QByteArray(c.file));
        EXPECT_EQ(keys(p.sections), c.keys) << c.file;
        EXPECT_EQ(texts(p.sections), c.texts) << c.file;
    }
    // Blank themes are dropped, so no empty category reaches the song.
    EXPECT_TRUE(parse("Themes=\nThemes=  /t").song->kategorien.isEmpty());
    // Only the ends of a theme are trimmed; the blanks around the inner line break stay.
    EXPECT_EQ(parse("Themes= Lob /n Preis /tDank").song->kategorien,
              (QStringList{"Lob \n Preis", "Dank"}));
}

TEST(CCLIImport, BinaryInputReadsAsNothingMuch) {
    QByteArray junk;
    // 7919 is odd, so every run of 256 steps produces each byte value once, NUL, line ends and "="
    // included. The sequence is fixed, so a failure can be repeated.
    for (int i = 0; i < 4096; ++i)
        junk.append(char((i * 7919) % 256));
    const CCLIImport::Parsed p = parse(junk);
    EXPECT_TRUE(p.song->strophen.isEmpty());
}

TEST(CCLIImport, FileReading) {
    const auto read = CCLIImport::readFile(QStringLiteral(CHOR_FIXTURES "/ccli/song.txt"));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->sections.size(), 5);
    // A file that does not exist gives no result but also no message, unlike the refusals that
    // follow.
    EXPECT_FALSE(CCLIImport::readFile(QStringLiteral(CHOR_FIXTURES "/ccli/none.txt")));
    EXPECT_TRUE(FakeDialogs::instance().errors.isEmpty());

    QTemporaryDir dir;
    QFile big(dir.filePath(QStringLiteral("gross.txt")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // A valid line at the start, so the refusal must come from the size: these bytes push the file
    // just past 2 MiB.
    big.write("Title=Zu gross\n");
    big.write(QByteArray(2 * 1024 * 1024, 'x'));
    big.close();
    EXPECT_FALSE(CCLIImport::readFile(big.fileName()));
    ASSERT_EQ(FakeDialogs::instance().errors.size(), 1);
    EXPECT_TRUE(FakeDialogs::instance().errors[0].message.contains(QStringLiteral("gross.txt")));

    QFile binary(dir.filePath(QStringLiteral("bild.png")));
    ASSERT_TRUE(binary.open(QIODevice::WriteOnly));
    // The length is given because the data contains NUL bytes; taken as a C string it would end
    // after the eighth byte. The "Title=x" near the end shows that a readable field does not turn
    // binary data into a song.
    binary.write(QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR=Title=x\n", 25));
    binary.close();
    EXPECT_FALSE(CCLIImport::readFile(binary.fileName()));
    ASSERT_EQ(FakeDialogs::instance().errors.size(), 2);
    EXPECT_TRUE(FakeDialogs::instance().errors[1].message.contains(QStringLiteral("bild.png")));
}

// Every text a parsed song holds, for checks that apply to all of them.
QStringList allFields(const CCLIImport::Parsed& p) {
    QStringList out = p.song->titel + p.song->kategorien + texts(p.sections) + keys(p.sections);
    out << p.song->Copyright << p.song->Tonart << p.song->ccli_ID << p.importtitle;
    return out;
}

// The file is closed when the local QFile goes out of scope, so its bytes are on disk before the
// caller reads it. Writing the same name again replaces the old content.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    QFile file(dir.filePath(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
}

// SongSelect files as they reach a church: saved again on Windows in its own encoding or as
// UTF-16, with Windows line ends.
TEST(CCLIImport, ExportsInEveryEncodingAndLineEndReadTheSame) {
    // Umlauts and "ß" are encoded differently in UTF-8, Windows-1252 and UTF-16, so a wrongly
    // guessed encoding shows in the title and the words.
    const QString song = QStringLiteral(
        "[File]\nType=SongSelect Import File\nVersion=3.0\n[S A1234]\n"
        "Title=Großer Gott, wir loben dich\nAuthor=Ignaz Franz\nCopyright=Public Domain\n"
        "Themes=Lob/tAnbetung\nKeys=G/tA\nFields=Vers 1/tVers 2\n"
        "Words=Großer Gott, wir loben dich,/nHerr, wir preisen deine Stärke./tAlles, was dich "
        "preisen kann\n");
    const auto utf16 = [](QStringConverter::Encoding e, const QString& text) {
        return QByteArray(QStringEncoder(e, QStringConverter::Flag::WriteBom).encode(text));
    };
    const struct Encoding {
        const char* name;
        std::function<QByteArray(const QString&)> encode;
    } encodings[] = {
        {"UTF-8", [](const QString& t) { return t.toUtf8(); }},
        {"UTF-8 mit BOM", [](const QString& t) { return "\xEF\xBB\xBF" + t.toUtf8(); }},
        {"Windows-1252",
         [](const QString& t) { return TextCodec::encode(t, TextEncoding::WindowsLatin1); }},
        {"UTF-16LE", [&](const QString& t) { return utf16(QStringConverter::Utf16LE, t); }},
        {"UTF-16BE", [&](const QString& t) { return utf16(QStringConverter::Utf16BE, t); }},
    };
    QTemporaryDir dir;
    for (const Encoding& encoding : encodings) {
        for (const char* lineEnd : {"\n", "\r\n", "\r"}) {
            // Works on a copy, since replace() changes the string in place and the song is needed
            // again for the next line end. The line ends are changed before encoding, so in UTF-16
            // they become whole code units too.
            const QString text = QString(song).replace(u'\n', QString::fromLatin1(lineEnd));
            const QString path = writeFile(dir, QStringLiteral("Lied.txt"), encoding.encode(text));
            const auto p = CCLIImport::readFile(path);
            // Percent-encoding makes the line end readable in a failure message, such as %0D%0A.
            const std::string label = std::string(encoding.name) + " " +
                                      QByteArray(lineEnd).toPercentEncoding().toStdString();
            ASSERT_TRUE(p.has_value()) << label;
            EXPECT_EQ(p->song->titel, QStringList{"Großer Gott, wir loben dich"}) << label;
            EXPECT_EQ(p->importtitle, QStringLiteral("Großer Gott, wir loben dich")) << label;
            EXPECT_EQ(texts(p->sections),
                      (QStringList{"Großer Gott, wir loben dich,\nHerr, wir preisen deine Stärke.",
                                   "Alles, was dich preisen kann"}))
                << label;
            EXPECT_EQ(p->song->Tonart, QStringLiteral("G, A")) << label;
            EXPECT_EQ(p->song->kategorien, (QStringList{"Lob", "Anbetung"})) << label;
            EXPECT_EQ(p->song->ccli_ID, QStringLiteral("1234")) << label;
            // Looks through all texts for the traces of a wrong reading: a carriage return left
            // from a Windows line end, a replacement character, or a separator that was not split.
            for (const QString& field : allFields(*p)) {
                EXPECT_FALSE(field.contains(u'\r')) << label << " " << field.toStdString();
                EXPECT_FALSE(field.contains(QChar(0xFFFD))) << label << " " << field.toStdString();
                EXPECT_FALSE(field.contains(QStringLiteral("/t"))) << label;
            }
        }
    }
    EXPECT_TRUE(FakeDialogs::instance().errors.isEmpty());

    // UTF-16 that does not decode whole keeps what it has and says why.
    const QString broken = writeFile(dir, QStringLiteral("Kaputt.txt"),
                                     QByteArray("\xFF\xFET\0i\0t\0l\0e\0=\0A\0\x00\xD8\n\0", 20));
    // The bytes are a little-endian mark, "Title=A", a high surrogate without its partner and a
    // line feed. The result is kept and flagged as undecodable, with one message.
    const auto p = CCLIImport::readFile(broken);
    ASSERT_TRUE(p.has_value());
    EXPECT_TRUE(p->undecodable);
    ASSERT_EQ(FakeDialogs::instance().errors.size(), 1);
    EXPECT_TRUE(FakeDialogs::instance().errors[0].message.contains(QStringLiteral("Kaputt.txt")));
}

// SongSelect files that are neither clean UTF-8 nor Windows-1252, beside the clean ones:
// every case gives the intact text, or U+FFFD where bytes made no readable character and one
// message naming them by line and bytes, or a refusal that says why. "@" in the song marks
// where a case puts its odd bytes.
TEST(CCLIImport, EveryFileGivesIntactTextOrNamesWhatCouldNotBeRead) {
    const QString song = QStringLiteral(
        "[File]\nType=SongSelect Import File\n[S A1234]\nTitle=Großer Gott@, wir loben dich\n"
        "Keys=G/tA\nFields=Vers 1\nWords=Höre, Ärger@ und süße Lieder\n");
    const auto utf8 = [](const QString& t) { return t.toUtf8(); };
    const auto latin1 = [](const QString& t) {
        return TextCodec::encode(t, TextEncoding::WindowsLatin1);
    };
    const auto marked = [](QStringConverter::Encoding e) {
        return [e](const QString& t) {
            return QByteArray(QStringEncoder(e, QStringConverter::Flag::WriteBom).encode(t));
        };
    };
    const std::function<QByteArray(const QString&)> none;
    // Joins two encodings in one file: everything before "Words=" is UTF-8, the rest Windows-1252.
    const auto wordsInWindows1252 = [&](const QString& t) {
        const qsizetype words = t.indexOf(QStringLiteral("Words="));
        return utf8(t.left(words)) + latin1(t.mid(words));
    };
    // A file of random bytes (no NUL) behind a UTF-8 byte-order mark.
    QByteArray random = "\xEF\xBB\xBF";
    // The remainder lies between 0 and 254, so adding 1 gives 1 to 255 and leaves out NUL. Without
    // a NUL the refusal cannot rest on finding one.
    for (int i = 0; i < 4096; ++i)
        random.append(char(1 + (i * 7919 + 13) % 255));
    const QString fffd = QString(QChar::ReplacementCharacter);
    // One row describes how the file is made and what must come of it. With `refusal` set nothing
    // is read; otherwise a null `named` means that the file must be read without any message.
    const struct Case {
        const char* name;
        std::function<QByteArray(const QString&)> encode; // none: `odd` is the whole file
        // How many characters replace the bytes depends on how they group. ED A0 80 and C2 85 each
        // become one U+FFFD, while the five undefined Windows-1252 bytes become one each. C2 85 is
        // well-formed UTF-8, but it stands for a control character and so counts as unreadable.
        QByteArray odd;                                   // at "@"
        QString replaced;                                 // what stands at "@" then
        const char* named; // in the error's detail, with the line of the words
        const char* refusal = nullptr;
        // The lines where `named` stands: by default the title's and the words'.
        QList<int> lines = {4, 7};
    } cases[] = {
        {"UTF-8", utf8, "", "", nullptr},
        {"Windows-1252", latin1, "", "", nullptr},
        {"UTF-16LE", marked(QStringConverter::Utf16LE), "", "", nullptr},
        {"UTF-16BE", marked(QStringConverter::Utf16BE), "", "", nullptr},
        {"UTF-32LE", marked(QStringConverter::Utf32LE), "", "", nullptr},
        {"UTF-32BE", marked(QStringConverter::Utf32BE), "", "", nullptr},
        {"UTF-8, CR LF", [](const QString& t) { return QString(t).replace("\n", "\r\n").toUtf8(); },
         "", "", nullptr},
        {"UTF-8 mit einem einzelnen Surrogat", utf8, "\xED\xA0\x80", fffd, "ED A0 80"},
        {"UTF-8 mit einem Windows-ä", utf8, "\xE4", fffd, "E4"},
        {"UTF-8 mit einem C1-Steuerzeichen", utf8, "\xC2\x85", fffd, "C2 85"},
        {"Windows-1252 mit undefinierten Bytes", latin1, "\x81\x8D\x8F\x90\x9D", fffd.repeated(5),
         "81 8D 8F 90 9D"},
        {"Zufall nach UTF-8-BOM", none, random, "", nullptr, "keine SongSelect-Datei"},
        // A UTF-8 title and words pasted in from Windows: the title stays UTF-8, the line of
        // the words is read as Windows-1252 and named with its bytes.
        {"UTF-8 mit Worten in Windows-1252",
         wordsInWindows1252,
         "",
         "",
         "F6 C4 FC DF",
         nullptr,
         {7}},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case counts its messages from zero; leftovers from the row before would spoil the
        // size checks.
        FakeDialogs::instance().clear();
        QByteArray bytes = c.odd;
        // The odd bytes go in after encoding, because an encoder would turn them into something
        // valid. This works as "@" is the single byte 40 hex in UTF-8 and Windows-1252; the UTF-16
        // and UTF-32 rows have no odd bytes and just lose the marker.
        if (c.encode)
            bytes = c.odd.isEmpty() ? c.encode(QString(song).remove(u'@'))
                                    : c.encode(song).replace("@", c.odd);
        const auto p = CCLIImport::readFile(writeFile(dir, QStringLiteral("Lied.txt"), bytes));
        const auto& errors = FakeDialogs::instance().errors;
        if (c.refusal) {
            // A refused file gives no result at all, so the text checks further down do not apply
            // to it.
            EXPECT_FALSE(p.has_value());
            ASSERT_EQ(errors.size(), 1);
            EXPECT_TRUE(errors[0].message.contains(QString::fromUtf8(c.refusal)));
            EXPECT_TRUE(errors[0].message.contains(QStringLiteral("Lied.txt")));
            continue;
        }
        ASSERT_TRUE(p.has_value());
        EXPECT_EQ(p->song->titel, QStringList{"Großer Gott" + c.replaced + ", wir loben dich"});
        EXPECT_EQ(texts(p->sections), QStringList{"Höre, Ärger" + c.replaced + " und süße Lieder"});
        EXPECT_EQ(p->song->Tonart, QStringLiteral("G, A"));
        EXPECT_EQ(p->song->ccli_ID, QStringLiteral("1234"));
        // The range 80 to 9F holds control characters in Unicode but mostly printable characters
        // in Windows-1252. One of them in a field would mean that a byte was passed on without
        // being decoded.
        for (const QString& field : allFields(*p))
            for (const QChar ch : field)
                EXPECT_FALSE(ch.unicode() >= 0x80 && ch.unicode() <= 0x9F) << field.toStdString();
        if (!c.named) {
            EXPECT_TRUE(errors.isEmpty());
            continue;
        }
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors[0].message.contains(QStringLiteral("Lied.txt")));
        // Named where they stand: in the title (line 4) and in the words (line 7).
        for (const int line : c.lines)
            EXPECT_TRUE(errors[0].detail.contains(QStringLiteral("Zeile %1: ").arg(line) +
                                                  QString::fromUtf8(c.named)))
                << errors[0].detail.toStdString();
        // Each reported line contributes one "Zeile ", so the count shows that no other line was
        // blamed.
        EXPECT_EQ(errors[0].detail.count(QStringLiteral("Zeile ")), c.lines.size());
        // The detail shows U+FFFD just when the text had to be changed. Words read as Windows-1252
        // are reported as well, but with their bytes only, since no character was lost.
        EXPECT_EQ(errors[0].detail.contains(fffd), !c.replaced.isEmpty());
    }
}

// The keys are split like the other lists, trimmed and joined with ", ". Blank entries vanish, so
// "C /t /tD" gives "C, D" without a gap.
TEST(CCLIImport, KeysListEveryKeyOfTheExport) {
    const struct Case {
        const char* line;
        const char* tonart;
    } cases[] = {
        {"Keys=G/tA", "G, A"},      {"Keys=G/tA/t", "G, A"}, {"Keys=Eb", "Eb"},
        {"Keys= C /t /tD", "C, D"}, {"Keys=", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parse(c.line).song->Tonart, QString::fromUtf8(c.tonart)) << c.line;
}

// A FIFO named like a text file would keep the open waiting for a writer for good; a file with
// a hundred thousand sections froze the editor at every switch of its tabs.
TEST(CCLIImport, FilesThatAreNoSongAreRefusedWithAMessage) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("Warteschlange.txt"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_FALSE(CCLIImport::readFile(fifo));
    // A directory exists and has a name but no text to read; it gets the same kind of message as
    // the FIFO.
    EXPECT_FALSE(CCLIImport::readFile(dir.path()));

    // Builds n names and n texts. Both lists end with a separator, which starts no further
    // section, so the count is exactly n.
    const auto sections = [](qsizetype n) {
        return "Fields=" + QByteArray("Vers 1/t").repeated(n) +
               "\nWords=" + QByteArray("a/t").repeated(n) + "\n";
    };
    const QString fine =
        writeFile(dir, QStringLiteral("Lang.txt"), sections(CCLIImport::maxSections));
    // The limit itself is still allowed, and one section more is refused. As this file adds no
    // message, the three errors below belong to the FIFO, the directory and the file with too many
    // sections, in that order.
    EXPECT_TRUE(CCLIImport::readFile(fine));
    const QString many =
        writeFile(dir, QStringLiteral("Abschnitte.txt"), sections(CCLIImport::maxSections + 1));
    EXPECT_FALSE(CCLIImport::readFile(many));

    const auto& errors = FakeDialogs::instance().errors;
    ASSERT_EQ(errors.size(), 3);
    EXPECT_TRUE(errors[0].message.contains(QStringLiteral("Warteschlange.txt")));
    EXPECT_TRUE(errors[0].message.contains(QStringLiteral("nicht gelesen")));
    EXPECT_TRUE(errors[1].message.contains(QStringLiteral("nicht gelesen")));
    EXPECT_TRUE(errors[2].message.contains(QStringLiteral("Abschnitte.txt")));
}

// Two sections share a strophe when their texts are equal regardless of case. The order holds
// positions as strings, counted over the strophes the song had before and then the appended ones.
TEST(CCLIImport, EqualSectionsShareAStropheAndKeysNeverRepeat) {
    using CCLIImport::Section;
    struct Case {
        QList<Section> sections;
        QStringList existingTexts, existingKeys;
        QStringList keys, texts, order;
    };
    // In the first case "R" equals "r", so the fourth entry of the order points back to position 1
    // and only four strophes are appended. In the last, "ALT" is found at position 0 of the
    // existing strophes and appends nothing, while "neu" cannot take the used key "1", gets "2"
    // and stands at position 1.
    const Case cases[] = {
        {{{"1", "a"}, {"Ref", "r"}, {"2", "b"}, {"Ref", "R"}, {"Bridge", "c"}},
         {},
         {},
         {"1", "Ref", "2", "Bridge"},
         {"a", "r", "b", "c"},
         {"0", "1", "2", "1", "3"}},
        // Two choruses with different texts: the second gets the next free number.
        {{{"Ref", "x"}, {"Ref", "y"}}, {}, {}, {"Ref", "1"}, {"x", "y"}, {"0", "1"}},
        // Surplus names: one empty strophe, reused; surplus texts: free numbers.
        {{{"1", "a"}, {"2", ""}, {"3", ""}}, {}, {}, {"1", "2"}, {"a", ""}, {"0", "1", "1"}},
        {{{"", "a"}, {"", "b"}}, {}, {}, {"1", "2"}, {"a", "b"}, {"0", "1"}},
        // Strophes the song held already are found and counted.
        {{{"1", "ALT"}, {"1", "neu"}}, {"alt"}, {"1"}, {"2"}, {"neu"}, {"0", "1"}},
    };
    for (const Case& c : cases) {
        const auto merged = CCLIImport::mergeSections(c.sections, c.existingTexts, c.existingKeys);
        EXPECT_EQ(keys(merged.appended), c.keys);
        EXPECT_EQ(texts(merged.appended), c.texts);
        EXPECT_EQ(merged.order, c.order);
    }
}

} // namespace
