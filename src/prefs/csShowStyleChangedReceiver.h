#pragma once
// The receiver of style notices: told through updatedStyle() whenever one of the three
// text-size settings of shows is assigned. Song foils, show items and layout canvases
// register with prefs::registerShowStyleChangedHandler and keep the returned id to
// unregister.
//
// The registry never keeps a receiver alive and never calls a destroyed one: each receiver
// carries a LifeToken that ends with it, and the registry holds WeakObservers. So a receiver
// may register in its constructor (before any shared_ptr owns it) and one that is destroyed
// without unregistering is simply skipped.

#include "platform/WeakObserver.h"

class csShowStyleChangedReceiver {
public:
    csShowStyleChangedReceiver() = default;
    // A copy is another receiver with a life of its own.
    csShowStyleChangedReceiver(const csShowStyleChangedReceiver&) = default;
    csShowStyleChangedReceiver& operator=(const csShowStyleChangedReceiver&) = default;
    virtual ~csShowStyleChangedReceiver() = default;

    virtual void updatedStyle() = 0;

    const LifeToken& life() const { return life_; }

private:
    LifeToken life_;
};
