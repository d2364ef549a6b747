// The memory figures of this process that the memory benchmarks report.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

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

// The CPU seconds this process has used so far, all its threads together (helper threads
// included, which a benchmark's own CPU time, that of its main thread, leaves out).
inline double ProcessCpuSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// From here on the peak ("VmHWM:") counts afresh from the resident memory.
inline void RestartPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// What a piece of work added to the memory, measured in a child process so that nothing done
// before counts in its peak: resident and peak when the work took them, in bytes, and the
// figures the work itself returned (the bytes of what it built, say).
template <std::size_t N>
struct ChildMemory {
    double resident = 0, peak = 0;
    std::array<double, N> figures{};
};

// Runs work(take) in a child process, where work calls take() while what it built is still
// held, and returns std::array<double, N>; false when the child reported nothing.
template <std::size_t N, class Work>
bool MeasureInChild(Work work, ChildMemory<N>& memory) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return false;
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        RestartPeak();
        const double before = StatusBytes("VmRSS:");
        ChildMemory<N> out;
        const auto take = [&out, before] {
            out.resident = StatusBytes("VmRSS:") - before;
            out.peak = StatusBytes("VmHWM:") - before;
        };
        out.figures = work(take);
        const bool sent =
            ::write(pipeEnds[1], &out, sizeof out) == static_cast<ssize_t>(sizeof out);
        ::_exit(sent ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    const bool read = child > 0 && ::read(pipeEnds[0], &memory, sizeof memory) ==
                                       static_cast<ssize_t>(sizeof memory);
    ::close(pipeEnds[0]);
    if (child > 0) ::waitpid(child, nullptr, 0);
    return read;
}

// Reports a memory measurement against the packed size of what the work built (figures[0],
// in bytes) and the readings it holds (figures[1]), as the memory benchmarks show them.
template <std::size_t N>
void ReportMemoryAgainstPacked(benchmark::State& state, const ChildMemory<N>& memory) {
    const double packed = memory.figures[0];
    state.counters["readings"] = memory.figures[1];
    state.counters["packed_MB"] = packed / 1e6;
    state.counters["resident_MB"] = memory.resident / 1e6;
    state.counters["peak_MB"] = memory.peak / 1e6;
    state.counters["resident_per_packed"] = packed > 0 ? memory.resident / packed : 0;
    state.counters["peak_per_packed"] = packed > 0 ? memory.peak / packed : 0;
}

}  // namespace tarvex::bench
