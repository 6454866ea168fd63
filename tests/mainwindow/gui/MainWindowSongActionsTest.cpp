#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "library/SongListSupport.h"
#include "mainwindow/gui/MainWindow.h"
#include "mainwindow/gui/SongListView.h"
#include "prefs/prefs.h"
#include "shell/AppInfo.h"
#include "shell/ConstantWindows.h"
#include "support/FakeDialogs.h"
#include "support/FakeShowWindows.h"
#include "support/TestSupport.h"
#include "widgets/myCM.h"
#include "widgets/toolbar/ZRToolbar.h"

namespace {

// Takes the place of the song editors: a request to edit leaves its file name in opened, a request
// for a new song raises newSongs, and no editor window appears. The names stay in the order of the
// requests, so a test compares the whole list and notices an extra call too.
class RecordingEditors final : public SongEditorHost {
public:
    void showEditor(QObject*) override {}
    void openSongEditor(const QString& name) override { opened << name; }
    void newSongEditor() override { ++newSongs; }
    QStringList opened;
    int newSongs = 0;

private:
    // Declared last, so it is built after opened and newSongs and destroyed before them: the
    // record exists for as long as the scope refers to this object.
    Scope installed_{*this};
};

// Songs in the library, two of them linked, and the main window open on them.
class MainWindowSongActions : public ::testing::Test {
protected:
    // Songs and preferences come first and the window last, so that it opens on the finished
    // library. Tests below change some of these preferences, which is why each start sets them
    // again.
    void SetUp() override {
        addSong("gott.rare", {{"Großer Gott", "Te Deum"}, {{"Gotteslob", "380"}}});
        replaceSong("gott.rare", [](cRareNode::Data& d) {
            // The first link leads to a song added below, the second to a name that is not in the
            // library, so the linked list has one row of each kind.
            d.verknFolien = QStringList{"lobe.rare", "fehlt.rare"};
            d.fileversion = 4;
        });
        addSong("lobe.rare", {{"Lobe den Herren"}, {{"EG", "316"}}});
        replaceSong("gott.rare", [](cRareNode::Data& d) { d.fileversion = 4; });
        // Read from the older binary file.
        addSong("nacht.rare", {{"Stille Nacht"}, {{"Gotteslob", "249"}}});
        // Version 3 instead of 4 is what brings up the attention sign for this song; the last test
        // clicks on it.
        replaceSong("nacht.rare", [](cRareNode::Data& d) { d.fileversion = 3; });
        // Entered without a book, so its book list shows the placeholder row instead of a name.
        addSong("grace.rare", {{"Amazing Grace"}});
        replaceSong("grace.rare", [](cRareNode::Data& d) { d.fileversion = 4; });
        prefs::main_info = true;
        // With this off, Return on a linked song opens the editor; the test that wants it inserted
        // into a show switches it on.
        prefs::mainInsertByDoubleClick = false;
        prefs::mainInsertbyDoubleClickCreateShow = false;
        w = MainWindow::main();
        w->show();
        // Qt gives keyboard focus to widgets of the active window, and the tests on focus depend
        // on that.
        QApplication::setActiveWindow(w);
    }
    // The QPointer turns null if the window is already gone, and deleting null does nothing. The
    // fakes are members, so they outlive the window deleted here.
    void TearDown() override { delete w.data(); }

    // Rows, sorted by name: Amazing Grace, Großer Gott, Lobe den Herren, Stille Nacht, Te Deum.
    int rowOf(const QString& title) const {
        // Looks through column 1, which holds the title. A song with two titles has two rows:
        // gott.rare stands in row 1 as "Großer Gott" and in row 4 as "Te Deum". The result holds
        // until the next search rebuilds the list.
        for (int r = 0; r < w->lbFolien->model()->rowCount(); ++r)
            if (w->lbFolien->model()->index(r, 1).data().toString() == title)
                return r;
        // The title is not shown, perhaps because a search has narrowed the list.
        return -1;
    }
    QStringList titles() const {
        QStringList out;
        for (int r = 0; r < w->lbFolien->model()->rowCount(); ++r)
            out << w->lbFolien->model()->index(r, 1).data().toString();
        return out;
    }
    void select(const QString& title) {
        w->lbFolien->setCurrentIndex(w->lbFolien->model()->index(rowOf(title), 1));
    }
    // A right click at a point of the list's rows.
    static void contextClick(QTreeView* list, QPoint at) {
        // The position is counted from the viewport's corner, as visualRect gives it, so the event
        // has to go to the viewport and not to the list itself. sendEvent returns after the event
        // is handled, so a caller can look at the menu's timer at once.
        QContextMenuEvent e(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &e);
    }
    // A right click on a row, in the first column shown.
    static void contextClickRow(QTreeView* list, int row) {
        // A hidden column has no rectangle to click into, and column 0 of the song list is hidden.
        // The header is therefore asked which column lies five pixels from its left edge.
        const int column = list->header()->logicalIndexAt(5);
        contextClick(list, list->visualRect(list->model()->index(row, column)).center());
    }
    // The menu's items as shown, a separator as "-".
    static QStringList captions(const QMenu* menu) {
        QStringList out;
        for (const QAction* a : menu->actions())
            out << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return out;
    }
    // Triggers the item with this caption; nth, counted from 0, picks among items that read the
    // same. The comparison of the texts stands first, so nth falls only on a match: with nth = 1
    // the first match sees 1 and is passed over, the second sees 0 and is triggered.
    static void choose(QMenu* menu, const QString& caption, int nth = 0) {
        for (QAction* a : menu->actions())
            if (a->text() == caption && nth-- == 0) {
                // Closed before the action runs, as with a real click. The items stay in the menu
                // afterwards, so a test can choose from it again without a new right click.
                menu->close();
                a->trigger();
                return;
            }
        // Marks the test as failed but lets it run on, so the checks after it still report.
        ADD_FAILURE() << "no item " << caption.toStdString();
    }
    // Sends a full click to the pixel given, counted from the target's own corner; the tests on
    // edge pixels need that exactness. The release names the left button as its cause but no
    // button as still held, which is how Qt reports it.
    static void release(QWidget* target, QPoint at) {
        QMouseEvent press(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, {});
        QApplication::sendEvent(target, &press);
        QMouseEvent up(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), Qt::LeftButton,
                       Qt::NoButton, {});
        QApplication::sendEvent(target, &up);
    }
    // Finds an item by its tag, since the tags do not follow the positions: the fifth item has tag
    // 11. The toolbar keeps ownership of the item returned.
    ZRToolBarItem* toolbarItem(int tag) const {
        for (int i = 0; i < w->Toolbar->Count(); ++i)
            if (w->Toolbar->Item(i)->Tag.toInt() == tag)
                return w->Toolbar->Item(i).get();
        return nullptr;
    }
    // Calls the handler directly, past the item's enabled state. Pressing a disabled item thus
    // still reaches the action, which shows that the action itself copes with a missing selection.
    void press(int tag) { w->Toolbar_Action(toolbarItem(tag)); }

    FakeShowWindows windows;
    RecordingEditors editors;
    QPointer<MainWindow> w;
};

// The part that the song list's menu and the titles' menu share. With show windows open, a further
// separator and one item for each window follow; with none open the menu ends here.
const QStringList fixedSongItems = {"Lied bearbeiten", "Lied löschen", "-", "Lied präsentieren",
                                    "Neue Präsentation mit diesem Lied anlegen"};

TEST_F(MainWindowSongActions, SongListMenuOffersTheOpenShowsFrontToBackAndAddsToTheChosenOne) {
    // Two windows bear the same title, so their items can be told apart by order alone. Index 0 is
    // the front window.
    windows.addBack("Gottesdienst");
    windows.addBack("Gottesdienst");
    windows.addBack("Der \"Abend\"");
    contextClickRow(w->lbFolien, rowOf("Te Deum"));
    // The right click starts a timer, and the menu appears after it.
    EXPECT_SOON(w->cmFolien->isVisible());
    EXPECT_EQ(w->stFilename->text(), "gott.rare") << "the clicked row is selected first";
    // The menu remembers the clicked row as text, here "4", the last of the five sorted rows.
    EXPECT_EQ(w->cmFolien->stringval, QString::number(rowOf("Te Deum")));
    EXPECT_EQ(captions(w->cmFolien),
              fixedSongItems + QStringList({"-", "Zur Präsentation \"Gottesdienst\" hinzufügen",
                                            "Zur Präsentation \"Gottesdienst\" hinzufügen",
                                            "Zur Präsentation \"Der \"Abend\"\" hinzufügen"}));

    // The second of the two equal captions, so the song has to reach window 1 and leave window 0
    // untouched.
    choose(w->cmFolien, "Zur Präsentation \"Gottesdienst\" hinzufügen", 1);
    EXPECT_TRUE(windows.at(0).appended.isEmpty());
    EXPECT_EQ(windows.at(1).appended, QStringList{"gott.rare"});
    choose(w->cmFolien, "Zur Präsentation \"Der \"Abend\"\" hinzufügen");
    EXPECT_EQ(windows.at(2).appended, QStringList{"gott.rare"});

    // The list is rebuilt while the menu is open: its items still act on the song of the click.
    w->efSuche->setText("nacht");
    // One row is left now, so the row 4 remembered from the click no longer exists.
    EXPECT_SOON(titles() == QStringList{"Stille Nacht"});
    choose(w->cmFolien, "Lied bearbeiten");
    EXPECT_EQ(editors.opened, QStringList{"gott.rare"});
}

TEST_F(MainWindowSongActions, SongListMenuPresentsDeletesOrOpensNothingBelowTheRows) {
    // Narrowed to a single row to leave empty space below it for the click.
    w->efSuche->setText("grace");
    EXPECT_SOON(titles() == QStringList{"Amazing Grace"});
    const QTreeView* list = w->lbFolien;
    const QRect last = list->visualRect(list->model()->index(list->model()->rowCount() - 1, 1));
    // Makes sure that the point five pixels under the row still lies inside the viewport;
    // otherwise the click would prove nothing.
    ASSERT_LT(last.bottom() + 5, list->viewport()->height());
    contextClick(w->lbFolien, {20, last.bottom() + 5});
    // An idle timer shows at once that no menu is on its way, with no need to wait for one to stay
    // away.
    EXPECT_FALSE(w->tiCMFolien->isActive()) << "a click below the last row";
    EXPECT_TRUE(w->cmFolien->actions().isEmpty());

    contextClickRow(w->lbFolien, rowOf("Amazing Grace"));
    EXPECT_SOON(w->cmFolien->isVisible());
    EXPECT_EQ(captions(w->cmFolien), fixedSongItems) << "no show window open";
    choose(w->cmFolien, "Lied präsentieren");
    choose(w->cmFolien, "Neue Präsentation mit diesem Lied anlegen");
    ASSERT_EQ(windows.made, QStringList({"neu", "neu"}));
    // A new window goes to the front, so index 1 is the one from "Lied präsentieren", appended to
    // and started, and index 0 the one from the second choice, which is filled but not started.
    EXPECT_EQ(windows.at(1).appended, QStringList{"grace.rare"});
    EXPECT_EQ(windows.at(1).starts, QList<int>{-1});
    EXPECT_EQ(windows.at(0).appended, QStringList{"grace.rare"});
    EXPECT_TRUE(windows.at(0).starts.isEmpty());

    // Has to be set before the choice, because the question is answered while the action runs.
    FakeDialogs::instance().answerNext(0); // "Abbrechen"
    choose(w->cmFolien, "Lied löschen");
    ASSERT_EQ(FakeDialogs::instance().questions.size(), 1);
    EXPECT_EQ(FakeDialogs::instance().questions[0].question,
              "Wollen Sie das Lied \"grace.rare\" wirklich löschen?");
    EXPECT_TRUE(App().folien.hasKey("grace.rare"));
}

TEST_F(MainWindowSongActions, InformationListMenus) {
    windows.addBack("Abend");
    contextClickRow(w->lbTitel, 0);
    EXPECT_FALSE(w->tiCMFolien->isActive()) << "the titles menu needs a selected song";

    select("Großer Gott");
    // Row 1 is the second title, "Te Deum"; the menu is the song list's own, with the same items.
    contextClickRow(w->lbTitel, 1);
    EXPECT_SOON(w->cmFolien->isVisible());
    EXPECT_EQ(captions(w->cmFolien),
              fixedSongItems + QStringList({"-", "Zur Präsentation \"Abend\" hinzufügen"}));
    w->cmFolien->close();

    contextClickRow(w->lbVerknFolien, 0);
    EXPECT_SOON(w->cmverknFolien->isVisible());
    // The linked songs have a menu of their own, without an item for deleting.
    EXPECT_EQ(captions(w->cmverknFolien),
              QStringList({"Lied bearbeiten", "-", "Lied präsentieren",
                           "Neue Präsentation mit diesem Lied anlegen", "-",
                           "Zur Präsentation \"Abend\" hinzufügen"}));
    choose(w->cmverknFolien, "Zur Präsentation \"Abend\" hinzufügen");
    EXPECT_EQ(windows.at(0).appended, QStringList{"lobe.rare"});
    choose(w->cmverknFolien, "Lied bearbeiten");
    EXPECT_EQ(editors.opened, QStringList{"lobe.rare"});

    contextClickRow(w->lbVerknFolien, 1);
    EXPECT_SOON(w->cmverknFolien->isVisible());
    choose(w->cmverknFolien, "Lied präsentieren");
    // Presenting made a new window in front, so index 0 is no longer "Abend". It is started
    // although nothing could be appended.
    EXPECT_TRUE(windows.at(0).appended.isEmpty()) << "a linked song the library lacks";
    EXPECT_EQ(windows.at(0).starts, QList<int>{-1});
}

TEST_F(MainWindowSongActions, AllSongsOfABookAreFoundThroughTheSearchField) {
    select("Großer Gott");
    contextClickRow(w->lbBuch, 0);
    EXPECT_SOON(w->cmBuch->isVisible());
    EXPECT_EQ(captions(w->cmBuch), QStringList{"Alle Lieder dieses Buches zeigen"});
    choose(w->cmBuch, "Alle Lieder dieses Buches zeigen");
    // The book's name goes into the search without the song's number.
    EXPECT_EQ(w->efSuche->text(), "Gotteslob");
    EXPECT_EQ(titles().size(), 5) << "the search runs 300 ms later";
    // gott.rare and nacht.rare are in this book, and gott.rare brings both its titles along. "Lobe
    // den Herren" is in another book and drops out.
    EXPECT_SOON(titles() == QStringList({"Großer Gott", "Stille Nacht", "Te Deum"}));

    w->efSuche->clear();
    EXPECT_SOON(titles().size() == 5);
    select("Amazing Grace");
    ASSERT_EQ(w->lbBuch->topLevelItem(0)->text(0), "** Kein Buch **");
    contextClickRow(w->lbBuch, 0);
    EXPECT_SOON(w->cmBuch->isVisible());
    choose(w->cmBuch, "Alle Lieder dieses Buches zeigen");
    // The placeholder is no book name, so it must not end up in the search.
    EXPECT_EQ(w->efSuche->text(), "");
}

TEST_F(MainWindowSongActions, ToolbarItemsAndWhatTheyDo) {
    QStringList shown;
    for (int i = 0; i < w->Toolbar->Count(); ++i)
        shown << w->Toolbar->Item(i)->Caption() + ":" + w->Toolbar->Item(i)->Tag.toString();
    EXPECT_EQ(shown, QStringList({"Neues Lied:1", "Löschen:2", "Bearbeiten:3", "Anzeigen:4",
                                  "Neue Präsentation:11", "Präsentation öffnen:12"}));
    EXPECT_FALSE(w->tbDelete->Enabled());
    EXPECT_FALSE(w->tbRarePresent->Enabled());

    press(1);
    EXPECT_EQ(editors.newSongs, 1);
    // No row is selected, so deleting, editing and presenting must each end without a question, an
    // editor or a window.
    press(2);
    press(3);
    press(4);
    EXPECT_TRUE(FakeDialogs::instance().questions.isEmpty()) << "no song selected";
    EXPECT_TRUE(editors.opened.isEmpty());
    EXPECT_TRUE(windows.made.isEmpty()) << "nothing to present: no window is made";

    select("Stille Nacht");
    EXPECT_TRUE(w->tbDelete->Enabled() && w->tbEdit->Enabled() && w->tbRarePresent->Enabled());
    press(3);
    EXPECT_EQ(editors.opened, QStringList{"nacht.rare"});
    press(4);
    ASSERT_EQ(windows.made, QStringList{"neu"});
    EXPECT_EQ(windows.at(0).appended, QStringList{"nacht.rare"});
    EXPECT_EQ(windows.at(0).starts, QList<int>{-1});
    press(11);
    press(12);
    EXPECT_EQ(windows.made, QStringList({"neu", "neu", "open"}));

    // From here on making a window fails, and the action has to report that. The messages are
    // compared as a whole, so one left by an earlier press would show up as well.
    windows.failCreate = true;
    press(12);
    EXPECT_EQ(FakeDialogs::instance().messages,
              QStringList{"Beim öffnen des Präsentation-vorbereiten-Fensters ist ein Fehler "
                          "aufgetreten, der nicht so leicht behoben werden kann.\n\nSie können "
                          "versuchen, QuickTime zu installieren (oder zu deinstallieren) oder "
                          "probieren mal eine Spezialversion von chorallumiant: " +
                          AppInfo::webAddress + "/download/windows-ohne-filme/"});
}

TEST_F(MainWindowSongActions, AnzeigenFollowsTheFocusOfTheLinkedSongs) {
    select("Großer Gott");
    w->lbVerknFolien->setFocus();
    EXPECT_SOON(w->lbverknhasFocus);
    // "Großer Gott" is still selected in the song list, but while the linked songs have the focus
    // their own selection decides.
    EXPECT_FALSE(w->tbRarePresent->Enabled()) << "no linked song selected";
    press(4);
    EXPECT_TRUE(windows.made.isEmpty());

    w->lbVerknFolien->setCurrentItem(w->lbVerknFolien->topLevelItem(0));
    EXPECT_TRUE(w->tbRarePresent->Enabled());
    press(4);
    ASSERT_EQ(windows.count(), 1);
    EXPECT_EQ(windows.at(0).appended, QStringList{"lobe.rare"});

    w->lbVerknFolien->clearSelection();
    w->lbFolien->setFocus();
    EXPECT_SOON(!w->lbverknhasFocus);
    EXPECT_TRUE(w->tbRarePresent->Enabled()) << "the song list's selection counts again";
    press(4);
    ASSERT_EQ(windows.count(), 2);
    // The newest window is in front; the one with lobe.rare has moved to index 1.
    EXPECT_EQ(windows.at(0).appended, QStringList{"gott.rare"});
}

TEST_F(MainWindowSongActions, LinkedSongsOpenByDoubleClickAndReturnAsTheSongListDoes) {
    select("Großer Gott");
    QTest::keyClick(w->lbVerknFolien, Qt::Key_Return);
    EXPECT_TRUE(editors.opened.isEmpty()) << "no linked song selected";

    w->lbVerknFolien->setCurrentItem(w->lbVerknFolien->topLevelItem(1));
    QTest::keyClick(w->lbVerknFolien, Qt::Key_Return);
    EXPECT_EQ(editors.opened, QStringList{"fehlt.rare"}) << "an unknown name reaches the editor";

    // Switched on with the window already open, so the setting has to be read at the time of the
    // double click.
    prefs::mainInsertByDoubleClick = true;
    windows.addBack("Vorne");
    windows.addBack("Hinten");
    w->lbVerknFolien->setCurrentItem(w->lbVerknFolien->topLevelItem(0));
    const QPoint at = w->lbVerknFolien->visualItemRect(w->lbVerknFolien->topLevelItem(0)).center();
    // Qt's item views accept a double click on the row that was pressed before, so a plain click
    // goes first. The comparison below also shows that the two together insert the song once.
    QTest::mouseClick(w->lbVerknFolien->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(w->lbVerknFolien->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(windows.at(0).appended, QStringList{"lobe.rare"});
    EXPECT_TRUE(windows.at(1).appended.isEmpty());

    w->lbFolien->setFocus();
    select("Stille Nacht");
    QTest::keyClick(w->lbFolien, Qt::Key_Return);
    // Return in the song list adds to the same front window, behind the song already there.
    EXPECT_EQ(windows.at(0).appended, QStringList({"lobe.rare", "nacht.rare"}));
}

TEST_F(MainWindowSongActions, LabelTogglesTheAreaAndTheSignExplainsItself) {
    const QSize label = w->stInfo->size();
    // A click counts from x = 1 and y = 1 on, so these two on the edge leave the area open; the
    // one at {1, 1} further down is the first pixel that counts.
    release(w->stInfo, {0, label.height() / 2});
    release(w->stInfo, {label.width() / 2, 0});
    EXPECT_TRUE(w->dtInfo->isChecked()) << "the first pixel column and row do not count";
    release(w->stInfo, {label.width() / 2, label.height() / 2});
    EXPECT_FALSE(w->dtInfo->isChecked());
    // The preference changes with the click, not first when the window closes.
    EXPECT_FALSE(prefs::main_info);
    EXPECT_EQ(w->stInfo->text(), "Informationen einblenden");
    release(w->stInfo, {1, 1});
    EXPECT_TRUE(prefs::main_info);

    select("Stille Nacht");
    ASSERT_TRUE(w->cvAttention->isVisibleTo(w));
    // This point lies outside what the sign reacts to. Its corner pixel does count, unlike the
    // label's.
    release(w->cvAttention, {12, 5});
    EXPECT_TRUE(FakeDialogs::instance().messages.isEmpty());
    release(w->cvAttention, {0, 0});
    EXPECT_EQ(FakeDialogs::instance().messages,
              QStringList{"Dieses Lied wurde mit einer alten Version von Chorallumiant erstellt. "
                          "Nach dem Bearbeiten wird sie für diese alte Version nicht mehr zu "
                          "öffnen sein."});
}

} // namespace
