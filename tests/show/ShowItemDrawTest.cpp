/*
 * Draws show items onto small in-memory images and checks two things: a sampled pixel tells whose
 * background was painted, and a shared call log tells which objects were drawn, in what order and
 * for which step. The item settles on a template, paints a background, then has the template's
 * objects drawn, with its own contents filling the placeholders. The fakes append to the log, so
 * it has to be emptied between draws that are compared separately.
 */
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "ShowFakes.h"
#include "display/cDisplay.h"
#include "show/cSVorlage.h"
#include "show/cShowItem.h"
#include "slides/FakeMediaHosts.h"
#include "slides/csBackground.h"
#include "support/FakeDisplayHosts.h"

namespace {

// A template of a shape under a placeholder named after the template.
cSVorlagePtr makeTemplate(const QString& tag, QColor colour, const CallLogPtr& log) {
    // The shape goes in before the box, and the expected logs rely on that order. The colour lets
    // a single pixel name the template a background came from.
    auto t = std::make_shared<cSVorlage>();
    t->back->c = colour;
    t->appendObject(std::make_shared<RecordingShape>(tag + "-shape", log));
    t->appendObject(std::make_shared<RecordingBox>(tag + "-box", log));
    return t;
}

// Fixture with one item and a red show template. The log is declared ahead of the template because
// members are initialised in declaration order and makeTemplate already hands the log on.
struct ItemDraw : ::testing::Test {
    CallLogPtr log = std::make_shared<CallLog>();
    QImage image{100, 100, QImage::Format_RGB32};
    cShowItem item;
    cSVorlagePtr showTemplate = makeTemplate("show", Qt::red, log);

    QColor drawn(cSVorlage* t, qint32 step, bool drawObjects = true, bool preview = false) {
        // Neither template nor background uses gray, so a gray pixel afterwards means nothing was
        // painted.
        image.fill(Qt::gray);
        QPainter p(&image);
        cDisplay d(&p);
        item.draw(d, 1, 1, t, step, drawObjects, preview);
        p.end();
        return image.pixelColor(50, 50);
    }
};

// Two choices are made separately. Objects come from the item's own layout, else from the show
// template. The background is the item's own, else the show template's, else the layout's, so a
// blue layout over a red show template gives own-shape on red. An own background without any
// template is not painted.
TEST_F(ItemDraw, BackgroundAndTemplatePrecedence) {
    item.objects = {std::make_shared<RecordingContent>("c", 1, log)};
    const auto own = makeTemplate("own", Qt::blue, log);
    auto ownBack = std::make_shared<csBackground>();
    ownBack->c = Qt::green;
    struct Case {
        const char* what;
        bool withLayout;
        bool withBack;
        bool withShowTemplate;
        QColor background;
        QStringList calls;
    };
    const Case cases[] = {
        {"nothing without any template", false, true, false, Qt::gray, {}},
        {"show template",
         false,
         false,
         true,
         Qt::red,
         {"show-shape plain 1 1", "c draw show-box step 0 stp 0 pv 0"}},
        {"own background over the show template",
         false,
         true,
         true,
         Qt::green,
         {"show-shape plain 1 1", "c draw show-box step 0 stp 0 pv 0"}},
        {"own layout and background",
         true,
         true,
         true,
         Qt::green,
         {"own-shape plain 1 1", "c draw own-box step 0 stp 0 pv 0"}},
        {"own layout over the show template's background",
         true,
         false,
         true,
         Qt::red,
         {"own-shape plain 1 1", "c draw own-box step 0 stp 0 pv 0"}},
        {"own layout alone",
         true,
         false,
         false,
         Qt::blue,
         {"own-shape plain 1 1", "c draw own-box step 0 stp 0 pv 0"}},
    };
    for (const Case& c : cases) {
        log->calls.clear();
        item.Layout = c.withLayout ? own : nullptr;
        item.background = c.withBack ? ownBack : nullptr;
        EXPECT_EQ(drawn(c.withShowTemplate ? showTemplate.get() : nullptr, 0), c.background)
            << c.what;
        EXPECT_EQ(log->calls, c.calls) << c.what;
    }
}

TEST_F(ItemDraw, WithoutObjectsOnlyTheBackground) {
    item.objects = {std::make_shared<RecordingContent>("c", 1, log)};
    EXPECT_EQ(drawn(showTemplate.get(), 0, false), QColor(Qt::red));
    EXPECT_TRUE(log->calls.isEmpty());
}

TEST_F(ItemDraw, StepsGoToTheObjectHoldingThemAndTheEmptyStepCleansUp) {
    // Steps run through the contents in order: lied holds 0 to 2, null holds none, bild holds 3,
    // and 4 is the empty one. The logged stp is the first step of the chosen object, so step 3
    // reaches bild with stp 3.
    item.objects = {std::make_shared<RecordingContent>("lied", 3, log),
                    std::make_shared<RecordingContent>("null", 0, log),
                    std::make_shared<RecordingContent>("bild", 1, log)};
    item.vorschauanzeige = -1;
    // With a second placeholder the same content is drawn twice, and the clean-up at step 4 has to
    // bear being repeated.
    showTemplate->appendObject(std::make_shared<RecordingBox>("second-box", log));
    FakeMovieWindow win, winVorb;
    // The output's player shows a movie; the preparation window's is hidden.
    win.player.setMovie("film.mp4");
    win.player.movieID = 4;
    win.player.visible = true;
    win.player.playing = true;
    winVorb.player.movieID = 5;
    FakeDisplayTimer redraw;
    redraw.active = true;
    auto drawStep = [&](qint32 step) {
        log->calls.clear();
        QPainter p(&image);
        cDisplay d(&p);
        d.win = &win;
        d.winVorb = &winVorb;
        d.tiAutoupdate = &redraw;
        // Set again ahead of each draw, so its value afterwards tells about this draw alone.
        item.initTimer = true;
        item.draw(d, 2, 3, showTemplate.get(), step, true, false);
    };
    drawStep(2);
    EXPECT_EQ(log->calls,
              (QStringList{"show-shape plain 2 3", "lied draw show-box step 2 stp 0 pv -1",
                           "lied draw second-box step 2 stp 0 pv -1"}));
    EXPECT_FALSE(item.initTimer);
    drawStep(3);
    EXPECT_EQ(log->calls,
              (QStringList{"show-shape plain 2 3", "bild draw show-box step 3 stp 3 pv -1",
                           "bild draw second-box step 3 stp 3 pv -1"}));
    EXPECT_TRUE(win.player.visible);
    EXPECT_TRUE(redraw.active);

    // The empty last step: placeholders stay empty, the clean-up runs once per placeholder.
    drawStep(4);
    EXPECT_EQ(log->calls, QStringList{"show-shape plain 2 3"});
    EXPECT_FALSE(win.player.visible);
    EXPECT_FALSE(win.player.playing);
    EXPECT_EQ(win.player.movie, QString());
    EXPECT_EQ(win.player.movieID, 0);
    EXPECT_EQ(winVorb.player.movieID, 5); // an invisible player is left alone
    EXPECT_EQ(winVorb.player.loads, 0);
    EXPECT_FALSE(redraw.active);

    // A negative step: background and plain objects, no clean-up.
    redraw.active = true;
    drawStep(-1);
    EXPECT_EQ(log->calls, QStringList{"show-shape plain 2 3"});
    EXPECT_TRUE(redraw.active);
    EXPECT_TRUE(item.initTimer);
}

TEST_F(ItemDraw, PreviewDrawsTheContentsPreviewAndTheTemplatesPlainDraw) {
    item.objects = {std::make_shared<RecordingContent>("c", 2, log)};
    QPainter p(&image);
    cDisplay d(&p);
    item.drawPreview(d, 1, 1, showTemplate.get(), 1, true);
    EXPECT_EQ(log->calls, (QStringList{"show-shape plain 1 1", "c preview show-box step 1 stp 0"}));
}

// Given a template, the steps from 0 to the total minus one are filled: contents of 3 and 1 steps
// fill 0 to 3, so 4 and -1 are empty. An item without contents still has step 0 as a filled one.
TEST(ItemDrawIsEmpty, DependsOnTheContentStepsOnly) {
    auto log = std::make_shared<CallLog>();
    cShowItem item;
    cSVorlage bare; // no placeholder at all
    EXPECT_FALSE(item.drawIsEmpty(0, &bare));
    EXPECT_TRUE(item.drawIsEmpty(1, &bare));
    EXPECT_TRUE(item.drawIsEmpty(-1, &bare));
    item.objects = {std::make_shared<RecordingContent>("a", 3, log),
                    std::make_shared<RecordingContent>("b", 1, log)};
    for (qint32 step = 0; step < 4; ++step)
        EXPECT_FALSE(item.drawIsEmpty(step, &bare)) << step;
    EXPECT_TRUE(item.drawIsEmpty(4, &bare));
    EXPECT_TRUE(item.drawIsEmpty(-1, &bare));
    // Without any template no step is reported as empty, not even -1 or 9.
    for (qint32 step : {-1, 0, 4, 9})
        EXPECT_FALSE(item.drawIsEmpty(step, nullptr)) << step;
    item.Layout = std::make_shared<cSVorlage>();
    EXPECT_TRUE(item.drawIsEmpty(4, nullptr));
}

TEST(TemplatePreview, DrawsBackgroundAndEveryObjectsPlainPreview) {
    auto log = std::make_shared<CallLog>();
    auto t = makeTemplate("t", Qt::blue, log);
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QPainter p(&image);
    cDisplay d(&p);
    // Called on the template itself, the shape logs plainpreview, not the plain draw it gets
    // through the item's drawPreview.
    t->drawPreview(d, 0.4, 0.4, nullptr, 3, false);
    p.end();
    EXPECT_EQ(image.pixelColor(30, 30), QColor(Qt::blue));
    EXPECT_EQ(log->calls, QStringList{"t-shape plainpreview"}); // the box draws its word
}

} // namespace
