#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "exchange/ImportSlideRules.h"
#include "exchange/ImportSongBuilder.h"
#include "exchange/myImportParser.h"
#include "support/HostileXml.h"

namespace {

using namespace ImportSlideRules;

QString fixture(const char* name) {
    return QStringLiteral(CHOR_FIXTURES "/importfile/") + QString::fromUtf8(name);
}

// Besides collecting the texts, this checks what the reader promises for each slide: type 0 and a
// set switch for every text, and one set switch for every slide. A list that is too short or too
// long fails here as well.
QList<QStringList> slideTexts(const myImportParser& item) {
    QList<QStringList> out;
    for (const cPPTSlide& slide : item.slides) {
        out.append(slide.text);
        EXPECT_EQ(slide.type, QList<qint32>(slide.text.size(), 0));
        EXPECT_EQ(slide.enabled, QList<bool>(slide.text.size(), true));
    }
    EXPECT_EQ(item.slidesenabled, QList<bool>(item.slides.size(), true));
    return out;
}

TEST(ImportFileReader, ReadsFixturesAsTheyAreMeant) {
    struct Case {
        const char* file;
        QList<QStringList> slides;
        QString filename;
        bool newVer;
    };
    // Texts come out as they are, with the blanks around " Gemeindelieder Nr. 17 " and the line
    // break inside the first text; cleaning is left to the later steps.
    const Case cases[] = {
        {"wrong-root.chim", {}, "", false},
        {"version-101.chim",
         {{"Ehre sei Gott\nin der Höhe", " Gemeindelieder Nr. 17 "}, {"\u00A9 1990"}},
         "Lobpreis & Dank.pptx",
         true},
        {"empty-text.chim", {{"", "", "A"}, {}}, "", false},
        // The child's text is dropped, the text around it goes on, and later slides are read.
        {"markup-in-text.chim", {{"Anfang  Ende", "Zweiter"}, {"Spätere Folie"}}, "Vornach", false},
        // A capture ends at its own end tag, not at an inner one of the same name.
        {"nested-unknown.chim", {{"Erste"}, {"Zweite"}}, "", false},
        {"capitals.chim", {{"Eins", "Zwei"}}, "Gross.pptx", true},
        {"two-filenames.chim", {{"A"}}, "zweite.pptx", false},
    };
    for (const Case& c : cases) {
        myImportParser item;
        // True says that the file could be read, not that it held slides: a file with the wrong
        // root also returns true and simply stays empty.
        ASSERT_TRUE(item.readFile(fixture(c.file))) << c.file;
        EXPECT_FALSE(item.syntaxError) << c.file << " " << item.errorText.toStdString();
        EXPECT_EQ(slideTexts(item), c.slides) << c.file;
        EXPECT_EQ(item.filename, c.filename) << c.file;
        EXPECT_EQ(item.newVer, c.newVer) << c.file;
    }
}

// The version is compared as a number, so "1.01" is above one and "1.0" is not. A word or a
// missing attribute counts as an old version and is no error.
TEST(ImportFileReader, VersionAboveOneSetsNewVer) {
    const std::pair<const char*, bool> cases[] = {
        {"version=\"1.0\"", false},
        {"version=\"1.01\"", true},
        {"version=\"2\"", true},
        {"version=\"neu\"", false},
        {"", false},
    };
    for (const auto& [attribute, newVer] : cases) {
        myImportParser item;
        EXPECT_TRUE(item.Parse(QByteArray("<chorallumiantimportfile ") + attribute + "/>"));
        EXPECT_EQ(item.newVer, newVer) << attribute;
    }
}

// Broken XML still returns true; callers have to look at syntaxError. The slides read up to that
// point remain, including the third, which had been started but has no text yet.
TEST(ImportFileReader, SyntaxErrorKeepsWhatWasRead) {
    myImportParser item;
    EXPECT_TRUE(item.readFile(fixture("broken.chim")));
    EXPECT_TRUE(item.syntaxError);
    EXPECT_EQ(item.errorLine, 5);
    EXPECT_GT(item.errorColumn, 0);
    EXPECT_NE(item.errorNumber, 0);
    EXPECT_EQ(slideTexts(item), (QList<QStringList>{{"A"}, {"B"}, {}}));
}

TEST(ImportFileReader, RefusesWhatItCannotOrMustNotRead) {
    myImportParser missing;
    EXPECT_FALSE(missing.readFile(fixture("no-such-file.chim")));

    QTemporaryDir dir;
    const QString big = dir.filePath(QStringLiteral("big.chim"));
    QFile file(big);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<chorallumiantimportfile><slide><text>A</text></slide>");
    // Stretches the file to one byte over the limit without writing all that data. The slide at
    // its start is complete, so an empty slide list shows that the size is checked before anything
    // is parsed.
    ASSERT_TRUE(file.resize(myImportParser::maxFileSize + 1));
    file.close();
    myImportParser tooBig;
    EXPECT_FALSE(tooBig.readFile(big));
    EXPECT_TRUE(tooBig.slides.isEmpty());

    // The file's own entities are not expanded and nothing outside it is loaded.
    myImportParser entities;
    // The return value is not looked at; what counts is that the entities end in a syntax error.
    // The word "root" would be expected in a text if the system file had been loaded.
    entities.Parse(QByteArray("<!DOCTYPE x [<!ENTITY e \"lalala\"><!ENTITY f SYSTEM "
                              "\"file:///etc/passwd\">]>"
                              "<chorallumiantimportfile><slide><text>&e;&f;</text></slide>"
                              "</chorallumiantimportfile>"));
    EXPECT_TRUE(entities.syntaxError);
    for (const cPPTSlide& slide : entities.slides)
        for (const QString& text : slide.text)
            EXPECT_FALSE(text.contains(QStringLiteral("root")));

    // Declared attributes would keep the reader busy before the root: refused unread.
    const QString declared = dir.filePath(QStringLiteral("declared.chim"));
    QFile declaredFile(declared);
    ASSERT_TRUE(declaredFile.open(QIODevice::WriteOnly));
    declaredFile.write(HostileXml::attributeLists(20'000, "chorallumiantimportfile") +
                       "<chorallumiantimportfile><slide><text>A</text></slide>"
                       "</chorallumiantimportfile>");
    declaredFile.close();
    myImportParser attributeLists;
    // Unlike the file that is too big, this one returns true and tells of the refusal through its
    // flags. The slide after the declarations is well-formed, so the empty list shows that it was
    // not reached.
    EXPECT_TRUE(attributeLists.readFile(declared));
    EXPECT_TRUE(attributeLists.syntaxError);
    EXPECT_TRUE(attributeLists.refused);
    EXPECT_TRUE(attributeLists.slides.isEmpty());
}

// Reaching a limit exactly is still fine; only one more sets tooLarge, and what fitted is kept. In
// the last case the first slide alone exceeds the number of texts, so reading stops inside it and
// the slide behind it does not appear.
TEST(ImportFileReader, StopsAtTheSlidesAndTextsNoSongHas) {
    const QByteArray texts = QByteArray("<text>w</text>").repeated(myImportParser::maxTexts + 1);
    const struct Case {
        QByteArray body;
        qsizetype slides;
        qsizetype texts; // of all slides
        bool tooLarge;
    } cases[] = {
        {QByteArray("<slide><text>w</text></slide>").repeated(myImportParser::maxSlides),
         myImportParser::maxSlides, myImportParser::maxSlides, false},
        {QByteArray("<slide><text>w</text></slide>").repeated(myImportParser::maxSlides + 1),
         myImportParser::maxSlides, myImportParser::maxSlides, true},
        {"<slide>" + texts + "</slide><slide><text>w</text></slide>", 1, myImportParser::maxTexts,
         true},
    };
    for (const Case& c : cases) {
        myImportParser item;
        EXPECT_TRUE(
            item.Parse("<chorallumiantimportfile>" + c.body + "</chorallumiantimportfile>"));
        EXPECT_EQ(item.tooLarge, c.tooLarge);
        EXPECT_EQ(item.slides.size(), c.slides);
        qsizetype all = 0;
        for (const cPPTSlide& slide : item.slides)
            all += slide.text.size();
        EXPECT_EQ(all, c.texts);
    }
}

// Builds a parser state without any XML, in the same shape the reader leaves: parallel lists, type
// 0 and everything switched on.
myImportParser fileOf(const QList<QStringList>& slides) {
    myImportParser item;
    for (const QStringList& texts : slides) {
        cPPTSlide slide;
        slide.text = texts;
        slide.type = QList<qint32>(texts.size(), 0);
        slide.enabled = QList<bool>(texts.size(), true);
        item.slides.append(slide);
        item.slidesenabled.append(true);
    }
    return item;
}

TEST(ImportSlideRules, SlideTextAndBlankSlides) {
    myImportParser item = fileOf(
        {{"Eine Zeile aus Worten", "Wort"}, {}, {"Wort", "   "}, {"", " "}, {"\t", "Text\n"}});
    // Each text is followed by an empty line, the last one too. An empty slide and an index past
    // the end both give an empty string.
    EXPECT_EQ(getSlideText(item, 0), QStringLiteral("Eine Zeile aus Worten\n\nWort\n\n"));
    EXPECT_EQ(getSlideText(item, 1), QString());
    EXPECT_EQ(getSlideText(item, 9), QString());
    // A slide without any visible text is switched off as a whole and keeps its text switches as
    // they were, as slide 3 shows. In a slide with some visible text only the blank texts go off,
    // like the second text of slide 2.
    uncheckunusedtext(item);
    EXPECT_EQ(item.slidesenabled, (QList<bool>{true, false, true, false, true}));
    EXPECT_EQ(item.slides[2].enabled, (QList<bool>{true, false}));
    EXPECT_EQ(item.slides[3].enabled, (QList<bool>{true, true})); // its slide is off
    EXPECT_EQ(item.slides[4].enabled, (QList<bool>{false, true}));
    // Nothing is switched on again.
    item.slides[0].enabled[1] = false;
    // A second run must not undo a choice made by the user: the text just switched off is not
    // blank, yet it stays off.
    uncheckunusedtext(item);
    EXPECT_FALSE(item.slides[0].enabled[1]);
}

// An empty first argument makes the key a slide number; "1" makes it slide and text joined by "#".
// So "2#1" changes the second text of the third slide, and "1" alone changes the switch of the
// second slide but none of its texts.
TEST(ImportSlideRules, EnableTextWritesTheToggledFlag) {
    myImportParser item = fileOf({{"a"}, {"b"}, {"c", "d"}});
    EnableText(item, QStringLiteral("1"), QStringLiteral("2#1"), false);
    EXPECT_EQ(item.slides[2].enabled, (QList<bool>{true, false}));
    EnableText(item, QString(), QStringLiteral("1"), false);
    EXPECT_EQ(item.slidesenabled, (QList<bool>{true, false, true}));
    EXPECT_EQ(item.slides[1].enabled, (QList<bool>{true})); // independent of its blocks
    for (const auto& [kind, key] :
         {std::pair{"", "9"}, std::pair{"", "-1"}, std::pair{"1", "2#5"}, std::pair{"1", "7#0"}}) {
        // A full copy to compare with, since a key that is negative or past the end must leave
        // every switch as it was, not just the addressed one.
        const myImportParser before = item;
        EnableText(item, QString::fromUtf8(kind), QString::fromUtf8(key), false);
        EXPECT_EQ(item.slidesenabled, before.slidesenabled) << key;
        for (qsizetype i = 0; i < item.slides.size(); ++i)
            EXPECT_EQ(item.slides[i].enabled, before.slides[i].enabled) << key;
    }
    EnableText(item, QStringLiteral("1"), QStringLiteral("0#0"), false);
    EXPECT_EQ(item.slides[0].enabled, (QList<bool>{false}));
}

// Codes are compared as strings and not as numbers, so "01" and " 1" have no caption although they
// would convert to 1. An empty code means the same as "0".
TEST(ImportSlideRules, TypeCaptions) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "Strophentext"}, {"0", "Strophentext"}, {"1", "Titel"},
        {"2", "Bucheintrag"}, {"3", "Copyright"},    {"4", "Notiz, nicht verwenden"},
    };
    for (const auto& [code, caption] : cases)
        EXPECT_EQ(typeCaption(QString::fromUtf8(code)), QString::fromUtf8(caption)) << code;
    for (const char* code : {"7", "5", "01", " 1", "-1"})
        EXPECT_EQ(typeCaption(QString::fromUtf8(code)), std::nullopt) << code;
}

TEST(ImportSlideRules, CleansBothEndsOfALine) {
    const std::pair<const char*, const char*> all[] = {
        {"  zwei Worte  ", "zwei Worte"},
        {"\tWort\n", "Wort"},
        {"\vWort\v", "Wort"},
        {"\n \n Wort \r\n ", "Wort"},
        {" \t \n", ""},
        {"Wort\n\r", "Wort\n"}, // each character is taken off once, in its order
        {"Zeile 1\n\nZeile 2", "Zeile 1\n\nZeile 2"},
    };
    for (const auto& [in, out] : all)
        EXPECT_EQ(trAll(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;

    // The second string is taken off both ends as often as it occurs, regardless of case, and the
    // rest is then trimmed: "-- x --" becomes "x". When neither end carries it, the line is
    // returned unchanged with its leading blank. A line made only of the marker ends up empty.
    const std::tuple<const char*, const char*, const char*> str[] = {
        {"--Wort--", "-", "Wort"},  {"-- x --", "-", "x"},
        {" -Wort", "-", " -Wort"}, // not trimmed before the first test
        {"AbWortaB", "ab", "Wort"}, {"----", "-", ""},
    };
    for (const auto& [s, t, out] : str)
        EXPECT_EQ(trStr(QString::fromUtf8(s), QString::fromUtf8(t)), QString::fromUtf8(out)) << s;
}

// The built song flattened into lists, so that texts, keys and order can each be compared in one
// step.
struct Built {
    cFoliePtr song;
    QStringList texts, keys;
    QStringList order;
};

Built build(const myImportParser& item, const QList<ImportTypedLine>& lines,
            bool pageIsStrophe = true) {
    Built b;
    b.song = ImportSongBuilder::build(item, lines, pageIsStrophe);
    for (const cStrophePtr& s : b.song->strophen) {
        b.texts.append(s->text);
        b.keys.append(s->key);
    }
    // The first order has to exist for every song, even one built from no slides; its entries are
    // positions in strophen written as strings.
    b.order = b.song->rf[0]->item;
    EXPECT_EQ(b.song->rf[0]->name, QStringLiteral("Standard"));
    return b;
}

// A text that occurs most often, and more than once, becomes "Ref", and the rest are numbered in
// sequence. In the first case A occurs three times, so B and C get "1" and "2". On a tie the
// earlier text wins, and without any repetition there is no refrain.
TEST(ImportSongBuilder, MergesEqualSlidesAndPicksTheRefrain) {
    struct Case {
        QList<QStringList> slides;
        QStringList texts, keys, order;
    };
    // In the Gloria case the first two slides are equal apart from case and a blank at the end, so
    // both point to position 0. The third has two blanks where the others have a line break, and
    // this makes it a strophe of its own.
    const Case cases[] = {
        {{{"A"}, {"B"}, {"A"}, {"C"}, {"A"}},
         {"A", "B", "C"},
         {"Ref", "1", "2"},
         {"0", "1", "0", "2", "0"}},
        {{{"A"}, {"B"}, {"A"}, {"B"}}, {"A", "B"}, {"Ref", "1"}, {"0", "1", "0", "1"}},
        {{{"A"}, {"B"}, {"C"}}, {"A", "B", "C"}, {"1", "2", "3"}, {"0", "1", "2"}},
        {{{"Gloria", "in excelsis"}, {"GLORIA ", "IN EXCELSIS"}, {"Gloria  in excelsis"}},
         {"Gloria\n\nin excelsis", "Gloria  in excelsis"},
         {"Ref", "1"},
         {"0", "0", "1"}},
        {{}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        const Built b = build(fileOf(c.slides), {});
        EXPECT_EQ(b.texts, c.texts);
        EXPECT_EQ(b.keys, c.keys);
        EXPECT_EQ(b.order, c.order);
    }
}

// With the last argument false, all slides are joined by empty lines into a single strophe. Equal
// slides are not merged then, so A and B appear twice in the text.
TEST(ImportSongBuilder, OnePageNotOneStrophe) {
    const Built b = build(fileOf({{"A", "B"}, {"C"}, {"A", "B"}}), {}, false);
    EXPECT_EQ(b.texts, (QStringList{"A\n\nB\n\nC\n\nA\n\nB"}));
    EXPECT_EQ(b.keys, (QStringList{"1"}));
    EXPECT_EQ(b.order, (QStringList{"0"}));
}

TEST(ImportSongBuilder, TypedLinesLeaveEveryStrophe) {
    const QString copyright = QStringLiteral("Text und Melodie: N. N.");
    myImportParser item = fileOf(
        {{"Lobet den Herrn", "Gemeindelieder Nr. 17", "Strophe eins", copyright, "Anmerkung"},
         {"Strophe zwei", QStringLiteral("  ") + copyright},
         {"lobet den herrn", "Strophe drei", copyright + u'\t'}});
    const QList<ImportTypedLine> lines = {
        {"Lobet den Herrn", "1", "0#0"}, {"Gemeindelieder Nr. 17", "2", "0#1"},
        {"Strophe eins", "", "0#2"},     {QStringLiteral(" ") + copyright, "3", "0#3"},
        {"Anmerkung", "4", "0#4"},
    };
    const Built b = build(item, lines);
    EXPECT_EQ(b.song->titel, (QStringList{"Lobet den Herrn"}));
    ASSERT_EQ(b.song->buchhinweis.size(), 1);
    EXPECT_EQ(b.song->buchhinweis[0].name, QStringLiteral("Gemeindelieder"));
    EXPECT_EQ(b.song->buchhinweis[0].nummer, QStringLiteral("17"));
    EXPECT_EQ(b.song->Copyright, copyright);
    EXPECT_EQ(b.texts, (QStringList{"Strophe eins", "Strophe zwei", "Strophe drei"}));
    EXPECT_EQ(b.keys, (QStringList{"1", "2", "3"}));
    EXPECT_EQ(b.order, (QStringList{"0", "1", "2"}));
}

TEST(ImportSongBuilder, TypedRowsFillTitlesBooksAndCopyright) {
    myImportParser item = fileOf({{"a", "b", "c", "d", "e"}});
    const QList<ImportTypedLine> lines = {
        {"(c) Erster", "3", "0#0"},  {" Liederbuch ", "2", "0#1"}, {"Zweiter", "3", "0#2"},
        {"Titel", "0", "0#3"},       {"Notiz", "4", "9#9"}, // names no line: excludes nothing
        {"Buch Nr 0815x", "2", "x"},
    };
    const Built b = build(item, lines);
    EXPECT_EQ(b.song->Copyright, QStringLiteral("(c) Erster\nZweiter"));
    EXPECT_TRUE(b.song->titel.isEmpty());
    ASSERT_EQ(b.song->buchhinweis.size(), 2);
    EXPECT_EQ(b.song->buchhinweis[0].name, QStringLiteral("Liederbuch"));
    // A book row without a number keeps its whole trimmed text as the name. From "Buch Nr 0815x"
    // the name is "Buch" and the number 815, without the leading zero and the letter behind it.
    // Its key "x" names no slide line, but the book is still entered.
    EXPECT_EQ(b.song->buchhinweis[0].nummer, QString());
    EXPECT_EQ(b.song->buchhinweis[1].name, QStringLiteral("Buch"));
    EXPECT_EQ(b.song->buchhinweis[1].nummer, QStringLiteral("815"));
    EXPECT_EQ(b.texts, (QStringList{"d\n\ne"}));

    // No book typed: the new song's empty row stays.
    const Built none = build(item, {});
    ASSERT_EQ(none.song->buchhinweis.size(), 1);
    EXPECT_EQ(none.song->buchhinweis[0].name, QString());
}

// Five slides leave two strophes. The first gives "A" because "x" is off, the second slide is off
// itself, the third has no text left on, the blank fourth gives an empty strophe, and the fifth
// loses its only line to the note typed below. Positions are counted over the strophes made, so
// the order is 0 and 1 rather than the slide numbers 0 and 3.
TEST(ImportSongBuilder, OnlySwitchedOnTextMakesStrophes) {
    myImportParser item = fileOf({{"A", "x"}, {"B"}, {"C"}, {"  "}, {"D"}});
    item.slides[0].enabled[1] = false;
    item.slidesenabled[1] = false;
    item.slides[2].enabled[0] = false;                // no switched-on line: no strophe
    const Built b = build(item, {{"D", "4", "4#0"}}); // all its lines excluded: no strophe
    // A line blank after cleaning still gives a strophe, empty after its clean-up.
    EXPECT_EQ(b.texts, (QStringList{"A", ""}));
    EXPECT_EQ(b.order, (QStringList{"0", "1"}));

    // With all slides off, the texts still switched on inside them do not count, and the order has
    // to be empty too, since it could only point to strophes that do not exist.
    for (bool& on : item.slidesenabled)
        on = false;
    const Built nothing = build(item, {});
    EXPECT_TRUE(nothing.texts.isEmpty());
    EXPECT_TRUE(nothing.order.isEmpty());
}

} // namespace
