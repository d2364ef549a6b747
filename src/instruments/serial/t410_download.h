// The T-410 download command: records what the T-410 prints on its serial output when the
// operator presses Output and Enter, byte for byte, into a text file, and then opens the
// file as a survey.
#pragma once

#include <functional>
#include <string>

#include "instruments/station/import_410_ascii.h"
#include "platform/progress.h"

namespace tarvex {

// Stations the console holds (each kT410StationBytes long), and the bytes that fill the
// progress bar.
constexpr int kT410MaxStations = 12700;
constexpr long kT410FullBarBytes = 368640;

struct T410DownloadSetup {
    int portChoice = 0;  // 0-based COM index of the port offered (kept in [COM] Port)
    int baudChoice = 6;  // index in the baud table
    std::string path;
    int portIndex = 0;  // 0-based COM index of the chosen port
};

// The windows of the command; the desktop program shows dialogs, tests script them.
class IT410DownloadUi {
public:
    virtual ~IT410DownloadUi() = default;
    // "T-410 Download Setup": false on Cancel.
    virtual bool RunSetup(T410DownloadSetup& setup) = 0;
    // The progress window (the main window is disabled while it shows).
    virtual IProgress& StartProgress() = 0;
    virtual void EndProgress() = 0;
};

struct T410DownloadHooks {
    std::function<void(const std::string&)> openDocument;
    // Empty one-second reads that end the download: before the first byte (about ten
    // minutes for the operator to start the output), and once data came.
    int idleLimitBeforeData = 600;
    int idleLimitAfterData = 5;
};

// The status and bar position after `total` bytes came.
std::string T410ReceivedText(long total);
int T410BarPosition(long total);

// The file offered when none was chosen yet: "dataset.stn" in the current folder.
std::string DefaultT410DownloadPath();

void RunT410Download(IT410DownloadUi& ui, const T410DownloadHooks& hooks);

}  // namespace tarvex
