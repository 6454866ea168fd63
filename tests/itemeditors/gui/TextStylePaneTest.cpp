/*
 * Checks the style pane ccTextStyle against a text object in both directions. SelectItem fills the
 * controls from the object and must neither write to it nor report, whereas a change made in a
 * control writes its field and emits changed. The fixture counts these signals, so tests look at
 * the stored field and at changes together. Without a text object, or after selecting an object of
 * another kind, the controls still react but store and report nothing. The parsing() state must be
 * off again after a fill, even one that throws.
 */
#include "support/FakeChoosers.h"
#include "support/TestSupport.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "itemeditors/gui/ccTextStyle.h"
#include "platform/Exceptions.h"
#include "shell/FontFamilies.h"
#include "slides/cSText.h"
#include "slides/cSVorlContent.h"
#include "slides/csDrawRect.h"
#include "widgets/CSelCanvas.h"
#include "widgets/cButtonCanvas.h"
#include "widgets/lxPopUpMenu.h"

namespace {

// A text object whose "Auto" question fails, as a fill can fail half-way.
class FailingText final : public cSText {
public:
    bool canAutoSize() override { throw NilObjectException(); }
};

// The values differ from what the pane shows on opening, so a control that SelectItem forgets is
// noticed: centre and middle instead of left and top, size 14 instead of 8, outline 2 instead of
// none. The font name is one that no machine should have, and preview size 72 has no row of its
// own.
std::shared_ptr<cSText> styledText() {
    auto t = std::make_shared<cSText>();
    t->font = QStringLiteral("Not Installed Anywhere");
    t->size = 14;
    t->italic = true;
    t->ausrichtung = 1;
    t->vertikaleAusrichtung = 2;
    t->farbe = QColor(200, 10, 10);
    t->rahmen = 2;
    t->rahmenfarbe = QColor(10, 200, 10);
    t->VorschauAktiv = false;
    t->VorschauSize = 72;
    t->VorschauFarbe = QColor(10, 10, 200);
    t->VorschauRahmen = 1;
    t->VorschauRahmenFarbe = QColor(50, 60, 70);
    return t;
}

// The pane in an active window, with a host that counts its reports.
class PaneTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(260, 330);
        pane = new ccTextStyle(&window);
        pane->move(10, 10);
        // Counts every report, whichever control caused it, and requires the flag to be true each
        // time.
        QObject::connect(pane, &ccTextStyle::changed, [this](bool flag) {
            ++changes;
            EXPECT_TRUE(flag);
        });
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    void click(cButtonCanvas* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(11, 11)); }
    // Compares by the saved form, so a stray write to any saved field is caught, not only to those
    // a test names.
    QString stored(const std::shared_ptr<cSText>& t) { return t->save(QString()); }

    QWidget window;
    ccTextStyle* pane = nullptr;
    int changes = 0;
};

TEST_F(PaneTest, OpensWithLeftAndTopPressedAndTheLayoutsSelections) {
    EXPECT_EQ(pane->size(), QSize(237, 312));
    EXPECT_TRUE(pane->bbLeft->value());
    EXPECT_TRUE(pane->btAlignTop->value());
    // Left and Top are the pressed ones of their groups; all the others have to start released.
    for (cButtonCanvas* b :
         {pane->bbBold, pane->bbItalic, pane->bbUnderline, pane->bbCenter, pane->bbRight,
          pane->btAlignGold, pane->btAlignMiddle, pane->btAlignBottom}) {
        EXPECT_FALSE(b->value()) << b->objectName().toStdString();
        EXPECT_TRUE(b->sticky);
        EXPECT_FALSE(b->stickyUseOver);
    }
    EXPECT_EQ(pane->pmPreviewSize->currentText(), "70 %");
    EXPECT_EQ(pane->cbFontSize->currentText(), "8");
    EXPECT_EQ(pane->pmRahmen->currentText(), "keiner");
    EXPECT_FALSE(pane->chkAutoSize->isEnabled());
    // The families depend on the machine, so the test asks only for a filled menu with a selected
    // row, not for a name.
    EXPECT_GT(pane->pmFont->count(), 0);
    EXPECT_GE(pane->pmFont->currentIndex(), 0);
    EXPECT_EQ(pane->iOst(), nullptr);
    EXPECT_FALSE(pane->parsing());
}

TEST_F(PaneTest, SelectItemSetsEveryControlAndNeitherWritesNorReports) {
    // Everything away from what the controls show, so every control changes.
    pane->chkPreviewShow->setChecked(true);
    auto t = styledText();
    const QString before = stored(t);
    pane->SelectItem(t);
    EXPECT_EQ(stored(t), before);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(pane->iOst(), t);
    EXPECT_FALSE(pane->parsing());

    // The font is not installed: the menu shows the family it is drawn with; the object keeps
    // its font.
    const int drawn = pane->pmFont->findText(FontFamilies::drawnFamily("Not Installed Anywhere"));
    EXPECT_GE(drawn, 0);
    EXPECT_EQ(pane->pmFont->currentIndex(), drawn);
    EXPECT_EQ(t->font, "Not Installed Anywhere");
    EXPECT_EQ(pane->cbFontSize->currentText(), "14");
    EXPECT_EQ(pane->cbFontSize->currentIndex(), 5);
    EXPECT_FALSE(pane->chkAutoSize->isChecked());
    EXPECT_FALSE(pane->chkAutoSize->isEnabled());
    EXPECT_TRUE(pane->cbFontSize->isEnabled());
    EXPECT_FALSE(pane->bbBold->value());
    EXPECT_TRUE(pane->bbItalic->value());
    EXPECT_FALSE(pane->bbUnderline->value());
    // The stored number counts the buttons from the left, starting at 0, and exactly one is
    // pressed: 1 gives Center here. The vertical group works the same way in the order Top, Gold,
    // Middle, Bottom, so 2 gives Middle.
    EXPECT_EQ((QList<bool>{pane->bbLeft->value(), pane->bbCenter->value(), pane->bbRight->value()}),
              (QList<bool>{false, true, false}));
    EXPECT_EQ((QList<bool>{pane->btAlignTop->value(), pane->btAlignGold->value(),
                           pane->btAlignMiddle->value(), pane->btAlignBottom->value()}),
              (QList<bool>{false, false, true, false}));
    EXPECT_EQ(pane->cvTextFarbe->mycolor, QColor(200, 10, 10));
    EXPECT_EQ(pane->cvRahmenFarbe->mycolor, QColor(10, 200, 10));
    EXPECT_EQ(pane->cvPreviewColor->mycolor, QColor(10, 10, 200));
    EXPECT_EQ(pane->cvVorschauRahmenFarbe->mycolor, QColor(50, 60, 70));
    EXPECT_FALSE(pane->chkPreviewShow->isChecked());
    // The stored 72 is shown as the next row up. The object itself keeps 72, as the comparison
    // with before has shown.
    EXPECT_EQ(pane->pmPreviewSize->currentText(), "75 %");
    EXPECT_EQ(pane->pmRahmen->currentText(), "2 px");
    EXPECT_EQ(pane->pmVorschauRahmen->currentText(), "1 px");
}

TEST_F(PaneTest, PreviewSizeAndSizeBoxFollowTheObject) {
    auto t = styledText();
    // The order of the cases matters. A size takes the first row that is not smaller: 72 goes to
    // 75 although 70 is nearer, and 30 goes to 45. For 120 no row is large enough and the
    // selection stays as it was, hence 45 after 30 but 70 after 70.
    const struct {
        qint32 vorschauSize;
        const char* shown;
    } cases[] = {{72, "75 %"}, {30, "45 %"}, {120, "45 %"}, {70, "70 %"}, {120, "70 %"}};
    for (const auto& c : cases) {
        t->VorschauSize = c.vorschauSize;
        pane->SelectItem(t);
        EXPECT_EQ(pane->pmPreviewSize->currentText(), c.shown) << c.vorschauSize;
    }
    // There is no row for 13, so the box has to show it as free text; 24 has a row again.
    t->size = 13;
    pane->SelectItem(t);
    EXPECT_EQ(pane->cbFontSize->currentText(), "13");
    t->size = 24;
    pane->SelectItem(t);
    EXPECT_EQ(pane->cbFontSize->currentText(), "24");
    EXPECT_EQ(t->size, 24);
    EXPECT_EQ(changes, 0);
}

// Falling back to some row would show a width the object does not have. Instead the menu stands at
// -1 and the object keeps its odd value until the user picks a row. The row number is the width,
// so row 1 writes 1.
TEST_F(PaneTest, AnOutlineWidthWithoutARowSelectsNoRowAndWritesNothing) {
    auto t = styledText();
    t->rahmen = 3;
    t->VorschauRahmen = -1;
    pane->SelectItem(t);
    EXPECT_EQ(pane->pmRahmen->currentIndex(), -1);
    EXPECT_EQ(pane->pmVorschauRahmen->currentIndex(), -1);
    EXPECT_EQ(t->rahmen, 3);
    EXPECT_EQ(t->VorschauRahmen, -1);
    EXPECT_EQ(changes, 0);
    pane->pmRahmen->setCurrentIndex(1);
    EXPECT_EQ(t->rahmen, 1);
    EXPECT_EQ(changes, 1);
}

TEST_F(PaneTest, TypingASizeWritesItSelectsItsRowAndKeepsTheCaret) {
    auto t = styledText();
    pane->SelectItem(t);
    QLineEdit* edit = pane->cbFontSize->lineEdit();
    edit->selectAll();
    // Each key stroke is written at once, so the size is 4 for a moment. Typing 2 in front of it
    // makes 24.
    QTest::keyClicks(edit, "4");
    EXPECT_EQ(t->size, 4);
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClicks(edit, "2");
    EXPECT_EQ(t->size, 24);
    EXPECT_EQ(pane->cbFontSize->currentText(), "24");
    EXPECT_EQ(pane->cbFontSize->currentIndex(), 9);
    // Selecting the matching row sets the text of an editable combo box anew, which would move the
    // caret to the end. It has to stay behind the typed 2, or the next digit would land in the
    // wrong place.
    EXPECT_EQ(edit->cursorPosition(), 1);
    // Only a lower bound: at least one report for each of the two digits.
    EXPECT_GE(changes, 2);

    // A size without a row is written and selects nothing.
    edit->selectAll();
    QTest::keyClicks(edit, "13");
    EXPECT_EQ(t->size, 13);
    EXPECT_EQ(pane->cbFontSize->currentText(), "13");
}

TEST_F(PaneTest, EmptyingTheSizeBoxOrTypingANegativeSizeWritesNothing) {
    auto t = styledText();
    pane->SelectItem(t);
    QLineEdit* edit = pane->cbFontSize->lineEdit();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "");
    // An empty box is no size, so the object keeps its last valid one. The same holds for the lone
    // minus sign on the way to -5. The box is not corrected either and goes on showing what was
    // typed.
    EXPECT_EQ(t->size, 14);
    QTest::keyClicks(edit, "-5");
    EXPECT_EQ(edit->text(), "-5");
    EXPECT_EQ(t->size, 14);
    EXPECT_EQ(changes, 0);
}

TEST_F(PaneTest, ButtonsWriteAndReport) {
    auto t = styledText();
    pane->SelectItem(t);
    click(pane->bbBold);
    EXPECT_TRUE(t->bold);
    EXPECT_TRUE(pane->bbBold->value());
    click(pane->bbBold);
    EXPECT_FALSE(t->bold);
    EXPECT_FALSE(pane->bbBold->value());
    EXPECT_EQ(changes, 2);

    click(pane->bbLeft);
    EXPECT_EQ(t->ausrichtung, 0);
    EXPECT_TRUE(pane->bbLeft->value());
    EXPECT_FALSE(pane->bbCenter->value());
    // The pressed button again: writes 0 again, stays pressed and reports.
    t->ausrichtung = 7;
    // The object was set to 7 without the pane knowing. Finding 0 afterwards proves that the click
    // wrote the value and was not dropped because Left already showed as pressed.
    click(pane->bbLeft);
    EXPECT_EQ(t->ausrichtung, 0);
    EXPECT_TRUE(pane->bbLeft->value());
    // Two clicks on Bold and two on Left, each reported once, make 4.
    EXPECT_EQ(changes, 4);

    click(pane->btAlignBottom);
    EXPECT_EQ(t->vertikaleAusrichtung, 3);
    EXPECT_TRUE(pane->btAlignBottom->value());
    EXPECT_FALSE(pane->btAlignMiddle->value());
    EXPECT_EQ(changes, 5);
}

TEST_F(PaneTest, WithoutAnObjectNothingIsStoredAndButtonsStayAsTheyAre) {
    click(pane->bbBold);
    click(pane->bbCenter);
    // With no object to take the change, Bold stays released and the alignment stays at Left, so
    // the buttons do not show a style that is stored nowhere.
    EXPECT_FALSE(pane->bbBold->value());
    EXPECT_TRUE(pane->bbLeft->value());
    EXPECT_FALSE(pane->bbCenter->value());
    pane->chkPreviewShow->setChecked(!pane->chkPreviewShow->isChecked());
    pane->pmRahmen->setCurrentIndex(2);
    EXPECT_EQ(changes, 0);

    // After another object the controls keep the style, and nothing is stored anywhere.
    auto t = styledText();
    pane->SelectItem(t);
    pane->SelectItem(std::make_shared<csDrawRect>());
    EXPECT_EQ(pane->iOst(), nullptr);
    EXPECT_TRUE(pane->bbItalic->value());
    const QString before = stored(t);
    // If the pane still held the earlier text object, this click and the menu change below would
    // alter it.
    click(pane->bbItalic);
    pane->pmPreviewSize->setCurrentIndex(0);
    EXPECT_EQ(stored(t), before);
    EXPECT_EQ(changes, 0);
}

TEST_F(PaneTest, SwatchesWriteTheChosenColour) {
    FakeColourChooser colours;
    // The fake chooser gives this answer, so no colour dialog waits for a user.
    colours.answer = QColor(Qt::cyan);
    auto t = styledText();
    pane->SelectItem(t);
    QTest::mouseClick(pane->cvVorschauRahmenFarbe, Qt::LeftButton);
    QTest::mouseClick(pane->cvTextFarbe, Qt::LeftButton);
    // Each swatch has a field of its own: the first click must reach the preview's outline colour
    // and the second the text colour.
    EXPECT_EQ(t->VorschauRahmenFarbe, QColor(Qt::cyan));
    EXPECT_EQ(t->farbe, QColor(Qt::cyan));
    EXPECT_EQ(changes, 2);
}

TEST_F(PaneTest, MenusAndCheckBoxesWriteWhatTheUserChose) {
    auto t = styledText();
    pane->SelectItem(t);
    // A Qt combo box signals an index change only when the index really changes. The count of 4 at
    // the end therefore relies on each menu standing at another row beforehand.
    pane->pmFont->setCurrentIndex(0);
    EXPECT_EQ(t->font, pane->pmFont->itemText(0));
    pane->chkPreviewShow->click();
    EXPECT_TRUE(t->VorschauAktiv);
    pane->pmPreviewSize->setCurrentIndex(0);
    // This menu writes the percentage of the row, here 100 for row 0, whereas the outline menu
    // below writes the row number itself.
    EXPECT_EQ(t->VorschauSize, 100);
    pane->pmVorschauRahmen->setCurrentIndex(0);
    EXPECT_EQ(t->VorschauRahmen, 0);
    EXPECT_EQ(changes, 4);
}

TEST_F(PaneTest, AutoIsOnlyOfferedForTheBoxesThatFitTheirSize) {
    auto text = std::make_shared<cSText>();
    text->dontUseAutoSize = false;
    pane->SelectItem(text);
    // The flag alone would allow Auto here, but a plain text object cannot fit its size, so the
    // box is both unticked and disabled.
    EXPECT_FALSE(pane->chkAutoSize->isChecked());
    EXPECT_FALSE(pane->chkAutoSize->isEnabled());

    auto content = std::make_shared<cSVorlContent>();
    content->dontUseAutoSize = false;
    pane->SelectItem(content);
    EXPECT_TRUE(pane->chkAutoSize->isEnabled());
    EXPECT_TRUE(pane->chkAutoSize->isChecked());
    EXPECT_EQ(changes, 0);
    pane->chkAutoSize->click();
    // The field has the opposite sense of the check box: unticking Auto sets dontUseAutoSize to
    // true.
    EXPECT_TRUE(content->dontUseAutoSize);
    EXPECT_EQ(changes, 1);
}

TEST_F(PaneTest, AFillThatFailsHalfWayStillLetsLaterChangesThrough) {
    auto failing = std::make_shared<FailingText>();
    EXPECT_THROW(pane->SelectItem(failing), NilObjectException);
    // If the exception left the pane in its filling state, it would take every later change for
    // part of a fill and drop it. The edit below proves that changes are written and reported
    // again.
    EXPECT_FALSE(pane->parsing());
    auto t = styledText();
    pane->SelectItem(t);
    pane->pmRahmen->setCurrentIndex(0);
    EXPECT_EQ(t->rahmen, 0);
    EXPECT_EQ(changes, 1);
}

TEST_F(PaneTest, HidingThePreviewGroupKeepsItsOutlineRow) {
    pane->hideVorschau();
    // The casts give the braced list one element type; from mixed widget classes the compiler
    // could not deduce it.
    for (QWidget* w :
         {static_cast<QWidget*>(pane->stVorschauTitle), static_cast<QWidget*>(pane->sepVorschau),
          static_cast<QWidget*>(pane->chkPreviewShow), static_cast<QWidget*>(pane->stPreviewSize),
          static_cast<QWidget*>(pane->pmPreviewSize), static_cast<QWidget*>(pane->stPreviewColor),
          static_cast<QWidget*>(pane->cvPreviewColor)})
        EXPECT_FALSE(w->isVisible());
    // The outline row belongs to the preview values but has to stay usable, with its label, menu
    // and swatch, when the rest of the group is hidden.
    EXPECT_TRUE(pane->StaticText7->isVisible());
    EXPECT_EQ(pane->StaticText7->text(), "Rahmen:");
    EXPECT_TRUE(pane->pmVorschauRahmen->isVisible());
    EXPECT_TRUE(pane->cvVorschauRahmenFarbe->isVisible());
}

} // namespace
