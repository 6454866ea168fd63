#pragma once
// The text-rare dialog without its window: one free-text object of a text item is edited on a
// copy of the whole item (the dialog's preview draws the copy), and OK copies the edited
// object back over the item's object at the same index. Until then the item changes in one
// place only: a style change turns the item's object's own style on at once.
//
// The dialog's fields hold the title and the text as typed; they reach the copy's object when
// the preview timer fires (`applyFields`) and once more at OK, so a change typed just before
// OK is stored too.

#include <QString>
#include <memory>

#include "show/cShowItem.h"
#include "slides/cSText.h"

class TextFolieEditing {
public:
    // Copies the item. The index must address a cSText of the item: otherwise it throws
    // OutOfBoundsException (index outside the objects) or NilObjectException (another kind).
    TextFolieEditing(cShowItemPtr item, qint32 index);

    const cShowItemPtr& item() const { return item_; }
    const cShowItemPtr& copy() const { return copy_; }
    qint32 index() const { return index_; }
    const std::shared_ptr<cSText>& itemObject() const { return itemObject_; }
    const std::shared_ptr<cSText>& copyObject() const { return copyObject_; }

    // What the fields start with: the item's object's name as the lists show it (the start of
    // its text when it has no title), and its text with the platform's line ends.
    QString titleField() const;
    QString textField() const;

    // The text as stored from the text field: line ends as LF, each tab as three blanks.
    static QString storedText(const QString& fieldText);

    // The title as stored from its one-line field: a line break pasted into it ("Abend⏎segen")
    // becomes one blank, so lists that show the name keep one line per row.
    static QString storedTitle(const QString& fieldText);

    // The fields into the copy's object: the text as storedText gives it, the title as
    // storedTitle gives it (an empty title stays empty).
    void applyFields(const QString& title, const QString& text);
    // A style edit (made on the copy's object): the item's object gets its own style.
    void styleChanged();
    // The check box "Eigenen Stil verwenden" into the copy's object.
    void setOwnStyle(bool on);
    // OK: the fields once more into the copy, then the copy's object over the item's object
    // (text, style, box and title).
    void ok(const QString& title, const QString& text);

private:
    cShowItemPtr item_;
    qint32 index_;
    cShowItemPtr copy_;
    std::shared_ptr<cSText> itemObject_;
    std::shared_ptr<cSText> copyObject_;
};
