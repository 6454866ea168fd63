/*
 * Checks how a background draws, saves, reads and copies itself. Drawing goes to a surface
 * prefilled with another colour, so pixels left alone can be told apart. A background paints
 * either its colour or its picture, and the picture goes to the background layer. For the file
 * format, saved text is parsed and opened again, and a second save has to give the same text.
 */
#include <QDomDocument>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "display/cDisplay.h"
#include "slides/cSPicture.h"
#include "slides/csBackground.h"
#include "support/DomParse.h"
#include "support/FakeDialogs.h"
#include "support/PictureFolder.h"

namespace {

// Draws the background on a surface of 200 × 100 first filled with `before`.
QImage render(csBackground& b, const QColor& before = Qt::blue) {
    QImage img(200, 100, QImage::Format_RGB32);
    img.fill(before);
    QPainter g(&img);
    cDisplay d(&g);
    // 2 and 1 are pixels per per cent across and down, so 100 x 100 per cent cover the 200 x 100
    // surface.
    b.draw(d, 2, 1);
    return img;
}

std::shared_ptr<cSPicture> leftHalf(const cPicturePtr& entry) {
    auto pic = std::make_shared<cSPicture>();
    // At 2 and 1 pixels per per cent this makes 100 x 100 pixels from the left edge.
    pic->realwidth = 50;
    pic->realheight = 100;
    pic->p = entry;
    return pic;
}

TEST(Background, ColourFillsTheWholeTarget) {
    // A new background is black, and the blue prefill proves that the black was really painted.
    csBackground b;
    QImage img = render(b);
    EXPECT_EQ(img.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(199, 99), qRgb(0, 0, 0));
    EXPECT_EQ(b.save({}), "<csbackground>\n<backcolor>0,0,0</backcolor>\n</csbackground>\n");

    b.c = QColor(255, 128, 0);
    img = render(b);
    EXPECT_EQ(img.pixel(0, 0), qRgb(255, 128, 0));
    EXPECT_EQ(img.pixel(199, 99), qRgb(255, 128, 0));
    const QString block = b.save({});
    EXPECT_EQ(block, "<csbackground>\n<backcolor>255,128,0</backcolor>\n</csbackground>\n");
    QDomDocument doc;
    csBackground back;
    back.open(parse(doc, block), {});
    EXPECT_EQ(back.c, QColor(255, 128, 0));
    EXPECT_FALSE(back.pic);
}

TEST(Background, PictureDrawsIntoTheBackgroundLayerAndLeavesTheRestAlone) {
    QImage red(10, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    auto entry = std::make_shared<cPicture>();
    entry->pict(red);
    csBackground b;
    b.c = QColor(0, 255, 0);
    b.pic = leftHalf(entry);
    const QImage img = render(b); // 100 × 100 stretched over the left half
    EXPECT_EQ(img.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(99, 99), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(100, 0), qRgb(0, 0, 255)); // the colour is not painted
    EXPECT_EQ(img.pixel(199, 99), qRgb(0, 0, 255));

    // The picture reaches the background layer even when the layers are two painters.
    QImage back(200, 100, QImage::Format_RGB32);
    back.fill(Qt::white);
    QImage front = back;
    {
        // The inner block ends both painters before the images are read.
        QPainter gb(&back);
        QPainter gf(&front);
        cDisplay d;
        d.background = &gb;
        d.foreground = &gf;
        b.draw(d, 2, 1);
        EXPECT_EQ(d.background, &gb); // the target itself is not changed
    }
    EXPECT_EQ(back.pixel(50, 50), qRgb(255, 0, 0));
    // With one painter for both layers, a picture drawn into the foreground would look the same;
    // the white pixel here rules that out.
    EXPECT_EQ(front.pixel(50, 50), qRgb(255, 255, 255));
}

TEST_F(PictureFolder, BackgroundBlockRoundTripsPictureColourAndUnknownElements) {
    writeImage(pictures("Himmel.png"), 4, 4, Qt::cyan);
    auto entry = std::make_shared<cPicture>();
    entry->name = "Himmel.png";
    ASSERT_TRUE(entry->open());
    csBackground b;
    b.c = QColor(10, 20, 30);
    b.pic = leftHalf(entry);
    // xmladd holds elements the reader does not know, as text; save writes them after the known
    // children.
    b.xmladd << "<verlauf a=\"1\">oben</verlauf>";
    const QString first = b.save("/tmp/v.chvl");
    EXPECT_TRUE(first.startsWith("<csbackground>\n<backcolor>10,20,30</backcolor>\n<pict>\n"
                                 "<cspicture>\n"));
    EXPECT_TRUE(first.endsWith("</cspicture>\n</pict>\n<verlauf a=\"1\">oben</verlauf>\n"
                               "</csbackground>\n"));

    QDomDocument doc;
    csBackground back;
    back.open(parse(doc, first), "/tmp/v.chvl");
    // open takes the children it reads out of the tree, unknown ones included, so the element ends
    // up empty.
    EXPECT_FALSE(doc.documentElement().hasChildNodes());
    EXPECT_EQ(back.c, QColor(10, 20, 30));
    ASSERT_TRUE(back.pic && back.pic->p);
    EXPECT_DOUBLE_EQ(back.pic->realwidth, 50);
    EXPECT_EQ(back.save("/tmp/v.chvl"), first);
    EXPECT_EQ(render(back).pixel(10, 10), QColor(Qt::cyan).rgb());
    EXPECT_TRUE(FakeDialogs::instance().errors.isEmpty());

    // The children in another order read the same.
    const int pictAt = first.indexOf("<pict>");
    const int keptAt = first.indexOf("<verlauf");
    // The first mid cuts out just the pict block; mid(keptAt) brings the unknown element together
    // with the closing tag. save writes in a fixed order, so the result equals first again.
    const QString reordered = "<csbackground>\n" + first.mid(pictAt, keptAt - pictAt) +
                              "<backcolor>10,20,30</backcolor>\n" + first.mid(keptAt);
    csBackground other;
    other.open(parse(doc, reordered), "/tmp/v.chvl");
    EXPECT_EQ(other.save("/tmp/v.chvl"), first);
}

TEST(Background, ReaderIgnoresOtherElementsAndKeepsFieldsWithoutElements) {
    csBackground b;
    b.c = QColor(1, 2, 3);
    QDomDocument doc;
    // Neither a foreign root, even with a backcolor inside, nor a null element touches the fields.
    b.open(parse(doc, "<cspicture><backcolor>9,9,9</backcolor></cspicture>"), {});
    b.open(QDomElement(), {});
    EXPECT_EQ(b.c, QColor(1, 2, 3));
    b.open(parse(doc, "<CSBackground><BackColor></BackColor></CSBackground>"), {});
    EXPECT_EQ(b.c, QColor(1, 2, 3));
    // A part that is no number and a missing part both count as 0, so 7,x becomes (7, 0, 0). An
    // empty pict element still creates the picture object.
    b.open(parse(doc, "<csbackground><backcolor>7,x</backcolor><pict/></csbackground>"), {});
    EXPECT_EQ(b.c, QColor(7, 0, 0));
    ASSERT_TRUE(b.pic); // a picture object without an entry
    EXPECT_FALSE(b.pic->p);
}

TEST(Background, CopyHasItsOwnPictureObjectSharingTheEntry) {
    auto entry = std::make_shared<cPicture>();
    csBackground b;
    b.c = QColor(4, 5, 6);
    b.pic = leftHalf(entry);
    b.xmladd << "<x/>";
    // Position and size belong to each copy, the entry is shared, and the kept elements stay
    // behind.
    const csBackgroundPtr c = b.copy();
    EXPECT_EQ(c->c, QColor(4, 5, 6));
    ASSERT_TRUE(c->pic);
    EXPECT_NE(c->pic, b.pic);
    EXPECT_EQ(c->pic->p, entry);
    c->pic->x = 30;
    EXPECT_DOUBLE_EQ(b.pic->x, 0);
    EXPECT_TRUE(c->xmladd.isEmpty());
    EXPECT_FALSE(csBackground().copy()->pic);
}

} // namespace
