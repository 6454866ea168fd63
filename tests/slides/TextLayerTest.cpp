// Song foils drawn through kept text layers and quick outlines against the plain draw: the
// same pixels (within the rounding of 8-bit compositing) for outlines of 0, 1 and 2, a redraw
// that is the first draw's exact copy, and every change of style, song, step, size or box
// showing up.

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "display/cDisplay.h"
#include "display/cShowDrawParams.h"
#include "slides/SongFoilTestSupport.h"
#include "slides/TextLayer.h"
#include "slides/cSBook.h"
#include "slides/cSCopyright.h"
#include "slides/cSLiedFolie.h"
#include "slides/cSTitle.h"
#include "slides/cSVorlContent.h"
#include "support/TestSupport.h"

namespace {

void layerStyleBox(cSOneStyleText& box, double x, double y, double w, double h, qint32 size,
                   qint32 outline) {
    box.font = QStringLiteral("DejaVu Sans");
    box.farbe = QColor(255, 255, 240);
    box.rahmen = outline;
    box.rahmenfarbe = QColor(20, 0, 60);
    box.VorschauRahmen = outline;
    box.VorschauRahmenFarbe = QColor(60, 0, 0);
    box.x = x;
    box.y = y;
    box.realwidth = w;
    box.realheight = h;
    box.size = size;
}

cFoliePtr hymn() {
    const QStringList lines = {QStringLiteral("Großer Gott, wir loben dich,"),
                               QStringLiteral("Herr, wir preisen deine Stärke;"),
                               QStringLiteral("vor dir neigt die Erde sich"),
                               QStringLiteral("und bewundert deine Werke."),
                               QStringLiteral("Wie du warst vor aller Zeit,"),
                               QStringLiteral("so bleibst du in Ewigkeit.")};
    QList<std::pair<QString, QString>> strophen;
    for (int s = 0; s < 3; ++s) {
        QStringList text;
        for (int i = 0; i < 6; ++i)
            text.append(lines[(s + i) % lines.size()]);
        strophen.append({QString::number(s + 1), text.join(u'\n')});
    }
    auto song = makeSong({QStringLiteral("Großer Gott, wir loben dich")}, strophen, {0, 1, 2});
    song->Copyright = QStringLiteral("Text: Ignaz Franz 1771, Melodie: Wien 1776");
    song->buchhinweis = {{QStringLiteral("Gotteslob"), QStringLiteral("380"), {}},
                         {QStringLiteral("EG"), QStringLiteral("331"), {}}};
    return song;
}

// A foil with its four boxes, drawn onto a background with a colour gradient (so that every
// blend of an edge pixel shows).
struct Foil {
    explicit Foil(qint32 outline) : foil(hymn()) {
        layerStyleBox(title, 5, 3, 90, 10, 40, outline);
        layerStyleBox(content, 5, 15, 90, 70, 40, outline);
        layerStyleBox(copyright, 5, 88, 60, 5, 14, outline);
        layerStyleBox(book, 70, 88, 25, 10, 14, outline);
        copyright.einblendezeit = -1;
        title.italic = true;
        book.ausrichtung = 2;
        content.ausrichtung = 1;
        content.vertikaleAusrichtung = 2;
    }
    QImage draw(QSize size, qint32 step,
                QImage::Format format = QImage::Format_ARGB32_Premultiplied) {
        QImage image(size, format);
        for (int y = 0; y < size.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < size.width(); ++x)
                line[x] = qRgb(x * 255 / size.width(), y * 255 / size.height(), 90);
        }
        QPainter painter(&image);
        cDisplay d(&painter);
        d.StartNewItem();
        cShowDrawParams params;
        params.drawPreview = 1;
        const double fx = size.width() / 100.0;
        const double fy = size.height() / 100.0;
        for (cSObject* box : {static_cast<cSObject*>(&title), static_cast<cSObject*>(&book),
                              static_cast<cSObject*>(&copyright), static_cast<cSObject*>(&content)})
            foil.draw(d, fx, fy, box, step, &params);
        return image;
    }
    QImage plain(QSize size, qint32 step) {
        TextLayers::StraightforwardScope scope;
        return draw(size, step);
    }

    cSTitle title;
    cSVorlContent content;
    cSCopyright copyright;
    cSBook book;
    cSLiedFolie foil;
};

// Whether two drawings show the same pixels: no colour channel differs by more than the
// rounding of 8-bit compositing (the plain draw rounds after every outline copy, a layer once).
// Qt fills the outlines of large glyphs in floating point, so a glyph drawn shifted may round
// differently where a curve runs tangent to a pixel row: a few such pixels (one in 5000) may
// differ more.
testing::AssertionResult sameDrawing(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return testing::AssertionFailure() << "sizes differ";
    constexpr int rounding = 2;
    constexpr int tangent = 40;
    qint64 beyondRounding = 0;
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int d = std::max(
                {std::abs(qRed(pa[x]) - qRed(pb[x])), std::abs(qGreen(pa[x]) - qGreen(pb[x])),
                 std::abs(qBlue(pa[x]) - qBlue(pb[x])), std::abs(qAlpha(pa[x]) - qAlpha(pb[x]))});
            largest = std::max(largest, d);
            beyondRounding += d > rounding;
        }
    }
    const qint64 allowed = qint64(a.width()) * a.height() / 5000;
    if (largest <= tangent && beyondRounding <= allowed)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << beyondRounding << " pixels differ by more than " << rounding << " (allowed "
           << allowed << "), at most by " << largest;
}

struct TextLayer : ::testing::Test {
    void SetUp() override { TextLayers::clearCache(); }
    // Layers added by one draw.
    static qsizetype layersAdded(const std::function<void()>& draw) {
        const qsizetype before = TextLayers::cachedLayers();
        draw();
        return TextLayers::cachedLayers() - before;
    }
    void TearDown() override { TextLayers::clearCache(); }
};

} // namespace

TEST_F(TextLayer, SamePixelsAsThePlainDrawAndARedrawIsItsCopy) {
    for (qint32 outline : {0, 1, 2}) {
        for (const QSize size : {QSize(1920, 1080), QSize(480, 270)}) {
            SCOPED_TRACE(testing::Message() << "outline " << outline << " " << size.width());
            Foil f(outline);
            f.plain(size, 0); // Qt smooths a glyph drawn for the first time a little apart
            const QImage plain = f.plain(size, 0);
            QImage first, again;
            EXPECT_EQ(layersAdded([&] { first = f.draw(size, 0); }), 4); // one per box
            EXPECT_EQ(layersAdded([&] { again = f.draw(size, 0); }), 0);
            EXPECT_TRUE(sameDrawing(first, plain));
            EXPECT_TRUE(again == first);
            EXPECT_NE(plain, f.draw(size, 1)); // and something was drawn at all
        }
    }
}

// Quick outlines straight onto the target, without a layer, over a translucent image.
TEST_F(TextLayer, QuickOutlinesMatchThePlainOnes) {
    for (qint32 outline : {1, 2, 3}) {
        cSOneStyleText box;
        layerStyleBox(box, 5, 5, 90, 40, 60, outline);
        box.italic = true;
        auto render = [&](QImage::Format format) {
            QImage image(960, 540, format);
            image.fill(QColor(40, 120, 200, 160));
            QPainter p(&image);
            cDisplay d(&p);
            box.draw(d, 9.6, 5.4, QStringLiteral("Großer Gott, wir loben dich\nfj Äg"));
            p.end();
            return image.convertToFormat(QImage::Format_ARGB32);
        };
        const auto format = QImage::Format_ARGB32_Premultiplied;
        QImage plain;
        {
            TextLayers::StraightforwardScope scope;
            render(format); // the glyphs' first drawing
            plain = render(format);
        }
        EXPECT_TRUE(sameDrawing(render(format), plain)) << outline;
    }
}

TEST_F(TextLayer, EveryChangeShowsUp) {
    const QSize output(960, 540);
    struct Change {
        const char* what;
        std::function<void(Foil&)> apply;
        qint32 step = 0;
        QSize size = QSize(960, 540);
    };
    const Change changes[] = {
        {"text colour", [](Foil& f) { f.content.farbe = Qt::yellow; }},
        {"outline colour", [](Foil& f) { f.content.rahmenfarbe = Qt::red; }},
        {"outline width", [](Foil& f) { f.title.rahmen = 1; }},
        {"font size of the title", [](Foil& f) { f.title.size = 30; }},
        {"preview colour", [](Foil& f) { f.content.VorschauFarbe = Qt::green; }},
        {"copyright text",
         [](Foil& f) { f.foil.firstSong()->Copyright = QStringLiteral("Anderer Text"); }},
        {"song title",
         [](Foil& f) { f.foil.firstSong()->titel = {QStringLiteral("Lobe den Herrn")}; }},
        {"book entries", [](Foil& f) { f.foil.firstSong()->buchhinweis.removeLast(); }},
        {"strophe text",
         [](Foil& f) {
             f.foil.firstSong()->strophen[0]->text = QStringLiteral("Ganz neu\nund anders");
             f.foil.updatedStyle();
         }},
        {"step", [](Foil&) {}, 1},
        {"size", [](Foil&) {}, 0, QSize(800, 450)},
        {"box moved", [](Foil& f) { f.content.x = 8; }},
        {"box alignment", [](Foil& f) { f.content.vertikaleAusrichtung = 3; }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        Foil f(2);
        const QImage before = f.draw(output, 0);
        c.apply(f);
        const QImage after = f.draw(c.size, c.step);
        EXPECT_NE(after, before);
        EXPECT_TRUE(sameDrawing(after, f.plain(c.size, c.step)));
    }
}

// A painter that scales or clips, and an opaque image (Qt smooths text on it with a gamma),
// get the plain draw and no layer; the text is drawn all the same.
TEST_F(TextLayer, OnlyPlainPremultipliedImagesAreComposed) {
    Foil f(2);
    struct Case {
        const char* what;
        QImage::Format format;
        std::function<void(QPainter&)> setUp;
    };
    const Case cases[] = {
        {"scaled", QImage::Format_ARGB32_Premultiplied, [](QPainter& p) { p.scale(0.5, 0.5); }},
        {"clipped", QImage::Format_ARGB32_Premultiplied,
         [](QPainter& p) { p.setClipRect(0, 0, 480, 540); }},
        {"opaque", QImage::Format_RGB32, [](QPainter&) {}},
    };
    for (const Case& c : cases) {
        QImage image(960, 540, c.format);
        image.fill(Qt::black);
        QPainter p(&image);
        c.setUp(p);
        cDisplay d(&p);
        cShowDrawParams params;
        f.foil.draw(d, 9.6, 5.4, &f.content, 0, &params);
        p.end();
        EXPECT_EQ(TextLayers::cachedLayers(), 0) << c.what;
        EXPECT_FALSE(TestSupport::inkBounds(image, image.pixel(0, 0)).isNull()) << c.what;
    }
}
