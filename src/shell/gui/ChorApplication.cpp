/*
 * Connects Qt's application-wide events to the one AppShell: the loop's end, the session's end and
 * changes of activation reach it through connections, and event deliveries run inside its
 * exception guard. run() first offers its files to an instance that is already running, and goes
 * on to install the dialogs and start the loop only if none takes them. Opening waits for the
 * first turn of the loop; documents that arrive before it has finished are held in waiting_.
 */
#include "shell/gui/ChorApplication.h"

#include <QFileOpenEvent>
#include <QSessionManager>
#include <QTimer>

#include "shell/AppInfo.h"
#include "shell/DocumentHandover.h"
#include "shell/gui/AppMenu.h"
#include "shell/gui/GuiDialogs.h"
#include "shell/gui/GuiSaveAsDialog.h"
#include "shell/gui/PendingWindows.h"
#include "slides/gui/DesktopFileOpener.h"

ChorApplication::ChorApplication(int& argc, char** argv)
    : QApplication(argc, argv), shell_(std::make_unique<AppShell>()) {
    setApplicationName(QStringLiteral("Chorallumiant"));
    setApplicationVersion(AppInfo::version);
    // Closing the main window alone does not end the program: the quit path decides.
    setQuitOnLastWindowClosed(false);
    // The application's menu commands are bound before the first window exists.
    AppMenu::instance();
    connect(this, &QCoreApplication::aboutToQuit, this, [this] { shell_->Close(); });
    // The session's end takes the same path as "Beenden".
    connect(this, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager&) { shell_->requestQuit(); });
    // Qt reports several inactive states, so only a step into or out of Active counts. Hidden to
    // Inactive calls neither method, and Inactive to Active calls Activate once. The lambda keeps
    // `last` between calls, starting at Inactive so that the first activation counts.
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

// An exception must not travel through Qt's event loop. The guard catches it here and reports the
// event as handled.
bool ChorApplication::notify(QObject* receiver, QEvent* event) {
    return shell_->deliverGuarded([&] { return QApplication::notify(receiver, event); });
}

// Skips the program's name and options; after a first "--" everything is a file. For example,
// {"prog", "-x", "a", "--", "-b"} gives {"a", "-b"}.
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
    if (!opened_) {
        waiting_ << files;
        return;
    }
    // An empty list once the program is open brings the first open window to the front instead of
    // opening anything.
    if (files.isEmpty()) {
        const QList<QWidget*> windows = AppMenu::instance().openWindows();
        if (!windows.isEmpty()) {
            windows.first()->raise();
            windows.first()->activateWindow();
        }
        return;
    }
    for (const QString& f : files)
        shell_->OpenDocument(f);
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
    connect(handover, &DocumentHandover::documentsReceived, this,
            &ChorApplication::receiveDocuments);
    // These objects live on the stack and are installed by address, so they must outlive exec(),
    // and the hooks are reset before run() returns.
    GuiDialogs dialogs;
    UserDialogs::install(&dialogs);
    // Until the song editor is there, opening a song says so in the error list.
    PendingWindows::SongEditors editors;
    if (!SongEditorHost::current())
        SongEditorHost::install(&editors);
    GuiSaveAsDialog saveAs;
    SaveAsDialog::install(&saveAs);
    DesktopFileOpener opener;
    LinkedFileOpener::install(&opener);
    shell_->installSignalHandlers();
    QTimer::singleShot(0, this, [this, files] {
        shell_->Open();
        opened_ = true;
        // Documents received while Open() ran come before those of the command line.
        const QStringList documents = waiting_ + files;
        waiting_.clear();
        for (const QString& f : documents)
            shell_->OpenDocument(f);
    });
    const int rc = exec();
    LinkedFileOpener::install(nullptr);
    SaveAsDialog::install(nullptr);
    UserDialogs::install(nullptr);
    if (SongEditorHost::current() == &editors)
        SongEditorHost::install(nullptr);
    return rc;
}
