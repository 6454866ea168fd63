#pragma once
// The windows of which at most one is open at a time. The place holds the open window weakly:
// a window that is closed and destroyed frees it by itself, and the next instance() makes a
// new one.
//
//   winTipps* winTipps::instance() {
//       return SingleWindow<winTipps>::instance([] { return new winTipps; });
//   }

#include <QPointer>

template <class Window> class SingleWindow {
public:
    // The open window, or nullptr; makes nothing.
    static Window* existing() { return place(); }

    // The open window; when none is open, `make` creates one (and may show it).
    template <class Make> static Window* instance(Make&& make) {
        if (!place())
            place() = make();
        return place();
    }

    // Takes the place for a window made elsewhere, when it is free.
    static void claim(Window* window) {
        if (!place())
            place() = window;
    }

    // Frees the place when `window` holds it. For a window that must stop being the open one
    // before Qt destroys it: QPointer lets go only in QObject's destructor.
    static void release(const Window* window) {
        if (place() == window)
            place() = nullptr;
    }

private:
    static QPointer<Window>& place() {
        static QPointer<Window> window;
        return window;
    }
};
