#pragma once
// The application's own events: the opening (the start-up up to the splash window's chain),
// the closing (preferences, then song cache, then picture cache), activation and
// deactivation, the one quit path that "Beenden", SIGTERM/SIGINT and the session's end all
// take, and the handling of an exception that no event handler caught.

#include <QObject>
#include <QPointer>
#include <exception>
#include <functional>

#include "shell/StartupRules.h"
#include "shell/gui/AppServices.h"

class QDialog;
class QSocketNotifier;
class WinStartup;

class AppShell : public QObject {
    Q_OBJECT
public:
    explicit AppShell(AppServices services, const StartupClock& clock = StartupClock::system(),
                      QObject* parent = nullptr);
    ~AppShell() override;

    void Open();
    // Runs once; later calls do nothing.
    void Close();
    void Activate();
    void Deactivate();

    // Asks the questions (CloseQuestion) of every open window, the shown ones and those a
    // presentation hides, then closes them all (WindowClosing::closeAllOrNone); when all agree,
    // the event loop ends (and Close follows). A cancelled question or a window that refuses to
    // close stops the quit, with every window still open then left open, in the order it stood
    // and the one in front active (WindowClosing::Desk).
    void requestQuit();
    bool isQuitting() const { return quitting_; }

    // Shows the report of `e` in the exception window; the program carries on. Always true.
    bool UnhandledException(const std::exception& e);
    // Runs one event delivery; what escapes it goes to UnhandledException.
    bool deliverGuarded(const std::function<bool()>& delivery);

    // SIGTERM and SIGINT take the quit path from the event loop, after the menus and modal
    // windows open at that moment are cancelled.
    void installSignalHandlers();

    // A document handed over by the system: a show opens in a new show preparation window, a
    // song in a new song editor; anything else gets a message.
    void OpenDocument(const QString& file);
    // Documents handed over (on the command line or by a second start). A show finds its
    // songs in the library, so until the start-up has loaded it and shown the main window
    // they wait; then they open in the order they came.
    void receiveDocuments(const QStringList& files);
    // True once the start-up chain has finished.
    bool isStarted() const { return started_; }

    // The preferences window, brought up for the user's changes.
    void appPrefs();

    // The application's shell while one exists (the newest); windows ask it to quit.
    static AppShell* current();

    WinStartup* splash() const;
    const AppServices& services() const { return services_; }

private:
    void onSignal();
    void quitAfterNestedLoops();
    // Closes the open menu or cancels the modal window in front; false when there is none.
    bool endOneNestedLoop();

    AppServices services_;
    const StartupClock& clock_;
    QPointer<WinStartup> splash_;
    QSocketNotifier* signalNotifier_ = nullptr;
    // The modal dialogs asked to cancel while a signal's quit waits for them.
    QList<QPointer<QDialog>> cancelled_;
    QStringList waiting_;
    bool started_ = false;
    bool closed_ = false;
    bool quitting_ = false;
};
