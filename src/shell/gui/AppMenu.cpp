/*
 * Works out which menu items a window offers now and routes a chosen item to the code that runs
 * it. refreshFor gathers the handlers of application and window, the commands of the focused text
 * field and the toolbar state, and MenuRules decides from them. dispatch repeats that refresh,
 * then runs the item at the focused control, the window or the application, as MenuRules picks.
 * After track, an event filter on the whole application keeps the window stack that openWindows
 * reads, and brings a hidden main window back when no other window is left.
 */
#include "shell/gui/AppMenu.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>

#include "shell/AppState.h"
#include "shell/MenuModel.h"
#include "shell/gui/AppShell.h"
#include "shell/gui/ChorMenuBar.h"
#include "widgets/toolbar/ZRToolbar.h"

// The event filter passes in objects of every sort, so the widget check must come before the cast.
// Null is no program window.
bool AppMenu::isProgramWindow(const QObject* o) {
    if (!o || !o->isWidgetType())
        return false;
    const auto* w = static_cast<const QWidget*>(o);
    if (!w->isWindow() || qobject_cast<const QMenu*>(w))
        return false;
    // Dialogs and tool windows are not excluded here and so count as program windows.
    const Qt::WindowType type = w->windowType();
    return type != Qt::Popup && type != Qt::ToolTip && type != Qt::Desktop &&
           type != Qt::SplashScreen;
}

namespace {

bool clipboardHasText() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}

// The standard edit commands that a focused text field offers now.
QSet<QString> textFieldCommands(QWidget* focus) {
    using namespace MenuNames;
    // With no focus, or a focus that is no text field, the casts all fail and the set stays empty.
    // A read-only field offers at most Copy.
    QSet<QString> out;
    if (auto* line = qobject_cast<QLineEdit*>(focus)) {
        const bool editable = !line->isReadOnly();
        if (editable && line->isUndoAvailable())
            out << EditUndo;
        if (line->hasSelectedText()) {
            out << EditCopy;
            if (editable)
                out << EditCut << EditClear;
        }
        if (editable && clipboardHasText())
            out << EditPaste;
        return out;
    }
    // QTextEdit and QPlainTextEdit are unrelated classes with the same questions to ask, so the
    // rules stand once here and the callers pass in the answers.
    auto textState = [&](bool readOnly, bool hasSelection, bool undo) {
        if (!readOnly && undo)
            out << EditUndo;
        if (hasSelection) {
            out << EditCopy;
            if (!readOnly)
                out << EditCut << EditClear;
        }
        if (!readOnly && clipboardHasText())
            out << EditPaste;
    };
    if (auto* text = qobject_cast<QTextEdit*>(focus))
        textState(text->isReadOnly(), text->textCursor().hasSelection(),
                  text->document()->isUndoAvailable());
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(focus))
        textState(plain->isReadOnly(), plain->textCursor().hasSelection(),
                  plain->document()->isUndoAvailable());
    return out;
}

void runTextFieldCommand(QWidget* focus, const QString& name) {
    using namespace MenuNames;
    // Clear removes only the selection; the clear() of these widgets would empty the whole field.
    // textCursor() returns a copy, but its edits go to the field's own document. del() removes the
    // selection when there is one, which textFieldCommands requires before it offers Clear.
    if (name == EditClear) {
        if (auto* line = qobject_cast<QLineEdit*>(focus))
            line->del();
        else if (auto* text = qobject_cast<QTextEdit*>(focus))
            text->textCursor().removeSelectedText();
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(focus))
            plain->textCursor().removeSelectedText();
        return;
    }
    // The slots have the same names in all three field classes, so a call by name needs no cast.
    // Any name not listed ends as paste, so callers must pass only what textFieldCommands offers.
    const char* slot = name == EditUndo   ? "undo"
                       : name == EditCut  ? "cut"
                       : name == EditCopy ? "copy"
                                          : "paste";
    QMetaObject::invokeMethod(focus, slot);
}

// The focused control of the window, when it is inside it.
QWidget* focusIn(QWidget* window) {
    // Focus may sit in another window than the one asked about; its commands must not leak into
    // this window's menu.
    QWidget* focus = QApplication::focusWidget();
    return focus && window && focus->window() == window ? focus : nullptr;
}

// A window that does not say otherwise shows and hides its first toolbar that may be hidden.
ZRToolbar* hideableBar(QWidget* window) {
    ZRToolbar* bar = ZRToolbar::toolbarOf(window);
    return bar && bar->CanBeHidden ? bar : nullptr;
}

MenuRules::Toolbar toolbarOf(QWidget* window) {
    bool has = false;
    bool visible = false;
    // The answer of a ToolbarHolder is final: when it says it has no toolbar, no other bar is
    // looked for.
    if (auto* holder = dynamic_cast<ToolbarHolder*>(window)) {
        has = holder->hasToolbar();
        visible = has && holder->toolbarVisible();
    } else if (ZRToolbar* bar = hideableBar(window)) {
        has = true;
        visible = bar->IsVisible();
    }
    if (!has)
        return MenuRules::Toolbar::None;
    return visible ? MenuRules::Toolbar::Shown : MenuRules::Toolbar::Hidden;
}

} // namespace

// The application's commands are bound by the wiring; until then their items stay disabled.
AppMenu::AppMenu() = default;

// The handlers go first because they hold the bare address of the commands object, which reset
// then destroys.
void AppMenu::unbindApplicationCommands() {
    application_ = MenuTarget();
    commands_.reset();
}

void AppMenu::bindApplicationCommands(MenuCommandServices services) {
    // The handlers keep the address of this object. Moving the unique_ptr into commands_ leaves
    // that address valid, and the previous object is destroyed only after the new one has been
    // bound.
    auto commands = std::make_unique<AppMenuCommands>(std::move(services));
    commands->_ApplicationAddMenuHandlers(application_);
    commands_ = std::move(commands);
}

AppMenu& AppMenu::instance() {
    // Never deleted, so it is not torn down among the static objects after the QApplication has
    // gone.
    static AppMenu* menu = new AppMenu;
    return *menu;
}

void AppMenu::setItemVisible(const QString& itemName, bool visible) {
    // An item never set counts as visible, so showing it at first stores and signals nothing. The
    // signal is sent only on a real change.
    if (isItemVisible(itemName) == visible)
        return;
    visibility_.insert(itemName, visible);
    emit itemVisibilityChanged(itemName, visible);
}

bool AppMenu::isItemVisible(const QString& itemName) const {
    return visibility_.value(itemName, true);
}

void AppMenu::track() {
    if (tracking_)
        return;
    tracking_ = true;
    qApp->installEventFilter(this);
    // Windows opened before tracking began sent their events unseen, so they are collected here.
    // Their order in this list says nothing about stacking; raising the active window last at
    // least puts that one in front.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (isProgramWindow(w) && w->isVisible())
            windows_.raise(w);
    if (QWidget* active = QApplication::activeWindow(); isProgramWindow(active))
        windows_.raise(active);
}

QList<QWidget*> AppMenu::openWindows() const {
    QList<QWidget*> out;
    for (QObject* o : windows_.frontToBack()) {
        // The cast holds because each call of raise in this class is preceded by isProgramWindow,
        // which accepts widgets only.
        auto* w = static_cast<QWidget*>(o);
        // raised() may have listed a window that is not visible.
        if (w->isVisible())
            out << w;
    }
    return out;
}

void AppMenu::raised(QWidget* window) {
    if (isProgramWindow(window))
        windows_.raise(window);
}

WindowRules::WindowKind AppMenu::kindOf(const QObject* window) {
    // A cast across to an interface that need not derive from QObject; null gives Other.
    if (const auto* kinded = dynamic_cast<const KindedWindow*>(window))
        return kinded->windowKind();
    return WindowRules::WindowKind::Other;
}

QWidget* AppMenu::mainWindow() {
    // The list includes hidden windows, which afterWindowHidden needs in order to find a main
    // window that is hidden.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (kindOf(w) == WindowRules::WindowKind::Main)
            return w;
    return nullptr;
}

MenuRules::Refresh AppMenu::refreshFor(QWidget* window) const {
    MenuRules::Context c;
    c.appHandlers = application_.menuHandlerNames();
    const QStringList& appEnabled = MenuModel::applicationEnabledNames();
    c.appEnabled = QSet<QString>(appEnabled.begin(), appEnabled.end());
    // A window that is no MenuTarget adds no handlers and enables nothing; the application's items
    // and the text field's commands still count.
    if (const auto* target = dynamic_cast<const MenuTarget*>(window)) {
        c.windowHandlers = target->menuHandlerNames();
        target->EnableMenuItems(c.windowEnabled);
    }
    c.textFieldCommands = textFieldCommands(focusIn(window));
    c.toolbar = toolbarOf(window);
    return MenuRules::refresh(c);
}

bool AppMenu::dispatch(const QString& itemName, QWidget* window) {
    // Asked afresh at the moment of the choice, since selection, clipboard or focus may have
    // changed since the bar was last refreshed.
    if (!refreshFor(window).enabled.contains(itemName))
        return false;
    if (itemName == MenuNames::AblageSymbolleiste) {
        if (auto* holder = dynamic_cast<ToolbarHolder*>(window))
            holder->toggleToolbar();
        else if (ZRToolbar* bar = hideableBar(window))
            bar->ToolbarClicked();
        return true;
    }
    QWidget* focus = focusIn(window);
    auto* focusTarget = dynamic_cast<MenuTarget*>(focus);
    QSet<QString> focusHandlers = focusTarget ? focusTarget->menuHandlerNames() : QSet<QString>();
    const QSet<QString> fieldCommands = textFieldCommands(focus);
    // A control can have handlers of its own and be a text field too, so both sets count as the
    // focus's handlers.
    focusHandlers.unite(fieldCommands);
    auto* windowTarget = dynamic_cast<MenuTarget*>(window);
    switch (MenuRules::dispatchTarget(
        itemName, focusHandlers, windowTarget ? windowTarget->menuHandlerNames() : QSet<QString>(),
        application_.menuHandlerNames())) {
    case MenuRules::Dispatch::FocusedControl:
        // The control's own handler takes precedence over the standard edit command of the same
        // name.
        if (focusTarget && focusTarget->handlesMenuItem(itemName))
            return focusTarget->runMenuHandler(itemName);
        runTextFieldCommand(focus, itemName);
        return true;
    case MenuRules::Dispatch::FrontWindow:
        // Relies on FrontWindow being picked only for a name from the window's set, which is empty
        // when windowTarget is null.
        return windowTarget->runMenuHandler(itemName);
    case MenuRules::Dispatch::Application:
        return application_.runMenuHandler(itemName);
    case MenuRules::Dispatch::None:
        break;
    }
    return false;
}

bool AppMenu::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::WindowActivate:
    case QEvent::Show:
        if (isProgramWindow(watched))
            windows_.raise(watched);
        break;
    case QEvent::Hide:
        if (isProgramWindow(watched)) {
            // The window leaves the stack first, so that the check for remaining windows cannot
            // count it.
            windows_.remove(watched);
            afterWindowHidden(static_cast<QWidget*>(watched));
        }
        break;
    case QEvent::ShortcutOverride:
        // A shortcut is matched against the enabled items of the window it is typed in.
        if (watched->isWidgetType())
            if (auto* bar = ChorMenuBar::of(static_cast<QWidget*>(watched)->window()))
                bar->refresh();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void AppMenu::afterWindowHidden(QWidget* window) {
    // With the main window hidden, closing the last other window would leave the program
    // running without any window: the main window comes back instead.
    QWidget* main = mainWindow();
    // Hiding the main window itself must not bring it back, and windows that close during start-up
    // must not bring it up early.
    if (!main || window == main || !App().fullyloaded)
        return;
    // Waits for the event loop, so that a window opened in the same step as the hiding is visible
    // when the check runs. Everything is looked up again because the main window may be shown or
    // gone by then.
    QTimer::singleShot(0, this, [this] {
        QWidget* main = mainWindow();
        AppShell* shell = AppShell::current();
        if (!main || main->isVisible() || !openWindows().isEmpty() ||
            (shell && shell->isQuitting()))
            return;
        main->show();
        // With the main window back on screen, the item that shows it is hidden again.
        setItemVisible(MenuNames::AblageHauptfensterzeigen, false);
    });
}
