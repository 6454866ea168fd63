#pragma once
// Observer lists that never keep an observer alive and never call a destroyed one, for
// observers that are not QObjects and may be plain members or stack objects (so no weak_ptr
// to them exists): each observer holds a LifeToken that ends with it, and a list holds a
// WeakObserver, the observer's address together with a weak reference to that token.

#include <memory>

class LifeToken {
public:
    LifeToken() = default;
    // A copy belongs to another object, which has a life of its own.
    LifeToken(const LifeToken&) {}
    LifeToken& operator=(const LifeToken&) { return *this; }

    std::weak_ptr<const void> watch() const { return alive_; }

private:
    std::shared_ptr<const void> alive_ = std::make_shared<char>(0);
};

template <class T> class WeakObserver {
public:
    WeakObserver() = default;
    WeakObserver(T* observer, const LifeToken& life) : observer_(observer), alive_(life.watch()) {}

    // The observer while it lives, else nullptr.
    T* get() const { return alive_.expired() ? nullptr : observer_; }
    bool expired() const { return alive_.expired(); }
    // Whether this entry stands for that observer, live or not.
    bool refersTo(const T* observer) const { return observer_ == observer; }

private:
    T* observer_ = nullptr;
    std::weak_ptr<const void> alive_;
};
