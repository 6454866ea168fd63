// A whole show drawn offscreen, one item of every kind, over the show template or an own
// layout, checked by the colours of its backgrounds, template shapes and content.

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "display/cDisplay.h"
#include "display/cPicture.h"
#include "show/cShow.h"
#include "slides/FakeMediaHosts.h"
#include "slides/SongFoilTestSupport.h"
#include "slides/cSCountdown.h"
#include "slides/cSLiedFolie.h"
#include "slides/cSMovieFolie.h"
#include "slides/cSPicture.h"
#include "slides/cSText.h"
#include "slides/cSTitle.h"
#include "slides/cSVorlContent.h"
#include "slides/csBackground.h"
#include "slides/csDrawRect.h"
#include "slides/csFileItem.h"
#include "slides/csPictFolder.h"
#include "support/FakeDisplayHosts.h"
#include "support/TestSupport.h"

namespace {

const QColor showBack(0, 0, 128);
const QColor itemBack(128, 0, 0);
const QColor templateRect(255, 255, 0);
const QColor layoutRect(255, 0, 255);

std::shared_ptr<csDrawRect> filledRect(double x, double y, QColor colour) {
    auto rect = std::make_shared<csDrawRect>();
    rect->x = x;
    rect->y = y;
    rect->width(10);
    rect->height(10);
    rect->fill = true;
    rect->colorFill = colour;
    rect->colorLine = colour;
    return rect;
}

// A shape in the top left corner, a title band and the content box from 10 % to 90 %.
void frame(cSVorlage& t, QColor rectColour, double rectX) {
    t.appendObject(filledRect(rectX, 0, rectColour));
    auto title = std::make_shared<cSTitle>();
    title->x = 20;
    title->width(60);
    title->height(10);
    title->farbe = Qt::white;
    title->size = 30;
    t.appendObject(title);
    auto content = std::make_shared<cSVorlContent>();
    content->x = 10;
    content->y = 20;
    content->width(80);
    content->height(70);
    content->farbe = Qt::white;
    content->size = 40;
    content->font = QStringLiteral("DejaVu Sans");
    t.appendObject(content);
}

cPicturePtr solid(QColor colour) {
    auto picture = std::make_shared<cPicture>();
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(colour);
    picture->pict(image);
    return picture;
}

cShowItemPtr renderedItemOf(cSObjectPtr object) {
    auto item = std::make_shared<cShowItem>();
    item->objects = {std::move(object)};
    return item;
}

struct ShowRender : ::testing::Test {
    QTemporaryDir folder;
    FakeFileOpener opener;
    cShow show;
    QImage image{200, 150, QImage::Format_RGB32};

    void SetUp() override {
        show.vorl->back->c = showBack;
        frame(*show.vorl, templateRect, 0);
    }

    void render(qint32 index, qint32 step, const std::function<void(cDisplay&)>& setUp = {}) {
        image.fill(Qt::gray);
        QPainter p(&image);
        cDisplay d(&p);
        if (setUp)
            setUp(d);
        show.items(index)->draw(d, image.width() / 100.0, image.height() / 100.0, show.vorl.get(),
                                step, true, false);
    }
    QColor at(int x, int y) const { return image.pixelColor(x, y); }
    // Pixels of the content box (20..180 × 30..135) that are not the background.
    int contentInk(QColor background) const {
        int n = 0;
        for (int y = 32; y < 133; ++y)
            for (int x = 22; x < 178; ++x)
                if (image.pixelColor(x, y) != background)
                    ++n;
        return n;
    }
};

TEST_F(ShowRender, EveryKindOfItemDrawsOverItsBackgroundAndTemplate) {
    auto picture = std::make_shared<cSPicture>();
    picture->p = solid(Qt::green);
    show.items_append(renderedItemOf(picture));

    ASSERT_TRUE(QDir(folder.path()).mkpath("Dias"));
    QImage slide(4, 4, QImage::Format_RGB32);
    slide.fill(Qt::red);
    ASSERT_TRUE(slide.save(folder.filePath("Dias/a.png")));
    slide.fill(Qt::white);
    ASSERT_TRUE(slide.save(folder.filePath("Dias/b.png")));
    auto slides = std::make_shared<csPictFolder>();
    slides->datei = folder.filePath("Dias");
    show.items_append(renderedItemOf(slides));

    auto text = std::make_shared<cSText>();
    text->text(QStringLiteral("Gnade sei mit euch"));
    auto textItem = renderedItemOf(text);
    textItem->background = std::make_shared<csBackground>();
    textItem->background->c = itemBack;
    show.items_append(textItem);

    auto countdownItem = renderedItemOf(std::make_shared<cSCountdown>());
    countdownItem->Layout = std::make_shared<cSVorlage>();
    countdownItem->Layout->back->c = Qt::darkGreen; // the show template's background wins
    frame(*countdownItem->Layout, layoutRect, 90);
    show.items_append(countdownItem);

    show.items_append(std::make_shared<cShowItem>()); // an empty rare

    const QString film = folder.filePath("film.mp4");
    TestSupport::writeFile(film, "kein echter Film");
    auto movie = std::make_shared<cSMovieFolie>();
    movie->movie = std::make_shared<csFileItem>();
    movie->movie->file(film);
    show.items_append(renderedItemOf(movie));

    const QString pdf = folder.filePath("Liedblatt.pdf");
    TestSupport::writeFile(pdf, "%PDF-1.4");
    auto linked = std::make_shared<csFileItem>();
    linked->file(pdf);
    show.items_append(renderedItemOf(linked));

    // Picture: stretched over the content box, the template's shape in its corner.
    render(0, 0);
    EXPECT_EQ(at(100, 80), QColor(Qt::green));
    EXPECT_EQ(at(5, 145), showBack);
    EXPECT_EQ(at(5, 5), templateRect);

    // Picture folder: its second picture at step 1.
    EXPECT_EQ(show.items(1)->gibAnzahlFolien(), 3);
    render(1, 1);
    EXPECT_EQ(at(100, 80), QColor(Qt::white));
    EXPECT_EQ(at(5, 145), showBack);

    // Text over the item's own background.
    render(2, 0);
    EXPECT_EQ(at(5, 145), itemBack);
    EXPECT_EQ(at(5, 5), templateRect);
    EXPECT_GT(contentInk(itemBack), 100);

    // Countdown in its own layout: the layout's shape, not the template's, over the show
    // template's background.
    render(3, 0);
    EXPECT_EQ(at(5, 5), showBack);
    EXPECT_EQ(at(195, 5), layoutRect);
    EXPECT_EQ(at(5, 145), showBack);
    EXPECT_GT(contentInk(showBack), 20); // the countdown's figures

    // The empty rare: background and shape, the boxes stay empty; so does every item's
    // empty last step.
    render(4, 0);
    EXPECT_EQ(contentInk(showBack), 0);
    EXPECT_EQ(at(5, 5), templateRect);
    render(2, 1);
    EXPECT_EQ(contentInk(itemBack), 0);

    // Movie: the output's player is laid over the content box; the picture is black under
    // it, as the player is until the movie's first picture.
    FakeMovieWindow output;
    render(5, 0, [&](cDisplay& d) { d.win = &output; });
    EXPECT_TRUE(output.player.visible);
    EXPECT_EQ(output.player.movie, film);
    EXPECT_EQ(output.player.bounds.topLeft(), QPoint(20, 30));
    EXPECT_EQ(output.player.bounds.width(), 160);
    EXPECT_GE(output.player.bounds.height(), 105); // the controller may add its bar
    EXPECT_EQ(at(100, 80), QColor(Qt::black));
    EXPECT_EQ(at(5, 145), showBack);

    // Linked file: its name in the content box of a preview; opened from the output.
    render(6, 0, [](cDisplay& d) { d.isPreview = true; });
    EXPECT_GT(contentInk(showBack), 100);
    EXPECT_TRUE(opener.opened.isEmpty());
    FakeTickClock clock;
    render(6, 0, [&](cDisplay& d) {
        d.setTickSource(clock.source());
        d.StartNewItem();
        show.items(6)->beginDisplay(d, show.vorl.get());
        clock.advanceTicks(60);
    });
    EXPECT_SOON(!opener.opened.isEmpty());
    EXPECT_EQ(opener.opened, QStringList{pdf});
}

TEST_F(ShowRender, SongFillsTheBoxesOfTheBuiltInTemplate) {
    cShow songShow;
    songShow.vorl->openCLStandardVorlage(4, QStringLiteral("DejaVu Sans"));
    songShow.vorl->back->c = showBack;
    auto song = makeSong({"Lobe den Herren"}, {{"1", "Lobe den Herren, den mächtigen König"}}, {0});
    song->Copyright = QStringLiteral("Joachim Neander 1680");
    song->buchhinweis.append(BuchhinweisRow{QStringLiteral("EG"), QStringLiteral("317")});
    songShow.items_append(renderedItemOf(std::make_shared<cSLiedFolie>(song)));

    image = QImage(400, 300, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QPainter p(&image);
    cDisplay d(&p);
    d.StartNewItem();
    songShow.items(0)->draw(d, 4, 3, songShow.vorl.get(), 0, true, false);
    p.end();
    // Ink in a band of the output, in per cent.
    auto ink = [&](double x0, double y0, double x1, double y1) {
        int n = 0;
        for (int y = int(y0 * 3); y < int(y1 * 3); ++y)
            for (int x = int(x0 * 4); x < int(x1 * 4); ++x)
                n += image.pixelColor(x, y) != showBack;
        return n;
    };
    EXPECT_EQ(image.pixelColor(2, 2), showBack);
    EXPECT_GT(ink(3, 3, 81, 12), 50);  // title
    EXPECT_GT(ink(81, 3, 97, 12), 10); // song book
    EXPECT_GT(ink(3, 15, 97, 88), 50); // strophe
    EXPECT_GT(ink(3, 88, 97, 97), 30); // copyright, within its 5 seconds
    EXPECT_EQ(ink(0, 0, 100, 3), 0);   // the margins stay empty
    EXPECT_EQ(ink(97, 0, 100, 100), 0);
}

} // namespace
