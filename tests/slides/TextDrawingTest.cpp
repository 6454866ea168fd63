#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "FakeTextGraphics.h"
#include "display/cDisplay.h"
#include "display/cShowDrawParams.h"
#include "platform/Exceptions.h"
#include "slides/MEnhancedDrawString.h"
#include "slides/TextGraphics.h"
#include "slides/cSOneStyleText.h"
#include "slides/cSTitle.h"
#include "slides/cSVorlContent.h"
#include "song/csLiedStrophenLayout.h"

namespace {

// Characters 10 px wide, lines 10 px high (text size 10).
FakeTextGraphics tenPixels() {
    FakeTextGraphics g;
    g.size = 10;
    return g;
}

TEST(EnhancedDrawStringWrap, LinesBreakAtBlanksOrInsideOverlongWords) {
    struct Case {
        const char* text;
        qint32 width;
        qint32 horizontal;
        QStringList lines;
    };
    const QString sixty = QStringLiteral("wort ").repeated(12).trimmed(); // 59 characters
    const Case cases[] = {
        {"Hallo", 100, 1, {"Hallo"}},
        {"aaaa bbbb cccc", 100, 1, {"aaaa bbbb ", "cccc"}},   // the blank stays at the end
        {"aaaa bbbb cccc", 100, 2, {"aaaa bbbb ", "cccc"}},   //   also when centred
        {"aaaa bbbb cccc", 100, 3, {"aaaa bbbb", "cccc"}},    //   but goes on with right
        {"aaaaaaaaaa bbb", 100, 1, {"aaaaaaaaaa", "bbb"}},    // cut right at a blank
        {"abcdefghijklmno", 100, 1, {"abcdefghij", "klmno"}}, // a word wider than the box
        {" abcdefghijklm", 100, 1, {" abcdefghi", "jklm"}},   // a first blank is no cut point
        {"W", 5, 1, {"W"}},                                   // one character never breaks
        {"WW", 5, 1, {"W", "W"}},                             // at least one per line
        {"aaaaaaaaaa   ", 100, 1, {"aaaaaaaaaa", ""}},        // only trailing blanks too wide
        {"a\n\nb\n", 100, 1, {"a", "", "b", ""}},             // empty pieces stay lines
        {"ab cd\r\nef", 100, 1, {"ab cd\r", "ef"}},           // only LF ends a line
    };
    for (const auto& c : cases) {
        FakeTextGraphics g = tenPixels();
        EXPECT_EQ(MEnhancedDrawString::wrappedLines(g, c.text, c.width, c.horizontal, 0, true),
                  c.lines)
            << c.text << " width " << c.width;
    }
    // A long line goes through the coarse search and is wrapped into words of the box.
    FakeTextGraphics g = tenPixels();
    const QStringList lines = MEnhancedDrawString::wrappedLines(g, sixty, 100, 1, 0, true);
    ASSERT_EQ(lines.size(), 6);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(lines[i], "wort wort ");
    EXPECT_EQ(lines[5], "wort wort");
    // Coarse steps of 25 keep the measuring well below one width per character.
    g.measurements = 0;
    MEnhancedDrawString::wrappedLines(g, QString(200, QLatin1Char('x')), 1000, 1, 0, true);
    EXPECT_LT(g.measurements, 40);
}

TEST(EnhancedDrawStringWrap, HeightCutsLinesAndMarksTheCut) {
    struct Case {
        const char* text;
        qint32 height;
        bool cut;
        QStringList lines;
    };
    const Case cases[] = {
        {"1\n2\n3\n4\n5", 30, true, {"1", "2", "3 ..."}}, // floor(30 / 10) lines
        {"1\n2\n3\n4\n5", 30, false, {"1", "2", "3"}},
        {"1\n2\n3", 30, true, {"1", "2", "3"}}, // exactly full: all, no mark
        {"1\n2\n3", 0, true, {"1", "2", "3"}},  // height 0: no limit
        {"1\n2", 5, true, {"1 ..."}},           // lower than a line: still one
        {"1", 5, true, {"1"}},                  // nothing left out: no mark
        // A line wrapped at a blank keeps it; the mark brings its own.
        {"aa bb cccccc", 10, true, {"aa bb ..."}},
        {"aa   \nb", 10, true, {"aa ..."}},
    };
    for (const auto& c : cases) {
        FakeTextGraphics g = tenPixels();
        EXPECT_EQ(MEnhancedDrawString::wrappedLines(g, c.text, 100, 1, c.height, c.cut), c.lines)
            << c.text << " height " << c.height;
    }
}

TEST(EnhancedDrawStringPlacement, VerticalAndHorizontalCodes) {
    struct Case {
        qint32 horizontal, vertical, height;
        qint32 x, baseline;
    };
    // Box at (7, 20), 100 wide; the text "abcde" is 50 wide, one line of 10.
    const Case cases[] = {
        {1, 0, 100, 7, 30},                       // left, top: baseline one line below the top
        {0, 0, 100, 7, 30},                       // unknown horizontal codes are left
        {4, 0, 100, 7, 30},  {2, 0, 100, 32, 30}, // centred: 7 + (100 - 50) / 2
        {3, 0, 100, 57, 30},                      // right: 7 + 100 - 50
        {1, 1, 100, 7, 59},                       // upper third: trunc(33.333 - 3.3333) = 29
        {1, 2, 100, 7, 75},                       // middle: 45
        {1, 3, 100, 7, 120},                      // bottom: 90
        {1, 9, 100, 7, 30},                       // unknown vertical codes are top
        {1, 2, 0, 7, 25},                         // no height: centred on y
        {1, 3, 0, 7, 20},                         // no height: ends at y
        {1, 3, 5, 7, 25},                         // box lower than the line: starts above it
    };
    for (const auto& c : cases) {
        FakeTextGraphics g = tenPixels();
        MEnhancedDrawString::DrawString(g, "abcde", 7, 20, 100, c.horizontal, c.vertical, c.height,
                                        true, 0, Qt::red);
        ASSERT_EQ(g.draws.size(), 1);
        EXPECT_EQ(g.draws[0].x, c.x) << c.horizontal << "/" << c.vertical << "/" << c.height;
        EXPECT_EQ(g.draws[0].y, c.baseline) << c.horizontal << "/" << c.vertical << "/" << c.height;
    }
    // Lines stand one line height apart; a wrapped centred line is centred with its blank.
    FakeTextGraphics g = tenPixels();
    MEnhancedDrawString::DrawString(g, "aaaa bbbb cccc", 0, 0, 100, 2, 0, 0, true, 0, Qt::red);
    ASSERT_EQ(g.draws.size(), 2);
    EXPECT_EQ(g.draws[0].x, 0); // "aaaa bbbb " is exactly 100 wide
    EXPECT_EQ(g.draws[1].x, 30);
    EXPECT_EQ(g.draws[1].y, 20);
}

TEST(EnhancedDrawStringOutline, ShiftedCopiesInTheOutlineColourThenTheLine) {
    for (qint32 n : {-1, 0, 1, 2}) {
        FakeTextGraphics g = tenPixels();
        g.color = Qt::black;
        MEnhancedDrawString::DrawString(g, "ab", 10, 0, 100, 1, 0, 0, true, n, Qt::blue);
        const int copies = n > 0 ? (2 * n + 1) * (2 * n + 1) - 1 : 0;
        ASSERT_EQ(g.draws.size(), copies + 1) << n;
        for (int i = 0; i < copies; ++i)
            EXPECT_EQ(g.draws[i].color, QColor(Qt::blue));
        EXPECT_EQ(g.draws.last().color, QColor(Qt::black));
        EXPECT_EQ(g.draws.last().x, 10);
        EXPECT_EQ(g.draws.last().y, 10);
        EXPECT_EQ(g.color, QColor(Qt::black)); // the text colour is back
    }
    FakeTextGraphics g = tenPixels();
    MEnhancedDrawString::drawTextLine(g, "x", 10, 10, 1, Qt::blue);
    EXPECT_EQ(g.draws[0].x, 9); // dx outer, dy inner, from -n
    EXPECT_EQ(g.draws[0].y, 9);
    EXPECT_EQ(g.draws[1].x, 9);
    EXPECT_EQ(g.draws[1].y, 10);
    EXPECT_EQ(g.draws[3].x, 10); // (0, 0) is left out
    EXPECT_EQ(g.draws[3].y, 9);
    EXPECT_EQ(g.draws[4].y, 11);
}

csLiedStrophenLayout drawnStrophe(const QStringList& lines) {
    csLiedStrophenLayout s;
    for (const QString& l : lines)
        s.lines.append(csLiedZeilenLayout(l, false));
    s.height = qint32(lines.size());
    return s;
}

// The worked example: box y 10 %, 60 % high, 8 px per per cent; lines of 40 px.
cSOneStyleText strophenBox() {
    cSOneStyleText t;
    t.x = 10;
    t.y = 10;
    t.realwidth = 80;
    t.realheight = 60;
    t.vertikaleAusrichtung = 2;
    return t;
}

QList<qint32> baselines(const FakeTextGraphics& g) {
    QList<qint32> out;
    for (const auto& d : g.draws)
        out << d.y;
    return out;
}

TEST(StropheDraw, WorkedExampleWithPreviewAndItsHeightLimit) {
    const cSOneStyleText t = strophenBox();
    const auto current = drawnStrophe({"a", "b", "c", "d"});
    const auto next = drawnStrophe({"e", "f", "g"});
    cShowDrawParams params;
    FakeTextGraphics g;
    t.drawStrophe(g, 10, 8, current, 40, &next, 480, &params);
    EXPECT_EQ(baselines(g), (QList<qint32>{260, 300, 340, 380, 420, 448, 476}));
    EXPECT_EQ(g.drawnTexts(), (QStringList{"a", "b", "c", "d", "e", "f", "g"}));
    EXPECT_EQ(g.draws[4].size, 28); // 70 % of 40
    EXPECT_EQ(g.draws[4].color, QColor(128, 128, 128));
    EXPECT_EQ(g.draws[0].color, QColor(Qt::black));

    // Only one preview line fits below 360: it is marked, the rest is left out.
    FakeTextGraphics cut;
    t.drawStrophe(cut, 10, 8, current, 40, &next, 360, &params);
    EXPECT_EQ(cut.drawnTexts(), (QStringList{"a", "b", "c", "d", "e ..."}));
    EXPECT_EQ(cut.draws[4].x, 100); // measured without the mark

    // The last preview line gets no mark even when nothing would follow it.
    FakeTextGraphics last;
    const auto one = drawnStrophe({"e"});
    t.drawStrophe(last, 10, 8, current, 40, &one, 340, &params);
    EXPECT_EQ(last.drawnTexts().last(), "e");
}

TEST(StropheDraw, PreviewModesAlignmentsAndEmptyStrophes) {
    const auto current = drawnStrophe({"ab"});
    const auto next = drawnStrophe({"cd"});
    struct Case {
        qint32 mode;
        bool aktiv;
        bool shown;
    };
    const Case modes[] = {
        {1, false, true}, {0, true, true}, {0, false, false}, {-1, true, false}, {2, true, false}};
    for (const auto& c : modes) {
        cSOneStyleText t = strophenBox();
        t.VorschauAktiv = c.aktiv;
        cShowDrawParams p;
        p.drawPreview = c.mode;
        FakeTextGraphics g;
        t.drawStrophe(g, 10, 8, current, 40, &next, 10000, &p);
        EXPECT_EQ(g.draws.size(), c.shown ? 2 : 1) << c.mode << c.aktiv;
    }

    // Horizontal: left at trunc(x * fx) = 100, box 800 wide, line "ab" 80 wide.
    const qint32 starts[] = {100, 460, 820};
    for (qint32 a = 0; a < 3; ++a) {
        cSOneStyleText t = strophenBox();
        t.ausrichtung = a;
        FakeTextGraphics g;
        t.drawStrophe(g, 10, 8, current, 40, nullptr, 10000, nullptr);
        EXPECT_EQ(g.draws[0].x, starts[a]) << a;
    }
    cSOneStyleText none = strophenBox();
    none.ausrichtung = 3; // no alignment the strophe draw knows: nothing at all
    FakeTextGraphics g;
    cShowDrawParams p;
    none.drawStrophe(g, 10, 8, current, 40, &next, 10000, &p);
    EXPECT_TRUE(g.draws.isEmpty());

    // Bottom with a preview: the strophe stands one line above the box bottom (560).
    cSOneStyleText bottom = strophenBox();
    bottom.vertikaleAusrichtung = 3;
    FakeTextGraphics b;
    bottom.drawStrophe(b, 10, 8, current, 40, &next, 10000, &p);
    EXPECT_EQ(baselines(b), (QList<qint32>{520, 560})); // the preview one strophe line on

    // No lines of its own: the preview takes the first line's place.
    FakeTextGraphics e;
    strophenBox().drawStrophe(e, 10, 8, drawnStrophe({}), 40, &next, 10000, &p);
    EXPECT_EQ(baselines(e), (QList<qint32>{340})); // block of one line: 220 + 80 + 40

    // Outline widths of strophe and preview come from their own fields.
    cSOneStyleText outlined = strophenBox();
    outlined.rahmen = 1;
    outlined.VorschauRahmen = 0;
    FakeTextGraphics o;
    outlined.drawStrophe(o, 10, 8, current, 40, &next, 10000, &p);
    EXPECT_EQ(o.draws.size(), 9 + 1);
}

// Descenders stay inside the band of their line: each baseline stands the font's descent
// above the band's lower edge, in boxed text and in strophes with their preview alike.
TEST(TextBands, BaselinesStandTheDescentAboveTheBandEdge) {
    struct Case {
        qint32 vertical, height, baseline;
    };
    // Box at (7, 20), lines of 10 with a descent of 3 (text size 10).
    const Case cases[] = {{0, 100, 27}, {2, 100, 72}, {3, 100, 117}, {3, 10, 27}};
    for (const auto& c : cases) {
        FakeTextGraphics g = tenPixels();
        g.descentPerSize = 0.3;
        MEnhancedDrawString::DrawString(g, "abcde", 7, 20, 100, 1, c.vertical, c.height, true, 0,
                                        Qt::red);
        ASSERT_EQ(g.draws.size(), 1);
        EXPECT_EQ(g.draws[0].y, c.baseline) << c.vertical << "/" << c.height;
    }

    // The worked example with a descent of a quarter of the size: strophe bands from 220,
    // the first preview line in the band kept free for it, further ones in bands of 28.
    const cSOneStyleText t = strophenBox();
    const auto current = drawnStrophe({"a", "b", "c", "d"});
    const auto next = drawnStrophe({"e", "f", "g"});
    cShowDrawParams params;
    FakeTextGraphics g;
    g.descentPerSize = 0.25;
    t.drawStrophe(g, 10, 8, current, 40, &next, 480, &params);
    EXPECT_EQ(baselines(g), (QList<qint32>{250, 290, 330, 370, 413, 441, 469}));

    // A preview line is left out when its band would pass the limit, even though its
    // baseline would not: the line before it is marked.
    FakeTextGraphics cut;
    cut.descentPerSize = 0.25;
    t.drawStrophe(cut, 10, 8, current, 40, &next, 365, &params);
    EXPECT_EQ(cut.drawnTexts(), (QStringList{"a", "b", "c", "d", "e ..."}));
}

TEST(StropheDraw, NextStropheWithoutParametersIsAProgrammingError) {
    const auto s = drawnStrophe({"a"});
    FakeTextGraphics g;
    EXPECT_THROW(strophenBox().drawStrophe(g, 1, 1, s, 10, &s, 100, nullptr), NilObjectException);
}

// Renders on a white 1024 × 768 image through a display, as the output does.
struct Canvas {
    QImage image{1024, 768, QImage::Format_ARGB32_Premultiplied};
    QPainter painter;
    cDisplay display;
    Canvas() {
        image.fill(Qt::white);
        painter.begin(&image);
        display.foreground = &painter;
        display.background = &painter;
    }
    // The bounding box of the pixels of a colour (within a tolerance).
    QRect inkOf(const QColor& c, int tolerance = 90) {
        if (painter.isActive())
            painter.end();
        QRect r;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor p = image.pixelColor(x, y);
                if (qAbs(p.red() - c.red()) + qAbs(p.green() - c.green()) +
                        qAbs(p.blue() - c.blue()) <
                    tolerance)
                    r |= QRect(x, y, 1, 1);
            }
        return r;
    }
};

cSOneStyleText textBox(qint32 ausrichtung) {
    cSOneStyleText t;
    t.font = QStringLiteral("DejaVu Sans");
    t.size = 40;
    t.ausrichtung = ausrichtung;
    t.x = 10;          // 102 px
    t.y = 10;          // 76 px
    t.realwidth = 50;  // 512 px
    t.realheight = 40; // 307 px
    return t;
}

TEST(TextRender, AlignedTextStaysInsideItsBox) {
    for (qint32 a = 0; a < 3; ++a) {
        Canvas c;
        cSOneStyleText t = textBox(a);
        t.draw(c.display, 10.24, 7.68, QStringLiteral("Gnade"));
        const QRect ink = c.inkOf(Qt::black);
        ASSERT_FALSE(ink.isEmpty()) << a;
        EXPECT_GE(ink.left(), 102);
        EXPECT_LE(ink.right(), 102 + 512);
        EXPECT_GE(ink.top(), 76);
        EXPECT_LT(ink.bottom(), 76 + 60);
        const int room = 512 - ink.width();
        const int leftGap = ink.left() - 102;
        if (a == 0)
            EXPECT_LT(leftGap, 8);
        else if (a == 1)
            EXPECT_NEAR(leftGap, room / 2, 8);
        else
            EXPECT_GT(leftGap, room - 8);
    }
}

TEST(TextRender, OutlineSurroundsTheLettersAndCutTextEndsInTheBox) {
    Canvas c;
    cSOneStyleText t = textBox(0);
    t.farbe = Qt::red;
    t.rahmen = 2;
    t.rahmenfarbe = Qt::blue;
    t.draw(c.display, 10.24, 7.68, QStringLiteral("I"));
    const QRect red = c.inkOf(Qt::red);
    const QRect blue = c.inkOf(Qt::blue);
    ASSERT_FALSE(red.isEmpty());
    ASSERT_FALSE(blue.isEmpty());
    EXPECT_LE(blue.left(), red.left() - 2);
    EXPECT_GE(blue.right(), red.right() + 2);
    EXPECT_LE(blue.top(), red.top() - 2);

    // Ten lines in a box of about five: nothing is drawn below the box, the text is cut.
    Canvas cut;
    cSOneStyleText many = textBox(0);
    many.realheight = 30; // 230 px: five lines of 46
    QStringList lines;
    for (int i = 0; i < 10; ++i)
        lines << QStringLiteral("Zeile");
    many.draw(cut.display, 10.24, 7.68, lines.join('\n'));
    const QRect ink = cut.inkOf(Qt::black);
    EXPECT_LE(ink.bottom(), 76 + 230);
    EXPECT_GT(ink.bottom(), 76 + 150);
    QImage probe(1024, 10, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&probe);
    many.setDrawSettings(p);
    PainterTextGraphics g(p);
    const QStringList drawn =
        MEnhancedDrawString::wrappedLines(g, lines.join('\n'), 512, 1, 230, true);
    EXPECT_LT(drawn.size(), 10);
    EXPECT_TRUE(drawn.last().endsWith(" ..."));

    // A line wrapped to the full width leaves no room for the mark: with it, it still fits.
    const QString name = QStringLiteral("Segnung, Fürbitten, Gebet, Segnung, Fürbitten, Gebet");
    for (qint32 width : {300, 512, 700}) {
        const QStringList wrapped = MEnhancedDrawString::wrappedLines(g, name, width, 1, 0, true);
        ASSERT_GT(wrapped.size(), 1) << width;
        const QStringList one = MEnhancedDrawString::wrappedLines(g, name, width, 1, 46, true);
        ASSERT_EQ(one.size(), 1) << width;
        EXPECT_TRUE(one.first().endsWith(QStringLiteral(" ..."))) << width;
        EXPECT_LE(g.stringWidth(one.first()), width) << one.first().toStdString();
        EXPECT_TRUE(wrapped.first().startsWith(one.first().chopped(4))) << width;
    }
}

TEST(TextRender, EmptyTextDrawsNothing) {
    Canvas c;
    cSOneStyleText t = textBox(0);
    cSOneStyleText style = textBox(1);
    t.draw(c.display, 10.24, 7.68, QString());
    t.draw(c.display, 10.24, 7.68, QString(), &style);
    t.draw(c.display, 10.24, 7.68, QString(), 30);
    EXPECT_TRUE(c.inkOf(Qt::black).isEmpty());
}

TEST(TextStyle, SizeScalesWithTheTargetWidthAndNeverBelowOnePixel) {
    struct Case {
        int width;
        qint32 size;
        int pixels;
    };
    const Case cases[] = {{1024, 14, 14}, {800, 14, 10}, {512, 15, 7}, {50, 10, 1}, {1024, 0, 1}};
    for (const auto& c : cases) {
        QImage img(c.width, 10, QImage::Format_ARGB32_Premultiplied);
        QPainter p(&img);
        cSOneStyleText t;
        t.size = c.size;
        t.bold = true;
        t.farbe = QColor(1, 2, 3);
        t.setDrawSettings(p);
        EXPECT_EQ(p.font().pixelSize(), c.pixels) << c.width << " " << c.size;
        EXPECT_TRUE(p.font().bold());
        EXPECT_EQ(p.pen().color(), QColor(1, 2, 3));
        t.setPlainDrawSettings(p);
        EXPECT_EQ(p.font().pixelSize(), qMax(1, c.size));
    }
    QPainter inactive;
    EXPECT_THROW(cSOneStyleText().setDrawSettings(inactive), NilObjectException);
}

TEST(ShowDraw, TitleAndContentBoxesTakeNameAndTextOthersRefuse) {
    struct Named : cSOneStyleText {
        QString gibName() override { return QStringLiteral("Name"); }
        QString getText(cDisplay*) override { return QStringLiteral("Text"); }
    };
    cSTitle title;
    title.x = 0;
    title.y = 0;
    title.realwidth = 100;
    title.realheight = 20;
    title.size = 20;
    title.farbe = Qt::blue;
    cSVorlContent content;
    content.x = 0;
    content.y = 50;
    content.realwidth = 100;
    content.realheight = 50;
    content.size = 20;
    content.farbe = Qt::red;

    Named n;
    n.size = 30;
    n.farbe = Qt::green;
    {
        Canvas c;
        EXPECT_TRUE(n.draw(c.display, 10.24, 7.68, &title, 0, nullptr));
        EXPECT_EQ(c.painter.font().pixelSize(), 20); // the box's style
        EXPECT_FALSE(c.painter.font().bold());
        const QRect blue = c.inkOf(Qt::blue);
        ASSERT_FALSE(blue.isEmpty());
        EXPECT_LT(blue.bottom(), 154);
    }
    {
        Canvas c;
        n.useOwnStyle = true;
        EXPECT_TRUE(n.draw(c.display, 10.24, 7.68, &title, 0, nullptr));
        EXPECT_EQ(c.painter.font().pixelSize(), 40); // own size + 10, bold
        EXPECT_TRUE(c.painter.font().bold());
        EXPECT_FALSE(c.inkOf(Qt::green).isEmpty());
        EXPECT_FALSE(n.bold); // the object itself is unchanged
    }
    {
        Canvas c;
        n.useOwnStyle = false;
        EXPECT_TRUE(n.draw(c.display, 10.24, 7.68, &content, 0, nullptr));
        const QRect red = c.inkOf(Qt::red);
        ASSERT_FALSE(red.isEmpty());
        EXPECT_GE(red.top(), 384);
    }
    {
        Canvas c;
        n.useOwnStyle = true;
        EXPECT_TRUE(n.drawPreview(c.display, 10.24, 7.68, &content, 0, nullptr));
        EXPECT_EQ(c.painter.font().pixelSize(), 30);
        EXPECT_FALSE(c.inkOf(Qt::green).isEmpty());
    }
    Canvas c;
    cSOneStyleText other;
    EXPECT_FALSE(n.draw(c.display, 10.24, 7.68, &other, 0, nullptr));
    EXPECT_FALSE(n.draw(c.display, 10.24, 7.68, nullptr, 0, nullptr));
    EXPECT_TRUE(c.inkOf(Qt::black).isEmpty());

    // Placeholders drawn on their own show their word in their own box.
    Canvas own;
    content.draw(own.display, 10.24, 7.68);
    EXPECT_FALSE(own.inkOf(Qt::red).isEmpty());
}

} // namespace
