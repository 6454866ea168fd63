/*
 * Connects a rich-text widget to the markup routines of StyledTextDocument, which work on the
 * widget's document and its current width. On its first showing the field records its font family
 * and then emits Open, so a receiver can already rely on systemfont. Export and import both hold
 * parsing true while they run and then place the cursor.
 */
#include "widgets/myStyleEditField.h"

#include "text/StyleMarkup.h"
#include "text/StyledTextDocument.h"

#include <QApplication>
#include <QScopedValueRollback>
#include <QShowEvent>

myStyleEditField::myStyleEditField(QWidget* parent) : QTextEdit(parent) {
    systemfont = font().family();
}

void myStyleEditField::showEvent(QShowEvent* event) {
    QTextEdit::showEvent(event);
    // Qt sends a show event again after each hide, so the flag limits Open to the first one.
    if (opened_)
        return;
    opened_ = true;
    systemfont = font().family();
    emit Open();
}

void myStyleEditField::setText(const QString& text) {
    StyledTextDocument::setText(*document(), text);
}

QString myStyleEditField::createPseudoHTML() {
    // The rollback puts the former value back on every way out of the method, exceptions included.
    const QScopedValueRollback<bool> filling(parsing, true);
    const QString markup = StyledTextDocument::createPseudoHTML(*document(), width(), systemfont);
    QTextCursor c = textCursor();
    c.movePosition(QTextCursor::End);
    setTextCursor(c);
    return markup;
}

void myStyleEditField::importPseudoHTML(const QString& markup) {
    const QScopedValueRollback<bool> filling(parsing, true);
    const auto last = StyledTextDocument::importPseudoHTML(*document(), markup, width());
    // Without a last range the cursor stays as the import left it.
    if (last) {
        QTextCursor c = textCursor();
        c.setPosition(last->first);
        c.setPosition(last->second, QTextCursor::KeepAnchor);
        setTextCursor(c);
    }
}

int myStyleEditField::alignnormalize(int value) {
    return StyleMarkup::alignnormalize(value);
}

void myStyleEditField::restore() {
    clear();
    QFont f = QApplication::font();
    f.setFamily(QStringLiteral("System"));
    setFont(f);
    QTextCharFormat fmt;
    fmt.setFontWeight(QFont::Normal);
    fmt.setFontItalic(false);
    fmt.setFontUnderline(false);
    mergeCurrentCharFormat(fmt);
}
