// The background update check: one run of mode 2 on its own thread, started once at
// start-up, stopped and joined before the settings are saved at exit.
#pragma once

#include <atomic>
#include <thread>

#include "app/update/update_check.h"

namespace tarvex {

class UpdateCheckThread {
public:
    UpdateCheckThread() = default;
    ~UpdateCheckThread() { Stop(); }
    UpdateCheckThread(const UpdateCheckThread&) = delete;
    UpdateCheckThread& operator=(const UpdateCheckThread&) = delete;

    // Starts the check over its own copy of the configuration; a second call does nothing.
    // The services' user-interface hooks are never called from the thread.
    void Start(UpdateCheckConfig config, UpdateDates dates, UpdateCheckServices services);
    // Cancels a download in progress within one wait step and waits for the thread.
    void Stop();

    bool started() const { return m_started; }

private:
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    bool m_started = false;
};

}  // namespace tarvex
