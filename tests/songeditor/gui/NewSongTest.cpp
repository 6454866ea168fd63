/*
 * Follows a new song from the empty editor through its title and book questions, and checks how
 * the title and book lists treat their first and last rows. start() opens an editor whose timer
 * brings up the title dialog once events run; confirming that leads to the book dialog, and after
 * it the one-time information may appear. Tests of single dialogs stop the timer first and call
 * the editor's actions directly. Dialogs are found among the visible top-level windows, and
 * questions to the user are answered in advance through FakeDialogs, which also records them.
 */
#include "support/TestSupport.h"
#include <QApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "library/LibraryTestSupport.h"
#include "library/gui/winBucheintrag.h"
#include "prefs/prefs.h"
#include "shell/gui/winInfo.h"
#include "song/cFolie.h"
#include "song/cStrophe.h"
#include "songeditor/gui/winRareEdit.h"
#include "songeditor/gui/winRareTitle.h"
#include "support/FakeDialogs.h"
#include "widgets/cButtonCanvas.h"
#include "widgets/myListbox.h"

namespace {

// Finds the first visible window of type W, or null. Hidden ones are passed over, since a dialog
// already answered may still exist for a moment.
template <class W> W* shown() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<W*>(w); found && found->isVisible())
            return found;
    return nullptr;
}

template <class W> int countShown() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<W*>(w) && w->isVisible())
            ++n;
    return n;
}

// A missing row gives an empty list, so a comparison fails with a readable message where a null
// item would crash the test.
QStringList row(const QTreeWidget* list, int r) {
    const QTreeWidgetItem* item = list->topLevelItem(r);
    return item ? QStringList{item->text(0), item->text(1)} : QStringList{};
}

class NewSong : public ::testing::Test {
protected:
    // The information window is a child of its editor and is deleted with it; its guarded pointer
    // is then null when the loop reaches it.
    void TearDown() override {
        QList<QPointer<QWidget>> open;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<winInfo*>(w) || qobject_cast<winRareEdit*>(w))
                open.append(w);
        for (const QPointer<QWidget>& w : open)
            delete w.data();
    }
    winRareEdit* start() {
        auto* w = new winRareEdit;
        // This arms newRareTim, which later opens the title dialog. A test that wants the editor
        // without the questions stops the timer right after start().
        w->newRare(nullptr);
        w->show();
        return w;
    }
    // Runs the new-song sequence through its two questions, both answered OK unchanged.
    void answerBoth(winRareEdit* w) {
        EXPECT_SOON(shown<winRareTitle>() != nullptr);
        winRareTitle* title = shown<winRareTitle>();
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(title);
        EXPECT_EQ(title->efTitel->text(), "Neuer Titel");
        EXPECT_EQ(title->efTitel->selectedText(), "Neuer Titel");
        EXPECT_EQ(title->windowModality(), Qt::NonModal);
        title->pbOK_Action();
        EXPECT_EQ(row(w->lbTitel, 0).value(0), "Neuer Titel");
        EXPECT_SOON(shown<winBucheintrag>() != nullptr);
        winBucheintrag* book = shown<winBucheintrag>();
        ASSERT_TRUE(book);
        EXPECT_EQ(book->windowTitle(), "Neuer Bucheintrag");
        book->pbOK->click();
        // OK on the untouched book dialog enters the placeholder row with an empty number, so the
        // list is not left empty.
        EXPECT_EQ(row(w->lbBuch, 0), (QStringList{"** Kein Buch **", ""}));
        EXPECT_FALSE(w->saved());
    }

    TempLibrary lib;
};

TEST_F(NewSong, AsksForATitleThenABookThenInformsOncePerInstallation) {
    prefs::InfosFolieneditShown = false;
    winRareEdit* first = start();
    answerBoth(first);
    EXPECT_SOON(countShown<winInfo>() == 1);
    EXPECT_TRUE(prefs::InfosFolieneditShown);
    // A dialog of the editor: the window manager keeps it in front of the editor.
    EXPECT_EQ(shown<winInfo>()->parentWidget(), first);
    EXPECT_EQ(shown<winInfo>()->windowType(), Qt::Dialog);

    // The preference is set by now, so the second song gets its two questions but no information.
    // The one window counted below is still that of the first editor.
    answerBoth(start());
    QTest::qWait(50); // give a wrongly armed timer the chance to show a second window
    EXPECT_EQ(countShown<winInfo>(), 1);
}

TEST_F(NewSong, AbbrechenInTheTitleDialogDropsAnEmptySongButNotImportedText) {
    prefs::InfosFolieneditShown = true;
    QPointer<winRareEdit> w = start();
    EXPECT_SOON(shown<winRareTitle>() != nullptr);
    shown<winRareTitle>()->pbCancel_Action();
    // Both outcomes count as dropped: the editor may already be deleted, which empties the guarded
    // pointer, or merely be hidden.
    EXPECT_SOON(!w || !w->isVisible());
    EXPECT_TRUE(FakeDialogs::instance().questions.isEmpty()) << "no save question";
    EXPECT_TRUE(lib.songs().isEmpty() || QDir(lib.songs()).isEmpty());

    // The same cancel on a song that has text: the editor must survive it, because closing would
    // lose the imported strophe.
    auto song = std::make_shared<cFolie>();
    auto s = std::make_shared<cStrophe>();
    s->text = QStringLiteral("Importierter Text");
    song->strophen.append(s);
    QPointer<winRareEdit> imported = new winRareEdit;
    // The title dialog proposes the import's file name without its extension: "Lieder.PPT" becomes
    // "Lieder".
    imported->importtitle = QStringLiteral("Lieder.PPT");
    imported->importRare(nullptr, song, false);
    imported->show();
    EXPECT_SOON(shown<winRareTitle>() != nullptr);
    winRareTitle* title = shown<winRareTitle>();
    EXPECT_EQ(title->efTitel->text(), "Lieder");
    title->pbCancel_Action();
    // Gives a close that was merely queued the time to happen before the editor is checked.
    QTest::qWait(20);
    ASSERT_TRUE(imported);
    EXPECT_TRUE(imported->isVisible());
    EXPECT_FALSE(imported->saved());
}

TEST_F(NewSong, ATypedLessThanIsRefusedAndAPastedOneKept) {
    auto* w = start();
    w->newRareTim->stop();
    w->bbTitelAdd_action();
    winRareTitle* title = shown<winRareTitle>();
    ASSERT_TRUE(title);
    // Opened by the add button, the same dialog is modal to its editor; in the new-song sequence
    // it is non-modal.
    EXPECT_EQ(title->windowModality(), Qt::WindowModal);
    title->efTitel->clear();
    QTest::keyClicks(title->efTitel, "a<b");
    EXPECT_EQ(title->efTitel->text(), "ab");
    // insert() sends no key events and writes at the cursor, which stands behind "ab"; the "<" is
    // therefore kept and the title becomes "ab<c".
    title->efTitel->insert("<c"); // as a paste puts it there
    title->pbOK_Action();
    EXPECT_EQ(row(w->lbTitel, 0).value(0), "ab<c");
    EXPECT_FALSE(w->saved());
}

TEST_F(NewSong, ADroppedBookTextReplacesThePlaceholderAndTheLastEntryTurnsBackIntoIt) {
    auto* w = start();
    w->newRareTim->stop();
    // The stopped sequence has not entered the placeholder, so the test puts it there for the drop
    // to replace.
    new QTreeWidgetItem(w->lbBuch, {"** Kein Buch **", ""});
    QMimeData dropped;
    // The text is split into the name "Liederbuch" and the number "12"; neither "Nr." nor the
    // trailing "b" arrives in the list.
    dropped.setText(QStringLiteral("Liederbuch Nr. 12b"));
    w->lbBuch_DropObject(dropped);
    winBucheintrag* book = shown<winBucheintrag>();
    ASSERT_TRUE(book);
    EXPECT_EQ(book->windowTitle(), "Bucheintrag bearbeiten");
    book->pbOK->click();
    ASSERT_EQ(w->lbBuch->topLevelItemCount(), 1);
    EXPECT_EQ(row(w->lbBuch, 0), (QStringList{"Liederbuch", "12"}));

    // Without a selected row the keys remove nothing and ask nothing.
    w->lbBuch->clearSelection();
    QTest::keyClick(w->lbBuch, Qt::Key_Delete);
    EXPECT_TRUE(FakeDialogs::instance().questions.isEmpty());

    w->lbBuch->setCurrentItem(w->lbBuch->topLevelItem(0));
    EXPECT_TRUE(w->bbBuchRemove->isEnabled());
    FakeDialogs::instance().answerNext(1);
    w->bbBuchRemove_action();
    // The count stays 1 because the placeholder takes the removed entry's place; the placeholder
    // itself cannot be removed, so the button goes off.
    ASSERT_EQ(w->lbBuch->topLevelItemCount(), 1);
    EXPECT_EQ(row(w->lbBuch, 0), (QStringList{"** Kein Buch **", ""}));
    EXPECT_FALSE(w->bbBuchRemove->isEnabled());
}

TEST_F(NewSong, TheLastTitleStaysAndKeysNeedASelectedRow) {
    auto* w = start();
    w->newRareTim->stop();
    new QTreeWidgetItem(w->lbTitel, {"Erster"});
    new QTreeWidgetItem(w->lbTitel, {"Zweiter"});
    w->lbTitel->clearSelection();
    QTest::keyClick(w->lbTitel, Qt::Key_Backspace);
    EXPECT_TRUE(FakeDialogs::instance().questions.isEmpty());
    EXPECT_EQ(w->lbTitel->topLevelItemCount(), 2);

    w->lbTitel->setCurrentItem(w->lbTitel->topLevelItem(0));
    FakeDialogs::instance().answerNext(1);
    QTest::keyClick(w->lbTitel, Qt::Key_Delete);
    ASSERT_EQ(FakeDialogs::instance().questions.size(), 1);
    EXPECT_EQ(FakeDialogs::instance().questions[0].question,
              "Wollen Sie den Titel wirklich löschen?");
    ASSERT_EQ(w->lbTitel->topLevelItemCount(), 1);
    EXPECT_EQ(row(w->lbTitel, 0).value(0), "Zweiter");

    w->lbTitel->setCurrentItem(w->lbTitel->topLevelItem(0));
    w->bbTitelRem_action();
    QTest::keyClick(w->lbTitel, Qt::Key_Delete);
    // Still the one question from removing "Erster": for the last remaining title neither the
    // button nor the key asks anything.
    EXPECT_EQ(FakeDialogs::instance().questions.size(), 1);
    EXPECT_EQ(w->lbTitel->topLevelItemCount(), 1);
}

} // namespace
