/*
 * Shortens the text in the style option, leaving the model's data whole.
 */
#include "widgets/CutTextDelegate.h"

QString CutTextDelegate::shown(const QString& text) {
    if (text.size() <= maxShownCharacters)
        return text;
    qsizetype cut = maxShownCharacters;
    // If character 1000 opens a surrogate pair, 999 are kept before the ellipsis.
    if (text[cut - 1].isHighSurrogate())
        --cut;
    return text.left(cut) + QChar(0x2026);
}

void CutTextDelegate::initStyleOption(QStyleOptionViewItem* option,
                                      const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    option->text = shown(option->text);
}
