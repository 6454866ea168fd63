#include "mainwindow/MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>

#include "prefs/prefs.h"
#include "shell/gui/AppShell.h"

MainWindow* MainWindow::main() {
    static QPointer<MainWindow> window;
    if (!window)
        window = new MainWindow;
    return window;
}

MainWindow::MainWindow() {
    setObjectName(QStringLiteral("main"));
    setWindowTitle(QStringLiteral("Chorallumiant"));
    setGeometry(prefs::main_left, prefs::main_top, prefs::main_width, prefs::main_height);
    QMenu* ablage = menuBar()->addMenu(QStringLiteral("Ablage"));
    QAction* quit = ablage->addAction(QStringLiteral("Beenden"));
    quit->setObjectName(QStringLiteral("FileQuit"));
    quit->setShortcut(QKeySequence::Quit);
    connect(quit, &QAction::triggered, this, [] {
        if (AppShell* shell = AppShell::current())
            shell->requestQuit();
    });
}

void MainWindow::closeEvent(QCloseEvent* event) {
    const QRect g = geometry();
    prefs::main_left = g.left();
    prefs::main_top = g.top();
    prefs::main_width = g.width();
    prefs::main_height = g.height();
    event->accept();
    bool othersVisible = false;
    for (QWidget* w : QApplication::topLevelWidgets())
        othersVisible = othersVisible || (w != this && w->isVisible() && w->isWindow());
    // The last visible window: quit once the close has finished.
    AppShell* shell = AppShell::current();
    if (!othersVisible && shell && !shell->isQuitting())
        QTimer::singleShot(0, shell, [shell] { shell->requestQuit(); });
}
