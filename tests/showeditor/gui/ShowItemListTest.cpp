/*
 * Checks that a show window's item list, its show and a running presentation stay in step when
 * items are dropped, moved, inserted or deleted, and what editing an item opens. The fixture opens
 * an empty window; fill() adds named items, select() sets the selected rows and present() attaches
 * a fake presentation that records its calls. Questions, song editors and the opening of linked
 * files go to recording doubles, put in place by Scope objects for the length of a test. Answers
 * to questions are queued beforehand, because the tested call asks and goes on before it returns.
 */
#include "support/FakeDialogs.h"
#include "support/TestSupport.h"
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <gtest/gtest.h>

#include "ShowWindowTestSupport.h"

#include "FakePresentation.h"
#include "library/SongDrag.h"
#include "library/cRareNode.h"
#include "prefs/prefs.h"
#include "presentation/cPresentation.h"
#include "presentation/gui/winShowSteuerung.h"
#include "shell/AppState.h"
#include "shell/Constant.h"
#include "shell/ConstantWindows.h"
#include "show/cShow.h"
#include "showeditor/gui/ShowWindowRegistry.h"
#include "showeditor/gui/winSVorb.h"
#include "slides/LinkedFileOpener.h"
#include "slides/cSLiedFolie.h"
#include "slides/csFileItem.h"
#include "song/cFolie.h"
#include "widgets/myListbox.h"
#include "widgets/toolbar/ZRToolBarItem.h"
#include "widgets/toolbar/ZRToolbar.h"

namespace {

class ShowItems : public ::testing::Test {
protected:
    void SetUp() override {
        ShowWindowTestSupport::prepare();
        // Set anew for each test, because the deletion test switches the question off.
        prefs::dialogShowItemDelete = true;
        w = static_cast<winSVorb*>(registry.neu());
        ASSERT_TRUE(w);
    }
    void TearDown() override { ShowWindowTestSupport::closeAll(); }
    // The show holds one plain item per name; the list shows them; the show is saved.
    void fill(const QStringList& names) {
        for (const QString& n : names) {
            auto item = std::make_shared<cShowItem>();
            item->name = n;
            w->sd->items_append(item);
        }
        w->aktuaListe(-1);
        w->setSaved(true);
    }
    QStringList names() const {
        QStringList out;
        // items_ubound() is the last index, hence <=; for an empty show it is -1 and the loop does
        // not run.
        for (int i = 0; i <= w->sd->items_ubound(); ++i)
            out << w->sd->items(i)->name;
        return out;
    }
    QList<int> selectedRows() const {
        QList<int> out;
        for (QTreeWidgetItem* item : w->lbShowItem->selectedItems())
            out << w->lbShowItem->indexOfTopLevelItem(item);
        // Qt promises no order for selectedItems(), so the rows are sorted before they are
        // compared.
        std::sort(out.begin(), out.end());
        return out;
    }
    void select(const QList<int>& rows) {
        w->lbShowItem->clearSelection();
        for (int r : rows)
            w->lbShowItem->topLevelItem(r)->setSelected(true);
        w->lbShowItem->setFocus();
        // setFocus() brings no focus event while the window is inactive, so the list's own flag is
        // set by hand.
        w->lbShowItem->hasfocus = true;
    }
    // Attaches a fake presentation standing on item `current`. The test keeps the returned pointer
    // to read where the window moved it and which calls it received.
    std::shared_ptr<FakePresentation> present(int current) {
        auto p = std::make_shared<FakePresentation>();
        p->current = current;
        w->cpres = p;
        return p;
    }

    ShowWindowRegistry registry;
    winSVorb* w = nullptr;
};

} // namespace

TEST_F(ShowItems, RowsShowNumberAndName) {
    fill({"A", "B", "C"});
    ASSERT_EQ(w->lbShowItem->topLevelItemCount(), 3);
    // Column 0 holds the index from 0 and column 1 the number shown, from 1: "C" has "2" and "3".
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(w->lbShowItem->topLevelItem(r)->text(0), QString::number(r));
        EXPECT_EQ(w->lbShowItem->topLevelItem(r)->text(1), QString::number(r + 1));
    }
    EXPECT_EQ(w->lbShowItem->topLevelItem(2)->text(2), QStringLiteral("C"));
    EXPECT_EQ(w->lbShowItem->headerItem()->text(1), QStringLiteral("Nr."));
    EXPECT_EQ(w->lbShowItem->headerItem()->text(2), QStringLiteral("Name"));

    // With -1 the refresh keeps the first selected row only: of rows 1 and 2, row 1 stays. With 5,
    // past the last row 2, nothing is selected and editSi becomes -1.
    select({1, 2});
    w->aktuaListe(-1);
    EXPECT_EQ(selectedRows(), QList<int>{1});
    EXPECT_EQ(w->editSi, 1);
    w->aktuaListe(5);
    EXPECT_TRUE(selectedRows().isEmpty());
    EXPECT_EQ(w->editSi, -1);
}

// A song dragged from the main window's song list is appended as the last item, whatever its
// name ends with; other drags are refused.
TEST_F(ShowItems, DroppedSongIsAppended) {
    QDir songs(TestSupport::homeDir());
    songs.mkpath(QStringLiteral("Folien"));
    App().foFolien = songs.filePath(QStringLiteral("Folien"));
    TestSupport::writeFile(App().foFolien + QStringLiteral("/Lied10"),
                           TestSupport::readFixture(QStringLiteral("song/full.rare")));
    auto node = std::make_shared<cRareNode>(QStringLiteral("Lied10"));
    // An older song file without extension: the library's scan names its file.
    node->setItem(App().foFolien + QStringLiteral("/Lied10"));
    App().folien.insert(node->filename(), node);
    // A neighbour whose name is the dragged one less its last character, with no node behind it.
    // If the drop cut anything off "Lied10", it would find this entry instead.
    App().folien.insert(QStringLiteral("Lied1"), nullptr);
    fill({"A"});

    QMimeData song;
    SongDrag::write(song, QStringLiteral("Lied10"));
    w->lbShowItem_DropObject(song);
    ASSERT_EQ(w->sd->items_ubound(), 1);
    const cShowItemPtr item = w->sd->items(1);
    auto rare = std::dynamic_pointer_cast<cSLiedFolie>(item->objects.value(0));
    ASSERT_TRUE(rare);
    // The item refers to the library's own song object, not to a second copy read from the file.
    EXPECT_EQ(rare->folien.value(0), node->rare());
    EXPECT_EQ(item->hinweis, QStringLiteral("\"Gitarre\" 'Kapo 3'"));
    // The item's own name stays empty; the song is reached through its object.
    EXPECT_TRUE(item->name.isEmpty());
    EXPECT_EQ(item->autoSwitchTime, 5000);
    EXPECT_EQ(selectedRows(), QList<int>{1});
    EXPECT_FALSE(w->saved());
    EXPECT_TRUE(w->isWindowModified());

    // Saved again, so that the refused drags below can be seen to change nothing.
    w->setSaved(true);
    QMimeData text, files, picture;
    text.setText(QStringLiteral("Lied10"));
    files.setUrls({QUrl::fromLocalFile(App().foFolien + QStringLiteral("/Lied10"))});
    picture.setImageData(QImage(4, 4, QImage::Format_RGB32));
    // Neither the plain text of a song's name nor the URL of the song file itself counts as a
    // song; only data written by SongDrag does.
    for (QMimeData* other : {&text, &files, &picture})
        w->lbShowItem_DropObject(*other);
    EXPECT_EQ(w->sd->items_ubound(), 1);
    EXPECT_TRUE(w->saved());
}

// A song that cannot be read gives no item; the library's report is the message.
TEST_F(ShowItems, UnreadableSongGivesNoItem) {
    App().foFolien = TestSupport::homeDir();
    // No such file is written, so reading the song fails. The show must stay empty, with -1 as its
    // last index, and saved.
    auto node = std::make_shared<cRareNode>(QStringLiteral("fehlt.rare"));
    w->appendRare(node);
    EXPECT_EQ(w->sd->items_ubound(), -1);
    EXPECT_TRUE(w->saved());
}

TEST_F(ShowItems, ReorderingKeepsThePresentationOnItsItem) {
    // `to` is the row's index after the move, and `current` is where "B" ends up, since the
    // presentation starts on index 1. Moving 0 to 2 turns A B C into B C A, so the presentation
    // has to go from 1 to 0.
    struct Case {
        int from, to;
        QStringList order;
        int current;
    };
    const QList<Case> cases = {
        {0, 2, {"B", "C", "A"}, 0},
        {2, 0, {"C", "A", "B"}, 2},
        {1, 2, {"A", "C", "B"}, 2},
        {0, 1, {"B", "A", "C"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        // fill() appends, so the items of the previous case are taken out first.
        while (w->sd->items_ubound() >= 0)
            w->sd->items_remove(0);
        fill({"A", "B", "C"});
        auto p = present(1);
        EXPECT_TRUE(w->lbShowItem_DragReorderRows(c.from, c.to));
        EXPECT_EQ(names(), c.order);
        EXPECT_EQ(p->current, c.current);
        EXPECT_TRUE(p->calls.contains(QStringLiteral("aktua")));
        EXPECT_EQ(selectedRows(), QList<int>{c.to});
        EXPECT_FALSE(w->saved());
    }
    w->setSaved(true);
    // Moving a row onto itself is refused and does not make the show unsaved.
    EXPECT_FALSE(w->lbShowItem_DragReorderRows(1, 1));
    EXPECT_TRUE(w->saved());

    // Of two selected rows, the dragged one moves.
    select({0, 2});
    const QStringList before = names();
    EXPECT_TRUE(w->lbShowItem_DragReorderRows(2, 0));
    EXPECT_EQ(names(), (QStringList{before[2], before[0], before[1]}));
}

TEST_F(ShowItems, InsertingKeepsThePresentationOnItsItem) {
    fill({"A", "B", "C", "D"});
    auto p = present(2);
    auto item = std::make_shared<cShowItem>();
    item->name = QStringLiteral("neu");
    // A negative index means the front. The item goes in before the presented one, so the
    // presentation moves from 2 to 3; the item appended afterwards lies behind it and leaves it at
    // 3.
    w->insertShowItem(item, -5);
    EXPECT_EQ(names().first(), QStringLiteral("neu"));
    EXPECT_EQ(selectedRows(), QList<int>{0});
    EXPECT_EQ(p->current, 3);
    w->appendShowItem(std::make_shared<cShowItem>());
    EXPECT_EQ(w->sd->items_ubound(), 5);
    EXPECT_EQ(p->current, 3);
}

TEST_F(ShowItems, DeletingAsksFirstAndKeepsThePresentationInStep) {
    fill({"0", "1", "2", "3", "4"});
    auto p = present(3);
    select({1, 3});
    // In this question 1 stands for "Löschen" and 0 for "Abbrechen", after caption1 and caption0.
    FakeDialogs::instance().answerNext(1);
    w->deleteSelectedShowItems();
    EXPECT_EQ(names(), (QStringList{"0", "2", "4"}));
    // The presented item "3" is itself deleted. One single call sends the presentation to index 1,
    // which in the remaining list 0, 2, 4 is "2", the item before the deleted one.
    EXPECT_EQ(p->calls, QStringList{QStringLiteral("goToSi 1 -1 1")});
    const QuestionRequest& q = FakeDialogs::instance().questions.value(0);
    EXPECT_EQ(q.question, QStringLiteral("Wollen Sie die ausgewählten Folien wirklich löschen?"));
    EXPECT_EQ(q.explanation, QStringLiteral("Dieses kann nicht wiederrufen werden!"));
    EXPECT_EQ(q.caption0, QStringLiteral("Abbrechen"));
    EXPECT_EQ(q.caption1, QStringLiteral("Löschen"));
    EXPECT_EQ(q.icon, 2);
    EXPECT_FALSE(w->saved());

    // "Abbrechen" deletes nothing and is no failure.
    w->setSaved(true);
    // Drops the first question from the record, so that value(0) below is the new one.
    FakeDialogs::instance().clear();
    FakeDialogs::instance().answerNext(0);
    EXPECT_TRUE(w->deleteRare(1, true));
    EXPECT_EQ(FakeDialogs::instance().questions.value(0).question,
              QStringLiteral("Wollen Sie die Folie \"2\" wirklich löschen?"));
    EXPECT_EQ(names().size(), 3);
    EXPECT_TRUE(w->saved());
    // Three items are left, so index 3 is out of range and gives false. Index 0 is valid, but with
    // false as second argument it is refused too: "0" is still there for the last deletion.
    EXPECT_FALSE(w->deleteRare(3, true));
    EXPECT_FALSE(w->deleteRare(0, false));
    prefs::dialogShowItemDelete = false;
    // With the setting off the item goes without a question, so no answer is queued.
    EXPECT_TRUE(w->deleteRare(0, true));
    EXPECT_EQ(names(), (QStringList{"2", "4"}));

    // Backspace without a selection is passed on.
    w->lbShowItem->clearSelection();
    EXPECT_FALSE(w->lbShowItem_KeyDown(8));
}

namespace {

// Rebuilds the window's list while the question is up, as the deferred refresh may, which
// leaves only the first selected row selected.
class RefreshingDialogs final : public UserDialogs {
public:
    // To be set before the deletion starts, as ask() uses it unchecked.
    winSVorb* window = nullptr;
    void reportError(const QString&, const QString&) override {}
    void messageBox(const QString&) override {}
    void note(const QString&, QObject*) override {}
    // Refreshes the list first and then answers 1, which confirms the deletion.
    int ask(const QuestionRequest&) override {
        window->aktuaListe(-1);
        return 1;
    }
};

} // namespace

TEST_F(ShowItems, DeletionRemovesWhatWasAskedAbout) {
    fill({"A", "B", "C", "D"});
    select({1, 3});
    RefreshingDialogs dialogs;
    dialogs.window = w;
    // Declared after `dialogs`, so it is undone before the object it points to is destroyed.
    UserDialogs::Scope scope(dialogs);
    w->deleteSelectedShowItems();
    // The refresh during the question leaves only row 1 selected. "D" is gone as well only because
    // the rows were noted before asking; reading the selection afterwards would leave A, C, D.
    EXPECT_EQ(names(), (QStringList{"A", "C"}));
}

namespace {

// Notes which editor was to be shown and which song was to be opened, and opens nothing.
struct RecordingEditors final : SongEditorHost {
    QList<QObject*> shown;
    QStringList opened;
    void showEditor(QObject* editor) override { shown << editor; }
    void openSongEditor(const QString& name) override { opened << name; }
};

} // namespace

TEST_F(ShowItems, EditingASongItemBringsItsEditorForward) {
    auto song = std::make_shared<cFolie>();
    song->file = QDir(TestSupport::homeDir()).filePath(QStringLiteral("Lied.rare"));
    auto item = std::make_shared<cShowItem>();
    item->objects.append(std::make_shared<cSLiedFolie>(song));
    w->appendShowItem(item);
    // A plain QObject is enough, as only its address is compared. It is entered under the file
    // name without its folder, the key by which the song's open editor is found.
    QObject editor;
    Constant::fensterRareEdit().insert(QStringLiteral("Lied.rare"), QPointer<QObject>(&editor));
    RecordingEditors editors;
    SongEditorHost::Scope scope(editors);
    w->lbShowItem_DoubleClick();
    // The table outlives this test, so the entry is taken out before the local editor goes.
    Constant::fensterRareEdit().remove(QStringLiteral("Lied.rare"));
    EXPECT_EQ(editors.shown, QList<QObject*>{&editor});
    // An editor that is already open is brought forward; a second one must not be opened for the
    // same song.
    EXPECT_TRUE(editors.opened.isEmpty());
}

namespace {

struct RecordingOpener final : LinkedFileOpener {
    QStringList opened;
    // Whether the desktop takes the file.
    bool takes = true;
    // The path is noted even when the desktop refuses it, so `opened` counts the attempts and not
    // the successes.
    bool openFile(const QString& path) override {
        opened << path;
        return takes;
    }
};

} // namespace

// A linked file that can run code opens only after the question; a missing one is reported.
TEST_F(ShowItems, EditingALinkedFileAsksBeforeAProgram) {
    const QString script = QDir(TestSupport::homeDir()).filePath(QStringLiteral("start.sh"));
    TestSupport::writeFile(script, "#!/bin/sh\n");
    auto link = std::make_shared<csFileItem>();
    link->thefile = script;
    auto item = std::make_shared<cShowItem>();
    item->objects.append(link);
    w->appendShowItem(item);
    RecordingOpener opener;
    LinkedFileOpener::Scope scope(opener);

    // Here 1 declines and 0 opens, the reverse of the deletion question, where 1 confirms.
    FakeDialogs::instance().answerNext(1);
    w->editShowItemClick();
    EXPECT_TRUE(opener.opened.isEmpty());
    FakeDialogs::instance().answerNext(0);
    w->editShowItemClick();
    // The opener receives the canonical path, with symbolic links resolved, so the expected path
    // is resolved in the same way.
    EXPECT_EQ(opener.opened, QStringList{QFileInfo(script).canonicalFilePath()});
    EXPECT_EQ(FakeDialogs::instance().questions.size(), 2);

    // No file has this name, so it is reported. The list holds this one message, which shows that
    // declining above reported nothing.
    link->thefile = script + QStringLiteral(".weg");
    w->editShowItemClick();
    EXPECT_EQ(FakeDialogs::instance().messages,
              QStringList{QStringLiteral("Die Datei konnte nicht geöffnet werden.")});
}

// "Folie bearbeiten" on a linked file, from the show window's toolbar and from the running
// presentation's control window: a file that the desktop does not take, or that is missing, is
// reported alike; declining to open a file that can run code is not.
TEST_F(ShowItems, BothWindowsReportALinkedFileThatCannotBeOpened) {
    const QDir home(TestSupport::homeDir());
    const QString document = home.filePath(QStringLiteral("Ablauf.pdf"));
    TestSupport::writeFile(document, "%PDF-1.4\n");
    const QString script = home.filePath(QStringLiteral("start.sh"));
    TestSupport::writeFile(script, "#!/bin/sh\n");
    // One link serves all cases: the loop changes its file in place, and both windows reach it
    // through the same show.
    auto link = std::make_shared<csFileItem>();
    auto item = std::make_shared<cShowItem>();
    item->objects.append(link);
    w->appendShowItem(item);
    w->show();
    w->activateWindow();
    // The toolbar is operated by a mouse click below, so the window has to be shown and active
    // first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));

    // A real presentation of the window's own show this time, because the control window needs one
    // to work on.
    const cPresentationPtr pres = std::make_shared<cPresentation>(w->sd);
    winShowSteuerung control;
    control.start(pres);
    control.aktua();

    // The user selects the item's row and chooses "Folie bearbeiten" in each window.
    auto fromShowWindow = [this] {
        w->lbShowItem->setCurrentItem(w->lbShowItem->topLevelItem(0));
        ZRToolbar* bar = w->Toolbar;
        const int index = bar->IndexOf(QStringLiteral("Folie bearbeiten"));
        // A failed ASSERT only leaves the lambda; the loop then goes on to its checks.
        ASSERT_GE(index, 0);
        ASSERT_TRUE(bar->Items[index]->Enabled());
        // The left edge of the button plus half its width, so the click lands in its middle
        // whatever the width.
        const QPoint at(bar->ItemX(index) + bar->Items[index]->Width(bar->Mode()) / 2, 20);
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, at);
    };
    auto fromControlWindow = [&control] {
        control.lbSi->setCurrentItem(control.lbSi->topLevelItem(0));
        // The caller owns the menu, which is never opened: the number stored in the matching
        // action goes straight to the handler, as if the user had chosen that entry.
        std::unique_ptr<QMenu> menu(control.lbSiContextMenu(&control));
        for (QAction* action : menu->actions())
            if (action->text() == QStringLiteral("Folie bearbeiten"))
                control.lbSiContextualMenuAction(action->data().toInt());
    };

    const QStringList reported{QStringLiteral("Die Datei konnte nicht geöffnet werden.")};
    struct Case {
        const char* what;
        QString file;
        bool desktopTakes;
        int answer; // to the question before a file that can run code; -1: none asked
        int handedToDesktop;
        QStringList messages;
    };
    // A refusal counts one handover and one message; a missing file is reported without reaching
    // the desktop, though it would have taken it. Declining gives neither handover nor message,
    // and success one handover without a message.
    const Case cases[] = {
        {"the desktop refuses", document, false, -1, 1, reported},
        {"missing", home.filePath(QStringLiteral("weg.pdf")), true, -1, 0, reported},
        {"declined", script, true, 1, 0, {}},
        {"opened", document, true, -1, 1, {}},
    };
    for (const Case& c : cases) {
        // Each lambda has a type of its own, so both are wrapped in std::function to share one
        // list. Four cases in two windows make eight runs.
        for (const auto& [window, choose] :
             {std::pair<const char*, std::function<void()>>{"show window", fromShowWindow},
              {"control window", fromControlWindow}}) {
            SCOPED_TRACE(testing::Message() << c.what << " from the " << window);
            link->file(c.file); // chosen by the user: no question for lying elsewhere
            RecordingOpener opener;
            opener.takes = c.desktopTakes;
            LinkedFileOpener::Scope scope(opener);
            // Clears messages and questions of the previous run, so the comparison below sees only
            // this one. The opener is new in each run for the same reason.
            FakeDialogs::instance().clear();
            if (c.answer >= 0)
                FakeDialogs::instance().answerNext(c.answer);
            choose();
            EXPECT_EQ(opener.opened.size(), c.handedToDesktop);
            EXPECT_EQ(FakeDialogs::instance().messages, c.messages);
        }
    }
    // None of the eight runs may have moved the presentation from its first item.
    EXPECT_EQ(pres->siNr(), 0);
}
