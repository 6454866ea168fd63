/*
 * Turns key events into ButtonPressed calls. While listening, and unless takesKeys declines,
 * eventFilter hands key presses and releases to handleKey; true swallows the event, false lets it
 * travel on to its receiver. heldKey_ and holdGiven_ carry a click-or-hold key from its press over
 * the repeats to its release, where click or hold is settled.
 */
#include "platform/RemoteControlSource.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace {

// The click and hold buttons of a key that can be held; -1 for other keys.
struct HoldKey {
    int click = -1;
    int hold = -1;
};

HoldKey holdKey(int key) {
    switch (key) {
    case Qt::Key_MediaNext:
    case Qt::Key_Forward:
        return {RemoteControlSource::Right, RemoteControlSource::RightHold};
    case Qt::Key_MediaPrevious:
    case Qt::Key_Back:
        return {RemoteControlSource::Left, RemoteControlSource::LeftHold};
    case Qt::Key_Menu:
        return {RemoteControlSource::Menu, RemoteControlSource::MenuHold};
    default:
        return {};
    }
}

} // namespace

RemoteControlSource::RemoteControlSource(QObject* parent) : QObject(parent) {}

RemoteControlSource::~RemoteControlSource() {
    // stopListening gives no button event, which matters here: the derived class's ButtonPressed
    // is already gone when this destructor runs.
    stopListening();
}

void RemoteControlSource::startListening() {
    if (listening_ || !QCoreApplication::instance())
        return;
    QCoreApplication::instance()->installEventFilter(this);
    listening_ = true;
}

void RemoteControlSource::stopListening() {
    if (!listening_)
        return;
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
    listening_ = false;
    // With the held key forgotten, a release that arrives after a new start is swallowed without
    // giving a click.
    heldKey_ = 0;
    holdGiven_ = false;
}

bool RemoteControlSource::eventFilter(QObject* watched, QEvent* event) {
    if (listening_ && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) &&
        (!takesKeys || takesKeys()))
        if (handleKey(*static_cast<QKeyEvent*>(event), event->type() == QEvent::KeyPress))
            return true;
    return QObject::eventFilter(watched, event);
}

bool RemoteControlSource::handleKey(const QKeyEvent& key, bool press) {
    const int code = key.key();
    const bool repeat = key.isAutoRepeat();
    switch (code) {
    case Qt::Key_VolumeUp:
    case Qt::Key_VolumeDown:
        if (!repeat)
            ButtonPressed(code == Qt::Key_VolumeUp ? VolumePlus : VolumeMinus, press);
        return true;
    case Qt::Key_MediaTogglePlayPause:
    case Qt::Key_MediaPlay:
        if (press && !repeat)
            ButtonPressed(Play, true);
        return true;
    default:
        break;
    }
    const HoldKey buttons = holdKey(code);
    if (buttons.click < 0)
        return false;
    // A tap on Next stores the key and sends 4 on release. Held down, its first repeat sends 6
    // pressed, later repeats nothing, and the release sends 6 not pressed.
    if (press && !repeat) {
        heldKey_ = code;
        holdGiven_ = false;
    } else if (press) {
        if (heldKey_ == code && !holdGiven_) {
            holdGiven_ = true;
            ButtonPressed(buttons.hold, true);
        }
    } else if (!repeat && heldKey_ == code) {
        heldKey_ = 0;
        if (holdGiven_)
            ButtonPressed(buttons.hold, false);
        else
            ButtonPressed(buttons.click, true);
        holdGiven_ = false;
    }
    return true;
}
