/*
 * Runs a piece of work on a worker thread, one at a time, with a flag that lets Stop break off its
 * downloads, and starts the background update check that way.
 */
#include "app/update/update_thread.h"

#include "platform/ftp/ftp_client.h"

namespace tarvex {

bool BackgroundTask::Run(std::function<void()> work) {
    if (m_busy) return false;
    if (m_thread.joinable()) m_thread.join();  // done already: only its end is left
    m_stop = false;
    m_busy = true;
    m_thread = std::thread([this, work = std::move(work)] {
        SetFtpStopFlag(&m_stop);
        work();
        SetFtpStopFlag(nullptr);
        // Cleared last, so that once Run sees it false, joining the old thread hardly waits.
        m_busy = false;
    });
    return true;
}

void BackgroundTask::Stop() {
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
}

void UpdateCheckThread::Start(UpdateCheckConfig config, UpdateDates dates,
                              UpdateCheckServices services) {
    if (m_started) return;
    m_started = true;
    services.waitCursor = nullptr;
    services.closeMainFrame = nullptr;
    services.run = nullptr;
    m_task.Run([config = std::move(config), dates, services = std::move(services)] {
        CheckForUpdate(kBackgroundCheck, config, dates, services);
    });
}

}  // namespace tarvex
