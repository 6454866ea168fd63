#pragma once
// The receiver of style notices: told through updatedStyle() whenever one of the three
// text-size settings of shows is assigned. Song foils, show items and layout canvases
// register with prefs::registerShowStyleChangedHandler and keep the returned id to
// unregister.
//
// The registry never keeps a receiver alive and never calls a destroyed one: each receiver
// carries a life token that its destructor ends, and the registry holds only a weak
// reference to that token. So a receiver may register in its constructor (before any
// shared_ptr owns it) and one that is destroyed without unregistering is simply skipped.

#include <memory>

class csShowStyleChangedReceiver {
public:
    csShowStyleChangedReceiver() = default;
    // A copy is another receiver with a life of its own.
    csShowStyleChangedReceiver(const csShowStyleChangedReceiver&) {}
    csShowStyleChangedReceiver& operator=(const csShowStyleChangedReceiver&) { return *this; }
    virtual ~csShowStyleChangedReceiver() = default;

    virtual void updatedStyle() = 0;

    std::weak_ptr<const void> lifeToken() const { return alive_; }

private:
    std::shared_ptr<const void> alive_ = std::make_shared<char>(0);
};
