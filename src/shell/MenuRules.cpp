/*
 * Decides from sets of names alone which menu items are enabled and who runs a chosen one.
 * refresh() walks the table of MenuModel and starts from an empty result, so nothing carries over
 * from an earlier refresh.
 */
#include "shell/MenuRules.h"

#include "shell/MenuModel.h"

namespace MenuRules {

Refresh refresh(const Context& context) {
    Refresh out;
    for (const MenuEntry& e : MenuModel::entries()) {
        if (e.kind == MenuEntryKind::Menu || e.kind == MenuEntryKind::Separator)
            continue;
        // The continue keeps the name sets from enabling this item: the toolbar state alone
        // counts.
        if (e.Name == MenuNames::AblageSymbolleiste) {
            if (context.toolbar != Toolbar::None)
                out.enabled.insert(e.Name);
            continue;
        }
        bool on = context.appEnabled.contains(e.Name) || context.windowEnabled.contains(e.Name);
        // ImportierenFolieClipboard, for example, has AutoEnable set and becomes enabled once the
        // application binds it.
        if (!on && e.AutoEnable)
            on = e.kind == MenuEntryKind::Submenu || context.windowHandlers.contains(e.Name) ||
                 context.appHandlers.contains(e.Name);
        if (!on && MenuModel::standardEditNames().contains(e.Name))
            on = context.textFieldCommands.contains(e.Name);
        if (on)
            out.enabled.insert(e.Name);
    }
    out.toolbarChecked = context.toolbar == Toolbar::Shown;
    return out;
}

Dispatch dispatchTarget(const QString& itemName, const QSet<QString>& focusHandlers,
                        const QSet<QString>& windowHandlers, const QSet<QString>& appHandlers) {
    // The first match wins, so a focused control overrides a window's handler of the same name.
    if (focusHandlers.contains(itemName))
        return Dispatch::FocusedControl;
    if (windowHandlers.contains(itemName))
        return Dispatch::FrontWindow;
    if (appHandlers.contains(itemName))
        return Dispatch::Application;
    return Dispatch::None;
}

} // namespace MenuRules
