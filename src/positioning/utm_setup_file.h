// "utm.dat": the UTM set-up saved and loaded by the interpolation wizard's set-up page.
// Thirteen fixed lines, each a leading value and a comment, then the PROJ list entries.
#pragma once

#include <filesystem>

#include "positioning/utm_setup.h"

namespace tarvex {

struct TUtmSetupFile {
    int useOnInput = 0;       // "Use Lat/Lon->UTM on input"
    int inverseOnOutput = 0;  // "Use UTM->Lat/Lon on output"
    int autoChoose = 0;       // "Choose parameters from data"
    TUtmSetupValues values;
};

// Both show "Can not open file <path>" and return false when the file can't be written or
// read. Reading keeps what it read before a short file ends; the list read replaces the
// PROJ entries (the two fixed combo entries are not in the file).
bool SaveUtmSetupFile(const std::filesystem::path& path, const TUtmSetupFile& data);
bool LoadUtmSetupFile(const std::filesystem::path& path, TUtmSetupFile& data);

}  // namespace tarvex
