/*
 * Checks toolbar buttons by measuring, deriving and acting on them directly. The width tests put a
 * button into the fixture's bar first, because margins and font come from that bar, while the icon
 * tests build buttons that stand alone. The menu test runs a button's own action and then real
 * mouse handling through the bar, with a popup function in place of a real menu. That popup is
 * shared static state, so it is replaced at the start and cleared again at the end.
 */
#include <gtest/gtest.h>

#include <QPainter>

#include "shell/ProjectPictures.h"
#include "widgets/toolbar/ZRToolBarButtonWithMenu.h"
#include "widgets/toolbar/ZRToolbar.h"

namespace {

// One clear corner pixel in an otherwise opaque picture lets a test see whether an icon made from
// it keeps the picture's own transparency.
QImage icon32(QColor c) {
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(c);
    img.setPixelColor(0, 0, QColor(0, 0, 0, 0)); // a transparent corner
    return img;
}

class ZRToolBarButtonTest : public ::testing::Test {
protected:
    ZRToolbar bar;
    void SetUp() override {
        bar.resize(600, 56);
        bar.TextFont = QStringLiteral("DejaVu Sans");
    }
};

// The caption has to be wider than the 32 px icon, otherwise the icon and not tw could decide the
// width in mode 0. Modes 1 and 3 depend on the icon alone: 32 + 8 = 40 and 16 + 8 = 24. The
// unknown modes 9 and -1 are measured like mode 4.
TEST_F(ZRToolBarButtonTest, WidthPerMode) {
    auto b = std::make_shared<ZRToolBarButton>(QStringLiteral("Neues Lied"), icon32(Qt::red));
    bar.AddItem(b);
    const int tw = b->SW(b->Text);
    ASSERT_GT(tw, 32);
    const std::pair<int, int> cases[] = {{0, tw + 16}, {1, 40},     {2, tw + 16 + 11}, {3, 24},
                                         {4, tw + 8},  {9, tw + 8}, {-1, tw + 8}};
    for (const auto& [mode, width] : cases)
        EXPECT_EQ(b->Width(mode), width) << mode;
    // The fields keep the full measures: iw is still the 32 px of the large icon although the
    // small-icon modes 2 and 3 were measured in between.
    EXPECT_EQ(b->tw, tw);
    EXPECT_EQ(b->iw, 32);

    // Margins of the bar add on both sides; an odd icon's half is cut after the sum.
    bar.Options.ItemsLeftMargin = 2;
    bar.Options.ItemsRightMargin = 3;
    // The icon mode's 40 px plus 2 on the left and 3 on the right.
    EXPECT_EQ(b->Width(1), 45);
    auto odd = std::make_shared<ZRToolBarButton>(QStringLiteral("x"),
                                                 QImage(25, 25, QImage::Format_ARGB32));
    bar.AddItem(odd);
    EXPECT_EQ(odd->Width(3), 2 + 20 + 3); // 12.5 + 8 cut to 20
}

TEST_F(ZRToolBarButtonTest, MeasuringKeepsTheFirstFontAndTheLatestCaption) {
    auto b = std::make_shared<ZRToolBarButton>(QStringLiteral("Anzeigen"), icon32(Qt::red));
    bar.AddItem(b);
    const int before = b->Width(4);
    // The button has been measured once, so a larger font size on the bar no longer changes its
    // width. A new caption is still measured, as the last check shows.
    bar.TextSize = 30;
    EXPECT_EQ(b->Width(4), before);
    b->setCaption(QStringLiteral("Anzeigen und mehr"));
    EXPECT_EQ(b->Caption(), "Anzeigen und mehr");
    EXPECT_GT(b->Width(4), before);
}

TEST_F(ZRToolBarButtonTest, MultilineCountsAtMost128Pixels) {
    QString caption;
    auto b = std::make_shared<ZRToolBarButton>(QString(), icon32(Qt::red));
    bar.AddItem(b);
    // The caption grows past 300 px so that it stays far above the 128 px limit even after its
    // trailing space is trimmed.
    while (b->SW(caption) < 300)
        caption += QStringLiteral("Wort ");
    b->setCaption(caption.trimmed());
    b->Multiline = true;
    EXPECT_EQ(b->Width(0), 128 + 16);
    EXPECT_EQ(b->Width(2), 128 + 16 + 11);
    // The limit holds for modes 0 and 2; text-only mode 4 still takes the whole caption on one
    // line.
    EXPECT_EQ(b->Width(4), b->SW(b->Text) + 8);
}

TEST_F(ZRToolBarButtonTest, IconsDerivedFromOnePicture) {
    ZRToolBarButton b(QStringLiteral("A"), icon32(QColor(200, 0, 0)));
    ASSERT_EQ(b.NormalIcon.size(), QSize(32, 32));
    EXPECT_EQ(b.NormalIcon.pixelColor(5, 5), QColor(200, 0, 0));
    EXPECT_EQ(b.NormalIcon.pixelColor(0, 0).alpha(), 0);
    // Pressed: under black of opacity 119/255, the mask unchanged.
    EXPECT_NEAR(b.PressedIcon.pixelColor(5, 5).red(), 200 * 136 / 255, 2);
    // Darkening changes the colour and not the opacity: red 200 falls to about 106, the opaque
    // pixel stays at 255 and the clear corner at 0.
    EXPECT_EQ(b.PressedIcon.pixelColor(5, 5).alpha(), 255);
    EXPECT_EQ(b.PressedIcon.pixelColor(0, 0).alpha(), 0);
    // Disabled means a quarter of the opacity, 255 / 4 = 63.
    EXPECT_NEAR(b.DisabledIcon.pixelColor(5, 5).alpha(), 63, 1);
    EXPECT_EQ(b.smallIcon.size(), QSize(16, 16));
    EXPECT_EQ(b.Icon(true).size(), QSize(16, 16));
    EXPECT_EQ(b.Icon(false).size(), QSize(32, 32));
    // This button was never added to a bar, so measuring has to manage without one. Just a
    // non-negative result is asked for, not a certain width.
    EXPECT_EQ(b.Width(-5) >= 0, true);
    EXPECT_FALSE(b.Tag.isValid());

    // A mask given beside the picture replaces the picture's own.
    QImage mask(32, 32, QImage::Format_RGB32);
    // Black in a mask means opaque and white means clear. The blue picture is opaque at (10, 10),
    // so alpha 0 there can come from the mask alone.
    mask.fill(Qt::white);
    mask.setPixelColor(3, 3, Qt::black);
    ZRToolBarButton masked(QStringLiteral("M"), icon32(Qt::blue), mask);
    EXPECT_EQ(masked.NormalIcon.pixelColor(3, 3).alpha(), 255);
    EXPECT_EQ(masked.NormalIcon.pixelColor(10, 10).alpha(), 0);

    // A null picture must also clear the icons that the constructor made before.
    b.MakeIcon(QImage(), QImage());
    EXPECT_TRUE(b.NormalIcon.isNull());
    EXPECT_TRUE(b.DisabledIcon.isNull());
}

TEST_F(ZRToolBarButtonTest, NoIconShowsThePlaceholderInBlack) {
    ZRToolBarButton b(QStringLiteral("Ohne"));
    const QImage& shape = TBPlaceholder();
    ASSERT_FALSE(shape.isNull());
    ASSERT_EQ(b.NormalIcon.size(), shape.size());
    // The shape's grey (read over white) becomes the opacity of a black icon.
    QImage overWhite(shape.size(), QImage::Format_RGB32);
    overWhite.fill(Qt::white);
    // The temporary painter ends with this statement, so the drawing is complete before any pixel
    // is read.
    QPainter(&overWhite).drawImage(0, 0, shape);
    int shown = 0;
    for (int y = 0; y < shape.height(); ++y)
        for (int x = 0; x < shape.width(); ++x) {
            const QColor c = b.NormalIcon.pixelColor(x, y);
            // Dark becomes opaque: grey 0 gives alpha 255, grey 100 gives 155 and white gives 0.
            EXPECT_EQ(c.alpha(), 255 - qGray(overWhite.pixel(x, y)));
            if (c.alpha() > 0) {
                ++shown;
                EXPECT_EQ(c.rgb(), qRgb(0, 0, 0));
            }
        }
    // Guards the loop above, which a fully transparent icon could also pass.
    EXPECT_GT(shown, 0);
    // Black darkened by black stays black, so pressing does not change this icon.
    EXPECT_EQ(b.PressedIcon.pixelColor(16, 16), b.NormalIcon.pixelColor(16, 16));
}

TEST_F(ZRToolBarButtonTest, MenuButtonHandsItsChoiceThroughTheCaption) {
    QStringList rows;
    QString tag;
    QPoint at(-1, -1);
    QString choose = QStringLiteral("Titel");
    // Answers with the row whose text equals choose, or -1 if there is none, which counts as
    // closing without a choice. The position pointer may be null, hence the stand-by point (-1,
    // -1).
    ZRToolBarSupportMenu::setPopup([&](const ZRToolBarSupportMenu& menu, const QPoint* p) {
        rows.clear();
        for (const auto& r : menu.rows())
            rows << r.Text;
        tag = menu.Tag;
        at = p ? *p : QPoint(-1, -1);
        return int(rows.indexOf(choose));
    });
    auto first = std::make_shared<ZRToolBarButton>(QStringLiteral("Erster"), icon32(Qt::red));
    auto b =
        std::make_shared<ZRToolBarButtonWithMenu>(QStringLiteral("Importieren"), icon32(Qt::red));
    b->AddRow(QStringLiteral("Inhalt"));
    b->AddSeparator();
    b->AddRow(QStringLiteral("Titel"));
    bar.AddItem(first);
    bar.AddItem(b);

    EXPECT_FALSE(b->ItemAction()); // the bar's Action follows
    EXPECT_EQ(rows, (QStringList{"Inhalt", "-", "Titel"}));
    EXPECT_EQ(tag, "ITEM");
    const QPoint bottom = bar.mapToGlobal(QPoint(0, bar.height()));
    // The expected x is the sum of the widths up to and including the button, so the menu starts
    // at its right end, level with the bar's bottom edge.
    EXPECT_EQ(at, QPoint(bottom.x() + first->Width(0) + b->Width(0), bottom.y()));
    EXPECT_EQ(b->Caption(), "Importieren : Titel");
    // The lookup goes by the caption including the chosen row, and ignores case.
    EXPECT_EQ(bar.IndexOf(QStringLiteral("importieren : titel")), 1);

    // Clicked, the button is drawn pressed while its menu is open, and no longer after.
    int pressedWhileOpen = -2;
    // The start value -2 is neither an index nor the -1 for no pressed item, so a popup that is
    // never called would show.
    ZRToolBarSupportMenu::setPopup([&](const ZRToolBarSupportMenu&, const QPoint*) {
        pressedWhileOpen = bar.ItemPressed;
        return -1;
    });
    // ItemX counts from the first item, so the side offset is added to get a widget coordinate; 5
    // px more lands inside the button.
    const int x = bar.ItemX(1) + bar.Options.OffsetFromSides + 5;
    ASSERT_EQ(bar.ItemAtX(x), 1);
    bar.MouseDown(x, 5, false, false);
    bar.MouseUp(x, 5);
    EXPECT_EQ(pressedWhileOpen, 1);
    EXPECT_EQ(bar.ItemPressed, -1);
    // The previous popup replaced the recording one, so it has to be installed again.
    ZRToolBarSupportMenu::setPopup([&](const ZRToolBarSupportMenu& menu, const QPoint*) {
        rows.clear();
        for (const auto& r : menu.rows())
            rows << r.Text;
        return int(rows.indexOf(choose));
    });

    choose = QStringLiteral("nichts"); // closed without a choice
    EXPECT_FALSE(b->ItemAction());
    // Closing the menu without a choice also drops the earlier one from the caption.
    EXPECT_EQ(b->Caption(), "Importieren");

    b->DeleteAllRows();
    b->ItemAction();
    // The list is cleared nowhere but inside the popup, so finding it empty shows that the popup
    // ran with no rows.
    EXPECT_TRUE(rows.isEmpty());
    // The popup refers to local variables of this test and must not outlive them.
    ZRToolBarSupportMenu::setPopup(nullptr);
}

} // namespace
