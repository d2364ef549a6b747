#include "app/update/update_thread.h"

#include "platform/ftp/ftp_client.h"

namespace tarvex {

void UpdateCheckThread::Start(UpdateCheckConfig config, UpdateDates dates,
                              UpdateCheckServices services) {
    if (m_started) return;
    m_started = true;
    m_stop = false;
    services.waitCursor = nullptr;
    services.closeMainFrame = nullptr;
    m_thread = std::thread([this, config = std::move(config), dates,
                            services = std::move(services)] {
        SetFtpStopFlag(&m_stop);
        CheckForUpdate(kBackgroundCheck, config, dates, services);
        SetFtpStopFlag(nullptr);
    });
}

void UpdateCheckThread::Stop() {
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
}

}  // namespace tarvex
