#pragma once
// The process's peak resident memory, read from Linux's /proc: the benchmarks report it beside
// their times.

#include <fstream>
#include <string>

namespace PeakMemory {

// Starts a new peak at the present resident size.
inline void reset() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The peak resident size since the start or the last reset, in MB.
inline double megabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

} // namespace PeakMemory
