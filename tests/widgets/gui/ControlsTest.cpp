#include "support/TestSupport.h"
#include <gtest/gtest.h>

#include "widgets/Controls.h"
#include "widgets/cButtonCanvas.h"
#include "widgets/lxPopUpMenu.h"
#include "widgets/toolbar/ZRToolBarButton.h"
#include "widgets/toolbar/ZRToolbar.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// A parent whose font differs from the application's in family, weight and size, so that a
// builder that starts from the wrong font shows.
class ControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        QFont f(QStringLiteral("Serif"));
        f.setBold(true);
        f.setPointSize(17);
        dialog.setFont(f);
    }
    QDialog dialog;
};

// Whatever the window does not ask for stays as the toolkit makes it: a builder that set an
// alignment, a wrap, a text format, a font or the Return behaviour of its own would change
// every window that uses it.
TEST_F(ControlsTest, UnsetOptionsKeepTheToolkitDefaults) {
    const QLabel plainLabel(QStringLiteral("x"), &dialog);
    const QLabel* l = Controls::label(&dialog, QStringLiteral("x"), {1, 2, 30, 20});
    EXPECT_EQ(l->alignment(), plainLabel.alignment());
    EXPECT_EQ(l->wordWrap(), plainLabel.wordWrap());
    EXPECT_EQ(l->textFormat(), plainLabel.textFormat());
    EXPECT_EQ(l->font(), plainLabel.font());
    EXPECT_TRUE(l->objectName().isEmpty());

    // In a dialog an untouched push button presses on Return when focused.
    const QPushButton* b = Controls::pushButton(&dialog, QStringLiteral("OK"), {1, 2, 30, 20});
    EXPECT_TRUE(b->autoDefault());
    EXPECT_FALSE(b->isDefault());
    EXPECT_EQ(b->font(), dialog.font());

    // A control placed by the window's layout later keeps the toolkit's first geometry.
    const QCheckBox plainBox(&dialog);
    const QCheckBox* c = Controls::checkBox(&dialog, QStringLiteral("c"), {});
    EXPECT_EQ(c->geometry(), plainBox.geometry());
}

TEST_F(ControlsTest, OptionsReachTheControl) {
    const QLabel* l = Controls::label(&dialog, QStringLiteral("a\nb"), {5, 6, 70, 40},
                                      {.name = QStringLiteral("stName"),
                                       .align = Qt::AlignRight | Qt::AlignTop,
                                       .wrap = true,
                                       .plainText = true,
                                       .pixelSize = 10});
    EXPECT_EQ(l->geometry(), QRect(5, 6, 70, 40));
    EXPECT_EQ(l->objectName(), "stName");
    EXPECT_EQ(l->alignment(), Qt::AlignRight | Qt::AlignTop);
    EXPECT_TRUE(l->wordWrap());
    EXPECT_EQ(l->textFormat(), Qt::PlainText);
    // The pixel size changes the control's own font only in its size.
    EXPECT_EQ(l->font().pixelSize(), 10);
    EXPECT_EQ(l->font().family(), dialog.font().family());
    EXPECT_TRUE(l->font().bold());

    // A font of its own is taken as given.
    const QFont own = Controls::pixelFont(QFont(QStringLiteral("Monospace")), 13);
    const QPushButton* b = Controls::pushButton(&dialog, QStringLiteral("B"), {0, 0, 9, 9},
                                                {.font = own, .autoDefault = false});
    EXPECT_EQ(b->font().pixelSize(), 13);
    EXPECT_EQ(b->font().family(), own.family());
    EXPECT_FALSE(b->autoDefault());

    const QGroupBox* g =
        Controls::groupBox(&dialog, QStringLiteral("Ordner"), {0, 0, 90, 50}, {.pixelSize = 12});
    EXPECT_EQ(g->title(), "Ordner");
    EXPECT_EQ(g->font().pixelSize(), 12);
}

TEST_F(ControlsTest, ChoicesListsAndFieldsComeSetUp) {
    const QStringList rows{QStringLiteral("eins"), QStringLiteral("zwei"), QStringLiteral("drei")};
    const lxPopUpMenu* p =
        Controls::popup(&dialog, rows, 2, {0, 0, 80, 20}, {.name = QStringLiteral("pmRows")});
    EXPECT_EQ(p->count(), 3);
    EXPECT_EQ(p->currentIndex(), 2);
    EXPECT_EQ(p->objectName(), "pmRows");
    EXPECT_EQ(Controls::comboBox(&dialog, rows, {0, 0, 80, 20})->itemText(1), "zwei");

    QTreeWidget* list = Controls::rowList(new QTreeWidget(&dialog), {3, 4, 100, 60}, 3);
    EXPECT_EQ(list->geometry(), QRect(3, 4, 100, 60));
    EXPECT_EQ(list->columnCount(), 3);
    EXPECT_TRUE(list->isHeaderHidden());
    EXPECT_FALSE(list->rootIsDecorated());
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    const QPlainTextEdit* field = Controls::textField(&dialog, {0, 0, 50, 50});
    EXPECT_EQ(field->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

QImage& square() {
    static QImage image = [] {
        QImage i(22, 17, QImage::Format_ARGB32);
        i.fill(Qt::black);
        return i;
    }();
    return image;
}

QImage& fullMask() {
    static QImage image = [] {
        QImage i(22, 17, QImage::Format_Grayscale8);
        i.fill(0);
        return i;
    }();
    return image;
}

TEST_F(ControlsTest, IconButtonMakesItsLooksFromPictureAndMaskWhenOpened) {
    cButtonCanvas* b = Controls::iconButton(&dialog, {10, 10, 22, 17}, QStringLiteral("Titel"),
                                            square, fullMask, true);
    EXPECT_EQ(b->toolTip(), "Titel");
    EXPECT_EQ(b->geometry(), QRect(10, 10, 22, 17));
    EXPECT_TRUE(b->icon().isNull());
    b->open();
    ASSERT_EQ(b->icon().size(), QSize(22, 17));
    EXPECT_EQ(b->icon().pixelColor(11, 8), QColor(Qt::black));
    EXPECT_FALSE(
        Controls::iconButton(&dialog, {}, QString(), square, fullMask, false)->isEnabled());
}

// The bar's handler tells the buttons apart by their tags, in the order they were added.
TEST_F(ControlsTest, ToolbarButtonsJoinTheBarWithTheirTags) {
    ZRToolbar bar(&dialog);
    const auto save = Controls::toolbarButton(&bar, QStringLiteral("Speichern"), square, 1);
    Controls::toolbarButton(&bar, QStringLiteral("Linie"), square, 10);
    ASSERT_EQ(bar.Count(), 2);
    EXPECT_EQ(bar.Item(0), save);
    EXPECT_EQ(bar.Item(0)->Caption(), "Speichern");
    EXPECT_EQ(bar.Item(1)->Tag, 10);
    EXPECT_EQ(save->Tag, 1);
}

} // namespace
