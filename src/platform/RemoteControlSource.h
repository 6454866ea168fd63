#pragma once
// The receiver of a presenter remote. Presenter remotes and infrared receivers reach this
// system as keys of the keyboard, so while listening an application-wide event filter takes
// their media keys and turns them into the remote's button events:
//
//   Volume Up 0, Volume Down 1, Menu 2, Play/Pause and Play 3, Next and Forward 4,
//   Previous and Back 5; Next, Previous or Menu held down (the keyboard's auto-repeat) give
//   one hold event per hold: 6, 7 and 8.
//
// The volume keys give a press and a release event. Next, Previous and Menu give their click
// when released without having been held, so a hold never steps as well; Play gives one event
// per press. Auto-repeated presses of the other keys give nothing. Keys that clickers send as
// ordinary keys (Page Up, Page Down, "B", ".") are left to the window's own key handling, so no
// step is taken twice. While not listening every key passes untouched.

#include <QObject>
#include <functional>

class QKeyEvent;

class RemoteControlSource : public QObject {
public:
    enum Button {
        VolumePlus = 0,
        VolumeMinus = 1,
        Menu = 2,
        Play = 3,
        Right = 4,
        Left = 5,
        RightHold = 6,
        LeftHold = 7,
        MenuHold = 8,
        PlaySleep = 9,
        ControlSwitched = 10,
    };

    explicit RemoteControlSource(QObject* parent = nullptr);
    ~RemoteControlSource() override;

    // Kept for the callers that set it; a key is never taken from other programs.
    bool isOpenInExclusiveMode = false;
    // Whether the keys are the remote's at the moment (the owner's windows are active); unset:
    // always. Keys it declines pass untouched, so the Menu key of an ordinary keyboard keeps
    // its meaning in the program's other windows.
    std::function<bool()> takesKeys;

    void startListening();
    void stopListening();
    bool isListening() const { return listening_; }

protected:
    // A button event: `pressed` tells a press from a release.
    virtual void ButtonPressed(int button, bool pressed) = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool handleKey(const QKeyEvent& key, bool press);

    bool listening_ = false;
    // The click-or-hold key that is down, and whether its hold event was given.
    int heldKey_ = 0;
    bool holdGiven_ = false;
};
