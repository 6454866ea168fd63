/*
 * Checks the link between a text object and the controls that edit its style. Static helpers turn
 * stored values into menu rows and typed text into sizes; select() uses such rows to build a view
 * of an object and binds it, and the setters then write to the bound object. Each setter returns
 * whether it wrote, so the tests compare that answer with the object's fields or with its whole
 * saved text. A setter needs a bound object, and the menu and box setters also need the parsing
 * flag to be off.
 */
#include <gtest/gtest.h>

#include "shell/FontFamilies.h"
#include "slides/TextStyleBinding.h"
#include "slides/cSText.h"
#include "slides/cSTitle.h"
#include "slides/cSVorlContent.h"
#include "slides/csDrawRect.h"

namespace {

using Style = TextStyleBinding::Style;
using Colour = TextStyleBinding::Colour;

// Arial and Verdana appear twice on purpose, at rows 0 and 5 and at rows 1 and 4, to show which of
// two equal rows is chosen.
const QStringList fonts{"Arial", "Verdana", "DejaVu Sans", "Times", "Verdana", "Arial"};

// The whole stored state of a text object, to tell whether anything was written.
QString stored(cSOneStyleText& o) {
    return o.save(QString());
}

// Size 24, preview size 70 and the outlines 1 and 2 all have a row of their own, so a test that
// wants a value without a row sets it itself.
std::shared_ptr<cSText> styledText() {
    auto t = std::make_shared<cSText>();
    t->font = QStringLiteral("Times");
    t->size = 24;
    t->bold = true;
    t->underline = true;
    t->ausrichtung = 2;
    t->vertikaleAusrichtung = 3;
    t->farbe = QColor(10, 20, 30);
    t->rahmen = 1;
    t->rahmenfarbe = QColor(40, 50, 60);
    t->VorschauAktiv = false;
    t->VorschauSize = 70;
    t->VorschauFarbe = QColor(70, 80, 90);
    t->VorschauRahmen = 2;
    t->VorschauRahmenFarbe = QColor(100, 110, 120);
    return t;
}

TEST(TextStyleRows, MenusAndSizeBoxHoldTheirRows) {
    const QStringList sizes = TextStyleBinding::sizeRows();
    ASSERT_EQ(sizes.size(), 30);
    EXPECT_EQ(sizes.first(), "8");
    EXPECT_EQ(sizes[9], "24");
    EXPECT_EQ(sizes.last(), "150");
    const QStringList previews = TextStyleBinding::previewSizeRows();
    ASSERT_EQ(previews.size(), 12);
    EXPECT_EQ(previews.first(), "100 %");
    // The constant is an index into these rows, so adding or removing a row above 70 % means
    // changing it as well.
    EXPECT_EQ(previews[TextStyleBinding::openingPreviewSizeRow], "70 %");
    EXPECT_EQ(previews.last(), "45 %");
    EXPECT_EQ(TextStyleBinding::outlineRows(), (QStringList{"keiner", "1 px", "2 px"}));
}

TEST(TextStyleRows, PreviewSizeSelectsTheSmallestRowAtOrAboveIt) {
    // The rows run downwards from 100 % to 45 %. 72 is above the 70 % of row 6 and so takes row 5,
    // 30 is below them all and takes the last, and 101 has no row at or above it.
    const struct {
        qint32 vorschauSize;
        int row; // -1: keeps the selection
    } cases[] = {{70, 6}, {72, 5}, {30, 11}, {45, 11}, {46, 10}, {100, 0}, {101, -1}, {120, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(TextStyleBinding::previewSizeRow(c.vorschauSize), c.row) << c.vorschauSize;
}

TEST(TextStyleRows, SizeRowsAndTypedSizes) {
    EXPECT_EQ(TextStyleBinding::sizeRow(14), 5);
    EXPECT_EQ(TextStyleBinding::sizeRow(24), 9);
    // Unlike the preview sizes, a text size needs an exact row: 13 is not moved to a neighbour.
    EXPECT_EQ(TextStyleBinding::sizeRow(13), -1);
    EXPECT_EQ(TextStyleBinding::sizeRow(0), -1);

    // Spaces around the number are dropped, but a sign, a fraction, a unit or a digit of another
    // script is refused. A number too large gives no size at all instead of being cut to the
    // highest value.
    const struct {
        const char* text;
        std::optional<qint32> size;
    } cases[] = {{"24", 24},
                 {" 24 ", 24},
                 {"1", 1},
                 {"13", 13},
                 {"", std::nullopt},
                 {"-5", std::nullopt},
                 {"0", std::nullopt},
                 {"12.5", std::nullopt},
                 {"24pt", std::nullopt},
                 {"+3", std::nullopt},
                 {"99999999999", std::nullopt},
                 {"٣", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(TextStyleBinding::typedSize(QString::fromUtf8(c.text)), c.size) << c.text;
}

TEST(TextStyleRows, FontRowIsTheObjectsFontElseVerdanaElseNone) {
    EXPECT_EQ(TextStyleBinding::fontRow(fonts, "Times"), 3);
    EXPECT_EQ(TextStyleBinding::fontRow(fonts, "Arial"), 5); // a later equal row wins
    // A missing font stands on the row of the family it is drawn with, else on Verdana's.
    const int drawnRow = int(fonts.lastIndexOf(FontFamilies::drawnFamily("Not Installed")));
    // The substitute depends on the fonts of the machine, so the expected row is worked out here.
    // lastIndexOf gives -1 if the substitute is not in the list, and then the last Verdana, row 4,
    // is expected.
    EXPECT_EQ(TextStyleBinding::fontRow(fonts, "Not Installed"), drawnRow >= 0 ? drawnRow : 4);
    EXPECT_EQ(TextStyleBinding::fontRow({"Arial", "Times"}, "Not Installed"), -1);
    EXPECT_EQ(TextStyleBinding::openingFontRow(fonts), 4);
    // With no Verdana in the list the opening row falls back to the first, where fontRow() reports
    // -1; an empty list has no row to offer.
    EXPECT_EQ(TextStyleBinding::openingFontRow({"Arial", "Times"}), 0);
    EXPECT_EQ(TextStyleBinding::openingFontRow({}), -1);
}

// Where a stored font is not installed, the menu shows the family the text is really drawn
// with (fontconfig's substitute) instead of no row at all.
TEST(TextStyleRows, AMissingFontShowsTheFamilyItIsDrawnWith) {
    const QString drawn = FontFamilies::drawnFamily("Verdana");
    // An empty family name would make the rows compared below meaningless, so the test stops here.
    ASSERT_FALSE(drawn.isEmpty());
    const QStringList installed{"Arial", drawn, "Times"};
    EXPECT_EQ(TextStyleBinding::openingFontRow(installed), 1);
    EXPECT_EQ(TextStyleBinding::fontRow(installed, "Verdana"), 1);
    EXPECT_EQ(TextStyleBinding::fontRow(installed, "Times"), 2);
    // Family names are compared without regard to case.
    EXPECT_EQ(TextStyleBinding::fontRow(installed, drawn.toLower()), 1);
}

TEST(TextStyleSelect, ShowsEveryValueAndWritesNothing) {
    TextStyleBinding b;
    auto t = styledText();
    // Comparing the saved text before and after catches a write to any saved field, not just to
    // those the view shows.
    const QString before = stored(*t);
    const std::optional<TextStyleView> v = b.select(t, fonts);
    ASSERT_TRUE(v);
    EXPECT_EQ(b.iOst, t);
    EXPECT_EQ(stored(*t), before);
    EXPECT_EQ(v->fontRow, 3);
    EXPECT_EQ(v->sizeRow, 9);
    // A free text cannot size itself, so the box is both disabled and unchecked.
    EXPECT_FALSE(v->autoSizeEnabled);
    EXPECT_FALSE(v->autoSizeChecked);
    EXPECT_TRUE(v->bold);
    EXPECT_FALSE(v->italic);
    EXPECT_TRUE(v->underline);
    EXPECT_EQ(v->hAlign, 2);
    EXPECT_EQ(v->vAlign, 3);
    EXPECT_EQ(v->farbe, QColor(10, 20, 30));
    EXPECT_EQ(v->rahmenfarbe, QColor(40, 50, 60));
    EXPECT_EQ(v->vorschauFarbe, QColor(70, 80, 90));
    EXPECT_EQ(v->vorschauRahmenFarbe, QColor(100, 110, 120));
    EXPECT_FALSE(v->previewShown);
    EXPECT_EQ(v->previewSizeRow, 6);
    EXPECT_EQ(v->outlineRow, 1);
    EXPECT_EQ(v->previewOutlineRow, 2);
}

TEST(TextStyleSelect, ValuesWithoutARowLeaveTheirControlsAsTheySay) {
    TextStyleBinding b;
    auto t = styledText();
    t->size = 13;
    t->ausrichtung = 5;
    t->vertikaleAusrichtung = -1;
    t->rahmen = 3;
    t->VorschauRahmen = -2;
    t->VorschauSize = 120;
    // Taking the value out directly relies on select() returning a view for every text object,
    // even one whose values have no row.
    const TextStyleView v = *b.select(t, fonts);
    EXPECT_EQ(v.sizeRow, -1);
    // The size box can still show a number that has no row, so the text is passed along with the
    // -1.
    EXPECT_EQ(v.sizeText, "13");
    EXPECT_EQ(v.hAlign, -1);
    EXPECT_EQ(v.vAlign, -1);
    // The outline menu has rows 0 to 2, so both 3 and -2 end up without a selection.
    EXPECT_EQ(v.outlineRow, -1);
    EXPECT_EQ(v.previewOutlineRow, -1);
    EXPECT_EQ(v.previewSizeRow, -1);
}

TEST(TextStyleSelect, AutoSizeOnlyForTheTitleAndContentBoxes) {
    TextStyleBinding b;
    auto content = std::make_shared<cSVorlContent>();
    content->dontUseAutoSize = false;
    TextStyleView v = *b.select(content, fonts);
    EXPECT_TRUE(v.autoSizeEnabled);
    // The check box shows the opposite of the stored flag, which says not to size automatically.
    EXPECT_TRUE(v.autoSizeChecked);
    content->dontUseAutoSize = true;
    EXPECT_FALSE(b.select(content, fonts)->autoSizeChecked);
    EXPECT_TRUE(b.select(std::make_shared<cSTitle>(), fonts)->autoSizeEnabled);

    auto text = std::make_shared<cSText>();
    // Even with the flag allowing it, a free text stays unchecked, since its type has no automatic
    // size.
    text->dontUseAutoSize = false;
    v = *b.select(text, fonts);
    EXPECT_FALSE(v.autoSizeEnabled);
    EXPECT_FALSE(v.autoSizeChecked);
}

TEST(TextStyleSelect, AnotherObjectOrNoneUnbinds) {
    TextStyleBinding b;
    auto t = styledText();
    b.select(t, fonts);
    EXPECT_FALSE(b.select(std::make_shared<csDrawRect>(), fonts));
    EXPECT_EQ(b.iOst, nullptr);
    // Bound again, so that the null pointer, too, has an object to release.
    b.select(t, fonts);
    EXPECT_FALSE(b.select(nullptr, fonts));
    EXPECT_EQ(b.iOst, nullptr);
    const QString before = stored(*t);
    // The object was bound twice before, so a setter still holding on to it would show up in the
    // saved text.
    EXPECT_FALSE(b.styleSet(Style::Bold, false));
    EXPECT_FALSE(b.alignClicked(0));
    EXPECT_FALSE(b.colourSet(Colour::Text, Qt::red));
    EXPECT_FALSE(b.sizeEntered("50"));
    EXPECT_FALSE(b.fontChosen(0, "Arial"));
    EXPECT_EQ(stored(*t), before);
}

TEST(TextStyleWrites, EachControlWritesItsField) {
    TextStyleBinding b;
    auto t = styledText();
    b.select(t, fonts);
    // The name is what gets stored; the row only tells which entry was picked.
    EXPECT_TRUE(b.fontChosen(0, "Arial"));
    EXPECT_EQ(t->font, "Arial");
    EXPECT_TRUE(b.sizeEntered("36"));
    EXPECT_EQ(t->size, 36);
    // Switched off and then on, because the value is stored inverted and both directions must
    // arrive. The setter writes to a free text too, although the view disables the box for it.
    EXPECT_TRUE(b.autoSizeSet(false));
    EXPECT_TRUE(t->dontUseAutoSize);
    EXPECT_TRUE(b.autoSizeSet(true));
    EXPECT_FALSE(t->dontUseAutoSize);
    EXPECT_TRUE(b.styleSet(Style::Italic, true));
    EXPECT_TRUE(t->italic);
    EXPECT_TRUE(b.styleSet(Style::Bold, false));
    EXPECT_FALSE(t->bold);
    EXPECT_TRUE(b.alignClicked(1));
    EXPECT_EQ(t->ausrichtung, 1);
    EXPECT_TRUE(b.vAlignClicked(1));
    EXPECT_EQ(t->vertikaleAusrichtung, 1);
    EXPECT_TRUE(b.colourSet(Colour::Outline, Qt::red));
    EXPECT_EQ(t->rahmenfarbe, QColor(Qt::red));
    EXPECT_TRUE(b.colourSet(Colour::PreviewOutline, Qt::blue));
    EXPECT_EQ(t->VorschauRahmenFarbe, QColor(Qt::blue));
    EXPECT_TRUE(b.outlineChosen(2));
    // For the outline the row is the width in pixels, while a preview size row must be looked up:
    // row 11 stands for 45.
    EXPECT_EQ(t->rahmen, 2);
    EXPECT_TRUE(b.previewShownSet(true));
    EXPECT_TRUE(t->VorschauAktiv);
    EXPECT_TRUE(b.previewSizeChosen(11));
    EXPECT_EQ(t->VorschauSize, 45);
    EXPECT_TRUE(b.previewOutlineChosen(0));
    EXPECT_EQ(t->VorschauRahmen, 0);
}

TEST(TextStyleWrites, SizesThatAreNoWholeNumberOfOneOrMoreWriteNothing) {
    TextStyleBinding b;
    auto t = styledText();
    b.select(t, fonts);
    // The refused input must leave the old 24 in place rather than store a 0.
    for (const char* text : {"", "-5", "0", "abc", "12.5"}) {
        EXPECT_FALSE(b.sizeEntered(text)) << text;
        EXPECT_EQ(t->size, 24) << text;
    }
    // -1 is what a Qt combo box reports when nothing is selected, and 3 is one past the last row.
    EXPECT_FALSE(b.outlineChosen(-1));
    EXPECT_FALSE(b.outlineChosen(3));
    EXPECT_EQ(t->rahmen, 1);
}

TEST(TextStyleWrites, WhileFillingOnlyButtonsAndSwatchesWrite) {
    TextStyleBinding b;
    auto t = styledText();
    b.select(t, fonts);
    // Stands for the time in which the controls are being filled from the object. Their change
    // signals would otherwise write the shown values straight back.
    b.parsing = true;
    const QString before = stored(*t);
    // These inputs would be accepted with the flag off, and most differ from the stored values,
    // such as 50 against 24, so the unchanged text shows that the flag held them back.
    EXPECT_FALSE(b.fontChosen(0, "Arial"));
    EXPECT_FALSE(b.sizeEntered("50"));
    EXPECT_FALSE(b.autoSizeSet(false));
    EXPECT_FALSE(b.outlineChosen(0));
    EXPECT_FALSE(b.previewShownSet(true));
    EXPECT_FALSE(b.previewSizeChosen(0));
    EXPECT_FALSE(b.previewOutlineChosen(0));
    EXPECT_EQ(stored(*t), before);
    // Buttons and swatches are never set from code, so they only look for the object.
    EXPECT_TRUE(b.styleSet(Style::Italic, true));
    EXPECT_TRUE(b.colourSet(Colour::Preview, Qt::green));
    EXPECT_TRUE(t->italic);
}

} // namespace
