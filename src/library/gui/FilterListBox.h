#pragma once
// The list control under the book and category filters: a first row for all names, then
// one row per name, with a hidden marker column ("all" on the first row). It mirrors its
// rows into FilterListRules, stores the user's selection in the shared selection and raises
// Change to its window; its own rebuilding and reselecting do neither.

#include <QList>
#include <QStringList>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

#include "library/FilterListRules.h"
#include "shell/LibraryNames.h"

class FilterListBox : public QTreeWidget {
    Q_OBJECT
public:
    // `names` gives the current names, `selection` the shared selection this list keeps.
    FilterListBox(const QString& heading, const QString& noun, std::function<QStringList()> names,
                  std::function<QStringList&()> selection, QWidget* parent = nullptr);

    // Refills and keeps the selection: store, rebuild, apply.
    void aktua();
    void setSelection();
    void getSelection();

    QList<FilterRow> rowSnapshot() const;
    bool initializing = false;

signals:
    // A selection change made by the user, after it was stored.
    void Change();

protected:
    // Refills the list, once per turn of the event loop, whenever `added` announces a new name
    // in the library (shell/LibraryNames.h).
    void followLibrary(void (LibraryNames::*added)());
    void fill();
    // Called after the user's change was stored, before Change.
    virtual void selectionStored() {}

private:
    void onSelectionChanged();

    QString noun_;
    std::function<QStringList()> names_;
    std::function<QStringList&()> selection_;
    // The rows as last seen; the windows test every song against them while they rebuild.
    mutable QList<FilterRow> rows_;
    mutable bool rowsValid_ = false;
    QTimer refill_;
};
