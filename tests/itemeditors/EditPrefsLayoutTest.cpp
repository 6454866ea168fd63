/*
 * Checks the arithmetic behind the preferences pane without creating a widget: which row stands
 * for a number, where stacked sections lie, how far the pane scrolls and how numbers are written.
 * The functions take plain values and return plain results, so each test is a set of worked
 * numbers. The expected positions depend on each other, so a changed header height or gap shifts
 * several of them.
 */
#include <gtest/gtest.h>

#include "itemeditors/EditPrefsLayout.h"

using namespace EditPrefsLayout;

namespace {

const QStringList kThickness = QString("1|2|3|4|5|6|7|8|9|10|12|14|16|18|20|25|30").split('|');
const QStringList kThicknessNone =
    QString("0 - keine|1|2|3|4|5|6|7|8|9|10|12|14|16|18|20|25|30").split('|');

// A row counts by its leading number, so "0 - keine" is 0. 11 lies between 10 and 12 and takes 10;
// a value below the first row takes the first row.
TEST(EditPrefsLayout, SelValueTakesTheLargestRowNotAboveTheValue) {
    struct Case {
        const QStringList* rows;
        int value;
        QString expected;
    } cases[] = {
        {&kThickness, 11, "10"},
        {&kThickness, 13, "12"},
        {&kThickness, 0, "1"},
        {&kThickness, -3, "1"},
        {&kThickness, 40, "30"},
        {&kThickness, 30, "30"},
        {&kThickness, 16, "16"},
        {&kThicknessNone, 0, "0 - keine"},
        {&kThicknessNone, -1, "0 - keine"},
        {&kThicknessNone, 24, "20"},
    };
    for (const Case& c : cases) {
        const int row = selValueRow(*c.rows, c.value);
        ASSERT_GE(row, 0) << c.value;
        EXPECT_EQ(c.rows->at(row), c.expected) << c.value;
    }
    // Without rows there is nothing to select, hence -1; a single row is taken for whatever value.
    EXPECT_EQ(selValueRow({}, 5), -1);
    for (int v : {-5, 3, 99})
        EXPECT_EQ(selValueRow({"7"}, v), 0) << v;
    // Equal values: the first of them.
    EXPECT_EQ(selValueRow({"1", "2", "2 again", "3"}, 2), 1);
}

TEST(EditPrefsLayout, SectionsStackBelowEachOtherAndIgnoreTheScrollOffsetInTheirHeight) {
    // Show item (184) above the presentation (222), a hidden section between them.
    const QList<Section> sections = {{true, true, 184}, {false, true, 500}, {true, true, 222}};
    Stack s = stack(sections, 0);
    // The body starts 20 below its header, and a visible section takes 23 plus its body height: 2
    // + 23 + 184 = 209 for the next header. The hidden section adds nothing, so the height is 23 +
    // 184 + 23 + 222 = 452.
    EXPECT_EQ(s.sections[0].headerTop, 2);
    EXPECT_EQ(s.sections[0].bodyTop, 22);
    EXPECT_FALSE(s.sections[1].bodyVisible);
    EXPECT_EQ(s.sections[2].headerTop, 209);
    EXPECT_EQ(s.sections[2].bodyTop, 229);
    EXPECT_EQ(s.contentheight, 452);

    s = stack(sections, 100);
    EXPECT_EQ(s.sections[0].headerTop, -98);
    EXPECT_EQ(s.sections[2].bodyTop, 129);
    EXPECT_EQ(s.contentheight, 452);

    // Collapsed: the body is hidden and the next section moves up by its height.
    s = stack({{true, false, 184}, {true, true, 222}}, 0);
    EXPECT_FALSE(s.sections[0].bodyVisible);
    EXPECT_TRUE(s.sections[1].bodyVisible);
    EXPECT_EQ(s.sections[1].headerTop, 25);
    EXPECT_EQ(s.contentheight, 23 + 23 + 222);
}

TEST(EditPrefsLayout, ScrollRangeNeverGoesBelowZero) {
    EXPECT_EQ(scrollRange(245, 494).maximum, 0);
    // The page step is the view height less 20 (494 - 20 = 474), the maximum the content less the
    // view (900 - 494 = 406).
    EXPECT_EQ(scrollRange(245, 494).pageStep, 474);
    EXPECT_EQ(scrollRange(900, 494).maximum, 406);
    EXPECT_EQ(scrollRange(0, 20).pageStep, 0);
}

// A 0 in the pattern forces a digit, a # shows one only if needed, so 0 becomes ".000" and 2 under
// "#.##" loses even its point. A value that rounds to zero also loses its minus sign.
TEST(EditPrefsLayout, NumberPatterns) {
    struct Case {
        double value;
        const char* pattern;
        const char* expected;
    } cases[] = {
        {12.5, "-###.#00", "12.500"},
        {-0.25, "-###.#00", "-.250"},
        {0, "-###.#00", ".000"},
        {100, "-###.#00", "100.000"},
        {33.33349, "-###.#00", "33.333"},
        {-12.0004, "-###.#00", "-12.000"},
        {-0.0001, "-###.#00", ".000"},
        {1.5, "#.##", "1.5"},
        {2, "#.##", "2"},
        {7, "00", "07"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatPattern(c.value, c.pattern), QString(c.expected))
            << c.value << " " << c.pattern;
}

} // namespace
