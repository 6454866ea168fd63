#include "mainwindow/MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <QTimer>

#include "prefs/prefs.h"
#include "shell/MenuModel.h"
#include "shell/gui/AppMenu.h"
#include "shell/gui/AppShell.h"
#include "shell/gui/ChorMenuBar.h"

namespace {
QPointer<MainWindow>& openWindow() {
    static QPointer<MainWindow> window;
    return window;
}
} // namespace

MainWindow* MainWindow::main() {
    if (!openWindow())
        openWindow() = new MainWindow;
    return openWindow();
}

MainWindow* MainWindow::existing() {
    return openWindow();
}

MainWindow::~MainWindow() {
    // QPointer lets go only when QObject's destructor runs; until then the hide events of
    // QWidget's destructor would hand out this object as a MainWindow it no longer is.
    if (openWindow() == this)
        openWindow() = nullptr;
}

MainWindow::MainWindow() {
    setObjectName(QStringLiteral("main"));
    setWindowTitle(QStringLiteral("Chorallumiant"));
    setGeometry(prefs::main_left, prefs::main_top, prefs::main_width, prefs::main_height);
    ChorMenuBar::install(this);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    const QRect g = geometry();
    prefs::main_left = g.left();
    prefs::main_top = g.top();
    prefs::main_width = g.width();
    prefs::main_height = g.height();
    event->accept();
    AppMenu::instance().setItemVisible(MenuNames::AblageHauptfensterzeigen, true);
    bool othersVisible = false;
    for (QWidget* w : QApplication::topLevelWidgets())
        othersVisible =
            othersVisible || (w != this && w->isVisible() && AppMenu::isProgramWindow(w));
    // The last visible window: quit once the close has finished.
    AppShell* shell = AppShell::current();
    if (!othersVisible && shell && !shell->isQuitting())
        QTimer::singleShot(0, shell, [shell] { shell->requestQuit(); });
}
