#pragma once
// An item delegate that cuts a cell's text before it is measured or drawn. No list cell shows
// more than a few hundred characters, and Qt lays out the whole text for each size hint and
// paint: a song title of megabytes took minutes and gigabytes at every start.

#include <QStyledItemDelegate>

class CutTextDelegate : public QStyledItemDelegate {
public:
    // Characters kept; a longer text ends in "…" after them.
    static constexpr qsizetype maxShownCharacters = 1000;

    using QStyledItemDelegate::QStyledItemDelegate;

    // `text` as a cell shows it: at most maxShownCharacters, never half a surrogate pair.
    static QString shown(const QString& text);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
