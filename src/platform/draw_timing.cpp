/*
 * Holds at most one running timing in a function-local static. StartDrawTiming fills it, and the
 * next MapPictureDrawn empties it and passes the elapsed milliseconds to the listener, if one is
 * installed.
 */
#include "platform/draw_timing.h"

#include <chrono>
#include <cstdlib>
#include <optional>

namespace tarvex {

namespace {

using Clock = std::chrono::steady_clock;

struct Running {
    std::string what;
    Clock::time_point start;
};

std::optional<Running>& Current() {
    static std::optional<Running> running;
    return running;
}

}  // namespace

int TimedFitsAsked() {
    const char* value = std::getenv("TARVEX_TIME_TO_MAP");
    if (!value) return -1;
    const int fits = std::atoi(value);
    return fits > 0 ? fits : 0;
}

bool TimedReopenAsked() { return std::getenv("TARVEX_TIME_REOPEN") != nullptr; }

std::function<void(const std::string&, double)>& DrawTimingListener() {
    static std::function<void(const std::string&, double)> listener;
    return listener;
}

// A second start before a picture is drawn replaces the first, which is then never reported.
void StartDrawTiming(const std::string& what) { Current() = Running{what, Clock::now()}; }

void MapPictureDrawn() {
    std::optional<Running>& running = Current();
    if (!running) return;
    const double ms =
        std::chrono::duration<double, std::milli>(Clock::now() - running->start).count();
    const std::string what = std::move(running->what);
    // Cleared before the listener is called, so that a listener may start the next timing without
    // losing it here.
    running.reset();
    if (DrawTimingListener()) DrawTimingListener()(what, ms);
}

}  // namespace tarvex
