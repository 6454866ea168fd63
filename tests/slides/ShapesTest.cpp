/*
 * Checks the line, rectangle and oval that can be drawn on a slide, from their saved blocks to
 * single pixels. Each class wraps its block around that of cSDrawObject, which in turn wraps that
 * of cSObject, and each level keeps the unknown elements found in its own block. The drawing tests
 * set positions in per cent, paint on a white surface through renderShape() and probe pixels on
 * both sides of the expected edges. Pen width is derived from the surface width, so the surface
 * sizes are part of the expected numbers.
 */
#include <QDomDocument>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <limits>

#include "display/cDisplay.h"
#include "slides/cSDrawLine.h"
#include "slides/csDrawOval.h"
#include "slides/csDrawRect.h"
#include "support/DomParse.h"

namespace {

const QRgb shapeWhite = qRgb(255, 255, 255);
const QRgb shapeRed = qRgb(255, 0, 0);
const QRgb blue = qRgb(0, 0, 255);

// Draws the object on a white surface of w × h with the whole-output scales.
QImage renderShape(cSObject& o, int w, int h, bool preview = false) {
    // The scales are pixels per per cent, so position 100 is the far edge of the surface. preview
    // selects the second drawing method, which must give the same picture.
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter g(&img);
    cDisplay d(&g);
    if (preview)
        o.drawPreview(d, w / 100.0, h / 100.0);
    else
        o.draw(d, w / 100.0, h / 100.0);
    return img;
}

// Writes the fields directly and not through width() and height(), which would turn a negative
// size round for a rectangle or an oval. Values thus arrive exactly as given.
template <class Shape> Shape shape(double x, double y, double w, double h) {
    Shape s;
    s.x = x;
    s.y = y;
    s.realwidth = w;
    s.realheight = h;
    return s;
}

// The rows of column `col` holding exactly `colour`.
int coloured(const QImage& img, int col, QRgb colour) {
    // The comparison adds 0 or 1 for each row. Blended edge pixels differ from the exact colour
    // and do not count.
    int n = 0;
    for (int row = 0; row < img.height(); ++row)
        n += img.pixel(col, row) == colour;
    return n;
}

TEST(ShapeXml, NewObjectsWriteTheirDefaultsInsideTheirOwnElement) {
    // The inner text is the same for the three shapes; the outer element alone tells them apart. A
    // change to a default or to the order of the fields in a shared level shows up in all three
    // comparisons.
    const QString inner = "<csdrawobject>\n<linethickness>0</linethickness>\n"
                          "<colorfill>0,0,0</colorfill>\n<colorline>0,0,0</colorline>\n"
                          "<fill>0</fill>\n<line>0</line>\n<rundeecken>0</rundeecken>\n"
                          "<csobject>\n<coordx>0</coordx>\n<coordy>0</coordy>\n"
                          "<coordrwidth>0</coordrwidth>\n<coordrheight>0</coordrheight>\n"
                          "<itemname></itemname>\n</csobject>\n</csdrawobject>\n";
    EXPECT_EQ(cSDrawLine().save({}), "<csdrawline>\n" + inner + "</csdrawline>\n");
    EXPECT_EQ(csDrawRect().save({}), "<csdrawrect>\n" + inner + "</csdrawrect>\n");
    EXPECT_EQ(csDrawOval().save({}), "<csdrawoval>\n" + inner + "</csdrawoval>\n");
}

TEST(ShapeXml, RoundTripKeepsUnknownElementsOfEveryLevel) {
    csDrawOval o = shape<csDrawOval>(12.5, 20, 30, 40);
    o.colorLine = QColor(1, 2, 3);
    o.colorFill = QColor(255, 128, 0);
    o.fill = true;
    o.line = true;
    o.linethickness = 7;
    o.rundeecken = 2.5;
    o.itemname = "Kreis";
    // Each level has a list of its own, and the derived name hides the inherited ones, so the base
    // lists are reached by naming their class. The saved text must then show each element at the
    // end of its own level's block.
    o.cSObject::xmladd << "<base a=\"1\"/>";
    o.cSDrawObject::xmladd << "<mid>x <b>y</b></mid>";
    o.xmladd << "<outer k=\"&amp;\">3</outer>";
    const QString first = o.save("/tmp/show.chsw");
    EXPECT_TRUE(first.contains("<base a=\"1\"/>\n</csobject>\n<mid>x <b>y</b></mid>\n"
                               "</csdrawobject>\n<outer k=\"&amp;\">3</outer>\n</csdrawoval>\n"));

    QDomDocument doc;
    csDrawOval back;
    back.open(parse(doc, first), {});
    // Known children are consumed and unknown ones moved to the kept lists, level by level, so
    // nothing may remain in the element.
    EXPECT_FALSE(doc.documentElement().hasChildNodes());
    EXPECT_EQ(back.colorLine, QColor(1, 2, 3));
    EXPECT_EQ(back.colorFill, QColor(255, 128, 0));
    EXPECT_TRUE(back.fill);
    EXPECT_TRUE(back.line);
    EXPECT_EQ(back.linethickness, 7);
    EXPECT_DOUBLE_EQ(back.rundeecken, 2.5);
    EXPECT_DOUBLE_EQ(back.x, 12.5);
    EXPECT_EQ(back.itemname, "Kreis");
    EXPECT_EQ(back.save({}), first);
    // Read and written again: the kept elements stay as they are.
    csDrawOval again;
    // A second pass catches kept elements that would change a little each time, for instance by
    // escaping the ampersand once more.
    again.open(parse(doc, back.save({})), {});
    EXPECT_EQ(again.save({}), first);

    // A copy is of the same class with the same settings and no kept elements.
    const auto c = std::dynamic_pointer_cast<csDrawOval>(back.copy());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->colorFill, back.colorFill);
    EXPECT_EQ(c->linethickness, 7);
    EXPECT_DOUBLE_EQ(c->realheight, 40);
    EXPECT_EQ(c->itemname, "Kreis");
    // The three lists are checked one by one, since a copy could drop the elements of one level
    // and still carry those of another.
    EXPECT_TRUE(c->xmladd.isEmpty() && c->cSDrawObject::xmladd.isEmpty() &&
                c->cSObject::xmladd.isEmpty());
    EXPECT_TRUE(std::dynamic_pointer_cast<csDrawRect>(csDrawRect().copy()));
    EXPECT_TRUE(std::dynamic_pointer_cast<cSDrawLine>(cSDrawLine().copy()));
}

TEST(ShapeXml, EachShapeReadsAndWritesItsBlockUnchanged) {
    // The body must be written exactly as save() would write it, because the result is compared as
    // text. It contains unknown elements at each of the three levels, with attributes, nested tags
    // and an empty element.
    const QString body = "<csdrawobject>\n<linethickness>-4</linethickness>\n"
                         "<colorfill>9,8,7</colorfill>\n<colorline>255,255,255</colorline>\n"
                         "<fill>1</fill>\n<line>0</line>\n<rundeecken>0.75</rundeecken>\n"
                         "<csobject>\n<coordx>-5</coordx>\n<coordy>1.5</coordy>\n"
                         "<coordrwidth>-20</coordrwidth>\n<coordrheight>30</coordrheight>\n"
                         "<itemname>TGluaWU=</itemname>\n<k1>a</k1>\n</csobject>\n"
                         "<k2 x=\"&lt;\"><i/>b</k2>\n</csdrawobject>\n<k3/>\n<k4>c</k4>\n";
    cSDrawLine line;
    csDrawRect rect;
    csDrawOval oval;
    const std::pair<cSObject*, QString> cases[] = {
        {&line, "csdrawline"}, {&rect, "csdrawrect"}, {&oval, "csdrawoval"}};
    // Here shape is the object pointer from the table and hides the template function of the same
    // name. Calls through cSObject reach each class's own open() and save().
    for (const auto& [shape, tag] : cases) {
        const QString block = "<" + tag + ">\n" + body + "</" + tag + ">\n";
        QDomDocument doc;
        shape->open(parse(doc, block), {});
        EXPECT_EQ(shape->save({}), block) << tag.toStdString();
        // Reading leaves a negative width alone even for the rectangle and the oval, whose width()
        // would turn it into a positive one.
        EXPECT_DOUBLE_EQ(shape->realwidth, -20) << tag.toStdString(); // read as it stands
    }
    // cSDrawLine names its outer list xmlAdd with a capital A, where the rectangle and the oval
    // use xmladd.
    EXPECT_EQ(line.xmlAdd, (QStringList{"<k3/>", "<k4>c</k4>"}));
    EXPECT_EQ(rect.cSDrawObject::xmladd, QStringList{"<k2 x=\"&lt;\"><i/>b</k2>"});
    EXPECT_EQ(oval.cSObject::xmladd, QStringList{"<k1>a</k1>"});
    EXPECT_EQ(oval.itemname, "Linie");
}

TEST(ShapeXml, ValuesReadLenientlyAndEmptyOrForeignElementsChangeNothing) {
    const struct {
        const char* text;
        bool expected;
    } fills[] = {{"1", true}, {"0", false}, {"true", false}, {"yes", false}, {"", true}};
    for (const auto& f : fills) {
        csDrawRect r;
        // fill starts as true, so that the empty text can be told apart: it leaves true standing,
        // while the words true and yes are read as false.
        r.fill = true;
        QDomDocument doc;
        r.open(parse(doc, QString("<CSDrawRect><csDrawObject><FILL>%1</FILL></csDrawObject>"
                                  "</CSDrawRect>")
                              .arg(f.text)),
               {});
        EXPECT_EQ(r.fill, f.expected) << f.text;
    }

    csDrawRect r;
    r.rundeecken = 3;
    QDomDocument doc;
    // Numbers are read as far as they go: 2.9x gives 2. In the colour, the unreadable second part
    // and the absent third one become 0.
    r.open(parse(doc, "<csdrawrect><csdrawobject><linethickness>2.9x</linethickness>"
                      "<colorline>10,abc</colorline></csdrawobject>"
                      "<csobject><coordx>5</coordx></csobject></csdrawrect>"),
           {});
    EXPECT_EQ(r.linethickness, 2);
    EXPECT_EQ(r.colorLine, QColor(10, 0, 0));
    EXPECT_DOUBLE_EQ(r.rundeecken, 3); // no element: unchanged
    // A `csobject` block directly inside the shape's element is kept, not read.
    EXPECT_DOUBLE_EQ(r.x, 0);
    EXPECT_EQ(r.xmladd, QStringList{"<csobject><coordx>5</coordx></csobject>"});

    // An element of another shape, or the inner block itself, is left alone.
    csDrawOval o;
    const QDomElement foreign = parse(doc, "<csdrawrect><csdrawobject><fill>1</fill>"
                                           "</csdrawobject></csdrawrect>");
    // A rectangle's block offered to an oval and a null element must both leave the object
    // unchanged.
    o.open(foreign, {});
    o.open(QDomElement(), {});
    EXPECT_FALSE(o.fill);
    EXPECT_TRUE(foreign.hasChildNodes());
    const QDomElement inner = parse(doc, "<csobject><coordx>9</coordx></csobject>");
    // The qualified call goes straight to the middle level, which accepts its own csdrawobject
    // element and not the block of the level below it.
    o.cSDrawObject::open(inner, {});
    EXPECT_DOUBLE_EQ(o.x, 0);
    EXPECT_TRUE(inner.hasChildNodes());
}

// Setting a negative size moves the anchor by it and stores the positive amount: width -10 at x =
// 50 gives x = 40 and width 10. The covered area is thus the one that was asked for. A line keeps
// the sign, because it holds the direction.
TEST(ShapeGeometry, RectangleAndOvalKeepTheirSizeNonNegativeTheLineDoesNot) {
    csDrawRect r = shape<csDrawRect>(50, 30, 20, 20);
    r.width(-10);
    EXPECT_DOUBLE_EQ(r.x, 40);
    EXPECT_DOUBLE_EQ(r.realwidth, 10);
    // Zero is not negative, so x stays at 40 and does not move again.
    r.width(0);
    EXPECT_DOUBLE_EQ(r.x, 40);
    EXPECT_DOUBLE_EQ(r.realwidth, 0);
    csDrawOval o = shape<csDrawOval>(50, 30, 20, 20);
    o.height(-5);
    EXPECT_DOUBLE_EQ(o.y, 25);
    EXPECT_DOUBLE_EQ(o.realheight, 5);
    cSDrawLine l = shape<cSDrawLine>(50, 30, 20, 20);
    l.width(-10);
    EXPECT_DOUBLE_EQ(l.x, 50);
    EXPECT_DOUBLE_EQ(l.realwidth, -10);
}

TEST(ShapeDrawing, PenIsThicknessPer1024OfTheSurfaceWidthAndAtLeastOnePixel) {
    const struct {
        // The pen is thickness × surface width / 1024 with the fraction dropped, and at least 1:
        // 10 on 400 gives 3.9 and so 3 rows, 2 on 800 gives 1.56 and so 1. The largest thickness
        // fills rows 50 to 99, the 50 rows from the line down to the surface's lower edge.
        qint32 thickness;
        int surfaceWidth;
        int rows;
    } cases[] = {{2, 1024, 2},
                 {2, 800, 1},
                 {2, 100, 1},
                 {0, 1024, 1},
                 {-5, 1024, 1},
                 {10, 1024, 10},
                 {10, 400, 3},
                 // A damaged thickness still draws at once: the pen covers the rest.
                 {std::numeric_limits<qint32>::max(), 100, 50}};
    for (const auto& c : cases) {
        // With height 0 the line is horizontal at row 50, and it runs from 10 to 90 per cent, so
        // the middle column is well away from its ends.
        cSDrawLine l = shape<cSDrawLine>(10, 50, 80, 0);
        l.colorLine = shapeRed;
        l.linethickness = c.thickness;
        const QImage img = renderShape(l, c.surfaceWidth, 100);
        EXPECT_EQ(coloured(img, c.surfaceWidth / 2, shapeRed), c.rows)
            << c.thickness << " on " << c.surfaceWidth;
        // The pen hangs below the line's points.
        EXPECT_EQ(img.pixel(c.surfaceWidth / 2, 50), shapeRed);
        EXPECT_EQ(img.pixel(c.surfaceWidth / 2, 49), shapeWhite);
    }
}

TEST(ShapeDrawing, LineRunsFromItsAnchorByTheSignedSize) {
    // From (50, 30) to (30, 40) per cent: leftwards and down; pen 5 on 200 x 200.
    cSDrawLine l = shape<cSDrawLine>(50, 30, -20, 10);
    l.colorLine = blue;
    l.linethickness = 26;
    const QImage img = renderShape(l, 200, 200);
    // The pen is 26 × 200 / 1024 = 5 pixels and extends right and down from each point, so its
    // middle lies 2 pixels further on both axes: start 100, 60 is probed at 102, 62.
    EXPECT_EQ(img.pixel(102, 62), blue); // start (100, 60)
    EXPECT_EQ(img.pixel(62, 82), blue);  // end (60, 80)
    EXPECT_EQ(img.pixel(82, 72), blue);  // between
    // This point and the next continue the line's direction beyond its start and its end, which
    // shows that it does not overrun either of them.
    EXPECT_EQ(img.pixel(122, 52), shapeWhite);
    EXPECT_EQ(img.pixel(42, 92), shapeWhite);
}

TEST(ShapeDrawing, RectangleFillsItsBoxAndDrawsItsOutlineInside) {
    // Box 40, 40, 200 x 80 pixels; pen 10 / 1024 × 400 = 3 pixels.
    csDrawRect r = shape<csDrawRect>(10, 20, 50, 40);
    r.colorLine = blue;
    r.colorFill = shapeRed;
    r.fill = true;
    r.linethickness = 10;
    const QImage img = renderShape(r, 400, 200);
    // The box spans columns 40 to 239. Three pixels of pen on each side are 40 to 42 and 237 to
    // 239, so the fill begins at 43 and ends at 236, as probed below.
    for (int x : {40, 41, 42, 237, 238, 239})
        EXPECT_EQ(img.pixel(x, 80), blue) << x;
    for (int y : {40, 42, 117, 119})
        EXPECT_EQ(img.pixel(100, y), blue) << y;
    EXPECT_EQ(img.pixel(43, 80), shapeRed);
    EXPECT_EQ(img.pixel(236, 80), shapeRed);
    EXPECT_EQ(img.pixel(100, 43), shapeRed);
    EXPECT_EQ(img.pixel(39, 80), shapeWhite);
    EXPECT_EQ(img.pixel(240, 80), shapeWhite);
    EXPECT_EQ(img.pixel(100, 39), shapeWhite);
    EXPECT_EQ(img.pixel(100, 120), shapeWhite);

    // An outline too wide for the box covers the box and no more.
    r.linethickness = std::numeric_limits<qint32>::max();
    const QImage covered = renderShape(r, 400, 200);
    EXPECT_EQ(covered.pixel(140, 80), blue);
    EXPECT_EQ(covered.pixel(239, 119), blue);
    EXPECT_EQ(covered.pixel(240, 80), shapeWhite);
    EXPECT_EQ(covered.pixel(100, 120), shapeWhite);

    // Fill without outline; then neither: nothing at all.
    r.linethickness = 0;
    const QImage filled = renderShape(r, 400, 200);
    EXPECT_EQ(filled.pixel(40, 40), shapeRed);
    EXPECT_EQ(filled.pixel(239, 119), shapeRed);
    EXPECT_EQ(filled.pixel(240, 119), shapeWhite);
    r.fill = false;
    QImage blank(400, 200, QImage::Format_RGB32);
    blank.fill(Qt::white);
    EXPECT_EQ(renderShape(r, 400, 200), blank);
}

TEST(ShapeDrawing, RoundedCornersAreOvalsOfTheRoundingInPerCent) {
    // rundeecken 5 with scales 8 and 6: corner ovals 40 × 30 pixels.
    csDrawRect r = shape<csDrawRect>(10, 10, 50, 50);
    // The corner oval at the top left is 5 × 8 = 40 wide and 5 × 6 = 30 high and starts at the
    // box's corner 80, 60. Its centre is therefore 100, 75, and the straight edges begin beyond
    // it.
    r.colorFill = shapeRed;
    r.fill = true;
    r.rundeecken = 5;
    const QImage img = renderShape(r, 800, 600); // box 80, 60, 400 × 300
    EXPECT_EQ(img.pixel(81, 61), shapeWhite);    // cut off by the corner
    EXPECT_EQ(img.pixel(100, 75), shapeRed);     // the corner oval's centre
    EXPECT_EQ(img.pixel(121, 60), shapeRed);     // past the corner oval on the top edge
    EXPECT_EQ(img.pixel(80, 91), shapeRed);      // below it on the left edge
    EXPECT_EQ(img.pixel(81, 91), shapeRed);
    EXPECT_EQ(img.pixel(82, 62), shapeWhite);
    r.rundeecken = 0;
    // Without rounding the same box is filled right into its corner pixel.
    EXPECT_EQ(renderShape(r, 800, 600).pixel(80, 60), shapeRed);
}

TEST(ShapeDrawing, OvalFillsTheEllipseOfItsBoxWithItsOutlineInside) {
    csDrawOval o = shape<csDrawOval>(10, 10, 80, 40); // 80, 40, 640 × 160 on 800 × 400
    o.colorFill = shapeRed;
    o.colorLine = blue;
    o.fill = true;
    o.linethickness = 10; // 7 pixels on 800
    // The box covers columns 80 to 719 and rows 40 to 199. The pen of 10 × 800 / 1024 = 7 pixels
    // takes columns 80 to 86 at the left end, 713 to 719 at the right and rows 40 to 46 at the
    // top, so each probe lies in its middle.
    const QImage img = renderShape(o, 800, 400);
    EXPECT_EQ(img.pixel(400, 120), shapeRed); // centre
    EXPECT_EQ(img.pixel(83, 120), blue);      // left end, inside the pen
    EXPECT_EQ(img.pixel(716, 120), blue);     // right end
    EXPECT_EQ(img.pixel(400, 43), blue);      // top
    EXPECT_EQ(img.pixel(78, 120), shapeWhite);
    EXPECT_EQ(img.pixel(82, 42), shapeWhite); // the box's corner stays free
    EXPECT_EQ(img.pixel(719, 198), shapeWhite);
    // The pen from both sides together exceeds the height of 160, so the outline colour reaches
    // the centre. The corner must stay white even then: the ellipse is covered, not its box.
    o.linethickness = 200; // pen 156 of a box 160 high: no inside left
    const QImage solid = renderShape(o, 800, 400);
    EXPECT_EQ(solid.pixel(400, 120), blue);
    EXPECT_EQ(solid.pixel(82, 42), shapeWhite);
}

TEST(ShapeDrawing, LineSwitchChangesNothingAndBothDrawsAgree) {
    csDrawRect r = shape<csDrawRect>(5, 5, 60, 70);
    r.colorFill = shapeRed;
    r.colorLine = blue;
    r.fill = true;
    r.linethickness = 12;
    r.rundeecken = 4;
    // The reference is drawn with fill, outline and rounding together, so that setting line
    // afterwards or using the preview could show a difference in any of them.
    const QImage plain = renderShape(r, 300, 200);
    r.line = true;
    EXPECT_EQ(renderShape(r, 300, 200), plain);
    EXPECT_EQ(renderShape(r, 300, 200, true), plain);
    // The negative height makes this line run upwards, so the preview is compared for a signed
    // size as well.
    cSDrawLine l = shape<cSDrawLine>(5, 90, 90, -80);
    l.linethickness = 30;
    EXPECT_EQ(renderShape(l, 300, 200), renderShape(l, 300, 200, true));
    csDrawOval o = shape<csDrawOval>(5, 5, 60, 70);
    o.fill = true;
    EXPECT_EQ(renderShape(o, 300, 200), renderShape(o, 300, 200, true));
}

TEST(ShapeDrawing, PainterIsLeftWithAOnePixelPenInTheLastColour) {
    QImage img(100, 100, QImage::Format_RGB32);
    // The surface is not filled first because no pixel is read here; the test looks at the
    // painter's state alone.
    QPainter g(&img);
    // The pen starts with another colour and width, so neither expected value can be left over
    // from before the draw.
    g.setPen(QPen(Qt::green, 9));
    cDisplay d(&g);
    csDrawRect r = shape<csDrawRect>(10, 10, 50, 50);
    r.colorFill = shapeRed;
    r.colorLine = blue;
    r.fill = true;
    r.draw(d, 1, 1); // no outline: the fill colour was the last
    EXPECT_EQ(g.pen().widthF(), 1);
    EXPECT_EQ(g.pen().color(), QColor(shapeRed));
    // With an outline the line colour is used after the fill colour, so it is the one that
    // remains. Drawing the outline also leaves the painter without a brush.
    r.linethickness = 50;
    r.draw(d, 1, 1);
    EXPECT_EQ(g.pen().color(), QColor(blue));
    EXPECT_EQ(g.brush().style(), Qt::NoBrush);
    cSDrawLine l;
    l.colorLine = QColor(1, 2, 3);
    // The thick pen used for the line itself must not stay behind: the width is 1 again
    // afterwards, in the line's colour.
    l.linethickness = 500;
    l.draw(d, 1, 1);
    EXPECT_EQ(g.pen().color(), QColor(1, 2, 3));
    EXPECT_EQ(g.pen().widthF(), 1);
}

} // namespace
