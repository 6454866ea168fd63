/*
 * Keeps two handles to the same index, one into the item and one into its copy. Field contents and
 * the own-style check box go to the copy's object, and ok() carries that object back. Both handles
 * are fetched through textAt(), which rejects an object that is not a cSText.
 */
#include "itemeditors/TextFolieEditing.h"

#include <QRegularExpression>

#include "platform/Exceptions.h"
#include "shell/Constant.h"

namespace {

std::shared_ptr<cSText> textAt(const cShowItem& item, qint32 index) {
    auto text = std::dynamic_pointer_cast<cSText>(checkedAt(item.objects, index));
    if (!text)
        throw NilObjectException();
    return text;
}

} // namespace

TextFolieEditing::TextFolieEditing(cShowItemPtr item, qint32 index)
    : item_(std::move(item)), index_(index) {
    // Checked before copying, so an unusable index throws without a copy being made.
    itemObject_ = textAt(checkedDeref(item_), index_);
    copy_ = item_->copy();
    copyObject_ = textAt(*copy_, index_);
}

QString TextFolieEditing::titleField() const {
    return itemObject_->gibName();
}

QString TextFolieEditing::textField() const {
    return Constant::convertXMLOpenEndOfLine(itemObject_->text());
}

QString TextFolieEditing::storedText(const QString& fieldText) {
    return Constant::convertSaveEndOfLine(fieldText);
}

QString TextFolieEditing::storedTitle(const QString& fieldText) {
    // The + turns a whole run of breaks, such as CR LF, into one blank instead of two.
    static const QRegularExpression breaks(QStringLiteral("[\\r\\n\\x{2028}\\x{2029}]+"));
    QString title = fieldText;
    return title.replace(breaks, QStringLiteral(" "));
}

void TextFolieEditing::applyFields(const QString& title, const QString& text) {
    copyObject_->text(storedText(text));
    copyObject_->itemname = storedTitle(title);
}

void TextFolieEditing::styleChanged() {
    itemObject_->useOwnStyle = true;
}

void TextFolieEditing::setOwnStyle(bool on) {
    copyObject_->useOwnStyle = on;
}

void TextFolieEditing::ok(const QString& title, const QString& text) {
    applyFields(title, text);
    // Writes into the existing object rather than swapping the pointer, so other holders of it see
    // the edit.
    copyObject_->cpText(*itemObject_);
}
