/*
 * Collects the seams' reset functions for resetAll in a list built on first use, so even static
 * initialisers can register.
 */
#include "platform/Seam.h"

#include <vector>

namespace Seams {

namespace {
std::vector<void (*)()>& resets() {
    static std::vector<void (*)()> all;
    return all;
}
} // namespace

void resetAll() {
    for (void (*reset)() : resets())
        reset();
}

void registerReset(void (*reset)()) {
    resets().push_back(reset);
}

} // namespace Seams
