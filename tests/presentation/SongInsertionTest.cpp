/*
 * Checks how a song gets into a show, first as a plain list calculation and then against a running
 * presentation. The list test passes a show, an optional current item and a requested position,
 * and compares the rows, the bold row and the selected row. The fixture keeps one song in a
 * temporary library, and its helper builds a fresh show and clears the window's records before an
 * insertion, so the cases of a loop do not affect one another. The outcome is read from the show's
 * items, the presentation's index and the fake window's flags.
 */
#include <gtest/gtest.h>

#include "library/LibraryTestSupport.h"
#include "library/SongListSupport.h"
#include "presentation/SongInsertFakes.h"
#include "show/InsertItems.h"

TEST(SongInsertList, RowsStandForInsertionIndexesAndMarkTheCurrentItem) {
    const cShowPtr three = showOf({"A", "B", "C"});
    const QList<SongInsertion::Row> rows = {
        {"0", " // Beginn //"}, {"1", "A"}, {"2", "B"}, {"3", "C"}};
    EXPECT_EQ(SongInsertion::insertList(*three, std::nullopt, 0).rows, rows);

    // Three items give rows 0 to 3, so position 99 ends at row 3. Item n is bold at row n + 1,
    // because row 0 stands for the beginning: item 1 gives row 2 and item -1 gives row 0, while -2
    // and 3 have no row to mark.
    const struct {
        const char* what;
        std::optional<qint32> siNr;
        qint32 position;
        qint32 bold, selected;
    } cases[] = {
        {"show mode, a row", std::nullopt, 2, -1, 2},
        {"past the last row", std::nullopt, 99, -1, 3},
        {"show mode, no position: the last row", std::nullopt, -1, -1, 3},
        {"presenting item 1, no position: its row", 1, -1, 2, 2},
        {"presenting item 1, a position", 1, 0, 2, 0},
        {"before the first item: the beginning", -1, -1, 0, 0},
        {"black start: nothing bold, the last row", -2, -1, -1, 3},
        {"past the last item", 3, -1, -1, 3},
    };
    for (const auto& c : cases) {
        const SongInsertion::InsertList list =
            SongInsertion::insertList(*three, c.siNr, c.position);
        EXPECT_EQ(list.bold, c.bold) << c.what;
        EXPECT_EQ(list.selected, c.selected) << c.what;
    }

    const SongInsertion::InsertList empty = SongInsertion::insertList(cShow(), std::nullopt, 5);
    EXPECT_EQ(empty.rows, QList<SongInsertion::Row>({{"0", " // Beginn //"}}));
    EXPECT_EQ(empty.selected, 0);
}

class PresentationInsert : public ::testing::Test {
protected:
    PresentationInsert() {
        // The node from addSong is not enough for an insertion: "fehlt.rare" below has a node but
        // no written file and gives no item.
        lib.writeSong("neu.rare", SongContent{{"Neu"}});
        song = addSong("neu.rare", {{"Neu"}});
    }
    // A show of six items presented at `current`; the song inserted at `row`.
    bool insertAt(qint32 row, qint32 current) {
        presentation.show = showOf({"A", "B", "C", "D", "E", "F"});
        presentation.show->issaved = true;
        presentation.current = current;
        presentation.controlRefreshes = 0;
        presentation.window.isSaved = true;
        presentation.window.listRefreshes.clear();
        SongInsertion::Markers markers;
        return SongInsertion::intoPresentation(presentation, song, row, markers);
    }

    TempLibrary lib;
    cRareNodePtr song;
    FakeInsertPresentation presentation;
    // Refers into presentation and therefore has to be declared after it, since members are
    // initialised in declaration order.
    FakeShowWindow& window = presentation.window;
};

// The item shown stays shown: an insertion at or before it moves the index on.
TEST_F(PresentationInsert, TheCurrentItemStaysCurrent) {
    // The six cases follow one comparison, row <= current: 3 <= 3 moves the index to 4, 4 <= 3
    // leaves it at 3, and 0 <= -1 leaves the start position alone.
    const struct {
        qint32 row, current, newIndex;
    } cases[] = {
        {0, 3, 4},   {3, 3, 4},   {4, 3, 3}, {6, 3, 3}, // 6: after the last item
        {0, -1, -1}, {2, -2, -2},                       // before the start nothing shifts
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " at " << c.current);
        ASSERT_TRUE(insertAt(c.row, c.current));
        const cShow& show = *presentation.show;
        EXPECT_EQ(presentation.current, c.newIndex);
        EXPECT_EQ(show.items_ubound(), 6);
        EXPECT_EQ(show.items(c.row)->gibName(), "Neu");
        EXPECT_EQ(show.items(c.row)->getType(), cShowItem::SongKind);
        EXPECT_TRUE(show.items(c.row)->name.isEmpty()) << "listed under its song's name";
        EXPECT_FALSE(show.issaved);
        EXPECT_EQ(presentation.controlRefreshes, 1);
        EXPECT_EQ(window.listRefreshes, QList<int>{-1});
        EXPECT_FALSE(window.isSaved);
    }
}

// The show lost items since the chooser listed them: nothing happens, and the window is not
// marked modified for a change that did not happen.
TEST_F(PresentationInsert, ARowPastTheEndChangesNothing) {
    // Six items allow the insertion rows 0 to 6, so 7 is the first row refused above the range and
    // -1 the first below it.
    for (qint32 row : {7, 20, -1}) {
        EXPECT_FALSE(insertAt(row, 3)) << row;
        EXPECT_EQ(namesOf(*presentation.show), QStringList({"A", "B", "C", "D", "E", "F"}));
        EXPECT_TRUE(presentation.show->issaved);
        EXPECT_EQ(presentation.current, 3);
        EXPECT_EQ(presentation.controlRefreshes, 0);
        EXPECT_TRUE(window.listRefreshes.isEmpty());
        EXPECT_TRUE(window.isSaved);
    }
}

TEST_F(PresentationInsert, ASongThatCannotBeReadGivesNoItem) {
    const cRareNodePtr gone = addSong("fehlt.rare", {{"Fehlt"}});
    presentation.show = showOf({"A"});
    presentation.current = 0;
    SongInsertion::Markers markers;
    EXPECT_EQ(InsertItems::song(gone), nullptr);
    EXPECT_FALSE(SongInsertion::intoPresentation(presentation, gone, 0, markers));
    EXPECT_EQ(namesOf(*presentation.show), QStringList{"A"});
    EXPECT_EQ(presentation.current, 0);
    EXPECT_TRUE(window.isSaved);
}
