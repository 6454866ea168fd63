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

// Keeps an order given back (WindowClosing::Desk::giveBack) against the window manager's own
// hand-back of the focus to `handBack`: its first activation gets the order given back again and
// ends the keeping. Whatever else the program sees meanwhile is the user's: another window
// activated (a click on its title bar, a task bar's request), a key or a click, or a window
// shown ends the keeping, and what comes to the front then stays.
class GivenBackOrder : public QObject {
public:
    GivenBackOrder(WindowClosing::Windows order, QWidget* front, QWidget* handBack)
        : QObject(qApp), order_(std::move(order)), front_(front), handBack_(handBack) {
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
            if (watched != handBack_) {
                end();
            } else if (!answering_) {
                // Once the activation has reached the program's list.
                answering_ = true;
                QTimer::singleShot(0, this, [this] {
                    if (!ended_ && !standsAsGiven(order_, front_))
                        putBack(order_, front_);
                    end();
                });
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void end() {
        if (ended_)
            return;
        ended_ = true;
        qApp->removeEventFilter(this);
        deleteLater();
    }

    const WindowClosing::Windows order_;
    const QPointer<QWidget> front_;
    const QPointer<QWidget> handBack_;
    bool answering_ = false;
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

// Follows the questions' windows while a close asks: the window the last one came up over, and
// whether that window is still to get the focus back (the question's window is closing and the
// window manager's hand-back has not come yet). A question's window is modal to the window it
// stands over, and the window manager gives the focus back to that window (openbox keeps it
// right after the modal one in its focus order); to a hidden one it cannot, and gives it to the
// window the question's window took it from.
class Desk::QuestionWatch : public QObject {
public:
    QuestionWatch() : active_(QApplication::activeWindow()) { qApp->installEventFilter(this); }

    // The window the window manager is still to hand the focus back to, or none.
    QWidget* handBack() const { return closing_ ? cameOver_.data() : nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate && AppMenu::isProgramWindow(watched)) {
            auto* window = static_cast<QWidget*>(watched);
            if (window->isModal()) {
                if (window != question_) {
                    QWidget* over =
                        window->parentWidget() ? window->parentWidget()->window() : nullptr;
                    question_ = window;
                    cameOver_ = over && over->isVisible() ? over : active_.data();
                    closing_ = false;
                }
            } else {
                if (closing_ && window == cameOver_)
                    closing_ = false;
                active_ = window;
            }
        } else if (event->type() == QEvent::Hide && question_ && watched == question_) {
            closing_ = true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The last window without a question that was active.
    QPointer<QWidget> active_;
    QPointer<QWidget> question_;
    QPointer<QWidget> cameOver_;
    bool closing_ = false;
};

Desk::Desk() : questions_(std::make_unique<QuestionWatch>()) {
    for (QWidget* w : AppMenu::instance().openWindows())
        order_ << w;
    front_ = QApplication::activeWindow();
}

Desk::~Desk() = default;

void Desk::giveBack() {
    QWidget* front = front_;
    if (!front && !order_.isEmpty())
        front = order_.first();
    delete keptOrder.data();
    putBack(order_, front);
    QWidget* handBack = questions_->handBack();
    if (handBack && handBack != front && handBack->isVisible())
        keptOrder = new GivenBackOrder(order_, front, handBack);
}

} // namespace WindowClosing
