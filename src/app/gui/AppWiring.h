#pragma once
// The one place that connects the windows to the core: it creates the gui's implementation of
// every seam (platform/Seam.h) and installs it, fills the application's service tables and
// binds the application's menu commands. The application object holds one for its whole run; a
// new window that model code must reach adds its line in AppWiring.cpp, nothing installs
// itself. Tests that need the real program's paths create one too.

#include <memory>

#include "shell/gui/AppMenuCommands.h"
#include "shell/gui/AppServices.h"

class AppWiring {
public:
    // Installs every implementation and binds the menu commands.
    AppWiring();
    // Puts every seam back to its fallback and unbinds the menu commands.
    ~AppWiring();
    AppWiring(const AppWiring&) = delete;
    AppWiring& operator=(const AppWiring&) = delete;

    // The start-up, activation and quit of the application over the real operations.
    static AppServices appServices();
    // The application's menu commands over the real windows.
    static MenuCommandServices menuCommands();

private:
    struct Implementations;
    std::unique_ptr<Implementations> parts_;
};
