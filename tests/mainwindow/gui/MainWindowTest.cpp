/*
 * Checks what the main window shows and keeps: the sorted title list, the search with its delay
 * and count, the information area, the layout at its limits, and the state carried to the next
 * start. The fixture sets the geometry preferences and opens the window on four songs with five
 * titles, which explains the row numbers and counts expected below. Searches and resizes settle
 * later, so EXPECT_SOON waits for them. Tests that reopen the window close it, which stores the
 * preferences, delete it and then ask for a new one.
 */
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "library/SongDrag.h"
#include "library/SongListSupport.h"
#include "library/gui/myBuchListBox.h"
#include "library/gui/myKategorienListBox.h"
#include "mainwindow/gui/MainWindow.h"
#include "mainwindow/gui/SongListView.h"
#include "prefs/prefs.h"
#include "support/FakeDialogs.h"
#include "support/TestSupport.h"
#include "widgets/cDragCanvas.h"

namespace {

// Four songs entered straight into the library; the window opens on them.
class MainWindowTest : public ::testing::Test {
protected:
    // The songs are chosen for the search "gott": one has it in a title, nacht.rare has it only in
    // its text, and the other two lack it.
    void SetUp() override {
        addSong("gott.rare", {{"Großer Gott, wir loben dich", "Te Deum"}, {{"EG", "331"}}});
        replaceSong("gott.rare", [](cRareNode::Data& d) { d.fileversion = 4; });
        addSong("lobe.rare", {{"Lobe den Herren"}, {{"EG", "316"}}, "den mächtigen König"});
        replaceSong("lobe.rare", [](cRareNode::Data& d) { d.fileversion = 4; });
        // Read from the older binary file.
        addSong("nacht.rare", {{"Stille Nacht"}, {}, "Gott in der Höh"});
        replaceSong("nacht.rare", [](cRareNode::Data& d) { d.fileversion = 3; });
        addSong("grace.rare", {{"Amazing Grace"}, {}, "how sweet", {}, {}, "Englisch"});
        replaceSong("grace.rare", [](cRareNode::Data& d) { d.fileversion = 4; });
        // Closing a window and clicking the triangle write to these preferences, so they get fixed
        // values before the window is made.
        prefs::main_info = true;
        // The separator's starting place; the tests that drag it measure from here.
        prefs::main_sep_top = 122;
        prefs::main_left = prefs::main_top = prefs::main_width = prefs::main_height = 0;
        prefs::main_maximized = false;
        w = MainWindow::main();
        w->show();
    }
    // Tests that reopen the window put the new one into w, so the one deleted here is the last
    // opened.
    void TearDown() override { delete w.data(); }

    QStringList shownNames() const {
        QStringList names;
        for (int r = 0; r < w->lbFolien->model()->rowCount(); ++r)
            names.append(w->lbFolien->model()->index(r, 1).data().toString());
        return names;
    }
    // Takes a row of the sorted list: 0 Amazing Grace, 1 Großer Gott, 2 Lobe den Herren, 3 Stille
    // Nacht, 4 Te Deum.
    void select(int row) { w->lbFolien->setCurrentIndex(w->lbFolien->model()->index(row, 1)); }

    // Presses the separator, moves it by dy with the button held and lets go.
    void dragSeparator(int dy) {
        // The point is counted from the separator's own corner. The global position is worked out
        // anew for each event, because the separator may have moved since the last one.
        auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
            QMouseEvent e(type, at, w->cvSep->mapToGlobal(at), Qt::LeftButton, held, {});
            QApplication::sendEvent(w->cvSep, &e);
        };
        // The separator is six pixels high (the list begins at 80 when it stands at 74), so y = 3
        // is its middle.
        send(QEvent::MouseButtonPress, {50, 3}, Qt::LeftButton);
        send(QEvent::MouseMove, {50, 3 + dy}, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, {50, 3 + dy}, Qt::NoButton);
    }

    QPointer<MainWindow> w;
};

TEST_F(MainWindowTest, ListsEveryTitleSortedByNameWithOnlyTheVisibleColumns) {
    EXPECT_EQ(shownNames(), QStringList({"Amazing Grace", "Großer Gott, wir loben dich",
                                         "Lobe den Herren", "Stille Nacht", "Te Deum"}));
    // Counts songs and not rows: gott.rare fills two of the five rows but is one song.
    EXPECT_EQ(w->stCountRare->text(), "4 Folien");
    QHeaderView* h = w->lbFolien->header();
    for (int c : {0, 4, 5})
        EXPECT_TRUE(h->isSectionHidden(c)) << c;
    EXPECT_EQ(h->sectionViewportPosition(1), 0) << "the name is the first column shown";
    EXPECT_EQ(h->sortIndicatorSection(), 1);
}

TEST_F(MainWindowTest, TypedLettersFillTheSearchFieldAndNarrowTheList) {
    w->lbFolien->setFocus();
    // The keys go to the list, which passes them on to the search field.
    QTest::keyClicks(w->lbFolien, "gott");
    EXPECT_EQ(w->efSuche->text(), "gott");
    EXPECT_EQ(shownNames().size(), 5) << "the list waits for the pause";
    EXPECT_SOON(shownNames().size() == 3);
    // A song that matches comes with all its titles, so "Te Deum" stays although the word is not
    // in it. "Stille Nacht" is found through its text.
    EXPECT_EQ(shownNames(),
              QStringList({"Großer Gott, wir loben dich", "Stille Nacht", "Te Deum"}));
    // Two songs found out of four, though three rows are shown.
    EXPECT_EQ(w->stCountRare->text(), "2/4 Folien");
    // After the pause the whole text is selected, and the next letter replaces it.
    EXPECT_SOON(w->efSuche->selectedText() == "gott");
    // Without the selection the letter would be added and the field would read "gottl".
    QTest::keyClicks(w->lbFolien, "l");
    EXPECT_EQ(w->efSuche->text(), "l");
}

// The accents on capitals stand whole in their row: the row's top line holds no ink.
TEST_F(MainWindowTest, AccentsOnCapitalsAreNotCutOffInTheRows) {
    // Three capitals with different accents, so the tallest marks are put to the test.
    addSong("aehre.rare", {{QStringLiteral("ÅÄÉ Ährenfeld")}});
    replaceSong("aehre.rare", [](cRareNode::Data& d) { d.fileversion = 4; });
    // As the library's loading says of a song it added.
    w->songList().sthchanged = true;
    // The part of the title after its umlaut, so finding the row does not depend on how accents
    // are searched.
    w->efSuche->setText("hrenfeld");
    EXPECT_SOON(shownNames().size() == 1);
    // The focus and the selection leave the row before it is drawn, since a dark highlight would
    // be taken for ink.
    w->efSuche->setFocus();
    w->lbFolien->clearSelection();
    const QRect row = w->lbFolien->visualRect(w->lbFolien->model()->index(0, 1));
    const QImage image = w->lbFolien->viewport()->grab(row).toImage();
    // Stays -1 as long as no dark pixel is found. The first one ends the inner loop, and the outer
    // loop then stops by its condition.
    int firstInk = -1;
    for (int y = 0; y < image.height() && firstInk < 0; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                firstInk = y;
                break;
            }
    // Keeps an empty picture apart from a cut accent: -1 fails here, 0 fails at the next check,
    // and 1 or more passes both.
    ASSERT_GE(firstInk, 0) << "the title is drawn";
    EXPECT_GT(firstInk, 0) << "the accents reach the row's top edge and are cut off there";
}

// A German user types umlauts and ß with the focus in the list: they reach the search too.
TEST_F(MainWindowTest, UmlautsTypedInTheListSearchForThem) {
    addSong("groesse.rare", {{"Die Größe seiner Gnade"}});
    replaceSong("groesse.rare", [](cRareNode::Data& d) { d.fileversion = 4; });
    // The song came after the window was opened, so the list has to be told before the search can
    // find it.
    w->songList().sthchanged = true;
    w->lbFolien->setFocus();
    // Key by key with their texts: QTest's own typing knows only ASCII.
    const struct {
        Qt::Key key;
        const char* text;
    } keys[] = {{Qt::Key_G, "G"},
                {Qt::Key_R, "r"},
                {Qt::Key_Odiaeresis, "ö"},
                {Qt::Key_ssharp, "ß"},
                {Qt::Key_E, "e"}};
    // Each key carries its own text, because the letter that reaches the search comes from the
    // event's text and not from the key code alone.
    for (const auto& k : keys)
        QTest::sendKeyEvent(QTest::Click, w->lbFolien, k.key, QString::fromUtf8(k.text), {});
    EXPECT_EQ(w->efSuche->text(), QStringLiteral("Größe"));
    // "ß" is searched as "ss" too: "Großer Gott" (gott.rare, two titles) stays beside it.
    EXPECT_SOON(shownNames() == QStringList({QStringLiteral("Die Größe seiner Gnade"),
                                             QStringLiteral("Großer Gott, wir loben dich"),
                                             QStringLiteral("Te Deum")}));
    // The song added above makes five in the library; three rows again stand for two songs.
    EXPECT_EQ(w->stCountRare->text(), "2/5 Folien");
}

TEST_F(MainWindowTest, BackspaceDeletesTheSelectedSongOrEditsTheSearch) {
    // No wait for the search here: what counts is that nothing is selected when Backspace comes,
    // so the key shortens the text to "a".
    w->efSuche->setText("ab");
    w->lbFolien->setFocus();
    w->lbFolien->clearSelection();
    QTest::keyClick(w->lbFolien, Qt::Key_Backspace);
    EXPECT_EQ(w->efSuche->text(), "a");
    EXPECT_TRUE(FakeDialogs::instance().questions.isEmpty());
    w->efSuche->clear();
    // The full list has to be back first, since row 4 exists only there.
    EXPECT_SOON(shownNames().size() == 5);

    select(4);                             // "Te Deum", the second title of gott.rare
    // Set before the key is pressed, because the question is answered while the key is handled.
    FakeDialogs::instance().answerNext(0); // "Abbrechen"
    QTest::keyClick(w->lbFolien, Qt::Key_Backspace);
    ASSERT_EQ(FakeDialogs::instance().questions.size(), 1);
    const QuestionRequest q = FakeDialogs::instance().questions.first();
    // Names the file and not the title clicked: deleting takes the whole song, with "Großer Gott"
    // as well.
    EXPECT_EQ(q.question, "Wollen Sie das Lied \"gott.rare\" wirklich löschen?");
    EXPECT_EQ(q.caption0, "Abbrechen");
    EXPECT_EQ(q.caption1, "Löschen");
    EXPECT_EQ(q.icon, 1);
    EXPECT_TRUE(App().folien.hasKey("gott.rare"));
    // With a row selected, Backspace asks about the song and leaves the search alone.
    EXPECT_EQ(w->efSuche->text(), "");
}

TEST_F(MainWindowTest, SelectionFillsTheInformationArea) {
    select(1);
    EXPECT_EQ(w->stFilename->text(), "gott.rare");
    ASSERT_EQ(w->lbTitel->topLevelItemCount(), 2);
    EXPECT_EQ(w->lbTitel->topLevelItem(1)->text(0), "Te Deum");
    ASSERT_EQ(w->lbBuch->topLevelItemCount(), 1);
    EXPECT_EQ(w->lbBuch->topLevelItem(0)->text(0), "EG");
    EXPECT_EQ(w->lbBuch->topLevelItem(0)->text(1), "331");
    // Version 4 brings up no sign. isVisibleTo asks about the sign itself, whether or not the
    // window is on screen.
    EXPECT_FALSE(w->cvAttention->isVisibleTo(w));
    select(3);
    EXPECT_EQ(w->stFilename->text(), "nacht.rare");
    // nacht.rare has no book, so a placeholder fills the list's first row.
    EXPECT_EQ(w->lbBuch->topLevelItem(0)->text(0), "** Kein Buch **");
    EXPECT_TRUE(w->cvAttention->isVisibleTo(w)) << "a song of the older file format";
    // Clearing the selection has to empty the area again, or it would go on describing a song no
    // longer chosen.
    w->lbFolien->clearSelection();
    EXPECT_EQ(w->stFilename->text(), "");
    EXPECT_EQ(w->lbTitel->topLevelItemCount(), 0);
    EXPECT_FALSE(w->cvAttention->isVisibleTo(w));
}

TEST_F(MainWindowTest, MenuItemsForOneSongNeedASelectedRow) {
    const QSet<QString> always = {"AblageDrucken", "AblageExportieren"};
    const QSet<QString> song = {"EditClear", "ExportierenTextexportieren",
                                "ExportierenChorallumiant2", "ExportierenChorallumiantXMLDatei"};
    QSet<QString> enabled;
    w->EnableMenuItems(enabled);
    EXPECT_EQ(enabled, always);
    select(2);
    // Emptied so that names from the first call cannot make the second check pass.
    enabled.clear();
    w->EnableMenuItems(enabled);
    EXPECT_EQ(enabled, always + song);
}

TEST_F(MainWindowTest, ToolbarShowsAndHidesThroughItsMenuItem) {
    ASSERT_TRUE(w->hasToolbar());
    EXPECT_TRUE(w->toolbarVisible());
    w->toggleToolbar();
    EXPECT_FALSE(w->toolbarVisible());
    w->toggleToolbar();
    EXPECT_TRUE(w->toolbarVisible());
}

TEST_F(MainWindowTest, DraggedRowCarriesItsSongsFileName) {
    // The caller owns the data DragRow returns, hence the unique_ptr. Row 4 is "Te Deum", a second
    // title, and has to carry the file of its song.
    std::unique_ptr<QMimeData> data(w->lbFolien->DragRow(4));
    EXPECT_EQ(SongDrag::read(*data), "gott.rare");
}

TEST_F(MainWindowTest, AtTheMinimumWidthTheListsShareItAsLaidDown) {
    w->resize(460, w->height());
    EXPECT_SOON(w->centralWidget()->width() == 460);
    // The two lists take 227 each, 454 of the 460 pixels, which leaves six for the space beside
    // them.
    EXPECT_EQ(w->lbBuecher->width(), 227);
    EXPECT_EQ(w->lbKategorien->width(), 227);
    EXPECT_EQ(w->lbTitel->width(), 133);
    EXPECT_EQ(w->lbBuch->width(), 133);
    EXPECT_EQ(w->lbFolien->width(), 460);
}

TEST_F(MainWindowTest, SeparatorDragStopsAtItsLimits) {
    // The list's bottom edge has to stay where it is: dragging moves the border between the upper
    // lists and the song list and does not shift the song list as a whole.
    const int bottom = w->lbFolien->geometry().bottom();
    // Far more than the way up from 122, so the separator is stopped at 74 and does not leave the
    // window.
    dragSeparator(-200);
    EXPECT_EQ(w->cvSep->y(), 74);
    EXPECT_EQ(w->lbBuecher->geometry().bottom() + 1, 74);
    EXPECT_EQ(w->lbFolien->y(), 80);
    EXPECT_EQ(w->lbFolien->geometry().bottom(), bottom);
    // The other limit comes from the song list, which keeps a height of 116 however far the
    // separator is pulled down.
    dragSeparator(500);
    EXPECT_EQ(w->lbFolien->height(), 116);
    EXPECT_EQ(w->lbFolien->geometry().bottom(), bottom);
    // The least height of the content moves with the separator: at 74 it would be 334. A fixed
    // value would let the lists run into each other after a drag.
    EXPECT_EQ(w->centralWidget()->minimumHeight(), w->cvSep->y() + 260);
}

// At the window's minimum height the window, not only the label, follows the triangle.
TEST_F(MainWindowTest, HidingTheInformationAreaAtTheMinimumHeightShrinksTheWindow) {
    QWidget* content = w->centralWidget();
    // One pixel is less than the window allows, so it stops at its minimum height; with the
    // separator at 122 the content is then 382 high.
    w->resize(w->width(), 1);
    EXPECT_SOON(content->height() == w->cvSep->y() + 260);
    const int shown = w->height();

    QTest::mouseClick(w->dtInfo, Qt::LeftButton);
    EXPECT_FALSE(w->dtInfo->isChecked());
    EXPECT_EQ(w->stInfo->text(), "Informationen einblenden");
    // The information area takes up 110 pixels: the content needs 260 below the separator with it
    // and 150 without.
    EXPECT_SOON(w->height() == shown - 110);
    EXPECT_EQ(content->height(), w->cvSep->y() + 150);
    // The area's widgets are not hidden but lie past the lower edge, so their position is what
    // shows that the area is closed.
    EXPECT_GE(w->lbTitel->y(), content->height()) << "the area lies below the window";
    EXPECT_GE(w->stCountRare->y(), content->height());
    // The search field moves up with the edge and keeps three pixels of space below it.
    EXPECT_EQ(w->efSuche->geometry().bottom() + 1, content->height() - 3);

    QTest::mouseClick(w->dtInfo, Qt::LeftButton);
    // Opening the area again has to give back exactly the height taken, or the window would creep
    // with every click.
    EXPECT_SOON(w->height() == shown);
    EXPECT_LT(w->lbTitel->geometry().bottom(), content->height());
    EXPECT_LT(w->stCountRare->geometry().bottom(), content->height());
}

// The count reads in full at 10,000 songs: the label grows to the left for its text.
TEST_F(MainWindowTest, TheCountLabelFitsItsText) {
    // Noted before the text grows; the label may widen to the left, but this edge must not move.
    const int right = w->stCountRare->geometry().right();
    // 9996 songs and the fixture's four make 10,000.
    for (int i = 0; i < 9996; ++i)
        addSong(QStringLiteral("lied%1.rare").arg(i), {{QStringLiteral("Lied %1").arg(i)}});
    w->songList().sthchanged = true;
    w->efSuche->setText("Gott");
    EXPECT_SOON(w->stCountRare->text() == "2/10000 Folien");
    w->efSuche->setText("Lied");
    EXPECT_SOON(w->stCountRare->text() == "9996/10000 Folien");
    // The size hint is the room the text needs, so a narrower label would cut it off.
    EXPECT_GE(w->stCountRare->width(), w->stCountRare->sizeHint().width());
    EXPECT_EQ(w->stCountRare->geometry().right(), right) << "right-aligned at its place";
    // A narrower text leaves it at its own width again.
    w->efSuche->clear();
    EXPECT_SOON(w->stCountRare->text() == "10000 Folien");
    EXPECT_GE(w->stCountRare->width(), w->stCountRare->sizeHint().width());
    EXPECT_EQ(w->stCountRare->geometry().right(), right);
}

TEST_F(MainWindowTest, ClosingStoresWhatTheNextWindowOpensWith) {
    dragSeparator(20);
    const int sepTop = w->cvSep->y();
    EXPECT_GT(sepTop, 122);
    const QRect before = w->geometry();
    // Closes the information area, so that the stored state differs from the fixture's in three
    // ways: separator, area and height.
    w->dtInfo->click();
    EXPECT_FALSE(prefs::main_info);
    EXPECT_EQ(w->stInfo->text(), "Informationen einblenden");
    EXPECT_EQ(w->geometry().height(), before.height() - 110);
    // The height without the area is the one to be stored; the larger one from before would open
    // the next window 110 pixels too high.
    const int height = w->geometry().height();
    w->close();
    EXPECT_FALSE(prefs::main_info);
    EXPECT_EQ(prefs::main_height, height);
    // The next start opens a new window from the preferences.
    delete w.data();
    // Put into w, so that TearDown deletes this window too.
    w = MainWindow::main();
    w->show();
    EXPECT_FALSE(w->dtInfo->isChecked());
    EXPECT_EQ(w->geometry().height(), height);
    // The separator was dragged by hand, so its place can come only from what closing stored.
    EXPECT_EQ(w->cvSep->y(), sepTop);
    EXPECT_GE(w->lbTitel->y(), w->centralWidget()->height()) << "the area lies below the window";
}

// The first start (no preferences yet) shows the information area, where the count stands.
TEST(MainWindowFirstStart, ShowsTheInformationAreaWithTheCount) {
    // A plain TEST without the fixture, so none of its preferences are set here, and the window
    // has to be deleted at the end by hand.
    addSong("gott.rare", {{"Großer Gott, wir loben dich"}});
    QPointer<MainWindow> w = MainWindow::main();
    w->show();
    EXPECT_TRUE(w->dtInfo->isChecked());
    EXPECT_EQ(w->stInfo->text(), "Informationen ausblenden");
    // One song takes the singular.
    EXPECT_EQ(w->stCountRare->text(), "1 Folie");
    // The count belongs to the information area, so it lies inside the window only while the area
    // is open.
    EXPECT_TRUE(w->centralWidget()->rect().contains(w->stCountRare->geometry()));
    delete w.data();
}

// A window closed maximised opens maximised at the next start; closed at its normal size it
// opens at that size.
TEST_F(MainWindowTest, AMaximisedWindowComesBackMaximised) {
    // Taken before maximising, for comparison with what closing stores.
    const QRect normal = w->geometry();
    w->showMaximized();
    EXPECT_SOON(w->isMaximized());
    w->close();
    EXPECT_TRUE(prefs::main_maximized);
    // A window closed while maximised stores its normal height; the maximised one would leave it
    // no size to go back to.
    EXPECT_EQ(prefs::main_height, normal.height());
    delete w.data();
    w = MainWindow::main();
    w->show();
    EXPECT_TRUE(w->isMaximized());

    // The other direction: closing at normal size has to clear the flag again, or each later start
    // would be maximised.
    w->showNormal();
    EXPECT_SOON(!w->isMaximized());
    w->close();
    EXPECT_FALSE(prefs::main_maximized);
    delete w.data();
    w = MainWindow::main();
    w->show();
    EXPECT_FALSE(w->isMaximized());
}

} // namespace
