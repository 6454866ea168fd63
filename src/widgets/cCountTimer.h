#pragma once
// A timer that carries two integers for its host's tick handler: the splash window's rotation
// step, or the id of the timing entry the display armed it for. Hosts read and assign them.

#include <QTimer>

class cCountTimer : public QTimer {
public:
    using QTimer::QTimer;

    qint32 count = 0;
    qint32 referer = 0;
};
