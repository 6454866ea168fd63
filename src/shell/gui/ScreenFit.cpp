#include "shell/gui/ScreenFit.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "shell/ConstantWindows.h"
#include "shell/gui/ConstantWindowsGui.h"

namespace {

bool fitsScreens(const QWidget* w) {
    if (!w->isWindow() || w->isFullScreen() || w->isMaximized())
        return false;
    if (w->windowFlags() & Qt::FramelessWindowHint)
        return false;
    const Qt::WindowType type = w->windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Tool;
}

const char* const checkedAfterFraming = "chorScreenFitFramed";
const char* const fitPending = "chorScreenFitPending";
// Where this placed the window and at which size: a dialog whose own layout gives it its final
// size only after it was shown (a message box) is placed again while it stands there.
const char* const placedAt = "chorScreenFitPlacedAt";
const char* const placedSize = "chorScreenFitPlacedSize";

bool isDialog(const QWidget* window) {
    return qobject_cast<const QDialog*>(window) || window->windowType() == Qt::Dialog;
}

void placeWindow(QWidget* window) {
    QWidget* parent = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (isDialog(window)) {
        QWidget* owner = Constant::dialogOwner(parent);
        Constant::centerWindowOverParent(window, owner == window ? nullptr : owner);
    } else {
        QWidget* opener = parent ? parent : QApplication::activeWindow();
        Constant::centerWindowOnParentsScreen(window, opener == window ? nullptr : opener);
    }
}

} // namespace

void ScreenFit::fit(QWidget* window, bool place) {
    if (!window || !fitsScreens(window))
        return;
    // A window no code has moved is placed here, not by the window manager: Qt centres a
    // dialog over its parent, but leaves the position to the window manager (which put it
    // into the screen's corner) unless the program moves the window itself.
    bool placed = false;
    if (place && !window->testAttribute(Qt::WA_Moved)) {
        placeWindow(window);
        placed = isDialog(window);
    } else if (!place && window->property(placedSize).isValid() &&
               window->property(placedAt).toPoint() == window->pos() &&
               window->property(placedSize).toSize() != window->size()) {
        // Still where it was placed, at another size: its layout had the last word.
        placeWindow(window);
        placed = true;
    }
    const QMargins frame = Constant::frameMargins();
    const QRect now = window->geometry();
    QRect fitted = Constant::clampedToScreens(Constant::screenBoundsOf(window), now, frame.top(),
                                              frame.bottom(), frame.left());
    // A window that cannot shrink that far keeps its size, its title bar on the screen.
    if (fitted.height() < window->minimumHeight()) {
        const int lost = std::min(now.height(), window->minimumHeight()) - fitted.height();
        fitted.setHeight(fitted.height() + lost);
    }
    if (fitted.width() < window->minimumWidth())
        fitted.setWidth(std::min(now.width(), window->minimumWidth()));
    if (fitted != now)
        window->setGeometry(fitted);
    if (placed) {
        window->setProperty(placedAt, window->pos());
        window->setProperty(placedSize, window->size());
    }
}

bool ScreenFit::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type != QEvent::Show && type != QEvent::Resize) || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    auto* window = static_cast<QWidget*>(watched);
    if (!fitsScreens(window))
        return QObject::eventFilter(watched, event);
    if (type == QEvent::Resize) {
        // A shown window that grows (a wizard's next page, an opened info area) stays on its
        // screen too; fitted once the resize is through.
        if (window->isVisible() && !window->property(fitPending).toBool()) {
            window->setProperty(fitPending, true);
            QTimer::singleShot(0, window, [w = QPointer<QWidget>(window)] {
                if (!w)
                    return;
                w->setProperty(fitPending, false);
                if (w->isVisible())
                    fit(w, false);
            });
        }
        return QObject::eventFilter(watched, event);
    }
    fit(window, true);
    // The window manager frames the window after it is mapped; its real frame may be taller
    // than the one assumed. Checked once per window.
    if (!window->property(checkedAfterFraming).toBool()) {
        window->setProperty(checkedAfterFraming, true);
        QTimer::singleShot(250, window, [w = QPointer<QWidget>(window)] {
            if (w && w->isVisible())
                fit(w, false);
        });
    }
    return QObject::eventFilter(watched, event);
}
