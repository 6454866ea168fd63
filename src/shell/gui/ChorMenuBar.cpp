/*
 * Builds a window's menu bar from the flat list of menu entries, keeping each action and menu
 * under its entry's name so that visibility, enabling and dispatch all work by name. Both ways of
 * attaching a bar go through the same constructor and then refresh once; later refreshes come when
 * one of its menus is about to show. A chosen item goes to AppMenu together with the window the
 * bar belongs to.
 */
#include "shell/gui/ChorMenuBar.h"

#include <QKeyEvent>
#include <QLayout>
#include <QMainWindow>

#include "shell/MenuModel.h"
#include "shell/gui/AppMenu.h"

// Makes one pass over the entries. A parent menu must come before its children in the list,
// because they look it up in menus_ and use the result without a null check.
ChorMenuBar::ChorMenuBar(QWidget* parent) : QMenuBar(parent) {
    setObjectName(QStringLiteral("Menu"));
    // Keeps the bar inside its window, even on platforms that offer a global menu bar.
    setNativeMenuBar(false);
    AppMenu& state = AppMenu::instance();
    state.track();
    for (const MenuEntry& e : MenuModel::entries()) {
        QAction* action = nullptr;
        switch (e.kind) {
        case MenuEntryKind::Menu: {
            QMenu* m = addMenu(e.Text);
            menus_.insert(e.Name, m);
            action = m->menuAction();
            break;
        }
        case MenuEntryKind::Submenu: {
            QMenu* m = menus_.value(e.parent)->addMenu(e.Text);
            menus_.insert(e.Name, m);
            action = m->menuAction();
            break;
        }
        case MenuEntryKind::Separator:
            action = menus_.value(e.parent)->addSeparator();
            break;
        case MenuEntryKind::Item:
            action = menus_.value(e.parent)->addAction(e.Text);
            action->setShortcuts(MenuModel::keySequences(e));
            action->setCheckable(e.checkable);
            if (e.itemClass == MenuItemClass::QuitMenuItem)
                action->setMenuRole(QAction::QuitRole);
            else if (e.itemClass == MenuItemClass::PrefsMenuItem)
                action->setMenuRole(QAction::PreferencesRole);
            else if (e.itemClass == MenuItemClass::AppleMenuItem)
                action->setMenuRole(QAction::AboutRole);
            else
                action->setMenuRole(QAction::NoRole);
            // The name is copied into the lambda because the entry is only a loop reference.
            // window() is asked when the item is triggered, so the bar's window at that moment is
            // the one dispatched for.
            connect(action, &QAction::triggered, this,
                    [this, name = e.Name] { AppMenu::instance().dispatch(name, window()); });
            break;
        }
        action->setObjectName(e.Name);
        // Only menus and submenus are found here; items and separators have no entry in menus_.
        if (QMenu* m = menus_.value(e.Name)) {
            m->setObjectName(e.Name);
            m->installEventFilter(this);
            connect(m, &QMenu::aboutToShow, this, &ChorMenuBar::refresh);
        }
        action->setVisible(state.isItemVisible(e.Name));
        actions_.insert(e.Name, action);
    }
    connect(&state, &AppMenu::itemVisibilityChanged, this,
            [this](const QString& name, bool visible) {
                if (QAction* a = actions_.value(name))
                    a->setVisible(visible);
            });
}

// Returning true swallows the key before the menu sees it; other events take the usual way.
bool ChorMenuBar::eventFilter(QObject* watched, QEvent* event) {
    // The style closes an open menu on Alt alone; held as the Option key, it must not.
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) &&
        qobject_cast<QMenu*>(watched)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Alt || key == Qt::Key_AltGr)
            return true;
    }
    return QMenuBar::eventFilter(watched, event);
}

// The window must not be null. A bar it already has is returned unchanged, even a hidden one from
// installShortcuts, so repeated calls never stack bars.
ChorMenuBar* ChorMenuBar::install(QWidget* window) {
    if (ChorMenuBar* existing = of(window))
        return existing;
    auto* bar = new ChorMenuBar(window);
    if (auto* main = qobject_cast<QMainWindow*>(window))
        main->setMenuBar(bar);
    else if (window->layout())
        window->layout()->setMenuBar(bar);
    bar->refresh();
    return bar;
}

// The actions are shared with the window, not copied: a shortcut triggers the same QAction, and so
// the same dispatch, as a click in a shown bar would.
ChorMenuBar* ChorMenuBar::installShortcuts(QWidget* window) {
    if (ChorMenuBar* existing = of(window))
        return existing;
    auto* bar = new ChorMenuBar(window);
    bar->hide();
    // A hidden bar's shortcuts are not matched; the window's own actions are, while it is the
    // active window.
    for (QAction* action : std::as_const(bar->actions_))
        if (!action->shortcuts().isEmpty())
            window->addAction(action);
    // Keys typed into the window never land in the hidden menus.
    for (QWidget* w : bar->findChildren<QWidget*>())
        w->setFocusPolicy(Qt::NoFocus);
    bar->setFocusPolicy(Qt::NoFocus);
    bar->refresh();
    return bar;
}

// Looks at direct children only, so the bar of a dialog that is itself a child of this window is
// not mistaken for the window's own.
ChorMenuBar* ChorMenuBar::of(QWidget* window) {
    return window ? window->findChild<ChorMenuBar*>(QString(), Qt::FindDirectChildrenOnly)
                  : nullptr;
}

QAction* ChorMenuBar::action(const QString& itemName) const {
    return actions_.value(itemName);
}

QMenu* ChorMenuBar::menu(const QString& name) const {
    return menus_.value(name);
}

// Items missing from the enabled set are disabled. Top-level menus are skipped and so keep their
// state, while submenus follow the rules like items.
void ChorMenuBar::refresh() {
    const MenuRules::Refresh r = AppMenu::instance().refreshFor(window());
    for (auto it = actions_.cbegin(); it != actions_.cend(); ++it) {
        const MenuEntry* e = MenuModel::entry(it.key());
        if (!e || e->kind == MenuEntryKind::Menu)
            continue;
        // A separator's enabling shows nothing; it keeps the platform's default.
        if (e->kind != MenuEntryKind::Separator)
            it.value()->setEnabled(r.enabled.contains(it.key()));
    }
    // setChecked emits toggled but not triggered, so bringing the check mark up to date never
    // dispatches the command.
    if (QAction* toolbar = actions_.value(MenuNames::AblageSymbolleiste))
        toolbar->setChecked(r.toolbarChecked);
}
