#pragma once
// The output window's timers over a QTimer. The timing timer calls back with the id it
// carries (its referer); the window wires that to cDisplay::TimerFired.

#include <QObject>
#include <QTimer>
#include <functional>

#include "display/DisplayHosts.h"

class cQtDisplayTimer final : public QObject, public cDisplayTimer {
    Q_OBJECT
public:
    using Action = std::function<void(qint32 referer)>;

    explicit cQtDisplayTimer(Action action, QObject* parent = nullptr);

    void switchOff() override;
    void startSingleShot(int periodMs) override;
    void startRepeating(int periodMs) override;
    bool isActive() const override { return timer_.isActive(); }
    qint32 referer() const override { return referer_; }
    void setReferer(qint32 id) override { referer_ = id; }

private:
    QTimer timer_;
    Action action_;
    qint32 referer_ = 0;
};
