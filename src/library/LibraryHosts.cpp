#include "library/LibraryHosts.h"

namespace {
// Without a main window there is no song list to mark, rebuild or refresh, and no one to offer
// the conversion to.
class NoLibraryWindow final : public LibraryWindowHost {
public:
    void setSthchanged() override {}
    void aktuaFoils() override {}
    void startRefresh() override {}
    void XMLConvert() override {}
};
} // namespace

LibraryWindowHost::~LibraryWindowHost() = default;

LibraryWindowHost& LibraryWindowHost::fallback() {
    static NoLibraryWindow none;
    return none;
}
