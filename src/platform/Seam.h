#pragma once
// The one form in which model code reaches what only the user interface, the desktop or a test
// provides: a dialog, a window of a later part, the opening of a file. The interface derives
// from Seam<Interface> and defines `static Interface& fallback()`, the answer while nothing is
// installed; a fallback reports what was asked for in the log and cancels, so model code run
// without windows never blocks.
//
//   class SaveAsDialog : public Seam<SaveAsDialog> {
//       ...
//       static SaveAsDialog& fallback();
//   };
//   QString path = SaveAsDialog::current().ShowModalWithin(request);
//
// The application's wiring (app/gui/AppWiring.cpp) creates and installs every implementation;
// nothing installs itself. A test installs its fake for one scope (SaveAsDialog::Scope), and
// the test main resets every seam between tests, so no fake outlives its test. Installed
// implementations are not owned.

#include <utility>

namespace Seams {
// Every seam that was installed at least once goes back to its fallback.
void resetAll();
// Called by a seam on its first install.
void registerReset(void (*reset)());
} // namespace Seams

template <class Interface> class Seam {
public:
    static Interface& current() { return installed_ ? *installed_ : Interface::fallback(); }
    static bool isInstalled() { return installed_ != nullptr; }
    // Not owned; nullptr restores the fallback. Returns what was installed before.
    static Interface* install(Interface* implementation) {
        static const bool registered = (Seams::registerReset(&reset), true);
        (void)registered;
        return std::exchange(installed_, implementation);
    }
    static void reset() { installed_ = nullptr; }

    // Installs an implementation for its lifetime and puts the previous one back after.
    class Scope {
    public:
        explicit Scope(Interface& implementation) : previous_(install(&implementation)) {}
        ~Scope() { install(previous_); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Interface* previous_;
    };

protected:
    Seam() = default;
    ~Seam() = default;

private:
    static inline Interface* installed_ = nullptr;
};
