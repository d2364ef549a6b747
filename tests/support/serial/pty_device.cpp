#include "support/serial/pty_device.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <thread>

namespace tarvex::test {
namespace {

// The speed the device starts with; the program's set-up replaces it.
constexpr speed_t kUnsetSpeed = B50;

}  // namespace

PtyDevice::PtyDevice(std::vector<Burst> script, bool hangUpWhenPlayed)
    : m_script(std::move(script)), m_hangUp(hangUpWhenPlayed) {
    char name[256] = {};
    int master = -1;
    if (::openpty(&master, &m_observer, name, nullptr, nullptr) != 0)
        throw std::runtime_error("openpty failed");
    m_master = master;
    m_slavePath = name;
    termios tio{};
    ::tcgetattr(m_observer, &tio);
    ::cfmakeraw(&tio);
    ::cfsetspeed(&tio, kUnsetSpeed);
    ::tcsetattr(m_observer, TCSANOW, &tio);
    m_thread = std::thread([this] { Play(); });
}

PtyDevice::~PtyDevice() {
    m_stop = true;
    // A write may wait for room that nobody makes any more: what is left goes here.
    ::fcntl(m_observer, F_SETFL, ::fcntl(m_observer, F_GETFL) | O_NONBLOCK);
    char sink[4096];
    while (!m_finished) {
        while (::read(m_observer, sink, sizeof sink) > 0) {
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (m_thread.joinable()) m_thread.join();
    if (m_master >= 0) ::close(m_master);
    ::close(m_observer);
}

termios PtyDevice::LineSettings() const {
    termios tio{};
    ::tcgetattr(m_observer, &tio);
    return tio;
}

std::string PtyDevice::Script() const {
    std::string all;
    for (const Burst& b : m_script) all += b.bytes;
    return all;
}

// Blocking writes: a pseudo-terminal's master written without blocking may keep the last
// bytes in its buffer for good once the other side was full.
bool PtyDevice::WriteAll(const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        if (m_stop) return false;
        const ssize_t n = ::write(m_master, bytes.data() + done, bytes.size() - done);
        if (n > 0)
            done += static_cast<std::size_t>(n);
        else if (n < 0 && errno != EINTR)
            return false;
    }
    return true;
}

void PtyDevice::Play() {
    struct Finished {
        std::atomic<bool>& flag;
        ~Finished() { flag = true; }
    } finished{m_finished};
    using namespace std::chrono;
    for (;;) {
        const termios tio = LineSettings();
        if (m_stop || ::cfgetospeed(&tio) != kUnsetSpeed) break;
        std::this_thread::sleep_for(milliseconds(5));
    }
    for (const Burst& burst : m_script) {
        const auto until = steady_clock::now() + milliseconds(burst.pauseMs);
        while (!m_stop && steady_clock::now() < until) std::this_thread::sleep_for(milliseconds(5));
        if (m_stop || !WriteAll(burst.bytes)) return;
    }
    m_played = true;
    if (!m_hangUp) return;
    // The program has read everything once the line's input queue stays empty (bytes on
    // their way through the kernel's buffers may come in between).
    for (int emptyChecks = 0; !m_stop && emptyChecks < 3;) {
        int queued = 0;
        if (::ioctl(m_observer, FIONREAD, &queued) != 0) break;
        emptyChecks = queued > 0 ? 0 : emptyChecks + 1;
        std::this_thread::sleep_for(milliseconds(20));
    }
    ::close(m_master.exchange(-1));
}

std::string T410StationLine(int line, int day, int hhmmss, int station, int reading) {
    char text[40];
    std::snprintf(text, sizeof text, " %03d %03d %06d %04d %06d", line, day, hhmmss, station,
                  reading);
    return text;
}

std::vector<PtyDevice::Burst> T410Output(int n, int perBurst, int pauseMs, int first) {
    std::vector<PtyDevice::Burst> script;
    for (int i = 0; i < n; ++i) {
        if (i % perBurst == 0) script.push_back({pauseMs, ""});
        const int station = first + i;
        script.back().bytes +=
            T410StationLine(1, 100, 100000 + i % 60, station, 48000 + station) + "\r\n";
    }
    return script;
}

}  // namespace tarvex::test
