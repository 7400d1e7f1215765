// The process's peak resident memory so far, for the tests that keep an eye on it.
#pragma once

#include <fstream>
#include <string>

namespace shelltest {

// A field of /proc/self/status in kilobytes ("VmHWM:", "VmRSS:").
inline long StatusKilobytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(field.size()));
    }
    return 0;
}

inline long PeakKilobytes() { return StatusKilobytes("VmHWM:"); }

}  // namespace shelltest
