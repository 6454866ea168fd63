#pragma once
// The rules of the menu bar that need no window: which items a menu refresh enables, and who
// runs a chosen item. Both see the front window only through what it binds and enables.

#include <QSet>
#include <QString>

namespace MenuRules {

enum class Toolbar { None, Hidden, Shown };

// What a refresh looks at; empty sets when there is no front window or no focused control.
struct Context {
    QSet<QString> appHandlers;       // bound by the application object
    QSet<QString> appEnabled;        // enabled by the application's enabling step
    QSet<QString> windowHandlers;    // bound by the front window
    QSet<QString> windowEnabled;     // enabled by the front window's enabling step
    QSet<QString> textFieldCommands; // standard edit commands the focused text field offers
    Toolbar toolbar = Toolbar::None; // the front window's toolbar
};

struct Refresh {
    QSet<QString> enabled;
    bool toolbarChecked = false;
};

// Every item starts disabled and is enabled when the application's or the front window's
// enabling step enables it; or its AutoEnable is set and the front window or the application
// binds a handler under its name (a submenu with AutoEnable is always enabled, so the items in
// it can be reached); or the focused text field offers it. "Symbolleiste einblenden" is enabled
// exactly while the front window has a toolbar, and checked while that bar is shown.
Refresh refresh(const Context& context);

enum class Dispatch { None, FocusedControl, FrontWindow, Application };

// Who runs a chosen item: the focused control when it binds a handler of that name, else the
// front window, else the application object.
Dispatch dispatchTarget(const QString& itemName, const QSet<QString>& focusHandlers,
                        const QSet<QString>& windowHandlers, const QSet<QString>& appHandlers);

} // namespace MenuRules
