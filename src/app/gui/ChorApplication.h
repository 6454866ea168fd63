#pragma once
// The application object: the one QApplication of the program. It owns the application's
// events (through AppShell) and turns an exception that escapes an event handler into the
// exception window, after which the program keeps running. It holds the wiring (AppWiring) that
// connects the windows to the core for its whole run. The library state is App().

#include <QApplication>
#include <memory>

#include "shell/gui/AppShell.h"

class AppWiring;

class ChorApplication : public QApplication {
    Q_OBJECT
public:
    ChorApplication(int& argc, char** argv);
    ~ChorApplication() override;

    // The running application object; nullptr when the QApplication is another one (tests).
    static ChorApplication* instance();

    AppShell& shell() { return *shell_; }

    bool notify(QObject* receiver, QEvent* event) override;

    // Hands the documents of the command line to a running copy and returns at once when
    // there is one; otherwise opens as soon as the event loop runs and opens the documents
    // once the start-up has loaded the library, and runs the loop.
    int run();

    // The documents named on the command line (everything that is not an option; everything
    // after "--").
    static QStringList documentArguments(const QStringList& arguments);

    // Documents handed over while the program runs; those that arrive before the start-up
    // has finished wait for it. An empty list brings the front window forward.
    void receiveDocuments(const QStringList& files);

protected:
    bool event(QEvent* event) override;

private:
    std::unique_ptr<AppWiring> wiring_;
    std::unique_ptr<AppShell> shell_;
};
