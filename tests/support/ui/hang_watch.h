// A test that drives the display can hang the program it tests (a handler that never returns
// to the event loop): the watch ends the test program with a message naming what hung when
// the GUI thread has not come back within the limit, so a hang fails the test instead of
// stalling the run. The limit only catches a hang; it is no measure of speed.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace tarvex::test {

class HangWatch {
public:
    explicit HangWatch(std::string what, std::chrono::seconds limit = std::chrono::seconds(60))
        : m_what(std::move(what)), m_thread([this, limit] { Watch(limit); }) {}
    ~HangWatch() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }
    HangWatch(const HangWatch&) = delete;
    HangWatch& operator=(const HangWatch&) = delete;

private:
    void Watch(std::chrono::seconds limit) {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_wake.wait_for(lock, limit, [this] { return m_done; })) return;
        std::fprintf(stderr, "FAILED: %s did not come back within %lld s: the program hangs\n",
                     m_what.c_str(), static_cast<long long>(limit.count()));
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }

    std::string m_what;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::thread m_thread;  // last: it starts once the rest is made
};

}  // namespace tarvex::test
