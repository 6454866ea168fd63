/*
 * Checks that lists made flat keep their rows on one level: a dragged row ends up beside its
 * target, and selection and current row go with it. One table of drops runs against a tree widget
 * and a plain list widget, refilled with A to D before each drop, through overloads that reduce
 * either list to comparable text. Those drags need a window system and are skipped without one.
 * The mapping from a drop point to a gap is also tested on its own, without dragging.
 */
#include <gtest/gtest.h>

#include "support/gui/RealDrag.h"
#include "widgets/FlatDragList.h"
#include "widgets/myListbox.h"

#include <QListWidget>
#include <QTreeWidget>
#include <string>

namespace {

using RealDrag::Spot;

// Where a dragged row lands: dropped onto a row's middle or one of its quarters it goes above
// or below that row by the half it falls on, below the last row it goes to the end. Never into
// a row, and never lost.
struct DropCase {
    // Labels the case in failure messages. The row numbers below count from 0 in the order before
    // the drag, and order is the full expected list after it.
    const char* what;
    int from;
    int onto;
    Spot spot;
    QStringList order;
};

// A middle counts as the lower half. D dropped on the middle of B therefore goes between B and C,
// giving A, B, D, C; A dropped on the middle of C gives B, C, A, D. A row dropped on itself stays
// where it was, whichever part it hits.
const DropCase dropCases[] = {
    {"up onto a middle", 3, 1, Spot::Middle, {"A", "B", "D", "C"}},
    {"up onto a top quarter", 3, 1, Spot::TopQuarter, {"A", "D", "B", "C"}},
    {"up onto a bottom quarter", 3, 1, Spot::BottomQuarter, {"A", "B", "D", "C"}},
    {"down onto a middle", 0, 2, Spot::Middle, {"B", "C", "A", "D"}},
    {"down onto a top quarter", 0, 2, Spot::TopQuarter, {"B", "A", "C", "D"}},
    {"onto the first row's middle", 3, 0, Spot::Middle, {"A", "D", "B", "C"}},
    {"below the last row", 0, 3, Spot::BelowLast, {"B", "C", "D", "A"}},
    {"onto its own middle", 1, 1, Spot::Middle, {"A", "B", "C", "D"}},
    {"onto its own top quarter", 2, 2, Spot::TopQuarter, {"A", "B", "C", "D"}},
    {"onto its own bottom quarter", 0, 0, Spot::BottomQuarter, {"A", "B", "C", "D"}},
};

// Children are listed too, marked with the index of their parent, so a row that wrongly landed
// inside another shows up in the failure output instead of just being absent.
QStringList flatRows(const QTreeWidget& list) {
    QStringList rows;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        rows.append(list.topLevelItem(i)->text(0));
        for (int c = 0; c < list.topLevelItem(i)->childCount(); ++c)
            rows.append(QStringLiteral("(in %1) ").arg(i) +
                        list.topLevelItem(i)->child(c)->text(0));
    }
    return rows;
}

QStringList flatRows(const QListWidget& list) {
    QStringList rows;
    for (int i = 0; i < list.count(); ++i)
        rows.append(list.item(i)->text());
    return rows;
}

// The texts of the selected rows and of the current row, after a drop: the row moved, where it
// landed.
std::string selectedRows(const QStringList& selected, const QString& current) {
    return (selected.join(QLatin1Char(' ')) + QStringLiteral(", current ") + current).toStdString();
}

// Without a current row the text after "current" is empty, so a lost current row fails the
// comparison rather than crashing it.
std::string selectedRows(const QTreeWidget& list) {
    QStringList rows;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        if (list.topLevelItem(i)->isSelected())
            rows.append(list.topLevelItem(i)->text(0));
    return selectedRows(rows, list.currentItem() ? list.currentItem()->text(0) : QString());
}

std::string selectedRows(const QListWidget& list) {
    QStringList rows;
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->isSelected())
            rows.append(list.item(i)->text());
    return selectedRows(rows, list.currentItem() ? list.currentItem()->text() : QString());
}

// Only the two specialisations below have a body, so the list type must be exactly one of them; a
// derived class would leave the call without a definition.
template <typename List> void fill(List& list);
template <> void fill(QTreeWidget& list) {
    list.clear();
    // The constructor appends the item to the list, which owns it from then on and deletes it on
    // clear().
    for (const char* row : {"A", "B", "C", "D"})
        new QTreeWidgetItem(&list, QStringList{QString::fromLatin1(row)});
}
template <> void fill(QListWidget& list) {
    list.clear();
    list.addItems({"A", "B", "C", "D"});
}

template <typename List> void dropEveryCase(List& list, const char* kind) {
    list.setGeometry(100, 100, 200, 200);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    // The rows are filled anew for each case, since every expected order assumes a start of A, B,
    // C, D.
    for (const DropCase& c : dropCases) {
        fill(list);
        // Another row is the selected one when the drag begins.
        list.setCurrentIndex(list.model()->index((c.from + 1) % 4, 0));
        // The text is read before the drag, as the index c.from may name a different row
        // afterwards.
        const QString moved = flatRows(list).value(c.from);
        RealDrag::dragRow(&list, c.from, RealDrag::spot(&list, c.onto, c.spot));
        EXPECT_EQ(flatRows(list), c.order) << kind << ": " << c.what;
        // The row buttons act on the row just moved.
        const std::string expected = selectedRows({moved}, moved);
        // The selection may settle only after the drag has returned, so this check comes first;
        // the equality below then prints both texts if they differ.
        EXPECT_SOON(selectedRows(list) == expected);
        EXPECT_EQ(selectedRows(list), expected) << kind << ": " << c.what;
    }
}

TEST(FlatDragList, ARowDroppedOntoAnotherLandsBesideIt) {
    if (!RealDrag::available())
        GTEST_SKIP() << "a drag needs a window system; run under Xvfb (flat_drag_lists_xvfb)";
    {
        myListbox list;
        list.setHeaderHidden(true);
        FlatDragList::make(&list);
        // The cast makes the template deduce QTreeWidget, for which fill() is specialised, while
        // the object dragged is still a myListbox.
        dropEveryCase(static_cast<QTreeWidget&>(list), "tree list");
    }
    {
        // Rows the window adds or changes later are kept flat as well.
        QTreeWidget list;
        list.setHeaderHidden(true);
        FlatDragList::make(&list);
        fill(list);
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            list.topLevelItem(i)->setFlags(list.topLevelItem(i)->flags() | Qt::ItemIsDropEnabled);
        list.setGeometry(100, 100, 200, 200);
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
        // The loop above has allowed drops onto the rows again, after make() ran. The row must
        // still land beside B and not become its child.
        RealDrag::dragRow(&list, 3, RealDrag::spot(&list, 1, Spot::Middle));
        EXPECT_EQ(flatRows(list), (QStringList{"A", "B", "D", "C"})) << "flags set again";
    }
    {
        QListWidget list;
        FlatDragList::make(&list);
        dropEveryCase(list, "plain list");
    }
}

// Gap n lies above row n, so four rows have gaps 0 to 4. For row 2 the top quarter gives 2, while
// the middle and the bottom quarter give 3; below the last row it is 4.
TEST(FlatDragList, TheGapOfADropIsTheHalfOfTheRowItFallsOn) {
    QTreeWidget list;
    list.setHeaderHidden(true);
    fill(list);
    list.resize(200, 200);
    list.show();
    const struct {
        int row;
        Spot spot;
        int gap;
    } cases[] = {
        {0, Spot::TopQuarter, 0},    {0, Spot::BottomQuarter, 1}, {2, Spot::TopQuarter, 2},
        {2, Spot::BottomQuarter, 3}, {2, Spot::Middle, 3},        {3, Spot::BelowLast, 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FlatDragList::dropGap(&list, RealDrag::spot(&list, c.row, c.spot)), c.gap)
            << c.row << " " << int(c.spot);
}

} // namespace
