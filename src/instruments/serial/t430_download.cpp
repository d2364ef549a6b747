#include "instruments/serial/t430_download.h"

#include <cstdio>
#include <filesystem>

#include "instruments/serial/download_run_state.h"
#include "instruments/serial/received_file.h"
#include "model/files/save_proposal.h"
#include "platform/message_box.h"
#include "platform/output_set.h"
#include "platform/process.h"
#include "platform/program_wait.h"
#include "settings/instrument_file_settings.h"
#include "settings/shell_settings.h"

namespace tarvex {

namespace {

std::string Trimmed(const std::string& text) {
    const std::size_t start = text.find_first_not_of(' ');
    return start == std::string::npos ? std::string() : text.substr(start);
}

std::string DataSetFailed(int dataSet) {
    return "DATASET " + std::to_string(dataSet) + " IMPORT FAILED.";
}

// The bytes the transfer wrote into the data set's temporary file.
std::size_t BytesWritten(const ReceivedFile& file) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file.tempPath(), ec);
    return ec ? 0 : static_cast<std::size_t>(size);
}

// The transfer's failure, with the reason it found (a port that did not open, a console
// that did not answer at the speed tried, one that went silent, a Cancel, a failed write,
// the outside tool's exit code) and the data set's file, which stays as it was. Blocks that
// came before the transfer ended are not the data set: they are kept beside its file under
// a cut-short name, which the message gives.
void ReportDataSetFailure(int dataSet, const std::string& reason, ReceivedFile& file) {
    char text[200];
    std::snprintf(text, sizeof text,
                  "DATASET %d IMPORT FAILED. PLEASE CHECK IF CORRECT COM PORT\nAND EXISTING DATA "
                  "SETS ARE USED FOR DOWNLOAD!",
                  dataSet);
    std::string told = text;
    if (!reason.empty()) told += "\n\n" + reason;
    told += "\nFile: " + file.target();
    if (const std::size_t bytes = BytesWritten(file); bytes > 0) {
        const std::string kept = CutShortName(file.target());
        told +=
            "\n\n" + (file.CommitAs(kept) ? CutShortText("it ended", bytes, kept) : file.error());
    }
    ShowMessage(told, MsgIcon::Information);
}

// Runs the outside transfer tool into the data set's temporary file while a wait window
// keeps the program alive; 0 when it received the whole data set, else its failure is told.
int RunExternalTool(int dataSet, ReceivedFile& file, int portIndex, const std::string& baud) {
    const std::filesystem::path tool = FindExternalProgram("sermove");
    std::vector<std::string> args{std::to_string(dataSet), file.tempPath(),
                                  std::to_string(portIndex + 1)};
    if (!baud.empty()) args.push_back(Trimmed(baud));
    const WaitedProgram run = tool.empty()
                                  ? WaitedProgram{}
                                  : RunProgramInWaitWindow("Downloading T430 survey", tool, args);
    if (!run.started) {
        ShowMessage(
            "Unable to launch SERMOVE, make sure sermove is in a PATHed directory and try again.",
            MsgIcon::Information);
        return -1;
    }
    if (!run.cancelled && run.exitCode == 0) return 0;
    const std::string said = LastOutputLine(run.output);
    const std::string reason = run.cancelled ? CSermoveTransfer::kCancelledText
                                             : "sermove ended with exit code " +
                                                   std::to_string(run.exitCode) + "." +
                                                   (said.empty() ? "" : "\n" + said);
    ReportDataSetFailure(dataSet, reason, file);
    return run.cancelled ? -2 : run.exitCode;
}

}  // namespace

std::string BaudArgument(int baudChoice) {
    static const char* const kArgs[] = {"",      " 1200",  " 2400",  " 4800",
                                        " 9600", " 19200", " 115200"};
    return baudChoice >= 1 && baudChoice <= 6 ? kArgs[baudChoice] : "";
}

std::string DefaultDataSetPath(int dataSet) {
    return PlaceInDataFolder("dataset" + std::to_string(dataSet) + ".bin");
}

void RunT430Download(IT430DownloadUi& ui, const T430DownloadHooks& hooks) {
    if (!ui.ConfirmConsoleReady()) return;
    InstrumentFileSettings& instrumentFiles = AppInstrumentFileSettings();
    ShellSettings& shell = AppShellSettings();
    T430DownloadSetup setup;
    setup.baudChoice = instrumentFiles.g_iBaudChoice;
    setup.portChoice = instrumentFiles.g_iComPort;
    for (int i = 0; i < kDataSetCount; ++i) {
        setup.selected[i] = 1;
        const std::string& remembered = DownloadState().g_astrDataSetPaths[i];
        setup.paths[i] = remembered.empty() ? DefaultDataSetPath(i + 1) : remembered;
    }
    if (!ui.RunSetup(setup)) return;
    for (int i = 0; i < kDataSetCount; ++i) DownloadState().g_astrDataSetPaths[i] = setup.paths[i];
    // Two data sets onto one file (under any spelling) would leave only the second: refused
    // before the console is asked for anything, whoever chose the names.
    OutputSet names;
    for (int i = 0; i < kDataSetCount; ++i)
        if (setup.selected[i]) names.AddOutput(setup.paths[i]);
    if (const std::string clash = names.CheckNames(); !clash.empty()) {
        ShowMessage(clash, MsgIcon::Stop);
        return;
    }
    instrumentFiles.g_iBaudChoice = setup.baudChoice;
    instrumentFiles.g_iComPort = setup.portChoice;

    const std::string baud = BaudArgument(setup.baudChoice);
    const bool external = shell.m_bUseSermoveTool != 0;
    CSermoveTransfer transfer;
    transfer.SetTimings(hooks.timings);
    ISermoveProgress* progress = external ? nullptr : ui.StartProgress();
    transfer.SetProgress(progress);

    std::array<int, kDataSetCount> result;
    result.fill(1);
    for (int i = 0; i < kDataSetCount; ++i) {
        if (!setup.selected[i]) continue;
        const int dataSet = i + 1;
        // The data set is received into a temporary file beside its file, which it replaces
        // only once it came whole: a failed or cancelled transfer leaves an older file of
        // that name as it was. One that came whole but cannot replace that file is kept beside
        // it under a name the message gives; one cut short is kept under a cut-short name.
        ReceivedFile file(setup.paths[i]);
        if (!file.Open()) {
            ShowMessage(DataSetFailed(dataSet) + "\n" + file.error(), MsgIcon::Stop);
            result[i] = -1;
            continue;
        }
        const std::string tempPath = file.tempPath();
        if (external) {
            result[i] = RunExternalTool(dataSet, file, setup.portIndex, baud);
            if (result[i] != 0) continue;
        } else {
            ui.ClearCancel();
            std::vector<std::string> args{"", std::to_string(dataSet), tempPath,
                                          std::to_string(setup.portIndex + 1)};
            if (!baud.empty()) args.push_back(Trimmed(baud));
            std::string message;
            result[i] = transfer.Run(args, message);
            if (result[i] != 0) {
                ReportDataSetFailure(dataSet, message, file);
                continue;
            }
        }
        // The transfer wrote the temporary file through a stream of its own; the commit
        // syncs the file and moves it over the data set's file.
        if (!file.Commit()) {
            ShowMessage(DataSetFailed(dataSet) + "\n" + file.error(), MsgIcon::Stop);
            result[i] = -1;
        }
    }
    transfer.SetProgress(nullptr);
    if (!external) ui.EndProgress();
    if (setup.downloadOnly || !hooks.openDocument) return;
    for (int i = 0; i < kDataSetCount; ++i)
        if (setup.selected[i] && result[i] == 0) hooks.openDocument(setup.paths[i]);
}

}  // namespace tarvex
