/*
 * Drives a cSEditPrefs pane through its named controls and checks what reaches the selected slide
 * object. A test selects an object or show item, changes a control, then compares the stored
 * field, the text shown afterwards and the number of valueChanged signals. That number adds up
 * across a whole test unless it is reset, so each expected count depends on the steps before it.
 * The conversions of EditPrefsLayout between stored numbers and display text are checked without a
 * pane.
 */
#include "support/TestSupport.h"
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "itemeditors/EditPrefsLayout.h"
#include "itemeditors/gui/cSEditPrefs.h"
#include "itemeditors/gui/cSelIntPopupMenu.h"
#include "shell/AppState.h"
#include "show/cSVorlage.h"
#include "show/cShowItem.h"
#include "slides/cSBook.h"
#include "slides/cSCopyright.h"
#include "slides/cSCountdown.h"
#include "slides/cSDrawLine.h"
#include "slides/cSMovieFolie.h"
#include "slides/cSPicture.h"
#include "slides/cSText.h"
#include "slides/csDrawOval.h"
#include "slides/csDrawRect.h"
#include "slides/csFileItem.h"
#include "widgets/lxPopUpMenu.h"

namespace {

class EditPrefsObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        // init runs before the signal is connected, so nothing it might emit enters the count.
        pane.init(std::make_shared<cSVorlage>());
        // The lambda takes none of the signal's arguments; here only the number of reports
        // matters.
        QObject::connect(&pane, &cSEditPrefs::valueChanged, [this] { ++reports; });
    }
    QLineEdit* field(const char* name) { return pane.control<QLineEdit>(name); }
    // Replaces the text and then delivers the key straight to the field. sendEvent returns after
    // the event is handled, so the result can be checked on the next line, and the field needs no
    // focus.
    void type(const char* name, const QString& text, int key = Qt::Key_Return) {
        field(name)->setText(text);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(field(name), &press);
    }
    cSEditPrefs pane;
    int reports = 0;
};

TEST(EditPrefsFadeIn, TheRowOfAStoredDisplayTime) {
    // A time without a row of its own takes a nearby one: 7 shows as 8, 15 lies midway between 10
    // and 20 and takes 20, and 25 falls back to 20. Zero and the negative codes stand for named
    // choices, not durations.
    struct Case {
        int code;
        const char* row;
    } cases[] = {{7, "für 8 Sek."},      {9, "für 10 Sek."},    {15, "für 20 Sek."},
                 {25, "für 20 Sek."},    {0, "nie Einblenden"}, {-1, "nie Ausblenden"},
                 {-3, "Letzte Strophe"}, {-7, "Erste Strophe"}, {3, "für 3 Sek."}};
    for (const Case& c : cases)
        EXPECT_EQ(EditPrefsLayout::fadeInRows().at(EditPrefsLayout::fadeInRow(c.code)),
                  QString(c.row))
            << c.code;
}

// Comma and point both separate decimals, text that is no number counts as 0, and a sign is kept.
// "1e12" would be 10^15 milliseconds, which qint32 cannot hold, so the result stops at its
// maximum. The way back writes a point and drops needless decimals: 1500 gives "1.5", 90000 gives
// "90".
TEST(EditPrefsCountdown, SecondsAsTyped) {
    struct Case {
        const char* text;
        qint32 msecs;
    } cases[] = {
        {"90", 90000}, {"1.5", 1500}, {"1,5", 1500}, {"0,25", 250},
        {"abc", 0},    {"", 0},       {"-5", -5000}, {"1e12", std::numeric_limits<qint32>::max()}};
    for (const Case& c : cases)
        EXPECT_EQ(EditPrefsLayout::countdownMsecs(c.text), c.msecs) << c.text;
    EXPECT_EQ(EditPrefsLayout::countdownText(1500), QString("1.5"));
    EXPECT_EQ(EditPrefsLayout::countdownText(90000), QString("90"));
}

TEST_F(EditPrefsObjectTest, PositionFieldsCommitWithCorrections) {
    auto text = std::make_shared<cSText>();
    text->realwidth = 30;
    text->realheight = 20;
    pane.selectitem(text);
    EXPECT_EQ(field("efPosWidth")->text(), QString("30.000"));

    type("efPosX", "12,5");
    EXPECT_EQ(text->x, 12.5);
    // An accepted entry stays as typed. Only a corrected one is rewritten, as the 150 below, which
    // becomes "99.000".
    EXPECT_EQ(field("efPosX")->text(), QString("12,5"));
    EXPECT_EQ(reports, 1);
    type("efPosX", "150");
    EXPECT_EQ(text->x, 99);
    EXPECT_EQ(field("efPosX")->text(), QString("99.000"));
    type("efPosX", "-40");
    // The lower limit depends on the width: with 30, x stops at -29, so the right edge stays at 1.
    EXPECT_EQ(text->x, -29);
    // The keypad's Enter does not commit.
    type("efPosX", "5", Qt::Key_Enter);
    EXPECT_EQ(text->x, -29);
    // Leaving a field commits what it shows.
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(field("efPosX"), &out);
    EXPECT_EQ(text->x, 5);
    // Four commits: 12,5, 150, -40 and the 5 on leaving the field. The Enter key added none.
    EXPECT_EQ(reports, 4);

    auto rect = std::make_shared<csDrawRect>();
    rect->x = 50;
    rect->realwidth = 10;
    pane.selectitem(rect);
    // A negative width on a rectangle flips it to the left: from x 50 with -20 it starts at 30 and
    // is 20 wide.
    type("efPosWidth", "-20");
    EXPECT_EQ(rect->x, 30);
    EXPECT_EQ(rect->width(), 20);

    auto line = std::make_shared<cSDrawLine>();
    line->x = 10;
    pane.selectitem(line);
    // A line answers a negative width differently: -15 ends as 11, and the field is rewritten to
    // show the stored value.
    type("efPosWidth", "-15");
    EXPECT_EQ(line->width(), 11);
    EXPECT_EQ(field("efPosWidth")->text(), QString("11.000"));

    // A field commits into the object it was filled from.
    field("efPosY")->setText("42");
    // The 42 is still uncommitted when the selection moves on. The late focus-out must not put it
    // into the object selected afterwards, so that one keeps y 0.
    auto other = std::make_shared<cSDrawLine>();
    pane.selectitem(other);
    pane.selectitem(nullptr);
    QApplication::sendEvent(field("efPosY"), &out);
    EXPECT_EQ(other->y, 0);
}

// One pane serves all cases in turn, so sections must also disappear again when the next object
// has no use for them.
TEST_F(EditPrefsObjectTest, PagesFollowTheObjectsClass) {
    struct Case {
        std::shared_ptr<cSObject> object;
        int page; // 0: no settings section
        int height;
        bool font;
    } cases[] = {
        {std::make_shared<cSText>(), 6, 82, true},
        {std::make_shared<cSCopyright>(), 1, 34, true},
        {std::make_shared<cSBook>(), 2, 178, true},
        {std::make_shared<cSDrawLine>(), 3, 30, false},
        {std::make_shared<csDrawRect>(), 4, 85, false},
        {std::make_shared<csDrawOval>(), 5, 53, false},
        {std::make_shared<cSPicture>(), 7, 66, false},
        {std::make_shared<cSMovieFolie>(), 0, 0, false},
        {std::make_shared<csFileItem>(), 0, 0, false},
    };
    auto* pages = pane.control<QStackedWidget>("plErweitert");
    for (const Case& c : cases) {
        pane.selectitem(c.object);
        // The pane is never shown, so isVisible would be false throughout; isHidden tells whether
        // the section itself was switched off.
        EXPECT_FALSE(pane.control<QWidget>("stPosition")->isHidden());
        EXPECT_EQ(!pane.control<QWidget>("stFont")->isHidden(), c.font);
        EXPECT_EQ(!pane.control<QWidget>("stErweitert")->isHidden(), c.page > 0);
        if (c.page > 0) {
            EXPECT_EQ(pages->currentIndex(), c.page);
            EXPECT_EQ(pages->height(), c.height);
        }
    }
    EXPECT_EQ(reports, 0);
}

TEST_F(EditPrefsObjectTest, ShapeSettingsShowTheNearestRowAndKeepTheStoredValue) {
    auto line = std::make_shared<cSDrawLine>();
    line->linethickness = 11;
    pane.selectitem(line);
    auto* thickness = pane.control<cSelIntPopupMenu>("pmLineThickness");
    EXPECT_EQ(thickness->currentText(), QString("10"));
    // Filling the popup must not write back: the row says 10, the object keeps its 11, and no
    // report is sent.
    EXPECT_EQ(line->linethickness, 11);
    EXPECT_EQ(reports, 0);
    thickness->setCurrentText("25");
    EXPECT_EQ(line->linethickness, 25);
    EXPECT_EQ(reports, 1);

    auto rect = std::make_shared<csDrawRect>();
    rect->rundeecken = 2.7;
    pane.selectitem(rect);
    EXPECT_EQ(pane.control<lxPopUpMenu>("pmRectRound")->currentText(), QString("2"));
    EXPECT_EQ(pane.control<lxPopUpMenu>("pmRectLineThickness")->currentText(),
              QString("0 - keine"));
    pane.control<QCheckBox>("chkRectFill")->click();
    // Compared with the box itself, so the check holds whichever fill a new rectangle starts with.
    EXPECT_EQ(rect->fill, pane.control<QCheckBox>("chkRectFill")->isChecked());
    EXPECT_EQ(reports, 2);
}

TEST_F(EditPrefsObjectTest, BookAndCopyrightChangesReachTheHost) {
    // The application-wide book list has to hold just these two for the count below. The tree
    // shows them sorted, so "Anhang" comes first although it was added last.
    App().buchappend("Zion");
    App().buchappend("Anhang");
    auto copyright = std::make_shared<cSCopyright>();
    copyright->einblendezeit = 7;
    pane.selectitem(copyright);
    auto* cp = pane.control<lxPopUpMenu>("pmCpEinblenden");
    EXPECT_EQ(cp->currentText(), QString("für 8 Sek."));
    cp->setCurrentIndex(9);
    // The popup stores a code, not its row number: row 9 writes -2, while row 2 further down
    // happens to write 2.
    EXPECT_EQ(copyright->einblendezeit, -2);
    EXPECT_EQ(reports, 1);

    auto book = std::make_shared<cSBook>();
    pane.selectitem(book);
    auto* list = pane.control<QTreeWidget>("lbBuchListe");
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(0)->text(0), QString("Anhang"));
    // The edit button stays off as long as the book uses the application's list; it comes on with
    // a list of its own.
    EXPECT_FALSE(pane.control<QWidget>("pbBuchListeBearbeiten")->isEnabled());
    pane.control<lxPopUpMenu>("pmBuchAnzahl")->setCurrentIndex(1);
    pane.control<lxPopUpMenu>("pmBkEinblenden")->setCurrentIndex(2);
    EXPECT_EQ(book->welcheBuecher, 1);
    EXPECT_EQ(book->einblendezeit, 2);
    EXPECT_EQ(reports, 3);

    // An own list that is empty: the book dialog opens at once.
    pane.control<lxPopUpMenu>("pmBuchUseBookList")->setCurrentIndex(1);
    EXPECT_TRUE(book->UseBookList);
    EXPECT_EQ(list->topLevelItemCount(), 0);
    EXPECT_TRUE(pane.control<QWidget>("pbBuchListeBearbeiten")->isEnabled());
    EXPECT_EQ(reports, 4);
    QWidget* dialog = nullptr;
    // The dialog is found by its class name among the open windows, and is closed afterwards so
    // that it does not stay open into later tests.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("winBuchListeBearbeiten") && w->isVisible())
            dialog = w;
    EXPECT_TRUE(dialog);
    if (dialog)
        dialog->close();
}

TEST_F(EditPrefsObjectTest, CountdownSettingsOfACountdownItem) {
    auto item = std::make_shared<cShowItem>();
    auto countdown = std::make_shared<cSCountdown>();
    countdown->gesamtzeit = 1500;
    countdown->showMin = false;
    item->objects = {countdown};
    pane.selectShowItem(item);
    EXPECT_EQ(field("efCountdZeit")->text(), QString("1.5"));
    EXPECT_EQ(reports, 0);

    // Unlike the position fields, this one stores on each text change, without Return or loss of
    // focus.
    field("efCountdZeit")->setText("90");
    EXPECT_EQ(countdown->gesamtzeit, 90000);
    EXPECT_EQ(reports, 1);
    reports = 0;
    // Hours need minutes: switching hours on also sets showMin, which was false, and locks its
    // box. That makes two reports for one click.
    pane.control<QCheckBox>("chkCountdShowH")->click();
    EXPECT_TRUE(countdown->showHours);
    EXPECT_TRUE(countdown->showMin);
    EXPECT_FALSE(pane.control<QWidget>("chkCountdShowM")->isEnabled());
    EXPECT_EQ(reports, 2);
    // Switching hours off unlocks the minutes box but does not bring back its earlier state; it
    // stays checked.
    pane.control<QCheckBox>("chkCountdShowH")->click();
    EXPECT_TRUE(pane.control<QWidget>("chkCountdShowM")->isEnabled());
    EXPECT_TRUE(pane.control<QCheckBox>("chkCountdShowM")->isChecked());
}

} // namespace
