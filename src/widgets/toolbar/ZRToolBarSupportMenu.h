#pragma once
// A popup menu built from a ";"-separated list of rows; the chosen row goes to the menu's
// target together with the menu's tag. "-" is a separator line; a row beginning with "+" is
// checked.

#include <QList>
#include <QPoint>
#include <QString>
#include <functional>

class MenuActionAcceptor;

class ZRToolBarSupportMenu {
public:
    struct Row {
        QString Text;
        bool Enabled = true;
        bool Checked = false;
        QString Tag;
    };

    // The target is not owned; it outlives the menu (the bar owns its menus).
    explicit ZRToolBarSupportMenu(MenuActionAcceptor* target);

    // Rebuilds the rows from `list`, pops the menu up at the screen point (x, y), or at the mouse
    // when x or y is -1, and reports the chosen row to the target before it returns.
    void OpenFromString(const QString& list, const QString& tag, int x, int y);
    void AddRow(const QString& text, bool enabled, bool checked);
    void AddSeparator();
    void DeleteAllRows();

    const QList<Row>& rows() const { return rows_; }
    QString Tag;

    // Shows the rows and returns the index of the chosen one, or -1. `at` is null for "at the
    // mouse". Tests install their own; the default refuses to block a headless run.
    using Popup = std::function<int(const ZRToolBarSupportMenu& menu, const QPoint* at)>;
    static void setPopup(Popup popup);

private:
    MenuActionAcceptor* target;
    QList<Row> rows_;
};
