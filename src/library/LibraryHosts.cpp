#include "library/LibraryHosts.h"

namespace {
LibraryWindowHost* installedHost = nullptr;
} // namespace

LibraryWindowHost::~LibraryWindowHost() = default;

LibraryWindowHost* LibraryWindowHost::current() {
    return installedHost;
}

void LibraryWindowHost::install(LibraryWindowHost* host) {
    installedHost = host;
}
