// What the control window shows and does, without the window: the item and step rows for the
// presentation's position, the options page, reordering the running show and the context
// menu.

#include <gtest/gtest.h>

#include "presentation/ControlLists.h"
#include "presentation/NamedTextItems.h"
#include "presentation/cPresentation.h"
#include "slides/SongFoilTestSupport.h"
#include "slides/cSLiedFolie.h"
#include "slides/cSMovieFolie.h"
#include "slides/cSPicture.h"
#include "slides/csFileItem.h"

namespace {

using ControlLists::Row;

template <class Object> cShowItemPtr itemOf(std::shared_ptr<Object> object) {
    auto item = std::make_shared<cShowItem>();
    item->objects.append(object);
    return item;
}

cShowItemPtr songItem(const QString& file) {
    cFoliePtr song =
        makeSong({QStringLiteral("Lied")}, {{QStringLiteral("S1"), QStringLiteral("a")}}, {0});
    song->file = file;
    return itemOf(std::make_shared<cSLiedFolie>(song));
}

// pres holds the same show by shared pointer, so the items appended in the constructor body, and
// those a test inserts or removes later, are seen through pres as well.
class ControlListsTest : public ::testing::Test {
protected:
    // Five text items "I0" … "I4" of one foil each; item 2 carries a note.
    ControlListsTest() {
        for (int i = 0; i < 5; ++i)
            show->items_append(
                namedTextItem(QStringLiteral("I%1").arg(i), 1,
                              i == 2 ? QStringLiteral("Kollekte ansagen") : QString()));
    }
    QStringList names() const {
        QStringList out;
        for (int i = 0; i <= show->items_ubound(); ++i)
            out << show->items(i)->objects.first()->gibName();
        return out;
    }

    // Declared before pres, whose initialiser reads it.
    cShowPtr show = std::make_shared<cShow>();
    cPresentation pres{show};
};

TEST_F(ControlListsTest, ItemRowsTickTheCurrentItemOrTheEndRow) {
    struct Case {
        qint32 current;
        int selected;
        // No value means the note field is left alone; an empty string clears it.
        std::optional<QString> note;
    };
    const Case cases[] = {
        {2, 2, QStringLiteral("Kollekte ansagen")},
        {0, 0, QString()},
        {5, 5, QString()},      // past the last item: the end row, the note emptied
        {-1, -1, std::nullopt}, // before the first item: the note field keeps its text
        {-2, -1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        // The position is set directly, without moving the presentation, so places before the
        // first item and past the last can be tried.
        pres.mSinr = c.current;
        const ControlLists::ItemRows rows = ControlLists::itemRows(&pres);
        ASSERT_EQ(rows.rows.size(), 6);
        for (int i = 0; i < 6; ++i) {
            EXPECT_TRUE(rows.rows[i].hasBox);
            EXPECT_EQ(rows.rows[i].ticked, i == c.selected) << i;
            EXPECT_EQ(rows.rows[i].nr, QString::number(i + 1));
        }
        EXPECT_EQ(rows.rows[1].name, show->items(1)->gibName());
        EXPECT_EQ(rows.rows[5].name, QStringLiteral(" // Ende //"));
        EXPECT_EQ(rows.selected, c.selected);
        EXPECT_EQ(rows.note, c.note);
    }
    // Without a presentation there is not even an end row, whereas stepRows() still returns its
    // own.
    EXPECT_TRUE(ControlLists::itemRows(nullptr).rows.isEmpty());
}

TEST_F(ControlListsTest, AnEmptyShowHasOnlyTheEndRowNumberedOne) {
    cPresentation empty(std::make_shared<cShow>());
    // With no items the end row has index 0, so position 0 is already the end.
    empty.mSinr = 0;
    const ControlLists::ItemRows rows = ControlLists::itemRows(&empty);
    ASSERT_EQ(rows.rows.size(), 1);
    EXPECT_EQ(rows.rows[0].nr, QStringLiteral("1"));
    EXPECT_TRUE(rows.rows[0].ticked);
    EXPECT_EQ(rows.selected, 0);
}

TEST_F(ControlListsTest, StepRowsCarryBoxesOnlyForTheCurrentItem) {
    show->items_remove(1);
    // Item 1 is swapped for one with three steps, so its list has rows 0 to 3, the last being the
    // end row. The other items keep their single step.
    show->items_insert(1, namedTextItem(QStringLiteral("Drei"), 3));
    pres.mSinr = 1;
    struct Case {
        int selectedRow;
        qint32 rare;
        int rows;
        bool boxes;
        int ticked;
    };
    const Case cases[] = {
        {1, 1, 4, true, 1},    // three steps and the end row
        {1, -1, 4, true, -1},  // just entered: nothing ticked
        {1, 3, 4, true, 3},    // past the last step: the end row
        {0, 1, 2, false, -1},  // another item: its step, no boxes
        {5, 1, 1, false, -1},  // the end row of lbSi
        {-1, 1, 1, false, -1}, // nothing selected
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.selectedRow << "/" << c.rare);
        // The step number is the index of the ticked row, so 3, one past the last step, lands on
        // the end row. It counts only when the selected row is the current item.
        pres.setRareNr(c.rare);
        const ControlLists::StepRows rows = ControlLists::stepRows(&pres, c.selectedRow);
        ASSERT_EQ(rows.rows.size(), c.rows);
        EXPECT_EQ(rows.rows.last().name, QStringLiteral("// Ende //"));
        for (int j = 0; j < c.rows; ++j) {
            EXPECT_EQ(rows.rows[j].hasBox, c.boxes);
            EXPECT_EQ(rows.rows[j].ticked, j == c.ticked);
        }
        EXPECT_EQ(rows.selected, c.ticked);
    }
    const ControlLists::StepRows other = ControlLists::stepRows(&pres, 0);
    EXPECT_EQ(other.rows[0].name, show->items(0)->gibSchrittListe().first());
    EXPECT_EQ(ControlLists::stepRows(nullptr, 0).rows.size(), 1);
}

TEST_F(ControlListsTest, OptionsPageFollowsTheSelectedItemsKind) {
    // After the two insertions the song is row 0, the movie row 1, the text items rows 2 to 6 and
    // the end row 7.
    show->items_insert(0, songItem(QStringLiteral("/lieder/a.rare")));
    show->items_insert(1, itemOf(std::make_shared<cSMovieFolie>()));
    struct Case {
        int row;
        qint32 current;
        ControlLists::Page page;
    };
    // A song gets its page whether or not it is the current item. A movie gets one only while it
    // is current, so row 1 gives MoviePage at position 1 but LogoPage at 3. The end row and no
    // selection fall back to LogoPage.
    const Case cases[] = {
        {0, 3, ControlLists::SongPage},  {0, 0, ControlLists::SongPage},
        {1, 1, ControlLists::MoviePage}, {1, 3, ControlLists::LogoPage},
        {2, 2, ControlLists::LogoPage},  {7, 7, ControlLists::LogoPage},
        {-1, 2, ControlLists::LogoPage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        pres.mSinr = c.current;
        const ControlLists::StepRows rows = ControlLists::stepRows(&pres, c.row);
        EXPECT_EQ(rows.page, c.page);
        EXPECT_EQ(rows.songItem, c.page == ControlLists::SongPage ? show->items(0) : nullptr);
    }
}

TEST_F(ControlListsTest, DraggingAnItemKeepsThePresentationOnTheSameItem) {
    struct Case {
        qint32 source;
        qint32 dropAt;
        qint32 movedTo; // -1: refused
        qint32 current;
    };
    const qint32 rowCount = 6;
    // Item 2 is on screen at the start. Taking 4 to 1 pushes items 1 to 3 down, so the position
    // becomes 3; taking 0 to 3 pulls items 1 to 3 up, so it becomes 1; dragging item 2 itself to 4
    // takes the position along.
    const Case cases[] = {
        {4, 1, 1, 3},  {0, 3, 3, 1}, {2, 4, 4, 4},
        {3, 4, 4, 2},  {1, 6, 4, 1}, // below the end row: the last item
        {4, 6, -1, 2},               // the last item below the end row: its own place
        {5, 1, -1, 2},               // the end row is never dragged
        {2, 2, -1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.source << "->" << c.dropAt);
        // A move reorders the show, so each case gets a new one. It holds the same item pointers,
        // and comparing them tells which item ended up where.
        cShowPtr fresh = std::make_shared<cShow>();
        for (int i = 0; i <= show->items_ubound(); ++i)
            fresh->items_append(show->items(i));
        cPresentation p(fresh);
        p.mSinr = 2;
        p.setRareNr(0);
        const cShowItemPtr onScreen = fresh->items(2);
        const cShowItemPtr dragged = c.source <= 4 ? fresh->items(c.source) : nullptr;
        EXPECT_EQ(ControlLists::moveItem(p, c.source, c.dropAt, rowCount), c.movedTo);
        EXPECT_EQ(p.siNr(), c.current);
        // The number may change, but the item on screen must stay the same object, and the step
        // within it stays 0.
        EXPECT_EQ(fresh->items(p.siNr()), onScreen);
        EXPECT_EQ(p.rareNr(), 0);
        // A move neither adds nor drops an item, so the highest index stays 4, in refused moves
        // too.
        ASSERT_EQ(fresh->items_ubound(), 4);
        if (c.movedTo >= 0) {
            EXPECT_EQ(fresh->items(c.movedTo), dragged);
        }
    }
    cPresentation noShow(nullptr);
    EXPECT_EQ(ControlLists::moveItem(noShow, 1, 3, rowCount), -1);
}

TEST_F(ControlListsTest, ContextMenuOffersEditingForSongsAndLinkedFilesOnly) {
    // The rows are then: song 0, linked file 1, picture 2, text items 3 to 7 and end row 8.
    show->items_insert(0, songItem(QStringLiteral("/lieder/a.rare")));
    show->items_insert(1, itemOf(std::make_shared<csFileItem>()));
    show->items_insert(2, itemOf(std::make_shared<cSPicture>()));
    const QString edit = QStringLiteral("Folie bearbeiten");
    const QString go = QStringLiteral("Zu dieser Folie wechseln");
    struct Case {
        qint32 row;
        int count;
        QStringList captions;
    };
    // The picture has no edit entry but keeps the separator in front. The end row offers only the
    // jump, and with a count of 0 the menu is empty even for a song.
    const Case cases[] = {
        {0, 1, {edit, QStringLiteral("-"), go}},
        {1, 1, {edit, QStringLiteral("-"), go}},
        {2, 1, {QStringLiteral("-"), go}},
        {8, 1, {go}}, // the end row
        {0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        QStringList captions;
        for (const ControlLists::MenuEntry& e : ControlLists::contextMenu(&pres, c.row, c.count)) {
            captions << e.caption;
            // The tag tells the entries apart: 1 edits, 2 goes to the foil, 0 is the separator.
            EXPECT_EQ(e.tag, e.caption == edit ? 1 : e.caption == go ? 2 : 0);
        }
        EXPECT_EQ(captions, c.captions);
    }
}

} // namespace
