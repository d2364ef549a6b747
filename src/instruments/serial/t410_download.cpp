#include "instruments/serial/t410_download.h"

#include <algorithm>
#include <memory>

#include "instruments/serial/download_run_state.h"
#include "instruments/serial/received_file.h"
#include "model/files/save_proposal.h"
#include "platform/message_box.h"
#include "platform/serial_port.h"
#include "settings/instrument_file_settings.h"

namespace tarvex {
namespace {

constexpr int kParityOdd = 2;
constexpr int kTwoStopBits = 2;
constexpr int kDataBits = 7;
constexpr int kBlockSize = 1024;

}  // namespace

std::string T410ReceivedText(long total) {
    return std::to_string(total / kT410StationBytes) + " Stations Received";
}

int T410BarPosition(long total) {
    return static_cast<int>(std::min<long>(total * 100 / kT410FullBarBytes, 100));
}

std::string DefaultT410DownloadPath() { return PlaceInDataFolder("dataset.stn"); }

void RunT410Download(IT410DownloadUi& ui, const T410DownloadHooks& hooks) {
    InstrumentFileSettings& settings = AppInstrumentFileSettings();
    DownloadRunState& last = DownloadState();
    T410DownloadSetup setup;
    setup.baudChoice = last.g_iT410BaudChoice;
    setup.portChoice = settings.g_iComPort;
    setup.path =
        last.g_strT410DownloadPath.empty() ? DefaultT410DownloadPath() : last.g_strT410DownloadPath;
    if (!ui.RunSetup(setup)) return;
    last.g_strT410DownloadPath = setup.path;
    last.g_iT410BaudChoice = setup.baudChoice;
    settings.g_iComPort = setup.portChoice;

    // The chosen file is replaced only once data came: a missing port, a silent
    // instrument, a Cancel before the first byte or a full disk leave it as it was.
    ReceivedFile file(setup.path);
    if (!file.Open()) {
        ShowMessage("Cannot open " + setup.path + " for writing\n" + file.error());
        return;
    }

    std::string error;
    auto port = std::make_unique<CSerialPort>();
    auto client = std::make_unique<CSerialClient>();
    // The client joins before the port opens, so that it sees every byte from the start.
    if (port->Init(setup.baudChoice, setup.portIndex, kParityOdd, kTwoStopBits, kDataBits) != 1)
        error = "Unable to open communication port.";
    else if (client->Attach(port.get(), 1, kBlockSize, '\n') != 1)
        error = "Cannot create serial client on selected com port";
    else if (!port->OpenRetry())
        error = "Unable to open communication port.";

    bool cancelled = false, lineLost = false, writeFailed = false;
    long total = 0;
    IProgress* shown = error.empty() ? &ui.StartProgress() : nullptr;
    if (shown) {
        IProgress& progress = *shown;
        progress.SetTitle("Downloading 410 Data...");
        progress.SetRange(0, 100);
        progress.SetInfoText1("0 Station");
        progress.SetInfoText2(std::to_string(kT410MaxStations) + " Stations");
        progress.SetStatus("Turn on T-410, Press Output and Enter.");
        int idleLimit = hooks.idleLimitBeforeData;
        int idle = 0;
        char block[kBlockSize];
        for (;;) {
            if (progress.CancelAsked()) {
                cancelled = true;
                break;
            }
            const int count = client->ReadBlock(block, kBlockSize);
            if (count > 0) {
                if (!file.Append(block, static_cast<std::size_t>(count))) {
                    writeFailed = true;
                    break;
                }
                idleLimit = hooks.idleLimitAfterData;
                total += count;
                progress.SetStatus(T410ReceivedText(total));
                progress.SetPos(T410BarPosition(total));
                idle = 0;
            } else if (port->LineLost() && client->BytesAvailable() == 0) {
                // Every byte that came before the line went is read by now.
                lineLost = true;
                break;
            } else if (++idle >= idleLimit) {
                break;
            }
        }
    }
    client.reset();
    port.reset();
    // The chosen file is replaced only by a whole download, one the instrument ended by
    // falling silent. A lost line or a Cancel while data came cut the download short: what
    // came is kept under a name that says so, beside an older file of the chosen name, which
    // stays as it was. A failed write keeps nothing.
    const std::string comName = "COM" + std::to_string(setup.portIndex + 1);
    std::string open;
    if (!error.empty()) {
        ShowMessage(error);
    } else if (writeFailed) {
        ShowMessage(file.error());
    } else if (total > 0 && (lineLost || cancelled)) {
        const std::string how = lineLost ? LineLostHow(comName) : "it was canceled";
        open = KeepCutShort(file, how, static_cast<std::size_t>(total), true);
    } else if (total > 0) {
        if (!file.Commit()) {
            ShowMessage(file.error());
        } else {
            shown->SetPos(100);
            open = setup.path;
        }
    } else if (lineLost) {
        ShowMessage(LineLostBeforeDataText(comName, setup.path), MsgIcon::Warning);
    } else if (!cancelled) {
        ShowMessage("Time out while waiting for data from T-410");
    }
    if (shown) ui.EndProgress();
    if (!open.empty() && hooks.openDocument) hooks.openDocument(open);
}

}  // namespace tarvex
