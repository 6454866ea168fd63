#pragma once
// Rules of the presentation that need no window: where the control window goes, what the
// screen choice lists and preselects, which screen takes the output when its own goes away,
// and how a key event becomes the presentation's key text.

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include "shell/ScreenSource.h"

namespace PresentationRules {

// The control window's top-left corner. The remembered corner (left, top) is taken when
// remembering is on, neither coordinate is 0, it lies on a screen that is not the output's,
// and the corner `width` to its right does not lie on the output's screen (it may lie on
// none). Otherwise the fallback screen's corner + 60, + 60 (the main screen's when the
// fallback does not exist; (60, 60) without screens).
QPoint controlWindowPosition(const QList<QRect>& screens, int outputScreen, int fallbackScreen,
                             bool remember, int left, int top, int width);

// The rows of the screen choice: "Bildschirm 1: 1280x800", one per screen.
QStringList screenChoiceRows(const QList<ScreenInfo>& screens);

// The preselected row of `screenCount` screens: a screen that does not hold the operator's window
// (`operatorScreen`, -1 when unknown: the main screen, where windows open), namely the show's
// preferred screen (`preferred`) when it is connected and not the operator's, else the first
// other screen. With one screen, row 0.
int screenChoicePreselection(int screenCount, int operatorScreen, int preferred);

// The index of `wanted` in `screens`: the screen with its identity; without one, the only screen
// of its name when that name was unique among the screens (`nameUnique`) — a screen plugged in
// again is a new screen of the old name. -1 when it is not connected.
int findScreen(const QList<ScreenInfo>& screens, const ScreenInfo& wanted, bool nameUnique);

// The screen that takes the output while its own screen is gone: the first remaining screen
// that does not hold the control window's corner (any, without a control window); -1 when
// none may take it (also when screens that share their coordinates all hold it).
int fallbackOutputScreen(const QList<QRect>& screens, bool hasControlWindow,
                         const QPoint& controlCorner);

// The key text of a key event: the control characters Escape 27, Left 28, Right 29, Up 30,
// Down 31, Page Up 11, Page Down 12, Tab 9 (also for Backtab), Space; else the event's own
// text. `qtKey` is a Qt::Key.
QString keyText(int qtKey, const QString& text);

} // namespace PresentationRules
