/*
 * Builds small styled Qt documents, turns them into a compact style markup and lays such markup
 * back onto plain text, checking both directions and the pure helpers between them. The markup
 * holds positions and tags but not the text, so a reader test first fills a document with the text
 * and then imports the styles. Writer tests compare strings; reader tests sample the style at each
 * position. Positions count line ends as one character, and a style that lasts to the end of an
 * N-character document closes at N+1. Most documents are handled at width 446, where sizes pass
 * through unscaled.
 */
#include <gtest/gtest.h>

#include "support/TestSupport.h"
#include "text/StyleMarkup.h"
#include "text/StyledTextDocument.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

using StyleMarkup::StyleSample;
namespace Doc = StyledTextDocument;

// The same name is the default font of the test documents and the system font given to the writer.
// Text in this font therefore produces no entry in the Font section.
const QString kSystem = QStringLiteral("System");

// Markup written readably: '|' for the section separator, '^' for the entry separator.
QString m(QString text) {
    // Each '|' and '^' is replaced, so test markup cannot contain either one as an ordinary
    // character.
    text.replace(u'|', StyleMarkup::sectionSeparator);
    text.replace(u'^', StyleMarkup::entrySeparator);
    return text;
}

// The other way round, so failures print readably.
std::string r(QString text) {
    text.replace(StyleMarkup::sectionSeparator, u'|');
    text.replace(StyleMarkup::entrySeparator, u'^');
    return text.toStdString();
}

// A document as the styled field holds it: its font "System" at 12 pixels.
std::unique_ptr<QTextDocument> newDocument(const QString& text) {
    // The default font is set on the document and not on its characters, so text without a font or
    // size of its own still samples as System at 12.
    auto doc = std::make_unique<QTextDocument>();
    QFont font(kSystem);
    font.setPixelSize(12);
    doc->setDefaultFont(font);
    Doc::setText(*doc, text);
    return doc;
}

// Styles the characters from "from" up to but not including "to". Merging changes just the
// properties that f sets, so calls can overlap and add up: a bold call over a red range keeps the
// red.
void style(QTextDocument& doc, int from, int to, const std::function<void(QTextCharFormat&)>& f) {
    QTextCursor c(&doc);
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    QTextCharFormat fmt;
    f(fmt);
    c.mergeCharFormat(fmt);
}

// Needs no selection, because a block format applies to the whole paragraph the cursor stands in.
// An explicit Qt::AlignLeft is not the same as leaving the paragraph alone: the first samples as
// 1, the second as 0.
void align(QTextDocument& doc, int blockNumber, Qt::Alignment a) {
    QTextCursor c(doc.findBlockByNumber(blockNumber));
    QTextBlockFormat bf;
    bf.setAlignment(a);
    c.mergeBlockFormat(bf);
}

// "Titel", a line end, "Text": the first paragraph 18 px Verdana red centred, "Titel" bold;
// the second 12 px in the field's font, black, left-aligned.
std::unique_ptr<QTextDocument> workedExample() {
    auto doc = newDocument(QStringLiteral("Titel\nText"));
    // The range ends at 6 to take in the line end at position 5, which has a character style of
    // its own. Bold below stops at 5, so the line end is large and red but not bold.
    style(*doc, 0, 6, [](QTextCharFormat& f) {
        f.setProperty(QTextFormat::FontPixelSize, 18);
        f.setFontFamilies({QStringLiteral("Verdana")});
        f.setForeground(QColor(255, 0, 0));
    });
    style(*doc, 0, 5, [](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); });
    align(*doc, 0, Qt::AlignHCenter);
    align(*doc, 1, Qt::AlignLeft);
    return doc;
}

TEST(StyleMarkupWriter, WorkedExampleMatchesGolden) {
    auto doc = workedExample();
    EXPECT_MATCHES_GOLDEN(Doc::createPseudoHTML(*doc, 446, kSystem).toUtf8(),
                          "markup/worked-example.markup");
    // Writing the markup must leave the document's text as it was.
    EXPECT_EQ(doc->toPlainText(), "Titel\nText");
}

TEST(StyleMarkupWriter, EdgeCases) {
    struct Case {
        const char* name;
        QString text;
        std::function<void(QTextDocument&)> styleIt;
        QString expected;
    };
    const Case cases[] = {
        {"empty text: closings at 1", "", [](QTextDocument&) {},
         m("Bold|Ital|Ulin|FSiz0;<S12>^1;</S>|Font|Colr0;<C0:0:0>^1;</C>|Algn")},
        {"black text opens colour once", "abc", [](QTextDocument&) {},
         m("Bold|Ital|Ulin|FSiz0;<S12>^4;</S>|Font|Colr0;<C0:0:0>^4;</C>|Algn")},
        {"style to the end closes at N+1", "abc",
         [](QTextDocument& d) {
             // The selection ends at 3, the length of the text, yet the entries close at 4. A
             // style that stops inside the text closes at its own end, as Verdana does at 1 in the
             // next case.
             style(d, 0, 3, [](QTextCharFormat& f) {
                 f.setFontItalic(true);
                 f.setFontUnderline(true);
             });
         },
         m("Bold|Ital0;4|Ulin0;4|FSiz0;<S12>^4;</S>|Font|Colr0;<C0:0:0>^4;</C>|Algn")},
        {"font: to system only closes, from system only opens", "abcd",
         [](QTextDocument& d) {
             // Verdana covers "a" and Courier covers "c". At 1 the text returns to the system
             // font, so there is a closing and nothing opens; at 2 Courier opens with nothing to
             // close. Size and colour have no such silent value and run on to 5.
             style(d, 0, 1, [](QTextCharFormat& f) { f.setFontFamilies({"Verdana"}); });
             style(d, 2, 3, [](QTextCharFormat& f) { f.setFontFamilies({"Courier"}); });
         },
         m("Bold|Ital|Ulin|FSiz0;<S12>^5;</S>|Font0;<FVerdana>^1;</F>^2;<FCourier>^3;</F>"
           "|Colr0;<C0:0:0>^5;</C>|Algn")},
        {"colour back to an earlier one closes and opens", "abc",
         [](QTextDocument& d) {
             // Black is written like other colours, so both changes give a closing and an opening
             // at the same position: black ends and blue starts at 1, blue ends and black starts
             // at 2.
             style(d, 1, 2, [](QTextCharFormat& f) { f.setForeground(QColor(0, 0, 255)); });
         },
         m("Bold|Ital|Ulin|FSiz0;<S12>^4;</S>|Font"
           "|Colr0;<C0:0:0>^1;</C>^1;<C0:0:255>^2;</C>^2;<C0:0:0>^4;</C>|Algn")},
        {"default paragraph then centred: no closing first", "a\nb",
         [](QTextDocument& d) { align(d, 1, Qt::AlignHCenter); },
         m("Bold|Ital|Ulin|FSiz0;<S12>^4;</S>|Font|Colr0;<C0:0:0>^4;</C>|Algn2;<A1>^4;</A>")},
        {"default to left writes closing and opening though both are 0", "a\nb\nc",
         [](QTextDocument& d) {
             // Paragraph 0 has no alignment and writes nothing, so the first entry is the opening
             // at 2, where "b" starts. At 4, where "c" starts, A0 closes and A2 opens; the text
             // has 5 characters, so A2 closes at 6.
             align(d, 1, Qt::AlignLeft);
             align(d, 2, Qt::AlignRight);
         },
         m("Bold|Ital|Ulin|FSiz0;<S12>^6;</S>|Font|Colr0;<C0:0:0>^6;</C>"
           "|Algn2;<A0>^4;</A>^4;<A2>^6;</A>")},
        {"sizes scale to the reference width", "ab",
         [](QTextDocument& d) {
             style(d, 1, 2,
                   [](QTextCharFormat& f) { f.setProperty(QTextFormat::FontPixelSize, 20); });
         },
         m("Bold|Ital|Ulin|FSiz0;<S12>^1;</S>^1;<S20>^3;</S>|Font|Colr0;<C0:0:0>^3;</C>|Algn")},
        {"font name with separators is written unchanged", "a",
         [](QTextDocument& d) {
             style(d, 0, 1, [](QTextCharFormat& f) { f.setFontFamilies({"A;B"}); });
         },
         m("Bold|Ital|Ulin|FSiz0;<S12>^2;</S>|Font0;<FA;B>^2;</F>|Colr0;<C0:0:0>^2;</C>|Algn")},
    };
    for (const Case& c : cases) {
        auto doc = newDocument(c.text);
        c.styleIt(*doc);
        // Both sides go through r so that a mismatch prints with visible separators, and the case
        // name tells which entry failed.
        EXPECT_EQ(r(Doc::createPseudoHTML(*doc, 446, kSystem)), r(c.expected)) << c.name;
    }
}

TEST(StyleMarkupWriter, SamplesAreWrittenAsGiven) {
    // The pure writer: a scaled size of 0 opens without a closing before the next size.
    std::vector<StyleSample> samples(3);
    // Three samples close at 3, the number of samples, while a document of three characters closes
    // at 4. Size 9 closes at 1 and 0 opens there; at 2 the next 9 opens directly.
    samples[0].size = 9;
    samples[1].size = 0;
    samples[2].size = 9;
    samples[1].bold = true;
    EXPECT_EQ(
        r(StyleMarkup::write(samples, kSystem)),
        "Bold1;2|Ital|Ulin|FSiz0;<S9>^1;</S>^1;<S0>^2;<S9>^3;</S>|Font|Colr0;<C0:0:0>^3;</C>|Algn");
}

TEST(StyleMarkupWriter, AlignNormalizeAndScaling) {
    // Samples hold 0 for no alignment, 1 left, 2 centred and 3 right, while the markup holds 0, 1
    // and 2. Unset and left therefore share 0, and a negative value also ends there.
    const std::pair<int, int> align[] = {{-3, 0}, {0, 0}, {1, 0}, {2, 1}, {3, 2}};
    for (auto [in, out] : align)
        EXPECT_EQ(StyleMarkup::alignnormalize(in), out) << in;
    // 20 * 363 / 446 is 16.28, giving 16. Back again, 16 * 446 / 363 is 19.66, and the fraction is
    // cut, giving 19, so scaling there and back can lose a pixel.
    EXPECT_EQ(StyleMarkup::fromReferenceSize(20, 363), 16);
    EXPECT_EQ(StyleMarkup::fromReferenceSize(20, 446), 20);
    EXPECT_EQ(StyleMarkup::toReferenceSize(16, 363), 19);
    EXPECT_EQ(StyleMarkup::toReferenceSize(12, 446), 12);
    // A width of 0 returns the size unchanged.
    EXPECT_EQ(StyleMarkup::toReferenceSize(12, 0), 12);
}

TEST(StyleMarkupReader, ParsesRangesAndTagValues) {
    using A = StyleMarkup::Attribute;
    // Entries are taken in pairs, an opening and a closing. In FSiz the first pair is 0 to 4,
    // which makes the second "4;</S>" the opening of the next pair, closed at 9. The unknown
    // section Xxxx yields no range.
    const auto ranges = StyleMarkup::read(
        m("Bold0;5;7|Xxxx0;3|FSiz0;<S20^4;</S>^4;</S>^9;</S>|Font0;<FVer;dana>^2;</F>"
          "|Colr1.9;<C1:2:3>^x;</C>|Algn0;<A1>"));
    // Stops the test on a wrong count, since the lines below index up to 4.
    ASSERT_EQ(ranges.size(), 5u);
    // The odd bold position and the unclosed alignment entry are left out.
    EXPECT_EQ(ranges[0].attribute, A::Bold);
    EXPECT_EQ(ranges[0].start, 0);
    EXPECT_EQ(ranges[0].end, 5);
    EXPECT_EQ(ranges[1].value, "2"); // a tag without ">" still loses its last character
    EXPECT_EQ(ranges[2].value, "S"); // a closing entry in an opening's place gives its letter
    EXPECT_EQ(ranges[2].start, 4);
    EXPECT_EQ(ranges[3].attribute, A::Font);
    EXPECT_EQ(ranges[3].value, "Ve"); // cut before the ";", then the last character dropped
    EXPECT_EQ(ranges[4].attribute, A::Colour);
    EXPECT_EQ(ranges[4].start, 1); // fractions are cut
    EXPECT_EQ(ranges[4].end, 0);   // no number: 0
    EXPECT_EQ(ranges[4].value, "1:2:3");
    EXPECT_TRUE(StyleMarkup::read("").empty());
    EXPECT_TRUE(StyleMarkup::read(m("Bold|Ital|FSiz")).empty());
}

// The style of every character and the alignment of every paragraph, to compare documents.
struct Snapshot {
    // Each sample also carries the alignment of its paragraph, so one list covers characters and
    // paragraphs alike.
    std::vector<StyleSample> chars;
    bool operator==(const Snapshot& o) const {
        // Comparing the lengths first keeps the index into the other list in range.
        if (chars.size() != o.chars.size())
            return false;
        for (size_t i = 0; i < chars.size(); ++i) {
            const auto &a = chars[i], &b = o.chars[i];
            if (a.bold != b.bold || a.italic != b.italic || a.underline != b.underline ||
                a.size != b.size || a.font != b.font || a.red != b.red || a.green != b.green ||
                a.blue != b.blue || a.align != b.align)
                return false;
        }
        return true;
    }
};

Snapshot snapshot(const QTextDocument& doc) {
    Snapshot s;
    for (int i = 0; i < Doc::length(doc); ++i)
        s.chars.push_back(Doc::styleAt(doc, i, 446));
    return s;
}

TEST(StyleMarkupReader, WorkedExampleLaysTheStylesOn) {
    auto doc = newDocument(QStringLiteral("Titel\nText"));
    const QString markup =
        QString::fromUtf8(TestSupport::readFixture("markup/worked-example.markup"));
    // The text is already in place; the import adds styles to it and returns the range checked
    // below.
    const auto last = Doc::importPseudoHTML(*doc, markup, 446);
    EXPECT_EQ(doc->toPlainText(), "Titel\nText");
    for (int i = 0; i < 10; ++i) {
        const StyleSample s = Doc::styleAt(*doc, i, 446);
        SCOPED_TRACE(i);
        EXPECT_EQ(s.bold, i < 5);
        EXPECT_EQ(s.size, i < 6 ? 18 : 12);
        EXPECT_EQ(s.font, i < 6 ? "Verdana" : "System");
        EXPECT_EQ(s.red, i < 6 ? 255 : 0);
        EXPECT_EQ(s.align, i < 6 ? 2 : 1);
    }
    ASSERT_TRUE(last.has_value());
    // The second paragraph's alignment opens at 6 and closes at 11, one past the 10 characters;
    // one inside each end gives 7 and 10.
    EXPECT_EQ(*last, std::make_pair(7, 10)); // the last alignment range, one inside each end
    // Written again, the same markup; the text with CR line ends reads alike.
    EXPECT_EQ(r(Doc::createPseudoHTML(*doc, 446, kSystem)), r(markup));
    // A CR counts as one position just like a newline, so the same markup positions fit both
    // texts.
    auto cr = newDocument(QStringLiteral("Titel\rText"));
    Doc::importPseudoHTML(*cr, markup, 446);
    EXPECT_EQ(Doc::length(*cr), 10);
    EXPECT_TRUE(snapshot(*cr) == snapshot(*doc));
}

TEST(StyleMarkupReader, RangesSelectLikeTheField) {
    auto text = QStringLiteral("abcdefghij");
    // expectStyled tells which positions should have the style, and styled reads from a sample
    // whether it is there. The test compares the two at each of the ten positions.
    struct Case {
        const char* name;
        QString markup;
        std::function<bool(int, const StyleSample&)> expectStyled;
        std::function<bool(const StyleSample&)> styled;
    };
    auto bold = [](const StyleSample& s) { return s.bold; };
    // The end of a pair is exclusive: colour 2 to 4 reaches positions 2 and 3, bold 1 to 3 reaches
    // 1 and 2, together 1 to 3. Section names are case-sensitive, so "bold" is skipped like an
    // unknown one.
    const Case cases[] = {
        {"two bold sections add up", m("Bold0;5|Bold3;8"), [](int i, auto&) { return i < 8; },
         bold},
        {"italic pair leaves its end character", m("Ital0;5"), [](int i, auto&) { return i < 5; },
         [](const StyleSample& s) { return s.italic; }},
        {"the end position styles the last character", m("Ulin4;11"),
         [](int i, auto&) { return i >= 4; }, [](const StyleSample& s) { return s.underline; }},
        {"positions past the end stand for the end", m("Bold8;999"),
         [](int i, auto&) { return i >= 8; }, bold},
        {"backwards and unclosed pairs apply nothing", m("Bold5;2;7"),
         [](int, auto&) { return false; }, bold},
        {"other order, same result", m("Algn|Colr2;<C0:128:0>^4;</C>|Bold1;3"),
         [](int i, auto&) { return i >= 1 && i < 4; },
         [](const StyleSample& s) { return s.bold || s.green == 128; }},
        {"unknown and empty sections are skipped", m("|Bolx0;5|bold0;5|Bold"),
         [](int, auto&) { return false; }, bold},
    };
    for (const Case& c : cases) {
        auto doc = newDocument(text);
        Doc::importPseudoHTML(*doc, c.markup, 446);
        EXPECT_EQ(doc->toPlainText(), text);
        for (int i = 0; i < 10; ++i) {
            const StyleSample s = Doc::styleAt(*doc, i, 446);
            EXPECT_EQ(c.styled(s), c.expectStyled(i, s)) << c.name << " at " << i;
            // No case names a size or font, so both must keep the document's defaults.
            EXPECT_EQ(s.size, 12) << c.name;
            EXPECT_EQ(s.font, "System") << c.name;
        }
    }
}

TEST(StyleMarkupReader, SizesScaleWithTheFieldWidth) {
    auto doc = newDocument("abc");
    // Importing at width 363 scales 20 down to 16. Sampling at 446 then shows the size really set,
    // and position 2 lies outside both ranges and stays at 12.
    Doc::importPseudoHTML(*doc, m("FSiz0;<S20>^1;</S>^1;<S0>^2;</S>"), 363);
    EXPECT_EQ(Doc::styleAt(*doc, 0, 446).size, 16);
    EXPECT_EQ(Doc::styleAt(*doc, 1, 446).size, 1); // a size of 0 draws at one pixel
    EXPECT_EQ(Doc::styleAt(*doc, 2, 446).size, 12);
    auto wide = newDocument("abc");
    Doc::importPseudoHTML(*wide, m("FSiz0;<S20>^4;</S>"), 446);
    EXPECT_EQ(Doc::styleAt(*wide, 2, 446).size, 20);
}

TEST(StyleMarkupReader, AlignmentStaysOffNeighbouringParagraphs) {
    // Paragraphs: "ab" and its line end (0-2), a lone line end (3), "cd" (4-5).
    auto doc = newDocument("ab\n\ncd");
    // The first range, 0 to 4, spans "ab" and the lone line end at 3, but only "ab" takes the
    // right alignment. The second starts at 4 and centres "cd"; 7 is one past the 6 characters.
    Doc::importPseudoHTML(*doc, m("Algn0;<A2>^4;</A>^4;<A1>^7;</A>"), 446);
    auto blockAlign = [&](int n) {
        return Doc::styleAt(*doc, doc->findBlockByNumber(n).position(), 446).align;
    };
    EXPECT_EQ(blockAlign(0), 3);
    EXPECT_EQ(blockAlign(1), 0); // the lone line end at the end of the first range
    EXPECT_EQ(blockAlign(2), 2);
    EXPECT_EQ(Doc::styleAt(*doc, 3, 446).align, 0);
}

TEST(StyleMarkupRoundTrip, WrittenMarkupReadsBackOntoThePlainText) {
    // Paragraphs: "Eins" (0-4), "Zwei" (5-9), "xy" (10-12), "Drei vier" (13-21).
    auto doc = newDocument("Eins\nZwei\nxy\nDrei vier");
    style(*doc, 0, 3, [](QTextCharFormat& f) { f.setFontItalic(true); });
    // The ranges overlap and cross paragraph ends on purpose, so that sections open and close at
    // different positions and inside one another's ranges.
    style(*doc, 2, 8, [](QTextCharFormat& f) {
        f.setFontUnderline(true);
        f.setForeground(QColor(10, 20, 30));
    });
    style(*doc, 5, 20, [](QTextCharFormat& f) { f.setProperty(QTextFormat::FontPixelSize, 24); });
    style(*doc, 12, 16, [](QTextCharFormat& f) {
        f.setFontFamilies({"DejaVu Serif"});
        f.setFontWeight(QFont::Bold);
    });
    align(*doc, 1, Qt::AlignRight);
    align(*doc, 3, Qt::AlignHCenter);
    const QString markup = Doc::createPseudoHTML(*doc, 446, kSystem);

    // Starts from the same text without styles, so whatever the second document shows beyond the
    // defaults came from the markup.
    auto back = newDocument(doc->toPlainText());
    Doc::importPseudoHTML(*back, markup, 446);
    // The markup matches although "xy" changes from unset to left, because both are written as 0.
    EXPECT_EQ(r(Doc::createPseudoHTML(*back, 446, kSystem)), r(markup));
    // Everything comes back except the default alignment of "xy", which lies inside the
    // alignment range and reads back as left.
    const Snapshot a = snapshot(*doc), b = snapshot(*back);
    for (size_t i = 0; i < a.chars.size(); ++i) {
        // One-character snapshots reuse the comparison above and let a failure name its position.
        Snapshot x{{a.chars[i]}}, y{{b.chars[i]}};
        if (i >= 10 && i <= 12) {
            EXPECT_EQ(a.chars[i].align, 0);
            EXPECT_EQ(b.chars[i].align, 1);
            // Evens out the one expected difference so that the other properties of "xy" are still
            // compared.
            x.chars[0].align = y.chars[0].align;
        }
        EXPECT_TRUE(x == y) << "at " << i;
    }
}

} // namespace
