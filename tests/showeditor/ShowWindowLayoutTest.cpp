#include <gtest/gtest.h>

#include "showeditor/ShowWindowLayout.h"

namespace {

struct LayoutCase {
    int width, height, listTop;
    QRect list;
    QRect preview;
};

} // namespace

// The window's controls for the created size, the minimum size, a wide and a tall window, and
// the smallest window with the toolbar in its first display mode.
TEST(ShowWindowLayout, PlacesListAndPreview) {
    const QList<LayoutCase> cases = {
        {623, 550, 56, {0, 56, 361, 185}, {13, 286, 335, 251}},
        {623, 549, 56, {0, 56, 361, 184}, {13, 285, 335, 251}},
        {492, 318, 56, {0, 56, 230, 87}, {37, 188, 156, 117}},
        {1001, 550, 56, {0, 56, 739, 87}, {137, 188, 465, 349}},
        {623, 900, 56, {0, 56, 361, 535}, {13, 636, 335, 251}},
        {492, 275, 55, {0, 55, 230, 87}, {65, 187, 100, 75}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        const ShowWindowLayout::Geometry g = ShowWindowLayout::layout(c.width, c.height, c.listTop);
        EXPECT_EQ(g.list, c.list);
        EXPECT_EQ(g.preview, c.preview);
        // 13 pixels above the bottom edge, 4:3 within a rounding pixel.
        EXPECT_EQ(g.preview.bottom() + 1, c.height - 13);
        EXPECT_LE(std::abs(g.preview.width() * 3 - g.preview.height() * 4), 4);
        EXPECT_EQ(g.hintLabelTop, g.list.bottom() + 1 + 13);
        EXPECT_EQ(g.hintField.top(), g.hintLabelTop - 1);
    }
    EXPECT_EQ(ShowWindowLayout::layout(623, 550, 56).hintField, QRect(92, 253, 243, 22));
}

TEST(ShowWindowLayout, NumbersTitlesAmongTheOpenWindows) {
    struct Case {
        QString text;
        QStringList titles;
        QString expected;
    };
    const QList<Case> cases = {
        {"Gottesdienst", {}, "Gottesdienst"},
        {"Gottesdienst", {"Gottesdienst"}, "Gottesdienst [2]"},
        {"Gottesdienst", {"Gottesdienst", "Gottesdienst [2]"}, "Gottesdienst [3]"},
        // A freed number is taken again.
        {"Gottesdienst", {"Gottesdienst", "Gottesdienst [3]"}, "Gottesdienst [2]"},
        {"Gottesdienst", {"GOTTESDIENST"}, "Gottesdienst [2]"},
        {"", {}, "Neue Show"},
        {"", {"Neue Show"}, "Neue Show [2]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.titles.join('|').toStdString());
        EXPECT_EQ(ShowWindowLayout::numberedTitle(c.text, c.titles), c.expected);
    }
}
