#pragma once
// Something that binds menu commands: the application object, a window or a control. It
// binds handlers by item name (a handler returns true when it handled the command) and, for a
// window in front, names the items its enabling step enables at a menu refresh.

#include <QHash>
#include <QSet>
#include <QString>
#include <functional>

class MenuTarget {
public:
    using Handler = std::function<bool()>;

    virtual ~MenuTarget();

    // Binds `handler` under the item name; a second binding of the name replaces the first.
    void _AddMenuHandler(const QString& itemName, Handler handler);
    bool handlesMenuItem(const QString& itemName) const;
    QSet<QString> menuHandlerNames() const;
    // Runs the handler bound under the name; false when none is bound.
    bool runMenuHandler(const QString& itemName);

    // Adds the items this target enables while it is in front. Nothing by default.
    virtual void EnableMenuItems(QSet<QString>& enabled) const;

private:
    QHash<QString, Handler> handlers_;
};

// A window with a toolbar that the user may show and hide; the menu item "Symbolleiste
// einblenden" reaches the front window's bar through it.
class ToolbarHolder {
public:
    virtual ~ToolbarHolder();
    // False when the window has no toolbar (now): the item is then disabled.
    virtual bool hasToolbar() const = 0;
    virtual bool toolbarVisible() const = 0;
    virtual void toggleToolbar() = 0;
};
