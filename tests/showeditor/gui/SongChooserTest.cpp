/*
 * Drives the song chooser dialog through its three uses: inserting into a show window, inserting
 * into a running presentation, and picking a song for the song editor to link. The fixture fills a
 * temporary library with four songs; the tests then search, select and press buttons and read the
 * result from the show, the fake editor or the dialog's lists. Searching and enabling the OK
 * button both run on timers, so the helpers wait for the list or the button before going on.
 * Choosers are deleted before the show windows close.
 */
#include "support/FakeDialogs.h"
#include "support/TestSupport.h"
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

#include "ShowWindowTestSupport.h"

#include "library/LibraryTestSupport.h"
#include "library/SongChooser.h"
#include "library/SongListSupport.h"
#include "prefs/prefs.h"
#include "presentation/SongInsertFakes.h"
#include "show/cShow.h"
#include "showeditor/gui/ShowWindowRegistry.h"
#include "showeditor/gui/winRareInsert.h"
#include "showeditor/gui/winSVorb.h"
#include "widgets/myListbox.h"

namespace {

// Reads one column from top to bottom. In the song list column 0 holds the title; in the list of
// insert positions column 0 holds the row number and column 1 the item's name.
QStringList column(const QTreeWidget* list, int c) {
    QStringList out;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        out << list->topLevelItem(row)->text(c);
    return out;
}

// Gives -1 both for no selection and for several selected rows, so a comparison with a row number
// also proves that just one row is selected.
int selectedRow(const QTreeWidget* list) {
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    return selected.size() == 1 ? list->indexOfTopLevelItem(selected.first()) : -1;
}

void select(QTreeWidget* list, int row) {
    list->setCurrentItem(list->topLevelItem(row));
}

// The song editor as the chooser reaches it; giving the filter back restores `saved`.
class FakeLinkEditor final : public SongLinkTarget {
public:
    QStringList links;
    QStringList saved{"Vorher"};
    int restores = 0;
    void addChosenLink(const QString& text, const QString& file) override {
        // Title and file are joined with a bar so that one string comparison checks both, as in
        // "Beta|beta.rare".
        links << text + u'|' + file;
        // Taking a link restores the filter too, so after a choice the tests expect "Vorher"
        // without any further call.
        restoreBuechernachVerknRareSel();
    }
    void restoreBuechernachVerknRareSel() override {
        ++restores;
        App().auswahlbuecher = saved;
    }
};

// Each song exists twice, as a file and as a library entry. A test that wants a song that can be
// listed but not opened adds the entry alone.
class SongChooserWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // These are the same two preferences ShowWindowTestSupport::prepare() sets, but recorded
        // dialogs are not cleared here; a test that compares messages has to clear FakeDialogs
        // itself.
        prefs::fensterpositionenMerken = false;
        prefs::InfosShowShown = true;
        for (const QString title : {"Alpha", "Beta", "Gamma", "Omega"}) {
            const QString file = title.toLower() + QStringLiteral(".rare");
            lib.writeSong(file, SongContent{{title}});
            addSong(file, {{title}});
        }
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<winRareInsert*>(w))
                delete w;
        ShowWindowTestSupport::closeAll();
    }
    // Items go straight into the show, so aktuaListe has to bring the window's list up to date.
    // Marking the show saved comes last; a modified mark seen later then stems from the chooser.
    winSVorb* showWindow(const QStringList& names) {
        auto* w = static_cast<winSVorb*>(registry.neu());
        for (const QString& name : names)
            w->sd->items_append(namedItem(name));
        w->aktuaListe(-1);
        w->setSaved(true);
        return w;
    }
    // Presses "Hinzufügen" once the selection enabled it, as the user can.
    static void pressOK(winRareInsert* d) {
        // Waiting for isEnabled alone is not enough: right after a new selection the button can
        // still be enabled from the previous one while tiButton is running.
        EXPECT_SOON(d->pbOK->isEnabled() && !d->tiButton->isActive());
        d->pbOK->click();
    }
    // Waits until the search timer refilled the list with these titles.
    static void searchFor(winRareInsert* d, const QString& text, const QStringList& titles) {
        d->efSuche->setText(text);
        // This returns at once if the list already shows these titles, so a search is only proved
        // to have run when the expected titles differ from the current ones.
        EXPECT_SOON(column(d->lbFolien, 0) == titles);
    }

    TempLibrary lib;
    ShowWindowRegistry registry;
};

} // namespace

TEST_F(SongChooserWindow, ShowModeInsertsEachSongAfterThePreviousAndStaysOpen) {
    winSVorb* w = showWindow({"Eins", "Zwei", "Drei"});
    select(w->lbShowItem, 1);
    // The dialog deletes itself after closing, so a QPointer is needed to check for that; a raw
    // pointer would dangle.
    QPointer<winRareInsert> d = winRareInsert::openForShow(w);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->windowModality(), Qt::WindowModal);
    EXPECT_EQ(d->windowTitle(), "Lied einfügen");
    EXPECT_EQ(d->pbCancel->text(), "Schließen");
    EXPECT_EQ(d->pbOK->text(), "Hinzufügen");
    EXPECT_EQ(column(d->lbsi, 1), QStringList({" // Beginn //", "Eins", "Zwei", "Drei"}));
    // Row 0 stands for the beginning and row n for the place after the nth item. "Zwei" has index
    // 1 in the window, hence row 2 here.
    EXPECT_EQ(selectedRow(d->lbsi), 2) << "after the window's selected item";

    // The search ignores case and matches inside a title: "ga" finds Gamma and also Omega.
    searchFor(d, "ga", {"Gamma", "Omega"});
    EXPECT_SOON(d->pbOK->isDefault());
    pressOK(d);
    select(d->lbFolien, 1);
    pressOK(d);
    // Row 2 puts Gamma at index 2 and moves the selection to row 3; Omega then goes to index 3 and
    // the selection to row 4.
    EXPECT_EQ(namesOf(*w->sd), QStringList({"Eins", "Zwei", "Gamma", "Omega", "Drei"}));
    EXPECT_EQ(selectedRow(d->lbsi), 4) << "the row of the song inserted last";
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(d->pbCancel->isDefault()) << "Return now closes";
    EXPECT_FALSE(d->pbOK->isDefault());
    EXPECT_EQ(d->efSuche->selectedText(), "ga") << "typing replaces the search";
    EXPECT_TRUE(w->isWindowModified());

    // A double click inserts as well, after the last insertion.
    const QRect cell = d->lbFolien->visualItemRect(d->lbFolien->topLevelItem(0));
    QTest::mouseClick(d->lbFolien->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(d->lbFolien->viewport(), Qt::LeftButton, {}, cell.center());
    // items_ubound is the last index, not the count: the sixth item makes it 5. The new Gamma
    // lands at index 4, between Omega and Drei.
    EXPECT_SOON(w->sd->items_ubound() == 5);
    EXPECT_EQ(namesOf(*w->sd).at(4), "Gamma");
    EXPECT_TRUE(d->isVisible());

    d->pbCancel->click();
    EXPECT_SOON(d.isNull());
    EXPECT_EQ(w->sd->items_ubound(), 5) << "closing keeps what was inserted";
}

// Without a selection in the window, and with a row that is no longer in the show, the song
// goes to the end.
TEST_F(SongChooserWindow, ShowModeAppendsWithoutAValidRow) {
    winSVorb* w = showWindow({"Eins", "Zwei"});
    w->lbShowItem->clearSelection();
    winRareInsert* d = winRareInsert::openForShow(w);
    EXPECT_EQ(selectedRow(d->lbsi), 2);
    // The open chooser still has row 2 selected, but one item is left and the last valid row is 1.
    // Alpha is therefore appended at index 1, which makes row 2 valid again.
    w->sd->items_remove(1);
    pressOK(d);
    EXPECT_EQ(namesOf(*w->sd), QStringList({"Eins", "Alpha"}));
    EXPECT_EQ(selectedRow(d->lbsi), 2);
    EXPECT_EQ(d->lbsi->topLevelItemCount(), 3);
}

TEST_F(SongChooserWindow, ASongThatCannotBeOpenedIsReportedAndNothingChanges) {
    addSong("fehlt.rare", {{"Fehlt"}}); // in the library, but without a file
    const struct {
        const char* what;
        bool removeFromLibrary;
    } cases[] = {{"no file", false}, {"gone from the library", true}};
    // The removing case must stay last. The entry is added once before the loop, and without it
    // the search of a following case would find nothing.
    for (const auto& c : cases) {
        FakeDialogs::instance().clear();
        winSVorb* w = showWindow({"Eins"});
        QPointer<winRareInsert> d = winRareInsert::openForShow(w);
        searchFor(d, "fehlt", {"Fehlt"});
        // Removal waits until the search has listed the song, so the row can still be chosen
        // although its entry is gone.
        if (c.removeFromLibrary)
            App().folien.remove("fehlt.rare");
        pressOK(d);
        EXPECT_EQ(FakeDialogs::instance().messages,
                  QStringList{"Die Folie konnte nicht geöffnet werden. Fehlt, fehlt.rare, "})
            << c.what;
        EXPECT_EQ(namesOf(*w->sd), QStringList{"Eins"}) << c.what;
        EXPECT_FALSE(w->isWindowModified()) << c.what;
        EXPECT_TRUE(d->isVisible()) << c.what;
    }
}

TEST_F(SongChooserWindow, PresentationModeInsertsOnceOrKeepsTheChoiceWhenTheShowShrank) {
    auto pres = std::make_shared<FakeInsertPresentation>();
    for (const char* name : {"A", "B", "C", "D", "E", "F"})
        pres->show->items_append(namedItem(name));
    pres->current = 3;
    QPointer<winRareInsert> d = new winRareInsert;
    d->aktua(pres, -1, false);
    d->show();
    EXPECT_EQ(d->windowTitle(), "Lied einfügen");
    EXPECT_EQ(d->pbCancel->text(), "Abbrechen");
    // Current index 3 gives row 4, the place after "D".
    EXPECT_EQ(selectedRow(d->lbsi), 4) << "the current item's row";
    EXPECT_TRUE(d->lbsi->topLevelItem(4)->font(1).bold());
    EXPECT_FALSE(d->lbsi->topLevelItem(3)->font(1).bold());

    // The presentation's show lost items while the chooser was open.
    for (int i = 5; i >= 2; --i)
        pres->show->items_remove(i);
    // Only indexes 0 and 1 remain, so the old current index 3 would point past the end.
    pres->current = 1;
    // Row 4 is still selected but the show now ends at row 2. Unlike show mode, which appends,
    // this mode inserts nothing, refreshes the list and stays open for another choice.
    pressOK(d);
    EXPECT_EQ(namesOf(*pres->show), QStringList({"A", "B"}));
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(pres->window.isSaved) << "nothing changed";
    EXPECT_EQ(column(d->lbsi, 0), QStringList({"0", "1", "2"})) << "the list as it is now";
    EXPECT_EQ(selectedRow(d->lbsi), 2);

    select(d->lbsi, 0);
    pressOK(d);
    EXPECT_EQ(namesOf(*pres->show), QStringList({"Alpha", "A", "B"}));
    // Alpha at index 0 pushes "B" from index 1 to 2, and the current index has to follow it.
    EXPECT_EQ(pres->current, 2) << "the same item stays current";
    EXPECT_FALSE(pres->window.isSaved);
    EXPECT_SOON(d.isNull());
}

TEST_F(SongChooserWindow, LinkModeHandsTheSongToTheEditorAndGivesTheBookFilterBack) {
    FakeLinkEditor editor;
    App().auswahlbuecher = {"EG"};
    QPointer<winRareInsert> d = winRareInsert::openForLink(editor);
    EXPECT_EQ(d->windowTitle(), "Lied auswählen");
    EXPECT_EQ(d->pbOK->text(), "Auswählen");
    EXPECT_FALSE(d->lbsi->isVisibleTo(d));
    EXPECT_FALSE(d->stShowInsert->isVisibleTo(d));
    EXPECT_EQ(d->lbFolien->geometry(), QRect(13, 123, 604, 157));
    select(d->lbFolien, 1);
    pressOK(d);
    EXPECT_EQ(editor.links, QStringList{"Beta|beta.rare"});
    EXPECT_SOON(d.isNull());
    EXPECT_EQ(App().auswahlbuecher, QStringList{"Vorher"});

    // Escape presses "Abbrechen": nothing is linked, the filter comes back all the same.
    App().auswahlbuecher = {"EG"};
    d = winRareInsert::openForLink(editor);
    QTest::keyClick(d->lbFolien, Qt::Key_Escape);
    EXPECT_SOON(d.isNull());
    EXPECT_EQ(App().auswahlbuecher, QStringList{"Vorher"});

    // The editor closes first: its chooser closes and the filter comes back.
    App().auswahlbuecher = {"EG"};
    d = winRareInsert::openForLink(editor);
    winRareInsert::closeForLink(editor);
    EXPECT_SOON(d.isNull());
    EXPECT_EQ(App().auswahlbuecher, QStringList{"Vorher"});
    EXPECT_EQ(editor.links.size(), 1);

    // An editor that is gone is never reached.
    auto gone = std::make_unique<FakeLinkEditor>();
    d = winRareInsert::openForLink(*gone);
    // The editor goes while its chooser is open. The filter is set afterwards, so "EG" surviving
    // the button press shows that no restore took place.
    gone.reset();
    App().auswahlbuecher = {"EG"};
    pressOK(d);
    EXPECT_SOON(d.isNull());
    EXPECT_EQ(App().auswahlbuecher, QStringList{"EG"});
}

TEST_F(SongChooserWindow, KeysReachTheSearchFieldAndTheDefaultButton) {
    FakeLinkEditor editor;
    QPointer<winRareInsert> d = winRareInsert::openForLink(editor);
    // A widget has keyboard focus only in the active window, so the focus checks below depend on
    // this.
    QApplication::setActiveWindow(d);
    d->lbFolien->setFocus();
    EXPECT_SOON(d->lbFolien->hasFocus());

    // Typed into the list, a letter goes to the search, which filters 300 ms later.
    QTest::keyClick(d->lbFolien, Qt::Key_O);
    EXPECT_EQ(d->efSuche->text(), "o");
    EXPECT_EQ(column(d->lbFolien, 0).size(), 4) << "not at once";
    EXPECT_SOON(column(d->lbFolien, 0) == QStringList{"Omega"});
    QTest::keyClick(d->lbFolien, Qt::Key_Backspace);
    EXPECT_EQ(d->efSuche->text(), "");
    EXPECT_SOON(column(d->lbFolien, 0).size() == 4);
    // The text is passed along with the key so that the event carries the lower-case letter.
    QTest::sendKeyEvent(QTest::Click, d->lbFolien, Qt::Key_Udiaeresis, QStringLiteral("ü"), {});
    EXPECT_EQ(d->efSuche->text(), "ü") << "an umlaut is searched for like any letter";
    QTest::keyClick(d->lbFolien, Qt::Key_Backspace);
    EXPECT_EQ(d->efSuche->text(), "");
    // The full list must be back before the arrow keys are tried, or a late refill could disturb
    // the selection.
    EXPECT_SOON(column(d->lbFolien, 0).size() == 4);

    // The arrows in the search field move the list's selection.
    d->efSuche->setFocus();
    EXPECT_SOON(d->efSuche->hasFocus());
    d->lbFolien->clearSelection();
    QTest::keyClick(d->efSuche, Qt::Key_Down);
    EXPECT_EQ(selectedRow(d->lbFolien), 0);
    QTest::keyClick(d->efSuche, Qt::Key_Down);
    QTest::keyClick(d->efSuche, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(selectedRow(d->lbFolien), 1) << "a modifier leaves the key to the field";

    // Return presses "Auswählen" once the selection enabled it.
    EXPECT_SOON(d->pbOK->isDefault());
    QTest::keyClick(d->efSuche, Qt::Key_Return);
    EXPECT_EQ(editor.links, QStringList{"Beta|beta.rare"});
    EXPECT_SOON(d.isNull());

    // With nothing found, Return presses "Abbrechen".
    d = winRareInsert::openForLink(editor);
    QApplication::setActiveWindow(d);
    d->efSuche->setFocus();
    searchFor(d, "zzz", {});
    EXPECT_SOON(d->pbCancel->isDefault() && !d->pbOK->isEnabled());
    QTest::keyClick(d->efSuche, Qt::Key_Return);
    EXPECT_SOON(d.isNull());
    EXPECT_EQ(editor.links.size(), 1);
}

// Show and link mode remember where the dialog stands (its client area, which is what a
// reopening places); presentation mode does not.
TEST_F(SongChooserWindow, MovesAreRememberedOutsideAPresentation) {
    FakeLinkEditor editor;
    auto pres = std::make_shared<FakeInsertPresentation>();
    const struct {
        const char* what;
        std::function<winRareInsert*()> open;
        bool remembered;
    } cases[] = {
        {"show", [this] { return winRareInsert::openForShow(showWindow({})); }, true},
        {"link", [&] { return winRareInsert::openForLink(editor); }, true},
        {"presentation",
         [&] {
             auto* d = new winRareInsert;
             d->aktua(pres, 0, false);
             d->show();
             return d;
         },
         false},
    };
    for (const auto& c : cases) {
        // Resetting to -1 for each case keeps a position stored by the previous one from passing
        // as this one's.
        prefs::showLiedInsert_pos_left = prefs::showLiedInsert_pos_top = -1;
        winRareInsert* d = c.open();
        d->move(40, 50);
        EXPECT_SOON(d->pos() == QPoint(40, 50));
        QApplication::processEvents();
        // pos() includes the window frame and geometry() does not, so with a frame the stored
        // point differs from (40, 50).
        const QPoint client = d->geometry().topLeft();
        EXPECT_EQ(prefs::showLiedInsert_pos_left, c.remembered ? client.x() : -1) << c.what;
        EXPECT_EQ(prefs::showLiedInsert_pos_top, c.remembered ? client.y() : -1) << c.what;
        delete d;
    }
}
