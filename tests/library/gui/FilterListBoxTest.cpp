/*
 * Checks the two list boxes that filter songs by book and by category. Row 0 lets every song pass,
 * and the names follow below it. A change of selection is stored by name in App(), where other
 * lists of the same kind and a later aktua() pick it up, and the Change signal reports it. The
 * song tests then compare a song, or its books or categories as text, with the selected names.
 */
#include "support/TestSupport.h"
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "library/cRareNode.h"
#include "library/gui/myBuchListBox.h"
#include "library/gui/myKategorienListBox.h"
#include "shell/AppState.h"

namespace {

// The texts come in row order, not in the order of the clicks.
QStringList selectedRows(const QTreeWidget& list) {
    QStringList out;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        if (list.topLevelItem(i)->isSelected())
            out.append(list.topLevelItem(i)->text(0));
    return out;
}

// visualItemRect() is in viewport coordinates, so the click goes to the viewport and not to the
// list itself. Size and show the list first, so that the row has a place to be hit.
void clickRow(QTreeWidget& list, int row, Qt::KeyboardModifiers mods = {}) {
    QTreeWidgetItem* item = list.topLevelItem(row);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, mods, list.visualItemRect(item).center());
}

// Builds a song in memory, without a file. The number of each book row is fixed, as these tests
// vary the names alone.
cRareNodePtr song(const QStringList& books, const QStringList& categories = {}) {
    cRareNode::Data d;
    for (const QString& b : books)
        d.buchhinweis.append(BuchhinweisRow{b, "1", ""});
    d.kategorien = categories;
    return std::make_shared<cRareNode>(std::move(d));
}

TEST(BuchListBox, OpensWithTheAllRowAndSharesTheUsersSelection) {
    for (const char* b : {"Lobpreis", "EG", "Lob"})
        App().buchappend(b);
    myBuchListBox main;
    main.resize(200, 300);
    main.show();
    EXPECT_EQ(main.headerItem()->text(0), "Bücher");
    EXPECT_TRUE(main.isColumnHidden(1));
    EXPECT_EQ(main.topLevelItem(0)->text(0), "Alle (3 Bücher)");
    // With nothing stored the all row is selected, and auswahl stays false because no filter is
    // active.
    EXPECT_EQ(selectedRows(main), QStringList{"Alle (3 Bücher)"});
    EXPECT_FALSE(main.auswahl);

    QSignalSpy changes(&main, &FilterListBox::Change);
    // The rows are the all row, "EG", "Lob" and "Lobpreis", so row 2 is "Lob" although it was
    // appended last.
    clickRow(main, 2); // Lob
    EXPECT_EQ(changes.count(), 1);
    EXPECT_TRUE(main.auswahl);
    EXPECT_EQ(App().auswahlbuecher, QStringList{"Lob"});
    // folieinbuch() compares whole names without regard to case: "lob" passes and "Lobpreis" does
    // not. folieInBuch() searches inside the text, so there "Lobpreis" passes for "Lob". A song
    // without books fails while a book is selected.
    EXPECT_TRUE(main.folieinbuch(*song({"lob"})));
    EXPECT_FALSE(main.folieinbuch(*song({"Lobpreis"})));
    EXPECT_TRUE(main.folieInBuch(song({"Lobpreis"})->gibBuchliste()));
    EXPECT_FALSE(main.folieinbuch(*song({})));

    // The song-insert window opens with the same books selected.
    myBuchListBox insert;
    EXPECT_EQ(selectedRows(insert), QStringList{"Lob"});
    EXPECT_TRUE(insert.auswahl);

    // A refill keeps the selection and tells nobody.
    App().buchappend("Anhang");
    // "Anhang" pushes "Lob" from row 2 to row 3, so the selection has to be restored by name and
    // not by row number.
    main.aktua();
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(main.topLevelItem(0)->text(0), "Alle (4 Bücher)");
    EXPECT_EQ(selectedRows(main), QStringList{"Lob"});

    // The all row among the selected lets everything pass and stores nothing.
    clickRow(main, 0, Qt::ControlModifier);
    EXPECT_EQ(changes.count(), 2);
    EXPECT_TRUE(App().auswahlbuecher.isEmpty());
    EXPECT_TRUE(main.folieinbuch(*song({})));
    // Control left "Lob" selected beside the all row. Since nothing is stored, the refill selects
    // the all row alone.
    main.aktua();
    EXPECT_EQ(selectedRows(main), QStringList{"Alle (4 Bücher)"});

    // Row numbers outside the list give false instead of reaching for an item that does not exist.
    EXPECT_FALSE(main.fibuch("Lob", -1));
    EXPECT_FALSE(main.fibuch("Lob", 99));
}

TEST(BuchListBox, EmptyLibraryAndAStoredNameWithoutRow) {
    // A stored name without a row selects nothing, not even the all row, and every song passes.
    // Building the list must not wipe the stored name.
    App().auswahlbuecher = {"Verschwunden"};
    myBuchListBox list;
    ASSERT_EQ(list.topLevelItemCount(), 1);
    EXPECT_EQ(list.topLevelItem(0)->text(0), "Alle (0 Bücher)");
    EXPECT_TRUE(selectedRows(list).isEmpty());
    EXPECT_TRUE(list.folieinbuch(*song({"X"})));
    EXPECT_EQ(App().auswahlbuecher, QStringList{"Verschwunden"});
}

TEST(KategorienListBox, CategoriesCombineWithOrAndTheTextTestSearchesInside) {
    App().kategorien.insert("Advent", 2);
    App().kategorien.insert("Adventslied", 1);
    // The value 0 does not keep "weg" out of the list: it has a row and is counted in the "3
    // Kategorien".
    App().kategorien.insert("weg", 0);
    // The stored name is written in lower case and still finds the row "Advent".
    App().auswahlkategorien = {"advent"};
    myKategorienListBox list;
    list.resize(200, 300);
    list.show();
    EXPECT_EQ(list.topLevelItem(0)->text(0), "Alle (3 Kategorien)");
    EXPECT_EQ(list.topLevelItem(0)->text(1), "all");
    EXPECT_EQ(selectedRows(list), QStringList{"Advent"});
    const auto longer = song({}, {"Adventslied"});
    // "Adventslied" contains "Advent" but is a different category, so the whole-name test refuses
    // it and the text test accepts it. An empty text contains no name and fails.
    EXPECT_FALSE(list.folieinkategorie(*longer));
    EXPECT_TRUE(list.folieInKategorie(longer->gibKategorien()));
    EXPECT_FALSE(list.folieInKategorie(""));

    QSignalSpy changes(&list, &FilterListBox::Change);
    clickRow(list, 3, Qt::ControlModifier); // weg
    EXPECT_EQ(changes.count(), 1);
    // The store is rewritten from the rows, so "advent" has now become "Advent".
    EXPECT_EQ(App().auswahlkategorien, (QStringList{"Advent", "weg"}));
    // One of the selected categories is enough: this song has "weg" and lacks "Advent".
    EXPECT_TRUE(list.folieinkategorie(*song({}, {"weg"})));
    EXPECT_FALSE(list.folieinkategorie(*song({}, {"anders"})));
    EXPECT_FALSE(list.folieinkategorie(*song({})));

    // Clearing the selection from code empties the store too. With nothing selected every song
    // passes, and the next aktua() brings the all row back.
    list.clearSelection();
    EXPECT_TRUE(App().auswahlkategorien.isEmpty());
    EXPECT_TRUE(list.folieinkategorie(*song({})));
    list.aktua();
    EXPECT_EQ(selectedRows(list), QStringList{"Alle (3 Kategorien)"});
}

// Every list of books and categories follows the library when it gains a name, as a SongSelect
// import with new themes does, without waiting for a rebuild of the song list; the user's
// selection stays.
TEST(KategorienListBox, EveryListFollowsTheLibraryWhenItGainsANameKeepingTheSelection) {
    App().kategorieappend("Lob", 1);
    App().buchappend("EG");
    // Two lists of the same kind are open at once, to show that the update reaches both and not
    // just the one the user clicked in.
    myKategorienListBox main;
    myKategorienListBox chooser;
    myBuchListBox books;
    ASSERT_EQ(main.topLevelItem(0)->text(0), "Alle (1 Kategorien)");
    main.resize(200, 300);
    main.show();
    clickRow(main, 1);
    ASSERT_EQ(selectedRows(main), QStringList{"Lob"});

    for (const char* theme : {"Neuland", "Advent", "Ganzneu"})
        App().kategorieappend(theme, 1);
    App().buchappend("Gotteslob");
    // No aktua() is called here. The lists catch up a little later by themselves, hence the
    // waiting checks.
    for (const myKategorienListBox* list : {&main, &chooser})
        EXPECT_SOON(list->topLevelItem(0)->text(0) == "Alle (4 Kategorien)");
    // Three rows are the all row, "EG" and "Gotteslob".
    EXPECT_SOON(books.topLevelItemCount() == 3);
    EXPECT_EQ(selectedRows(main), QStringList{"Lob"});
    EXPECT_TRUE(App().kategorieaktua) << "the main window's rebuild still clears the flag";
}

} // namespace
