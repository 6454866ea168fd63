#pragma once
// The application object: the one QApplication of the program. It owns the application's
// events (through AppShell) and turns an exception that escapes an event handler into the
// exception window, after which the program keeps running. The library state is App().

#include <QApplication>
#include <memory>

#include "shell/gui/AppShell.h"

class ChorApplication : public QApplication {
    Q_OBJECT
public:
    ChorApplication(int& argc, char** argv);
    ~ChorApplication() override;

    // The running application object; nullptr when the QApplication is another one (tests).
    static ChorApplication* instance();

    AppShell& shell() { return *shell_; }

    bool notify(QObject* receiver, QEvent* event) override;

    // Installs the dialogs, opens as soon as the event loop runs, and runs it.
    int run();

private:
    std::unique_ptr<AppShell> shell_;
};
