#include <gtest/gtest.h>

#include <climits>

#include "song/cFolie.h"
#include "songeditor/SongEditorRules.h"

namespace {

using SongEditorRules::CategoryRow;

QString ticks(const QList<CategoryRow>& rows) {
    QStringList out;
    for (const CategoryRow& r : rows)
        out.append((r.ticked ? "[x]" : "[ ]") + r.name);
    return out.join(' ');
}

// The check list is rebuilt when an entry operation fills it and, later, when a category was
// added elsewhere; only the first may tick the song's own categories.
TEST(SongEditorRules, CategoryRowsTickTheSongOnlyWhenAnEntryFillsThem) {
    cFolie song;
    song.kategorien = {"advent", "Ostern"};
    const QStringList dictionary = {"Ostern", "Lob", "Advent", "abend"};

    const auto opened = SongEditorRules::categoryRows(dictionary, &song, {}, true);
    EXPECT_EQ(ticks(opened), "[ ]abend [x]Advent [ ]Lob [x]Ostern");

    // The user unticks "Advent" and ticks "Lob"; then the category manager adds "Weihnachten".
    const QList<CategoryRow> edited = {
        {"abend", false}, {"Advent", false}, {"Lob", true}, {"Ostern", true}};
    const auto rebuilt = SongEditorRules::categoryRows(dictionary + QStringList{"Weihnachten"},
                                                       &song, edited, false);
    EXPECT_EQ(ticks(rebuilt), "[ ]abend [ ]Advent [x]Lob [x]Ostern [ ]Weihnachten");

    // A row listed for the first time in such a rebuild follows the song.
    const auto withNew = SongEditorRules::categoryRows(dictionary, &song, {{"Lob", true}}, false);
    EXPECT_EQ(ticks(withNew), "[ ]abend [x]Advent [x]Lob [x]Ostern");

    // Without a song nothing is ticked but what was.
    EXPECT_EQ(ticks(SongEditorRules::categoryRows({"b", "A"}, nullptr, {{"b", true}}, true)),
              "[ ]A [x]b");
}

TEST(SongEditorRules, LanguageRowsSelectTheWantedLanguageInAnyCase) {
    const QStringList languages = {"Deutsch", "Englisch", "Latein"};
    const struct {
        QStringList languages;
        QString wanted;
        int selected;
    } cases[] = {
        {languages, "englisch", 1},
        {languages, "Deutsch", 0},
        {languages, "Klingonisch", 0},
        {languages, "", 0},
        {{"Deutsch", "DEUTSCH"}, "deutsch", 1}, // the last equal row wins
        {{}, "Deutsch", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wanted.toStdString());
        const auto rows = SongEditorRules::languageRows(c.languages, c.wanted);
        EXPECT_EQ(rows.rows, c.languages + QStringList{"Andere..."});
        EXPECT_EQ(rows.selected, c.selected);
    }
}

TEST(SongEditorRules, LinkTextsSplitTheInformationAtTheFirstLessThan) {
    const struct {
        QString info;
        QString onOpen;
        QString onDrop;
    } cases[] = {
        {"A/B<Deutsch", "A/B; Deutsch", "A/B"},
        {"<Deutsch", "; Deutsch", ""},
        {"A<b<Deutsch", "A; b", "A"},
        {"A/B<", "A/B; ", "A/B"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.info.toStdString());
        EXPECT_EQ(SongEditorRules::linkTextOnOpen(c.info), c.onOpen);
        EXPECT_EQ(SongEditorRules::linkTextOnDrop(c.info), c.onDrop);
    }
}

TEST(SongEditorRules, PageKeysSwitchTabsWithWrapping) {
    const struct {
        int current;
        int key;
        int next;
    } cases[] = {
        {0, 12, 1}, {1, 12, 2}, {2, 12, 0}, {0, 11, 2}, {2, 11, 1}, {1, 'a', -1}, {1, 13, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " " << c.key);
        EXPECT_EQ(SongEditorRules::tabAfterKey(c.current, 3, c.key), c.next);
    }
    EXPECT_EQ(SongEditorRules::tabAfterKey(0, 0, 12), -1);
}

TEST(SongEditorRules, ChooserBooksFollowTheBookListExceptTheLonePlaceholder) {
    const QString kein = cFolie::keinBuch;
    EXPECT_EQ(SongEditorRules::chooserBooks({kein}), QStringList{});
    EXPECT_EQ(SongEditorRules::chooserBooks({}), QStringList{});
    EXPECT_EQ(SongEditorRules::chooserBooks({"EG", "GL"}), (QStringList{"EG", "GL"}));
    EXPECT_EQ(SongEditorRules::chooserBooks({kein, "EG"}), (QStringList{kein, "EG"}));
}

// Rows A B C D (sort numbers in row order) after one row was dropped elsewhere: the moved row
// ends at the drop row and all count 1..N in the new row order.
TEST(SongEditorRules, SortNumbersAfterAMovePlaceTheRowAtItsDropRow) {
    struct Case {
        int src, to;
        QList<int> numbers; // A B C D
    };
    const QList<Case> cases = {
        {0, 2, {3, 1, 2, 4}}, // B C A D
        {3, 1, {1, 3, 4, 2}}, // A D B C
        {0, 3, {4, 1, 2, 3}}, // B C D A
        {3, 0, {2, 3, 4, 1}}, // D A B C
        {1, 2, {1, 3, 2, 4}}, // A C B D
        {2, 2, {}},           // dropped on its own row
        {4, 1, {}},           // no such row
        {-1, 1, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SongEditorRules::sortNumbersAfterMove(4, c.src, c.to), c.numbers)
            << c.src << " -> " << c.to;
}

// A removed strophe's rows leave the order; rows naming later strophes follow them down.
TEST(SongEditorRules, OrderAfterARemovalDropsItsRowsAndLowersLaterOnes) {
    struct Case {
        QStringList order;
        int removed;
        QStringList after;
    };
    const QList<Case> cases = {
        {{"0", "1", "2", "3", "1"}, 1, {"0", "1", "2"}},
        {{"3", "0", "3"}, 3, {"0"}},
        {{"0", "2"}, 5, {"0", "2"}},
        // Rows are numbers however they were written; one that names no later strophe stays as
        // it was written.
        {{"03", "02", "1"}, 2, {"2", "1"}},
        {{"7"}, 0, {"6"}},
        {{}, 0, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SongEditorRules::orderAfterRemoval(c.order, c.removed), c.after)
            << c.order.join(',').toStdString() << " without " << c.removed;
}

TEST(SongEditorRules, AutomaticKeysClimbAboveTheGreatestNumberAndAvoidTakenOnes) {
    struct Case {
        QStringList keys;
        QString wanted;
        QString key;
    };
    const QList<Case> cases = {
        {{"1", "2", "Ref"}, "", "3"},
        {{"Ref"}, "", "1"},
        {{"2a", "7"}, "", "8"},
        {{}, "", "1"},
        {{"1", "4"}, "", "5"},
        {{"1", "2", "Ref"}, "ref", "3"}, // taken in another case
        {{"1", "2", "Ref"}, "Bridge", "Bridge"},
        {{"1", "2"}, "2", "3"},
        {{"-5", "x"}, "", "1"},
        // Keys count with the number they begin with.
        {{"3b", "4"}, "", "5"},
        {{"12 Ref"}, "", "13"},
        {{"2", "3x", "4"}, "", "5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SongEditorRules::keyForNewStrophe(c.keys, c.wanted), c.key)
            << c.keys.join(',').toStdString() << " / " << c.wanted.toStdString();
}

// A strophe without a key gets its index, unless another strophe has that key already: then
// the automatic key, which no other strophe has either.
TEST(SongEditorRules, KeysForARebuildNeverGiveTwoStrophesOneKey) {
    struct Case {
        QStringList keys;
        QStringList after;
    };
    const QList<Case> cases = {
        {{"", "A", "B", ""}, {"0", "A", "B", "3"}},
        {{"3", "1", "2", ""}, {"3", "1", "2", "4"}},
        {{"", "0"}, {"1", "0"}},
        {{"", "", "1"}, {"0", "2", "1"}},
        {{"", "ref", "REF"}, {"0", "ref", "REF"}}, // only empty keys are filled
    };
    for (const Case& c : cases)
        EXPECT_EQ(SongEditorRules::keysForRebuild(c.keys), c.after)
            << c.keys.join(',').toStdString();
}

TEST(SongEditorRules, LeadingNumberOfKeysAndOrderRows) {
    const QList<std::pair<QString, int>> cases = {
        {"3", 3},   {"03", 3}, {" 12b", 12},
        {"Ref", 0}, {"", 0},   {"-1", -1},
        {"2.5", 2}, {"+4", 4}, {"99999999999999", INT_MAX},
    };
    for (const auto& [text, number] : cases)
        EXPECT_EQ(SongEditorRules::leadingNumber(text), number) << text.toStdString();
}

// Keys in strophe-list order, then the order built from them.
TEST(SongEditorRules, AutomaticOrderRepeatsTheRefrainsAfterEachVerseGroup) {
    const QList<std::pair<QStringList, QStringList>> cases = {
        {{"1", "2", "3", "Ref"}, {"1", "Ref", "2", "Ref", "3", "Ref"}},
        {{"Ref", "1", "2"}, {"Ref", "1", "Ref", "2", "Ref"}},
        {{"1", "2", "R1", "R2"}, {"1", "R1", "R2", "2", "R1", "R2"}},
        {{"1a", "1b", "2", "Chorus"}, {"1a", "1b", "Chorus", "2", "Chorus"}},
        {{"1", "Bridge", "2", "C"}, {"1", "C", "Bridge", "C", "2", "C"}},
        {{"Intro", "Bridge", "Ref"}, {"Intro", "Bridge", "Ref"}},
        {{"1", "2", "3"}, {"1", "2", "3"}},
        {{"Ref", "Coda"}, {"Ref", "Coda"}},
        {{"1", "Ref", "2"}, {"1", "Ref", "2", "Ref"}},
        {{"V1", "V2", "r"}, {"V1", "V2", "r"}},
        {{}, {}},
    };
    for (const auto& [keys, order] : cases)
        EXPECT_EQ(SongEditorRules::automaticOrder(keys), order) << keys.join(',').toStdString();
}

TEST(SongEditorRules, TitleProposalDropsChimThenPptOnceEach) {
    const QList<std::pair<QString, QString>> cases = {
        {"Lied.ppt.chim", "Lied"},
        {"Lied.PPT", "Lied"},
        {"Lied.chim.ppt", "Lied.chim"},
        {".chim", ""},
        {"Lied", "Lied"},
        {"Lied.CHIM", "Lied"},
        {"Lied.ppt.ppt", "Lied.ppt"},
        {"Lied.chim.chim", "Lied.chim"},
    };
    for (const auto& [name, title] : cases)
        EXPECT_EQ(SongEditorRules::titleProposal(name), title) << name.toStdString();
}

} // namespace
