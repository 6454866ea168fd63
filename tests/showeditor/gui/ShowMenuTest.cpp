/*
 * Runs a show window against a fake presentation and checks what its item list's context menu, its
 * menu commands and F5 do to the show, the selection and the saved mark. SetUp installs a maker
 * that builds a new FakePresentation whenever the window asks for one and keeps it in started,
 * where a test reads the recorded calls. A test first fills the window's show, then selects rows,
 * then runs a command, because the outcome depends on the selection and on the list's hasfocus
 * flag. Songs that other songs link to are entered in App().folien before the menu is built.
 */
#include "support/FakeDialogs.h"
#include "support/TestSupport.h"
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

#include "ShowWindowTestSupport.h"

#include "FakePresentation.h"
#include "itemeditors/gui/cSEditPrefs.h"
#include "library/cRareNode.h"
#include "prefs/prefs.h"
#include "shell/AppState.h"
#include "shell/MenuModel.h"
#include "show/cShow.h"
#include "showeditor/gui/ShowWindowRegistry.h"
#include "showeditor/gui/winSVorb.h"
#include "slides/cSLiedFolie.h"
#include "slides/cSPicture.h"
#include "slides/csFileItem.h"
#include "song/cFolie.h"
#include "widgets/myListbox.h"
#include "widgets/toolbar/ZRToolBarButton.h"
#include "widgets/toolbar/ZRToolbar.h"

namespace {

// A song of that file name in the library's songs folder; its entry reads it.
cRareNodePtr librarySong(const QString& file) {
    // The songs made here share one fixture and differ in their file name and node, so a test
    // tells them apart by comparing with the rare() of one particular node.
    QDir home(TestSupport::homeDir());
    home.mkpath(QStringLiteral("Folien"));
    App().foFolien = home.filePath(QStringLiteral("Folien"));
    const QString path = App().foFolien + QLatin1Char('/') + file;
    TestSupport::writeFile(path, TestSupport::readFixture(QStringLiteral("song/full.rare")));
    auto node = std::make_shared<cRareNode>(file);
    node->setItem(path);
    // The key has to be the bare file name, the same string that linking() puts into verknFolien,
    // not the full path.
    App().folien.insert(file, node);
    return node;
}

// A song of the show that links to the named songs.
cFoliePtr linking(const QStringList& linked) {
    auto song = std::make_shared<cFolie>();
    song->verknFolien = linked;
    return song;
}

class ShowMenus : public ::testing::Test {
protected:
    void SetUp() override {
        ShowWindowTestSupport::prepare();
        // With this preference off, deleting runs without a question, so the tests here need no
        // prepared answer.
        prefs::dialogShowItemDelete = false;
        prefs::showHideVorbWinWhilePresenting = false;
        // A new fake for each call means that a second start shows up as a different pointer in
        // started.
        ShowPresentation::setMaker([this](std::shared_ptr<cShow>) {
            started = std::make_shared<FakePresentation>();
            return started;
        });
        // The cast is unchecked: it relies on this registry making winSVorb windows, and the
        // assertion after it catches no more than a null result.
        w = static_cast<winSVorb*>(registry.neu());
        ASSERT_TRUE(w);
    }
    void TearDown() override {
        // The maker holds the fixture's this pointer, so it has to be replaced before the fixture
        // is destroyed.
        ShowPresentation::setMaker({});
        ShowWindowTestSupport::closeAll();
    }
    void fill(const QStringList& names) {
        for (const QString& n : names) {
            auto item = std::make_shared<cShowItem>();
            item->name = n;
            w->sd->items_append(item);
        }
        // The items went straight into the show, so the list has to be rebuilt before rows can be
        // selected. Marking the show saved comes last, so that a later unsaved state stems from
        // the command under test.
        w->aktuaListe(-1);
        w->setSaved(true);
    }
    void add(const cShowItemPtr& item) {
        w->sd->items_append(item);
        w->aktuaListe(-1);
        w->setSaved(true);
    }
    // Replaces the selection instead of adding to it. A row that is not in the list would give a
    // null item, so fill() or add() has to run first.
    void select(const QList<int>& rows, bool listFocused = true) {
        w->lbShowItem->clearSelection();
        for (int r : rows)
            w->lbShowItem->topLevelItem(r)->setSelected(true);
        // The flag is set by hand, so a test needs no active window with real keyboard focus.
        // Passing false plays the case where the note field has the focus.
        w->lbShowItem->hasfocus = listFocused;
    }
    QStringList names() const {
        QStringList out;
        // items_ubound() is the last index, not a count, hence the <=: three items give 2.
        for (int i = 0; i <= w->sd->items_ubound(); ++i)
            out << w->sd->items(i)->gibName();
        return out;
    }
    QList<int> selectedRows() const {
        QList<int> out;
        for (QTreeWidgetItem* item : w->lbShowItem->selectedItems())
            out << w->lbShowItem->indexOfTopLevelItem(item);
        // Qt does not promise selectedItems() in row order, so the rows are sorted to compare with
        // a fixed list.
        std::sort(out.begin(), out.end());
        return out;
    }
    // The context menu's rows as "caption/tag", separators as "-".
    QStringList contextMenu(QMenu& menu) {
        w->lbShowItem_ConstructContextualMenu(menu);
        QStringList out;
        for (QAction* a : menu.actions())
            out << (a->isSeparator() ? QStringLiteral("-")
                                     : a->text() + "/" + QString::number(winSVorb::contextTag(a)));
        return out;
    }
    // Finds the nth row, counted from 0, among those with the same tag, or null if there are too
    // few. The count goes down only when the tag has matched, as && stops earlier: for nth 1 the
    // first match compares 1 with 0 and goes on, the second compares 0 with 0 and is returned.
    QAction* row(QMenu& menu, int tag, int nth = 0) {
        for (QAction* a : menu.actions())
            if (!a->isSeparator() && winSVorb::contextTag(a) == tag && nth-- == 0)
                return a;
        return nullptr;
    }
    QSet<QString> enabledMenus() const {
        QSet<QString> enabled;
        w->EnableMenuItems(enabled);
        return enabled;
    }

    ShowWindowRegistry registry;
    // Not owned by the fixture; the window is closed through closeAll() in TearDown.
    winSVorb* w = nullptr;
    std::shared_ptr<FakePresentation> started;
};

cShowItemPtr songItem(const cFoliePtr& song) {
    auto item = std::make_shared<cShowItem>();
    item->objects.append(std::make_shared<cSLiedFolie>(song));
    return item;
}

// Builds an item around one default-constructed object, for tests where only the kind of object
// matters.
template <class Object> cShowItemPtr itemOf() {
    auto item = std::make_shared<cShowItem>();
    item->objects.append(std::make_shared<Object>());
    return item;
}

} // namespace

TEST_F(ShowMenus, ContextMenuRowsFollowTheSelection) {
    librarySong(QStringLiteral("A.rare"));
    const cRareNodePtr b = librarySong(QStringLiteral("B.rare"));
    add(songItem(linking({QStringLiteral("A.rare"), QStringLiteral("B.rare")})));
    add(itemOf<cSPicture>());
    add(itemOf<csFileItem>());
    add(songItem(linking({})));

    const QString start = QStringLiteral("Präsentation beginnen.../10");
    const QString startHere = QStringLiteral("Präsentation mit diesem Item beginnen .../11");
    const QString remove = QStringLiteral("Folie löschen/1");
    const QString edit = QStringLiteral("Folie bearbeiten/2");
    struct Case {
        const char* what;
        QList<int> rows;
        QStringList menu;
    };
    // Rows count from 0 in the order added above. Without exactly one selected row only the plain
    // start remains, and a picture has no edit row. Both linked songs carry tag 20, so the tag
    // alone cannot say which song is meant.
    const QList<Case> cases = {
        {"no row", {}, {start}},
        {"several rows", {0, 1}, {start}},
        {"linking song",
         {0},
         {remove, edit, "-", start, startHere, "-", "'A.rare' als neue Folie einfügen/20",
          "'B.rare' als neue Folie einfügen/20"}},
        {"picture", {1}, {remove, "-", start, startHere}},
        {"linked file", {2}, {remove, edit, "-", start, startHere}},
        {"song without links", {3}, {remove, edit, "-", start, startHere}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        select(c.rows);
        QMenu menu;
        EXPECT_EQ(contextMenu(menu), c.menu);
    }

    // The last linked row appends B's song and selects it.
    select({0});
    QMenu menu;
    contextMenu(menu);
    // The second row tagged 20 belongs to B. The show had items 0 to 3, so the new one must be at
    // index 4.
    w->lbShowItem_ContextualMenuAction(row(menu, 20, 1));
    ASSERT_EQ(w->sd->items_ubound(), 4);
    auto appended = std::dynamic_pointer_cast<cSLiedFolie>(w->sd->items(4)->objects.value(0));
    ASSERT_TRUE(appended);
    EXPECT_EQ(appended->folien.value(0), b->rare());
    EXPECT_EQ(selectedRows(), QList<int>{4});
    EXPECT_FALSE(w->saved());
}

// The file name is carried by the row, not read back from its caption.
TEST_F(ShowMenus, LinkedSongWithAnApostropheIsFound) {
    const cRareNodePtr glaeubige = librarySong(QStringLiteral("Gläub'ge.rare"));
    // A decoy: captions put the file name between apostrophes, so cutting at the next one would
    // yield "Gläub", which exists as well and would be inserted without any error.
    librarySong(QStringLiteral("Gläub"));
    add(songItem(linking({QStringLiteral("Gläub'ge.rare")})));
    select({0});
    QMenu menu;
    contextMenu(menu);
    w->lbShowItem_ContextualMenuAction(row(menu, 20));
    ASSERT_EQ(w->sd->items_ubound(), 1);
    auto appended = std::dynamic_pointer_cast<cSLiedFolie>(w->sd->items(1)->objects.value(0));
    ASSERT_TRUE(appended);
    EXPECT_EQ(appended->folien.value(0), glaeubige->rare());
}

// Presentations started from the context menu are the window's own: held, ended with the
// window, and not started twice.
TEST_F(ShowMenus, ContextMenuPresentationIsHeldByTheWindow) {
    fill({"A", "B", "C"});
    // This value comes back as the second number of the recorded call "start 2 -1"; the first is
    // the selected row.
    w->sd->preferedMonitor = -1;
    select({2});
    QMenu menu;
    contextMenu(menu);
    w->lbShowItem_ContextualMenuAction(row(menu, 11));
    ASSERT_TRUE(started);
    EXPECT_EQ(started->calls.value(0), QStringLiteral("start 2 -1"));
    EXPECT_EQ(w->cpres, started);
    EXPECT_TRUE(w->isPresenting);
    EXPECT_TRUE(selectedRows().isEmpty());
    EXPECT_TRUE(w->Toolbar->Items.contains(w->tbShowRunning));

    // While it runs the start rows are disabled and do nothing.
    select({0});
    QMenu during;
    contextMenu(during);
    EXPECT_FALSE(row(during, 10)->isEnabled());
    EXPECT_FALSE(row(during, 11)->isEnabled());
    // Holding the first fake keeps it alive, so a second one could not be created at the same
    // address and pass for it.
    const auto first = started;
    // The handler is called directly, past the disabled row, so it has to refuse by itself while a
    // presentation runs.
    w->lbShowItem_ContextualMenuAction(row(during, 10));
    EXPECT_EQ(started, first);

    // The window's close request ends it.
    started->agreed = false;
    // Marked as saved so that a question about unsaved changes does not get in the way of closing.
    w->setSaved(true);
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(first->calls.contains(QStringLiteral("askClose")));
}

TEST_F(ShowMenus, DuplicatingAndDeleting) {
    fill({"A", "B"});
    select({0});
    EXPECT_TRUE(enabledMenus().contains(MenuNames::BearbeitenDuplizieren));
    EXPECT_TRUE(enabledMenus().contains(MenuNames::EditClear));
    w->runMenuHandler(MenuNames::BearbeitenDuplizieren);
    EXPECT_EQ(names(), (QStringList{"A", "A", "B"}));
    // The copy has to be an object of its own; the same pointer listed twice would make an edit of
    // one row change the other.
    EXPECT_NE(w->sd->items(0), w->sd->items(1));
    EXPECT_EQ(selectedRows(), QList<int>{0});
    EXPECT_FALSE(w->saved());
    EXPECT_TRUE(w->isWindowModified());

    // Two rows: no duplicate, and both deleted.
    select({1, 2});
    w->runMenuHandler(MenuNames::BearbeitenDuplizieren);
    EXPECT_EQ(names(), (QStringList{"A", "A", "B"}));
    w->runMenuHandler(MenuNames::EditClear);
    // Rows 1 and 2 went together, which leaves the first "A". Removing row 1 and then the old
    // index 2 would miss "B".
    EXPECT_EQ(names(), QStringList{"A"});

    // The note field has the focus: nothing offered, nothing deleted.
    select({0}, false);
    EXPECT_FALSE(enabledMenus().contains(MenuNames::BearbeitenDuplizieren));
    EXPECT_FALSE(enabledMenus().contains(MenuNames::EditClear));
    w->runMenuHandler(MenuNames::EditClear);
    EXPECT_EQ(names(), QStringList{"A"});
    // Printing, saving and saving as a template are always offered.
    for (const QString& always :
         {MenuNames::AblageDrucken, MenuNames::AblageSichern, MenuNames::AblageAlsVorlagesichern})
        EXPECT_TRUE(enabledMenus().contains(always)) << always.toStdString();
}

TEST_F(ShowMenus, F5StartsOrBringsThePresentationBack) {
    fill({"A", "B", "C", "D"});
    w->show();
    QTest::keyClick(w->lbShowItem, Qt::Key_F5);
    ASSERT_TRUE(started);
    // Cuts "start 0 -1" down to "start 0", because this test sets no monitor and should not depend
    // on the number.
    EXPECT_EQ(started->calls.value(0).section(' ', 0, 1), QStringLiteral("start 0"));
    const auto first = started;

    // During the window's presentation F5 brings it forward and starts nothing.
    QTest::keyClick(w->lbShowItem, Qt::Key_F5);
    EXPECT_EQ(started, first);
    EXPECT_EQ(first->calls.last(), QStringLiteral("front"));
    // Ends the presenting state; otherwise the next F5 would again bring the first presentation to
    // the front.
    w->returnFromShow();

    select({2, 3});
    QTest::keyClick(w->lbShowItem, Qt::Key_F5, Qt::ShiftModifier);
    ASSERT_NE(started, first);
    // Shift+F5 begins at the first of several selected rows, here 2 of 2 and 3, while plain F5
    // began at 0.
    EXPECT_EQ(started->calls.value(0).section(' ', 0, 1), QStringLiteral("start 2"));
    EXPECT_TRUE(selectedRows().isEmpty());
}
