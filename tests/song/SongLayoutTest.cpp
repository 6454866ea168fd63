#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

#include "SongTestHelpers.h"
#include "song/ContentBox.h"
#include "song/FontTextMeasurer.h"
#include "song/TextMeasurer.h"
#include "song/cFolie.h"
#include "song/csLiedfolienLayout.h"
#include "support/TestSupport.h"

namespace {

// A content box `percent` wide with text size `size`; laid out with fx 1 its width in
// pixels is `percent`.
class FakeBox final : public ContentBox {
public:
    explicit FakeBox(double percent, qint32 size = 1024,
                     QString family = QStringLiteral("DejaVu Sans"))
        : percent_(percent), size_(size), family_(std::move(family)) {}
    double width() const override { return percent_; }
    void setPlainDrawSettings(QPainter& g) const override {
        QFont font(family_);
        font.setPixelSize(qMax(1, size_));
        g.setFont(font);
        g.setPen(Qt::black);
    }

private:
    double percent_;
    qint32 size_;
    QString family_;
};

// Every character 10 pixels wide (a surrogate pair is one character) unless the text has a
// width of its own.
class FakeMeasurer final : public TextMeasurer {
public:
    explicit FakeMeasurer(QHash<QString, qint32> widths = {}) : widths_(std::move(widths)) {}
    void setFont(const QFont& font, qint32 pixelSize) override {
        family = font.family();
        this->pixelSize = pixelSize;
    }
    qint32 width(const QString& text) const override {
        if (const auto it = widths_.constFind(text); it != widths_.constEnd())
            return *it;
        return qint32(text.toUcs4().size()) * 10;
    }
    QString family;
    qint32 pixelSize = -1;

private:
    QHash<QString, qint32> widths_;
};

cFolie songOf(const QStringList& texts) {
    cFolie song;
    for (const QString& text : texts) {
        auto s = std::make_shared<cStrophe>();
        s->text = text;
        song.strophen.append(s);
    }
    return song;
}

cReihenfolgeFolie orderOf(const QStringList& entries) {
    cReihenfolgeFolie order;
    order.item = entries;
    return order;
}

struct Line {
    QString text;
    qint32 width;
    bool automatic;
    bool operator==(const Line&) const = default;
};

void PrintTo(const Line& line, std::ostream* os) {
    *os << "{\"" << line.text.toStdString() << "\", " << line.width << ", "
        << (line.automatic ? "auto" : "typed") << "}";
}

std::vector<Line> linesOf(const csLiedStrophenLayout& strophe) {
    std::vector<Line> lines;
    for (const csLiedZeilenLayout& z : strophe.lines)
        lines.push_back({z.text, z.width, z.automatischErstellt});
    return lines;
}

csLiedStrophenLayout layoutOne(const QString& text, qint32 boxWidth,
                               const QHash<QString, qint32>& widths = {}) {
    cFolie song = songOf({text});
    FakeMeasurer measurer(widths);
    auto layout =
        song.createFolienLayout(FakeBox(boxWidth), orderOf({"0"}), false, 1.0, 1.0, measurer);
    return layout->strophen.value(0);
}

TEST(SongLayoutRecords, NewRecordsAreEmptyAndLinesUnmeasured) {
    const csLiedZeilenLayout typed(false);
    EXPECT_EQ(typed.text, "");
    EXPECT_EQ(typed.width, -1);
    EXPECT_FALSE(typed.automatischErstellt);
    const csLiedZeilenLayout made(QStringLiteral("Wort "), true);
    EXPECT_EQ(made.text, "Wort ");
    EXPECT_EQ(made.width, -1);
    EXPECT_TRUE(made.automatischErstellt);

    const csLiedStrophenLayout strophe;
    EXPECT_TRUE(strophe.lines.isEmpty());
    EXPECT_EQ(strophe.width + strophe.height + strophe.laengsteZeile, 0);
    const csLiedfolienLayout song;
    EXPECT_TRUE(song.strophen.isEmpty());
    EXPECT_EQ(song.width + song.height, 0);
}

// Widths are 10 per character unless listed; the box is `box` pixels wide.
struct BreakCase {
    const char* name;
    QString text;
    qint32 box;
    QHash<QString, qint32> widths;
    std::vector<Line> expected;
};

void PrintTo(const BreakCase& c, std::ostream* os) {
    *os << c.name;
}

class SongLayoutBreaking : public ::testing::TestWithParam<BreakCase> {};

TEST_P(SongLayoutBreaking, LinesAsExpected) {
    const BreakCase& c = GetParam();
    EXPECT_EQ(linesOf(layoutOne(c.text, c.box, c.widths)), c.expected);
}

const BreakCase breakCases[] = {
    {"AllLinesFitStayAsTyped",
     "Der Mond ist\naufgegangen",
     120,
     {},
     {{"Der Mond ist", 120, false}, {"aufgegangen", 110, false}}},
    {"OneCharacterLineStaysWhenTooWide", "W", 50, {{"W", 500}}, {{"W", 500, false}}},
    {"SurrogatePairIsOneCharacter",
     QString::fromUtf8("\xF0\x9F\x8E\xB5"),
     50,
     {{QString::fromUtf8("\xF0\x9F\x8E\xB5"), 500}},
     {{QString::fromUtf8("\xF0\x9F\x8E\xB5"), 500, false}}},
    // No comma cut: one word before it. Fit width = box; phrase 180 -> 2 lines near 90.
    {"CommaAfterFirstWordDoesNotCut",
     "Aa, bb cc dd ee ff",
     150,
     {},
     {{"Aa, bb cc ", 100, true}, {"dd ee ff", 80, true}}},
    // The full stop between digits cuts: two words on each side.
    {"FullStopBetweenDigitsCuts",
     "aa bb 1.2 cc dd",
     100,
     {},
     {{"aa bb 1.", 80, true}, {"2 cc dd", 70, true}}},
    {"SemicolonBeforeBarNeverCuts",
     "aa bb;|cc dd",
     100,
     {},
     {{"aa ", 30, true}, {"bb;|cc ", 70, true}, {"dd", 20, true}}},
    // A blank after the mark stays with the phrase and counts in the line's width; the
    // phrase is compared without it: 60 + 50 is not less than 110.
    {"BlankAfterMarkStaysInLine",
     "aa bb, cc dd",
     110,
     {},
     {{"aa bb, ", 70, true}, {"cc dd", 50, true}}},
    {"SemicolonCutsLikeComma",
     "aa bb; cc dd ee ff",
     120,
     {},
     {{"aa bb; ", 70, true}, {"cc dd ee ff", 110, true}}},
    // Phrases 55, 55, 45 in a box of 120: |110 - 45| > |55 - 100|, so first alone.
    {"ThreePhrasesFirstAlone",
     "Aa bb cc, Dd ee ff, Gg hh ii",
     120,
     {{"Aa bb cc,", 55}, {"Dd ee ff,", 55}, {"Gg hh ii", 45}},
     {{"Aa bb cc, ", 100, true}, {"Dd ee ff, Gg hh ii", 180, true}}},
    // Phrases 95, 35, 125 in a box of 200: |130 - 125| <= |95 - 160|.
    {"ThreePhrasesFirstTwoTogether",
     "Aa bb cc, Dd ee ff, Gg hh ii",
     200,
     {{"Aa bb cc,", 95}, {"Dd ee ff,", 35}, {"Gg hh ii", 125}},
     {{"Aa bb cc, Dd ee ff, ", 200, true}, {"Gg hh ii", 125, true}}},
    // A tie (|80 - 40| = |40 - 80|) joins the first two.
    {"ThreePhrasesTieJoinsFirstTwo",
     "Aa bb cc, Dd ee ff, Gg hh ii",
     200,
     {{"Aa bb cc,", 40}, {"Dd ee ff,", 40}, {"Gg hh ii", 40}},
     {{"Aa bb cc, Dd ee ff, ", 200, true}, {"Gg hh ii", 40, true}}},
    {"FourPhrasesMakeTwoLines",
     "Aa bb, Cc dd, Ee ff, Gg hh",
     200,
     {{"Aa bb,", 40}, {"Cc dd,", 40}, {"Ee ff,", 40}, {"Gg hh", 40}},
     {{"Aa bb, Cc dd, ", 140, true}, {"Ee ff, Gg hh", 120, true}}},
    // First and second add up to the box width exactly: not less, so no join.
    {"JoinNeedsLessThanBoxWidth",
     "Aa bb, Cc dd",
     100,
     {{"Aa bb,", 50}, {"Cc dd", 50}},
     {{"Aa bb, ", 70, true}, {"Cc dd", 50, true}}},
    // The short line (60) sets the fit width: 230 / 60 -> 4 lines near 57 wide.
    {"ShortLineSetsTheFitWidth",
     "kurze\naa bb cc dd ee ff gg hh",
     200,
     {{"kurze", 60}},
     {{"kurze", 60, false},
      {"aa bb ", 60, true},
      {"cc dd ", 60, true},
      {"ee ff ", 60, true},
      {"gg hh", 50, true}}},
    // Only an empty line fits: the box width (50) is the fit width; 110 / 50 -> 3 lines
    // near 36.
    {"EmptyFittingLineLeavesTheBoxAsFitWidth",
     "aa bb cc dd\n\nee",
     50,
     {},
     {{"aa ", 30, true},
      {"bb ", 30, true},
      {"cc ", 30, true},
      {"dd", 20, true},
      {"", 0, false},
      {"ee", 20, false}}},
    // A word of 20 characters (200) in a box of 70: 3 lines, target 66. Heads are the
    // shortest beginnings wider than 66 (7 characters); the rest of 6 fits and stays.
    {"LongWordIsCutIntoHeads",
     "abcdefghijklmnopqrst",
     70,
     {},
     {{"abcdefg", 70, true}, {"hijklmn", 70, true}, {"opqrst", 60, true}}},
    // Cutting never splits a surrogate pair: each note is one character of width 10.
    {"CutKeepsSurrogatePairs",
     QString::fromUtf8("\xF0\x9F\x8E\xB5").repeated(6),
     30,
     {},
     {{QString::fromUtf8("\xF0\x9F\x8E\xB5").repeated(4), 40, true},
      {QString::fromUtf8("\xF0\x9F\x8E\xB5").repeated(2), 20, true}}},
    // Blanks around the strophe go; empty lines inside and a line's own blanks stay.
    {"StropheTrimmedButInnerBlanksKept",
     "  \n eins \n\n zwei  \n ",
     100,
     {},
     {{"eins ", 50, false}, {"", 0, false}, {" zwei", 50, false}}},
};

INSTANTIATE_TEST_SUITE_P(Table, SongLayoutBreaking, ::testing::ValuesIn(breakCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SongLayout, StropheSizesAndLongestLine) {
    // Two equally wide longest lines: the first counts.
    const csLiedStrophenLayout two = layoutOne("ab\nabcd\nwxyz\nc", 100);
    EXPECT_EQ(two.width, 40);
    EXPECT_EQ(two.laengsteZeile, 1);
    EXPECT_EQ(two.height, 4);

    for (const QString& empty : {QString(), QStringLiteral("   "), QStringLiteral("\n\n")}) {
        const csLiedStrophenLayout s = layoutOne(empty, 100);
        EXPECT_EQ(s.width, 0);
        EXPECT_EQ(s.laengsteZeile, -1);
        EXPECT_EQ(s.height, s.lines.size());
    }
    // Only empty lines: none is wider than 0.
    const csLiedStrophenLayout blank = layoutOne("a\n\n\nb", 100, {{"a", 0}, {"b", 0}});
    EXPECT_EQ(blank.laengsteZeile, -1);
    EXPECT_EQ(blank.height, 4);
}

TEST(SongLayout, OrderDecidesWhichStrophesCount) {
    // Strophe widths 30, 50, 70 (one line each), line counts 1, 1, 3.
    cFolie song = songOf({"abc", "abcde", "abcdefg\nx\ny"});
    struct Case {
        QStringList order;
        qint32 width;
        qint32 height;
    };
    const Case cases[] = {
        {{"0", "1", "0"}, 50, 1},
        {{"2"}, 70, 3},
        {{"1.9"}, 50, 1},          // fraction dropped
        {{"-0.5"}, 30, 1},         // -0.5 drops to 0
        {{"abc"}, 30, 1},          // no number reads as 0
        {{"-1", "3", "99"}, 0, 0}, // none valid
        {{}, 0, 0},
    };
    for (const Case& c : cases) {
        FakeMeasurer measurer;
        const auto layout =
            song.createFolienLayout(FakeBox(200), orderOf(c.order), false, 1.0, 1.0, measurer);
        SCOPED_TRACE(c.order.join(',').toStdString());
        ASSERT_EQ(layout->strophen.size(), 3);
        EXPECT_EQ(layout->strophen[2].height, 3);
        EXPECT_EQ(layout->width, c.width);
        EXPECT_EQ(layout->height, c.height);
    }

    cFolie empty;
    FakeMeasurer measurer;
    const auto none =
        empty.createFolienLayout(FakeBox(200), orderOf({"0"}), false, 1.0, 1.0, measurer);
    EXPECT_TRUE(none->strophen.isEmpty());
    EXPECT_EQ(none->width + none->height, 0);
}

TEST(SongLayout, BoxWidthAndMeasuringSizeScaleWithTheBox) {
    cFolie song = songOf({"abcdefghij"}); // 100 wide
    struct Case {
        double percent;
        double fx;
        qint32 textSize;
        qint32 pixelSize;
        bool broken;
    };
    const Case cases[] = {
        {50, 19.2, 40, 37, false}, // box 960: 40 * 960 / 1024 = 37.5 -> 37
        {10, 9.99, 24, 2, true},   // box 99: 24 * 99 / 1024 = 2.3 -> 2; 100 > 99 breaks
        {10, 1.0, 24, 1, true},    // 24 * 10 / 1024 = 0 -> measured at 1
        {-50, 2.0, 24, 1, false},  // negative box: nothing is broken, the layout ends
        {0, 19.2, 24, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent * c.fx);
        FakeMeasurer measurer;
        const auto layout = song.createFolienLayout(FakeBox(c.percent, c.textSize, "Serif"),
                                                    orderOf({"0"}), true, c.fx, 3.0, measurer);
        EXPECT_EQ(measurer.pixelSize, c.pixelSize);
        EXPECT_EQ(measurer.family, "Serif");
        EXPECT_EQ(layout->strophen[0].lines[0].automatischErstellt, c.broken);
    }
}

TEST(SongLayout, LayoutLeavesSongAndOrderUnchanged) {
    cFolie song = songOf({"Aa bb cc, Dd ee ff, Gg hh ii"});
    const cReihenfolgeFolie order = orderOf({"0", "0"});
    FakeMeasurer measurer;
    song.createFolienLayout(FakeBox(50), order, false, 1.0, 1.0, measurer);
    EXPECT_EQ(song.strophen[0]->text, "Aa bb cc, Dd ee ff, Gg hh ii");
    EXPECT_EQ(order.item, QStringList({"0", "0"}));
}

TEST(FontTextMeasurer, WholePixelsOfTheFontAdvance) {
    QFont font(QStringLiteral("DejaVu Sans"));
    FontTextMeasurer measurer(font, 48);
    EXPECT_EQ(measurer.font().pixelSize(), 48);
    QFont same = font;
    same.setPixelSize(48);
    const QImage surface = FontTextMeasurer::measuringSurface();
    const QFontMetricsF metrics(same, &surface);
    for (const QString& text :
         {QStringLiteral("Großer Gott"), QStringLiteral("Wir loben dich "), QStringLiteral("i")}) {
        EXPECT_EQ(measurer.width(text), qint32(std::trunc(metrics.horizontalAdvance(text))));
    }
    EXPECT_EQ(measurer.width(QString()), 0);
    EXPECT_GT(measurer.width("ab "), measurer.width("ab")); // a trailing blank counts

    EXPECT_EQ(FontTextMeasurer::toPixels(12.99), 12);
    EXPECT_EQ(FontTextMeasurer::toPixels(-0.5), 0);
    EXPECT_EQ(FontTextMeasurer::toPixels(1e12), std::numeric_limits<qint32>::max());

    measurer.setFont(font, 0);
    EXPECT_EQ(measurer.font().pixelSize(), 1);
    const qint32 atZero = measurer.width("Halleluja");
    measurer.setFont(font, 1);
    EXPECT_EQ(measurer.width("Halleluja"), atZero);
}

// The records' invariants on real songs measured with the real font, for several boxes.
TEST(SongLayout, InvariantsHoldOnRealSongs) {
    for (const char* fixture : {"song/full.rare", "song/layout.rare"}) {
        cFolie song;
        ASSERT_FALSE(readSongBytes(song, TestSupport::readFixture(fixture)));
        ASSERT_GT(song.strophen.size(), 0);
        for (const double percent : {3.0, 20.0, 45.0, 90.0}) {
            SCOPED_TRACE(std::string(fixture) + " at " + std::to_string(percent));
            const FakeBox box(percent, 60);
            FontTextMeasurer measurer;
            const auto layout =
                song.createFolienLayout(box, *song.rf[0], false, 19.2, 10.8, measurer);
            const qint32 boxWidth = qint32(percent * 19.2);
            ASSERT_EQ(layout->strophen.size(), song.strophen.size());
            qint32 width = 0;
            qint32 height = 0;
            for (qsizetype i = 0; i < layout->strophen.size(); ++i) {
                const csLiedStrophenLayout& s = layout->strophen[i];
                ASSERT_EQ(s.height, s.lines.size());
                qint32 widest = 0;
                qint32 first = -1;
                QString joined;
                for (qsizetype k = 0; k < s.lines.size(); ++k) {
                    const csLiedZeilenLayout& line = s.lines[k];
                    EXPECT_GE(line.width, 0);
                    EXPECT_EQ(line.width, measurer.width(line.text));
                    if (line.width > widest) {
                        widest = line.width;
                        first = qint32(k);
                    }
                    joined += line.text;
                    // Only a single character stays wider than the box unbroken.
                    if (!line.automatischErstellt && line.width > boxWidth) {
                        EXPECT_LE(line.text.toUcs4().size(), 1);
                    }
                }
                EXPECT_EQ(s.width, widest);
                EXPECT_EQ(s.laengsteZeile, first);
                if (song.rf[0]->item.contains(QString::number(i))) {
                    width = qMax(width, s.width);
                    height = qMax(height, s.height);
                }
                // Breaking only splits lines: their texts joined give the typed lines.
                EXPECT_EQ(joined, song.strophen[i]->text.trimmed().remove('\n'));
                EXPECT_GE(s.height, song.strophen[i]->text.trimmed().count('\n') + 1);
            }
            EXPECT_EQ(layout->width, width);
            EXPECT_EQ(layout->height, height);
        }
    }
}

} // namespace
