// The built-in layouts drawn offscreen on the output (1920 × 1080) and on a small preview
// (480 × 270), one box at a time: every painted pixel of a box lies inside that box. A long
// strophe, titles with descenders, a bottom-aligned copyright line, the next-strophe preview
// and a cut title's " ..." on 4:3, 5:4 and 16:10 projectors are the cases that ran out of
// their boxes.

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "display/cDisplay.h"
#include "display/cPicture.h"
#include "show/cSVorlage.h"
#include "show/cShowItem.h"
#include "slides/SongFoilTestSupport.h"
#include "slides/cSCopyright.h"
#include "slides/cSCountdown.h"
#include "slides/cSLiedFolie.h"
#include "slides/cSPicture.h"
#include "slides/cSText.h"
#include "slides/cSTitle.h"
#include "slides/cSVorlContent.h"
#include "slides/csBackground.h"
#include "support/TestSupport.h"

namespace {

struct Size {
    int width, height;
};
const Size kTargets[] = {{1920, 1080}, {480, 270}};

// The pixels a box covers, its fractional edges widened to whole pixels.
QRect boxPixels(const cSObject& box, const QImage& image) {
    const double fx = image.width() / 100.0;
    const double fy = image.height() / 100.0;
    const int left = int(std::floor(box.x * fx));
    const int top = int(std::floor(box.y * fy));
    const int right = int(std::ceil((box.x + box.realwidth) * fx));
    const int bottom = int(std::ceil((box.y + box.realheight) * fy));
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

// The item drawn at one step into a layout that holds only `box`, on a black target.
QImage renderBox(cShowItem& item, const cSObjectPtr& box, Size size, qint32 step) {
    cSVorlage layout;
    layout.back->c = Qt::black;
    layout.objects = {box};
    QImage image(size.width, size.height, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    cDisplay d(&p);
    d.StartNewItem();
    item.draw(d, size.width / 100.0, size.height / 100.0, &layout, step, true, false);
    p.end();
    return image;
}

testing::AssertionResult inkInsideBox(const QImage& image, const cSObject& box) {
    const QRect painted = TestSupport::inkBounds(image, qRgb(0, 0, 0));
    if (painted.isNull())
        return testing::AssertionFailure() << "nothing drawn";
    const QRect allowed = boxPixels(box, image);
    if (allowed.contains(painted))
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "ink " << painted.left() << ".." << painted.right() << " × " << painted.top() << ".."
           << painted.bottom() << " outside the box " << allowed.left() << ".." << allowed.right()
           << " × " << allowed.top() << ".." << allowed.bottom();
}

const QStringList kVerse = {
    QStringLiteral("Großer Gott, wir loben dich, Herr, wir preisen deine Stärke;"),
    QStringLiteral("vor dir neigt die Erde sich und bewundert deine Werke."),
    QStringLiteral("Wie du warst vor aller Zeit, so bleibst du in Ewigkeit."),
    QStringLiteral("Alles, was dich preisen kann, Cherubim und Seraphinen,"),
    QStringLiteral("stimmen dir ein Loblied an, alle Engel, die dir dienen,"),
    QStringLiteral("rufen dir stets ohne Ruh: Heilig, heilig, heilig zu!"),
    QStringLiteral("Heilig, Herr Gott Zebaoth! Heilig, Herr der Himmelsheere!"),
    QStringLiteral("Starker Helfer in der Not! Himmel, Erde, Luft und Meere"),
};

QString lines(int first, int count) {
    QStringList out;
    for (int i = 0; i < count; ++i)
        out.append(kVerse[(first + i) % kVerse.size()]);
    return out.join(u'\n');
}

// Long strophes of eight lines and a short one between them; descenders in every text.
cFoliePtr longSong() {
    auto song = makeSong({QStringLiteral("Großer Gott, wir loben dich"), QStringLiteral("Te Deum")},
                         {{QStringLiteral("1"), lines(0, 8)},
                          {QStringLiteral("2"), lines(3, 4)},
                          {QStringLiteral("3"), lines(5, 8)}},
                         {0, 1, 2});
    song->Copyright =
        QStringLiteral("Text: Ignaz Franz 1771, gesungen, ganz langsam; Melodie: Wien");
    song->buchhinweis = {{QStringLiteral("Gotteslob"), QStringLiteral("380"), {}},
                         {QStringLiteral("Evangelisches Gesangbuch"), QStringLiteral("331"), {}}};
    return song;
}

cShowItemPtr inkItemOf(cSObjectPtr object, qint32 preview) {
    auto item = std::make_shared<cShowItem>();
    item->objects = {std::move(object)};
    item->vorschauanzeige = preview;
    return item;
}

std::string boxWord(cSObject& box) {
    auto* text = dynamic_cast<cSOneStyleText*>(&box);
    return text ? text->getText(nullptr).toStdString() : std::string();
}

QList<cSObjectPtr> builtInBoxes(qint32 kind) {
    cSVorlage layout;
    layout.openCLStandardVorlage(kind, QStringLiteral("Verdana"));
    for (const cSObjectPtr& box : layout.objects)
        if (auto* copyright = dynamic_cast<cSCopyright*>(box.get()))
            copyright->einblendezeit = -1; // shown on every rare
    return layout.objects;
}

} // namespace

// Every box of every built-in layout, the content box at each vertical alignment, with the
// preview shown and hidden, on every rare (the last one has nothing to preview).
TEST(LayoutInk, SongTextStaysInsideEveryBoxOfTheBuiltInLayouts) {
    const cFoliePtr song = longSong();
    for (qint32 kind = 1; kind <= 4; ++kind) {
        for (const cSObjectPtr& box : builtInBoxes(kind)) {
            auto* content = dynamic_cast<cSVorlContent*>(box.get());
            const QList<qint32> alignments = content ? QList<qint32>{0, 1, 2, 3} : QList<qint32>{0};
            for (qint32 alignment : alignments) {
                if (content)
                    content->vertikaleAusrichtung = alignment;
                for (qint32 preview : {1, -1}) {
                    auto item = inkItemOf(std::make_shared<cSLiedFolie>(song), preview);
                    for (const Size size : kTargets) {
                        for (qint32 step = 0; step < 3; ++step) {
                            SCOPED_TRACE(testing::Message()
                                         << "layout " << kind << " box " << boxWord(*box)
                                         << " alignment " << alignment << " preview " << preview
                                         << " " << size.width << "×" << size.height << " step "
                                         << step);
                            EXPECT_TRUE(inkInsideBox(renderBox(*item, box, size, step), *box));
                        }
                    }
                }
            }
        }
    }
}

// The preview of the next strophe is drawn below a long strophe, inside the box, whatever
// the alignment; a hidden preview leaves the room below the strophe empty.
TEST(LayoutInk, NextStropheShowsBelowALongStrophe) {
    const cFoliePtr song = longSong();
    for (qint32 alignment : {0, 1, 2, 3}) {
        cSObjectPtr contentBox;
        for (const cSObjectPtr& box : builtInBoxes(4))
            if (dynamic_cast<cSVorlContent*>(box.get()))
                contentBox = box;
        ASSERT_TRUE(contentBox);
        auto* content = static_cast<cSVorlContent*>(contentBox.get());
        content->vertikaleAusrichtung = alignment;
        content->VorschauFarbe = QColor(0, 255, 0);
        for (const Size size : kTargets) {
            SCOPED_TRACE(testing::Message() << "alignment " << alignment << " " << size.width);
            auto shown = inkItemOf(std::make_shared<cSLiedFolie>(song), 1);
            const QImage withPreview = renderBox(*shown, contentBox, size, 0);
            EXPECT_TRUE(inkInsideBox(withPreview, *content));
            bool green = false;
            for (int y = 0; y < withPreview.height() && !green; ++y)
                for (int x = 0; x < withPreview.width() && !green; ++x)
                    green = withPreview.pixelColor(x, y) == QColor(0, 255, 0);
            EXPECT_TRUE(green) << "no preview line drawn";
            auto hidden = inkItemOf(std::make_shared<cSLiedFolie>(song), -1);
            EXPECT_TRUE(inkInsideBox(renderBox(*hidden, contentBox, size, 0), *content));
        }
    }
}

// The title band of the built-in layouts takes the titles of texts, countdowns and pictures
// and a song title at the box's own size: each stays inside the band. On the narrower
// projector shapes the longer name wraps and only its first line fits: that line with its
// " ..." stays inside the band too.
TEST(LayoutInk, TitlesNeverDrawTallerThanTheirBox) {
    const Size projectors[] = {{1920, 1080}, {480, 270}, {1024, 768}, {1280, 1024}, {1920, 1200}};
    for (const QString& name : {QStringLiteral("Segnung, Fürbitten, Gebet"),
                                QStringLiteral("Segnung, Fürbitten, Gebet gjpqy")}) {
        auto text = std::make_shared<cSText>();
        text->text(QStringLiteral("Gnade sei mit euch"));
        text->itemname = name;
        auto countdown = std::make_shared<cSCountdown>();
        countdown->itemname = name;
        auto picture = std::make_shared<cSPicture>();
        picture->itemname = name;
        picture->p = std::make_shared<cPicture>();
        QImage photo(4, 4, QImage::Format_RGB32);
        photo.fill(Qt::gray);
        picture->p->pict(photo);
        auto fixedSong = std::make_shared<cSLiedFolie>(longSong());
        for (qint32 kind : {3, 4}) {
            for (const cSObjectPtr& box : builtInBoxes(kind)) {
                auto* title = dynamic_cast<cSTitle*>(box.get());
                if (!title)
                    continue;
                for (const cSObjectPtr& object :
                     {cSObjectPtr(text), cSObjectPtr(countdown), cSObjectPtr(picture)}) {
                    auto item = inkItemOf(object, 0);
                    for (const Size size : projectors) {
                        SCOPED_TRACE(testing::Message()
                                     << "layout " << kind << " " << size.width << "x" << size.height
                                     << " " << object->gibName().toStdString());
                        EXPECT_TRUE(inkInsideBox(renderBox(*item, box, size, 0), *title));
                    }
                }
                title->dontUseAutoSize = true;
                auto item = inkItemOf(fixedSong, 0);
                for (const Size size : projectors)
                    EXPECT_TRUE(inkInsideBox(renderBox(*item, box, size, 0), *title)) << size.width;
            }
        }
    }
}

// A short strophe on the projector fills its box with letters of well over 100 pixels; on
// the output's own image kind (with the layers) and on an opaque one, the letters are there
// and inside the box. A blank output fails here.
TEST(LayoutInk, LargeLettersOfAShortStropheShowOnTheProjector) {
    const cFoliePtr song =
        makeSong({QStringLiteral("Halleluja")},
                 {{QStringLiteral("1"), QStringLiteral("Halleluja\nGott ist treu")}}, {0});
    cSObjectPtr contentBox;
    for (const cSObjectPtr& box : builtInBoxes(4))
        if (dynamic_cast<cSVorlContent*>(box.get()))
            contentBox = box;
    ASSERT_TRUE(contentBox);
    for (QImage::Format format : {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB32}) {
        SCOPED_TRACE(testing::Message() << "format " << format);
        auto item = inkItemOf(std::make_shared<cSLiedFolie>(song), -1);
        cSVorlage layout;
        layout.back->c = Qt::black;
        layout.objects = {contentBox};
        QImage image(1920, 1080, format);
        image.fill(Qt::black);
        {
            QPainter p(&image);
            cDisplay d(&p);
            d.StartNewItem();
            item->draw(d, 19.2, 10.8, &layout, 0, true, false);
        }
        EXPECT_TRUE(inkInsideBox(image, *contentBox));
        const QRect box = boxPixels(*contentBox, image);
        qint64 lit = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                lit += qGray(image.pixel(x, y)) > 128 ? 1 : 0;
        // Two short lines of 100-pixel letters light over one per cent of the box.
        EXPECT_GT(lit, box.width() * box.height() / 100) << "lit pixels " << lit;
        const QRect ink = TestSupport::inkBounds(image, qRgb(0, 0, 0));
        EXPECT_GT(ink.height(), 200) << "two lines of 100-pixel letters";
    }
}
