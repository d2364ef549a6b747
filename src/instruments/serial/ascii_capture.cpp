#include "instruments/serial/ascii_capture.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "app/settings.h"
#include "platform/message_box.h"
#include "platform/serial_port.h"

namespace tarvex {
namespace {

constexpr int kIdleStepMs = 100;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

std::size_t KeptTextLength(const char* block, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        if (static_cast<unsigned char>(block[i]) < 9) return i;
    return count;
}

void RunAsciiDownload(IAsciiCaptureUi& ui, const AsciiCaptureHooks& hooks) {
    if (!ui.RunSetup()) return;
    CaptureSerialAscii(ui, hooks);
}

void CaptureSerialAscii(IAsciiCaptureUi& ui, const AsciiCaptureHooks& hooks) {
    const Settings& s = AppSettings();
    const std::string path = s.m_strAsciiFileName;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        ShowMessage("Cannot open file " + path + " for writing", MsgIcon::Warning);
        return;
    }

    std::string error;
    auto port = std::make_unique<CSerialPort>();
    auto client = std::make_unique<CSerialClient>();
    const std::string notOpened = "Unable to open communication port COM" + std::to_string(s.m_nAsciiComPort + 1);
    // The client joins before the port opens, so that it sees every byte from the start.
    if (port->Init(s.m_nAsciiBaudChoice, s.m_nAsciiComPort, s.m_nAsciiParity, s.m_nAsciiStopBits,
                   8 - s.m_nAsciiDataBits) != 1)
        error = notOpened;
    else if (client->Attach(port.get(), 1, kAsciiCaptureBlock, '\n') != 1)
        error = "Cannot create serial client on selected com port";
    else if (!port->OpenRetry())
        error = notOpened;

    long total = 0;
    bool cancelled = false;
    IProgress* progress = error.empty() ? &ui.StartProgress() : nullptr;
    if (progress) {
        const long timeoutMs = 1000L * s.m_nAsciiCloseTimeout;
        long idleMs = 0;
        char block[kAsciiCaptureBlock];
        for (;;) {
            if (client->BytesAvailable() > 0) {
                const int count = client->ReadBlock(block, kAsciiCaptureBlock);
                if (count > 0) {
                    const std::size_t kept = KeptTextLength(block, static_cast<std::size_t>(count));
                    std::fwrite(block, 1, kept, file.get());
                    total += static_cast<long>(kept);
                    progress->SetByteCountText(std::to_string(total));
                    idleMs = 0;
                }
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(kIdleStepMs));
                idleMs += kIdleStepMs;
                // The time-out runs only once text came; 0 waits for Cancel.
                if (timeoutMs != 0 && total != 0 && idleMs > timeoutMs) break;
            }
            if (progress->CheckCancel()) {
                cancelled = true;
                break;
            }
        }
        ui.HideProgress();
    }
    file.reset();
    if (!error.empty()) ShowMessage(error, MsgIcon::Warning);
    client.reset();
    port.reset();

    bool open = false;
    if (cancelled && !s.m_bAsciiDownloadOnly && total > 0) {
        open = ShowMessage("Transmission has been canceled\nDo you want to open downloaded data?", MsgIcon::Question,
                           MsgButtons::YesNo, MsgAnswer::Yes) == MsgAnswer::Yes;
    } else if (total == 0) {
        std::remove(path.c_str());
    } else {
        open = !s.m_bAsciiDownloadOnly;
    }
    if (progress) ui.EndProgress();
    if (open && hooks.openDocument) hooks.openDocument(path);
}

}  // namespace tarvex
