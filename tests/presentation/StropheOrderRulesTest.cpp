// The strophe-order dialog's rules without the window: labels, the popup's songs, the drag
// payload, the order the dialog opens with, the moving current-entry mark and the two ways
// out that write the song rare ("OK" and "Standard").

#include <gtest/gtest.h>

#include "presentation/StropheOrderRules.h"
#include "presentation/cPresentation.h"
#include "slides/SongFoilTestSupport.h"

using namespace StropheOrderRules;

namespace {

// Five strophes; the third has no key.
cFoliePtr fiveStrophes(const QList<int>& order = {0, 1, 2, 3, 4}) {
    return makeSong({QStringLiteral("Lied")},
                    {{"1", "eins"}, {"2", "zwei"}, {"", "drei"}, {"4", "vier"}, {"5", "fünf"}},
                    order);
}

// The default of -1 equals no index, so it leaves every row unchecked. The middle field stays
// empty, as the tests using these rows look at entries and marks.
QList<OrderRow> orderRows(const QStringList& entries, int checked = -1) {
    QList<OrderRow> rows;
    for (int i = 0; i < entries.size(); ++i)
        rows.append({entries[i], QString(), i == checked});
    return rows;
}

class Observer final : public csObjectAktuaNotification {
public:
    void objectUpdated(csAktuaNotifier*) override { ++updates; }
    int updates = 0;
};

} // namespace

TEST(StropheOrderLabels, KeysGeneratedKeysAndUnknownEntries) {
    const cFoliePtr song = fiveStrophes();
    // An entry is a strophe index and the label its key, so "0" gives "1". Strophe 2 has no key
    // and shows the generated number 6, although 3 is not in use as a key. Indexes outside 0 to 4
    // give "?!?", while "x" is no number and reads as 0.
    const struct {
        QString entry;
        QString label;
    } cases[] = {
        {"0", "1"}, {"2", "6"}, {"4", "5"}, {"5", "?!?"}, {"7", "?!?"}, {"-1", "?!?"}, {"x", "1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(entryLabel(song.get(), c.entry), c.label) << c.entry.toStdString();
    EXPECT_EQ(entryLabel(nullptr, "0"), "?!?");
    // Asking for a label must not store the generated number: the strophe in the song still has no
    // key afterwards.
    EXPECT_TRUE(song->strophen[2]->key.isEmpty());

    // The generated number skips every number already used as a key.
    song->strophen[0]->key = QStringLiteral("5");
    song->strophen[1]->key = QStringLiteral("6");
    EXPECT_EQ(shownKey(*song, 2), "7");

    const QList<StropheRow> rows = stropheRows(*song);
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[2].key, "7");
    EXPECT_EQ(rows[2].text, "drei");
}

TEST(StropheOrderLabels, StrophesStandInSortNumberOrderWithTiesByNumber) {
    const cFoliePtr song = fiveStrophes();
    // Strophes 1 and 3 share the sort number 1 and keep their own order; then come strophe 2 with
    // 2, strophe 0 with 3 and strophe 4 with 5. That gives 1, 3, 2, 0, 4.
    const int sortnr[] = {3, 1, 2, 1, 5};
    for (int i = 0; i < 5; ++i)
        song->strophen[i]->sortnr = sortnr[i];
    QStringList numbers;
    for (const StropheRow& row : stropheRows(*song))
        numbers << row.number;
    EXPECT_EQ(numbers, QStringList({"1", "3", "2", "0", "4"}));
}

TEST(StropheOrderPopup, EachRowKeepsItsSongsPlace) {
    cSLiedFolie f;
    // The null entry gets no row but still counts as a place: B is the second row and keeps index
    // 2, its position in folien. Using the row number as the index would hit the null entry.
    f.folien = {makeSong({"A"}, {{"1", "a"}}, {0}), nullptr, makeSong({"B"}, {{"1", "b"}}, {0})};
    const QList<SongRow> rows = songRows(f);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].index, 0);
    EXPECT_EQ(rows[1].index, 2);
    EXPECT_EQ(rows[1].name, "B");
}

TEST(StropheOrderDrag, PayloadGivesNumberAndLabel) {
    // The number stands before the first "#" and the label between the first and the second, so
    // "3#a#b" loses its "b". The explicit length of 4 puts a zero byte at the end of "4#x", which
    // must not become part of the label. Text without a leading number reads as strophe 0 with no
    // label.
    const struct {
        QByteArray payload;
        QString number;
        QString label;
    } cases[] = {
        {"3", "3", ""},
        {"3#Ref", "3", "Ref"},
        {"3#a#b", "3", "a"},
        {"12#", "12", ""},
        {QByteArray("4#x\0", 4), "4", "x"},
        {"Ref", "0", ""},
    };
    for (const auto& c : cases) {
        const DroppedStrophe s = readPayload(c.payload);
        EXPECT_EQ(s.number, c.number) << c.payload.toStdString();
        EXPECT_EQ(s.label, c.label) << c.payload.toStdString();
    }
    // A key with "#" arrives cut at its first "#".
    EXPECT_EQ(readPayload(dragPayload("2", "A#B")).label, "A");
}

TEST(StropheOrderOpening, OwnOrderTheDialogStartsWith) {
    // An own order such as 4, 4 survives when userf is set or when the dialog is not opened in
    // show mode. An empty own order is filled with the song's order 2, 0, 1 in either mode.
    const struct {
        bool showmode;
        bool userf;
        QStringList own;
        QStringList opened;
    } cases[] = {
        // During a presentation a rare showing its song's order opens with that order.
        {true, false, {"4", "4"}, {"2", "0", "1"}}, {false, false, {"4", "4"}, {"4", "4"}},
        {true, true, {"4", "4"}, {"4", "4"}},       {false, false, {}, {"2", "0", "1"}},
        {true, true, {}, {"2", "0", "1"}},
    };
    for (const auto& c : cases) {
        cSLiedFolie f(fiveStrophes({2, 0, 1}));
        f.userf = c.userf;
        f.rf->item = c.own;
        seedOrder(f, c.showmode);
        EXPECT_EQ(f.rf->item, c.opened) << c.showmode << c.userf;
        // Seeding fills the order but does not switch the rare over to it; userf is set later, by
        // commit.
        EXPECT_EQ(f.userf, c.userf);
    }

    cSLiedFolie empty; // no song: nothing to copy
    seedOrder(empty, true);
    EXPECT_TRUE(empty.rf->item.isEmpty());
}

TEST(StropheOrderMark, RemovingTheCheckedRowPassesTheMarkOn) {
    const struct {
        int rows;
        int checked;
        int removed;
        int checkedAfter; // -1: none
    } cases[] = {
        {5, 2, 2, 2}, // the new third row
        {5, 4, 4, 3}, // the new last row
        {5, 2, 0, 1}, // an unchecked row: the mark stays on its entry
        {1, 0, 0, -1}, {3, -1, 1, -1},
    };
    for (const auto& c : cases) {
        QStringList entries;
        for (int i = 0; i < c.rows; ++i)
            entries << QString::number(i);
        QList<OrderRow> rows = orderRows(entries, c.checked);
        removeRow(rows, c.removed);
        EXPECT_EQ(rows.size(), c.rows - 1);
        EXPECT_EQ(lastChecked(rows), c.checkedAfter) << c.rows << c.checked << c.removed;
        // Counting the marks catches a second checked row, which lastChecked alone would hide
        // because it reports just the last one.
        int checks = 0;
        for (const OrderRow& r : rows)
            checks += r.checked;
        EXPECT_EQ(checks, c.checkedAfter < 0 ? 0 : 1);
    }

    QList<OrderRow> rows = orderRows({"0", "1", "2"}, 0);
    // With rows 0 and 2 both checked the later one counts. checkOnly then has to clear both of
    // them and not just the last.
    rows[2].checked = true;
    EXPECT_EQ(lastChecked(rows), 2);
    checkOnly(rows, 1);
    EXPECT_EQ(lastChecked(rows), 1);
    EXPECT_FALSE(rows[0].checked);
}

class StropheOrderWriting : public ::testing::Test {
protected:
    // The item written to is not one of the show's two. Whether the presentation stands on it is
    // decided by comparing the presentation's index with the 1 given in target, so updateSiNr
    // alone moves a case on or off the item.
    StropheOrderWriting() {
        for (int i = 0; i < 2; ++i)
            show->items_append(std::make_shared<cShowItem>());
        item->objects.append(rare);
        item->AktuaNotificationAdd(&observer);
        pres->updateSiNr(1);
        pres->setRareNr(3);
    }
    Target target(bool showAktuell = true) {
        return {rare.get(), item.get(), pres.get(), 1, showAktuell};
    }

    cShowPtr show = std::make_shared<cShow>();
    cPresentationPtr pres = std::make_shared<cPresentation>(show);
    cSLiedFoliePtr rare = std::make_shared<cSLiedFolie>(fiveStrophes({0, 2, 1, 2}));
    cShowItemPtr item = std::make_shared<cShowItem>();
    Observer observer;
};

TEST_F(StropheOrderWriting, CommitStoresTheRowsAndMovesToTheLastCheckedRow) {
    // Each case starts at rare 3. Rows 1 and 2 checked lead to 2, a filled order without a check
    // leads to 0, and an empty order leaves 3. Entries that name no strophe, such as "7" or "-1",
    // are stored unchanged.
    const struct {
        QStringList entries;
        QList<int> checked;
        bool showAktuell;
        qint32 presentationItem;
        qint32 rareAfter;
    } cases[] = {
        {{"7"}, {}, true, 1, 0},
        {{"-1"}, {}, true, 1, 0},
        {{"0", "1", "2", "3"}, {1, 2}, true, 1, 2},
        {{"0", "1", "2"}, {}, true, 1, 0},
        {{}, {}, true, 1, 3},
        {{"0", "1", "2"}, {2}, true, 0, 3},  // the presentation moved on: only stored
        {{"0", "1", "2"}, {2}, false, 1, 3}, // not current at opening
    };
    for (const auto& c : cases) {
        rare->userf = false;
        pres->updateSiNr(c.presentationItem);
        pres->setRareNr(3);
        QList<OrderRow> rows = orderRows(c.entries);
        for (int i : c.checked)
            rows[i].checked = true;
        const int before = observer.updates;
        commit(target(c.showAktuell), rows);
        EXPECT_EQ(rare->rf->item, c.entries);
        EXPECT_TRUE(rare->userf);
        EXPECT_EQ(pres->rareNr(), c.rareAfter) << c.entries.join(',').toStdString();
        // The item reports one change for each commit, also when the presentation stands elsewhere
        // and its rare does not move.
        EXPECT_EQ(observer.updates, before + 1);
    }
}

TEST_F(StropheOrderWriting, StandardFindsTheCheckedStropheInTheSongsOrder) {
    // The song's order is 0, 2, 1, 2.
    const struct {
        // The checked row's entry is looked up in the song's order: "2" first stands at place 1.
        // With nothing checked the expected place 2 is where "1", the first row's entry, stands.
        // "4" does not occur there, so the rare stays at 3.
        QStringList entries;
        int checked;
        qint32 presentationItem;
        qint32 rareAfter;
    } cases[] = {
        {{"1", "2"}, 1, 1, 1},                         // first occurrence of strophe 2
        {{"1", "2"}, -1, 1, 2}, {{"4", "2"}, 0, 1, 3}, // not in the song's order: stays
        {{"1", "2"}, 1, 0, 3},                         // the presentation stands elsewhere
        {{}, -1, 1, 3},
    };
    for (const auto& c : cases) {
        rare->userf = true;
        rare->rf->item = {"3", "3"};
        pres->updateSiNr(c.presentationItem);
        pres->setRareNr(3);
        const int before = observer.updates;
        // The target says that the item was not current at opening, and the rare still moves when
        // the presentation stands on item 1. In commit the same flag prevents the move.
        standard(target(false), orderRows(c.entries, c.checked));
        EXPECT_FALSE(rare->userf);
        // Only userf is cleared; the own order stays stored in the rare.
        EXPECT_EQ(rare->rf->item, QStringList({"3", "3"}));
        EXPECT_EQ(pres->rareNr(), c.rareAfter) << c.entries.join(',').toStdString();
        EXPECT_EQ(observer.updates, before + 1);
    }
}
