/*
 * Shows a German context menu with cut, copy, paste and select all, and sends both the paste
 * shortcut and the host's Edit-menu paste through one method. The menu rows carry a tag, and a
 * chosen row comes back through contextualMenuAction. The shortcut path asks the stored handler
 * first, while the menu row pastes directly. Both paths end in the same plain-text insertion,
 * which does nothing when the clipboard holds no text.
 */
#include "widgets/myPasteEditf.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QTextDocumentFragment>

namespace {

bool clipboardHoldsText() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data != nullptr && data->hasText();
}

} // namespace

myPasteEditf::myPasteEditf(QWidget* parent) : QPlainTextEdit(parent) {}

void myPasteEditf::setPasteHandler(std::function<bool()> handler) {
    pasteHandler_ = std::move(handler);
}

bool myPasteEditf::moreThanOneSelected() const {
    const QTextCursor c = textCursor();
    // A selection of a single character counts as none: from 4 to 5 gives 1 and leaves cut and
    // copy off, from 4 to 6 gives 2 and turns them on.
    return c.selectionEnd() - c.selectionStart() > 1;
}

void myPasteEditf::pasteClipboardText() {
    if (!clipboardHoldsText())
        return;
    // Plain text, unchanged: no styles, no conversion of line ends.
    textCursor().insertText(QGuiApplication::clipboard()->text());
}

bool myPasteEditf::constructContextualMenu(QMenu* base) {
    const bool selected = moreThanOneSelected();
    const struct {
        const char* text;
        int tag;
        bool enabled;
    } rows[] = {{"Ausschneiden", TagCut, selected},
                {"Kopieren", TagCopy, selected},
                {"Einfügen", TagPaste, clipboardHoldsText()},
                {"Alles auswählen", TagSelectAll, true}};
    for (const auto& row : rows) {
        QAction* action = base->addAction(QString::fromUtf8(row.text));
        action->setData(row.tag);
        action->setEnabled(row.enabled);
        const int tag = row.tag;
        // The tag is captured by value because the rows array is gone by the time the user picks a
        // row. With this as context, the connection ends with the field.
        connect(action, &QAction::triggered, this, [this, tag] { contextualMenuAction(tag); });
    }
    return true;
}

bool myPasteEditf::contextualMenuAction(int tag) {
    QTextCursor c = textCursor();
    switch (tag) {
    case TagCut:
        // Tested again here, since this method can be called without the menu's enabled states.
        if (moreThanOneSelected()) {
            QGuiApplication::clipboard()->setText(c.selection().toPlainText());
            c.removeSelectedText();
            setTextCursor(c);
        }
        break;
    case TagCopy:
        if (moreThanOneSelected())
            QGuiApplication::clipboard()->setText(c.selection().toPlainText());
        break;
    case TagPaste:
        pasteClipboardText();
        break;
    case TagSelectAll:
        selectAll();
        break;
    default:
        break;
    }
    return false;
}

bool myPasteEditf::editPasteAction() {
    // The emptiness test comes first because calling an empty std::function throws. A handler that
    // returns false lets the field paste for itself.
    if (pasteHandler_ && pasteHandler_())
        return true;
    pasteClipboardText();
    return true;
}

void myPasteEditf::contextMenuEvent(QContextMenuEvent* event) {
    // Built anew for every click; shown without blocking, deleted when it closes.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    constructContextualMenu(menu);
    menu->popup(event->globalPos());
    event->accept();
}

void myPasteEditf::keyPressEvent(QKeyEvent* event) {
    // The paste shortcut takes the Edit menu's path, so the host can take it over.
    if (event == QKeySequence::Paste) {
        editPasteAction();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}
