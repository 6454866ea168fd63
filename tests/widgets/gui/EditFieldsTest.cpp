/*
 * Drives the two text fields the way a host window would: the plain one through its context menu,
 * its tagged actions and its paste path, the styled one through export to markup and import from
 * it. Clipboard contents outlive a single test, so tests that depend on them set or empty the
 * clipboard first. The export test and the import test name the same markup file, which ties both
 * directions to one text. Selections are given as document positions, where a line break takes one
 * place.
 */
#include <gtest/gtest.h>

#include "support/TestSupport.h"
#include "text/StyleMarkup.h"
#include "widgets/myPasteEditf.h"
#include "widgets/myStyleEditField.h"

#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>

namespace {

// textCursor() hands out a copy, so the selection takes effect only once setTextCursor puts it
// back. The anchor stays at start while the caret goes to end; equal values give a bare caret.
template <class Field> void select(Field& field, int start, int end) {
    QTextCursor c = field.textCursor();
    c.setPosition(start);
    c.setPosition(end, QTextCursor::KeepAnchor);
    field.setTextCursor(c);
}

// A fresh QMimeData offers no formats, so the clipboard has no text at all rather than an empty
// string. The clipboard takes ownership of the object.
void emptyClipboard() {
    QGuiApplication::clipboard()->setMimeData(new QMimeData);
}

// The defaulted comparison lets one EXPECT_EQ check text, tag, enabled state and order of a whole
// menu.
struct Row {
    QString text;
    int tag;
    bool enabled;
    bool operator==(const Row&) const = default;
};

// Builds the menu without opening it and copies the values out, because the local QMenu is gone
// when the rows are compared.
std::vector<Row> menuRows(myPasteEditf& field) {
    QMenu menu;
    EXPECT_TRUE(field.constructContextualMenu(&menu));
    std::vector<Row> rows;
    for (QAction* a : menu.actions())
        rows.push_back({a->text(), a->data().toInt(), a->isEnabled()});
    return rows;
}

// Positions 2 to 3 select one character and 2 to 4 select two, the least that enables cutting and
// copying. The paste row needs clipboard text, and selecting all is enabled in both states.
TEST(myPasteEditf, ContextMenuRowsFollowSelectionAndClipboard) {
    myPasteEditf field;
    field.setPlainText("Halleluja");
    emptyClipboard();
    select(field, 2, 3);
    EXPECT_EQ(menuRows(field), (std::vector<Row>{{"Ausschneiden", 1, false},
                                                 {"Kopieren", 2, false},
                                                 {"Einfügen", 3, false},
                                                 {"Alles auswählen", 4, true}}));
    QGuiApplication::clipboard()->setText("x");
    select(field, 2, 4);
    EXPECT_EQ(menuRows(field), (std::vector<Row>{{"Ausschneiden", 1, true},
                                                 {"Kopieren", 2, true},
                                                 {"Einfügen", 3, true},
                                                 {"Alles auswählen", 4, true}}));
}

TEST(myPasteEditf, CutAndCopyNeedTwoCharacters) {
    myPasteEditf field;
    field.setPlainText("Amen");
    QGuiApplication::clipboard()->setText("vorher");
    select(field, 1, 2);
    // The action checks the length itself and returns false, so calling it past the disabled menu
    // row changes neither text nor clipboard.
    EXPECT_FALSE(field.contextualMenuAction(myPasteEditf::TagCut));
    EXPECT_FALSE(field.contextualMenuAction(myPasteEditf::TagCopy));
    EXPECT_EQ(field.toPlainText(), "Amen");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "vorher");

    select(field, 0, 2);
    field.contextualMenuAction(myPasteEditf::TagCopy);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Am");
    EXPECT_EQ(field.toPlainText(), "Amen");
    // Positions 1 to 4 of Amen hold "men", so the cut leaves only the A.
    select(field, 1, 4);
    field.contextualMenuAction(myPasteEditf::TagCut);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "men");
    EXPECT_EQ(field.toPlainText(), "A");
    // A tag that belongs to no row leaves the text alone.
    field.contextualMenuAction(99);
    EXPECT_EQ(field.toPlainText(), "A");
}

TEST(myPasteEditf, SelectAllAlsoInAnEmptyField) {
    myPasteEditf field;
    field.contextualMenuAction(myPasteEditf::TagSelectAll);
    EXPECT_FALSE(field.textCursor().hasSelection());
    field.setPlainText("Zeile 1\nZeile 2");
    field.contextualMenuAction(myPasteEditf::TagSelectAll);
    EXPECT_EQ(field.textCursor().selectionStart(), 0);
    // Seven characters, one line break and seven more characters make 15.
    EXPECT_EQ(field.textCursor().selectionEnd(), 15);
}

TEST(myPasteEditf, EditMenuPasteAsksTheHostContextPasteDoesNot) {
    myPasteEditf field;
    field.setPlainText("ab");
    select(field, 1, 1);
    int asked = 0;
    bool takeOver = true;
    // The handler captures by reference, so setting takeOver later changes its answer. True means
    // the host has dealt with the paste and the field inserts nothing; false lets the field paste
    // by itself.
    field.setPasteHandler([&] {
        ++asked;
        return takeOver;
    });
    QGuiApplication::clipboard()->setText("X\r\nY");
    EXPECT_TRUE(field.editPasteAction());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(field.toPlainText(), "ab");

    field.contextualMenuAction(myPasteEditf::TagPaste);
    EXPECT_EQ(asked, 1);
    // The letters a, X, Y and b plus one break make 5: the two-character line end from the
    // clipboard becomes a single position.
    EXPECT_EQ(field.toPlainText().size(), 5);

    takeOver = false;
    field.setPlainText("ab");
    select(field, 0, 1);
    QGuiApplication::clipboard()->setText("neu");
    EXPECT_TRUE(field.editPasteAction());
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(field.toPlainText(), "neub");

    // The paste shortcut takes the same path.
    takeOver = true;
    QTest::keySequence(&field, QKeySequence::Paste);
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(field.toPlainText(), "neub");
}

TEST(myPasteEditf, PasteWithoutClipboardTextChangesNothing) {
    myPasteEditf field;
    field.setPlainText("ab");
    emptyClipboard();
    // The result is true although nothing could be inserted, so it does not tell whether the text
    // changed.
    EXPECT_TRUE(field.editPasteAction());
    field.contextualMenuAction(myPasteEditf::TagPaste);
    EXPECT_EQ(field.toPlainText(), "ab");
}

TEST(myPasteEditf, ContextClickOpensTheMenuWithoutBlocking) {
    myPasteEditf field;
    field.setPlainText("ab");
    field.show();
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            field.mapToGlobal(QPoint(5, 5)));
    // sendEvent returns only after the event is handled. A menu run in its own event loop would
    // hold the test here, before it could trigger a row.
    QApplication::sendEvent(field.viewport(), &event);
    QMenu* menu = field.findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 4);
    menu->actions().at(3)->trigger();
    EXPECT_EQ(field.textCursor().selectionEnd(), 2);
    menu->close();
}

// The width is a parameter because import scales font sizes by it. The base size of 12 pixels is
// what the unstyled text is measured from in the import test.
std::unique_ptr<myStyleEditField> newStyleField(int width) {
    auto field = std::make_unique<myStyleEditField>();
    QFont font("System");
    font.setPixelSize(12);
    field->setFont(font);
    field->resize(width, 200);
    return field;
}

TEST(myStyleEditField, OpenTakesTheFontAndWritesTheWorkedExample) {
    auto field = newStyleField(446);
    QSignalSpy opened(field.get(), &myStyleEditField::Open);
    field->show();
    EXPECT_EQ(opened.count(), 1);
    EXPECT_EQ(field->systemfont, "System");

    // The carriage return becomes a block break: Titel takes positions 0 to 4, the break 5, and
    // Text 6 to 9, with the end of the document at 10.
    field->setText("Titel\rText");
    QTextCharFormat first;
    first.setProperty(QTextFormat::FontPixelSize, 18);
    first.setFontFamilies({QStringLiteral("Verdana")});
    first.setForeground(QColor(255, 0, 0));
    select(*field, 0, 6);
    field->mergeCurrentCharFormat(first);
    field->setAlignment(Qt::AlignHCenter);
    select(*field, 0, 5);
    field->setFontWeight(QFont::Bold);
    // The earlier selection up to 6 reached the start of the second block, so centring took that
    // block in too. A bare caret inside it is enough to set its alignment back.
    select(*field, 7, 7);
    field->setAlignment(Qt::AlignLeft);
    const QString before = field->toHtml();

    const QString markup = field->createPseudoHTML();
    EXPECT_MATCHES_GOLDEN(markup.toUtf8(), "markup/worked-example.markup");
    EXPECT_FALSE(field->parsing);
    EXPECT_FALSE(field->textCursor().hasSelection());
    // Export moves the caret to the end of the text and drops the selection, but must leave the
    // formatting itself untouched, hence the HTML comparison.
    EXPECT_EQ(field->textCursor().position(), 10);
    EXPECT_EQ(field->toHtml(), before);
}

TEST(myStyleEditField, ImportScalesSizesAndLeavesTheLastRangeSelected) {
    auto field = newStyleField(363);
    field->setText("Titel\nText");
    std::vector<bool> parsingWhileChanging;
    // contentsChange fires in the middle of an edit, so the recorded values show whether the flag
    // was up while import changed the document, not just before and after.
    QObject::connect(field->document(), &QTextDocument::contentsChange,
                     [&](int, int, int) { parsingWhileChanging.push_back(field->parsing); });
    const QString markup =
        QString::fromUtf8(TestSupport::readFixture("markup/worked-example.markup"));
    field->importPseudoHTML(markup);
    EXPECT_FALSE(field->parsing);
    // all_of is true for an empty range, so without this check an import that changed nothing
    // would pass.
    ASSERT_FALSE(parsingWhileChanging.empty());
    EXPECT_TRUE(std::all_of(parsingWhileChanging.begin(), parsingWhileChanging.end(),
                            [](bool b) { return b; }));
    EXPECT_EQ(field->toPlainText(), "Titel\nText");
    EXPECT_EQ(field->textCursor().selectionStart(), 7);
    EXPECT_EQ(field->textCursor().selectionEnd(), 10);

    // charFormat() describes the character before the cursor, so position 1 reads the first letter
    // of Titel and position 8 the second letter of Text.
    QTextCursor c(field->document());
    c.setPosition(1);
    EXPECT_EQ(c.charFormat().font().pixelSize(), 18 * 363 / 446); // 14.6 made 14
    EXPECT_EQ(c.charFormat().font().family(), "Verdana");
    EXPECT_TRUE(c.charFormat().font().bold());
    c.setPosition(8);
    EXPECT_EQ(c.charFormat().font().pixelSize(), 9); // 12 x 363 / 446 = 9.77
    EXPECT_EQ(field->document()->firstBlock().blockFormat().alignment(), Qt::AlignHCenter);

    // Nothing to apply: an empty markup leaves the field as it was.
    const QString html = field->toHtml();
    field->importPseudoHTML("");
    EXPECT_EQ(field->toHtml(), html);
}

TEST(myStyleEditField, RestoreEmptiesAndResetsTheStyle) {
    auto field = newStyleField(446);
    // The field is not shown here, so this value stays as set. Restoring must clear text and style
    // without overwriting it.
    field->systemfont = "Verdana";
    field->setText("fett");
    select(*field, 0, 4);
    field->setFontWeight(QFont::Bold);
    field->setFontItalic(true);
    field->restore();
    EXPECT_TRUE(field->toPlainText().isEmpty());
    EXPECT_EQ(field->font().family(), "System");
    EXPECT_FALSE(field->currentCharFormat().font().bold());
    EXPECT_FALSE(field->currentCharFormat().font().italic());
    EXPECT_EQ(field->systemfont, "Verdana");
    EXPECT_EQ(myStyleEditField::alignnormalize(1), 0);
    EXPECT_EQ(myStyleEditField::alignnormalize(3), 2);
}

} // namespace
