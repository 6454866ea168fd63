/*
 * Checks how a picture object on a slide computes its place, draws itself, and saves and reads its
 * block. Most drawing tests paint a solid red picture on a white surface and read back the
 * bounding rectangle of the red pixels, so a wrong scale or offset shows as a wrong rectangle.
 * Others compare the whole surface with a second one painted by hand. Box positions and sizes are
 * per cent; the two scale arguments of the draw calls are pixels per per cent. The same object is
 * drawn either into its own box or into a placeholder box handed to the longer draw overload.
 */
#include <QDomDocument>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "display/cDisplay.h"
#include "display/cShowDrawParams.h"
#include "shell/ProjectPictures.h"
#include "slides/cSPicture.h"
#include "slides/cSTitle.h"
#include "slides/cSVorlContent.h"
#include "support/DomParse.h"
#include "support/FakeDialogs.h"
#include "support/PictureFolder.h"

namespace {

const QRgb white = qRgb(255, 255, 255);
const QRgb red = qRgb(255, 0, 0);

// A single colour survives any scaling unchanged, which lets covered() look for the exact colour.
// The display name set here is the text that gibName() falls back to and that the title box is
// expected to show.
cPicturePtr solid(int w, int h, const QColor& colour) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(colour);
    auto p = std::make_shared<cPicture>();
    p->pict(img);
    p->displayname("Bild.png");
    return p;
}

QImage whiteSurface(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

// The rectangle of the surface that the picture colour covers.
QRect covered(const QImage& img, QRgb colour) {
    // A default QRect is null, and uniting with it gives the other rectangle, so the first hit
    // sets the bounds and a surface without the colour returns a null rectangle. The result is a
    // bounding box: holes inside it do not show.
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) == colour)
                r |= QRect(x, y, 1, 1);
    return r;
}

// gibName() is followed through its three stages: empty without an entry, then the entry's display
// name, then the object's own itemname, which wins over the entry. The slide count is 0 or 1
// depending on whether p is set.
TEST(PictureObject, NewObjectHasTheDefaults) {
    cSPicture o;
    EXPECT_TRUE(o.scalesmall);
    EXPECT_TRUE(o.scalebig);
    EXPECT_FALSE(o.scaleproportional);
    EXPECT_EQ(o.alignh, 0);
    EXPECT_EQ(o.alignv, 0);
    EXPECT_FALSE(o.p);
    EXPECT_EQ(o.gibAnzahlFolien(), 0);
    EXPECT_EQ(o.gibName(), "");
    o.p = solid(4, 4, Qt::red);
    EXPECT_EQ(o.gibAnzahlFolien(), 1);
    EXPECT_EQ(o.gibName(), "Bild.png");
    o.itemname = "Eigener Name";
    EXPECT_EQ(o.gibName(), "Eigener Name");
    QStringList steps;
    o.appendSchrittListe(steps);
    EXPECT_EQ(steps, QStringList{"Eigener Name"});
}

TEST(PictureObject, FitRulesPlaceThePicture) {
    // Box in pixels, picture size, then the flags in the order fitRect() takes them. big allows a
    // picture larger than the box to shrink, small allows a smaller one to grow; with a flag off,
    // that direction keeps factor 1.
    struct Case {
        double L, T, W, H;
        int pw, ph;
        bool proportional, big, small;
        QRect expected;
    };
    // Centring may give negative offsets. For the 800 × 600 picture in the 400 × 300 box at 300,
    // 300 the left edge is 300 + (400 - 800) / 2 = 100 and the top is 300 + (300 - 600) / 2 = 150.
    // The cases with nothing to draw must return a default QRect, since the comparison is by
    // coordinates and another empty rectangle would differ.
    const Case cases[] = {
        // Both flags: stretched over the box.
        {10, 20, 400, 400, 200, 100, false, true, true, {10, 20, 400, 400}},
        // Proportional: factor min(2, 4) = 2, centred vertically.
        {10, 20, 400, 400, 200, 100, true, true, true, {10, 120, 400, 200}},
        // Never shrunk: natural size, beyond the box on all sides.
        {300, 300, 400, 300, 800, 600, false, false, true, {100, 150, 800, 600}},
        {300, 300, 400, 300, 800, 600, true, false, true, {100, 150, 800, 600}},
        // Never enlarged: natural size, centred.
        {0, 0, 400, 400, 100, 100, false, true, false, {150, 150, 100, 100}},
        {0, 0, 400, 400, 100, 100, true, true, false, {150, 150, 100, 100}},
        // The centring offset drops its fraction.
        {0, 0, 101, 101, 100, 100, false, true, false, {0, 0, 100, 100}},
        // Per axis: x kept at 1 (not shrunk), y enlarged 2.
        {0, 0, 100, 100, 200, 50, false, false, true, {-50, 0, 200, 100}},
        // Both flags off: natural size whatever the box.
        {0, 0, 30, 500, 200, 50, false, false, false, {-85, 225, 200, 50}},
        // Nothing to draw for a picture or box without extent.
        {0, 0, 100, 100, 0, 50, false, true, true, {}},
        {0, 0, -100, 100, 20, 50, false, true, true, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            cSPicture::fitRect(c.L, c.T, c.W, c.H, c.pw, c.ph, c.proportional, c.big, c.small),
            c.expected)
            << c.W << "x" << c.H << " picture " << c.pw << "x" << c.ph << " flags "
            << c.proportional << c.big << c.small;
}

// Repeats some fit rules through the real drawing path, so that the conversion from per cent to
// pixels is covered as well as the calculation in fitRect().
TEST(PictureObject, OwnBoxDrawsThePictureByEachFitRule) {
    // Box 1, 2, 40 × 40 per cent on 1000 × 1000: pixels 10, 20, 400 × 400.
    const struct {
        int pw, ph;
        bool proportional, big, small;
        QRect expected;
    } cases[] = {
        {200, 100, false, true, true, {10, 20, 400, 400}},
        {200, 100, true, true, true, {10, 120, 400, 200}},
        {800, 600, false, false, true, {-190, -80, 800, 600}},
        {100, 100, false, true, false, {160, 170, 100, 100}},
    };
    for (const auto& c : cases) {
        cSPicture o;
        o.x = 1;
        o.y = 2;
        o.realwidth = 40;
        o.realheight = 40;
        o.p = solid(c.pw, c.ph, Qt::red);
        o.scaleproportional = c.proportional;
        o.scalebig = c.big;
        o.scalesmall = c.small;
        QImage img = whiteSurface(1000, 1000);
        {
            // The inner scope ends the painter before the pixels are read. The display is declared
            // after the painter it points to and is therefore destroyed first.
            QPainter g(&img);
            cDisplay d(&g);
            o.draw(d, 10, 10);
            // Both draws go to one surface, so a preview that landed elsewhere would widen the
            // covered rectangle.
            o.drawPreview(d, 10, 10); // the same again
        }
        // Only the visible part can be measured. The unshrunk 800 × 600 picture starts at -190,
        // -80 and so shows as 610 × 520 pixels from the surface's corner.
        EXPECT_EQ(covered(img, red), c.expected.intersected(img.rect()))
            << c.pw << "x" << c.ph << " " << c.proportional << c.big << c.small;
    }
}

TEST(PictureObject, WithoutEntryTheNotFoundPictureSitsAtTheBoxCorner) {
    cSPicture o;
    o.x = 10.5;
    o.y = 20;
    o.realwidth = 50;
    o.realheight = 50;
    QImage img = whiteSurface(400, 400);
    {
        QPainter g(&img);
        cDisplay d(&g);
        o.draw(d, 4, 4);
    }
    QImage expected = whiteSurface(400, 400);
    {
        QPainter g(&expected);
        // The corner is 10.5 × 4 = 42 and 20 × 4 = 80. The replacement picture is expected in its
        // natural size, neither scaled to the box nor centred in it.
        g.drawImage(QPoint(42, 80), pictNotFound());
    }
    // Drawing a null image paints nothing, so without this check two blank surfaces would compare
    // equal and prove nothing.
    ASSERT_FALSE(pictNotFound().isNull());
    EXPECT_EQ(img, expected);
}

TEST(PictureObject, ShowDrawIgnoresMissingBoxesAndLaterRares) {
    cSPicture o;
    o.p = solid(10, 10, Qt::red);
    cSObject other;
    QImage img = whiteSurface(100, 100);
    QPainter g(&img);
    cDisplay d(&g);
    cShowDrawParams params;
    params.stp = 3;
    // Without a box there is nothing to fill, and the call answers false instead of falling back
    // to the object's own box.
    EXPECT_FALSE(o.draw(d, 1, 1, nullptr, 0, nullptr));
    // The number 4 lies beyond params.stp, which is 3. The next call passes 3, which is within the
    // limit, so there the refusal comes from the kind of box.
    EXPECT_FALSE(o.draw(d, 1, 1, &other, 4, &params));
    EXPECT_FALSE(o.draw(d, 1, 1, &other, 3, &params)); // an ordinary object is no placeholder
    g.end();
    EXPECT_EQ(img, whiteSurface(100, 100));
}

// Builds a box of the wanted class with its place in per cent. Text size and colour matter where
// the box draws a text, as the title box does with the picture's name.
template <class Box> std::shared_ptr<Box> placeholder(double x, double y, double w, double h) {
    auto b = std::make_shared<Box>();
    b->x = x;
    b->y = y;
    b->realwidth = w;
    b->realheight = h;
    b->size = 40;
    b->farbe = Qt::black;
    return b;
}

TEST(PictureObject, ShowDrawFillsTheContentBoxAndNamesTheTitleBox) {
    cSPicture o; // its own box plays no part
    o.x = 80;
    o.y = 80;
    o.realwidth = 5;
    o.realheight = 5;
    o.p = solid(10, 20, Qt::red);
    const auto content = placeholder<cSVorlContent>(10, 10, 50, 50);
    const auto title = placeholder<cSTitle>(0, 80, 100, 20);
    QImage img = whiteSurface(200, 200);
    QPainter g(&img);
    cDisplay d(&g);
    cShowDrawParams params;
    params.stp = 3;
    // The content box 10, 10, 50 × 50 at scale 2 becomes 20, 20, 100 × 100 pixels. The object's
    // own box at 80, 80 would lie elsewhere, so using it by mistake would be seen.
    EXPECT_TRUE(o.draw(d, 2, 2, content.get(), 3, &params));
    EXPECT_EQ(covered(img, red), QRect(20, 20, 100, 100));
    // The factor is now min(100 / 10, 100 / 20) = 5, giving 50 × 100 pixels from x = 45. The
    // surface is still red from the first draw, so the next check proves that nothing is painted
    // outside the content box.
    o.scaleproportional = true;
    EXPECT_TRUE(o.drawPreview(d, 2, 2, content.get(), 0, nullptr));
    EXPECT_EQ(covered(img, red), QRect(20, 20, 100, 100)); // 50 × 100 centred inside it

    // The title box gets the name, drawn as the box itself draws a text.
    QImage named = whiteSurface(200, 200);
    QPainter gn(&named);
    cDisplay dn(&gn);
    EXPECT_TRUE(o.draw(dn, 2, 2, title.get(), 0, nullptr));
    QImage expected = whiteSurface(200, 200);
    QPainter ge(&expected);
    cDisplay de(&ge);
    title->draw(de, 2, 2, QStringLiteral("Bild.png"));
    gn.end();
    ge.end();
    EXPECT_EQ(named, expected);
    // Guards the comparison above: two blank surfaces would be equal too, so the name must have
    // left some pixels.
    EXPECT_NE(named, whiteSurface(200, 200));

    // Without an entry: the not-found picture at the content box's corner, and false; the
    // title box still answers true.
    cSPicture none;
    QImage missing = whiteSurface(200, 200);
    QPainter gm(&missing);
    cDisplay dm(&gm);
    EXPECT_FALSE(none.draw(dm, 2, 2, content.get(), 0, nullptr));
    // This object has neither an entry nor an itemname, so its name is empty and the title box
    // adds no pixels. That is why the surface may be compared with one holding just the not-found
    // picture.
    EXPECT_TRUE(none.draw(dm, 2, 2, title.get(), 0, nullptr));
    gm.end();
    QImage notFound = whiteSurface(200, 200);
    QPainter gf(&notFound);
    gf.drawImage(QPoint(20, 20), pictNotFound());
    gf.end();
    EXPECT_EQ(missing, notFound);
}

// Saves a block, reads it back and saves it again. The two texts must be identical, which also
// shows that the unknown element is neither lost nor doubled.
TEST_F(PictureFolder, PictureBlockRoundTripsWithKeptElements) {
    writeImage(pictures("Sonne.png"), 8, 8, Qt::yellow);
    cSPicture o;
    o.p = std::make_shared<cPicture>();
    o.p->name = "Sonne.png";
    ASSERT_TRUE(o.p->open());
    o.alignh = -3;
    o.alignv = 2;
    o.scalebig = false;
    o.scaleproportional = true;
    o.x = 5;
    o.itemname = "Sonne";
    o.xmladd << "<zoom>3</zoom>";
    const QString first = o.save("/tmp/a.chsw");
    EXPECT_TRUE(first.startsWith("<cspicture>\n<alignh>-3</alignh>\n<alignv>2</alignv>\n"
                                 "<scalebig>0</scalebig>\n<scalesmall>1</scalesmall>\n"
                                 "<scaleproportional>1</scaleproportional>\n<pict>\n"
                                 "<cpicture>\n<name>Sonne.png</name>\n</cpicture>\n</pict>\n"
                                 "<csobject>\n"))
        << first.toStdString();
    EXPECT_TRUE(first.endsWith("</csobject>\n<zoom>3</zoom>\n</cspicture>\n"));

    QDomDocument doc;
    cSPicture back;
    back.open(parse(doc, first), "/tmp/a.chsw");
    // Reading takes the children it has handled out of the element, so an empty element afterwards
    // means that everything was either understood or moved to the kept elements.
    EXPECT_FALSE(doc.documentElement().hasChildNodes());
    EXPECT_EQ(back.alignh, -3);
    EXPECT_FALSE(back.scalebig);
    EXPECT_TRUE(back.scaleproportional);
    ASSERT_TRUE(back.p);
    EXPECT_EQ(back.p->pict().pixel(0, 0), QColor(Qt::yellow).rgb());
    EXPECT_EQ(back.save("/tmp/a.chsw"), first);
    EXPECT_TRUE(FakeDialogs::instance().errors.isEmpty());

    // A copy shares the entry, takes the values and keeps no unknown elements.
    const auto c = std::dynamic_pointer_cast<cSPicture>(back.copy());
    ASSERT_TRUE(c);
    // Comparing the shared pointers compares addresses: the copy refers to the very same entry,
    // not to an equal one.
    EXPECT_EQ(c->p, back.p);
    EXPECT_EQ(c->alignh, -3);
    EXPECT_EQ(c->alignv, 2);
    EXPECT_TRUE(c->scaleproportional);
    EXPECT_FALSE(c->scalebig);
    EXPECT_DOUBLE_EQ(c->x, 5);
    EXPECT_EQ(c->itemname, "Sonne");
    EXPECT_FALSE(c->save({}).contains("zoom"));
}

// Element names match in any case, fractions are cut towards zero (2.9 gives 2, -1.5 gives -1), a
// flag is on for 1 but not for the word true, and an empty element leaves the default.
TEST(PictureObject, BlockValuesReadLeniently) {
    cSPicture o;
    QDomDocument doc;
    o.open(parse(doc, "<CSPicture><AlignH>2.9</AlignH><alignv>-1.5</alignv>"
                      "<scalebig>true</scalebig><scalesmall></scalesmall>"
                      "<SCALEPROPORTIONAL>1</SCALEPROPORTIONAL></CSPicture>"),
           {});
    EXPECT_EQ(o.alignh, 2);
    EXPECT_EQ(o.alignv, -1);
    EXPECT_FALSE(o.scalebig);
    EXPECT_TRUE(o.scalesmall);
    EXPECT_TRUE(o.scaleproportional);
    EXPECT_FALSE(o.p);
    // Without an entry the block has no picture element.
    EXPECT_FALSE(o.save({}).contains("<pict>"));
    // Another element changes nothing.
    o.open(parse(doc, "<csobject><alignh>7</alignh></csobject>"), {});
    // The value 7 sat in a block with a foreign root name, so the 2 read before must still be
    // there.
    EXPECT_EQ(o.alignh, 2);
}

} // namespace
