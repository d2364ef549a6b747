// Start-up: `tarvex --nologo` from its start to its main window mapped on the display, beside a
// bare wxWidgets frame program (startup_peer_frame) measured the same way in the same rounds.
// The two alternate (which goes first changes each round), so a change in the machine's load
// falls on both; the "ratio" counter is the median of the rounds' ratios. One Xvfb server,
// started here, serves every round; each program is ended once its window is there. The
// programs run with HOME and the config folder in a scratch folder, so the user's settings are
// neither read nor written.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "child_process.h"
#include "virtual_display.h"

namespace tarvex::bench {
namespace {

namespace fs = std::filesystem;

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double Min(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

class StartupClock {
public:
    StartupClock(const std::string& display, const fs::path& home)
        : m_watch(display),
          m_env(EnvironmentWith({"DISPLAY=" + display, "GDK_BACKEND=x11", "HOME=" + home.string(),
                                 "XDG_CONFIG_HOME=" + (home / ".config").string()},
                                {"WAYLAND_DISPLAY"})) {}

    bool Connected() const { return m_watch.Connected(); }

    // Seconds from the start of the program to its main window mapped, or -1 when it ended
    // or took more than a minute first. The program is ended afterwards, not on the clock.
    double Time(const std::vector<std::string>& argv) {
        m_watch.Drain();
        const auto start = std::chrono::steady_clock::now();
        const pid_t pid = StartChild(argv, m_env);
        if (pid < 0) return -1;
        const bool mapped = m_watch.WaitForMappedWindow(60, [pid] { return ChildRunning(pid); });
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        EndChild(pid);
        return mapped ? took.count() : -1;
    }

private:
    TopLevelMapWatch m_watch;
    std::vector<std::string> m_env;
};

fs::path ProgramFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

void BM_StartUpToMappedWindow(benchmark::State& state) {
    static VirtualDisplay display;  // one server for every round of the run
    if (display.Name().empty()) {
        state.SkipWithError(display.Error().c_str());
        return;
    }
    char scratch[] = "/tmp/tarvex_startup_XXXXXX";
    if (!::mkdtemp(scratch)) {
        state.SkipWithError("no scratch folder");
        return;
    }
    const fs::path home = scratch;
    fs::create_directories(home / ".config");
    StartupClock clock(display.Name(), home);
    if (!clock.Connected()) {
        state.SkipWithError("cannot watch the display");
        return;
    }
    const fs::path bin = ProgramFolder();
    const std::vector<std::string> program{(bin / "tarvex").string(), "--nologo"};
    const std::vector<std::string> peer{(bin / "startup_peer_frame").string()};

    // Not counted: the first start of each reads the libraries and fonts into the page cache,
    // and the program writes its settings file, which every later start then reads.
    if (clock.Time(program) < 0 || clock.Time(peer) < 0) {
        state.SkipWithError("a program did not show its window (see its output when run by hand)");
        fs::remove_all(home);
        return;
    }
    std::vector<double> programSeconds, peerSeconds, ratios;
    for (auto _ : state) {
        const bool programFirst = programSeconds.size() % 2 == 0;
        double p = programFirst ? clock.Time(program) : -1;
        const double q = clock.Time(peer);
        if (!programFirst) p = clock.Time(program);
        if (p < 0 || q < 0) {
            state.SkipWithError("a program did not show its window");
            break;
        }
        state.SetIterationTime(p);
        programSeconds.push_back(p);
        peerSeconds.push_back(q);
        ratios.push_back(p / q);
    }
    fs::remove_all(home);
    if (programSeconds.empty()) return;
    double load[1] = {0};
    ::getloadavg(load, 1);
    state.counters["program_s"] = Median(programSeconds);
    state.counters["program_min_s"] = Min(programSeconds);
    state.counters["peer_s"] = Median(peerSeconds);
    state.counters["peer_min_s"] = Min(peerSeconds);
    state.counters["ratio"] = Median(ratios);
    state.counters["load"] = load[0];
}
BENCHMARK(BM_StartUpToMappedWindow)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarvex::bench
