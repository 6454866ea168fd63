#pragma once
// The presenter remote of a running presentation: its buttons step the presentation forward
// and back by rare or by item, switch the empty screen of the show's kind on and off, and
// switch the current song to its first linked song. The output window owns one for as long as
// it is open; the application and the preferences switch its listening on and off.
//
// Buttons (RemoteControlSource numbers): 0 and 3, 4, 9 rare forward, 1 and 5 rare back, 6 next
// item, 7 previous item, 2 the empty screen, 8 the linked song. 0, 1 and the holds 6, 7, 8 act
// on the press only; the others on every event. The rare steps read the keyboard's Shift and
// Control like the arrow keys.

#include <memory>

#include "platform/RemoteControlSource.h"

class cPresentation;

class cAppleRemote final : public RemoteControlSource {
public:
    using RemoteControlSource::RemoteControlSource;

    // The presentation the buttons steer; while it is empty (or ended) every button is ignored.
    std::weak_ptr<cPresentation> cp;

    void ButtonBottom(bool pressed);
    void ButtonTop(bool pressed);
    void ButtonLeft();
    void ButtonRight();
    void ButtonLeftHold(bool pressed);
    void ButtonRightHold(bool pressed);
    void ButtonPlay();
    void ButtonMenu();
    void ButtonMenuHold(bool pressed);

    void ButtonPressed(int button, bool pressed) override;
};
