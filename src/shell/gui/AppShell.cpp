#include "shell/gui/AppShell.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

#include "platform/Exceptions.h"
#include "prefs/prefs.h"
#include "shell/AppState.h"
#include "shell/Constant.h"
#include "shell/ExceptionReport.h"
#include "shell/OpenDocument.h"
#include "shell/ProjectPictures.h"
#include "shell/SystemInfo.h"
#include "shell/gui/WinStartup.h"
#include "shell/gui/WindowClosing.h"

namespace {
Q_LOGGING_CATEGORY(lcApp, "chor.shell.app")
} // namespace

namespace {

// The signal handler may only write a byte; the event loop reads it and quits.
int signalPipe[2] = {-1, -1};

QList<AppShell*>& liveShells() {
    static QList<AppShell*> shells;
    return shells;
}

void onQuitSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[0], &byte, 1);
}

} // namespace

AppShell::AppShell(AppServices services, const StartupClock& clock, QObject* parent)
    : QObject(parent), services_(std::move(services)), clock_(clock) {
    liveShells().append(this);
}

AppShell::~AppShell() {
    liveShells().removeOne(this);
    if (signalNotifier_) {
        std::signal(SIGTERM, SIG_DFL);
        std::signal(SIGINT, SIG_DFL);
    }
}

AppShell* AppShell::current() {
    return liveShells().isEmpty() ? nullptr : liveShells().last();
}

void AppShell::appPrefs() {
    services_.showPreferences();
}

WinStartup* AppShell::splash() const {
    return splash_;
}

void AppShell::Open() {
    prefs::pagesetup = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    // New dictionaries with the seven built-in languages; they live for the rest of the run.
    AppState::reset();
    Constant::fensterRareEdit().clear();
    createBttnPictures();
    SystemInfo::getDoubleClickTime();

    splash_ = new WinStartup(services_, clock_);
    splash_->show();
    splash_->stLadefolien->show();
    splash_->stLadefolien->repaint();

    services_.prefsLoad();
    if (prefs::libraryrootfolder.isEmpty()) {
        // The first-start wizard opens where the splash stands and is a little narrower and
        // shorter: the splash's edges would show around it like a frame too short for its
        // content. The splash waits hidden until the library folder is chosen.
        splash_->hide();
        services_.chooseLibraryFolder();
        splash_->show();
    }
    // On Linux the preferences stay in the "Bearbeiten" menu, so its separator stays visible.
    services_.createLibraryFolders();
    connect(splash_, &WinStartup::startupFinished, this, [this] {
        started_ = true;
        const QStringList documents = std::exchange(waiting_, {});
        for (const QString& f : documents)
            OpenDocument(f);
    });
    splash_->armStart();
}

void AppShell::OpenDocument(const QString& file) {
    ::OpenDocument::open(file, {services_.openShowFile, services_.openRareToEdit});
}

void AppShell::receiveDocuments(const QStringList& files) {
    if (!started_) {
        waiting_ << files;
        return;
    }
    for (const QString& f : files)
        OpenDocument(f);
}

void AppShell::Close() {
    if (closed_)
        return;
    closed_ = true;
    services_.prefsSave();
    services_.bibliothekSave();
    services_.pictBibSave();
}

void AppShell::Activate() {
    if (App().fullyloaded) {
        services_.readFoils();
        services_.readPictures();
        services_.activationActivate(false);
    }
    if (prefs::AppleRemoteUse)
        services_.startRemotes();
}

void AppShell::Deactivate() {
    services_.stopRemotes();
}

void AppShell::requestQuit() {
    if (quitting_)
        return;
    quitting_ = true;
    // A close may show other windows again: ending a presentation brings back the main
    // window and the show window it was started from, which may hold unsaved changes. Every
    // window shown when a round ends is asked in the next round, until none is left; a
    // window that shows another again on each close cannot hold the quit up for ever.
    const int rounds = int(QApplication::topLevelWidgets().size()) + 1;
    // A question brings its window to the front; a cancelled quit puts every window back in
    // the order it stood.
    WindowClosing::Desk desk;
    for (int round = 0; round < rounds; ++round) {
        const WindowClosing::Windows open = WindowClosing::openWindows();
        if (open.isEmpty())
            break;
        if (!WindowClosing::closeAllOrNone(open)) {
            desk.giveBack();
            quitting_ = false;
            return;
        }
    }
    services_.quit();
    quitting_ = false;
}

bool AppShell::UnhandledException(const std::exception& e) {
    qCWarning(lcApp) << "Nicht abgefangene Ausnahme:" << Constant::getExceptionTypeName(e);
    services_.showException(ExceptionReport::build(e, SystemInfo::gibBetriebssystemName()));
    return true;
}

bool AppShell::deliverGuarded(const std::function<bool()>& delivery) {
    try {
        return delivery();
    } catch (const std::exception& e) {
        return UnhandledException(e);
    } catch (...) {
        return UnhandledException(RuntimeException());
    }
}

void AppShell::installSignalHandlers() {
    if (signalNotifier_)
        return;
    if (signalPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0) {
        qCWarning(lcApp) << "Signale können nicht empfangen werden";
        return;
    }
    signalNotifier_ = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, this);
    connect(signalNotifier_, &QSocketNotifier::activated, this, [this] { onSignal(); });
    struct sigaction action = {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

void AppShell::onSignal() {
    char byte;
    [[maybe_unused]] const ssize_t n = ::read(signalPipe[1], &byte, 1);
    quitAfterNestedLoops();
}

// A signal may come while a modal window or a menu runs its own event loop. Quitting from in
// there would close the windows under it while the loop goes on, and the code waiting for it
// would run after the quit. So the menus and modal windows are cancelled first, one each turn
// of the event loop, and the quit runs once none is left, with the questions it asks.
void AppShell::quitAfterNestedLoops() {
    if (endOneNestedLoop()) {
        QTimer::singleShot(10, this, [this] { quitAfterNestedLoops(); });
        return;
    }
    cancelled_.clear();
    requestQuit();
}

bool AppShell::endOneNestedLoop() {
    if (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
        return true;
    }
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return false;
    auto* dialog = qobject_cast<QDialog*>(modal);
    if (!dialog) {
        modal->close();
    } else if (!cancelled_.contains(dialog)) {
        cancelled_ << dialog;
        dialog->reject();
    } else {
        // It refused to be cancelled (a new show's template chooser insists on a choice):
        // ended without an answer, as its caller handles a cancel.
        dialog->done(QDialog::Rejected);
    }
    return true;
}
