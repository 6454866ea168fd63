/*
 * Places windows by collecting what the pure placement rules need (screens, current geometry,
 * title bar height, corners already taken) and applying the rectangle or corner they return.
 * Positions here are those of the client area, so the frame is measured separately and passed on
 * as a title bar height. Centring on the parent's screen and restoring remembered bounds also
 * cascade, so that windows of one class do not cover each other; the other two centring functions
 * do not.
 */
#include "shell/gui/ConstantWindowsGui.h"

#include <QApplication>
#include <QMargins>
#include <QScreen>
#include <QSet>
#include <QWidget>
#include <algorithm>

#include "shell/ConstantWindows.h"
#include "shell/ScreenSource.h"
#include "shell/gui/RememberedBounds.h"

namespace Constant {

// Collects both lists in one pass and falls back to all screens when none matches, as with a null
// window or with ids of 0. With a laptop and a projector on separate X screens, a window on the
// laptop gets only the laptop's bounds.
QList<QRect> screenBoundsOf(const QWidget* window) {
    const QList<ScreenInfo> all = ScreenSource::current().screens();
    QSet<quint64> desktop;
    if (const QScreen* own = window ? window->screen() : nullptr) {
        for (QScreen* sibling : own->virtualSiblings())
            desktop.insert(ScreenSource::identity(sibling));
    }
    QList<QRect> same;
    QList<QRect> every;
    for (const ScreenInfo& screen : all) {
        every.append(screen.bounds);
        if (screen.id != 0 && desktop.contains(screen.id))
            same.append(screen.bounds);
    }
    return same.isEmpty() ? every : same;
}

namespace {

// The client corners of the other shown windows of the window's kind: a second window of a
// kind never opens exactly over the first.
QList<QPoint> placesTakenByItsKind(const QWidget* window) {
    // Comparing meta-objects matches the exact class: a subclass counts as another kind, while
    // classes without Q_OBJECT share the kind of their base.
    QList<QPoint> taken;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != window && w->isVisible() && w->metaObject() == window->metaObject())
            taken << w->geometry().topLeft();
    return taken;
}

int titleBarHeight();

} // namespace

// Centres first and cascades second, since the cascade starts from the corner the centring gave. A
// missing parent is passed on as a null rectangle.
void centerWindowOnParentsScreen(QWidget* window, QWidget* parent) {
    if (!window)
        return;
    const QRect parentBounds = parent ? parent->geometry() : QRect();
    const QList<QRect> screens = screenBoundsOf(window);
    QRect bounds = window->geometry();
    bounds.moveTopLeft(centeredOnParentsScreen(screens, bounds, parentBounds));
    const int step = titleBarHeight();
    bounds.moveTopLeft(cascaded(screens, bounds, placesTakenByItsKind(window), step, step));
    RememberedBounds::moveClientTo(window, bounds.topLeft());
}

// Takes the largest value over all shown windows, so frameless ones, which measure 0, do not
// matter. A client top of 130 under a frame top of 100 gives 30. The right border is assumed equal
// to the left, and a top of 0 means that no framed window was found, so the defaults apply.
QMargins frameMargins() {
    QMargins measured;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || !w->isWindow())
            continue;
        const QRect client = w->geometry();
        const QRect frame = w->frameGeometry();
        measured.setTop(std::max(measured.top(), client.top() - frame.top()));
        measured.setBottom(std::max(measured.bottom(), frame.bottom() - client.bottom()));
        measured.setLeft(std::max(measured.left(), client.left() - frame.left()));
    }
    measured.setRight(measured.left());
    return measured.top() > 0 ? measured : QMargins(1, 30, 1, 6);
}

namespace {

int titleBarHeight() {
    return frameMargins().top();
}

} // namespace

void centerWindowOnMainScreen(QWidget* window) {
    if (!window)
        return;
    const int titleBar =
        window->windowFlags().testFlag(Qt::FramelessWindowHint) ? 0 : titleBarHeight();
    RememberedBounds::moveClientTo(
        window, centeredOnMainScreen(screenBoundsOf(window), window->geometry(), titleBar));
}

// The parent may be any widget inside a window; its top-level window is what counts.
void centerWindowOverParent(QWidget* window, QWidget* parent) {
    if (!window)
        return;
    QWidget* owner = parent ? parent->window() : nullptr;
    if (!owner || !owner->isVisible()) {
        centerWindowOnParentsScreen(window, owner);
        return;
    }
    RememberedBounds::moveClientTo(window,
                                   centeredOverParent(screenBoundsOf(window), window->geometry(),
                                                      owner->geometry(), titleBarHeight()));
}

QWidget* dialogOwner(QObject* asked) {
    if (auto* widget = qobject_cast<QWidget*>(asked)) {
        if (widget->window()->isVisible())
            return widget->window();
    }
    return QApplication::activeWindow();
}

// A single 0 among the four values is enough to leave the window alone, so a remembered left edge
// of exactly 0 is not restored either.
void setInitialWindowPosition(QWidget* window, int left, int top, int width, int height,
                              bool resize) {
    if (!window)
        return;
    if (left == 0 || top == 0 || width == 0 || height == 0)
        return;
    const QList<QRect> screens = screenBoundsOf(window);
    const int titleBar = titleBarHeight();
    QRect bounds =
        initialWindowBounds(screens, window->geometry(), left, top, width, height, resize);
    // The bounds are brought onto the screens before cascading, so that the corner compared with
    // the other windows is the one really used. An unchanged result skips setGeometry.
    bounds = clampedToScreens(screens, bounds, titleBar);
    bounds.moveTopLeft(cascaded(screens, bounds, placesTakenByItsKind(window), titleBar, titleBar));
    if (bounds != window->geometry())
        window->setGeometry(bounds);
}

// The placeholder is added once and stays: "Lied" becomes "Lied[*]", which Qt shows as plain
// "Lied" while nothing is modified. A later setWindowTitle without it loses the mark until the
// next call here.
void setWindowModified(QWidget* window, bool modified) {
    if (!window)
        return;
    // Qt shows the mark only where the title holds the placeholder "[*]".
    const QString title = window->windowTitle();
    if (!title.contains(QLatin1String("[*]")))
        window->setWindowTitle(title + QLatin1String("[*]"));
    window->setWindowModified(modified);
}

} // namespace Constant
