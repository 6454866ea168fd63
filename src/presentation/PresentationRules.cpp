/*
 * Computes window positions, screen indexes, list rows and key texts purely from the values passed
 * in, keeping no state. The functions do not call one another, but those that deal with screens
 * name a screen by its index in the given list. A search without a result gives -1, while the
 * preselection falls back to row 0.
 */
#include "presentation/PresentationRules.h"

#include <Qt>

#include "shell/ConstantWindows.h"

namespace PresentationRules {

QPoint controlWindowPosition(const QList<QRect>& screens, int outputScreen, int fallbackScreen,
                             bool remember, int left, int top, int width) {
    if (remember && left != 0 && top != 0) {
        // Both top corners are tested, because a window can start beside the output and reach into
        // it. With the output at x 1280 to 2559, a left of 1000 and a width of 400 put the right
        // corner at 1400, so the remembered position is dropped.
        const int corner = Constant::getCurrentScreen(screens, left, top);
        const int right = Constant::getCurrentScreen(screens, left + width, top);
        if (corner >= 0 && corner != outputScreen && right != outputScreen)
            return {left, top};
    }
    // A default QRect has its corner at 0, 0, so the sum below also works without screens.
    QRect base;
    if (fallbackScreen >= 0 && fallbackScreen < screens.size())
        base = screens[fallbackScreen];
    else if (!screens.isEmpty())
        base = screens.first();
    return {base.left() + 60, base.top() + 60};
}

QStringList screenChoiceRows(const QList<ScreenInfo>& screens) {
    QStringList rows;
    for (qsizetype i = 0; i < screens.size(); ++i)
        rows << QStringLiteral("Bildschirm %1: %2x%3")
                    .arg(i + 1)
                    .arg(screens[i].bounds.width())
                    .arg(screens[i].bounds.height());
    return rows;
}

int screenChoicePreselection(int screenCount, int operatorScreen, int preferred) {
    if (operatorScreen < 0 || operatorScreen >= screenCount)
        operatorScreen = 0;
    // With three screens and the operator on 0, a preferred 2 is taken; a preferred 0 or 5 is
    // passed over and the loop gives 1.
    if (preferred >= 0 && preferred < screenCount && preferred != operatorScreen)
        return preferred;
    for (int i = 0; i < screenCount; ++i)
        if (i != operatorScreen)
            return i;
    return 0;
}

int findScreen(const QList<ScreenInfo>& screens, const ScreenInfo& wanted, bool nameUnique) {
    // An id of 0 means that no identity is known. An id that is no longer in the list does not end
    // the search: the name is tried next.
    if (wanted.id != 0)
        for (int i = 0; i < int(screens.size()); ++i)
            if (screens[i].id == wanted.id)
                return i;
    if (!nameUnique)
        return -1;
    int found = -1;
    for (int i = 0; i < int(screens.size()); ++i)
        if (screens[i].name == wanted.name) {
            // A second screen of that name makes the match ambiguous, so neither is taken, even if
            // the name was unique earlier.
            if (found >= 0)
                return -1;
            found = i;
        }
    return found;
}

int fallbackOutputScreen(const QList<QRect>& screens, bool hasControlWindow,
                         const QPoint& controlCorner) {
    // Every screen that holds the corner is excluded: separate X screens share their
    // coordinates, so each of them may be the one with the control window.
    for (int i = 0; i < int(screens.size()); ++i)
        if (!hasControlWindow || !screens[i].contains(controlCorner))
            return i;
    return -1;
}

// Qt key events for the cursor and page keys bring no text of their own, so control characters
// stand in for them; the listed keys ignore the text passed in.
QString keyText(int qtKey, const QString& text) {
    switch (qtKey) {
    case Qt::Key_Escape:
        return QString(QChar(27));
    case Qt::Key_Left:
        return QString(QChar(28));
    case Qt::Key_Right:
        return QString(QChar(29));
    case Qt::Key_Up:
        return QString(QChar(30));
    case Qt::Key_Down:
        return QString(QChar(31));
    case Qt::Key_PageUp:
        return QString(QChar(11));
    case Qt::Key_PageDown:
        return QString(QChar(12));
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return QString(QChar(9));
    case Qt::Key_Space:
        return QStringLiteral(" ");
    default:
        return text;
    }
}

} // namespace PresentationRules
