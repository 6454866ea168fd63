/*
 * Joins the wiring and the shell to Qt's application object and turns Qt's signals and events into
 * calls on the shell. run first offers the command line's files to a program already running and
 * ends if that one takes them; otherwise it listens for later hand-overs, passes its own files to
 * the shell and opens it from the event loop. Files from the command line, from a later start and
 * from open events all end in the shell's receiveDocuments.
 */
#include "app/gui/ChorApplication.h"

#include <QFileOpenEvent>
#include <QSessionManager>
#include <QTimer>

#include "app/gui/AppWiring.h"
#include "shell/AppInfo.h"
#include "shell/DocumentHandover.h"
#include "shell/gui/AppMenu.h"
#include "shell/gui/ScreenFit.h"

ChorApplication::ChorApplication(int& argc, char** argv)
    : QApplication(argc, argv), wiring_(std::make_unique<AppWiring>()),
      shell_(std::make_unique<AppShell>(AppWiring::appServices())) {
    setApplicationName(QStringLiteral("Chorallumiant"));
    setApplicationVersion(AppInfo::version);
    // Closing the main window alone does not end the program: the quit path decides.
    setQuitOnLastWindowClosed(false);
    connect(this, &QCoreApplication::aboutToQuit, this, [this] { shell_->Close(); });
    // The session's end takes the same path as "Beenden".
    connect(this, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager&) { shell_->requestQuit(); });
    // Qt reports states, but the shell needs the changes into and out of Active. The lambda keeps
    // the last state for that: Inactive to Active calls Activate, Active to Hidden calls
    // Deactivate, and Inactive to Hidden calls neither.
    connect(this, &QGuiApplication::applicationStateChanged, this,
            [this, last = Qt::ApplicationInactive](Qt::ApplicationState state) mutable {
                if (state == Qt::ApplicationActive && last != Qt::ApplicationActive)
                    shell_->Activate();
                else if (state != Qt::ApplicationActive && last == Qt::ApplicationActive)
                    shell_->Deactivate();
                last = state;
            });
}

ChorApplication::~ChorApplication() = default;

ChorApplication* ChorApplication::instance() {
    return qobject_cast<ChorApplication*>(QCoreApplication::instance());
}

// Qt sends every event of the main thread through here, so the shell's guard surrounds all event
// handlers and the slots they call.
bool ChorApplication::notify(QObject* receiver, QEvent* event) {
    return shell_->deliverGuarded([&] { return QApplication::notify(receiver, event); });
}

// Skips the program name and options. With "prog -x a -- -b" the result is "a" and "-b", because
// after the first "--" a leading dash no longer marks an option.
QStringList ChorApplication::documentArguments(const QStringList& arguments) {
    QStringList files;
    bool optionsEnded = false;
    for (const QString& a : arguments.mid(1)) {
        if (!optionsEnded && a == QLatin1String("--"))
            optionsEnded = true;
        else if (optionsEnded || !a.startsWith(u'-'))
            files << a;
    }
    return files;
}

void ChorApplication::receiveDocuments(const QStringList& files) {
    // A second start without files only means "come to the front". Before the shell has started,
    // even an empty list is passed on to it.
    if (files.isEmpty() && shell_->isStarted()) {
        const QList<QWidget*> windows = AppMenu::instance().openWindows();
        if (!windows.isEmpty()) {
            windows.first()->raise();
            windows.first()->activateWindow();
        }
        return;
    }
    shell_->receiveDocuments(files);
}

bool ChorApplication::event(QEvent* event) {
    if (event->type() == QEvent::FileOpen) {
        receiveDocuments({static_cast<QFileOpenEvent*>(event)->file()});
        return true;
    }
    return QApplication::event(event);
}

int ChorApplication::run() {
    const QStringList files = documentArguments(arguments());
    if (DocumentHandover::handToRunning(files))
        return 0;
    auto* handover = new DocumentHandover(this);
    handover->listen();
    // Connected after listen, but the event loop is not running yet, so no hand-over can be
    // delivered in between.
    connect(handover, &DocumentHandover::documentsReceived, this,
            &ChorApplication::receiveDocuments);
    shell_->installSignalHandlers();
    installEventFilter(new ScreenFit(this));
    shell_->receiveDocuments(files);
    // The zero timer fires only once exec runs, so Open works inside a live event loop and after
    // the shell has been given the files.
    QTimer::singleShot(0, this, [this] { shell_->Open(); });
    return exec();
}
