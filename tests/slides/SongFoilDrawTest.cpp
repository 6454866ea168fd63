#include <QImage>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>

#include "display/cDisplay.h"
#include "display/cShowDrawParams.h"
#include "prefs/prefs.h"
#include "slides/SongFoilTestSupport.h"
#include "slides/cSBook.h"
#include "slides/cSCopyright.h"
#include "slides/cSLiedFolie.h"
#include "slides/cSText.h"
#include "slides/cSTitle.h"
#include "slides/cSVorlContent.h"
#include "song/FontTextMeasurer.h"
#include "support/FakeDisplayHosts.h"
#include "support/TestSupport.h"

namespace {

// A target of w × h pixels on a transparent image; the item began at the clock's time.
struct Target {
    Target(int w, int h) : image(w, h, QImage::Format_ARGB32_Premultiplied) {
        image.fill(Qt::transparent);
        painter.begin(&image);
        display.foreground = &painter;
        display.background = &painter;
        display.setTickSource(clock.source());
        display.StartNewItem();
    }
    double fx() const { return image.width() / 100.0; }
    double fy() const { return image.height() / 100.0; }
    bool draw(cSLiedFolie& f, cSObject* box, qint32 step, qint32 preview = 0) {
        cShowDrawParams params;
        params.drawPreview = preview;
        return f.draw(display, fx(), fy(), box, step, &params);
    }
    QImage finished() {
        if (painter.isActive())
            painter.end();
        return image;
    }
    // The bounding box of every painted pixel.
    QRect ink() { return TestSupport::inkBounds(finished(), 0); }

    FakeTickClock clock;
    QImage image;
    QPainter painter;
    cDisplay display;
};

void styleBox(cSOneStyleText& box, double x, double y, double w, double h, qint32 size) {
    box.font = QStringLiteral("DejaVu Sans");
    box.farbe = Qt::white;
    box.x = x;
    box.y = y;
    box.realwidth = w;
    box.realheight = h;
    box.size = size;
}

QString strophe(int n, int lines) {
    const QStringList words = {QStringLiteral("Großer Gott, wir loben dich,"),
                               QStringLiteral("Herr, wir preisen deine Stärke;"),
                               QStringLiteral("vor dir neigt die Erde sich"),
                               QStringLiteral("und bewundert deine Werke."),
                               QStringLiteral("Wie du warst vor aller Zeit,"),
                               QStringLiteral("so bleibst du in Ewigkeit.")};
    QStringList text;
    for (int i = 0; i < lines; ++i)
        text.append(words[(n + i) % words.size()]);
    return text.join(u'\n');
}

// Six strophes of six lines, sung in order, with title, copyright and two book entries.
cFoliePtr sixStrophes() {
    QList<std::pair<QString, QString>> strophen;
    for (int i = 0; i < 6; ++i)
        strophen.append({QString::number(i + 1), strophe(i, 6)});
    auto song = makeSong({QStringLiteral("Großer Gott, wir loben dich"), QStringLiteral("Te Deum")},
                         strophen, {0, 1, 2, 3, 4, 5});
    song->Copyright = QStringLiteral("Text: Ignaz Franz 1771");
    song->buchhinweis = {{QStringLiteral("Gotteslob"), QStringLiteral("380"), {}},
                         {QStringLiteral("EG"), QStringLiteral("331"), {}}};
    return song;
}

// The four boxes of a standard song template.
struct Template {
    Template() {
        styleBox(title, 5, 3, 90, 10, 40);
        styleBox(content, 5, 15, 90, 70, 40);
        styleBox(copyright, 5, 88, 60, 5, 14);
        styleBox(book, 70, 88, 25, 10, 14);
        copyright.einblendezeit = -1;
    }
    cSTitle title;
    cSVorlContent content;
    cSCopyright copyright;
    cSBook book;
};

// The pixels a box covers, its fractional edges widened to whole pixels.
QRect pixelRect(const cSObject& box, const Target& t) {
    const int left = int(std::floor(box.x * t.fx()));
    const int top = int(std::floor(box.y * t.fy()));
    const int right = int(std::ceil((box.x + box.realwidth) * t.fx()));
    const int bottom = int(std::ceil((box.y + box.realheight) * t.fy()));
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

// Whether every painted pixel lies in the box, widened by the outline and, sideways, by the
// one pixel that the antialiased edge of a line's first letter may take left of its start.
testing::AssertionResult inkInside(Target& t, const cSObject& box, qint32 outline) {
    const QRect ink = t.ink();
    const qint32 m = outline + 1;
    const QRect allowed = pixelRect(box, t).adjusted(-m, -outline, m, outline);
    if (ink.isNull() || allowed.contains(ink))
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "ink " << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height()
           << " outside " << allowed.x() << "," << allowed.y() << " " << allowed.width() << "x"
           << allowed.height();
}

// Two renders of the same text: Qt may antialias a glyph drawn for the first time slightly
// differently from its cached form, so compare with a small tolerance per pixel.
testing::AssertionResult nearlySame(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return testing::AssertionFailure() << "sizes differ";
    for (int y = 0; y < a.height(); ++y) {
        const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (pa[x] == pb[x])
                continue;
            if (qAbs(qAlpha(pa[x]) - qAlpha(pb[x])) > 40 || qAbs(qRed(pa[x]) - qRed(pb[x])) > 40)
                return testing::AssertionFailure() << "pixel " << x << "," << y << " differs";
        }
    }
    return testing::AssertionSuccess();
}

QStringList lineTexts(const cSLiedFolie::ContentFit& fit) {
    QStringList out;
    for (const auto& strophe : fit.folienLayout->strophen)
        for (const auto& line : strophe.lines)
            out.append(line.text);
    return out;
}

} // namespace

TEST(SongFoilDraw, DrawsNothingOutsideItsSteps) {
    Template tpl;
    cSLiedFolie f(sixStrophes());
    cSText other;
    styleBox(other, 0, 0, 100, 100, 20);
    Target t(640, 360);
    EXPECT_FALSE(t.draw(f, nullptr, 0));
    EXPECT_FALSE(t.draw(f, &tpl.title, -1));
    EXPECT_FALSE(t.draw(f, &tpl.title, 6));
    EXPECT_FALSE(t.draw(f, &other, 0));
    cSLiedFolie empty;
    EXPECT_FALSE(t.draw(empty, &tpl.title, 0));
    cSLiedFolie unsupplied;
    unsupplied.appendFolie(cFoliePtr());
    EXPECT_FALSE(t.draw(unsupplied, &tpl.content, 0));
    EXPECT_TRUE(t.ink().isNull());

    // The own order only while userf is set.
    f.rf->item = {QStringLiteral("0")};
    Target t2(640, 360);
    EXPECT_TRUE(t2.draw(f, &tpl.title, 5));
    f.userf = true;
    EXPECT_FALSE(t2.draw(f, &tpl.title, 1));
    EXPECT_TRUE(t2.draw(f, &tpl.title, 0));
}

TEST(SongFoilDraw, EachBoxGetsItsTextWhileVisible) {
    Template tpl;
    cSLiedFolie f(sixStrophes());
    struct Case {
        cSObject* box;
        bool result;
    };
    const Case cases[] = {
        {&tpl.title, true}, {&tpl.copyright, true}, {&tpl.book, true}, {&tpl.content, false}};
    for (const Case& c : cases) {
        Target t(640, 360);
        EXPECT_EQ(t.draw(f, c.box, 0), c.result);
        EXPECT_FALSE(t.ink().isNull());
        EXPECT_TRUE(inkInside(t, *c.box, 0));
    }

    // Display times: -2 on the first rare only, -3 on the last, seconds of the item, never.
    struct Timed {
        qint32 einblendezeit;
        qint32 step;
        qint64 ticks;
        bool drawn;
    };
    const Timed timed[] = {{-2, 0, 0, true},  {-2, 1, 0, false},    {-3, 5, 0, true},
                           {-3, 4, 0, false}, {5, 2, 4 * 60, true}, {5, 2, 5 * 60, false},
                           {0, 0, 0, false}};
    for (const Timed& c : timed) {
        tpl.copyright.einblendezeit = c.einblendezeit;
        Target t(640, 360);
        t.clock.advanceTicks(c.ticks);
        EXPECT_EQ(t.draw(f, &tpl.copyright, c.step), c.drawn) << c.einblendezeit << " " << c.step;
        EXPECT_EQ(t.ink().isNull(), !c.drawn);
    }

    // An empty copyright text draws nothing, yet counts as drawn.
    tpl.copyright.einblendezeit = -1;
    f.folien.first()->Copyright.clear();
    Target t(640, 360);
    EXPECT_TRUE(t.draw(f, &tpl.copyright, 0));
    EXPECT_TRUE(t.ink().isNull());
}

// A fitted title and one at the box's own size both stay inside the title box, on the
// output, on a small preview and on 4:3, 5:4 and 16:10 projectors; the fitted one fills a good
// part of the box height. A title too long for one line is cut with " ..." inside the box.
TEST(SongFoilDraw, TitleStaysInsideItsBox) {
    Template tpl;
    tpl.title.size = 70; // taller than the box at its own size
    auto longTitle = sixStrophes();
    longTitle->titel = {QStringLiteral("Segnung, Fürbitten, Gebet gjpqy und Sendung zum Schluss")};
    for (const cFoliePtr& song : {sixStrophes(), longTitle}) {
        cSLiedFolie f(song);
        for (bool fixed : {false, true}) {
            tpl.title.dontUseAutoSize = fixed;
            for (const QSize size : {QSize(1920, 1080), QSize(480, 270), QSize(1024, 768),
                                     QSize(1280, 1024), QSize(1920, 1200)}) {
                SCOPED_TRACE(testing::Message()
                             << song->titel.first().toStdString() << ", fixed " << fixed << " "
                             << size.width() << "x" << size.height());
                Target t(size.width(), size.height());
                ASSERT_TRUE(t.draw(f, &tpl.title, 0));
                EXPECT_TRUE(inkInside(t, tpl.title, 0));
                EXPECT_GT(t.ink().height(), pixelRect(tpl.title, t).height() / 2);
            }
        }
        EXPECT_EQ(f.fitCount(), 0); // only a content box fills the fit cache
    }
    EXPECT_EQ(tpl.title.size, 70);
}

// A fixed-size box is drawn at the size its lines were broken for (the box's size scaled by
// its own pixel width), so every line stays within the box, full width and half width.
TEST(SongFoilDraw, FixedSizeLinesStayWithinTheBoxWidth) {
    auto song = sixStrophes();
    for (double width : {100.0, 50.0}) {
        cSVorlContent box;
        styleBox(box, 0, 0, width, 100, 40);
        box.dontUseAutoSize = true;
        cSLiedFolie f(song);
        Target t(1024, 768);
        EXPECT_FALSE(t.draw(f, &box, 5)); // the last rare: nothing follows, no preview
        const cSLiedFolie::ContentFit* fit = f.fitFor(int(width * 10.24), 768);
        ASSERT_TRUE(fit);
        EXPECT_EQ(fit->drawContentFontSize, 40);
        EXPECT_EQ(fit->passes, 0);
        EXPECT_TRUE(inkInside(t, box, 0)) << width;
    }
}

TEST(SongFoilDraw, FitIsKeptPerBoxPixelSizeUntilStyleOrSongChanges) {
    Template tpl;
    cSLiedFolie f(sixStrophes());
    Target out(1920, 1080);
    out.draw(f, &tpl.content, 0);
    EXPECT_EQ(tpl.content.size, 40); // restored after the fitting
    ASSERT_EQ(f.fitCount(), 1);
    const qint32 boxW = FontTextMeasurer::toPixels(90 * 19.2);
    const cSLiedFolie::ContentFit* fit = f.fitFor(boxW, int(70 * 10.8));
    ASSERT_TRUE(fit);
    EXPECT_GE(fit->passes, 1);
    EXPECT_FALSE(fit->drawContentMaxLine.isEmpty());
    const qint32 size = fit->drawContentFontSize;

    // Every rare and every target of the same box size use the one fit.
    for (int step = 1; step < 6; ++step)
        out.draw(f, &tpl.content, step);
    Target sameSize(1920, 1080);
    sameSize.display.isPreview = true;
    sameSize.draw(f, &tpl.content, 0);
    EXPECT_EQ(f.fitCount(), 1);

    // A small preview gets a fit of its own.
    Target preview(480, 270);
    preview.draw(f, &tpl.content, 0);
    EXPECT_EQ(f.fitCount(), 2);
    EXPECT_EQ(f.fitFor(boxW, int(70 * 10.8))->drawContentFontSize, size);

    // A fitting setting or a saved song file drops every fit.
    prefs::setVorlage_Show_FontStep(prefs::Vorlage_Show_FontStep());
    EXPECT_EQ(f.fitCount(), 0);
    out.draw(f, &tpl.content, 0);
    EXPECT_EQ(f.fitCount(), 1);
    f.updateChangedRare(QStringLiteral("Nichts.rare"));
    EXPECT_EQ(f.fitCount(), 0);

    // A template without a content box leaves the cache empty.
    out.draw(f, &tpl.title, 0);
    out.draw(f, &tpl.copyright, 0);
    EXPECT_EQ(f.fitCount(), 0);

    // A canvas resized many times: a bounded number of fits, the output's among them.
    for (int w = 200; w < 600; w += 40) {
        Target canvas(w, w / 2);
        canvas.draw(f, &tpl.content, 0);
        out.draw(f, &tpl.content, 0);
    }
    EXPECT_EQ(f.fitCount(), 8);
    EXPECT_TRUE(f.fitFor(boxW, int(70 * 10.8)));
}

TEST(SongFoilDraw, TooTallSongIsReducedInSeveralPasses) {
    QList<std::pair<QString, QString>> strophen;
    strophen.append({QStringLiteral("1"), strophe(0, 14)});
    strophen.append({QStringLiteral("2"), strophe(1, 3)});
    cSLiedFolie f(makeSong({QStringLiteral("Lang")}, strophen, {0, 1}));
    cSVorlContent box;
    styleBox(box, 5, 10, 90, 40, 60);
    Target t(1920, 1080);
    t.draw(f, &box, 0);
    EXPECT_EQ(box.size, 60);
    const auto* fit = f.fitFor(FontTextMeasurer::toPixels(90 * 19.2), 432);
    ASSERT_TRUE(fit);
    EXPECT_GT(fit->passes, 1);
    EXPECT_LT(fit->drawContentFontSize, 60);
    // Every line of the fitted strophe lies inside the box.
    EXPECT_TRUE(inkInside(t, box, 0));
}

// What the output shows, whatever previews were drawn before, and what a preview of the
// same box pixel size shows: the same lines at the same size, inside the box.
TEST(SongFoilDraw, OutputAndPreviewsOfEqualSizeDrawTheSameLines) {
    auto song = sixStrophes();
    const qint32 boxW = FontTextMeasurer::toPixels(90 * 19.2);
    const qint32 boxH = qint32(70 * 10.8);
    for (qint32 outline : {0, 2}) {
        Template tpl;
        tpl.content.rahmen = outline;
        tpl.content.rahmenfarbe = Qt::black;
        tpl.content.VorschauAktiv = true;
        tpl.content.VorschauRahmen = outline;
        for (int step : {0, 3, 5}) { // the first, one in the middle, the last (no preview)
            SCOPED_TRACE(testing::Message() << "outline " << outline << " step " << step);
            cSLiedFolie fresh(song);
            Target output(1920, 1080);
            EXPECT_FALSE(output.draw(fresh, &tpl.content, step));

            cSLiedFolie previewedFirst(song);
            Target smallPreview(384, 216);
            smallPreview.draw(previewedFirst, &tpl.content, step);
            EXPECT_TRUE(inkInside(smallPreview, tpl.content, outline));
            Target output2(1920, 1080);
            output2.draw(previewedFirst, &tpl.content, step);
            Target preview(1920, 1080);
            preview.display.isPreview = true;
            preview.draw(previewedFirst, &tpl.content, step);

            const auto* expected = fresh.fitFor(boxW, boxH);
            const auto* shared = previewedFirst.fitFor(boxW, boxH);
            ASSERT_TRUE(expected && shared);
            EXPECT_EQ(shared->drawContentFontSize, expected->drawContentFontSize);
            EXPECT_EQ(lineTexts(*shared), lineTexts(*expected));
            EXPECT_TRUE(inkInside(output, tpl.content, outline));
            const QRect ink = output.ink();
            EXPECT_EQ(output2.ink(), ink);
            EXPECT_EQ(preview.ink(), ink);
            EXPECT_TRUE(nearlySame(output2.finished(), output.finished()));
            EXPECT_TRUE(nearlySame(preview.finished(), output.finished()));
        }
    }
}

TEST(SongFoilDraw, OnlyTheFirstSongIsDrawn) {
    Template tpl;
    auto second = sixStrophes();
    second->Copyright = QStringLiteral("Ganz anderer, viel längerer Copyright-Text 2024");
    cSLiedFolie both(sixStrophes());
    both.appendFolie(second);
    cSLiedFolie first(both.folien.first());
    Target a(640, 360);
    Target b(640, 360);
    a.draw(both, &tpl.copyright, 0);
    b.draw(first, &tpl.copyright, 0);
    EXPECT_EQ(a.finished(), b.finished());
}
