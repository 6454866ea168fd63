#include <gtest/gtest.h>

#include "songeditor/RareTextExport.h"

namespace {

RareTextView song() {
    RareTextView v;
    v.titles = {"Großer Gott", "Te Deum"};
    v.copyright = "gemeinfrei";
    v.books = {{"EG", "331"}};
    v.strophes = {{"1", "Großer Gott, wir loben dich"}, {"Ref", "Heilig, heilig"}, {"2", "Alles"}};
    // Order entries are indexes from 0 into strophes, not keys: "1" is the strophe with key "Ref",
    // "0" the one with key "1".
    v.order = {"1", "0"};
    return v;
}

TEST(RareTextExport, TextOfTheOptionsAndTheOrder) {
    RareTextView noBooks = song();
    // The placeholder row counts as no book, but the blank lines around the missing parts remain.
    noBooks.books = {{"** Kein Buch **", ""}};
    noBooks.copyright.clear();
    RareTextView twice = song();
    // With three strophes, "9" is past the end and "x" is no number. Both are skipped; "x" must
    // not count as 0, or the first strophe would appear a third time.
    twice.order = {"0", "2", "0", "9", "x"};
    RareTextView emptyNumber = song();
    emptyNumber.books = {{"EG", "331"}, {"Liederheft", ""}};
    emptyNumber.strophes.clear();
    struct Case {
        const char* what;
        RareTextView view;
        bool ablauf, titel;
        QString text;
    } cases[] = {
        {"the head and the display order", song(), true, true,
         "Großer Gott\nTe Deum\n\ngemeinfrei\n\nEG Nr. 331\n\n\n"
         "Ref:\nHeilig, heilig\n\n1:\nGroßer Gott, wir loben dich\n\n"},
        {"no book and no copyright", noBooks, true, true,
         "Großer Gott\nTe Deum\n\n\n\n\nRef:\nHeilig, heilig\n\n1:\nGroßer Gott, wir loben "
         "dich\n\n"},
        {"strophe list without head", song(), false, false,
         "1:\nGroßer Gott, wir loben dich\n\nRef:\nHeilig, heilig\n\n2:\nAlles\n\n"},
        {"a strophe named twice, indexes past the end", twice, true, false,
         "1:\nGroßer Gott, wir loben dich\n\n2:\nAlles\n\n1:\nGroßer Gott, wir loben dich\n\n"},
        {"a book without number, no strophes", emptyNumber, true, true,
         "Großer Gott\nTe Deum\n\ngemeinfrei\n\nEG Nr. 331\nLiederheft Nr. \n\n\n"},
        {"nothing to write", emptyNumber, false, false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RareTextExport::getText(c.view, c.ablauf, c.titel), c.text) << c.what;
}

TEST(RareTextExport, ProposedFileNameIsTheFirstTitleWithoutFolderSeparators) {
    RareTextView v;
    // Without a title the name falls back to "Lied".
    EXPECT_EQ(RareTextExport::proposedFileName(v), "Lied.txt");
    v.titles = {"Wer nur / den lieben Gott", "B"};
    EXPECT_EQ(RareTextExport::proposedFileName(v), "Wer nur _ den lieben Gott.txt");
}

} // namespace
