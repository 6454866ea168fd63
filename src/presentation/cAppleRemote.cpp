/*
 * Translates button numbers into calls on the presentation: ButtonPressed picks the handler, and
 * each handler locks the weak pointer, which keeps the presentation alive during the call and
 * yields nothing once it is gone. The flag given to MoveRare and MoveSI means backward, so false
 * steps forward.
 */
#include "presentation/cAppleRemote.h"

#include "presentation/cPresentation.h"

void cAppleRemote::ButtonPressed(int button, bool pressed) {
    switch (button) {
    case VolumePlus:
        ButtonTop(pressed);
        break;
    case VolumeMinus:
        ButtonBottom(pressed);
        break;
    case Menu:
        ButtonMenu();
        break;
    case Play:
    case PlaySleep:
        ButtonPlay();
        break;
    case Right:
        ButtonRight();
        break;
    case Left:
        ButtonLeft();
        break;
    case RightHold:
        ButtonRightHold(pressed);
        break;
    case LeftHold:
        ButtonLeftHold(pressed);
        break;
    case MenuHold:
        ButtonMenuHold(pressed);
        break;
    default:
        break;
    }
}

void cAppleRemote::ButtonTop(bool pressed) {
    if (const auto p = cp.lock(); p && pressed)
        p->MoveRare(false);
}

void cAppleRemote::ButtonBottom(bool pressed) {
    if (const auto p = cp.lock(); p && pressed)
        p->MoveRare(true);
}

void cAppleRemote::ButtonPlay() {
    if (const auto p = cp.lock())
        p->MoveRare(false);
}

void cAppleRemote::ButtonRight() {
    if (const auto p = cp.lock())
        p->MoveRare(false);
}

void cAppleRemote::ButtonLeft() {
    if (const auto p = cp.lock())
        p->MoveRare(true);
}

void cAppleRemote::ButtonRightHold(bool pressed) {
    if (const auto p = cp.lock(); p && pressed)
        p->MoveSI(false);
}

void cAppleRemote::ButtonLeftHold(bool pressed) {
    if (const auto p = cp.lock(); p && pressed)
        p->MoveSI(true);
}

void cAppleRemote::ButtonMenu() {
    const auto p = cp.lock();
    if (!p || !p->sd)
        return;
    // Hide content, black or the logo rare, as the show's empty rare; each toggles, so the
    // next press returns to the normal screen.
    switch (p->emptyRareKind()) {
    case 0:
        p->KeyDown(QStringLiteral("I"));
        break;
    case 1:
        p->KeyDown(QStringLiteral("B"));
        break;
    default:
        p->KeyDown(QStringLiteral("L"));
        break;
    }
}

void cAppleRemote::ButtonMenuHold(bool pressed) {
    // Direct, without falling back to the dialog: a song without links stays as it is.
    if (const auto p = cp.lock(); p && pressed)
        p->changeVerknFolie(true, false);
}
