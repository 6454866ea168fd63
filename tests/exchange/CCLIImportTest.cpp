#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "exchange/CCLIImport.h"
#include "shell/AppState.h"
#include "support/FakeDialogs.h"

namespace {

using CCLIImport::parse;

QByteArray fixtureBytes() {
    QFile file(QStringLiteral(CHOR_FIXTURES "/ccli/song.txt"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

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
    EXPECT_EQ(p.importtitle, QStringLiteral("Lobt Gott, ihr Christen"));
    EXPECT_EQ(p.song->Copyright,
              QStringLiteral("Rechte: Verlag Eins\nAutor: Anna Autorin\nRechte: Verlag Zwei"));
    EXPECT_EQ(p.song->kategorien, (QStringList{"Lob", "Dank"}));
    EXPECT_TRUE(App().kategorien.hasKey(QStringLiteral("Dank")));
    EXPECT_EQ(p.song->Tonart, QStringLiteral("G"));
    EXPECT_EQ(p.song->ccli_ID, QStringLiteral("123456"));
    EXPECT_EQ(keys(p.sections), (QStringList{"1", "Ref", "2", "Ref", "Bridge"}));
    EXPECT_EQ(texts(p.sections),
              (QStringList{"Lobt den Herrn\nmit Freuden", "Halleluja, Amen", "Singet dem Herrn",
                           "HALLELUJA, amen", "Lobt den Herrn"}));
}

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
    EXPECT_EQ(parse("Keys=G").importtitle, QStringLiteral("Neues Lied"));
    EXPECT_EQ(parse("Title=A\nTitle=").importtitle, QStringLiteral("Neues Lied"));
}

TEST(CCLIImport, SectionsFromFieldsAndWords) {
    struct Case {
        const char* file;
        QStringList keys;
        QStringList texts;
    };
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
    EXPECT_TRUE(parse("Themes=\nThemes=  /t").song->kategorien.isEmpty());
    EXPECT_EQ(parse("Themes= Lob /n Preis /tDank").song->kategorien,
              (QStringList{"Lob \n Preis", "Dank"}));
}

TEST(CCLIImport, BinaryInputReadsAsNothingMuch) {
    QByteArray junk;
    for (int i = 0; i < 4096; ++i)
        junk.append(char((i * 7919) % 256));
    const CCLIImport::Parsed p = parse(junk);
    EXPECT_TRUE(p.song->strophen.isEmpty());
}

TEST(CCLIImport, FileReading) {
    const auto read = CCLIImport::readFile(QStringLiteral(CHOR_FIXTURES "/ccli/song.txt"));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->sections.size(), 5);
    EXPECT_FALSE(CCLIImport::readFile(QStringLiteral(CHOR_FIXTURES "/ccli/none.txt")));
    EXPECT_TRUE(FakeDialogs::instance().errors.isEmpty());

    QTemporaryDir dir;
    QFile big(dir.filePath(QStringLiteral("gross.txt")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    big.write("Title=Zu gross\n");
    big.write(QByteArray(2 * 1024 * 1024, 'x'));
    big.close();
    EXPECT_FALSE(CCLIImport::readFile(big.fileName()));
    ASSERT_EQ(FakeDialogs::instance().errors.size(), 1);
    EXPECT_TRUE(FakeDialogs::instance().errors[0].message.contains(QStringLiteral("gross.txt")));

    QFile binary(dir.filePath(QStringLiteral("bild.png")));
    ASSERT_TRUE(binary.open(QIODevice::WriteOnly));
    binary.write(QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR=Title=x\n", 25));
    binary.close();
    EXPECT_FALSE(CCLIImport::readFile(binary.fileName()));
    ASSERT_EQ(FakeDialogs::instance().errors.size(), 2);
    EXPECT_TRUE(FakeDialogs::instance().errors[1].message.contains(QStringLiteral("bild.png")));
}

TEST(CCLIImport, EqualSectionsShareAStropheAndKeysNeverRepeat) {
    using CCLIImport::Section;
    struct Case {
        QList<Section> sections;
        QStringList existingTexts, existingKeys;
        QStringList keys, texts, order;
    };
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
