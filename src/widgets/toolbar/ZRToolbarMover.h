#pragma once
// Slides a toolbar out of its window (upwards) or back in. The course depends on the time
// elapsed since the slide began (TotalTime ticks of 1/60 s), not on how often the timer fires:
// the timer fires on every pass of the event loop while a slide runs and is off otherwise.
// Each firing moves the bar, lets the window's other controls follow, and the last one raises
// the bar's Resized with the distance travelled (negative upwards).

#include <QPointer>
#include <QTimer>
#include <functional>

class ZRToolbar;

class ZRToolbarMover : public QTimer {
    Q_OBJECT
public:
    // The bar owns the mover; the mover keeps only a back reference.
    explicit ZRToolbarMover(ZRToolbar* bar);

    void SlideUp();
    void SlideDown();
    // One step of the slide; the timer's timeout runs it.
    void Action();
    // a + (b - a) * elapsed fraction, rounded down; the fraction is not clamped.
    int LinearInterpolate(int a, int b) const;

    // The tick count the slide reads; tests replace it to step through a slide.
    std::function<double()> Ticks;

    QPointer<ZRToolbar> Caller;
    int Stepper = 0;
    int Velocity = 14;
    int oldH = 0;
    double TotalTime = 15.0;
    int TotalSteps = 10;
    int StartH = 0;
    int EndH = 0;
    int k = 0;
    int lastk = 0;
    double StartTime = 0;

private:
    void start(int step, int endH);
};
