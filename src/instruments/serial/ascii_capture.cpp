#include "instruments/serial/ascii_capture.h"

#include <chrono>
#include <memory>
#include <thread>

#include "instruments/serial/received_file.h"
#include "model/files/save_proposal.h"
#include "platform/message_box.h"
#include "platform/serial_port.h"
#include "settings/instrument_file_settings.h"

namespace tarvex {
namespace {

constexpr int kIdleStepMs = 100;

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
    const InstrumentFileSettings& s = AppInstrumentFileSettings();
    const std::string path = PlaceInDataFolder(s.m_strAsciiFileName);
    // The chosen file is replaced only by text that came: a missing port, Cancel before
    // the first byte or a full disk leave it as it was.
    ReceivedFile file(path);
    if (!file.Open()) {
        ShowMessage("Cannot open file " + path + " for writing\n" + file.error(), MsgIcon::Warning);
        return;
    }

    std::string error;
    auto port = std::make_unique<CSerialPort>();
    auto client = std::make_unique<CSerialClient>();
    const std::string comName = "COM" + std::to_string(s.m_nAsciiComPort + 1);
    const std::string notOpened = "Unable to open communication port " + comName;
    // The client joins before the port opens, so that it sees every byte from the start.
    if (port->Init(s.m_nAsciiBaudChoice, s.m_nAsciiComPort, s.m_nAsciiParity, s.m_nAsciiStopBits,
                   8 - s.m_nAsciiDataBits) != 1)
        error = notOpened;
    else if (client->Attach(port.get(), 1, kAsciiCaptureBlock, '\n') != 1)
        error = "Cannot create serial client on selected com port";
    else if (!port->OpenRetry())
        error = notOpened;

    long total = 0;
    bool cancelled = false, lineLost = false, writeFailed = false;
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
                    if (!file.Append(block, kept)) {
                        writeFailed = true;
                        break;
                    }
                    total += static_cast<long>(kept);
                    progress->SetByteCountText(std::to_string(total));
                    idleMs = 0;
                }
            } else if (port->LineLost() && client->BytesAvailable() == 0) {
                // Every byte that came before the line went is read by now.
                lineLost = true;
                break;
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
    if (!error.empty()) ShowMessage(error, MsgIcon::Warning);
    client.reset();
    port.reset();

    // A capture keeps what came, whatever ended it; only a failed write keeps nothing. The
    // chosen file is replaced only when the capture ended as captures end: the instrument
    // fell silent for the time-out, or, where no time-out is set, the user pressed Cancel,
    // the one way such a capture ends. A lost line, or Cancel while the time-out still
    // waited for more, cut the transfer short: what came is kept under a name that says
    // so, beside an older file of the chosen name, which stays as it was.
    const bool cancelEnds = s.m_nAsciiCloseTimeout == 0;
    const bool offerOpen = !s.m_bAsciiDownloadOnly;
    std::string open;
    if (writeFailed) {
        ShowMessage(file.error(), MsgIcon::Warning);
    } else if (lineLost && total == 0) {
        ShowMessage(LineLostBeforeDataText(comName, path), MsgIcon::Warning);
    } else if (total > 0 && (lineLost || (cancelled && !cancelEnds))) {
        const std::string how = lineLost ? LineLostHow(comName) : "it was canceled";
        open = KeepCutShort(file, how, static_cast<std::size_t>(total), offerOpen);
    } else if (total > 0) {
        bool wanted = offerOpen;
        if (cancelled && offerOpen)
            wanted =
                ShowMessage("Transmission has been canceled\nDo you want to open downloaded data?",
                            MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::Yes) == MsgAnswer::Yes;
        if (!file.Commit())
            ShowMessage(file.error(), MsgIcon::Warning);
        else if (wanted)
            open = path;
    }
    if (progress) ui.EndProgress();
    if (!open.empty() && hooks.openDocument) hooks.openDocument(open);
}

}  // namespace tarvex
