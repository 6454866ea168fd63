/*
 * Checks the text objects of a slide for their geometry, their XML blocks and the copies made of
 * them. One helper fills a box with telling values and another compares two boxes, so saving,
 * reading and copying are tested along one path: fill, save or copy, read back, compare. Reading
 * takes the elements it handles out of the parsed document, which is why several tests look at
 * what is left there after open(). Elements a reader does not know are kept as text, in one list
 * per class level, and written back at that level, while a copy drops them.
 */
#include <QDomDocument>
#include <gtest/gtest.h>

#include "slides/cSOneStyleText.h"
#include "slides/cSText.h"
#include "slides/cSTitle.h"
#include "slides/cSVorlContent.h"
#include "song/cFolie.h"
#include "song/csLiedfolienLayout.h"
#include "support/DomParse.h"
#include "support/TestSupport.h"

namespace {

// A style with every field away from its default.
void giveStyle(cSOneStyleText& t) {
    // The umlauts and the ß make a wrong encoding on the way through the XML visible.
    t.font = QStringLiteral("Übergröße Sans");
    t.size = 50;
    t.bold = true;
    t.italic = true;
    t.underline = true;
    t.farbe = QColor(255, 255, 255);
    t.ausrichtung = 1;
    t.vertikaleAusrichtung = 2;
    t.useOwnStyle = true;
    t.dontUseAutoSize = true;
    // A fresh box has this flag on, so only false can show that reading or copying carried the
    // value over.
    t.VorschauAktiv = false;
    t.VorschauFarbe = QColor(1, 2, 3);
    t.VorschauSize = 45;
    t.rahmen = 2;
    t.rahmenfarbe = QColor(4, 5, 6);
    t.VorschauRahmen = 1;
    t.VorschauRahmenFarbe = QColor(7, 8, 9);
    t.x = 10;
    t.y = 12.5;
    t.realwidth = 80;
    t.realheight = 20;
    t.itemname = QStringLiteral("Kopf");
}

// Leaves out the xmladd lists, because a copy must lose them and a box read back must keep them;
// the tests check those themselves. With EXPECT instead of ASSERT one run names every field that
// differs.
void expectSameStyle(const cSOneStyleText& a, const cSOneStyleText& b) {
    EXPECT_EQ(a.font, b.font);
    EXPECT_EQ(a.size, b.size);
    EXPECT_EQ(a.bold, b.bold);
    EXPECT_EQ(a.italic, b.italic);
    EXPECT_EQ(a.underline, b.underline);
    EXPECT_EQ(a.farbe, b.farbe);
    EXPECT_EQ(a.ausrichtung, b.ausrichtung);
    EXPECT_EQ(a.vertikaleAusrichtung, b.vertikaleAusrichtung);
    EXPECT_EQ(a.useOwnStyle, b.useOwnStyle);
    EXPECT_EQ(a.dontUseAutoSize, b.dontUseAutoSize);
    EXPECT_EQ(a.VorschauAktiv, b.VorschauAktiv);
    EXPECT_EQ(a.VorschauFarbe, b.VorschauFarbe);
    EXPECT_EQ(a.VorschauSize, b.VorschauSize);
    EXPECT_EQ(a.rahmen, b.rahmen);
    EXPECT_EQ(a.rahmenfarbe, b.rahmenfarbe);
    EXPECT_EQ(a.VorschauRahmen, b.VorschauRahmen);
    EXPECT_EQ(a.VorschauRahmenFarbe, b.VorschauRahmenFarbe);
    EXPECT_DOUBLE_EQ(a.x, b.x);
    EXPECT_DOUBLE_EQ(a.y, b.y);
    EXPECT_DOUBLE_EQ(a.realwidth, b.realwidth);
    EXPECT_DOUBLE_EQ(a.realheight, b.realheight);
    EXPECT_EQ(a.itemname, b.itemname);
}

TEST(OneStyleText, SettersMoveNegativeSizesAndMinimumHeightIsOneLine) {
    cSOneStyleText t;
    t.y = 50;
    t.x = 5;
    // A negative height moves the upper edge and is stored as a positive size: y 50 with -10 gives
    // y 40 and height 10, so the box spans 40 to 50. The width does the same with x.
    t.height(-10);
    EXPECT_DOUBLE_EQ(t.y, 40);
    EXPECT_DOUBLE_EQ(t.height(), 10);
    t.width(-5);
    EXPECT_DOUBLE_EQ(t.x, 0);
    EXPECT_DOUBLE_EQ(t.width(), 5);
    t.width(0);
    EXPECT_DOUBLE_EQ(t.width(), 0);

    t.realheight = 2; // 15.36 reference pixels
    // Heights are percentages of 768 reference pixels. A line of 36 needs 36 / 768 * 100 = 4.6875
    // %, more than the 2 % set, so the box grows and the call returns true. The second call finds
    // it high enough and returns false, and a box of 50 % is not shrunk.
    EXPECT_TRUE(t.resized(36));
    EXPECT_DOUBLE_EQ(t.realheight, 4.6875);
    EXPECT_FALSE(t.resized(36));
    t.realheight = 50;
    EXPECT_FALSE(t.resized(36));
    EXPECT_DOUBLE_EQ(t.realheight, 50);

    // With the real font: a 2 % box of a 40 px text grows to one line.
    cSOneStyleText real;
    real.font = QStringLiteral("DejaVu Sans");
    real.size = 40;
    real.realheight = 2;
    // Without an argument the line height comes from the box's own font and size. Its exact value
    // depends on the font's metrics, so the test converts the percentage back to pixels and only
    // asks for more than 40.
    EXPECT_TRUE(real.resized());
    EXPECT_GT(real.realheight / 100 * 768, 40);
    EXPECT_FALSE(real.resized());
}

TEST(OneStyleText, ConstructorDefaultsCopyAndWords) {
    cSOneStyleText fresh;
    EXPECT_TRUE(fresh.VorschauAktiv);
    EXPECT_EQ(fresh.VorschauFarbe, QColor(128, 128, 128));
    EXPECT_EQ(fresh.VorschauSize, 70);
    EXPECT_EQ(fresh.farbe, QColor(Qt::black));
    EXPECT_EQ(fresh.getText(nullptr), "OneStyleText");
    EXPECT_FALSE(fresh.canAutoSize());
    EXPECT_TRUE(cSTitle().canAutoSize());
    EXPECT_TRUE(cSVorlContent().canAutoSize());
    EXPECT_EQ(cSTitle().getText(nullptr), "Titel");
    EXPECT_EQ(cSVorlContent().getText(nullptr), "Inhalt");

    cSOneStyleText source;
    giveStyle(source);
    source.xmladd << "<a/>";
    // The derived class has a list of the same name that hides this one, so the base's list needs
    // the qualified name. The copy must come out with both empty.
    source.cSObject::xmladd << "<b/>";
    const cSObjectPtr c = source.copy();
    // copy() hands back a base pointer, so the cast proves that the real type survived. The raw
    // pointer is good only while c holds the object.
    auto* copy = dynamic_cast<cSOneStyleText*>(c.get());
    ASSERT_NE(copy, nullptr);
    expectSameStyle(*copy, source);
    EXPECT_TRUE(copy->xmladd.isEmpty());
    EXPECT_TRUE(copy->cSObject::xmladd.isEmpty());
    // Source and copy share no state: the source keeps its 50.
    copy->size = 1;
    EXPECT_EQ(source.size, 50);

    cSTitle title;
    giveStyle(title);
    title.alleTitel = true;
    title.xmladd << "<c/>";
    const cSObjectPtr tc = title.copy();
    auto* titleCopy = dynamic_cast<cSTitle*>(tc.get());
    ASSERT_NE(titleCopy, nullptr);
    EXPECT_TRUE(titleCopy->alleTitel);
    expectSameStyle(*titleCopy, title);
    // Searching the saved text finds the element whichever level might have carried it over.
    EXPECT_FALSE(titleCopy->save({}).contains("<c/>"));
    EXPECT_NE(dynamic_cast<cSVorlContent*>(cSVorlContent().copy().get()), nullptr);
}

TEST(OneStyleTextXml, BlockRoundTripsAndKeepsUnknownElementsOnce) {
    cSOneStyleText t;
    giveStyle(t);
    const QString first = t.save({});
    // The order of the elements is part of the expected output: both alignments come before the
    // size, and the csobject block comes last.
    EXPECT_TRUE(
        first.startsWith("<csonestyletext>\n<ausrichtung>1</ausrichtung>\n"
                         "<vertikaleausrichtung>2</vertikaleausrichtung>\n<size>50</size>\n"));
    EXPECT_TRUE(first.endsWith("</csobject>\n</csonestyletext>\n"));

    QDomDocument doc;
    cSOneStyleText back;
    // Cuts off the closing tag with its line break, 17 + 1 = 18 characters, to slip in an unknown
    // element before closing the block again.
    back.open(parse(doc, first.chopped(18) + "<neu a=\"1\">x<b/></neu>\n</csonestyletext>"), {});
    expectSameStyle(back, t);
    EXPECT_EQ(back.xmladd, QStringList{"<neu a=\"1\">x<b/></neu>"});
    // Nothing is left, so the unknown element was taken out of the document as well as the known
    // ones.
    EXPECT_FALSE(doc.documentElement().hasChildNodes());
    const QString second = back.save({});
    cSOneStyleText again;
    again.open(parse(doc, second), {});
    // A second round gives the same text, so a kept element neither multiplies nor moves.
    EXPECT_EQ(again.save({}), second);
    EXPECT_EQ(second.count("<neu"), 1);
    EXPECT_TRUE(second.endsWith("</csobject>\n<neu a=\"1\">x<b/></neu>\n</csonestyletext>\n"));
}

TEST(OneStyleTextXml, ReaderRulesForValues) {
    // Numbers lose their fraction (12.7 gives 12), a word gives 0, a value too large stops at the
    // highest qint32, and an empty element changes nothing. For the flag 1 means true, while the
    // word "true" reads as false. A colour part that is missing counts as 0.
    struct Case {
        const char* block;
        // Two elements feed the vertical alignment. In these rows horizausrichtung counts only
        // while the value is 0: after a 2 its 1 is ignored, after a 0 its 3 is taken.
        qint32 size, vertical;
        bool bold;
        QColor farbe;
    };
    // Start values: size 30, vertical 0, bold true, colour black.
    const Case cases[] = {
        {"<Size>40</Size>", 40, 0, true, Qt::black},
        {"<size>12.7</size>", 12, 0, true, Qt::black},
        {"<size>abc</size>", 0, 0, true, Qt::black},
        {"<size></size><bold/>", 30, 0, true, Qt::black},
        {"<bold>1</bold>", 30, 0, true, Qt::black},
        {"<bold>true</bold>", 30, 0, false, Qt::black},
        {"<farbe>255,0</farbe>", 30, 0, true, QColor(255, 0, 0)},
        {"<vertikaleausrichtung>2</vertikaleausrichtung><horizausrichtung>1</horizausrichtung>", 30,
         2, true, Qt::black},
        {"<horizausrichtung>3</horizausrichtung>", 30, 3, true, Qt::black},
        {"<vertikaleausrichtung>0</vertikaleausrichtung><horizausrichtung>3</horizausrichtung>", 30,
         3, true, Qt::black},
        {"<size>99999999999</size>", 2147483647, 0, true, Qt::black},
        {"", 30, 0, true, Qt::black},
    };
    for (const auto& c : cases) {
        cSOneStyleText t;
        // Starting away from zero tells an ignored element, which leaves 30, from one that was
        // read as 0.
        t.size = 30;
        t.bold = true;
        QDomDocument doc;
        t.open(parse(doc, QStringLiteral("<csonestyletext>%1</csonestyletext>").arg(c.block)), {});
        EXPECT_EQ(t.size, c.size) << c.block;
        EXPECT_EQ(t.vertikaleAusrichtung, c.vertical) << c.block;
        EXPECT_EQ(t.bold, c.bold) << c.block;
        EXPECT_EQ(t.farbe, c.farbe) << c.block;
        EXPECT_TRUE(t.xmladd.isEmpty()) << c.block;
    }
    cSOneStyleText t;
    QDomDocument doc;
    // The root name decides whether the block is read at all. With a foreign root the size stays
    // at the constructor's 0 and the child remains in the document.
    t.open(parse(doc, "<csobject><size>5</size></csobject>"), {});
    EXPECT_EQ(t.size, 0);
    EXPECT_TRUE(doc.documentElement().hasChildNodes());
}

TEST(PlaceholderXml, TitleBlockMatchesTheGoldenFileAndReadsBack) {
    cSTitle title;
    giveStyle(title);
    title.alleTitel = true;
    // The comparison is by bytes, so a change in element order, line breaks or encoding fails
    // here.
    EXPECT_MATCHES_GOLDEN(title.save({}).toUtf8(), "slides/title.xml");

    QDomDocument doc;
    cSTitle back;
    // Mixed-case names show that elements are matched without regard to case; saving afterwards
    // gives the lower-case form again.
    const QString upper = QString::fromUtf8(TestSupport::readFixture("slides/title.xml"))
                              .replace("alletitel", "AlleTitel")
                              .replace("csvvariable", "CSVVariable");
    back.open(parse(doc, upper), {});
    EXPECT_TRUE(back.alleTitel);
    expectSameStyle(back, title);
    EXPECT_FALSE(doc.documentElement().hasChildNodes());
    EXPECT_EQ(back.save({}), title.save({}));
}

TEST(PlaceholderXml, KeptElementsAtEveryLevelAndForeignBlocks) {
    QDomDocument doc;
    cSTitle t;
    // One unknown element sits at each of the three nested levels, and 12 shows that the flag
    // accepts other numbers than 1.
    t.open(parse(doc, "<cstitle><alletitel>12</alletitel><x k=\"v\">t</x>"
                      "<csvvariable><y/><csonestyletext><size>7</size><z/></csonestyletext>"
                      "</csvvariable></cstitle>"),
           {});
    EXPECT_TRUE(t.alleTitel);
    EXPECT_EQ(t.size, 7);
    // Each class has its own list under the same name, so the two base lists are reached by
    // qualified names.
    EXPECT_EQ(t.xmladd, QStringList{"<x k=\"v\">t</x>"});
    EXPECT_EQ(t.cSvVariable::xmladd, QStringList{"<y/>"});
    EXPECT_EQ(t.cSOneStyleText::xmladd, QStringList{"<z/>"});
    const QString saved = t.save({});
    // A kept element is written just before the closing tag of its own level; the next read
    // therefore puts it into the same list again.
    EXPECT_TRUE(saved.contains("</csvvariable>\n<x k=\"v\">t</x>\n</cstitle>\n"));
    EXPECT_TRUE(saved.contains("</csonestyletext>\n<y/>\n</csvvariable>"));
    cSTitle again;
    again.open(parse(doc, saved), {});
    EXPECT_EQ(again.save({}), saved);

    struct Case {
        const char* value;
        bool expected;
    };
    for (const Case c : {Case{"1", true}, Case{"0", false}, Case{"ja", false}, Case{"", true}}) {
        cSTitle a;
        // Starting from true shows that "0" and "ja" really write false, while the empty element
        // leaves the flag true.
        a.alleTitel = true;
        a.open(
            parse(doc, QStringLiteral("<cstitle><alletitel>%1</alletitel></cstitle>").arg(c.value)),
            {});
        EXPECT_EQ(a.alleTitel, c.expected) << c.value;
    }

    // The placeholder base reads only its own element and keeps the rest of it.
    cSVorlContent base;
    // A null element must be accepted and change nothing, just like the foreign root that follows.
    base.cSvVariable::open(QDomElement(), {});
    base.cSvVariable::open(parse(doc, "<csobject><coordx>5</coordx></csobject>"), {});
    EXPECT_TRUE(doc.documentElement().hasChildNodes());
    EXPECT_DOUBLE_EQ(base.x, 0);
    base.cSvVariable::open(parse(doc, "<csvvariable><k1/></csvvariable>"), {});
    // A second open() on the same object adds to the kept list instead of replacing it, so k1
    // stays in front of k2.
    base.cSvVariable::open(parse(doc, "<csvvariable><k2 a=\"b\">t</k2></csvvariable>"), {});
    EXPECT_EQ(base.cSvVariable::xmladd, (QStringList{"<k1/>", "<k2 a=\"b\">t</k2>"}));
    EXPECT_TRUE(base.cSvVariable::save({}).endsWith(
        "</csonestyletext>\n<k1/>\n<k2 a=\"b\">t</k2>\n</csvvariable>\n"));

    // A title box given a content block reads nothing and leaves it alone.
    cSTitle other;
    // The inner csvvariable would be known to a title, but the outer name does not match, so it is
    // not even looked at.
    other.open(parse(doc, "<csvorlcontent><csvvariable/></csvorlcontent>"), {});
    EXPECT_TRUE(doc.documentElement().hasChildNodes());
    EXPECT_EQ(other.size, 0);

    // The content box: written and read back gives the same box.
    cSVorlContent content;
    giveStyle(content);
    const QString block = content.save({});
    EXPECT_TRUE(block.startsWith("<csvorlcontent>\n<csvvariable>\n<csonestyletext>\n"));
    EXPECT_TRUE(block.endsWith("</csonestyletext>\n</csvvariable>\n</csvorlcontent>\n"));
    cSVorlContent read;
    read.open(parse(doc, block), {});
    expectSameStyle(read, content);
    EXPECT_EQ(read.save({}), block);
}

TEST(ContentBox, SongLayoutMeasuresInTheContentBoxStyle) {
    cFolie song;
    // Cleared first, so that the single strophe expected in the layout can only be the one added
    // here.
    song.strophen.clear();
    auto s = std::make_shared<cStrophe>();
    s->text = QStringLiteral("Großer Gott, wir loben dich");
    song.strophen.append(s);
    cReihenfolgeFolie order;
    order.item << "0";
    cSVorlContent box;
    box.font = QStringLiteral("DejaVu Sans");
    box.size = 40;
    box.realwidth = 100;
    // The factors are pixels per percent: a box of 100 % is 100 * 10.24 = 1024 pixels wide, the
    // limit checked at the end. At size 40 the line fits into that width.
    const auto small = song.createFolienLayout(box, order, false, 10.24, 7.68);
    box.size = 100; // the same box with a larger text: the line must break
    const auto large = song.createFolienLayout(box, order, false, 10.24, 7.68);
    ASSERT_EQ(small->strophen.size(), 1);
    EXPECT_EQ(small->strophen[0].lines.size(), 1);
    EXPECT_GT(large->strophen[0].lines.size(), 1);
    EXPECT_LE(large->width, 1024);
}

TEST(FreeText, LineEndsNamesAndSteps) {
    cSText t;
    // A "\r\n" pair counts as one line end and a lone "\r" as another, so "vier\r\r\n" ends in two
    // breaks. Replacing each "\r" before the pairs would give three.
    t.text(QStringLiteral("eins\r\nzwei\rdrei\nvier\r\r\n"));
    EXPECT_EQ(t.text(), "eins\nzwei\ndrei\nvier\n\n");
    EXPECT_EQ(t.getText(nullptr), t.text());
    EXPECT_EQ(t.gibAnzahlFolien(), 1);

    struct Case {
        const char* name;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"", "Neunzehn Zeichen ab\nZweite", "Neunzehn Zeichen ab // "},
        {"", "Dreißig Zeichen lang, mehr nicht", "Dreißig Zeichen lang"},
        {"", "a\nb", "a // b"},
        {"", "", ""},
        {"Begrüßung", "Text", "Begrüßung"},
    };
    // An item name wins over the text. Otherwise the name is the first 20 characters, and only
    // after that cut does a break become " // ": 19 letters plus the break make 20, so the result
    // may be longer than 20.
    for (const auto& c : cases) {
        cSText n;
        n.itemname = QString::fromUtf8(c.name);
        n.text(QString::fromUtf8(c.text));
        EXPECT_EQ(n.gibName(), QString::fromUtf8(c.expected)) << c.text;
        QStringList steps;
        // A free text adds exactly one step, listed under its name.
        n.appendSchrittListe(steps);
        EXPECT_EQ(steps, QStringList{QString::fromUtf8(c.expected)});
    }
}

TEST(FreeText, BlockRoundTripCopyAndEmptyText) {
    cSText t;
    giveStyle(t);
    t.text(QStringLiteral("Ä").repeated(30) + "\nZeile zwei"); // 71 UTF-8 bytes
    t.xmladd << "<alt/>";
    const QString block = t.save({});
    EXPECT_TRUE(block.startsWith("<cstext>\n<text>"));
    // The first break follows the opening cstext tag, the second splits the Base64: 71 bytes make
    // 24 groups of four, or 96 characters.
    EXPECT_EQ(block.section("</text>", 0, 0).count('\n'), 2); // Base64 over two lines
    EXPECT_TRUE(block.endsWith("</csonestyletext>\n<alt/>\n</cstext>\n"));

    QDomDocument doc;
    cSText back;
    back.open(parse(doc, block), {});
    EXPECT_EQ(back.text(), t.text());
    expectSameStyle(back, t);
    EXPECT_EQ(back.xmladd, QStringList{"<alt/>"});
    EXPECT_EQ(back.save({}), block);

    const cSObjectPtr c = t.copy();
    auto* copy = dynamic_cast<cSText*>(c.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->text(), t.text());
    EXPECT_TRUE(copy->xmladd.isEmpty());
    expectSameStyle(*copy, t);

    cSText empty;
    // The upper-case root is accepted too. An empty text is saved as an empty element, not left
    // out.
    empty.open(parse(doc, "<CSText><text></text></CSText>"), {});
    EXPECT_TRUE(empty.text().isEmpty());
    EXPECT_TRUE(empty.save({}).startsWith("<cstext>\n<text></text>\n<csonestyletext>"));
    cSText shortText;
    // Four bytes become eight characters, two of them padding, which fit on one line.
    shortText.text(QStringLiteral("kurz"));
    EXPECT_TRUE(shortText.save({}).startsWith("<cstext>\n<text>a3Vyeg==</text>\n"));
}

} // namespace
