// The one way a show's item list changes: inserting, moving, duplicating and removing items
// while a presentation of the show runs keeps it on the item it shows; and "Folie bearbeiten",
// which opens an item's song or linked file.

#include <QDir>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

#include "shell/ConstantWindows.h"
#include "show/RecordingPresentation.h"
#include "show/ShowEditing.h"
#include "show/cShow.h"
#include "slides/LinkedFileOpener.h"
#include "slides/SongFoilTestSupport.h"
#include "slides/cSLiedFolie.h"
#include "slides/cSPicture.h"
#include "slides/csFileItem.h"
#include "support/FakeDialogs.h"
#include "support/TestSupport.h"

namespace {

// The rules on the current index alone.

TEST(ShowEditingRules, MovingAnItemKeepsTheCurrentItem) {
    struct Case {
        int current, from, to;
        // Empty when the move leaves the number as it is, for example when both ends lie behind
        // the current item (0 with 1 -> 2) or the presentation stands outside the list (-1, -2 or
        // 3 of three items). A move across it shifts it by one: 1 with 0 -> 2 gives 0.
        std::optional<int> expected;
    };
    // The presentation on B of A, B, C, and before its first item.
    const QList<Case> cases = {
        {1, 0, 2, 0},   {1, 2, 0, 2},   {1, 1, 2, 2},  {1, 0, 1, 0},  {1, 2, 1, 2},
        {-1, 0, 2, {}}, {-2, 2, 0, {}}, {0, 1, 2, {}}, {3, 0, 2, {}}, {2, 2, 2, 2},
    };
    // The rows match those of PresentationBookkeepingTest, so both sets of functions are held to
    // the same answers.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << ": " << c.from << " -> " << c.to);
        EXPECT_EQ(ShowEditing::afterMove(c.current, c.from, c.to), c.expected);
    }
}

TEST(ShowEditingRules, InsertingBeforeTheCurrentItemMovesItOn) {
    struct Case {
        int current, position, expected;
    };
    // The new item takes the given position, so an insert at 2 pushes the current item 2 on to 3,
    // while one at 3 leaves it. Positions before the first item do not move, not even for an
    // insert at 0.
    const QList<Case> cases = {{2, 1, 3},   {2, 2, 3},   {2, 3, 2}, {4, 4, 5},
                               {-2, 0, -2}, {-1, 0, -1}, {0, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " insert at " << c.position);
        EXPECT_EQ(ShowEditing::afterInsert(c.current, c.position), c.expected);
    }
}

TEST(ShowEditingRules, RemovingItemsKeepsTheCurrentItemOrGoesBeforeIt) {
    struct Case {
        int current;
        QList<int> removed;
        // The last index of the list once the rows are gone. With it a position behind the end can
        // be told from one on an item: 3 with lastIndex 2 is still behind.
        int lastIndex;
        int index;
        bool currentRemoved;
    };
    // The new index is the old one less the removed rows below it, and less one more if the
    // current row itself went. Current 3 without rows 3 and 1 gives 3 - 1 - 1 = 1; current 4
    // without row 1 gives 3; current 0 without row 0 gives -1.
    const QList<Case> cases = {
        // Rows 1 and 3 of five with the presentation on 3.
        {3, {3, 1}, 2, 1, true},
        {0, {0}, 3, -1, true},
        {4, {1}, 3, 3, false},
        {-2, {0}, 2, -1, false},
        {2, {4}, 3, 2, false},
        // Behind the last item stays behind it.
        {5, {4, 3}, 2, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " lastIndex " << c.lastIndex);
        const ShowEditing::Removal r =
            ShowEditing::afterRemovals(c.current, c.removed, c.lastIndex);
        EXPECT_EQ(r.index, c.index);
        EXPECT_EQ(r.currentRemoved, c.currentRemoved);
    }
}

cShowItemPtr named(const QString& name) {
    auto item = std::make_shared<cShowItem>();
    item->name = name;
    return item;
}

// The loop includes items_ubound(), which is the last index and not a count; for an empty show it
// is -1 and the list stays empty.
QStringList namesOf(const cShow& show) {
    QStringList names;
    for (int i = 0; i <= show.items_ubound(); ++i)
        names << show.items(i)->name;
    return names;
}

// A saved show of A … E presented at C.
class ShowEditingTest : public ::testing::Test {
protected:
    // GoogleTest builds the fixture once per test, so tests that run several cases call reset()
    // again between them.
    ShowEditingTest() { reset(); }
    void reset() {
        show = std::make_shared<cShow>();
        for (const char* name : {"A", "B", "C", "D", "E"})
            show->items_append(named(QString::fromLatin1(name)));
        // Set after the items are appended, so that a false value later can only come from the
        // editing under test.
        show->issaved = true;
        // Assigned directly and followed by a clear, so the record starts empty and holds just the
        // calls made by the editing.
        presentation.current = 2;
        presentation.calls.clear();
        // The item itself and not its index: it lets a test check that the presentation still
        // points at the same object after the rows have shifted.
        shown = show->items(2);
    }
    // Built anew for each use because reset() replaces the show, and an editing made before that
    // would work on the former one.
    ShowEditing editing() { return ShowEditing(*show, &presentation); }

    cShowPtr show;
    RecordingPresentation presentation;
    cShowItemPtr shown;
};

// Every change that leaves the shown item in the show keeps the presentation on it, without
// redrawing: only the number follows, and the control window's lists are rebuilt.
TEST_F(ShowEditingTest, ChangesKeepThePresentationOnTheItemItShows) {
    struct Case {
        const char* what;
        std::function<void(ShowEditing&)> change;
        QStringList order;
        qint32 current;
    };
    // The target of a move is the index the item has afterwards: move(2, 4) ends with C in the
    // last row, 4. A position past the end, such as 99, appends. A copy lands directly behind its
    // original, so duplicating C leaves the presentation at 2, while duplicating A pushes it to 3.
    const QList<Case> cases = {
        {"insert before",
         [](ShowEditing& e) { e.insert(named("N"), 0); },
         {"N", "A", "B", "C", "D", "E"},
         3},
        {"insert at its place",
         [](ShowEditing& e) { e.insert(named("N"), 2); },
         {"A", "B", "N", "C", "D", "E"},
         3},
        {"insert behind",
         [](ShowEditing& e) { e.insert(named("N"), 3); },
         {"A", "B", "C", "N", "D", "E"},
         2},
        {"insert past the end",
         [](ShowEditing& e) { e.insert(named("N"), 99); },
         {"A", "B", "C", "D", "E", "N"},
         2},
        {"move the shown item up",
         [](ShowEditing& e) { e.move(2, 0); },
         {"C", "A", "B", "D", "E"},
         0},
        {"move the shown item down",
         [](ShowEditing& e) { e.move(2, 4); },
         {"A", "B", "D", "E", "C"},
         4},
        {"move one from behind before it",
         [](ShowEditing& e) { e.move(4, 1); },
         {"A", "E", "B", "C", "D"},
         3},
        {"move one from before behind it",
         [](ShowEditing& e) { e.move(0, 3); },
         {"B", "C", "D", "A", "E"},
         1},
        {"move two behind it", [](ShowEditing& e) { e.move(3, 4); }, {"A", "B", "C", "E", "D"}, 2},
        {"duplicate the shown item",
         [](ShowEditing& e) { e.duplicate(2); },
         {"A", "B", "C", "C", "D", "E"},
         2},
        {"duplicate one before it",
         [](ShowEditing& e) { e.duplicate(0); },
         {"A", "A", "B", "C", "D", "E"},
         3},
        {"remove before and behind",
         [](ShowEditing& e) {
             // The rows refer to the list before the call and may come in any order. One of them
             // lies before C, so its number falls from 2 to 1.
             e.remove({4, 0});
         },
         {"B", "C", "D"},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        ShowEditing e = editing();
        c.change(e);
        EXPECT_EQ(namesOf(*show), c.order);
        EXPECT_EQ(presentation.current, c.current);
        // Compares pointers, since names cannot tell an item from its copy: after duplicate(2)
        // both rows 2 and 3 are called C.
        EXPECT_EQ(show->items(presentation.current), shown);
        EXPECT_TRUE(presentation.calls.filter(QStringLiteral("goToSi")).isEmpty());
        // The rebuild comes last, when the new number is already set; rebuilt earlier, the control
        // window would read the old one.
        EXPECT_EQ(presentation.calls.last(), QStringLiteral("aktua"));
        EXPECT_FALSE(show->issaved);
    }
}

// The shown item removed: the presentation goes to the item before it, at its last step; before
// the first item when it was the first.
TEST_F(ShowEditingTest, RemovingTheShownItemGoesToTheOneBeforeIt) {
    EXPECT_EQ(editing().remove({2}), 1);
    EXPECT_EQ(namesOf(*show), QStringList({"A", "B", "D", "E"}));
    // The record has this single entry, so neither updateSiNr nor aktua comes beside goToSi. The
    // text reads item 1, rare -1 and atEnd true.
    EXPECT_EQ(presentation.calls, QStringList{QStringLiteral("goToSi 1 -1 1")});

    reset();
    // Row 3 is named twice and counted once, hence the result 3. Of the rows below the shown one
    // only row 1 goes, so the presentation lands on 2 - 1 - 1 = 0, which is A.
    EXPECT_EQ(editing().remove({1, 3, 2, 3}), 3);
    EXPECT_EQ(namesOf(*show), QStringList({"A", "E"}));
    EXPECT_EQ(presentation.calls, QStringList{QStringLiteral("goToSi 0 -1 1")});

    reset();
    presentation.current = 0;
    editing().remove({0});
    EXPECT_EQ(presentation.calls, QStringList{QStringLiteral("goToSi -1 -1 1")});
}

TEST_F(ShowEditingTest, WhatIsNoChangeChangesNothing) {
    const QStringList order{"A", "B", "C", "D", "E"};
    // Valid rows are 0 to 4. A move onto itself and a row outside the list both report false,
    // duplicate() answers -1 and remove() counts 0.
    EXPECT_FALSE(editing().move(2, 2));
    EXPECT_FALSE(editing().move(-1, 2));
    EXPECT_FALSE(editing().move(1, 5));
    EXPECT_FALSE(editing().move(5, 0));
    EXPECT_EQ(editing().duplicate(5), -1);
    EXPECT_EQ(editing().duplicate(-1), -1);
    EXPECT_EQ(editing().remove({5, -1}), 0);
    EXPECT_EQ(editing().remove({}), 0);
    EXPECT_EQ(namesOf(*show), order);
    // A refused change must stay silent as well: no call to the presentation and no unsaved mark
    // on the show.
    EXPECT_TRUE(presentation.calls.isEmpty());
    EXPECT_TRUE(show->issaved);
}

TEST_F(ShowEditingTest, WithoutAPresentationOnlyTheShowChanges) {
    // A null presentation is allowed and stands for none running.
    ShowEditing e(*show, nullptr);
    // A negative position is clamped to 0. From N, A to E the copy of N goes to row 1, the first N
    // then moves to the end at 6, and removing row 1 takes A out, which leaves N, B, C, D, E, N.
    EXPECT_EQ(e.insert(named("N"), -4), 0);
    EXPECT_EQ(e.duplicate(0), 1);
    EXPECT_TRUE(e.move(0, 6));
    EXPECT_EQ(e.remove({1}), 1);
    EXPECT_EQ(namesOf(*show), QStringList({"N", "B", "C", "D", "E", "N"}));
    EXPECT_FALSE(show->issaved);
}

TEST_F(ShowEditingTest, ADuplicateIsADeepCopy) {
    const int copy = editing().duplicate(1);
    ASSERT_EQ(copy, 2);
    // Two rows sharing one object would pass a comparison of names, so the pointers are compared
    // and then one name is changed.
    EXPECT_NE(show->items(copy), show->items(1));
    show->items(copy)->name = QStringLiteral("geändert");
    EXPECT_EQ(show->items(1)->name, QStringLiteral("B"));
}

// "Folie bearbeiten".

class RecordingSongEditors final : public SongEditorHost {
public:
    void showEditor(QObject*) override {}
    void openSongEditor(const QString& name) override { opened << name; }
    QStringList opened;
};

// Reports success without opening anything, so a test runs no program on the desktop and sees the
// exact path it was asked for.
class RecordingOpener final : public LinkedFileOpener {
public:
    QStringList opened;
    bool openFile(const QString& path) override {
        opened << path;
        return true;
    }
};

// Taking the concrete pointer type lets callers pass make_shared results directly; append converts
// it to the base pointer of the object list.
template <class Object> cShowItemPtr itemOf(std::shared_ptr<Object> object) {
    auto item = std::make_shared<cShowItem>();
    item->objects.append(object);
    return item;
}

// An empty name makes a link without a file, the case that ends in a message.
cShowItemPtr linkTo(const QString& file) {
    auto link = std::make_shared<csFileItem>();
    link->thefile = file;
    return itemOf(link);
}

TEST(EditShowItem, ASongItemOpensItsFirstSongOnly) {
    RecordingSongEditors editors;
    // Calls to the song editor go to the recorder while this object lives. It is declared after
    // the recorder and so is destroyed before it.
    SongEditorHost::Scope scope{editors};
    cFoliePtr first =
        makeSong({QStringLiteral("Eins")}, {{QStringLiteral("S1"), QStringLiteral("a")}}, {0});
    // The editor is given the bare file name, so the folder here must be gone from what is
    // recorded below.
    first->file = QStringLiteral("/lieder/Erstes Lied.rare");
    auto twoSongs = std::make_shared<cSLiedFolie>(first);
    twoSongs->folien.append(
        makeSong({QStringLiteral("Zwei")}, {{QStringLiteral("S1"), QStringLiteral("b")}}, {0}));
    cShow show;
    show.items_append(itemOf(twoSongs));
    show.items_append(itemOf(std::make_shared<cSLiedFolie>())); // its song was not found
    show.items_append(itemOf(std::make_shared<cSPicture>()));
    show.items_append(std::make_shared<cShowItem>());
    show.issaved = true;

    // Rows 0 to 3 exist, while 4 and -1 lie outside. Apart from row 0 every call, and the one with
    // a null show, ends without an editor and without a message.
    for (qint32 index : {0, 1, 2, 3, 4, -1})
        ShowEditing::editShowItem(&show, index);
    ShowEditing::editShowItem(nullptr, 0);

    EXPECT_EQ(editors.opened, QStringList{QStringLiteral("Erstes Lied.rare")});
    EXPECT_TRUE(FakeDialogs::instance().messages.isEmpty());
    EXPECT_TRUE(show.issaved);
}

// A linked file goes to the desktop, after the question for one that can run code; one without
// a file is reported. (Both windows' "Folie bearbeiten" on files that cannot be opened:
// ShowItems.BothWindowsReportALinkedFileThatCannotBeOpened.)
TEST(EditShowItem, ALinkedFileGoesToTheDesktop) {
    const QString script = QDir(TestSupport::homeDir()).filePath(QStringLiteral("start.sh"));
    TestSupport::writeFile(script, "#!/bin/sh\n");
    RecordingOpener opener;
    LinkedFileOpener::Scope scope{opener};
    cShow show;
    show.items_append(linkTo(script));
    show.items_append(linkTo(QString()));

    // Answer 0 agrees to the question, so the file goes on to the opener.
    FakeDialogs::instance().answerNext(0);
    ShowEditing::editShowItem(&show, 0);
    EXPECT_EQ(FakeDialogs::instance().questions.size(), 1);
    // The opener gets the path with symbolic links resolved. canonicalFilePath() is empty for a
    // file that does not exist, which is why the script is really written above.
    EXPECT_EQ(opener.opened, QStringList{QFileInfo(script).canonicalFilePath()});
    EXPECT_TRUE(FakeDialogs::instance().messages.isEmpty());

    ShowEditing::editShowItem(&show, 1);
    // Still one: the link without a file is reported before the opener is asked.
    EXPECT_EQ(opener.opened.size(), 1);
    EXPECT_EQ(FakeDialogs::instance().messages,
              QStringList{QStringLiteral("Die Datei konnte nicht geöffnet werden.")});
}

// A show of the older format names "../outside/secret.txt": its linked files know the show's
// folder as those of today's format do, so nothing outside it opens before the user agreed.
TEST(EditShowItem, AnOlderFormatShowAsksBeforeItOpensAFileOutsideItsFolder) {
    const QDir home(TestSupport::homeDir());
    home.mkpath(QStringLiteral("outside"));
    home.mkpath(QStringLiteral("shows/Texte"));
    TestSupport::writeFile(home.filePath(QStringLiteral("outside/secret.txt")), "geheim\n");
    const QString inside = home.filePath(QStringLiteral("shows/Texte/Ansage.txt"));
    TestSupport::writeFile(inside, "Ansage\n");
    // Builds one linked-file item of the older format, whose path is stored as Base64 with a line
    // break at its end.
    const auto linked = [](const QByteArray& relative) {
        return "<dateifolie><name>Datei</name><fitems><datei><file>" +
               (relative + '\n').toBase64() + "</file></datei></fitems></dateifolie>";
    };
    // The show lies in "shows", so "../outside" leaves its folder while "Texte" stays within it.
    const QString path = home.filePath(QStringLiteral("shows/alt.chsw"));
    TestSupport::writeFile(path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<chorallumiantshow version=\"00200.000010\"><items>" +
                                     linked("../outside/secret.txt") + linked("Texte/Ansage.txt") +
                                     "</items></chorallumiantshow>\n");
    RecordingOpener opener;
    LinkedFileOpener::Scope scope{opener};
    cShow show;
    ASSERT_TRUE(show.open(path, true));
    ASSERT_EQ(show.items_ubound(), 1);

    ShowEditing::editShowItem(&show, 0); // the default button declines
    ASSERT_EQ(FakeDialogs::instance().questions.size(), 1);
    // The question has to name the resolved path, so that the user sees where the file really lies
    // and not the relative spelling.
    EXPECT_TRUE(FakeDialogs::instance().questions.first().explanation.contains(
        QFileInfo(home.filePath(QStringLiteral("outside/secret.txt"))).canonicalFilePath()));
    EXPECT_TRUE(opener.opened.isEmpty());

    ShowEditing::editShowItem(&show, 1);
    // The count stays at one: a file inside the show's folder opens without asking.
    EXPECT_EQ(FakeDialogs::instance().questions.size(), 1);
    EXPECT_EQ(opener.opened, QStringList{QFileInfo(inside).canonicalFilePath()});
}

} // namespace
