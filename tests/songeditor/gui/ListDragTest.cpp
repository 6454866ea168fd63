/*
 * Drags rows with real mouse drags in the song editor's title, book and order lists and checks
 * where they land. A test takes its cases from a table: open() builds a fresh editor on the wanted
 * tab, RealDrag moves one row, and the list's column is compared with the expected order. Two
 * tests then let uebernehmen() carry the rows into the song and compare that as well; the third
 * presses the list's "−" to see which row counts as selected after the drop. The editor is held in
 * `w` and deleted at the end of a case.
 */
#include <QApplication>
#include <QPointer>
#include <QTabWidget>
#include <gtest/gtest.h>

#include "prefs/prefs.h"
#include "song/cFolie.h"
#include "song/cReihenfolgeFolie.h"
#include "songeditor/gui/SongEditorTestSupport.h"
#include "songeditor/gui/winRareEdit.h"
#include "support/FakeDialogs.h"
#include "support/TestSupport.h"
#include "support/gui/RealDrag.h"
#include "widgets/cButtonCanvas.h"
#include "widgets/myListbox.h"

namespace {

using namespace SongEditorTests;
using RealDrag::Spot;

// The song editor's lists that the user reorders by dragging: a row dropped onto another row
// lands beside it, and the song takes every row.
class SongEditorDrag : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp and the test body is not run. TearDown still is, and then
        // deletes a null pointer, which does nothing.
        if (!RealDrag::available())
            GTEST_SKIP() << "a drag needs a window system; run under Xvfb (song_editor_drag_xvfb)";
        prefs::InfosFolieneditShown = true;
    }
    void TearDown() override { delete w.data(); }

    // Returns once the window is exposed, because a drag needs rows that are on the screen. It
    // assigns `w` anew without deleting what it pointed to, so the editor of the previous case has
    // to be gone by then.
    winRareEdit* open(int page) {
        // Strophes "1", "Ref", "2", shown 1 Ref 2 Ref.
        std::shared_ptr<cFolie> song = songWith({"1", "Ref", "2"}, {"0", "1", "2", "1"});
        song->titel = QStringList{"Erster", "Zweiter", "Dritter"};
        song->buchhinweis = {{"A", "1", {}}, {"B", "2", {}}, {"C", "3", {}}};
        w = new winRareEdit;
        w->rare = std::move(song);
        // The song is put into `rare` first: openRare gets no file name here and shows what is
        // already there.
        w->openRare(nullptr);
        w->show();
        w->plFolie->setCurrentIndex(page);
        // EXPECT and not ASSERT, since a fatal assertion can stand only in a function that returns
        // void.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        return w;
    }

    QPointer<winRareEdit> w;
};

TEST_F(SongEditorDrag, TheOrderKeepsEveryRowDroppedOntoARow) {
    // Middle and BottomQuarter put the row behind the target, TopQuarter in front of it, BelowLast
    // at the end. The song starts as 0 1 2 1: row 3 ("1") dropped on the middle of row 0 gives 0 1
    // 1 2, on its top quarter 1 0 1 2.
    const struct {
        int from, onto;
        Spot spot;
        QStringList order; // strophe numbers as the song stores them
    } cases[] = {
        {3, 0, Spot::Middle, {"0", "1", "1", "2"}},
        {3, 0, Spot::TopQuarter, {"1", "0", "1", "2"}},
        {3, 1, Spot::BottomQuarter, {"0", "1", "1", "2"}},
        {0, 2, Spot::Middle, {"1", "2", "0", "1"}},
        {0, 3, Spot::BelowLast, {"1", "2", "1", "0"}},
    };
    for (const auto& c : cases) {
        open(2);
        ASSERT_TRUE(w->lbRf->isVisible());
        RealDrag::dragRow(w->lbRf, c.from, RealDrag::spot(w->lbRf, c.onto, c.spot));
        EXPECT_EQ(column(w->lbRf, 0), c.order) << c.from << " onto " << c.onto;
        // The list was checked before its rows are taken over into the song, so a failure tells a
        // wrong drop from a wrong takeover.
        w->uebernehmen();
        EXPECT_EQ(w->rare->rf.first()->item, c.order) << c.from << " onto " << c.onto;
        EXPECT_FALSE(w->saved());
        delete w.data();
    }
}

TEST_F(SongEditorDrag, TheTitlesKeepEveryRowDroppedOntoARow) {
    // In the first case row 1 is dropped behind row 0, where it already stands: the order has to
    // come out unchanged with no row lost. In the third, row 2 goes behind row 0, which gives
    // Erster, Dritter, Zweiter.
    const struct {
        int from, onto;
        Spot spot;
        QStringList titles;
    } cases[] = {
        {1, 0, Spot::Middle, {"Erster", "Zweiter", "Dritter"}},
        {1, 0, Spot::TopQuarter, {"Zweiter", "Erster", "Dritter"}},
        {2, 0, Spot::BottomQuarter, {"Erster", "Dritter", "Zweiter"}},
        {0, 2, Spot::BelowLast, {"Zweiter", "Dritter", "Erster"}},
    };
    for (const auto& c : cases) {
        open(0);
        ASSERT_TRUE(w->lbTitel->isVisible());
        RealDrag::dragRow(w->lbTitel, c.from, RealDrag::spot(w->lbTitel, c.onto, c.spot));
        EXPECT_EQ(column(w->lbTitel, 0), c.titles) << c.from << " onto " << c.onto;
        w->uebernehmen();
        EXPECT_EQ(w->rare->titel, c.titles) << c.from << " onto " << c.onto;
        delete w.data();
    }
}

// The row just dropped is the selected one: the row's "−" asks about it and removes it, not the
// row that now stands where it was.
TEST_F(SongEditorDrag, TheRowsMinusRemovesTheRowJustDropped) {
    // The list and its button are given as pointers to members, so one loop body serves all three
    // lists; they are applied to `w` inside the loop because every case has a new editor.
    const struct {
        const char* list;
        int page;
        myListbox* winRareEdit::*rows;
        cButtonCanvas* winRareEdit::*minus;
        int from, onto;
        Spot spot;
        QStringList dropped, removed; // column `shown` after the drop, after "−"
        int shown = 0;
    } cases[] = {
        {"titles",
         0,
         &winRareEdit::lbTitel,
         &winRareEdit::bbTitelRem,
         1,
         0,
         Spot::TopQuarter,
         {"Zweiter", "Erster", "Dritter"},
         {"Erster", "Dritter"}},
        {"titles",
         0,
         &winRareEdit::lbTitel,
         &winRareEdit::bbTitelRem,
         0,
         2,
         Spot::Middle,
         {"Zweiter", "Dritter", "Erster"},
         {"Zweiter", "Dritter"}},
        {"titles, dropped where it stood",
         0,
         &winRareEdit::lbTitel,
         &winRareEdit::bbTitelRem,
         1,
         1,
         Spot::Middle,
         {"Erster", "Zweiter", "Dritter"},
         {"Erster", "Dritter"}},
        {"titles, dropped on its own lower half",
         0,
         &winRareEdit::lbTitel,
         &winRareEdit::bbTitelRem,
         0,
         0,
         Spot::BottomQuarter,
         {"Erster", "Zweiter", "Dritter"},
         {"Zweiter", "Dritter"}},
        {"books",
         0,
         &winRareEdit::lbBuch,
         &winRareEdit::bbBuchRemove,
         2,
         0,
         Spot::Middle,
         {"A", "C", "B"},
         {"A", "B"}},
        {"order",
         2,
         &winRareEdit::lbRf,
         &winRareEdit::bbRfRem,
         3,
         0,
         Spot::TopQuarter,
         {"1", "0", "1", "2"},
         {"0", "1", "2"}},
        {"order",
         2,
         &winRareEdit::lbRf,
         &winRareEdit::bbRfRem,
         0,
         3,
         Spot::BelowLast,
         {"1", "2", "1", "0"},
         {"1", "2", "1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.list << ": " << c.from << " onto " << c.onto);
        open(c.page);
        QTreeWidget* list = w->*c.rows;
        ASSERT_TRUE(list->isVisible());
        // Another row is the selected one when the drag begins.
        list->setCurrentItem(list->topLevelItem((c.from + 1) % list->topLevelItemCount()));
        // The row selected above is a different one from the dragged row: for row 3 of four it is
        // (3 + 1) % 4 = 0.
        RealDrag::dragRow(list, c.from, RealDrag::spot(list, c.onto, c.spot));
        ASSERT_EQ(column(list, c.shown), c.dropped);
        // Waited for, because the selection may settle only after the drop has returned, and the
        // "−" below acts on the selected row.
        EXPECT_SOON(list->currentItem() && list->currentItem()->isSelected());
        // Drops questions and answers left from the case before, such as an answer that a list
        // removing its row without asking did not use up.
        FakeDialogs::instance().clear();
        FakeDialogs::instance().answerNext(1); // "Löschen", where the row asks first
        emit(w->*c.minus)->action();
        EXPECT_EQ(column(list, c.shown), c.removed);
        delete w.data();
    }
}

} // namespace
