#pragma once
// A non-owning reference that reads as null once its target is gone.
//
// The drawing target and the running presentation refer to windows, timers and a
// presentation that close or end on their own schedule (the operator closes a window, a
// projector drops out, the presentation ends while a timer is still queued). Such a target
// derives from GuardedTarget; whoever refers to it holds a Guarded<T>, which checks the
// target's life token on every use. Nothing is kept alive by a Guarded.
//
//   class cDisplayTimer : public GuardedTarget { ... };
//   Guarded<cDisplayTimer> tiCopyright = &timer;   // reads as nullptr after ~timer
//   if (tiCopyright) tiCopyright->switchOff();
//
// The token dies when the GuardedTarget base is destroyed, that is after the destructor body
// of the derived class; a target that must not be reached from its own destructor calls
// endBindings() there first.

#include <memory>

class GuardedTarget {
public:
    GuardedTarget() : life_(std::make_shared<char>()) {}
    // A copy is a new target: references to the original do not reach it.
    GuardedTarget(const GuardedTarget&) : GuardedTarget() {}
    GuardedTarget& operator=(const GuardedTarget&) { return *this; }
    ~GuardedTarget() = default;

    std::weak_ptr<const void> lifeToken() const { return life_; }

protected:
    // Every reference taken so far reads as null from now on; later ones work again.
    void endBindings() { life_ = std::make_shared<char>(); }

private:
    std::shared_ptr<const void> life_;
};

template <class T> class Guarded {
public:
    Guarded() = default;
    Guarded(T* target) { *this = target; } // NOLINT: reads like the pointer it replaces
    Guarded& operator=(T* target) {
        target_ = target;
        life_ = target ? static_cast<const GuardedTarget*>(target)->lifeToken()
                       : std::weak_ptr<const void>();
        return *this;
    }

    T* get() const { return life_.expired() ? nullptr : target_; }
    operator T*() const { return get(); } // NOLINT: used where the raw pointer was
    T* operator->() const { return get(); }

private:
    T* target_ = nullptr;
    std::weak_ptr<const void> life_;
};
