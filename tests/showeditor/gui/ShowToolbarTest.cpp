/*
 * Checks which buttons a show window's toolbar offers while editing and while presenting, when
 * they are enabled, and what pressing them does. A timer in the window finishes setting up the
 * bar, so tests that compare the buttons wait for it before doing so, unless they test a start
 * that comes earlier. Starting a presentation swaps the start buttons for the one that continues
 * it, and returnFromShow() swaps them back. Presentations are fakes from a maker installed in
 * SetUp, whose failStart lets a test make the start fail. Tests of deletion use real keyboard
 * focus, the others call the toolbar's handler directly.
 */
#include "support/FakeDialogs.h"
#include "support/TestSupport.h"
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "ShowWindowTestSupport.h"

#include "FakePresentation.h"
#include "prefs/prefs.h"
#include "shell/SaveAsDialog.h"
#include "show/cShow.h"
#include "showeditor/gui/ShowWindowRegistry.h"
#include "showeditor/gui/winSVorb.h"
#include "widgets/myListbox.h"
#include "widgets/toolbar/ZRToolBarButton.h"
#include "widgets/toolbar/ZRToolBarButtonWithMenu.h"
#include "widgets/toolbar/ZRToolbar.h"

namespace {

class ShowToolbar : public ::testing::Test {
protected:
    void SetUp() override {
        ShowWindowTestSupport::prepare();
        prefs::showHideVorbWinWhilePresenting = false;
        ShowPresentation::setMaker([this](std::shared_ptr<cShow>) {
            presentation = std::make_shared<FakePresentation>();
            // The flag is copied when the fake is made, so a test has to set failStart before it
            // starts a presentation.
            presentation->failStart = failStart;
            return presentation;
        });
    }
    void TearDown() override {
        // The maker captures the fixture, so it must not stay installed after the test.
        ShowPresentation::setMaker({});
        ShowWindowTestSupport::closeAll();
    }
    winSVorb* newWindow(const QStringList& items = {}) {
        auto* w = static_cast<winSVorb*>(registry.neu());
        for (const QString& n : items) {
            auto item = std::make_shared<cShowItem>();
            item->name = n;
            w->sd->items_append(item);
        }
        w->aktuaListe(-1);
        return w;
    }
    // Shows the window active, row selected in the list that holds the keyboard focus.
    static bool showWithRowInFocus(winSVorb* w, int row) {
        // Real focus changes need an active window, so this waits for activation and then for the
        // list's own flag. False means that one of them did not happen in time; callers assert the
        // result, since their later checks would mean nothing then.
        w->show();
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w))
            return false;
        w->lbShowItem->setCurrentItem(w->lbShowItem->topLevelItem(row));
        w->lbShowItem->setFocus();
        return QTest::qWaitFor([w] { return w->lbShowItem->hasfocus; });
    }
    static QStringList bar(winSVorb* w) {
        QStringList out;
        // Separators are known by the tag -1 and written as "|", so a whole bar compares as a list
        // of strings.
        for (const ZRToolBarItemPtr& item : w->Toolbar->Items)
            out << (item->Tag.toInt() == -1 ? QStringLiteral("|") : item->Caption());
        return out;
    }
    static void press(winSVorb* w, const std::shared_ptr<ZRToolBarItem>& item) {
        // Goes straight to the handler, past the mouse and the enabled state; the last test covers
        // a real click.
        w->Toolbar_Action(item.get());
    }
    static std::shared_ptr<ZRToolBarItem> itemTagged(winSVorb* w, int tag) {
        // Looks among the buttons now in the bar; one moved to HiddenItems is not found and gives
        // null.
        for (const ZRToolBarItemPtr& item : w->Toolbar->Items)
            if (item->Tag.toInt() == tag)
                return item;
        return nullptr;
    }

    ShowWindowRegistry registry;
    std::shared_ptr<FakePresentation> presentation;
    bool failStart = false;
};

// The two lists agree up to the separator; behind it "Start" and "Einsteigen" give way to
// "Fortsetzen".
const QStringList editing = {
    "Speichern", "Lied einfügen", "Objekt einfügen", "Folie bearbeiten", "Folie löschen",
    "|",         "Start",         "Einsteigen"};
const QStringList presenting = {"Speichern",        "Lied einfügen", "Objekt einfügen",
                                "Folie bearbeiten", "Folie löschen", "|",
                                "Fortsetzen"};

} // namespace

TEST_F(ShowToolbar, NewWindowOffersStartAndEinsteigen) {
    winSVorb* w = newWindow();
    // The bar is final once this timer has run; compared earlier, it could still show the button
    // meant for a running presentation.
    EXPECT_SOON(!w->tiTBHideItems->isActive());
    EXPECT_EQ(bar(w), editing);
    EXPECT_TRUE(w->Toolbar->HiddenItems.contains(w->tbShowRunning));
    EXPECT_FALSE(w->tbEdit->Enabled());
    EXPECT_FALSE(w->tbDelete->Enabled());
    EXPECT_FALSE(w->tbShowContinue->Enabled());
    EXPECT_TRUE(w->tbShowStart->Enabled());

    auto insert = std::dynamic_pointer_cast<ZRToolBarButtonWithMenu>(itemTagged(w, 11));
    ASSERT_TRUE(insert);
    EXPECT_EQ(insert->MenuItems.size(), 11);
    // Eleven entries include three separators, which leaves eight commands; index 10 is the last
    // entry.
    EXPECT_EQ(insert->MenuItems.count(QStringLiteral("-")), 3);
    EXPECT_EQ(insert->MenuItems.value(10), QStringLiteral("Leere Folie einfügen"));

    // The minimum height follows the list's top, which follows the bar's height.
    EXPECT_EQ(w->lbShowItem->y(), w->Toolbar->height() - 1);
    EXPECT_EQ(w->centralWidget()->minimumHeight(), 275);
    w->Toolbar->setMode(4);
    // With the list's top at 20, a minimum of 240 leaves 220 for what lies below it. The height is
    // waited for, as it follows the change of the bar with a delay.
    EXPECT_SOON(w->centralWidget()->minimumHeight() == 240);
    EXPECT_EQ(w->lbShowItem->y(), 20);
}

TEST_F(ShowToolbar, PresentingExchangesTheButtons) {
    prefs::showHideVorbWinWhilePresenting = true;
    winSVorb* w = newWindow({"A", "B", "C"});
    EXPECT_SOON(!w->tiTBHideItems->isActive());
    // The second round shows that the exchange can be repeated, with no button lost, doubled or
    // out of place. Each round gets a new fake, so value(0) is that round's own start.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        press(w, w->tbShowStart);
        ASSERT_TRUE(presentation);
        EXPECT_EQ(presentation->calls.value(0), QStringLiteral("start 0 -1"));
        EXPECT_EQ(presentation->wvorb, w);
        EXPECT_TRUE(w->isPresenting);
        EXPECT_EQ(bar(w), presenting);
        EXPECT_FALSE(w->isVisible());
        w->returnFromShow();
        // Shown again so that the check for a hidden window also means something in the second
        // round.
        w->show();
        EXPECT_FALSE(w->isPresenting);
        EXPECT_EQ(w->cpres, nullptr);
        EXPECT_EQ(bar(w), editing);
    }
    // A list may hold the same button twice, so the count proves that returning hid it once and
    // not once per round.
    EXPECT_EQ(w->Toolbar->HiddenItems.count(w->tbShowRunning), 1);
}

// The main window presents a window as soon as it made it.
TEST_F(ShowToolbar, WindowPresentedAtOnceKeepsFortsetzen) {
    winSVorb* w = newWindow({"A"});
    // Starts while the timer is still pending. When it then fires, it must not hide "Fortsetzen",
    // which the running presentation needs.
    EXPECT_TRUE(w->startShow(-1));
    EXPECT_EQ(presentation->calls.value(0), QStringLiteral("start 0 -1"));
    EXPECT_SOON(!w->tiTBHideItems->isActive());
    EXPECT_EQ(bar(w), presenting);
    w->returnFromShow();
    EXPECT_EQ(bar(w), editing);
}

TEST_F(ShowToolbar, FailedStartLeavesTheWindowEditing) {
    prefs::showHideVorbWinWhilePresenting = true;
    failStart = true;
    winSVorb* w = newWindow({"A"});
    EXPECT_SOON(!w->tiTBHideItems->isActive());
    press(w, w->tbShowStart);
    // The window is set to hide while presenting, but a failed start must leave it visible;
    // otherwise the user would have neither window nor presentation.
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->isPresenting);
    EXPECT_EQ(w->cpres, nullptr);
    EXPECT_EQ(bar(w), editing);
    EXPECT_EQ(FakeDialogs::instance().messages,
              QStringList{QStringLiteral("Fehler in winSVorb:toolbar:Action - 100")});
}

TEST_F(ShowToolbar, Commands) {
    winSVorb* w = newWindow({"A", "B", "C"});
    // "Einsteigen" on the third row: the selection is cleared before the start.
    w->lbShowItem->setCurrentItem(w->lbShowItem->topLevelItem(2));
    EXPECT_TRUE(w->tbShowContinue->Enabled());
    press(w, w->tbShowContinue);
    EXPECT_EQ(presentation->calls.value(0), QStringLiteral("start 2 -1"));
    // -1 stands for no item being edited, in step with the cleared selection. The row was still
    // used, as the recorded start is 2.
    EXPECT_EQ(w->editSi, -1);
    EXPECT_TRUE(w->lbShowItem->selectedItems().isEmpty());
    // "Fortsetzen" brings the presentation back.
    press(w, w->tbShowRunning);
    EXPECT_TRUE(presentation->calls.contains(QStringLiteral("front")));
    w->returnFromShow();

    // "Speichern" with the save dialog cancelled.
    struct Cancelling final : SaveAsDialog {
        // An empty path is how the dialog reports that it was cancelled.
        QString ShowModalWithin(const SaveAsRequest&) override { return {}; }
    } cancelling;
    SaveAsDialog::Scope scope(cancelling);
    w->lbShowItem->setCurrentItem(w->lbShowItem->topLevelItem(1));
    // The show is marked saved first, so the modified mark below comes from the save command that
    // was cancelled.
    w->setSaved(true);
    press(w, itemTagged(w, 1));
    EXPECT_TRUE(w->isWindowModified());
    EXPECT_TRUE(w->lbShowItem->selectedItems().isEmpty());

    // The insert menu closed without a choice does nothing.
    auto insert = std::dynamic_pointer_cast<ZRToolBarButtonWithMenu>(itemTagged(w, 11));
    // An empty Choice stands for a menu closed without picking an entry; the three items must
    // remain, so the last index stays 2.
    insert->Choice.clear();
    FakeDialogs::instance().clear();
    press(w, insert);
    EXPECT_TRUE(FakeDialogs::instance().errors.isEmpty());
    EXPECT_EQ(w->sd->items_ubound(), 2);
}

// "Folie löschen" acts on the item list only while the list holds the focus: while the note
// field has it, the button shows that it cannot act instead of doing nothing when clicked.
TEST_F(ShowToolbar, FolieLoeschenIsEnabledOnlyWhileTheListHoldsTheFocus) {
    winSVorb* w = newWindow({"A", "B", "C"});
    ASSERT_TRUE(showWithRowInFocus(w, 1));
    EXPECT_TRUE(w->tbDelete->Enabled());

    w->efhinweis->setFocus();
    EXPECT_SOON(w->efhinweis->hasFocus());
    // Checked without waiting: the button has to change together with the focus. The selected row
    // is still there, so focus alone disables it.
    EXPECT_FALSE(w->tbDelete->Enabled());
    // Calls the command past the disabled button, as a menu or key could, so it has to check the
    // focus by itself.
    w->deleteSelectedShowItems();
    EXPECT_EQ(w->sd->items_ubound(), 2) << "nothing deleted from the note field";

    w->lbShowItem->setFocus();
    EXPECT_SOON(w->lbShowItem->hasfocus);
    EXPECT_TRUE(w->tbDelete->Enabled());
    // Here the focus stays in the list and the selection goes, which is the other condition for
    // the button.
    w->lbShowItem->clearSelection();
    EXPECT_FALSE(w->tbDelete->Enabled()) << "no row selected";
}

// "Folie löschen" clicked in the bar of a shown, active window: the click leaves the keyboard
// focus in the list, so the command asks and removes the selected item.
TEST_F(ShowToolbar, FolieLoeschenClickedInTheBarAsksAndRemoves) {
    prefs::dialogShowItemDelete = true;
    winSVorb* w = newWindow({"A", "B", "C"});
    ASSERT_TRUE(showWithRowInFocus(w, 1));

    ZRToolbar* bar = w->Toolbar;
    const int index = bar->IndexOf(QStringLiteral("Folie löschen"));
    ASSERT_GE(index, 0);
    // Aims at the middle of the button: its left edge plus half its width in the current mode. The
    // next check makes sure that this point really hits it, so a changed layout fails there and
    // not at the click.
    const QPoint at(bar->ItemX(index) + bar->Items[index]->Width(bar->Mode()) / 2, 20);
    ASSERT_EQ(bar->ItemAtX(at.x()), index);
    FakeDialogs::instance().clear();
    // Answer 1 confirms the deletion. It has to be queued before the click, because the question
    // comes up while the click is handled.
    FakeDialogs::instance().answerNext(1);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, at);

    EXPECT_TRUE(w->lbShowItem->hasFocus());
    ASSERT_EQ(FakeDialogs::instance().questions.size(), 1);
    EXPECT_EQ(FakeDialogs::instance().questions.value(0).question,
              QStringLiteral("Wollen Sie die Folie \"B\" wirklich löschen?"));
    // The last index falls from 2 to 1, and the names below show that the middle item went and the
    // others kept their order.
    ASSERT_EQ(w->sd->items_ubound(), 1);
    EXPECT_EQ(w->sd->items(0)->name, QStringLiteral("A"));
    EXPECT_EQ(w->sd->items(1)->name, QStringLiteral("C"));
}
