#pragma once
// The program's one list of screens: names and bounds in the platform's order (index 0 the
// primary screen), read by the window placement rules and the screen choices of shows. The
// fallback asks Qt; tests install their own list and can take a screen away. A notice goes out
// whenever a screen comes or goes.

#include <QList>
#include <QObject>
#include <QRect>
#include <QString>

#include "platform/Seam.h"

struct ScreenInfo {
    QString name;
    QRect bounds;
    // The platform screen's identity while it stays connected; 0 when unknown. Names need not
    // tell screens apart: separate X screens are all called "screen", and each has its own
    // coordinates from (0, 0).
    quint64 id = 0;
};

class QScreen;

class ScreenNotice : public QObject {
    Q_OBJECT
public:
    // Raised by the platform's screen signals and by a test's list when it changes.
    void announce() { emit screensChanged(); }

signals:
    void screensChanged();
};

class ScreenSource : public Seam<ScreenSource> {
public:
    virtual ~ScreenSource() = default;
    virtual QList<ScreenInfo> screens() = 0;

    // The identity that the platform's list gives this screen (ScreenInfo::id).
    static quint64 identity(QScreen* screen);
    // The index of that platform screen in the current list; -1 when it is not there.
    static int indexOf(QScreen* screen);

    // The one notice; connected to Qt's screen signals once an application exists.
    static ScreenNotice& notice();
    static ScreenSource& fallback();
};
