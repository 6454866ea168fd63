#include "display/cQtDisplayTimer.h"

cQtDisplayTimer::cQtDisplayTimer(Action action, QObject* parent)
    : QObject(parent), action_(std::move(action)) {
    // Display times are counted in whole seconds from the item start: a timer that fires a few
    // per cent early would leave the object shown for one more second.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (action_)
            action_(referer_);
    });
}

void cQtDisplayTimer::switchOff() {
    timer_.stop();
}

void cQtDisplayTimer::startSingleShot(int periodMs) {
    timer_.stop();
    timer_.setSingleShot(true);
    timer_.start(periodMs);
}

void cQtDisplayTimer::startRepeating(int periodMs) {
    timer_.stop();
    timer_.setSingleShot(false);
    timer_.start(periodMs);
}
