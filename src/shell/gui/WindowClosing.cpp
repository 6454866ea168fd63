#include "shell/gui/WindowClosing.h"

#include <QApplication>

#include "shell/WindowRules.h"
#include "shell/gui/AppMenu.h"

namespace {

CloseQuestion* questionOf(QWidget* window) {
    return dynamic_cast<CloseQuestion*>(window);
}

// Shown, or hidden only for a while: a close of it still has something to end.
bool isOpen(QWidget* window) {
    if (window->isVisible())
        return true;
    CloseQuestion* question = questionOf(window);
    return question && question->openWhileHidden();
}

bool isMainWindow(QWidget* window) {
    return AppMenu::kindOf(window) == WindowRules::WindowKind::Main;
}

// Each window after the windows it asks first; `visiting` stops a window that names one that
// names it again.
void addInQuestionOrder(QWidget* window, WindowClosing::Windows& order,
                        WindowClosing::Windows& visiting) {
    CloseQuestion* question = questionOf(window);
    if (!question || order.contains(window) || visiting.contains(window))
        return;
    visiting << window;
    for (QObject* o : question->askedBefore())
        if (o && o->isWidgetType())
            addInQuestionOrder(static_cast<QWidget*>(o), order, visiting);
    order << window;
}

void withdraw(const WindowClosing::Windows& asked) {
    for (const QPointer<QWidget>& w : asked)
        if (w)
            questionOf(w)->closeCancelled();
}

} // namespace

namespace WindowClosing {

Windows openWindows() {
    Windows open;
    for (QWidget* w : AppMenu::instance().openWindows())
        open << w;
    const QList<QWidget*> all = QApplication::topLevelWidgets();
    for (QWidget* w : all)
        if (w->isVisible() && !open.contains(w))
            open << w;
    for (QWidget* w : all)
        if (!w->isVisible() && isOpen(w))
            open << w;
    return open;
}

Windows questionOrder(const Windows& windows) {
    Windows order;
    Windows visiting;
    for (const QPointer<QWidget>& w : windows)
        if (w)
            addInQuestionOrder(w, order, visiting);
    return order;
}

bool agreeAll(const Windows& windows) {
    Windows asked;
    for (const QPointer<QWidget>& w : questionOrder(windows)) {
        if (!w)
            continue;
        asked << w;
        if (!questionOf(w)->agreeToClose()) {
            withdraw(asked);
            return false;
        }
    }
    return true;
}

bool closeAllOrNone(const Windows& windows) {
    const Windows questions = questionOrder(windows);
    if (!agreeAll(questions))
        return false;
    Windows order;
    for (const QPointer<QWidget>& w : windows)
        if (w && !questionOf(w) && !isMainWindow(w))
            order << w;
    order << questions;
    for (const QPointer<QWidget>& w : windows)
        if (w && isMainWindow(w))
            order << w;
    for (const QPointer<QWidget>& w : order) {
        if (w && isOpen(w) && !w->close()) {
            withdraw(questions);
            return false;
        }
    }
    return true;
}

Windows stacking() {
    Windows shown;
    for (QWidget* w : AppMenu::instance().openWindows())
        shown << w;
    return shown;
}

void restoreStacking(const Windows& before, QWidget* front) {
    if (!front && !before.isEmpty())
        front = before.first();
    for (qsizetype i = before.size() - 1; i >= 0; --i) {
        QWidget* w = before[i];
        if (w && w->isVisible() && w != front) {
            w->raise();
            AppMenu::instance().raised(w);
        }
    }
    if (front && front->isVisible()) {
        front->raise();
        front->activateWindow();
    }
}

} // namespace WindowClosing
