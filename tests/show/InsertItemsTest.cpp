/*
 * Checks the show items that InsertItems builds from a folder, a template, a file, a countdown, a
 * picture or a movie. The tests call a builder, cast the item's first object to the expected slide
 * class where there is one, and compare its fields. Two helpers serve them: expectFullSizeLayout
 * checks items that bring their own layout, and templateWithExtras supplies the template for the
 * text and empty items. A null Layout is expected where the item brings none of its own.
 */
#include <gtest/gtest.h>

#include "display/cPicture.h"
#include "show/InsertItems.h"
#include "show/cSVorlage.h"
#include "show/cShowItem.h"
#include "slides/cSCountdown.h"
#include "slides/cSDrawLine.h"
#include "slides/cSMovieFolie.h"
#include "slides/cSPicture.h"
#include "slides/cSText.h"
#include "slides/cSTitle.h"
#include "slides/cSVorlContent.h"
#include "slides/csBackground.h"
#include "slides/csFileItem.h"
#include "slides/csPictFolder.h"

namespace {

// The layout's one object is a content placeholder over the whole output.
void expectFullSizeLayout(const cShowItem& item) {
    // A failed ASSERT returns from this helper only; the calling test runs on.
    ASSERT_TRUE(item.Layout);
    ASSERT_EQ(item.Layout->objects.size(), 1);
    auto* content = dynamic_cast<cSVorlContent*>(item.Layout->objects[0].get());
    ASSERT_TRUE(content);
    EXPECT_EQ(content->x, 0);
    EXPECT_EQ(content->y, 0);
    // Positions and sizes are percentages of the output, so 0, 0, 100, 100 covers it.
    EXPECT_EQ(content->width(), 100);
    EXPECT_EQ(content->height(), 100);
}

// Title, content, line and picture, in that order; the content at 10, 20, 80 x 60.
std::shared_ptr<cSVorlage> templateWithExtras() {
    // The order counts: EmptyRareSharesTheTemplatesOwnObjects looks up the line at index 2 and the
    // picture at index 3.
    auto t = std::make_shared<cSVorlage>();
    t->appendObject(std::make_shared<cSTitle>());
    auto content = std::make_shared<cSVorlContent>();
    content->x = 10;
    content->y = 20;
    content->width(80);
    content->height(60);
    content->size = 37;
    content->bold = true;
    // A text made from this placeholder must not take over its name; the text test expects "Ohne
    // Titel" instead.
    content->itemname = QStringLiteral("Inhalt");
    t->appendObject(content);
    t->appendObject(std::make_shared<cSDrawLine>());
    t->appendObject(std::make_shared<cSPicture>());
    return t;
}

} // namespace

TEST(InsertItems, SlideShowOfAFolderFillsTheOutput) {
    const auto item = InsertItems::pictFolder(QStringLiteral("/bilder/Urlaub"));
    ASSERT_EQ(item->objects.size(), 1);
    auto* slides = dynamic_cast<csPictFolder*>(item->objects[0].get());
    ASSERT_TRUE(slides);
    EXPECT_EQ(slides->datei, QStringLiteral("/bilder/Urlaub"));
    EXPECT_TRUE(slides->scaleproportional && slides->scalesmall && slides->scalebig);
    EXPECT_TRUE(item->name.isEmpty());
    expectFullSizeLayout(*item);
}

TEST(InsertItems, TextRareTakesTheContentPlaceholdersStyleAndBox) {
    const auto templ = templateWithExtras();
    const auto item = InsertItems::textRare(templ.get());
    // value(0) gives a null pointer for an empty list, where operator[] would be out of range, so
    // a missing object ends in the failed assertion below.
    auto* text = dynamic_cast<cSText*>(item->objects.value(0).get());
    ASSERT_TRUE(text);
    EXPECT_EQ(QRectF(text->x, text->y, text->width(), text->height()), QRectF(10, 20, 80, 60));
    EXPECT_EQ(text->size, 37);
    EXPECT_TRUE(text->bold);
    EXPECT_EQ(text->itemname, QStringLiteral("Ohne Titel"));

    // Without a content placeholder: a new text's box and style.
    cSVorlage bare;
    const auto plain = InsertItems::textRare(&bare);
    auto* fresh = dynamic_cast<cSText*>(plain->objects.value(0).get());
    ASSERT_TRUE(fresh);
    EXPECT_EQ(QRectF(fresh->x, fresh->y, fresh->width(), fresh->height()), QRectF());
    // Compared with a default-made cSText rather than a number, so a changed default size does not
    // break the test.
    EXPECT_EQ(fresh->size, cSText().size);
    EXPECT_FALSE(plain->Layout);
    EXPECT_EQ(plain->gibName(), QStringLiteral("Ohne Titel"));
}

TEST(InsertItems, LinkedFileOpensInPowerPointByItsExtension) {
    struct Case {
        const char* file;
        bool inPowerPoint;
    };
    // Upper-case PPT counts like lower case. pps counts while ppsx does not, so matching just the
    // start of the extension would fail.
    for (const Case& c : {Case{"/d/Predigt.PPT", true},
                          {"/d/Predigt.pptx", true},
                          {"/d/Predigt.pps", true},
                          {"/d/Predigt.ppsx", false},
                          {"/d/Bild.jpg", false},
                          {"/d/Liesmich", false}}) {
        SCOPED_TRACE(c.file);
        const auto item = InsertItems::fileItem(QString::fromUtf8(c.file));
        auto* link = dynamic_cast<csFileItem*>(item->objects.value(0).get());
        ASSERT_TRUE(link);
        EXPECT_EQ(link->file(), QString::fromUtf8(c.file));
        EXPECT_EQ(link->openinPPT, c.inPowerPoint);
        EXPECT_TRUE(link->hideShowWin);
    }
}

TEST(InsertItems, CountdownLastsTenSeconds) {
    const auto item = InsertItems::countdown();
    auto* count = dynamic_cast<cSCountdown*>(item->objects.value(0).get());
    ASSERT_TRUE(count);
    // The total time is in milliseconds: 10000 / 1000 = 10 seconds.
    EXPECT_EQ(count->gesamtzeit, 10000);
    EXPECT_EQ(item->name, QStringLiteral("Countdown"));
    // The label sits on the item; the countdown object's own name stays empty.
    EXPECT_TRUE(count->itemname.isEmpty());
}

// The empty rare shares the template's line and picture; placeholders stay behind.
TEST(InsertItems, EmptyRareSharesTheTemplatesOwnObjects) {
    const auto templ = templateWithExtras();
    const auto item = InsertItems::emptyRare(templ.get());
    EXPECT_TRUE(item->objects.isEmpty());
    EXPECT_EQ(item->name, QStringLiteral("Leere Folie"));
    ASSERT_TRUE(item->Layout);
    ASSERT_EQ(item->Layout->objects.size(), 2);
    // Equal shared pointers mean the same object, not a copy, so a change to the template's line
    // also reaches this item. Leaving out title and content moves index 2 to 0 and 3 to 1.
    EXPECT_EQ(item->Layout->objects[0], templ->objects[2]);
    EXPECT_EQ(item->Layout->objects[1], templ->objects[3]);
}

TEST(InsertItems, PictureByItsSizeChoice) {
    // An empty picture is enough, since only the identity of the pointer is checked.
    const auto p = std::make_shared<cPicture>();
    struct Case {
        InsertItems::PictureSize size;
        bool ownLayout, blackBackground, proportional;
    };
    using S = InsertItems::PictureSize;
    // Only FillScreen expects a black background, and it alone drops proportional scaling; only
    // ContentArea goes without a layout. The object's own box is the full 100 x 100 in all three
    // cases.
    for (const Case& c : {Case{S::FillScreen, true, true, false},
                          {S::MaximumSize, true, false, true},
                          {S::ContentArea, false, false, true}}) {
        SCOPED_TRACE(int(c.size));
        const auto item = InsertItems::picture(p, c.size);
        ASSERT_EQ(item->objects.size(), 1);
        auto* pic = dynamic_cast<cSPicture*>(item->objects[0].get());
        ASSERT_TRUE(pic);
        EXPECT_EQ(pic->p, p);
        EXPECT_EQ(QRectF(pic->x, pic->y, pic->width(), pic->height()), QRectF(0, 0, 100, 100));
        EXPECT_EQ(pic->scaleproportional, c.proportional);
        EXPECT_TRUE(pic->scalesmall && pic->scalebig);
        if (c.ownLayout) {
            expectFullSizeLayout(*item);
        } else {
            EXPECT_FALSE(item->Layout);
        }
        // Fatal, because the colour check below dereferences the background when one is expected.
        ASSERT_EQ(bool(item->background), c.blackBackground);
        if (c.blackBackground) {
            EXPECT_EQ(item->background->c, QColor(Qt::black));
        }
        EXPECT_TRUE(item->name.isEmpty());
    }
}

TEST(InsertItems, MovieWithOrWithoutTheWholeOutput) {
    const auto own = InsertItems::movie(QStringLiteral("/f/clip.mp4"), "clip.mp4", true);
    auto* film = dynamic_cast<cSMovieFolie*>(own->objects.value(0).get());
    // The && stops before film->movie is read on a null film; the lines below dereference both.
    ASSERT_TRUE(film && film->movie);
    EXPECT_EQ(film->movie->file(), QStringLiteral("/f/clip.mp4"));
    EXPECT_EQ(own->gibName(), QStringLiteral("clip.mp4"));
    // Unlike a linked file from fileItem, a movie leaves hideShowWin off.
    EXPECT_FALSE(film->movie->openinPPT || film->movie->hideShowWin);
    expectFullSizeLayout(*own);
    // The last argument decides on the layout: true brings the full-size one, false none.
    EXPECT_FALSE(InsertItems::movie(QStringLiteral("/f/clip.mp4"), "clip.mp4", false)->Layout);
}
