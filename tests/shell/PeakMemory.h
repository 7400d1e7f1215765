// The process's peak resident memory so far, for the tests that keep an eye on it.
#pragma once

#include <fstream>
#include <string>

namespace shelltest {

inline long PeakKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    }
    return 0;
}

}  // namespace shelltest
