/*
 * Drives the chooser through a subclass that plays the host: it logs the events raised and decides
 * which background createBack hands over. A test loads an own background, a template's or neither,
 * changes the choice, then checks event order, menu entries and single pixels of a painted image.
 * usevl is checked after a render, so keep that order. The last two tests call static functions
 * with plain numbers.
 */
#include <QPainter>
#include <gtest/gtest.h>

#include "slides/BackgroundChoice.h"
#include "slides/cSPicture.h"
#include "slides/csBackground.h"
#include "support/PictureFolder.h"

namespace {

// A chooser whose host records its events and answers createBack with `offered`.
class RecordingChoice : public BackgroundChoice {
public:
    QStringList events;
    // Null unless a test sets it, and then createBack refuses by answering with no background.
    csBackgroundPtr offered;
    int repaints = 0;

    // The tests expect magenta from no paint step, so a pixel still magenta was not painted.
    QImage render(int W = 60, int H = 45) {
        QImage image(W, H, QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QPainter g(&image);
        paint(g, W, H);
        return image;
    }

protected:
    void repaintNow() override { ++repaints; }
    void raiseAktua() override { events << "aktua"; }
    csBackgroundPtr raiseCreateBack() override {
        events << "createBack";
        return offered;
    }
    void raiseClearBack() override { events << "clearBack"; }
};

csBackgroundPtr background(QColor c) {
    auto b = std::make_shared<csBackground>();
    b->c = c;
    return b;
}

QStringList captions(const BackgroundChoice& chooser) {
    QStringList out;
    for (const auto& item : chooser.menuItems())
        out << QStringLiteral("%1 %2").arg(item.tag).arg(item.caption);
    return out;
}

const QRgb choiceWhite = qRgb(255, 255, 255);

TEST(BackgroundChoice, TemplateBackgroundShowsCrossedUntilAColourMakesAnOwnOne) {
    RecordingChoice c;
    const auto vl = background(Qt::darkGreen);
    c.load(nullptr, vl);
    // In a square the diagonal from (1, 1) has equal x and y, so (20, 20) lies on the cross; (30,
    // 5) is clear of both diagonals and shows the plain colour.
    const QImage shown = c.render(45, 45);
    EXPECT_TRUE(c.usevl);
    EXPECT_EQ(shown.pixel(30, 5), QColor(Qt::darkGreen).rgb());
    EXPECT_EQ(shown.pixel(1, 1), choiceWhite);
    EXPECT_EQ(shown.pixel(20, 20), choiceWhite); // on the diagonal from (1, 1)
    EXPECT_EQ(captions(c), QStringList({"1 Farbe auswählen", "2 Bild auswählen"}));
    EXPECT_EQ(c.getColor(), QColor(Qt::darkGreen));
    EXPECT_TRUE(c.events.isEmpty()) << "load raises nothing";

    // The chooser keeps the very object the host hands over and recolours it, here from black to
    // red.
    c.offered = background(Qt::black);
    c.setColor(Qt::red);
    EXPECT_EQ(c.events, QStringList({"createBack", "aktua"}));
    EXPECT_EQ(c.getBack(), c.offered);
    EXPECT_EQ(c.getBack()->c, QColor(Qt::red));
    const QImage own = c.render(45, 45);
    EXPECT_FALSE(c.usevl);
    EXPECT_EQ(own.pixel(20, 20), QColor(Qt::red).rgb()) << "no cross on an own background";
    EXPECT_EQ(own.pixel(1, 1), choiceWhite);
    // The reset entry needs both an own background and a template; with one of them missing it is
    // left out.
    EXPECT_EQ(captions(c),
              QStringList({"1 Farbe auswählen", "2 Bild auswählen", "3 Auf Vorlage zurücksetzen"}));
    EXPECT_EQ(vl->c, QColor(Qt::darkGreen)) << "the template's background is never changed";
}

TEST(BackgroundChoice, ResetTellsTheHostAndShowsTheTemplateAgain) {
    RecordingChoice c;
    c.load(background(Qt::blue), background(Qt::yellow));
    c.render();
    c.resetToTemplate();
    EXPECT_EQ(c.events, QStringList({"clearBack", "aktua"}));
    EXPECT_FALSE(c.getBack());
    const QImage shown = c.render();
    EXPECT_TRUE(c.usevl);
    EXPECT_EQ(shown.pixel(30, 5), QColor(Qt::yellow).rgb());

    RecordingChoice noTemplate;
    noTemplate.load(background(Qt::blue), nullptr);
    // With no template to fall back on, the reset keeps the blue background and raises nothing.
    noTemplate.resetToTemplate();
    EXPECT_TRUE(noTemplate.events.isEmpty());
    EXPECT_TRUE(noTemplate.getBack());
    EXPECT_EQ(captions(noTemplate), QStringList({"1 Farbe auswählen", "2 Bild auswählen"}));
}

TEST(BackgroundChoice, ARefusedBackgroundDropsTheChoiceQuietly) {
    RecordingChoice c;
    // offered is still null, so both calls ask the host and end without aktua. A refusal is not
    // remembered: setPict asks again.
    c.setColor(Qt::red);
    c.setPict(std::make_shared<cPicture>());
    EXPECT_EQ(c.events, QStringList({"createBack", "createBack"}));
    EXPECT_FALSE(c.getBack());
    EXPECT_EQ(c.getColor(), QColor(Qt::black));
    const QImage nothing = c.render();
    EXPECT_EQ(nothing.pixel(30, 20), QColor(Qt::magenta).rgb()) << "nothing drawn at all";
}

TEST(BackgroundChoice, APictureKeepsTheColourAndAColourRemovesThePicture) {
    RecordingChoice c;
    const auto b = background(Qt::cyan);
    c.load(b);
    const auto entry = std::make_shared<cPicture>();
    // A background is already loaded, so b is changed in place and createBack is not raised. The
    // entry gets a new cSPicture at x 0, sized 100 by 100 per cent, the whole area.
    c.setPict(entry);
    ASSERT_TRUE(b->pic);
    EXPECT_EQ(b->pic->p, entry);
    EXPECT_EQ(b->pic->width(), 100);
    EXPECT_EQ(b->pic->height(), 100);
    EXPECT_EQ(b->pic->x, 0);
    EXPECT_EQ(b->c, QColor(Qt::cyan));
    // On a background that was already there, a new colour drops the picture; the host-made one
    // below keeps its own.
    c.setColor(Qt::red);
    EXPECT_FALSE(b->pic);
    EXPECT_EQ(b->c, QColor(Qt::red));
    EXPECT_EQ(c.events, QStringList({"aktua", "aktua"}));

    // A background the host makes for a colour keeps the picture it came with.
    RecordingChoice fresh;
    fresh.offered = background(Qt::black);
    fresh.offered->pic = std::make_shared<cSPicture>();
    fresh.setColor(Qt::green);
    EXPECT_TRUE(fresh.offered->pic);
    EXPECT_EQ(fresh.offered->c, QColor(Qt::green));
}

TEST(BackgroundChoice, PictureOnlyModeShowsACrossedBoxUntilAPictureIsChosen) {
    RecordingChoice c;
    c.selectPict = true;
    const QImage empty = c.render();
    EXPECT_EQ(empty.pixel(30, 5), qRgb(0, 0, 0));
    EXPECT_EQ(empty.pixel(1, 1), choiceWhite);
    // The last pixel of a 60 x 45 image is (59, 44), so the frame runs one pixel inside the edge
    // and (0, 0) stays black.
    EXPECT_EQ(empty.pixel(58, 43), choiceWhite);
    EXPECT_EQ(empty.pixel(58, 1), choiceWhite);
    EXPECT_EQ(empty.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(captions(c), QStringList({"2 Bild auswählen"}));

    auto entry = std::make_shared<cPicture>();
    QImage red(40, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    entry->pict(red);
    entry->isBibPict = true;
    // Picture-only mode takes the entry without asking the host for a background, so no createBack
    // is logged.
    c.setPict(entry);
    EXPECT_EQ(c.getPict(), entry);
    const QImage shown = c.render(); // 60 x 15 at (0, 15)
    // 40 x 10 grows by 1.5 to 60 x 15, leaving (45 - 15) / 2 = 15 rows above: row 20 hits the
    // picture, row 10 the black ground.
    EXPECT_EQ(shown.pixel(30, 20), QColor(Qt::red).rgb());
    EXPECT_EQ(shown.pixel(1, 1), qRgb(0, 0, 0)) << "no frame around a picture";
    EXPECT_EQ(shown.pixel(30, 10), qRgb(0, 0, 0));

    c.setPict(nullptr);
    EXPECT_FALSE(c.getPict());
    EXPECT_EQ(c.events, QStringList({"aktua", "aktua"}));
    EXPECT_EQ(c.render().pixel(1, 1), choiceWhite);
}

TEST_F(PictureFolder, ABackgroundPictureThatCannotBeFoundShowsTheNotFoundImage) {
    RecordingChoice c;
    const auto b = background(Qt::blue);
    b->pic = std::make_shared<cSPicture>();
    b->pic->p = std::make_shared<cPicture>();
    b->pic->p->name = "fehlt.png";
    c.load(b);
    const QImage shown = c.render(133, 100);
    int changed = 0;
    // Three pixels are left out along each edge so that the white frame is not counted.
    for (int y = 3; y < 97; ++y)
        for (int x = 3; x < 130; ++x)
            changed += shown.pixel(x, y) != QColor(Qt::blue).rgb();
    EXPECT_GT(changed, 50) << "the not-found picture lies over the colour";
}

TEST(BackgroundChoice, OnlyAReleaseStrictlyInsideOpensTheChooser) {
    // The rule is 0 < x < 60 and 0 < y < 45, so (59, 44) still opens while x = 60 or y = 0 does
    // not.
    const struct {
        int x, y;
        bool opens;
    } cases[] = {{1, 1, true},   {0, 5, false},  {5, 0, false}, {59, 44, true},
                 {60, 5, false}, {5, 45, false}, {-1, 5, false}};
    for (const auto& c : cases)
        EXPECT_EQ(BackgroundChoice::opensOnRelease(c.x, c.y, 60, 45), c.opens) << c.x << "," << c.y;
}

TEST(BackgroundChoice, PicturesFitCentredWithRoundedSizes) {
    // The tighter side sets the scale. For 10 x 40 that is 45 / 40: the width 11.25 becomes 11,
    // and the left edge (60 - 11) / 2 = 24.5 becomes 24. A picture of width 0 gives an empty
    // rectangle.
    const struct {
        int W, H, pw, ph;
        QRect expected;
    } cases[] = {{60, 45, 40, 10, {0, 15, 60, 15}},
                 {60, 45, 10, 40, {24, 0, 11, 45}},
                 {133, 100, 133, 100, {0, 0, 133, 100}},
                 {60, 45, 0, 10, {}}};
    for (const auto& c : cases)
        EXPECT_EQ(BackgroundChoice::fitCentred(c.W, c.H, c.pw, c.ph), c.expected) << c.pw;
}

} // namespace
