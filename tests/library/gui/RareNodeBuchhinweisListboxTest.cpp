/*
 * Checks that fillBuchhinweisListbox() replaces the rows of a list with a song's books and
 * numbers.
 */
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "library/cRareNode.h"
#include "library/gui/RareNodeBuchhinweisListbox.h"

namespace {

TEST(RareNodeBuchhinweisListbox, ShowsBookRowsWithTheNoBookPlaceholder) {
    QTreeWidget list;
    list.setColumnCount(2);
    // This leftover row has to disappear. A song without any book rows still gets one row, the
    // placeholder.
    new QTreeWidgetItem(&list, QStringList{"alt", "1"});
    cRareNode entry{QString()};
    fillBuchhinweisListbox(entry, list);
    ASSERT_EQ(list.topLevelItemCount(), 1);
    EXPECT_EQ(list.topLevelItem(0)->text(0), "** Kein Buch **");

    cRareNode::Data data;
    data.buchhinweis = {{"EG", "331", {}}, {"", "", {}}, {"", "7", {}}};
    fillBuchhinweisListbox(cRareNode(std::move(data)), list);
    ASSERT_EQ(list.topLevelItemCount(), 3);
    EXPECT_EQ(list.topLevelItem(0)->text(1), "331");
    EXPECT_EQ(list.topLevelItem(1)->text(0), "** Kein Buch **");
    // A number without a name keeps its empty name, as the placeholder needs both to be empty.
    EXPECT_EQ(list.topLevelItem(2)->text(0), "");
    EXPECT_EQ(list.topLevelItem(2)->text(1), "7");
}

} // namespace
