// The instrument download and import commands (T-430/431, T-410, ASCII/T-420 and RBS
// data), as slots the desktop program fills when each command is built. A command whose
// slot is empty is not in the program yet: its menu item stays disabled and the download
// choice does not offer it.
#pragma once

#include <functional>

namespace tarvex {

struct DownloadCommandSlots {
    std::function<void()> downloadT430Data;
    std::function<void()> downloadT410Data;
    std::function<void()> downloadAsciiData;
    std::function<void()> importRbsData;
};

DownloadCommandSlots& DownloadCommands();

// The choices of "Select Download Data Type", in its order.
enum DownloadChoice { kDownloadT430 = 0, kDownloadT410 = 1, kDownloadAscii = 2, kDownloadRbs = 3 };

// The command a choice starts (the ASCII / T-420 choice whenever asciiChosen is set), or
// an empty one.
const std::function<void()>& CommandOfDownloadChoice(int selection, int asciiChosen);

// Starts it; false when that command is not in the program.
bool StartDownloadChoice(int selection, int asciiChosen);

}  // namespace tarvex
