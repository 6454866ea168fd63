/*
 * Checks that fillBuchhinweisListbox rebuilds the list from the song's books, name and number per
 * row, with a placeholder for an empty name and for a song without books.
 */
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "song/cFolie.h"
#include "song/gui/BuchhinweisListbox.h"

namespace {

TEST(BuchhinweisListbox, ShowsEntriesAndThePlaceholderForNoBook) {
    QTreeWidget list;
    list.setColumnCount(2);
    // A leftover row; the count of two below proves that filling removes it.
    new QTreeWidgetItem(&list, QStringList{"alt"});
    cFolie song;
    song.buchhinweis = {{"Gotteslob", "249", "<x/>"}, {"", "", ""}};
    fillBuchhinweisListbox(song, list);
    ASSERT_EQ(list.topLevelItemCount(), 2);
    EXPECT_EQ(list.topLevelItem(0)->text(0), "Gotteslob");
    EXPECT_EQ(list.topLevelItem(0)->text(1), "249");
    EXPECT_EQ(list.topLevelItem(1)->text(0), "** Kein Buch **");
    EXPECT_EQ(list.topLevelItem(1)->text(1), "");

    song.buchhinweis.clear();
    fillBuchhinweisListbox(song, list);
    ASSERT_EQ(list.topLevelItemCount(), 1);
    EXPECT_EQ(list.topLevelItem(0)->text(0), "** Kein Buch **");
}

} // namespace
