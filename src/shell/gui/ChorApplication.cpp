#include "shell/gui/ChorApplication.h"

#include <QSessionManager>
#include <QTimer>

#include "shell/AppInfo.h"
#include "shell/gui/GuiDialogs.h"
#include "shell/gui/GuiSaveAsDialog.h"

ChorApplication::ChorApplication(int& argc, char** argv)
    : QApplication(argc, argv), shell_(std::make_unique<AppShell>()) {
    setApplicationName(QStringLiteral("Chorallumiant"));
    setApplicationVersion(AppInfo::version);
    // Closing the main window alone does not end the program: the quit path decides.
    setQuitOnLastWindowClosed(false);
    connect(this, &QCoreApplication::aboutToQuit, this, [this] { shell_->Close(); });
    // The session's end takes the same path as "Beenden".
    connect(this, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager&) { shell_->requestQuit(); });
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

bool ChorApplication::notify(QObject* receiver, QEvent* event) {
    return shell_->deliverGuarded([&] { return QApplication::notify(receiver, event); });
}

int ChorApplication::run() {
    GuiDialogs dialogs;
    UserDialogs::install(&dialogs);
    GuiSaveAsDialog saveAs;
    SaveAsDialog::install(&saveAs);
    shell_->installSignalHandlers();
    QTimer::singleShot(0, this, [this] { shell_->Open(); });
    const int rc = exec();
    SaveAsDialog::install(nullptr);
    UserDialogs::install(nullptr);
    return rc;
}
