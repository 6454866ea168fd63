/*
 * Moves a toolbar vertically with a zero-interval timer. SlideUp and SlideDown hand start a target
 * one bar height away; start records position and time, and Action interpolates on each timeout
 * until the time is up.
 */
#include "widgets/toolbar/ZRToolbarMover.h"

#include <cmath>

#include "platform/TickClock.h"
#include "widgets/toolbar/ZRToolbar.h"

ZRToolbarMover::ZRToolbarMover(ZRToolbar* bar)
    : QTimer(bar), Ticks([] { return double(TickClock::ticks()); }), Caller(bar) {
    setInterval(0);
    setSingleShot(false);
    connect(this, &QTimer::timeout, this, &ZRToolbarMover::Action);
}

void ZRToolbarMover::start(int step, int endH) {
    if (!Caller)
        return;
    Stepper = step;
    oldH = Caller->y();
    StartTime = Ticks();
    StartH = Caller->y();
    EndH = endH;
    lastk = StartH;
    QTimer::start();
}

void ZRToolbarMover::SlideUp() {
    if (Caller)
        start(-Velocity, Caller->y() - Caller->height());
}

void ZRToolbarMover::SlideDown() {
    if (Caller)
        start(Velocity, Caller->y() + Caller->height());
}

int ZRToolbarMover::LinearInterpolate(int a, int b) const {
    // From 0 to -28 with 5 of 15 ticks gone: floor(-9.33) gives -10.
    return int(std::floor(double(a) + double(b - a) * ((Ticks() - StartTime) / TotalTime)));
}

void ZRToolbarMover::Action() {
    ZRToolbar* bar = Caller;
    if (!bar) {
        stop();
        return;
    }
    k = LinearInterpolate(StartH, EndH);
    bar->move(bar->x(), k);
    // The controls move by the difference to the previous step, so the steps add up to the whole
    // distance.
    if (bar->MoveControls)
        bar->MoveAllControlsTop(k - lastk);
    lastk = k;
    // The unclamped fraction may have carried the bar past EndH; this step brings bar and controls
    // back to it.
    if (StartTime + TotalTime < Ticks()) {
        stop();
        k = EndH;
        bar->move(bar->x(), k);
        if (bar->MoveControls)
            bar->MoveAllControlsTop(k - lastk);
        lastk = k;
        bar->TriggerResizedEvent(bar->y() - oldH);
    }
}
