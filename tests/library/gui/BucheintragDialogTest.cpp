/*
 * Drives the book entry dialog with key and mouse events and checks what it writes back to its
 * caller. The fixture puts four books into the shared App() state and shows a fake editor that
 * starts with one row. A test ties the dialog to a caller with neu() or bearbeiten() before
 * open(), may prefill the fields afterwards, and then reads the caller's rows and calls to see the
 * effect of OK or Cancel.
 */
#include "support/TestSupport.h"
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "library/BucheintragRules.h"
#include "library/gui/FakeEditorWindow.h"
#include "library/gui/winBucheintrag.h"
#include "shell/AppState.h"

namespace {

using Kind = BookEntryCaller::Kind;
using Rows = QList<std::pair<QString, QString>>;
const QString kein = QStringLiteral("** Kein Buch **");

// The names are appended unsorted, and "Lied" is the beginning of "Liederbuch", so that sorting
// and prefix lookup both have something to decide. The tests count on App() holding no other
// books.
struct DialogFixture : ::testing::Test {
    void SetUp() override {
        for (const char* b : {"Liederbuch", "Anhang", "Lied", "Lob"})
            App().buchappend(b);
        editor.show();
    }
    // Opened as a sheet of the editor, as every caller does.
    winBucheintrag* openNew(bool neueFolie = false) {
        auto* d = new winBucheintrag(&editor);
        d->neu(&editor);
        d->neueFolie = neueFolie;
        d->open();
        return d;
    }
    QString selectedBook(winBucheintrag* d) const {
        const auto items = d->lbBuecher->selectedItems();
        // An empty result stands for no selection as well as for several, so a test that gets a
        // name has also shown that exactly one row is selected.
        return items.size() == 1 ? items.first()->text() : QString();
    }
    // Dialogs made with this window as parent are deleted with it at the latest, so a test may end
    // without waiting for its dialog to go.
    FakeEditorWindow editor{Kind::SongEditor, Rows{{"EG", "1"}}};
};

TEST_F(DialogFixture, OpensAsAWindowModalSheetWithTheSortedBooks) {
    winBucheintrag* d = openNew();
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->windowModality(), Qt::WindowModal);
    EXPECT_EQ(d->windowTitle(), "Neuer Bucheintrag");
    ASSERT_EQ(d->lbBuecher->count(), 4);
    EXPECT_EQ(d->lbBuecher->item(0)->text(), "Anhang");
    EXPECT_EQ(d->lbBuecher->item(3)->text(), "Lob");
    // A name too long for the narrow list is read whole under the mouse.
    for (int row = 0; row < d->lbBuecher->count(); ++row)
        EXPECT_EQ(d->lbBuecher->item(row)->toolTip(), d->lbBuecher->item(row)->text());
    d->reject();
}

TEST_F(DialogFixture, TypingLooksUpAndCompletesInTheListsCase) {
    winBucheintrag* d = openNew();
    // The keys arrive one by one, so the lookup runs after each letter. "lie" begins both "Lied"
    // and "Liederbuch"; the one sorted first wins, and its spelling replaces the typed lower case.
    QTest::keyClicks(d->efBuch, "lie");
    EXPECT_EQ(selectedBook(d), "Lied");
    EXPECT_EQ(d->efBuch->text(), "Lied");
    EXPECT_EQ(d->efBuch->selectedText(), "d");
    // The "d" replaces the selected "d", and the "e" makes "Liede", which "Liederbuch" alone
    // begins with. The added "rbuch" is selected so that further typing overwrites it.
    QTest::keyClicks(d->efBuch, "de");
    EXPECT_EQ(selectedBook(d), "Liederbuch");
    EXPECT_EQ(d->efBuch->text(), "Liederbuch");
    EXPECT_EQ(d->efBuch->selectedText(), "rbuch");

    // Backspace removes the completion and leaves what the user typed, uncompleted.
    QTest::keyClick(d->efBuch, Qt::Key_Backspace);
    EXPECT_EQ(d->efBuch->text(), "Liede");
    EXPECT_EQ(selectedBook(d), "Liederbuch");
    // Typing forward completes again: "Lieder" becomes "Liederbuch". If Backspace completed as
    // well, the text could not be shortened.
    QTest::keyClicks(d->efBuch, "r");
    EXPECT_EQ(d->efBuch->text(), "Liederbuch");

    // A text no book begins with selects the one before it and completes nothing.
    d->efBuch->setText("Lk");
    // "Lk" sorts between "Liederbuch" and "Lob", so the selection falls on the former.
    EXPECT_EQ(selectedBook(d), "Liederbuch");
    EXPECT_EQ(d->efBuch->text(), "Lk");
    d->efBuch->setText("");
    EXPECT_TRUE(d->lbBuecher->selectedItems().isEmpty());
    d->reject();
}

TEST_F(DialogFixture, ClickingABookTakesItAndMovesToTheNumber) {
    winBucheintrag* d = openNew();
    // The number is filled in beforehand to show that the click selects it whole, ready to be
    // typed over.
    d->efNr->setText("12");
    QListWidgetItem* item = d->lbBuecher->item(3);
    QTest::mouseClick(d->lbBuecher->viewport(), Qt::LeftButton, {},
                      d->lbBuecher->visualItemRect(item).center());
    EXPECT_EQ(d->efBuch->text(), "Lob");
    EXPECT_EQ(d->efNr->selectedText(), "12");
    // The dialog's own focusWidget() is asked because it gives the right answer even when the
    // window is not the active one.
    EXPECT_EQ(d->focusWidget(), d->efNr);
    d->reject();
}

TEST_F(DialogFixture, OkAppendsPrefilledEntryAndMarksTheSong) {
    QPointer<winBucheintrag> d = openNew();
    // Callers prefill after showing.
    d->efBuch->setText("Neues Buch");
    d->efNr->setText("7a");
    QTest::keyClick(d->efNr, Qt::Key_Return);
    // The new row goes behind the existing one, and Return in the number field works like OK.
    EXPECT_EQ(editor.rows, (Rows{{"EG", "1"}, {"Neues Buch", "7a"}}));
    EXPECT_EQ(editor.calls, QStringList{"Saved(false)"});
    EXPECT_FALSE(App().buecher.hasKey("Neues Buch")); // only a saved song registers it
    EXPECT_SOON(d.isNull());
}

TEST_F(DialogFixture, OkWithBothFieldsEmptyGivesThePlaceholder) {
    winBucheintrag* d = openNew();
    // The placeholder stands for an entry with neither name nor number, so the song does not get a
    // blank row.
    d->pbOK->click();
    EXPECT_EQ(editor.rows, (Rows{{"EG", "1"}, {kein, ""}}));
}

TEST_F(DialogFixture, EditingThePlaceholderStartsEmptyAndOkSetsTheRow) {
    editor.rows = Rows{{kein, ""}};
    auto* d = new winBucheintrag(&editor);
    // The placeholder is the sole row here, and rowToFillInsteadOfAdding() picks it, so OK
    // overwrites it instead of appending a second row.
    d->bearbeiten(&editor, BucheintragRules::rowToFillInsteadOfAdding(editor));
    d->open();
    EXPECT_EQ(d->windowTitle(), "Bucheintrag bearbeiten");
    EXPECT_EQ(d->efBuch->text(), "");
    EXPECT_EQ(d->efNr->text(), "");
    d->efNr->setText("3");
    d->pbOK->click();
    // With a number given, the empty name is stored as it is. The placeholder does not come back,
    // as that needs both fields empty.
    EXPECT_EQ(editor.rows, (Rows{{"", "3"}}));
    EXPECT_EQ(editor.calls, QStringList{"Saved(false)"});
}

TEST_F(DialogFixture, EditingAnUnlistedBeginningCompletesIt) {
    editor.rows = Rows{{"EG", "1"}, {"lieder", "4"}};
    auto* d = new winBucheintrag(&editor);
    d->bearbeiten(&editor, 1);
    d->open();
    EXPECT_EQ(d->efBuch->text(), "Liederbuch");
    // The stored "lieder" supplies the first six letters, and the "buch" added to them is
    // selected.
    EXPECT_EQ(d->efBuch->selectedText(), "buch");
    EXPECT_EQ(d->efNr->text(), "4");
    d->reject();
    // The completion lives in the field alone. Without OK the row keeps its old spelling.
    EXPECT_EQ(editor.rows, (Rows{{"EG", "1"}, {"lieder", "4"}}));
    EXPECT_TRUE(editor.calls.isEmpty());
}

TEST_F(DialogFixture, CancelLeavesTheListExceptInTheNewSongSequence) {
    winBucheintrag* d = openNew();
    d->efBuch->setText("Lob");
    QTest::keyClick(d, Qt::Key_Escape);
    EXPECT_EQ(editor.rows, (Rows{{"EG", "1"}}));
    EXPECT_TRUE(editor.calls.isEmpty());

    editor.rows.clear();
    d = openNew(true);
    // In the new song sequence Cancel still writes the placeholder row, reports it with
    // Saved(false) and then calls tiStart, in that order, so that the sequence goes on.
    d->pbCancel->click();
    EXPECT_EQ(editor.rows, (Rows{{kein, ""}}));
    EXPECT_EQ(editor.calls, (QStringList{"Saved(false)", "tiStart"}));
}

// A caller that goes away while its dialog is open (the dialog belonging to another window)
// is not written to: OK and Cancel only close the dialog.
TEST_F(DialogFixture, ACallerGoneMeanwhileIsNotWrittenTo) {
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        auto gone = std::make_unique<FakeEditorWindow>(Kind::SongEditor, Rows{{"EG", "1"}});
        // Parent and caller differ on purpose: the dialog belongs to the editor and so outlives
        // the caller destroyed below.
        QPointer<winBucheintrag> d = new winBucheintrag(&editor);
        d->neu(gone.get());
        // With this flag set Cancel would have a row to write too, so both buttons are put to the
        // test.
        d->neueFolie = true;
        d->open();
        d->efBuch->setText("Lob");
        gone.reset();
        (ok ? d->pbOK : d->pbCancel)->click();
        EXPECT_SOON(d.isNull() || !d->isVisible());
        // The parent window must not receive the row in place of the lost caller.
        EXPECT_EQ(editor.rows, (Rows{{"EG", "1"}}));
        EXPECT_TRUE(editor.calls.isEmpty());
    }
}

TEST_F(DialogFixture, ImportWindowGetsTheRowOnly) {
    FakeEditorWindow import(Kind::ImportSingle, Rows{{kein, ""}});
    import.show();
    auto* d = new winBucheintrag(&import);
    d->bearbeiten(&import, 0);
    // Even with the flag set, an import window gets neither Saved nor tiStart.
    d->neueFolie = true;
    d->open();
    d->efBuch->setText("Anhang");
    d->pbOK->click();
    EXPECT_EQ(import.rows, (Rows{{"Anhang", ""}}));
    EXPECT_TRUE(import.calls.isEmpty());
}

} // namespace
