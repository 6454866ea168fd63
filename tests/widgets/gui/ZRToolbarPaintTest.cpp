#include <gtest/gtest.h>

#include <QPainter>

#include "widgets/toolbar/ZRToolBarButton.h"
#include "widgets/toolbar/ZRToolBarDynamicSpace.h"
#include "widgets/toolbar/ZRToolBarFixedSpace.h"
#include "widgets/toolbar/ZRToolBarSeparator.h"
#include "widgets/toolbar/ZRToolbar.h"

namespace {

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBorder = qRgb(0x88, 0x88, 0x88);
const QRgb kGreen = qRgb(0, 255, 0);

QImage render(ZRToolbar& bar) {
    QImage img(bar.size(), QImage::Format_RGB32);
    img.fill(Qt::magenta);
    QPainter g(&img);
    bar.DrawTo(g);
    return img;
}

// A plain item that paints its area in one colour (mode -1: nothing).
class Block : public ZRToolBarItem {
public:
    Block(int width, QColor c, QString caption) : ZRToolBarItem(QVariant(1)), colour(c) {
        setWidth(width);
        setCaption(caption);
    }
    QColor colour;
    QList<std::tuple<int, bool, int>> draws; // x, pressed, mode

protected:
    void Paint(QPainter& g, int x, int y, bool pressed, int mode, bool) override {
        draws << std::make_tuple(x, pressed, mode);
        if (mode != -1)
            g.fillRect(x, y + 10, pWidth, 10, pressed ? Qt::black : colour);
    }
};

QImage chevron() {
    QImage c(12, 16, QImage::Format_ARGB32);
    c.fill(Qt::blue);
    return c;
}

class ZRToolbarPaintTest : public ::testing::Test {
protected:
    ZRToolbar bar;
    void SetUp() override {
        bar.resize(200, 56);
        bar.HasBackColor = true;
        bar.chev = chevron();
    }
};

TEST_F(ZRToolbarPaintTest, BackgroundAndBorder) {
    bar.BackColor = QColor(0x20, 0x40, 0x60);
    QImage img = render(bar);
    EXPECT_EQ(img.pixel(100, 20), qRgb(0x20, 0x40, 0x60)); // skin ignored
    EXPECT_EQ(img.pixel(0, 55), kBorder);
    EXPECT_EQ(img.pixel(199, 55), kBorder);
    EXPECT_EQ(img.pixel(100, 54), qRgb(0x20, 0x40, 0x60));
    EXPECT_TRUE(bar.SkipUpdate); // left set until the paint handler or Update clears it

    bar.HasBorder = false;
    img = render(bar);
    EXPECT_EQ(img.pixel(100, 55), qRgb(0x20, 0x40, 0x60));

    bar.HasBackColor = false;
    bar.Skin = QImage();
    img = render(bar);
    EXPECT_EQ(img.pixel(100, 20), qRgb(255, 0, 255)); // nothing behind the items
}

TEST_F(ZRToolbarPaintTest, SkinStretchedInThreeSlicesOrTiled) {
    // 10 x 4 skin: columns 0-4 red, 5 green, 6-9 blue.
    QImage skin(10, 4, QImage::Format_RGB32);
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 4; ++y)
            skin.setPixel(x, y, x < 5 ? qRgb(255, 0, 0) : x == 5 ? kGreen : qRgb(0, 0, 255));
    bar.HasBackColor = false;
    bar.HasBorder = false;
    bar.Skin = skin;
    QImage img = render(bar);
    EXPECT_EQ(img.pixel(0, 30), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(4, 55), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(5, 0), kGreen);
    EXPECT_EQ(img.pixel(194, 30), kGreen);
    EXPECT_EQ(img.pixel(195, 30), kGreen); // right slice starts with the skin's column 5
    EXPECT_EQ(img.pixel(196, 30), qRgb(0, 0, 255));
    EXPECT_EQ(img.pixel(199, 55), qRgb(0, 0, 255));

    bar.TileSkin = true;
    img = render(bar);
    EXPECT_EQ(img.pixel(13, 9), qRgb(255, 0, 0)); // column 3 of the second tile
    EXPECT_EQ(img.pixel(15, 50), kGreen);
    EXPECT_EQ(img.pixel(199, 55), qRgb(0, 0, 255));
}

TEST_F(ZRToolbarPaintTest, ItemsInPlaceHiddenCaptionsAndChevron) {
    auto a = std::make_shared<Block>(60, Qt::red, "Eins");
    auto b = std::make_shared<Block>(60, Qt::red, "Zwei");
    auto sep = std::make_shared<ZRToolBarSeparator>();
    auto space = std::make_shared<ZRToolBarFixedSpace>(10);
    auto c = std::make_shared<Block>(60, Qt::red, "Drei");
    for (const ZRToolBarItemPtr& i : QList<ZRToolBarItemPtr>{a, b, sep, space, c})
        bar.AddItem(i);
    bar.resize(13 + 60 + 60 + 9 + 13, 56); // a, b and the separator fit
    QImage img = render(bar);
    EXPECT_EQ(bar.HiddenMenuStrings, QStringList{"Drei"}); // the space gives no entry
    EXPECT_EQ(std::get<0>(a->draws.last()), 13);
    EXPECT_EQ(std::get<0>(b->draws.last()), 73);
    EXPECT_EQ(std::get<2>(c->draws.last()), -1);
    EXPECT_EQ(std::get<0>(c->draws.last()), 13 + 60 + 60 + 9 + 10);
    // The chevron: 2 px from the right edge, centred vertically.
    const int w = bar.width();
    EXPECT_EQ(img.pixel(w - 3, 20), qRgb(0, 0, 255));
    EXPECT_EQ(img.pixel(w - 14, 20), qRgb(0, 0, 255));
    EXPECT_EQ(img.pixel(w - 2, 20), kWhite);
    EXPECT_EQ(img.pixel(w - 8, 19), kWhite); // rows 20 to 35
    EXPECT_EQ(img.pixel(w - 8, 35), qRgb(0, 0, 255));
    EXPECT_EQ(img.pixel(w - 8, 36), kWhite);

    bar.resize(400, 56); // everything fits
    img = render(bar);
    EXPECT_TRUE(bar.HiddenMenuStrings.isEmpty());
    EXPECT_EQ(img.pixel(400 - 8, 28), kWhite);

    bar.resize(13 + 60 + 13, 56); // a separator that does not fit gives "-"
    render(bar);
    EXPECT_EQ(bar.HiddenMenuStrings, (QStringList{"Zwei", "-", "Drei"}));
}

TEST_F(ZRToolbarPaintTest, PressedAndDraggedItems) {
    auto a = std::make_shared<Block>(40, Qt::red, "A");
    auto b = std::make_shared<Block>(40, Qt::green, "B");
    auto c = std::make_shared<Block>(40, Qt::blue, "C");
    bar.AddItem(a);
    bar.AddItem(b);
    bar.AddItem(c);
    bar.ItemPressed = 1;
    QImage img = render(bar);
    EXPECT_EQ(img.pixel(60, 15), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(20, 15), qRgb(255, 0, 0));

    // Dragging b: its place stays empty and it is drawn pressed where its place was at the
    // first paint, moved by the mouse's distance from the mouse-down.
    bar.ItemPressed = -1;
    bar.Reordering = true;
    bar.DragElement = 1;
    bar.ClickX = 60;
    bar.DragX = 75;
    b->draws.clear();
    img = render(bar);
    EXPECT_EQ(bar.elex, 53);
    ASSERT_EQ(b->draws.size(), 1);
    EXPECT_EQ(b->draws[0], std::make_tuple(53 - 60 + 75, true, 0));
    EXPECT_EQ(std::get<0>(c->draws.last()), 93); // c keeps its place

    // The place is taken once per drag: a later paint at another order keeps elex.
    bar.SwapItemPositions(1, 2);
    bar.DragElement = 2;
    render(bar);
    EXPECT_EQ(bar.elex, 53);
}

TEST_F(ZRToolbarPaintTest, ButtonsInTheFiveModes) {
    // A 32 x 32 green icon and a caption; white back colour; captions in black.
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(QColor(0, 255, 0));
    auto button = std::make_shared<ZRToolBarButton>(QStringLiteral("Neues Lied"), icon);
    bar.TextFont = QStringLiteral("DejaVu Sans");
    bar.AddItem(button);
    bar.resize(300, 56);
    const int tw = button->SW(button->Text);
    ASSERT_GT(tw, 32);

    struct Case {
        int mode;
        QRect iconRect;                // empty: no icon
        int captionTop, captionBottom; // rows that must hold caption ink (-1: none)
    };
    const int x = 13;
    const Case cases[] = {
        {0, QRect(x + tw / 2 - 16 + 8, 4, 32, 32), 38, 52},
        {1, QRect(x + 4, 2, 32, 32), -1, -1},
        {2, QRect(x + 4, 7, 16, 16), 8, 22},
        {3, QRect(x + 4, 7, 16, 16), -1, -1},
        {4, QRect(), 3, 17},
        {9, QRect(x + tw / 2 - 16 + 8, 4, 32, 32), -1, -1}, // like mode 0, without caption
    };
    for (const Case& c : cases) {
        bar.setMode(c.mode);
        const QImage img = render(bar);
        ASSERT_EQ(img.height(), bar.height());
        int greens = 0, ink = 0;
        QRect found;
        for (int y = 0; y < img.height(); ++y)
            for (int px = 0; px < img.width(); ++px) {
                const QRgb p = img.pixel(px, y);
                if (p == kGreen) {
                    ++greens;
                    found |= QRect(px, y, 1, 1);
                } else if (qGray(p) < 100 && y < img.height() - 1) {
                    ++ink;
                    if (c.captionTop >= 0) {
                        EXPECT_GE(y, c.captionTop) << "mode " << c.mode;
                        EXPECT_LE(y, c.captionBottom) << "mode " << c.mode;
                    }
                }
            }
        EXPECT_EQ(found, c.iconRect) << "mode " << c.mode;
        EXPECT_EQ(greens, c.iconRect.width() * c.iconRect.height()) << "mode " << c.mode;
        EXPECT_EQ(ink > 0, c.captionTop >= 0) << "mode " << c.mode;
        if (qEnvironmentVariableIsSet("CHOR_TOOLBAR_SHOTS"))
            img.save(QStringLiteral("/tmp/toolbar-mode-%1.png").arg(c.mode));
    }
}

TEST_F(ZRToolbarPaintTest, MultilineCaptionIsCentredInLines) {
    auto button = std::make_shared<ZRToolBarButton>(QString(), QImage(8, 8, QImage::Format_RGB32));
    bar.TextFont = QStringLiteral("DejaVu Sans");
    bar.AddItem(button);
    QString caption;
    while (button->SW(caption) < 300)
        caption += QStringLiteral("Wort ");
    button->setCaption(caption.trimmed());
    button->Multiline = true;
    bar.resize(300, 56);
    bar.setMode(0);
    const QImage img = render(bar);
    // The ink lies in the 130 px centred on the caption's place, on more than one line.
    int left = img.width(), right = -1;
    QList<int> rows;
    for (int y = 14; y < 55; ++y)
        for (int px = 0; px < img.width(); ++px)
            if (qGray(img.pixel(px, y)) < 100) {
                left = std::min(left, px);
                right = std::max(right, px);
                if (rows.isEmpty() || rows.last() != y)
                    rows << y;
            }
    ASSERT_GE(right, 0);
    EXPECT_GE(left, 13 + 8);
    EXPECT_LE(right, 13 + 8 + 130);
    EXPECT_GT(rows.last() - rows.first(), 12); // two lines at least
}

TEST_F(ZRToolbarPaintTest, DisabledButtonNeverLooksPressed) {
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(QColor(0, 255, 0));
    auto button = std::make_shared<ZRToolBarButton>(QStringLiteral("Aus"), icon);
    bar.AddItem(button);
    bar.resize(300, 56);
    bar.setMode(1);
    bar.ItemPressed = 0;
    QImage img = render(bar);
    EXPECT_EQ(img.pixel(17 + 16, 2 + 16), qRgb(0, 136, 0)); // pressed: darkened
    button->setEnabled(false);
    img = render(bar);
    const QColor faded = img.pixelColor(17 + 16, 2 + 16); // a quarter of green over white
    EXPECT_NEAR(faded.red(), 192, 3);
    EXPECT_EQ(faded.green(), 255);
}

} // namespace
