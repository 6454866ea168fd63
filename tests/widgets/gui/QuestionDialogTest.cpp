/*
 * Tests how a question is put to the user and how the answer comes back, for the program's own
 * dialog, the system message box and the notice that does not wait. A request built by one helper
 * is prepared and shown without a modal loop, then driven by simulated clicks and keys. The own
 * dialog reports the pressed button as an index in the shared application state, which is why that
 * value is reset for each question. The system variant instead maps the clicked button back to its
 * index.
 */
#include "support/TestSupport.h"
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "shell/AppState.h"
#include "shell/gui/GuiDialogs.h"
#include "widgets/defDialog.h"
#include "widgets/messageBox.h"

namespace {

// Buttons are numbered 0 to 2 in caption order, and def and cancel refer to those numbers. The
// request asks for the dialog within the window; tests of the system box switch that off
// afterwards.
QuestionRequest question(const QString& c0, const QString& c1, const QString& c2, int def = 0,
                         int cancel = 1, const QString& k0 = {}, const QString& k1 = {},
                         const QString& k2 = {}) {
    QuestionRequest r;
    r.caption0 = c0;
    r.caption1 = c1;
    r.caption2 = c2;
    r.question = "Frage";
    r.explanation = "Erklärung";
    r.defaultButton = def;
    r.cancelButton = cancel;
    r.withinWindow = true;
    r.keys0 = k0;
    r.keys1 = k1;
    r.keys2 = k2;
    return r;
}

// A dialog shown without a modal loop, so the test drives it directly.
struct OpenQuestion {
    defDialog dialog;
    explicit OpenQuestion(const QuestionRequest& r) {
        // The answer lives in application state and would otherwise carry over from the previous
        // question. Zero is also the index of the first button, so tests that must tell "no
        // answer" apart set another value.
        App().dialogback = 0;
        dialog.prepare(r);
        dialog.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }
};

// An empty first caption still gives a visible OK button, while an empty second or third caption
// hides its button. A single space asks for the standard wording, OK for the first and Abbrechen
// for the second.
TEST(defDialog, ButtonsFollowTheCaptions) {
    OpenQuestion empty(question("", "", ""));
    EXPECT_TRUE(empty.dialog.Button[0]->isVisible());
    EXPECT_EQ(empty.dialog.Button[0]->text(), "OK");
    EXPECT_FALSE(empty.dialog.Button[1]->isVisible());
    EXPECT_FALSE(empty.dialog.Button[2]->isVisible());

    OpenQuestion unsaved(question(" ", " ", "Nicht sichern"));
    const auto& b = unsaved.dialog.Button;
    EXPECT_EQ(b[0]->text(), "OK");
    EXPECT_EQ(b[1]->text(), "Abbrechen");
    EXPECT_EQ(b[2]->text(), "Nicht sichern");
    EXPECT_EQ(b[2]->x(), 82);
    // The width follows the text in the button's own font plus 35 pixels, so the expected value is
    // computed and not fixed.
    EXPECT_EQ(b[2]->width(), b[2]->fontMetrics().horizontalAdvance("Nicht sichern") + 35);
    EXPECT_EQ(unsaved.dialog.textgr->text(), "Frage");
    EXPECT_EQ(unsaved.dialog.textsm->text(), "Erklärung");
}

TEST(defDialog, TextsArePlainAndIconsFollowTheKind) {
    QuestionRequest r = question("", "", "");
    r.question = "<b>Lied.rare</b>";
    OpenQuestion q(r);
    // With automatic format detection the tags in a file name would be taken as markup and vanish
    // from the question.
    EXPECT_EQ(q.dialog.textgr->textFormat(), Qt::PlainText);
    for (int kind : {0, 1, 2}) {
        q.dialog.setIcontype(kind);
        EXPECT_FALSE(q.dialog.Canvas1->pixmap().isNull()) << kind;
    }
    // A kind outside 0 to 2 must also clear the picture left by the previous one.
    q.dialog.setIcontype(3);
    EXPECT_TRUE(q.dialog.Canvas1->pixmap().isNull());
}

TEST(defDialog, PressedButtonIsTheAnswer) {
    for (int i = 0; i < 3; ++i) {
        OpenQuestion q(question("Ja", "Nein", "Vielleicht"));
        QTest::mouseClick(q.dialog.Button[size_t(i)], Qt::LeftButton);
        EXPECT_EQ(App().dialogback, i);
        EXPECT_FALSE(q.dialog.isVisible());
    }
}

TEST(defDialog, ClosingWithoutAButtonAnswersZero) {
    // Default 2 and cancel 1 both differ from 0, so the answer shows that closing the window uses
    // neither role.
    OpenQuestion q(question("Ja", "Nein", "Vielleicht", 2, 1));
    q.dialog.close();
    EXPECT_FALSE(q.dialog.isVisible());
    EXPECT_EQ(App().dialogback, 0);
}

TEST(defDialog, ReturnPressesTheDefaultAndEscapeTheCancelButton) {
    OpenQuestion ret(question("Ja", "Nein", "Vielleicht", 2, 1));
    QTest::keyClick(&ret.dialog, Qt::Key_Return);
    EXPECT_EQ(App().dialogback, 2);
    EXPECT_FALSE(ret.dialog.isVisible());

    OpenQuestion esc(question("Ja", "Nein", "Vielleicht", 2, 1));
    QTest::keyClick(&esc.dialog, Qt::Key_Escape);
    EXPECT_EQ(App().dialogback, 1);
    EXPECT_FALSE(esc.dialog.isVisible());

    // Without roles neither key ends the question.
    OpenQuestion none(question("Ja", "Nein", "Vielleicht", 3, -1));
    for (const auto* b : none.dialog.Button)
        EXPECT_FALSE(b->isDefault());
    QTest::keyClick(&none.dialog, Qt::Key_Escape);
    QTest::keyClick(&none.dialog, Qt::Key_Return);
    EXPECT_TRUE(none.dialog.isVisible());
}

TEST(defDialog, CommandKeysWithCtrl) {
    // The key strings used below are "s", ".a" and "d". Each character in a string is a command
    // key for that button, so Ctrl with the period and Ctrl with A both answer 1.
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        QString c2;
        int answer; // -1: still open
    };
    const Case cases[] = {
        {Qt::Key_S, Qt::ControlModifier, "Nicht sichern", 0},
        {Qt::Key_A, Qt::ControlModifier, "Nicht sichern", 1},
        {Qt::Key_Period, Qt::ControlModifier, "Nicht sichern", 1},
        {Qt::Key_D, Qt::ControlModifier, "Nicht sichern", 2},
        {Qt::Key_D, Qt::ControlModifier, "", -1}, // its button is hidden
        {Qt::Key_S, Qt::NoModifier, "Nicht sichern", -1},
        {Qt::Key_X, Qt::ControlModifier, "Nicht sichern", -1},
    };
    for (const Case& c : cases) {
        OpenQuestion q(question(" ", " ", c.c2, 0, 1, "s", ".a", "d"));
        // Set after opening, because the constructor writes 0, which would look like an answer
        // from the first button.
        App().dialogback = -1;
        QTest::keyClick(&q.dialog, c.key, c.mods);
        if (c.answer < 0) {
            EXPECT_TRUE(q.dialog.isVisible()) << c.key;
            EXPECT_EQ(App().dialogback, -1) << c.key;
        } else {
            EXPECT_EQ(App().dialogback, c.answer) << c.key;
            EXPECT_FALSE(q.dialog.isVisible()) << c.key;
        }
    }
}

// B occurs in the strings of buttons 0 and 1. The answer 0 shows that the second match does not
// overwrite the first.
TEST(defDialog, KeyInTwoKeyStringsPressesOnlyTheFirstButton) {
    OpenQuestion q(question("Ja", "Nein", "", 0, 1, "ab", "b"));
    QTest::keyClick(&q.dialog, Qt::Key_B, Qt::ControlModifier);
    EXPECT_EQ(App().dialogback, 0);
}

TEST(messageBox, ClosesWithOkReturnAndEscape) {
    // Way 0 clicks the button, 1 presses Return and 2 presses Escape, each on a new box because
    // the previous one is closed.
    for (int way = 0; way < 3; ++way) {
        ::messageBox box;
        box.t->setText("Hinweis");
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        if (way == 0)
            QTest::mouseClick(box.PushButton1, Qt::LeftButton);
        else
            QTest::keyClick(&box, way == 1 ? Qt::Key_Return : Qt::Key_Escape);
        EXPECT_FALSE(box.isVisible()) << way;
    }
}

TEST(SystemQuestion, CaptionsRolesAndAnswers) {
    QuestionRequest r = question("Abbrechen", "Löschen", "", 0, 0);
    r.withinWindow = false;
    // Receives the buttons by question index, with null where the caption is empty. This lets
    // systemAnswer turn a clicked button back into its number.
    std::array<QAbstractButton*, 3> b{};
    auto box = GuiDialogs::systemQuestion(r, b);
    ASSERT_TRUE(b[0] && b[1]);
    EXPECT_EQ(b[2], nullptr);
    EXPECT_EQ(b[0]->text(), "Abbrechen");
    EXPECT_EQ(b[1]->text(), "Löschen");
    EXPECT_EQ(box->defaultButton(), b[0]);
    EXPECT_EQ(box->escapeButton(), b[0]);
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(GuiDialogs::systemAnswer(b[1], b), 1);
    EXPECT_EQ(GuiDialogs::systemAnswer(b[0], b), 0);
    // No clicked button counts as 0, the same result as closing the program's own dialog.
    EXPECT_EQ(GuiDialogs::systemAnswer(nullptr, b), 0);

    QuestionRequest three = question(" ", " ", "Verwerfen", 2, 1);
    three.withinWindow = false;
    // The array is reused, so from here on its pointers belong to box3 and no longer to the first
    // box.
    auto box3 = GuiDialogs::systemQuestion(three, b);
    ASSERT_TRUE(b[2]);
    EXPECT_EQ(b[2]->text(), "Verwerfen");
    EXPECT_EQ(box3->defaultButton(), b[2]);
    EXPECT_EQ(box3->escapeButton(), b[1]);
    box3->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box3.get()));
    QTest::mouseClick(b[2], Qt::LeftButton);
    EXPECT_EQ(GuiDialogs::systemAnswer(box3->clickedButton(), b), 2);
}

TEST(NoteBox, ShowsTheNoteWithoutWaiting) {
    QWidget parent;
    parent.show();
    GuiDialogs dialogs;
    dialogs.note("Die Datei \"<a>.rare\" wurde gesichert.", &parent);
    // The box is found as a child of the parent, so note() has returned while it still exists.
    auto* box = parent.findChild<::messageBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_SOON(box->isVisible());
    EXPECT_EQ(box->t->text(), "Die Datei \"<a>.rare\" wurde gesichert.");
    EXPECT_EQ(box->t->textFormat(), Qt::PlainText);
    QTest::mouseClick(box->PushButton1, Qt::LeftButton);
    // Closing must also destroy the box; otherwise the parent would collect one for every note.
    EXPECT_SOON(parent.findChild<::messageBox*>() == nullptr);
}

} // namespace
