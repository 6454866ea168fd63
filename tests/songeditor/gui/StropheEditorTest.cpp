/*
 * Drives the song editor's strophe handling through its own widgets and checks the result in three
 * places: the strophe array of the song, the strophe list and the order list that refers to
 * strophes by index. Tests either show an in-memory song through the fixture's open() or call the
 * import methods on a bare window. Questions and messages go to FakeDialogs, so answers are queued
 * before the action that asks. A running preview timer can still change the modified state, which
 * is why some tests wait for it before they check saved().
 */
#include "support/TestSupport.h"
#include <QApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "exchange/gui/winImport.h"
#include "prefs/prefs.h"
#include "shell/Constant.h"
#include "show/cShowItem.h"
#include "slides/cSLiedFolie.h"
#include "song/cFolie.h"
#include "song/cStrophe.h"
#include "songeditor/gui/SongEditorTestSupport.h"
#include "songeditor/gui/winRareEdit.h"
#include "support/FakeDialogs.h"
#include "widgets/cButtonCanvas.h"
#include "widgets/myListbox.h"
#include "widgets/myPasteEditf.h"

namespace {

const QString duplicateKey =
    QStringLiteral("Das Feld \"Key\" kann nicht übernommen werden, da schon bei einer anderen "
                   "Strophe dieser Wert vorhanden ist.");

using namespace SongEditorTests;

// The window is held here and not in the tests, so it is also removed when a failed ASSERT leaves
// a test early.
class StropheEditor : public ::testing::Test {
protected:
    // The first-use information would come up over the editor and take the focus.
    void SetUp() override { prefs::InfosFolieneditShown = true; }
    // The pointer is null if no window was made or it has already been destroyed, and deleting
    // null does nothing.
    void TearDown() override { delete w.data(); }

    // An editor showing the song on the "Strophen" tab, its first row open.
    winRareEdit* open(std::shared_ptr<cFolie> song) {
        w = new winRareEdit;
        // The song has to be in place before openRare, which is given no song here.
        w->rare = std::move(song);
        w->openRare(nullptr);
        w->show();
        // Showing this tab is enough to open row 0: the first test finds strEdStrophe at 0 without
        // having called select.
        w->plFolie->setCurrentIndex(2);
        return w;
    }

    // The row is a position in the list, not an index into strophen; the two differ after a
    // reorder. Making the item current also selects it, which is what opens the strophe.
    void select(int row) { w->lbStr->setCurrentItem(w->lbStr->topLevelItem(row)); }

    QPointer<winRareEdit> w;
};

// Opening strophes fills the fields but is no edit; typing is.
TEST_F(StropheEditor, LoadingAStropheLeavesASavedSongSaved) {
    open(songWith({"1", "2", "Ref"}));
    ASSERT_TRUE(w->saved());
    EXPECT_EQ(w->strEdStrophe, 0);
    EXPECT_EQ(w->efStrophe->toPlainText(), "1");
    select(2);
    EXPECT_EQ(w->efKey->text(), "Ref");
    EXPECT_TRUE(w->efStrophe->isEnabled());
    // The preview timer's first run after a load is no edit either.
    EXPECT_SOON(!w->preTimer->isActive() && !w->firstUpdateRunAfterLoad);
    EXPECT_TRUE(w->saved());
    EXPECT_FALSE(w->isWindowModified());

    // Two rows: the fields are disabled and keep the strophe opened last.
    w->lbStr->topLevelItem(0)->setSelected(true);
    // Row 0 was added to the selection while row 2 stayed selected, so there is no single strophe
    // the fields could edit.
    EXPECT_FALSE(w->efStrophe->isEnabled());
    EXPECT_FALSE(w->efKey->isEnabled());
    EXPECT_FALSE(w->bbStrRem->isEnabled());
    EXPECT_EQ(w->efKey->text(), "Ref");
    EXPECT_TRUE(w->saved());
    select(1);
    EXPECT_TRUE(w->efStrophe->isEnabled());
    EXPECT_EQ(w->efKey->text(), "2");

    // Nothing selected: empty and disabled, still saved.
    w->lbStr->clearSelection();
    EXPECT_EQ(w->strEdStrophe, -1);
    EXPECT_EQ(w->efStrophe->toPlainText(), "");
    EXPECT_FALSE(w->efStrophe->isEnabled());
    EXPECT_TRUE(w->saved());

    select(1);
    QTest::keyClicks(w->efStrophe, "x");
    EXPECT_FALSE(w->saved());
    EXPECT_TRUE(w->isWindowModified());
    // The caret stands at the start of the text after loading, so typing x into "2" gives "x2".
    EXPECT_EQ(w->rare->strophen[1]->text, "x2") << "the text goes into the song as typed";
}

// Ctrl+click on the selected strophe deselects it, as the user does: no edit, no "*".
TEST_F(StropheEditor, DeselectingTheStropheWithCtrlClickIsNoEdit) {
    open(songWith({"1", "2"}));
    select(1);
    // The timer started by loading has to run out first; otherwise its effect could not be told
    // from that of the click.
    EXPECT_SOON(!w->preTimer->isActive() && !w->firstUpdateRunAfterLoad);
    ASSERT_TRUE(w->saved());
    QTreeWidgetItem* row = w->lbStr->topLevelItem(1);
    // visualItemRect gives viewport coordinates, so the click must be sent to the viewport and not
    // to the list itself.
    QTest::mouseClick(w->lbStr->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      w->lbStr->visualItemRect(row).center());
    ASSERT_TRUE(w->lbStr->selectedItems().isEmpty());
    EXPECT_EQ(w->strEdStrophe, -1);
    // A preview timer still running would mark the song modified when it fires.
    EXPECT_SOON(!w->preTimer->isActive());
    EXPECT_TRUE(w->saved());
    EXPECT_FALSE(w->isWindowModified());
}

TEST_F(StropheEditor, AltReturnAddsAStropheAndPlainReturnABreak) {
    open(songWith({"1", "Ref"}));
    // Without this the caret would be at the start and Return would put the break before the "1".
    w->efStrophe->moveCursor(QTextCursor::End);
    QTest::keyClick(w->efStrophe, Qt::Key_Return);
    EXPECT_EQ(w->rare->strophen.size(), 2);
    EXPECT_EQ(w->rare->strophen[0]->text, "1\n");

    QTest::keyClick(w->efStrophe, Qt::Key_Return, Qt::AltModifier);
    ASSERT_EQ(w->rare->strophen.size(), 3);
    EXPECT_EQ(w->rare->strophen[0]->text, "1\n") << "Alt+Return inserts nothing";
    // The new key is a number not yet in use: "1" is taken and "Ref" is no number, so it becomes
    // "2". The sort number is the position counted from one, here 3.
    EXPECT_EQ(w->rare->strophen[2]->key, "2");
    EXPECT_EQ(w->rare->strophen[2]->sortnr, 3);
    EXPECT_EQ(w->strEdStrophe, 2);
    EXPECT_EQ(column(w->lbStr, 1), (QStringList{"1", "Ref", "2"}));
    // This asks the window for its focus child, which works even if the window is not the active
    // one on the desktop.
    EXPECT_EQ(w->focusWidget(), w->efStrophe);
    EXPECT_FALSE(w->saved());

    // The shortcut works from the key field as well. Keys 1 and 2 are taken by now, so the strophe
    // gets 3.
    QTest::keyClick(w->efKey, Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(keys(*w->rare), (QStringList{"1", "Ref", "2", "3"}));

    // A text dropped from elsewhere becomes the new last strophe, open for editing.
    QMimeData dropped;
    dropped.setText(QStringLiteral("Gelobt sei Gott"));
    w->lbStr_DropObject(dropped);
    EXPECT_EQ(w->rare->strophen.last()->text, "Gelobt sei Gott");
    EXPECT_EQ(w->rare->strophen.last()->key, "4");
    EXPECT_EQ(w->efStrophe->toPlainText(), "Gelobt sei Gott");
    QMimeData empty;
    w->lbStr_DropObject(empty);
    // Two strophes at the start, two from Alt+Return and one from the dropped text make five; data
    // without text adds none.
    EXPECT_EQ(w->rare->strophen.size(), 5);
}

// After a reorder the rows no longer follow the song's array; every removal goes by the index
// the row carries.
TEST_F(StropheEditor, AfterAReorderRemovingARowRemovesExactlyItsStrophe) {
    // The second list is the order, given as indices into the strophes: 0, 1, 2, 3, 1 stands for
    // A, B, C, D, B.
    open(songWith({"A", "B", "C", "D"}, {"0", "1", "2", "3", "1"}));
    select(0);
    // Row 0 is the current one, so A moves from the first to the third place.
    w->lbStr_DragReorderRows(2);
    EXPECT_EQ(column(w->lbStr, 1), (QStringList{"B", "C", "A", "D"}));
    EXPECT_FALSE(w->saved());

    select(2);
    ASSERT_EQ(w->efKey->text(), "A");
    // The number is the button: 0 answers with caption0 "Abbrechen", 1 with caption1 "Löschen". It
    // must be queued first, because the question is asked during the key press.
    FakeDialogs::instance().answerNext(1);
    QTest::keyClick(w->lbStr, Qt::Key_Delete);
    ASSERT_EQ(FakeDialogs::instance().questions.size(), 1);
    const QuestionRequest& q = FakeDialogs::instance().questions.first();
    EXPECT_EQ(q.question, "Wollen Sie die Strophe wirklich löschen?");
    EXPECT_EQ(q.explanation, "Dieses kann nicht wiederrufen werden!");
    EXPECT_EQ(q.caption0, "Abbrechen");
    EXPECT_EQ(q.caption1, "Löschen");
    EXPECT_EQ(keys(*w->rare), (QStringList{"B", "C", "D"}));
    EXPECT_EQ(column(w->lbStr, 1), (QStringList{"B", "C", "D"}));
    // Removing index 0 drops its entry from the order and lowers the higher indices by one: 0, 1,
    // 2, 3, 1 becomes 0, 1, 2, 0. Without that shift the order would name the wrong strophes.
    EXPECT_EQ(column(w->lbRf, 0), (QStringList{"0", "1", "2", "0"}));
    EXPECT_EQ(column(w->lbRf, 1), (QStringList{"B", "C", "D", "B"}));
    EXPECT_EQ(w->strEdStrophe, -1);

    // The button, answered "Abbrechen": nothing goes.
    select(1);
    FakeDialogs::instance().answerNext(0);
    w->bbStrRem_action();
    EXPECT_EQ(keys(*w->rare), (QStringList{"B", "C", "D"}));
    // C is still selected after the cancelled question, so this second call removes C.
    FakeDialogs::instance().answerNext(1);
    w->bbStrRem_action();
    EXPECT_EQ(keys(*w->rare), (QStringList{"B", "D"}));
    EXPECT_EQ(column(w->lbRf, 1), (QStringList{"B", "D", "B"}));
}

TEST_F(StropheEditor, TheLastStropheIsNeverRemoved) {
    open(songWith({"1"}, {"0"}));
    // A confirming answer is waiting, so a question asked here would lead to a real removal and
    // fail the count below too.
    FakeDialogs::instance().answerNext(1);
    w->bbStrRem_action();
    QTest::keyClick(w->lbStr, Qt::Key_Backspace);
    EXPECT_TRUE(FakeDialogs::instance().questions.isEmpty());
    EXPECT_EQ(w->rare->strophen.size(), 1);
}

TEST_F(StropheEditor, ARebuiltListGivesAKeylessStropheAFreeKey) {
    open(songWith({"3", "A", "", ""}));
    // The first keyless strophe gets 2. The next one cannot have 2 or 3, which are both in use,
    // and gets 4.
    EXPECT_EQ(keys(*w->rare), (QStringList{"3", "A", "2", "4"}));
    // The result is the index in the strophe array as text. Case is ignored, so "a" finds "A" at
    // 1, and an unknown key gives an empty text.
    EXPECT_EQ(w->getIDfromKey("3"), "0");
    EXPECT_EQ(w->getIDfromKey("4"), "3");
    EXPECT_EQ(w->getIDfromKey("a"), "1");
    EXPECT_EQ(w->getIDfromKey("Ref"), "");
}

TEST_F(StropheEditor, ATakenKeyIsRefusedButTheTextIsTakenOver) {
    open(songWith({"1", "Ref"}, {"0", "1"}));
    // "ref" clashes with the other strophe's "Ref", since keys are compared without regard to
    // case.
    w->efKey->setText("ref");
    w->efStrophe->setPlainText("neu\r\nzwei");
    // Leaving the row is what takes the key over, so the refusal message appears here and not
    // while the key is being set.
    select(1);
    EXPECT_EQ(FakeDialogs::instance().messages, QStringList{duplicateKey});
    EXPECT_EQ(w->rare->strophen[0]->key, "1");
    EXPECT_EQ(w->rare->strophen[0]->text, "neu\nzwei");
    EXPECT_EQ(column(w->lbStr, 1), (QStringList{"1", "Ref"}));

    // An emptied key keeps the old one, without a word; a free one is taken.
    FakeDialogs::instance().clear();
    // Row 1 is open now, so this empties the key of "Ref"; the select below tries to take it over.
    w->efKey->clear();
    select(0);
    EXPECT_EQ(w->rare->strophen[1]->key, "Ref");
    w->efKey->setText("Chorus");
    select(1);
    EXPECT_TRUE(FakeDialogs::instance().messages.isEmpty());
    EXPECT_EQ(keys(*w->rare), (QStringList{"Chorus", "Ref"}));
    // The order stores indices, so a renamed strophe shows its new key there while the order
    // itself stays the same.
    EXPECT_EQ(column(w->lbRf, 1), (QStringList{"Chorus", "Ref"}));
}

TEST_F(StropheEditor, AnImportedSongGetsTheImportStyleAndANewId) {
    auto song = songWith({"1", "2"});
    song->titel.clear();
    for (const cStrophePtr& s : song->strophen) {
        // These values all differ from the import style checked below, so a property that was not
        // reset would be noticed.
        s->font = "Arial";
        s->size = 30;
        s->bold = true;
        s->align = 2;
    }
    const QString oldId = song->id;
    QPointer<winImport> importer = winImport::instance();
    w = new winRareEdit;
    w->importer = importer;
    w->importtitle = QStringLiteral("Lieder.chim");
    w->importRare(nullptr, song, true);

    EXPECT_NE(w->rare->id, oldId);
    EXPECT_FALSE(w->rare->id.isEmpty());
    EXPECT_EQ(w->windowTitle(), "Lieder.chim[*]");
    EXPECT_FALSE(w->saved());
    EXPECT_EQ(w->lbBuch->topLevelItemCount(), 0) << "the lone placeholder row goes";
    EXPECT_FALSE(importer->pbNeueFolie->isEnabled());
    EXPECT_TRUE(w->newRareTim->isActive());
    for (const cStrophePtr& s : w->rare->strophen) {
        EXPECT_EQ(s->font, "Verdana");
        EXPECT_EQ(s->size, 14);
        EXPECT_FALSE(s->bold);
        EXPECT_EQ(s->align, 0);
    }
    // The wanted key "1" is in use and is replaced by the free 3. An appended strophe carries no
    // font or size of its own, unlike the imported ones.
    w->appendStrophe(QStringLiteral("drei"), QStringLiteral("1"));
    const cStrophe& added = *w->rare->strophen.last();
    EXPECT_EQ(added.font, "");
    EXPECT_EQ(added.size, 0);
    EXPECT_EQ(added.key, "3");
    // The editor lives on until TearDown, so it is detached from the importer before that is
    // deleted.
    w->importer = nullptr;
    delete importer.data();
}

// The paste wizard's order of calls.
TEST_F(StropheEditor, APastedSongIsFilledBetweenStartAndFine) {
    w = new winRareEdit;
    w->importSingleStart(nullptr);
    EXPECT_EQ(w->windowTitle(), "Neue Folie[*]");
    EXPECT_FALSE(w->rare->id.isEmpty());
    w->appendStrophe(QStringLiteral("a"), QStringLiteral("1"));
    w->appendStrophe(QStringLiteral("r"), QStringLiteral("Ref"));
    // Column 0 holds the strophe index. The rows are made without a key, and importSingleFine
    // fills column 1 from the index: 0 gives "1", 1 gives "Ref".
    for (const char* row : {"0", "1", "0"})
        new QTreeWidgetItem(w->lbRf, {QString::fromLatin1(row)});
    w->importSingleFine();
    EXPECT_EQ(column(w->lbRf, 1), (QStringList{"1", "Ref", "1"}));
    EXPECT_EQ(texts(*w->rare), (QStringList{"a", "r"}));
    EXPECT_FALSE(w->saved());
    EXPECT_TRUE(w->newRareTim->isActive());
}

// A pasted import may finish into an editor that shows its song already.
TEST_F(StropheEditor, APasteIntoAnOpenEditorKeepsOneSongInThePreview) {
    open(songWith({"1"}, {"0"}));
    w->appendStrophe(QStringLiteral("neu"), QString());
    w->importSingleFine();
    const auto songRare = std::dynamic_pointer_cast<cSLiedFolie>(w->sPreviewSI->objects.value(0));
    ASSERT_TRUE(songRare);
    // open() has already put the song into the preview; a second entry would mean that
    // importSingleFine added it once more.
    EXPECT_EQ(songRare->folien.size(), 1);
}

} // namespace
