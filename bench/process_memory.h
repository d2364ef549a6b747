// The memory figures of this process that the memory benchmarks report.
#pragma once

#include <fstream>
#include <string>

namespace tarvex::bench {

// The resident and peak memory of this process, in bytes ("VmRSS:", "VmHWM:").
inline double StatusBytes(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string name;
    double kilobytes = 0;
    while (status >> name) {
        if (name == key && status >> kilobytes) return kilobytes * 1024;
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

// From here on the peak ("VmHWM:") counts afresh from the resident memory.
inline void RestartPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

}  // namespace tarvex::bench
