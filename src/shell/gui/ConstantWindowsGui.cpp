#include "shell/gui/ConstantWindowsGui.h"

#include <QWidget>

#include "shell/ConstantWindows.h"

namespace Constant {

void centerWindowOnParentsScreen(QWidget* window, QWidget* parent) {
    if (!window)
        return;
    const QRect parentBounds = parent ? parent->geometry() : QRect();
    window->move(window->pos() - window->geometry().topLeft() +
                 centeredOnParentsScreen(screenBounds(), window->geometry(), parentBounds));
}

void setInitialWindowPosition(QWidget* window, int left, int top, int width, int height,
                              bool resize) {
    if (!window)
        return;
    const QRect bounds =
        initialWindowBounds(screenBounds(), window->geometry(), left, top, width, height, resize);
    if (bounds != window->geometry())
        window->setGeometry(bounds);
}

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
