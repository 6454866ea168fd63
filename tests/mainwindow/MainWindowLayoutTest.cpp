#include <QList>
#include <gtest/gtest.h>

#include "mainwindow/MainWindowLayout.h"

namespace {

TEST(MainWindowLayout, PlacesTheControlsForEverySizeAndState) {
    struct Case {
        int W, H;
        bool shown;
        int filterWidth, kategorienLeft;
        int songListHeight, searchTop, efSucheTop;
        int infoListTop, infoWidth, verknLeft, buchLeft;
        int fileRowTop, attentionTop;
    };
    const QList<Case> cases = {
        // The design size with the area shown: the information lists a pixel narrower.
        {502, 395, true, 248, 254, 129, 261, 260, 309, 147, 176, 334, 283, 288},
        // The minimum width: filter lists 227, information lists 133.
        {460, 395, true, 227, 233, 129, 261, 260, 309, 133, 162, 306, 283, 288},
        {461, 500, true, 227, 233, 234, 366, 365, 414, 134, 163, 308, 388, 393},
        // Hidden: the song list ends 28 px above the bottom, the area below the window.
        {502, 285, false, 248, 254, 129, 261, 260, 287, 148, 177, 335, 314, 319},
        {460, 400, false, 227, 233, 244, 376, 375, 402, 148, 177, 335, 429, 434},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.W << "x" << c.H << (c.shown ? " shown" : " hidden"));
        MainWindowLayout l = MainWindowLayout::design();
        l.place(c.W, c.H, c.shown);
        EXPECT_EQ(l.lbBuecher.width(), c.filterWidth);
        EXPECT_EQ(l.lbBuecher.left(), 0);
        EXPECT_EQ(l.lbKategorien.width(), c.filterWidth);
        EXPECT_EQ(l.lbKategorien.left(), c.kategorienLeft);
        EXPECT_EQ(l.lbFolien.top(), 129) << "the top is the separator's business";
        EXPECT_EQ(l.lbFolien.height(), c.songListHeight);
        EXPECT_EQ(l.dtInfo.top(), c.searchTop);
        EXPECT_EQ(l.stInfo.top(), c.searchTop);
        EXPECT_EQ(l.stSuche.top(), c.searchTop);
        EXPECT_EQ(l.efSuche.top(), c.efSucheTop);
        for (const QRect& r : {l.lbTitel, l.lbVerknFolien, l.lbBuch}) {
            EXPECT_EQ(r.top(), c.infoListTop);
            EXPECT_EQ(r.width(), c.infoWidth);
        }
        EXPECT_EQ(l.lbTitel.left(), 18);
        EXPECT_EQ(l.lbVerknFolien.left(), c.verknLeft);
        EXPECT_EQ(l.lbBuch.left(), c.buchLeft);
        for (const QRect& r : {l.stTFilename, l.stFilename, l.stCountRare})
            EXPECT_EQ(r.top(), c.fileRowTop);
        EXPECT_EQ(l.cvAttention.top(), c.attentionTop);
        if (!c.shown) {
            EXPECT_GE(l.lbTitel.top(), c.H) << "the hidden area lies below the window";
        }
    }
}

TEST(MainWindowLayout, LocksCarryControlsAlongWithTheWindowsEdges) {
    MainWindowLayout l = MainWindowLayout::design();
    l.followLocks({502, 395}, {600, 420});
    EXPECT_EQ(l.lbFolien.width(), 600);
    EXPECT_EQ(l.cvSep.width(), 600);
    EXPECT_EQ(l.stFilename.width(), 383);
    EXPECT_EQ(l.efSuche.left(), 479);
    EXPECT_EQ(l.stSuche.right() + 1, 476);
    EXPECT_EQ(l.stCountRare.left(), 479);
    EXPECT_EQ(l.stCountRare.top(), 310);
    EXPECT_EQ(l.lbTitel, MainWindowLayout::design().lbTitel) << "locked left only";
}

TEST(MainWindowLayout, SeparatorDragStopsAtTopAndAtTheSongListsFloor) {
    struct Case {
        int sepTop, songListHeight, dy, moved;
    };
    const QList<Case> cases = {
        {122, 126, 0, 0},
        {122, 126, -20, -20},
        {122, 126, -48, -48}, // top 74 exactly
        {122, 126, -49, -48},
        {80, 300, -100, -6},
        {122, 126, 10, 10},
        {122, 126, 11, 10}, // the song list keeps 116
        {122, 126, 500, 10},
        {122, 116, 1, 0},
        {74, 116, -1, 0},
        // Only the first limit applies: a top already above 74 is pulled down to it.
        {60, 100, 5, 14},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MainWindowLayout::clampSeparatorDrag(c.sepTop, c.songListHeight, c.dy), c.moved)
            << c.sepTop << " " << c.songListHeight << " " << c.dy;
}

TEST(MainWindowLayout, DraggedSeparatorEndsTheFilterListsAndKeepsTheSongListsBottom) {
    MainWindowLayout l = MainWindowLayout::design();
    l.open(122, 395, true);
    const int bottom = l.lbFolien.bottom();
    EXPECT_EQ(l.dragSeparator(-100), -48);
    EXPECT_EQ(l.cvSep.top(), 74);
    EXPECT_EQ(l.lbBuecher.height(), 17);
    EXPECT_EQ(l.lbKategorien.height(), 17);
    EXPECT_EQ(l.lbFolien.top(), 80);
    EXPECT_EQ(l.lbFolien.bottom(), bottom);
    EXPECT_EQ(l.dragSeparator(1000), 58);
    EXPECT_EQ(l.lbFolien.height(), 116);
    EXPECT_EQ(l.cvSep.top(), 132);
    EXPECT_EQ(l.lbFolien.bottom(), bottom);
    EXPECT_EQ(MainWindowLayout::minimumHeight(132, true), 392);
    EXPECT_EQ(MainWindowLayout::minimumHeight(132, false), 282);
}

TEST(MainWindowLayout, OpeningRaisesALowSeparatorAndFitsTheListsToIt) {
    struct Case {
        int remembered, H;
        bool shown;
        int sepTop, filterHeight, songListTop, songListHeight, verknTop;
    };
    const QList<Case> cases = {
        {70, 395, true, 74, 17, 80, 126, 309},
        {73, 300, false, 74, 17, 80, 192, 307},
        {100, 505, true, 100, 43, 106, 126, 419},
        {200, 395, false, 200, 143, 206, 161, 307},
    };
    for (const Case& c : cases) {
        MainWindowLayout l = MainWindowLayout::design();
        l.open(c.remembered, c.H, c.shown);
        EXPECT_EQ(l.cvSep.top(), c.sepTop);
        EXPECT_EQ(l.lbBuecher.height(), c.filterHeight);
        EXPECT_EQ(l.lbKategorien.height(), c.filterHeight);
        EXPECT_EQ(l.lbBuecher.bottom() + 1, l.cvSep.top());
        EXPECT_EQ(l.lbFolien.top(), c.songListTop);
        EXPECT_EQ(l.lbFolien.height(), c.songListHeight);
        EXPECT_EQ(l.lbVerknFolien.top(), c.verknTop);
    }
}

} // namespace

#include "library/SearchFieldKeys.h"

namespace {

TEST(SearchFieldKeys, RoutedKeysEditTheSearchText) {
    struct Case {
        SearchFieldState before;
        int code;
        bool taken;
        SearchFieldState after;
    };
    const QList<Case> cases = {
        {{"", 0, 0}, 'a', true, {"a", 1, 0}},
        {{"ab", 2, 0}, 'c', true, {"abc", 3, 0}},
        {{"abc", 0, 3}, 'd', true, {"d", 1, 0}}, // after the pause the text is selected
        {{"abc", 1, 0}, 'x', true, {"axbc", 2, 0}},
        {{"abc", 1, 1}, ' ', true, {"a c", 2, 0}},
        {{"abc", 0, 0}, '~', true, {"~abc", 1, 0}},
        // Backspace: the selection, else the last character, wherever the insertion point is.
        {{"abcd", 1, 2}, 8, true, {"ad", 2, 0}},
        {{"abcd", 1, 0}, 8, true, {"abc", 3, 0}},
        {{"", 0, 0}, 8, true, {"", 0, 0}},
        {{"abc", 1, 1}, 127, true, {"", 0, 0}},
        {{"abc", 3, 0}, 13, false, {"abc", 3, 0}},
        {{"abc", 3, 0}, 9, false, {"abc", 3, 0}},
        // A German user types umlauts and ß as any other letter.
        {{"Gr", 2, 0}, 0xF6, true, {"Grö", 3, 0}},
        {{"Grö", 3, 0}, 0xDF, true, {"Größ", 4, 0}},
        {{"abc", 1, 1}, 0xC4, true, {"aÄc", 2, 0}},
        {{"abc", 3, 0}, 0x20AC, true, {"abc€", 4, 0}},
        {{"abc", 3, 0}, 31, false, {"abc", 3, 0}},
        {{"abc", 3, 0}, 0x85, false, {"abc", 3, 0}}, // a control character beyond 127
    };
    for (const Case& c : cases) {
        SearchFieldState field = c.before;
        EXPECT_EQ(routeKeyIntoSearch(field, c.code), c.taken) << c.code;
        EXPECT_EQ(field.text, c.after.text) << c.before.text.toStdString() << " " << c.code;
        EXPECT_EQ(field.selStart, c.after.selStart) << c.code;
        EXPECT_EQ(field.selLength, c.after.selLength) << c.code;
    }
}

// The song chooser's search field: Up and Down step through the song list while there is a
// row to go to; otherwise the key stays with the field.
TEST(SearchFieldArrows, StepThroughTheListOrLeaveTheKeyToTheField) {
    const struct {
        int code, selected, rows, row;
    } cases[] = {
        {31, -1, 5, 0}, // Down with nothing selected: the first row
        {31, 2, 5, 3},   {30, 2, 5, 1},  {30, 1, 5, 0},  {30, 0, 5, -1}, // Up on the first row
        {31, 4, 5, -1},                                                  // Down on the last row
        {30, -1, 5, -1},                                                 // Up with nothing selected
        {31, -1, 1, -1}, // one row only: both arrows stay with the field
        {30, 0, 1, -1},  {31, 0, 0, -1}, {32, 0, 5, -1}, {13, 1, 5, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(searchFieldArrowRow(c.code, c.selected, c.rows), c.row)
            << c.code << " on row " << c.selected << " of " << c.rows;
}

} // namespace
