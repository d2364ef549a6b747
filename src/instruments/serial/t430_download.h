// The T-430/431 download command: after the operator has set the console up and chosen
// port, speed, data sets and file names, each checked data set is received into a
// temporary file (built-in transfer, or the external "sermove" tool when the debug setting
// asks for it), moved to its name, and opened as a survey unless the user only downloads.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "instruments/serial/data_set_files.h"
#include "instruments/serial/sermove_transfer.h"

namespace tarvex {

// The values of the download setup dialog.
struct T430DownloadSetup {
    std::array<int, kDataSetCount> selected{};
    std::array<std::string, kDataSetCount> paths;
    int downloadOnly = 0;
    int portChoice = 0;  // 0-based COM index of the port offered (kept in [COM] Port)
    int baudChoice = 0;  // 0 "Auto detect", 1-6 the speeds (kept in [COM] Baud)
    int portIndex = 0;   // 0-based COM index of the chosen port
};

// The windows of the command; the desktop program shows dialogs, tests script them.
class IT430DownloadUi {
public:
    virtual ~IT430DownloadUi() = default;
    // "Setup T-430/431 For Download": false when the user cancels.
    virtual bool ConfirmConsoleReady() = 0;
    // The setup dialog: false on Cancel.
    virtual bool RunSetup(T430DownloadSetup& setup) = 0;
    // Shows the progress window (disabling the main window) for the built-in transfers.
    virtual ISermoveProgress* StartProgress() = 0;
    virtual void ClearCancel() = 0;
    // Takes the progress window away and gives the main window back.
    virtual void EndProgress() = 0;
};

struct T430DownloadHooks {
    std::function<void(const std::string&)> openDocument;
    SermoveTimings timings;
};

// The speed argument of a baud choice (" 9600" for 4), "" for "Auto detect".
std::string BaudArgument(int baudChoice);

// The default file of data set n (1-5) in the current folder.
std::string DefaultDataSetPath(int dataSet);

void RunT430Download(IT430DownloadUi& ui, const T430DownloadHooks& hooks);

}  // namespace tarvex
