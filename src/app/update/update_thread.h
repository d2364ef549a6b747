// Update checks off the user-interface thread: a task runner whose FTP downloads a stop
// cancels within one wait step, and the background check that uses one, started once at
// start-up and stopped and joined before the settings are saved at exit.
#pragma once

#include <atomic>
#include <functional>
#include <thread>

#include "app/update/update_check.h"

namespace tarvex {

class BackgroundTask {
public:
    BackgroundTask() = default;
    ~BackgroundTask() { Stop(); }
    BackgroundTask(const BackgroundTask&) = delete;
    BackgroundTask& operator=(const BackgroundTask&) = delete;

    // Runs work on a thread of its own; false (and nothing run) while earlier work is
    // still at it.
    bool Run(std::function<void()> work);
    // Cancels a download in progress within one wait step and waits for the thread.
    void Stop();
    bool busy() const { return m_busy; }

private:
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_busy{false};
};

class UpdateCheckThread {
public:
    // Starts the check over its own copy of the configuration; a second call does nothing.
    // The services' user-interface hooks are never called from the thread.
    void Start(UpdateCheckConfig config, UpdateDates dates, UpdateCheckServices services);
    void Stop() { m_task.Stop(); }

    bool started() const { return m_started; }

private:
    BackgroundTask m_task;
    bool m_started = false;
};

}  // namespace tarvex
