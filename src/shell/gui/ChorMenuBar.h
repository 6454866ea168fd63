#pragma once
// A window's menu bar, built from the program's one menu tree (MenuModel). Every item is a
// QAction whose objectName is the item's name; submenus are QMenus of that name. Before a menu
// opens and before a shortcut is matched, the bar takes its enabled items from the rules with
// its own window in front; a chosen item is dispatched by AppMenu. An open menu stays open when
// Alt is pressed: Alt is the Option key that some commands read while their item is chosen.

#include <QHash>
#include <QMenuBar>

class QAction;
class QMenu;

class ChorMenuBar : public QMenuBar {
    Q_OBJECT
public:
    explicit ChorMenuBar(QWidget* parent = nullptr);

    // Gives the window a menu bar of its own (a QMainWindow's menu bar, else the bar of the
    // window's layout) and returns it.
    static ChorMenuBar* install(QWidget* window);
    // Gives a window that shows no menu bar (the presentation's control and output windows) a
    // hidden one whose items' shortcuts the window answers, refreshed and dispatched for it as
    // a shown bar would be. The menu's shortcuts all hold Ctrl: the window's own plain keys
    // stay its own.
    static ChorMenuBar* installShortcuts(QWidget* window);
    // The menu bar of that window; nullptr when it has none.
    static ChorMenuBar* of(QWidget* window);

    // The action of an item, separator or submenu.
    QAction* action(const QString& itemName) const;
    QMenu* menu(const QString& name) const;

    // Enables, disables and checks the items for this bar's window in front.
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QHash<QString, QAction*> actions_;
    QHash<QString, QMenu*> menus_;
};
