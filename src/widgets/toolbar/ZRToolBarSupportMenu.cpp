/*
 * Turns a ";"-separated string into rows, shows them through one popup function shared by the
 * whole program, and hands the chosen row to the target. The whole round trip is synchronous:
 * OpenFromString returns only after the popup has closed and the target's MenuAction has run.
 */
#include "widgets/toolbar/ZRToolBarSupportMenu.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMenu>

#include "widgets/toolbar/MenuActionAcceptor.h"

Q_LOGGING_CATEGORY(lcToolbar, "chor.toolbar")

namespace {

// The actions list gets one entry per row, separators included, so an action's position is also
// its row index: choosing B in "A;-;B" returns 2. A dismissed menu yields no action and gives -1.
int popUpMenu(const ZRToolBarSupportMenu& menu, const QPoint* at) {
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        qCWarning(lcToolbar) << "popup menu not shown without a display";
        return -1;
    }
    QMenu popup;
    QList<QAction*> actions;
    for (const ZRToolBarSupportMenu::Row& row : menu.rows()) {
        if (row.Text == QLatin1String("-")) {
            actions << popup.addSeparator();
            continue;
        }
        QAction* a = popup.addAction(row.Text);
        a->setEnabled(row.Enabled);
        // Only checked rows become checkable; the others stay plain commands.
        a->setCheckable(row.Checked);
        a->setChecked(row.Checked);
        actions << a;
    }
    QAction* chosen = popup.exec(at ? *at : QCursor::pos());
    return chosen ? int(actions.indexOf(chosen)) : -1;
}

ZRToolBarSupportMenu::Popup& popupFunction() {
    static ZRToolBarSupportMenu::Popup f = popUpMenu;
    return f;
}

} // namespace

ZRToolBarSupportMenu::ZRToolBarSupportMenu(MenuActionAcceptor* target) : target(target) {}

void ZRToolBarSupportMenu::setPopup(Popup popup) {
    // An empty function restores the default, so OpenFromString never calls an empty
    // std::function, which would throw.
    popupFunction() = popup ? std::move(popup) : Popup(popUpMenu);
}

void ZRToolBarSupportMenu::OpenFromString(const QString& list, const QString& tag, int x, int y) {
    // Set before the rows are built, because AddRow copies Tag into each row.
    Tag = tag;
    const QString trimmed = list.trimmed();
    // Splitting an empty string would give one empty part and so a blank row.
    const QStringList parts = trimmed.isEmpty() ? QStringList() : trimmed.split(QLatin1Char(';'));
    DeleteAllRows();
    for (const QString& part : parts) {
        if (part == QLatin1String("-"))
            AddSeparator();
        else
            AddRow(part, true, false);
    }
    const QPoint at(x, y);
    const int chosen = popupFunction()(*this, x != -1 && y != -1 ? &at : nullptr);
    if (chosen >= 0 && chosen < rows_.size() && target)
        target->MenuAction(rows_[chosen].Text, rows_[chosen].Tag);
}

void ZRToolBarSupportMenu::AddRow(const QString& text, bool enabled, bool checked) {
    Row row;
    // The prefix overrides the checked argument and is cut off: "+Raster" becomes a checked row
    // "Raster".
    if (text.startsWith(QLatin1Char('+'))) {
        row.Text = text.mid(1);
        row.Checked = true;
    } else {
        row.Text = text;
        row.Checked = checked;
    }
    row.Enabled = enabled;
    row.Tag = Tag;
    rows_.append(row);
}

void ZRToolBarSupportMenu::AddSeparator() {
    AddRow(QStringLiteral("-"), true, false);
}

void ZRToolBarSupportMenu::DeleteAllRows() {
    rows_.clear();
}
