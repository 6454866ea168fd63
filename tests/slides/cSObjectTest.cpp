/*
 * Checks a slide object's geometry, its XML form and its drawing interface. The geometry tests ask
 * boxes made by one helper which corner or area a point hits. The XML tests save an object, parse
 * the text and open it again, comparing the fields and the kept unknown elements. The last test
 * uses a subclass that counts its show draws, to see which public calls reach them.
 */
#include <QDomDocument>
#include <gtest/gtest.h>

#include "display/cDisplay.h"
#include "display/cShowDrawParams.h"
#include "slides/cSObject.h"
#include "support/DomParse.h"

namespace {

cSObject box(double x, double y, double w, double h) {
    cSObject o;
    o.x = x;
    o.y = y;
    o.realwidth = w;
    o.realheight = h;
    return o;
}

TEST(SlideObjectGeometry, NegativeSizesNormaliseAndCornersStayWithTheStoredBox) {
    // The width of -20 runs left from x = 10 to -10, which absx returns; the height of -5 gives
    // absy 20 - 5 = 15.
    cSObject o = box(10, 20, -20, -5);
    EXPECT_DOUBLE_EQ(o.absx(), -10);
    EXPECT_DOUBLE_EQ(o.absw(), 20);
    EXPECT_DOUBLE_EQ(o.absy(), 15);
    EXPECT_DOUBLE_EQ(o.absh(), 5);
    EXPECT_EQ(o.getDragModus(10, 20, 1), 1);  // corner 1 is always (x, y)
    EXPECT_EQ(o.getDragModus(-10, 20, 1), 2); // corner 2 at x + realwidth
    EXPECT_EQ(o.getDragModus(-10, 15, 1), 3);
    EXPECT_EQ(o.getDragModus(10, 15, 1), 4);
    o.height(7.5);
    o.width(3);
    EXPECT_DOUBLE_EQ(o.height(), 7.5);
    EXPECT_DOUBLE_EQ(o.width(), 3);
}

TEST(SlideObjectGeometry, DragModusBoundsAreStrict) {
    const cSObject o = box(10, 10, 40, 20);
    struct Case {
        double px, py, tol;
        qint32 expected;
    };
    // The box spans 10 to 50 across and 10 to 30 down; 1 to 4 name a corner, -1 the body and 0 a
    // miss. The body reaches a little past its edges: 30.9 still hits, 31 does not.
    const Case cases[] = {
        {10, 10, 2, 1},    {11.9, 11.9, 2, 1}, {12, 10, 2, -1}, // cx + tolerance is not the corner
        {50, 30, 2, 3},    {30, 20, 2, -1},    {9.1, 20, 2, -1}, {8.9, 20, 2, 0},
        {30, 30.9, 2, -1}, {30, 31, 2, 0},     {100, 100, 2, 0},
    };
    for (const auto& c : cases) {
        cSObject copy = o;
        EXPECT_EQ(copy.getDragModus(c.px, c.py, c.tol), c.expected) << c.px << "," << c.py;
    }
    // A box narrower than twice the tolerance: corner 1 wins over corner 2.
    cSObject narrow = box(10, 10, 1, 20);
    // The point is 0.6 from corner 1 and 0.4 from corner 2 at x = 11, so the order of the checks
    // decides, not the distance.
    EXPECT_EQ(narrow.getDragModus(10.6, 10, 2), 1);
}

TEST(SlideObjectXml, NewObjectWritesZerosAndAnEmptyName) {
    cSObject o;
    EXPECT_EQ(o.save({}), "<csobject>\n<coordx>0</coordx>\n<coordy>0</coordy>\n"
                          "<coordrwidth>0</coordrwidth>\n<coordrheight>0</coordrheight>\n"
                          "<itemname></itemname>\n</csobject>\n");
}

TEST(SlideObjectXml, RoundTripKeepsUnknownElementsStable) {
    cSObject o = box(12.5, -3, 80, -20.25);
    o.itemname = QString(60, QChar(0x00E4)); // 120 UTF-8 bytes: Base64 spans two lines
    o.xmladd << "<future a=\"1\">text <b>inner</b> tail</future>";
    const QString first = o.save({});
    EXPECT_TRUE(first.contains("<itemname>w6TDpM"));
    EXPECT_TRUE(first.contains("\n<future a=\"1\">text <b>inner</b> tail</future>\n</csobject>"));

    QDomDocument doc;
    cSObject back;
    back.open(parse(doc, first), {});
    EXPECT_DOUBLE_EQ(back.x, 12.5);
    EXPECT_DOUBLE_EQ(back.y, -3);
    EXPECT_DOUBLE_EQ(back.realwidth, 80);
    EXPECT_DOUBLE_EQ(back.realheight, -20.25);
    EXPECT_EQ(back.itemname, o.itemname);
    EXPECT_FALSE(doc.documentElement().hasChildNodes()); // the reader consumes the children
    // Saving what was read must give the same text again, so that loading and saving repeatedly
    // does not alter a file.
    EXPECT_EQ(back.save({}), first);

    // Unknown elements before known ones are written after them; a copy drops them.
    cSObject mixed;
    // Element names match in any letter case: coordX does not land in xmladd beside x1.
    mixed.open(parse(doc, "<CSObject><x1><y/></x1><coordX>5</coordX><coordy></coordy>"
                          "<itemname>TmFtZQ==</itemname><coordx>7</coordx></CSObject>"),
               {});
    EXPECT_DOUBLE_EQ(mixed.x, 7); // the last one wins
    EXPECT_EQ(mixed.itemname, "Name");
    EXPECT_EQ(mixed.xmladd, QStringList{"<x1><y/></x1>"});
    const cSObjectPtr c = mixed.copy();
    EXPECT_DOUBLE_EQ(c->x, 7);
    EXPECT_EQ(c->itemname, "Name");
    EXPECT_TRUE(c->xmladd.isEmpty());
}

TEST(SlideObjectXml, OtherElementsAndEmptyContentLeaveFieldsAlone) {
    cSObject o = box(1, 2, 3, 4);
    o.itemname = "keep";
    QDomDocument doc;
    // The first two calls change nothing, as there is no csobject element to read. In the third
    // the empty coordx and itemname keep 1 and "keep", while abc turns y from 2 into 0.
    o.open(parse(doc, "<cspicture><coordx>9</coordx></cspicture>"), {});
    o.open(QDomElement(), {});
    o.open(parse(doc, "<csobject><coordx/><itemname></itemname><coordy>abc</coordy></csobject>"),
           {});
    EXPECT_DOUBLE_EQ(o.x, 1);
    EXPECT_DOUBLE_EQ(o.y, 0); // a text that is no number reads as 0
    EXPECT_EQ(o.itemname, "keep");
}

// A subclass overriding only the show draw still offers the plain draw overloads.
struct Counting : cSObject {
    int shows = 0;
    qint32 gibAnzahlFolien() override { return 2; }

protected:
    bool drawShow(cDisplay&, double, double, cSObject*, qint32 step,
                  const cShowDrawParams* params) override {
        ++shows;
        // With stp = 3 the test expects true for step 3 and false for step 4, which shows that
        // step and params arrive here.
        return cShowDrawParams::ownRare(step, params) == 0;
    }
};

TEST(SlideObjectInterface, BaseForwardsPreviewsAndNamesOneStep) {
    Counting o;
    cDisplay d;
    // This plain draw must not reach drawShow; the two calls below alone make up the count of 2.
    o.draw(d, 1, 1);
    cShowDrawParams p;
    p.stp = 3;
    EXPECT_TRUE(o.drawPreview(d, 1, 1, nullptr, 3, &p)); // preview goes through the show draw
    EXPECT_FALSE(o.draw(d, 1, 1, nullptr, 4, &p));
    EXPECT_EQ(o.shows, 2);

    cSObject plain;
    plain.itemname = "Bild";
    EXPECT_FALSE(plain.draw(d, 1, 1, nullptr, 0, nullptr));
    QStringList steps;
    plain.appendSchrittListe(steps);
    EXPECT_EQ(steps, QStringList{"Bild"}); // one name even with no foils
    EXPECT_EQ(plain.gibAnzahlFolien(), 0);
    EXPECT_TRUE(plain.isCurrentlyVisible(0, 0, 0));
}

} // namespace
