/*
 * Keeps menu handlers in a hash by item name, so a command can be listed, tested for and run by
 * its name alone.
 */
#include "shell/MenuTarget.h"

MenuTarget::~MenuTarget() = default;
ToolbarHolder::~ToolbarHolder() = default;

void MenuTarget::_AddMenuHandler(const QString& itemName, Handler handler) {
    handlers_.insert(itemName, std::move(handler));
}

bool MenuTarget::handlesMenuItem(const QString& itemName) const {
    return handlers_.contains(itemName);
}

QSet<QString> MenuTarget::menuHandlerNames() const {
    const auto keys = handlers_.keys();
    return QSet<QString>(keys.begin(), keys.end());
}

bool MenuTarget::runMenuHandler(const QString& itemName) {
    const auto it = handlers_.constFind(itemName);
    // An empty std::function would throw when called, so a name bound to one counts as unbound
    // here.
    if (it == handlers_.constEnd() || !*it)
        return false;
    // A copy: the handler may rebind or destroy its target.
    const Handler handler = *it;
    return handler();
}

void MenuTarget::EnableMenuItems(QSet<QString>&) const {}
