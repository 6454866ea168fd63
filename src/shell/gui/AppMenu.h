#pragma once
// The menu state shared by every window's menu bar: the application object's handler
// bindings, the items whose visibility changes during the run ("Hauptfenster zeigen"), the
// program's front-to-back list of its windows, and the refresh and dispatch of a window's bar.
// The rules themselves are MenuRules; this only gathers what the front window binds and
// enables and runs what the rules choose.

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include "shell/MenuRules.h"
#include "shell/MenuTarget.h"
#include "shell/WindowRules.h"
#include "shell/gui/AppMenuCommands.h"

#include <memory>

class AppMenu : public QObject {
    Q_OBJECT
public:
    static AppMenu& instance();

    // The application object's bindings (its sixteen commands).
    MenuTarget& application() { return application_; }
    // Binds the application's commands anew over these services (the wiring binds the real
    // ones); tests pass recording services.
    void bindApplicationCommands(MenuCommandServices services);
    // Drops the application's commands: their items are disabled again.
    void unbindApplicationCommands();

    void setItemVisible(const QString& itemName, bool visible);
    bool isItemVisible(const QString& itemName) const;

    // Starts following window activation, showing and hiding (once; later calls do nothing).
    void track();
    // The program's visible windows, frontmost first.
    QList<QWidget*> openWindows() const;
    // A window the program put on top without activating it moves to the front of that list.
    void raised(QWidget* window);
    // What the window declares through KindedWindow; Other for every other window.
    static WindowRules::WindowKind kindOf(const QObject* window);
    // The main window among the top-level windows, or nullptr.
    static QWidget* mainWindow();
    // A top-level window of the program (not a menu, popup or tooltip).
    static bool isProgramWindow(const QObject* object);

    // What a refresh of `window`'s menu bar enables, with `window` in front.
    MenuRules::Refresh refreshFor(QWidget* window) const;
    // Runs the item as chosen in `window`'s menu bar, when it is enabled there. True when a
    // handler handled it.
    bool dispatch(const QString& itemName, QWidget* window);

signals:
    void itemVisibilityChanged(const QString& itemName, bool visible);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    AppMenu();
    void afterWindowHidden(QWidget* window);

    MenuTarget application_;
    std::unique_ptr<AppMenuCommands> commands_;
    QHash<QString, bool> visibility_;
    WindowStack windows_;
    bool tracking_ = false;
};
