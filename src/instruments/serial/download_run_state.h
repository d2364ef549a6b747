// What the serial downloads of this run remember for the next download: the files and speed
// chosen last, offered again by the setup dialogs. Never stored: a new run starts from the
// default files in the current folder.
#pragma once

#include <array>
#include <string>

#include "instruments/serial/data_set_files.h"

namespace tarvex {

struct DownloadRunState {
    std::array<std::string, kDataSetCount> g_astrDataSetPaths;  // files of the last T-430 download
    std::string g_strT410DownloadPath;
    int g_iT410BaudChoice = 6;  // 9600 baud until the T-410 download is run with another speed
};

// The one instance of the process.
DownloadRunState& DownloadState();
// Back to the start-up values (tests).
void ResetDownloadState();

}  // namespace tarvex
