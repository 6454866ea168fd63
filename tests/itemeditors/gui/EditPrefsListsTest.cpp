/*
 * Checks the pane's lists of pictures, texts and movies and its linked file, and what editing them
 * does to the item behind them. A test fills the item's objects, selects the item in the pane,
 * then works the pane's own buttons and rows and compares the objects with the signals the fixture
 * has recorded. Fakes stand in for the host window and the file chooser, so the tests decide what
 * is running and which file is chosen. Rows, steps and running positions count from 0.
 */
#include "support/FakeChoosers.h"
#include "support/TestSupport.h"
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "itemeditors/gui/BevelButton.h"
#include "itemeditors/gui/EditPrefsHost.h"
#include "itemeditors/gui/PaneItemList.h"
#include "itemeditors/gui/cSEditPrefs.h"
#include "show/cSVorlage.h"
#include "show/cShow.h"
#include "show/cShowItem.h"
#include "slides/cSMovieFolie.h"
#include "slides/cSPicture.h"
#include "slides/cSText.h"
#include "slides/csFileItem.h"
#include "slides/csPictFolder.h"
#include "widgets/cButtonCanvas.h"

namespace {

// A picture object that stands for a given number of steps, named for the test.
class Steps final : public cSPicture {
public:
    Steps(const QString& name, int steps) : steps(steps) { itemname = name; }
    qint32 gibAnzahlFolien() override { return steps; }
    int steps;
};

// Plays the window the pane belongs to. Tests set rareNr directly, and an empty value means that
// no presentation is running; the counters show whether the movie buttons reached the host.
class FakeHost final : public QWidget, public EditPrefsHost {
public:
    bool isShowPreparationWindow() const override { return true; }
    qint32 selectedItemRow() const override { return 0; }
    std::optional<qint32> runningRareNr() const override { return rareNr; }
    void playMovie() override { ++played; }
    void stopMovie() override { ++stopped; }
    std::optional<qint32> rareNr;
    int played = 0, stopped = 0;
};

// Records what the pane sends: reports counts valueChanged, steps collects setDisplaySchritt and
// moves collects the pairs of siRFChanged. The host is declared before the pane and so is
// destroyed after it, which matters because the pane is given its address.
class EditPrefsListsTest : public ::testing::Test {
protected:
    void SetUp() override {
        pane = std::make_unique<cSEditPrefs>();
        pane->setPwin(&host);
        pane->init(show);
        QObject::connect(pane.get(), &cSEditPrefs::valueChanged, [this] { ++reports; });
        QObject::connect(pane.get(), &cSEditPrefs::setDisplaySchritt,
                         [this](int s) { steps.append(s); });
        QObject::connect(pane.get(), &cSEditPrefs::siRFChanged, [this](int a, int b) {
            moves.append({a, b});
        });
    }
    PaneItemList* list(const char* name) { return pane->control<PaneItemList>(name); }
    QStringList names() {
        QStringList n;
        for (const auto& o : item->objects)
            n << o->itemname;
        return n;
    }
    // Replaces the objects and selects the same item again to refill the lists. The records are
    // cleared last, so a test sees only what its own actions cause.
    void showItem(QList<std::shared_ptr<cSObject>> objects) {
        item->objects = std::move(objects);
        pane->selectShowItem(item);
        reports = 0;
        steps.clear();
        moves.clear();
    }

    FakeHost host;
    cShowPtr show = std::make_shared<cShow>();
    cShowItemPtr item = std::make_shared<cShowItem>();
    std::unique_ptr<cSEditPrefs> pane;
    int reports = 0;
    QList<int> steps;
    QList<std::pair<int, int>> moves;
};

// A row's first step is the sum of the steps of the rows before it: row 2 starts at 12 + 1 = 13,
// row 0 at 0. Selecting changes no data, so valueChanged stays silent.
TEST_F(EditPrefsListsTest, SelectingARowShowsItsFirstStep) {
    showItem({std::make_shared<Steps>("folder", 12), std::make_shared<Steps>("one", 1),
              std::make_shared<Steps>("last", 1)});
    EXPECT_TRUE(steps.isEmpty()); // the fill selects row 0 silently
    list("lbPictures")->selectRow(2);
    list("lbPictures")->selectRow(0);
    EXPECT_EQ(steps, (QList<int>{13, 0}));
    EXPECT_EQ(reports, 0);
}

// The running position has to follow when rows vanish. Rows 1 and 3 go while 3 is running; both
// lie at or before it, so it becomes 3 - 2 = 1, the place of C. Two removed rows still give one
// move and one report.
TEST_F(EditPrefsListsTest, RemoveCarriesTheRunningPresentationAlong) {
    showItem({std::make_shared<Steps>("A", 1), std::make_shared<Steps>("B", 1),
              std::make_shared<Steps>("C", 1), std::make_shared<Steps>("D", 1),
              std::make_shared<Steps>("E", 1)});
    host.rareNr = 3;
    PaneItemList* l = list("lbPictures");
    // The fill leaves row 0 selected; without this call A would be removed as well.
    l->clearSelection();
    l->topLevelItem(1)->setSelected(true);
    l->topLevelItem(3)->setSelected(true);
    pane->control<cButtonCanvas>("bbPictRemove")->action();
    EXPECT_EQ(names(), (QStringList{"A", "C", "E"}));
    EXPECT_EQ(moves, (QList<std::pair<int, int>>{{3, 1}}));
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(l->topLevelItemCount(), 3);

    // Without a running presentation nothing is carried.
    host.rareNr.reset();
    moves.clear();
    l->selectRow(0);
    pane->control<cButtonCanvas>("bbPictRemove")->action();
    EXPECT_TRUE(moves.isEmpty());
    EXPECT_EQ(names(), (QStringList{"C", "E"}));
}

// A drag must reorder item->objects and not only the visible rows. The recorded pair holds the old
// and the new position, and it is sent here although no presentation is running.
TEST_F(EditPrefsListsTest, ADraggedRowTakesItsOwnObjectAlong) {
    showItem({std::make_shared<Steps>("A", 1), std::make_shared<Steps>("B", 1),
              std::make_shared<Steps>("C", 1)});
    PaneItemList* l = list("lbPictures");
    l->reorderDragged(2);
    EXPECT_EQ(names(), (QStringList{"B", "C", "A"}));
    EXPECT_EQ(moves, (QList<std::pair<int, int>>{{0, 2}}));
    EXPECT_EQ(l->firstSelectedRow(), 2);
    EXPECT_EQ(l->topLevelItem(0)->text(1), QString("B"));
    EXPECT_EQ(reports, 1);

    // Two rows selected, the second one dragged: that one moves.
    l->clearSelection();
    l->topLevelItem(0)->setSelected(true);
    // Select adds row 2 to the selection and makes it the current one. Moving that row, A, to the
    // top gives A, B, C; moving the first selected row instead would leave B, C, A.
    l->setCurrentItem(l->topLevelItem(2), 0, QItemSelectionModel::Select);
    l->reorderDragged(0);
    EXPECT_EQ(names(), (QStringList{"A", "B", "C"}));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(l->topLevelItem(i)->text(1), names()[i]);

    // Dropped on its own place: nothing.
    moves.clear();
    l->selectRow(1);
    l->reorderDragged(1);
    EXPECT_TRUE(moves.isEmpty());
}

// Picture and text lists keep at least one object, so a single row cannot be removed, while a
// movie list may become empty.
TEST_F(EditPrefsListsTest, RemoveIsOfferedForTheLastRowOfAMovieListOnly) {
    struct Case {
        std::shared_ptr<cSObject> object;
        const char* button;
        bool enabled;
    } cases[] = {
        {std::make_shared<Steps>("A", 1), "bbPictRemove", false},
        {std::make_shared<cSText>(), "bbTextFolieRemove", false},
        {std::make_shared<cSMovieFolie>(), "bbMovieRemove", true},
    };
    for (const Case& c : cases) {
        showItem({c.object});
        EXPECT_EQ(pane->control<QWidget>(c.button)->isEnabled(), c.enabled) << c.button;
    }
    showItem({std::make_shared<cSText>(), std::make_shared<cSText>()});
    EXPECT_TRUE(pane->control<QWidget>("bbTextFolieRemove")->isEnabled());
}

// A new entry takes settings over from the object already in the list, becomes the selected row
// and counts as one change. An empty answer from the chooser means that nothing was chosen:
// objects and reports stay as they were.
TEST_F(EditPrefsListsTest, AddingAFolderOrAMovieChangesTheShow) {
    QTemporaryDir dir;
    showItem({std::make_shared<csPictFolder>()});
    auto* first = static_cast<cSPicture*>(item->objects[0].get());
    first->scalebig = false;
    FakeFileChooser files;
    files.answer = dir.path();
    pane->control<cButtonCanvas>("bbPictAdd")->action();
    ASSERT_EQ(files.asked.size(), 1);
    EXPECT_TRUE(files.asked[0].folder);
    ASSERT_EQ(item->objects.size(), 2);
    auto* folder = dynamic_cast<csPictFolder*>(item->objects[1].get());
    ASSERT_TRUE(folder);
    EXPECT_EQ(folder->datei, dir.path());
    EXPECT_FALSE(folder->scalebig);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(list("lbPictures")->firstSelectedRow(), 1);

    auto movie = std::make_shared<cSMovieFolie>();
    movie->looping = movie->palindrome = movie->dontscale = movie->autocontinue = true;
    // The new movie must not take over noautostart or the name, unlike the other flags, the
    // controller and the script.
    movie->noautostart = true;
    movie->controller = 2;
    movie->shellskript = "x";
    movie->itemname = "Erster";
    showItem({movie});
    const QString file = dir.filePath("Film.mp4");
    // Creates an empty file; the temporary QFile closes it at the end of the statement.
    QFile(file).open(QIODevice::WriteOnly);
    files.answer = file;
    pane->control<cButtonCanvas>("bbMovieAdd")->action();
    ASSERT_EQ(files.asked.size(), 2);
    EXPECT_FALSE(files.asked[1].folder);
    EXPECT_EQ(files.asked[1].choice.title, QString("Film auswählen"));
    ASSERT_EQ(item->objects.size(), 2);
    auto* added = dynamic_cast<cSMovieFolie*>(item->objects[1].get());
    ASSERT_TRUE(added && added->movie);
    EXPECT_TRUE(added->looping && added->palindrome && added->dontscale && added->autocontinue);
    EXPECT_EQ(added->controller, 2);
    EXPECT_EQ(added->shellskript, QString("x"));
    EXPECT_FALSE(added->noautostart);
    EXPECT_TRUE(added->itemname.isEmpty());
    // An appended object is announced with its own row as both old and new position.
    EXPECT_EQ(moves, (QList<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(reports, 1);
    // Without a name of its own the movie is listed under its file name.
    EXPECT_EQ(list("lbMovies")->topLevelItem(1)->text(1), QString("Film.mp4"));

    files.answer.clear();
    pane->control<cButtonCanvas>("bbMovieAdd")->action();
    EXPECT_EQ(item->objects.size(), 2);
    EXPECT_EQ(reports, 1);
}

// A click writes the flag to the selected movies only and reports once for all of them. The
// palindrome box is enabled only while looping is on; switching looping off disables the box but
// keeps the stored value.
TEST_F(EditPrefsListsTest, MovieFlagsGoToEverySelectedMovie) {
    auto a = std::make_shared<cSMovieFolie>();
    auto b = std::make_shared<cSMovieFolie>();
    auto c = std::make_shared<cSMovieFolie>();
    a->palindrome = true;
    showItem({a, b, c});
    auto* loop = pane->control<QCheckBox>("chkMovieLoop");
    EXPECT_FALSE(pane->control<QWidget>("chkMoviePalindrome")->isEnabled());
    PaneItemList* l = list("lbMovies");
    // Adds row 2 to row 0, which the fill has selected, so a and c are chosen and b is not.
    l->topLevelItem(2)->setSelected(true);
    loop->click();
    EXPECT_TRUE(a->looping && c->looping);
    EXPECT_FALSE(b->looping);
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(pane->control<QWidget>("chkMoviePalindrome")->isEnabled());
    loop->click();
    EXPECT_FALSE(pane->control<QWidget>("chkMoviePalindrome")->isEnabled());
    EXPECT_TRUE(a->palindrome);

    emit pane->control<BevelButton>("bbMoviePlay")->Action();
    emit pane->control<BevelButton>("bbMoviePause")->Action();
    EXPECT_EQ(host.played, 1);
    EXPECT_EQ(host.stopped, 1);
}

TEST_F(EditPrefsListsTest, TheLinkedFileTakesTheChosenFile) {
    QTemporaryDir dir;
    auto link = std::make_shared<csFileItem>();
    showItem({link});
    EXPECT_EQ(pane->control<QLabel>("stDateiVerknFilename")->text(), QString("-"));
    EXPECT_EQ(pane->control<QWidget>("plDateiverkn")->height(), 97);
    EXPECT_TRUE(pane->control<QWidget>("efDateiverknShell")->isHidden());

    struct Case {
        const char* name;
        bool ppt;
    } cases[] = {{"X.PPS", true}, {"Y.pptx", false}, {"Z.ppt", true}};
    FakeFileChooser files;
    for (const Case& c : cases) {
        // Reset before each choice, so that a true value can only come from the file just chosen.
        link->openinPPT = false;
        const QString file = dir.filePath(c.name);
        QFile(file).open(QIODevice::WriteOnly);
        files.answer = file;
        pane->control<QPushButton>("pbFileChoose")->click();
        EXPECT_EQ(link->file(), file) << c.name;
        EXPECT_EQ(link->openinPPT, c.ppt) << c.name;
    }
    EXPECT_EQ(pane->control<QLabel>("stDateiVerknFilename")->text(), link->filepath());
    reports = 0;
    files.answer.clear();
    const QString before = link->file();
    pane->control<QPushButton>("pbFileChoose")->click();
    EXPECT_EQ(link->file(), before);
    // Unlike adding a movie, this button reports a change even when nothing was chosen; the check
    // box below then makes it 2.
    EXPECT_EQ(reports, 1);

    pane->control<QCheckBox>("chkFileHideShowWin")->click();
    EXPECT_TRUE(link->hideShowWin);
    EXPECT_EQ(reports, 2);
}

// The new text belongs to the item as soon as the button is pressed, before anything is typed. It
// takes its place from the existing text, seen in x = 33, and starts with a default title.
TEST_F(EditPrefsListsTest, ANewTextRareIsPartOfTheItemAtOnce) {
    auto first = std::make_shared<cSText>();
    first->x = 33;
    showItem({first});
    pane->control<cButtonCanvas>("bbTextFolieAdd")->action();
    ASSERT_EQ(item->objects.size(), 2);
    auto* added = dynamic_cast<cSText*>(item->objects[1].get());
    ASSERT_TRUE(added);
    EXPECT_EQ(added->itemname, QString("Ohne Titel"));
    EXPECT_EQ(added->x, 33);
    EXPECT_EQ(list("lbTextfolie")->firstSelectedRow(), 1);
    EXPECT_EQ(moves, (QList<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(reports, 1);
    // Closes the windows of this class that are still open, so they do not stay around for later
    // tests. inherits matches by class name, so the type itself is not needed here.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("winTextFolie"))
            w->close();
}

} // namespace
