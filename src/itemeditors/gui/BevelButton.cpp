/*
 * Turns a click into either a plain Action or a popup menu, depending on whether rows exist. A
 * menu choice goes through chooseRow(), the same path that code callers use.
 */
#include "itemeditors/gui/BevelButton.h"

#include <QMenu>

BevelButton::BevelButton(QWidget* parent) : QToolButton(parent) {
    setAutoRaise(false);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(this, &QToolButton::clicked, this, &BevelButton::clicked_);
}

void BevelButton::addRow(const QString& text) {
    rows_.append(text);
}

void BevelButton::deleteAllRows() {
    rows_.clear();
}

void BevelButton::chooseRow(qint32 i) {
    if (i < 0 || i >= rows_.size() || rows_.at(i) == QStringLiteral("-"))
        return;
    // Set before the signal so that connected slots already read the new row.
    MenuValue = i;
    emit Action();
}

void BevelButton::clicked_() {
    if (rows_.isEmpty()) {
        emit Action();
        return;
    }
    QMenu menu(this);
    for (qsizetype i = 0; i < rows_.size(); ++i) {
        if (rows_.at(i) == QStringLiteral("-")) {
            menu.addSeparator();
            continue;
        }
        QAction* a = menu.addAction(rows_.at(i));
        // The stored index counts separators too, so it matches the position in rows_.
        a->setData(qint32(i));
    }
    QAction* chosen = menu.exec(mapToGlobal(QPoint(0, height())));
    // A dismissed menu returns null, leaving MenuValue unchanged and Action unraised.
    if (chosen)
        chooseRow(chosen->data().toInt());
}
