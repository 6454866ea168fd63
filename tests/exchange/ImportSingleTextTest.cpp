#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

#include "exchange/ImportSingleText.h"
#include "exchange/cImportTypeGuess.h"

namespace {

TEST(ImportTypeGuess, FirstMatchingKeywordDecides) {
    struct Case {
        const char* text;
        qint32 type;
    };
    // Type 1 is also the answer when nothing matches. A book entry needs something before "Nr" and
    // a blank or a full stop after it, so "Buch Nr12" stays 1. Where both kinds of keyword occur,
    // 2 wins over 3.
    const Case cases[] = {
        {"", 1},
        {"Gemeindelieder Nr 17", 2},
        {"Gemeindelieder Nr17", 1}, // a digit directly after "Nr"
        {"Gemeindelieder Nr. 17", 2},
        {"Liederbuch Nr 5 Copyright 1990", 2},
        {"Copyright 1990 Verlag Nr. 3", 2}, // the book test comes first
        {"Buch nr. 12", 2},                 // letter case ignored
        {"Nr. 12", 1},                      // nothing before "Nr."
        {"Buch Nr12", 1},
        {"ALL RIGHTS: reserved", 3},
        {"Alle Rechte: beim Verlag", 3},
        {"Text und Musik: N. N.", 3},
        {"Text und Melodie: N. N.", 3},
        {"(c) 1990 Verlag", 3},
        {"Verlag (c)", 1}, // no blank after "c)"
        {"\u00A91990 Verlag", 3},
        {"Autor: N. N.", 3},
        {"Worte: A, Weise: B", 1},
        {"Lobet den Herrn\nCopyright 2001\nalle Strophen", 3}, // one line decides for all
        {"Subcopyrighted", 3},                                 // no word boundaries
    };
    const cImportTypeGuess guess;
    for (const Case& c : cases)
        EXPECT_EQ(guess.getType(QString::fromUtf8(c.text)), c.type) << c.text;
}

TEST(ImportStrophe, NewRecordHoldsDefaults) {
    const cImportStrophe s;
    EXPECT_TRUE(s.absatz.isEmpty());
    // A default QColor is invalid and not equal to black, so the record has to set this colour
    // itself.
    EXPECT_EQ(s.farbe, QColor(0, 0, 0));
    EXPECT_TRUE(s.text.isEmpty());
    EXPECT_EQ(s.nr, 0);
    EXPECT_TRUE(s.key.isEmpty());
}

// A source document with the engine on it, as the import window holds them.
struct Source {
    // doc comes before engine because the engine is built with its address and must be destroyed
    // before it.
    QTextDocument doc;
    ImportSingleText engine{&doc};
    ImportSingleText::Selection selection;

    explicit Source(const QString& text) { set(text); }
    // Leaves the engine freshly split and typed but not grouped; strophes, rows and strophe
    // colours need strophesPage() afterwards.
    void set(const QString& text) {
        doc.setPlainText(ImportSingleText::normaliseLineEnds(text));
        engine.getAbsatz(selection);
    }
    // Replaces the text as an edit would, keeping the code-10 marks.
    void edit(const QString& text) { set(text); }
    // A cursor's charFormat describes the character before its position, hence pos + 1. The
    // const_cast is needed because QTextCursor takes a non-const document; nothing is changed
    // through it.
    QColor colorAt(int pos) const {
        QTextCursor cursor(const_cast<QTextDocument*>(&doc));
        cursor.setPosition(pos + 1);
        return cursor.charFormat().foreground().color();
    }
    QStringList keys() const {
        QStringList out;
        for (const auto& row : engine.rows)
            out.append(row.key);
        return out;
    }
    // The page is set first because the colours depend on it, and getStrophen also recolours the
    // document.
    void strophesPage() {
        engine.page = ImportSingleText::strophesPage;
        engine.getStrophen();
    }
};

TEST(ImportSingleText, SplitsParagraphsAtBlankLines) {
    struct Case {
        const char* text;
        QList<qint32> starts;
        QStringList texts;
    };
    // Starts are positions in the trimmed text. In "A\n  \t \nB" the line of blanks takes
    // positions 2 to 5 and its line end 6, so B starts at 7. Several blank lines separate no more
    // than one does, and blank lines at either end make no paragraph.
    const Case cases[] = {
        {"Eine Zeile", {0}, {"Eine Zeile"}},
        {"A\nB\nC", {0}, {"A\nB\nC"}},
        {"A\n\nB", {0, 3}, {"A", "B"}},
        {"A\n\n\n\nB", {0, 5}, {"A", "B"}},
        {"A\n  \t \nB", {0, 7}, {"A", "B"}},
        {"\n\n  A\nB  \n\n", {0}, {"A\nB"}},
        {"A\n \nB\nC\n\nD", {0, 4, 9}, {"A", "B\nC", "D"}},
    };
    for (const Case& c : cases) {
        Source s(QString::fromUtf8(c.text));
        EXPECT_EQ(s.engine.absatzstart, c.starts) << c.text;
        QStringList texts;
        for (qint32 i = 0; i < s.engine.absatzstart.size(); ++i)
            texts.append(s.engine.getAbsatztext(i));
        EXPECT_EQ(texts, c.texts) << c.text;
        // An index just outside the list at either end gives an empty text, so a caller need not
        // check the range first.
        EXPECT_EQ(s.engine.getAbsatztext(-1), QString());
        EXPECT_EQ(s.engine.getAbsatztext(qint32(c.starts.size())), QString());
    }
}

// A title taken from the pasted text is one line: a line selected whole (by a triple click)
// brings its line end, a paragraph its inner ones.
TEST(ImportSingleText, ATitleTakenFromTheTextIsOneLine) {
    const std::pair<QString, QString> cases[] = {
        {"Es ist ein Ros entsprungen", "Es ist ein Ros entsprungen"},
        {"Stille Nacht\n", "Stille Nacht"},
        {QStringLiteral("Macht hoch die T\u00fcr") + QChar::ParagraphSeparator,
         QStringLiteral("Macht hoch die T\u00fcr")},
        {"Im Winter\r\n", "Im Winter"},
        {"  Lobe den Herren,\r  den m\u00e4chtigen \nK\u00f6nig  ", QString()},
        {"\n\n", ""},
    };
    for (const auto& [taken, title] : cases) {
        // A null title marks the row whose expected text is spelled out here. The "" of the last
        // row is empty but not null and therefore stands for itself. In the long row each inner
        // line end, with the blanks around it, becomes a single blank.
        const QString expected =
            title.isNull() ? QStringLiteral("Lobe den Herren, den m\u00e4chtigen K\u00f6nig")
                           : title;
        EXPECT_EQ(ImportSingleText::titleText(taken), expected) << taken.toStdString();
    }
}

TEST(ImportSingleText, ForeignLineEndsGiveTheSameAnalysis) {
    const QString lf = QStringLiteral("Strophe eins\nzweite Zeile\n\nGesangbuch Nr. 5\n\n"
                                      "Text und Melodie: N. N.\n\nStrophe eins\nzweite Zeile");
    // Carriage return with line feed, carriage return alone and the Unicode paragraph separator
    // each have to end up as one line feed. If "\r\n" counted as two, paragraph starts would shift
    // and blank lines would appear between the lines.
    for (const QString& lineEnd :
         {QStringLiteral("\r\n"), QStringLiteral("\r"), QString(QChar::ParagraphSeparator)}) {
        QString other = lf;
        other.replace(u'\n', lineEnd);
        Source a(lf), b(other);
        EXPECT_EQ(a.doc.toPlainText(), b.doc.toPlainText());
        EXPECT_EQ(a.engine.absatzstart, b.engine.absatzstart);
        EXPECT_EQ(a.engine.abstype, b.engine.abstype);
        EXPECT_EQ(a.engine.abstype, (QList<qint32>{1, 2, 3, 1}));
        for (Source* s : {&a, &b}) {
            // Colours of the general page are applied first, so the comparison below also covers
            // their replacement by the strophe colours.
            s->engine.doStyle();
            s->strophesPage();
        }
        // characterCount includes the separator that ends each document, so the last real
        // character is at count - 2. colorAt adds 1, which keeps the cursor inside the document.
        for (int pos = 0; pos < a.doc.characterCount() - 1; ++pos)
            EXPECT_EQ(a.colorAt(pos), b.colorAt(pos)) << pos;
        EXPECT_EQ(a.keys(), b.keys());
    }
}

TEST(ImportSingleText, TrimsTheFieldAndKeepsTheCaretOffset) {
    Source s(QStringLiteral("A"));
    // Trimming cuts three characters in front, yet start stays 2, as it is kept as a plain offset.
    // The old end 2 + 5 = 7 is past the new text length of 3, so the length shrinks to 1.
    s.selection = {2, 5};
    s.doc.setPlainText(QStringLiteral("\n  A\nB\n\n"));
    s.engine.getAbsatz(s.selection);
    EXPECT_EQ(s.doc.toPlainText(), QStringLiteral("A\nB"));
    EXPECT_EQ(s.selection.start, 2);
    EXPECT_EQ(s.selection.length, 1);

    // A line end typed at the very end vanishes; nothing is written when nothing changes.
    s.doc.setPlainText(QStringLiteral("A\nB\n"));
    s.engine.getAbsatz(s.selection);
    EXPECT_EQ(s.doc.toPlainText(), QStringLiteral("A\nB"));
    // The signal is also emitted for changes of format, so a count of 0 means that the document
    // was neither rewritten nor recoloured. An edit handler that runs the analysis would otherwise
    // trigger itself again.
    int changes = 0;
    QObject::connect(&s.doc, &QTextDocument::contentsChanged, [&] { ++changes; });
    s.engine.getAbsatz(s.selection);
    EXPECT_EQ(changes, 0);
}

TEST(ImportSingleText, BlankTextLeavesNoParagraphs) {
    // The source starts with two real paragraphs, so the lists must be emptied by the second
    // analysis and not merely start out empty.
    for (const QString& blank : {QString(), QStringLiteral("  \n\t\n ")}) {
        Source s(QStringLiteral("Vers\n\nCopyright X"));
        s.edit(blank);
        EXPECT_TRUE(s.engine.absatzstart.isEmpty());
        EXPECT_TRUE(s.engine.abstype.isEmpty());
        // Text made only of blanks is not trimmed away but left as typed.
        EXPECT_EQ(s.doc.toPlainText(), blank);
        QString copyright;
        s.engine.getText(copyright, s.selection);
        EXPECT_EQ(copyright, QString());
        s.strophesPage();
        EXPECT_TRUE(s.engine.rows.isEmpty());
        const auto button = s.engine.setIgnoreButton(ImportSingleText::captionInclude, 0);
        EXPECT_EQ(button.caption, ImportSingleText::captionInclude);
        // The button depends on whether the document has any characters, not on whether it has
        // paragraphs: blanks alone keep it enabled.
        EXPECT_EQ(button.enabled, !blank.isEmpty());
    }
}

TEST(ImportSingleText, PositionFindsTheParagraphWhoseRangeHoldsIt) {
    // Paragraph 0 "A\nB" at 0, paragraph 1 "C" at 5, paragraph 2 "D" at 10; the text ends at 11.
    Source s(QStringLiteral("A\nB\n\nC\n\n\n\nD"));
    ASSERT_EQ(s.engine.absatzstart, (QList<qint32>{0, 5, 10}));
    // A position belongs to the last paragraph starting at or before it. A position before the
    // first start gives 0.
    const std::pair<qint32, qint32> cases[] = {
        {0, 0},  {2, 0},  {3, 0},   {4, 0}, // its lines and the blank line after it
        {5, 1},  {6, 1},  {9, 1},           // the first character, the blank lines after it
        {10, 2}, {11, 2}, {500, 2},         // the last paragraph up to the end and beyond
        {-1, 0},
    };
    for (const auto& [pos, paragraph] : cases)
        EXPECT_EQ(s.engine.getAbsFromPosition(pos), paragraph) << pos;
    // The answer is 0 even without any paragraph, so it is no proof that paragraph 0 exists; check
    // the list before using it as an index.
    Source none{QString()};
    EXPECT_EQ(none.engine.getAbsFromPosition(3), 0);
}

TEST(ImportSingleText, GeneralPageColoursByType) {
    Source s(QStringLiteral("Vers\n\nBuch Nr. 3\n\nCopyright X"));
    s.engine.doStyle();
    EXPECT_EQ(s.colorAt(0), QColor(153, 153, 153));
    EXPECT_EQ(s.colorAt(4), QColor(153, 153, 153)); // the blank line after it
    EXPECT_EQ(s.colorAt(6), QColor(0, 0, 153));
    EXPECT_EQ(s.colorAt(18), QColor(0, 0, 0));
    QTextCursor cursor(&s.doc);
    // Position 1 reads the format of the first character.
    cursor.setPosition(1);
    EXPECT_EQ(cursor.charFormat().font().pixelSize(), 12);
    EXPECT_FALSE(cursor.charFormat().font().bold());

    // After going on to the strophes page the song text shows its strophe's colour.
    s.strophesPage();
    EXPECT_EQ(s.colorAt(0), QColor(255, 0, 0));
    EXPECT_EQ(s.colorAt(6), QColor(153, 153, 153));
    EXPECT_EQ(s.colorAt(18), QColor(153, 153, 153));
}

TEST(ImportSingleText, SongTextWithoutValidStropheIsBlack) {
    Source s(QStringLiteral("Vers"));
    // No entry for the paragraph, the mark -1 for no strophe, and a number beyond the strophe
    // list, which is still empty here. Each has to fall back to black without indexing the list.
    for (const QList<qint32>& entries : {QList<qint32>{}, QList<qint32>{-1}, QList<qint32>{4}}) {
        s.engine.absatzstrophe = entries;
        EXPECT_EQ(s.engine.getTypeColor(1, ImportSingleText::strophesPage, 0), QColor(0, 0, 0));
    }
    // An ignored paragraph is grey whatever its strophe entry says; the entry is still the invalid
    // 4 of the last round.
    EXPECT_EQ(s.engine.getTypeColor(10, ImportSingleText::strophesPage, 0), QColor(153, 153, 153));
}

TEST(ImportSingleText, StropheColourFollowsIndexAndCreatingParagraph) {
    Source s(QStringLiteral("A\n\nB\n\nC\n\nD"));
    s.strophesPage();
    // The fourth colour is darker because its strophe was created by paragraph 3, where the first
    // darker step begins.
    const QList<QColor> expected = {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255),
                                    QColor(205, 205, 0)};
    ASSERT_EQ(s.engine.strophen.size(), 4);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(s.engine.strophen[k]->farbe, expected[k]);
        EXPECT_EQ(s.engine.rows[k].keyColor, expected[k]);
        // nummer is text that counts from 1, so strophe k is found under k + 1, and both "0" and
        // "5" lie outside the four strophes.
        EXPECT_EQ(s.engine.stropheColor(s.engine.rows[k].nummer), expected[k]);
    }
    EXPECT_EQ(s.engine.stropheColor(QStringLiteral("0")), std::nullopt);
    EXPECT_EQ(s.engine.stropheColor(QStringLiteral("5")), std::nullopt);

    // The first number picks the hue, repeating after six: 6 is red again like 0, and 7 is green
    // like 1. The second sets the brightness, which starts at 255 and drops by 50 at paragraphs 3,
    // 9, 15, 21 and 27, leaving 5. From 33 on it would be negative and is held at 0, which is
    // black for any hue.
    const std::tuple<qint32, qint32, QColor> formula[] = {
        {4, 0, QColor(0, 255, 255)}, {5, 2, QColor(255, 0, 255)}, {6, 3, QColor(205, 0, 0)},
        {6, 8, QColor(205, 0, 0)},   {7, 9, QColor(0, 155, 0)},   {0, 14, QColor(155, 0, 0)},
        {0, 15, QColor(105, 0, 0)},  {0, 21, QColor(55, 0, 0)},   {0, 27, QColor(5, 0, 0)},
        {0, 32, QColor(5, 0, 0)},    {3, 33, QColor(0, 0, 0)},    {1, 400, QColor(0, 0, 0)},
    };
    for (const auto& [n, i, colour] : formula)
        EXPECT_EQ(ImportSingleText::stropheColorFor(n, i), colour) << n << " " << i;
}

TEST(ImportSingleText, GroupsStrophesAndPicksTheRefrain) {
    struct Case {
        const char* text;
        QStringList keys;
        qint32 strophes;
        qint32 refrain; // -1: none
    };
    // Equal paragraphs share a strophe, and letter case does not matter. The strophe with the most
    // paragraphs becomes the refrain, provided it has at least two. The other rows are numbered in
    // sequence, not by strophe: in V1, R, V1, R, R the refrain has three paragraphs, and the two
    // rows of V1 get 1 and 2.
    const Case cases[] = {
        {"V1\n\nR\n\nV2\n\nR\n\nV3\n\nR", {"1", "Ref", "2", "Ref", "3", "Ref"}, 4, 1},
        {"V\n\nR\n\nR", {"1", "Ref", "Ref"}, 2, 1},
        {"R\n\nR", {"Ref", "Ref"}, 1, 0},
        {"A\n\nB\n\nC", {"1", "2", "3"}, 3, -1},
        {"A\n\nB\n\nB\n\nA", {"Ref", "1", "2", "Ref"}, 2, 0}, // a tie: the first created
        {"V1\n\nR\n\nV1\n\nR\n\nR", {"1", "Ref", "2", "Ref", "Ref"}, 2, 1},
        {"Gloria\n\nGLORIA", {"Ref", "Ref"}, 1, 0},
        {"A  B\n\nA B", {"1", "2"}, 2, -1}, // inner spacing counts
        {"Buch Nr. 1\n\nCopyright X", {}, 0, -1},
    };
    for (const Case& c : cases) {
        Source s(QString::fromUtf8(c.text));
        s.strophesPage();
        EXPECT_EQ(s.keys(), c.keys) << c.text;
        // The loop below indexes strophen up to this count, so a wrong size has to stop the test.
        ASSERT_EQ(s.engine.strophen.size(), c.strophes) << c.text;
        for (qint32 k = 0; k < c.strophes; ++k)
            EXPECT_EQ(s.engine.strophen[k]->key, k == c.refrain ? "Ref" : "") << c.text;
    }

    // Rows carry the strophe's number and the text of the paragraph that created it.
    Source s(QStringLiteral("Gloria\n\nVers\n\n  GLORIA  "));
    s.strophesPage();
    ASSERT_EQ(s.engine.rows.size(), 3);
    // The row shows the number counted from 1, while absatzstrophe holds the same strophe as 0.
    // The text is the spelling of the first paragraph, not "GLORIA".
    EXPECT_EQ(s.engine.rows[2].nummer, QStringLiteral("1"));
    EXPECT_EQ(s.engine.rows[2].text, QStringLiteral("Gloria"));
    EXPECT_EQ(s.engine.strophen[0]->absatz, (QList<qint32>{0, 2}));
    EXPECT_EQ(s.engine.absatzstrophe, (QList<qint32>{0, 1, 0}));
}

TEST(ImportSingleText, StrophesOutliveTheirParagraphs) {
    Source s(QStringLiteral("Erde\n\nHimmel"));
    s.strophesPage();
    // Paragraph 1 edited into the text of paragraph 0: its strophe keeps text and colour.
    s.edit(QStringLiteral("Erde\n\nerde"));
    s.strophesPage();
    ASSERT_EQ(s.engine.strophen.size(), 2);
    // The strophe has lost its only paragraph but stays at index 1. Removing it would shift the
    // indexes, and with them the colours, of the strophes after it.
    EXPECT_TRUE(s.engine.strophen[1]->absatz.isEmpty());
    EXPECT_EQ(s.engine.strophen[1]->text, QStringLiteral("Himmel"));
    // A new text counts the lost strophe for its hue; the old text finds its old colour.
    s.edit(QStringLiteral("Erde\n\nMeer\n\nHIMMEL"));
    s.strophesPage();
    ASSERT_EQ(s.engine.strophen.size(), 3);
    // "Meer" is the third strophe ever created, index 2, and so gets blue, although only two
    // others are in use. "HIMMEL" finds the strophe at index 1 again and with it the green.
    EXPECT_EQ(s.engine.strophen[2]->farbe, QColor(0, 0, 255));
    EXPECT_EQ(s.engine.absatzstrophe, (QList<qint32>{0, 2, 1}));
    EXPECT_EQ(s.colorAt(s.engine.absatzstart[2]), QColor(0, 255, 0));
}

TEST(ImportSingleText, IgnoreButtonFollowsTheCaretsParagraph) {
    // Paragraphs: 0 song text at 0, 1 song text with " Nr " at 6, 2 copyright at 21.
    Source s(QStringLiteral("Vers\n\nHeilig Nr 3 Amen\n\nCopyright X"));
    s.engine.page = ImportSingleText::strophesPage;
    // The caption offers the opposite of the present state: song text can be ignored, while a
    // paragraph of another type can be included.
    auto button = s.engine.setIgnoreButton(ImportSingleText::captionInclude, 0);
    EXPECT_EQ(button.caption, ImportSingleText::captionIgnore);
    EXPECT_TRUE(button.enabled);
    EXPECT_EQ(s.engine.setIgnoreButton(button.caption, 22).caption,
              ImportSingleText::captionInclude);

    // Ignoring song text: code 10, out of the strophes.
    button = s.engine.pbIgnore_action(ImportSingleText::captionIgnore, 2);
    EXPECT_EQ(s.engine.abstype[0], 10);
    EXPECT_EQ(button.caption, ImportSingleText::captionInclude);
    // The action regroups by itself; no call of getStrophen is needed for absatzstrophe and rows
    // to be up to date.
    EXPECT_EQ(s.engine.absatzstrophe[0], -1);
    // A song-text paragraph that reads like a book entry takes that type.
    button = s.engine.pbIgnore_action(ImportSingleText::captionIgnore, 8);
    EXPECT_EQ(s.engine.abstype[1], 2);
    EXPECT_EQ(button.caption, ImportSingleText::captionInclude);
    // No paragraph is song text at this point, so nothing is left to group.
    EXPECT_TRUE(s.engine.rows.isEmpty());
    // Taking a paragraph back makes it song text, even the copyright line.
    button = s.engine.pbIgnore_action(ImportSingleText::captionInclude, 25);
    EXPECT_EQ(s.engine.abstype[2], 1);
    EXPECT_EQ(button.caption, ImportSingleText::captionIgnore);
    EXPECT_EQ(s.keys(), (QStringList{"1"}));

    // The next analysis guesses everything again except the ignored paragraph.
    s.edit(s.doc.toPlainText());
    EXPECT_EQ(s.engine.abstype, (QList<qint32>{10, 2, 3}));

    Source empty{QString()};
    EXPECT_FALSE(empty.engine.setIgnoreButton(ImportSingleText::captionInclude, 0).enabled);
    // With no paragraphs the action must do nothing, although the position lookup still answers 0.
    empty.engine.pbIgnore_action(ImportSingleText::captionIgnore, 0);
    EXPECT_TRUE(empty.engine.abstype.isEmpty());
}

TEST(ImportSingleText, IgnoreMarkStaysWithTheParagraphNumber) {
    Source s(QStringLiteral("A\n\nB\n\nC"));
    s.engine.pbIgnore_action(ImportSingleText::captionIgnore, 6); // paragraph 2, "C"
    // A new paragraph in front moves "C" to number 3, but the mark stays at number 2 and now
    // covers "B".
    s.edit(QStringLiteral("Neu\n\nA\n\nB\n\nC"));
    EXPECT_EQ(s.engine.abstype, (QList<qint32>{1, 1, 10, 1}));
    EXPECT_EQ(s.engine.getAbsatztext(2), QStringLiteral("B"));
    // With only two paragraphs left, number 2 is gone and its mark with it.
    s.edit(QStringLiteral("Neu\n\nA"));
    EXPECT_EQ(s.engine.abstype, (QList<qint32>{1, 1}));
}

TEST(ImportSingleText, InsertionPrefillsAnEmptyCopyright) {
    Source s{QString()};
    // The text goes into the document directly, not through set(), because getText does the
    // splitting and typing itself, as the types checked below show.
    s.doc.setPlainText(QStringLiteral("Text und Musik: A\n\nVers\n\nMusik: B (c) 2000"));
    QString copyright;
    s.engine.getText(copyright, s.selection);
    // The texts of the type 3 paragraphs are joined by line ends in document order, leaving out
    // the song text between them.
    EXPECT_EQ(copyright, QStringLiteral("Text und Musik: A\nMusik: B (c) 2000"));
    EXPECT_EQ(s.engine.abstype, (QList<qint32>{3, 1, 3}));

    s.doc.setPlainText(QStringLiteral("Copyright A\n\nVers\n\n(c) B"));
    // The field has to be emptied again, since getText fills it only when it is empty.
    copyright = QString();
    s.engine.getText(copyright, s.selection);
    EXPECT_EQ(copyright, QStringLiteral("Copyright A\n(c) B"));

    // A field with content is left alone, but the document is still trimmed and analysed.
    QString kept = QStringLiteral("Eigener Text");
    s.doc.setPlainText(QStringLiteral("  Copyright C\n"));
    s.engine.getText(kept, s.selection);
    EXPECT_EQ(kept, QStringLiteral("Eigener Text"));
    EXPECT_EQ(s.doc.toPlainText(), QStringLiteral("Copyright C"));
    EXPECT_EQ(s.colorAt(0), QColor(0, 0, 0));
}

} // namespace
