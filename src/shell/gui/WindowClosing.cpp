#include "shell/gui/WindowClosing.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <utility>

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

// The windows of `order` still shown, raised from the back, `front` last and activated.
void putBack(const WindowClosing::Windows& order, QWidget* front) {
    for (qsizetype i = order.size() - 1; i >= 0; --i) {
        QWidget* w = order[i];
        if (w && w->isVisible() && w != front) {
            w->raise();
            AppMenu::instance().raised(w);
        }
    }
    if (front && front->isVisible()) {
        front->raise();
        AppMenu::instance().raised(front);
        front->activateWindow();
    }
}

// The shown windows of `order` stand in that order in the program's list, and no other
// window of the program is active than `front`.
bool standsAsGiven(const WindowClosing::Windows& order, QWidget* front) {
    WindowClosing::Windows wanted;
    for (const QPointer<QWidget>& w : order)
        if (w && w->isVisible())
            wanted << w;
    WindowClosing::Windows now;
    for (QWidget* w : AppMenu::instance().openWindows())
        if (order.contains(w))
            now << w;
    QWidget* active = QApplication::activeWindow();
    const bool frontKept = !front || !front->isVisible() || !active || active == front;
    return frontKept && now == wanted;
}

// Keeps an order given back while the window system settles (WindowClosing::giveBack). Only a
// window with a question can be one whose focus the window manager hands back; another window
// activated meanwhile is the user's choice, as is a key or a click, and ends the keeping.
class GivenBackOrder : public QObject {
public:
    GivenBackOrder(WindowClosing::Windows order, QWidget* front)
        : QObject(qApp), order_(std::move(order)), front_(front) {
        settled_.setSingleShot(true);
        settled_.setInterval(settleMs);
        connect(&settled_, &QTimer::timeout, this, [this] {
            look();
            end();
        });
        settled_.start();
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::Wheel:
            end();
            break;
        case QEvent::Show:
            if (AppMenu::isProgramWindow(watched))
                end();
            break;
        case QEvent::WindowActivate:
            if (watched == front_ || !AppMenu::isProgramWindow(watched))
                break;
            if (!questionOf(static_cast<QWidget*>(watched))) {
                end();
            } else if (!lookPending_) {
                // Once the activation has reached the program's list.
                lookPending_ = true;
                QTimer::singleShot(0, this, [this] {
                    lookPending_ = false;
                    look();
                });
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Openbox hands the focus back within a few milliseconds; a loaded machine takes longer.
    static constexpr int settleMs = 1000;

    void look() {
        if (!ended_ && !standsAsGiven(order_, front_))
            putBack(order_, front_);
    }

    void end() {
        if (ended_)
            return;
        ended_ = true;
        settled_.stop();
        qApp->removeEventFilter(this);
        deleteLater();
    }

    const WindowClosing::Windows order_;
    const QPointer<QWidget> front_;
    QTimer settled_;
    bool lookPending_ = false;
    bool ended_ = false;
};

// One order is kept at a time: a close given back later keeps its own.
QPointer<GivenBackOrder> keptOrder;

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

Stacking stacking() {
    Stacking desk;
    for (QWidget* w : AppMenu::instance().openWindows())
        desk.order << w;
    desk.front = QApplication::activeWindow();
    return desk;
}

void giveBack(const Stacking& before) {
    QWidget* front = before.front;
    if (!front && !before.order.isEmpty())
        front = before.order.first();
    delete keptOrder.data();
    putBack(before.order, front);
    keptOrder = new GivenBackOrder(before.order, front);
}

} // namespace WindowClosing
