/*
 * Checks the editing of one text object inside a show item, without its window. The editor works
 * on a copy of the whole item, which previews may change freely; ok() then carries the edited
 * object back into the original. A style change is the exception and marks the original at once.
 * The tests therefore compare two sides throughout: the item's own object, read with at(), and the
 * editor's copyObject().
 */
#include <gtest/gtest.h>

#include "itemeditors/TextFolieEditing.h"
#include "platform/Exceptions.h"
#include "slides/csDrawRect.h"

namespace {

// The size of 30 is a known value that a later test looks for again after OK.
std::shared_ptr<cSText> textObject(const QString& title, const QString& text) {
    auto t = std::make_shared<cSText>();
    t->itemname = title;
    t->text(text);
    t->size = 30;
    return t;
}

// A text item of three rares.
cShowItemPtr textItem() {
    auto item = std::make_shared<cShowItem>();
    item->objects << textObject("Eins", "erste") << textObject("", "Zeile 1\nZeile 2\nZeile 3")
                  << textObject("Drei", "dritte");
    return item;
}

// Gives null if the object at that index is not a cSText; the index itself must be valid.
std::shared_ptr<cSText> at(const cShowItemPtr& item, int i) {
    return std::dynamic_pointer_cast<cSText>(item->objects[i]);
}

TEST(TextFolieEditing, StoredTextHasLfLineEndsAndThreeBlanksPerTab) {
    const struct {
        const char* field;
        const char* stored;
    } cases[] = {{"a\tb", "a   b"},        {"x\r\ny", "x\ny"}, {"x\ry", "x\ny"},
                 {"\t\r\n\t", "   \n   "}, {"", ""},           {"ohne", "ohne"}};
    for (const auto& c : cases)
        EXPECT_EQ(TextFolieEditing::storedText(c.field), c.stored) << c.field;
}

// A whole run of line breaks becomes a single blank, as "a\n\n\rb" gives "a b", and the Unicode
// paragraph separator U+2029 counts as a break too.
TEST(TextFolieEditing, TheTitleIsStoredOnOneLine) {
    const struct {
        const char* field;
        const char* stored;
    } cases[] = {{"Abend\nsegen", "Abend segen"},
                 {"Abend\r\nsegen", "Abend segen"},
                 {"a\n\n\rb", "a b"},
                 {"Zeile\u2029zwei", "Zeile zwei"},
                 {"ohne", "ohne"},
                 {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(TextFolieEditing::storedTitle(QString::fromUtf8(c.field)),
                  QString::fromUtf8(c.stored))
            << c.field;
    cShowItemPtr item = textItem();
    TextFolieEditing e(item, 0);
    e.ok("Abend\nsegen", "Text");
    EXPECT_EQ(at(item, 0)->itemname, "Abend segen");
}

TEST(TextFolieEditing, WorksOnACopyUntilOk) {
    cShowItemPtr item = textItem();
    TextFolieEditing e(item, 0);
    // The copy must be a different item with a different object, while itemObject() is still the
    // very object held by the original.
    EXPECT_NE(e.copy(), item);
    EXPECT_NE(e.copyObject(), e.itemObject());
    EXPECT_EQ(e.itemObject(), at(item, 0));
    EXPECT_EQ(e.copy()->objects.size(), 3);
    e.applyFields("Neu", "neuer\tText");
    e.setOwnStyle(true);
    e.copyObject()->size = 99;
    EXPECT_EQ(at(item, 0)->itemname, "Eins");
    EXPECT_EQ(at(item, 0)->text(), "erste");
    EXPECT_FALSE(at(item, 0)->useOwnStyle);
    EXPECT_EQ(e.copyObject()->text(), "neuer   Text");
    EXPECT_EQ(e.copyObject()->itemname, "Neu");
}

TEST(TextFolieEditing, AnUntitledObjectGetsItsTextStartAsTitleAtOk) {
    cShowItemPtr item = textItem();
    TextFolieEditing e(item, 1);
    // An empty title is filled from the text: line breaks become " // " and the result is cut
    // after 26 characters, here in the middle of the third "Zeile".
    EXPECT_EQ(e.titleField(), "Zeile 1 // Zeile 2 // Zeil");
    EXPECT_EQ(e.textField(), "Zeile 1\nZeile 2\nZeile 3");
    e.ok(e.titleField(), e.textField());
    EXPECT_EQ(at(item, 1)->itemname, "Zeile 1 // Zeile 2 // Zeil");
}

TEST(TextFolieEditing, OkWritesTheFieldsAndOnlyTheEditedObjectBack) {
    cShowItemPtr item = textItem();
    // The saved form of both neighbours is kept as a baseline, so that a change to any saved
    // property of theirs would show after OK.
    const QString first = item->objects[0]->save(QString());
    const QString third = item->objects[2]->save(QString());
    TextFolieEditing e(item, 1);
    // This neighbour is changed in the copy only. If OK wrote the whole copy back, the new name
    // would reach the item.
    e.copy()->objects[0]->itemname = "im Vorschau-Duplikat";
    e.copyObject()->bold = true;
    e.applyFields("alt", "alt");
    // What the fields hold at OK counts, not what the last preview took.
    e.ok("Titel", "a\tb\r\nc");
    EXPECT_EQ(at(item, 1)->itemname, "Titel");
    EXPECT_EQ(at(item, 1)->text(), "a   b\nc");
    EXPECT_TRUE(at(item, 1)->bold);
    EXPECT_EQ(at(item, 1)->size, 30);
    EXPECT_EQ(item->objects[0]->save(QString()), first);
    EXPECT_EQ(item->objects[2]->save(QString()), third);
}

TEST(TextFolieEditing, AStyleChangeGivesTheItemsObjectItsOwnStyleAtOnce) {
    cShowItemPtr item = textItem();
    TextFolieEditing e(item, 2);
    e.styleChanged();
    EXPECT_TRUE(at(item, 2)->useOwnStyle);
    // The copy's flag stays off here, so the mark on the item does not come from the copy.
    EXPECT_FALSE(e.copyObject()->useOwnStyle);
    // Unticked afterwards, OK stores it off.
    e.setOwnStyle(false);
    e.ok("Drei", "dritte");
    EXPECT_FALSE(at(item, 2)->useOwnStyle);
}

TEST(TextFolieEditing, TheIndexMustAddressAText) {
    cShowItemPtr item = textItem();
    item->objects << std::make_shared<csDrawRect>();
    // Index 3 exists but holds a rectangle, index 4 is one past the end: the two cases throw
    // different exceptions.
    EXPECT_THROW(TextFolieEditing(item, 3), NilObjectException);
    EXPECT_THROW(TextFolieEditing(item, 4), OutOfBoundsException);
    EXPECT_THROW(TextFolieEditing(item, -1), OutOfBoundsException);
    EXPECT_THROW(TextFolieEditing(nullptr, 0), NilObjectException);
}

} // namespace
