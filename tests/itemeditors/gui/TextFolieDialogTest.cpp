/*
 * Drives the text dialog winTextFolie with key strokes and mouse clicks and checks what reaches
 * the item it was opened on. The fixture supplies a shown window, a fake pane that records its
 * calls and an item of three text objects. A test opens the dialog on one index, edits its fields,
 * waits for the preview timer where it wants to look at the working copy, and then presses OK or
 * closes. The expectations set the copy, reached through editing(), against the original in item,
 * which takes over the edited fields on OK.
 */
#include "support/TestSupport.h"
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "itemeditors/gui/FakeItemSettingsPane.h"
#include "itemeditors/gui/ccTextStyle.h"
#include "itemeditors/gui/winTextFolie.h"
#include "show/gui/cSIEditCanvas.h"
#include "widgets/cButtonCanvas.h"
#include "widgets/myPasteEditf.h"

namespace {

std::shared_ptr<cSText> textObject(const QString& title, const QString& text) {
    auto t = std::make_shared<cSText>();
    t->itemname = title;
    t->text(text);
    t->size = 30;
    return t;
}

// Looks the object up anew on each call, so a test sees whatever stands in the item after OK, even
// if the dialog put another object in its place. The result is null if the object is not a cSText.
std::shared_ptr<cSText> at(const cShowItemPtr& item, int i) {
    return std::dynamic_pointer_cast<cSText>(item->objects[i]);
}

// The pane in the window that holds it, and a text item of three rares.
class TextFolieTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(300, 200);
        pane = new FakeItemSettingsPane(&window);
        // Index 1 has an empty title and a text of three lines; the test of the untitled rare
        // depends on both.
        item->objects << textObject("Eins", "erste") << textObject("", "Zeile 1\nZeile 2\nZeile 3")
                      << textObject("Drei", "dritte");
        vorlage->openCLStandardVorlage(3, QStringLiteral("Verdana"));
        window.show();
    }
    // Returns only once the dialog is the active window, since Qt gives no widget the keyboard
    // focus before that. The wait runs the event loop, so the preview timer may already have fired
    // on return.
    winTextFolie* open(int index) {
        winTextFolie* d = winTextFolie::openFor(item, index, pane, false, vorlage);
        d->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        return d;
    }
    // Waits for the preview timer to take the fields.
    void settle(winTextFolie* d) { EXPECT_SOON(!d->preTimer.isActive()); }
    // Does not settle first, so a test can press OK with the timer still running. The dialog is
    // destroyed soon afterwards; tests read the item then, or hold the dialog in a QPointer.
    void ok(winTextFolie* d) { QTest::mouseClick(d->PushButton1, Qt::LeftButton); }

    QWidget window;
    // Belongs to window as its Qt child. A test that deletes it earlier must set it to null; the
    // window then no longer deletes it.
    FakeItemSettingsPane* pane = nullptr;
    cShowItemPtr item = std::make_shared<cShowItem>();
    cSVorlagePtr vorlage = std::make_shared<cSVorlage>();
};

TEST_F(TextFolieTest, OpensWindowModalOverThePanesWindowWithTheRaresFields) {
    winTextFolie* d = winTextFolie::openFor(item, 0, pane, false, vorlage);
    // Filling the fields started the preview's short timer; asked before any event runs, or
    // it may have fired already.
    EXPECT_TRUE(d->preTimer.isActive());
    d->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(d));
    EXPECT_EQ(d->windowTitle(), "Textfolie bearbeiten");
    // The parent is the window around the pane, not the pane itself. This decides the lifetime:
    // the dialog goes with the window but outlives the pane, as two tests below check.
    EXPECT_EQ(d->parentWidget(), &window);
    EXPECT_EQ(d->windowModality(), Qt::WindowModal);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->efTitle->toPlainText(), "Eins");
    // The whole title is selected, so typing replaces it.
    EXPECT_EQ(d->efTitle->textCursor().selectedText(), "Eins");
    EXPECT_TRUE(d->efTitle->hasFocus());
    EXPECT_EQ(d->efText->toPlainText(), "erste");
    EXPECT_FALSE(d->chkUseOwnStyle->isChecked());
    EXPECT_FALSE(d->cvPreview->editable);
    EXPECT_EQ(d->cvPreview->schritt, 0);
    // Preview and style pane share the objects of the working copy. These are pointer comparisons:
    // an equal but separate copy would fail, because edits would no longer show up in it.
    EXPECT_EQ(d->cvPreview->data(), d->editing()->copy());
    EXPECT_EQ(d->cvPreview->vorlage, vorlage);
    EXPECT_EQ(d->textStyle->iOst(), d->editing()->copyObject());
    // The style pane on its own is 312 high; here it is 115 shorter, with its preview check box
    // hidden.
    EXPECT_EQ(d->textStyle->size(), QSize(237, 197));
    EXPECT_FALSE(d->textStyle->chkPreviewShow->isVisible());
    d->close();
}

TEST_F(TextFolieTest, AnUntitledRareShowsItsTextStartAndOkStoresItAsTitle) {
    winTextFolie* d = open(1);
    // Line breaks become " // " and the result is cut after 26 characters: 7 + 4 + 7 + 4 leaves
    // room for "Zeil". The suggestion stands in the field as real text, so OK stores it without
    // any typing, while the text itself keeps its line breaks.
    EXPECT_EQ(d->efTitle->toPlainText(), "Zeile 1 // Zeile 2 // Zeil");
    settle(d);
    EXPECT_EQ(d->editing()->copyObject()->itemname, "Zeile 1 // Zeile 2 // Zeil");
    ok(d);
    EXPECT_EQ(at(item, 1)->itemname, "Zeile 1 // Zeile 2 // Zeil");
    EXPECT_EQ(at(item, 1)->text(), "Zeile 1\nZeile 2\nZeile 3");
}

TEST_F(TextFolieTest, TabsBecomeThreeBlanksAndLineEndsLf) {
    winTextFolie* d = open(0);
    d->efText->selectAll();
    // The text field takes Tab as a character instead of moving the focus. The blanks come in only
    // when the timer or OK reads the field into the copy.
    QTest::keyClicks(d->efText, "a\tb");
    EXPECT_EQ(d->efText->toPlainText(), "a\tb");
    d->efText->insertPlainText(QStringLiteral("\r\nc"));
    settle(d);
    EXPECT_EQ(d->editing()->copyObject()->text(), "a   b\nc");
    // The field keeps showing the tab.
    EXPECT_EQ(d->efText->toPlainText().left(3), "a\tb");
    ok(d);
    EXPECT_EQ(at(item, 0)->text(), "a   b\nc");
}

TEST_F(TextFolieTest, AChangeTypedJustBeforeOkIsStored) {
    winTextFolie* d = open(2);
    // Lets the timer started by filling the fields run out, so that the one found active below can
    // only come from the typing.
    settle(d);
    d->efText->moveCursor(QTextCursor::End);
    QTest::keyClicks(d->efText, " und mehr");
    d->efTitle->selectAll();
    QTest::keyClicks(d->efTitle, "Neu");
    // With the timer still running, the copy has not yet taken the last key strokes. OK has to
    // read the fields itself, and if the timer had fired already the test would prove nothing.
    ASSERT_TRUE(d->preTimer.isActive());
    ok(d);
    EXPECT_EQ(at(item, 2)->text(), "dritte und mehr");
    EXPECT_EQ(at(item, 2)->itemname, "Neu");
}

TEST_F(TextFolieTest, ReturnInTheTitleAddsNoLineAndNeitherReturnNorEscapeCloses) {
    winTextFolie* d = open(0);
    QTest::keyClick(d->efTitle, Qt::Key_End);
    QTest::keyClick(d->efTitle, Qt::Key_Return);
    QTest::keyClick(d->efTitle, Qt::Key_Escape);
    EXPECT_EQ(d->efTitle->toPlainText(), "Eins");
    EXPECT_TRUE(d->isVisible());
    // An empty call list shows that Return did not set off OK, which would have reported to the
    // pane.
    EXPECT_TRUE(pane->calls.isEmpty());
    d->close();
}

// A two-line title pasted into the one-line field is shown as it will be kept, its lines side
// by side, while the dialog is open.
TEST_F(TextFolieTest, APastedTwoLineTitleShowsBothLinesInTheField) {
    winTextFolie* d = open(0);
    d->efTitle->selectAll();
    // Mixes both kinds of line end: the lone LF and the CR LF pair each turn into a single space,
    // so the pair must not leave two.
    QGuiApplication::clipboard()->setText(QStringLiteral("Segnung,\nFürbitten\r\nGebet"));
    d->efTitle->paste();
    EXPECT_EQ(d->efTitle->toPlainText(), QStringLiteral("Segnung, Fürbitten Gebet"));
    EXPECT_EQ(d->efTitle->document()->blockCount(), 1);
    ok(d);
    EXPECT_EQ(at(item, 0)->itemname, QStringLiteral("Segnung, Fürbitten Gebet"));
}

TEST_F(TextFolieTest, AStyleChangeTicksOwnStyleOnTheOriginalAtOnce) {
    winTextFolie* d = open(1);
    QTest::mouseClick(d->textStyle->bbBold, Qt::LeftButton, {}, QPoint(11, 11));
    EXPECT_TRUE(d->chkUseOwnStyle->isChecked());
    // The own-style flag goes to the original at once, while the style itself, here bold, stays in
    // the copy until OK.
    EXPECT_TRUE(at(item, 1)->useOwnStyle);
    EXPECT_FALSE(at(item, 1)->bold);
    EXPECT_TRUE(d->editing()->copyObject()->bold);
    EXPECT_TRUE(d->editing()->copyObject()->useOwnStyle);
    // Only the rare at the index is written back.
    const QString first = item->objects[0]->save(QString());
    const QString third = item->objects[2]->save(QString());
    // Alters a neighbour in the copy. If OK wrote back the whole copy instead of the object at
    // index 1, this title would show up in the comparison with first.
    d->editing()->copy()->objects[0]->itemname = "nur im Duplikat";
    ok(d);
    EXPECT_TRUE(at(item, 1)->bold);
    EXPECT_TRUE(at(item, 1)->useOwnStyle);
    EXPECT_EQ(item->objects[0]->save(QString()), first);
    EXPECT_EQ(item->objects[2]->save(QString()), third);
    EXPECT_EQ(pane->calls, (QStringList{"aktuaTextFolie", "aktuaValue(true, false, false)"}));
}

TEST_F(TextFolieTest, UntickingOwnStyleAfterAStyleChangeStoresItOff) {
    winTextFolie* d = open(0);
    QTest::mouseClick(d->textStyle->bbItalic, Qt::LeftButton, {}, QPoint(11, 11));
    ASSERT_TRUE(d->chkUseOwnStyle->isChecked());
    d->chkUseOwnStyle->click();
    EXPECT_FALSE(d->editing()->copyObject()->useOwnStyle);
    // The style change had already set the flag on the original. Unticking the box reaches only
    // the copy, so the original stays on until OK stores the off state; the italic style is kept
    // all the same.
    EXPECT_TRUE(at(item, 0)->useOwnStyle);
    ok(d);
    EXPECT_FALSE(at(item, 0)->useOwnStyle);
    EXPECT_TRUE(at(item, 0)->italic);
}

TEST_F(TextFolieTest, ClosingWithoutOkDropsTheCopyAndTellsThePaneNothing) {
    const QString before = item->objects[0]->save(QString());
    QPointer<winTextFolie> d = open(0);
    QTest::keyClicks(d->efText, "verworfen");
    settle(d);
    d->close();
    // The dialog is deleted through the event loop after closing, so the check has to wait.
    EXPECT_SOON(d.isNull());
    EXPECT_EQ(item->objects[0]->save(QString()), before);
    EXPECT_TRUE(pane->calls.isEmpty());
}

TEST_F(TextFolieTest, ClosesWithTheWindowThatHoldsThePane) {
    auto* holder = new QWidget;
    auto* holdersPane = new FakeItemSettingsPane(holder);
    holder->show();
    QPointer<winTextFolie> d = winTextFolie::openFor(item, 0, holdersPane, true, vorlage);
    EXPECT_TRUE(d->neu);
    delete holder;
    // No waiting here: deleting the holder destroys its child windows within the same call.
    EXPECT_TRUE(d.isNull());
}

TEST_F(TextFolieTest, OkAfterThePaneIsGoneStillWritesBack) {
    QPointer<winTextFolie> d = open(0);
    delete pane;
    pane = nullptr;
    d->efTitle->selectAll();
    QTest::keyClicks(d->efTitle, "Ohne Bereich");
    // The dialog survives the pane, so OK must write to the item although there is nobody left to
    // report to.
    ok(d);
    EXPECT_EQ(at(item, 0)->itemname, "Ohne Bereich");
    EXPECT_SOON(d.isNull());
}

} // namespace

// Tab from the style check box on goes round every control of the dialog that takes the
// focus; each one it reaches lies, at least in part, where the user can see it.
TEST_F(TextFolieTest, TabReachesOnlyControlsInView) {
    QPointer<winTextFolie> d = open(0);
    // Cuts the control's rectangle, in dialog coordinates, with that of each parent in turn. A
    // control pushed wholly outside one of its parents ends up empty and counts as out of view,
    // even if its position lies within the dialog.
    auto inView = [&](QWidget* w) {
        QRect r(w->mapTo(d, QPoint(0, 0)), w->size());
        for (QWidget* p = w->parentWidget(); p && p != d.data(); p = p->parentWidget())
            r &= QRect(p->mapTo(d, QPoint(0, 0)), p->size());
        return !r.isEmpty() && d->rect().intersects(r);
    };
    d->chkUseOwnStyle->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), d->chkUseOwnStyle);
    QList<QWidget*> reached;
    // The round ends when the focus returns to a control already reached; 40 is only an upper
    // limit that keeps the test from running on.
    for (int i = 0; i < 40; ++i) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        if (reached.contains(focus))
            break;
        reached << focus;
        EXPECT_TRUE(inView(focus)) << focus->objectName().toStdString() << " is out of view";
        if (focus == d->efText)
            break; // Tab types into the text
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    // Guards against an empty success: if Tab did not move the focus, the loop would stop with one
    // control reached and nothing else checked.
    EXPECT_GE(reached.size(), 3);
    d->close();
}
