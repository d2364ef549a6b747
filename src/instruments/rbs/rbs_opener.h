// Opening an RBS log: the log is read, the user picks base station or rover, the time
// zone and the error repair, and the log fills a base-station document, or an airborne
// document with the channels and a map document with the GPS positions.
#pragma once

#include <functional>
#include <string>

#include "model/open/file_format.h"

namespace tarvex {

class CRbsLog;

// What the import dialog asks; the opener presets it from the settings.
struct RbsImportChoice {
    int role = 0;        // 0 base station, 1 rover
    int adjustTime = 0;  // shift the UTC stamps to the zone
    int zoneIndex = 0;   // row of the zone table
    int correctErrors = 0;
};

// Shows the import dialog for the log; false on Cancel. Without a question installed the
// choice stands as preset.
using RbsImportQuestion = std::function<bool(CRbsLog& log, RbsImportChoice& choice)>;
RbsImportQuestion& RbsImportDialog();

// The time choice of the last RBS log opened; the base-station view's time settings start
// from it.
struct RbsTimeChoice {
    int g_bRbsTimeAdjusted = 0;
    int g_iRbsTimeZone = 0;
};
RbsTimeChoice& RbsLastTimeChoice();

// The log being opened, for the document loader; null outside an open.
CRbsLog*& RbsOpenLog();

// The second document of a rover open, the document of a base-station open.
OpenResult OpenRbsFile(const std::string& path, const OpenOptions& options = {});

// RBS logs as a file format; it installs the loader's importer of these logs.
// File > Open's line of RBS logs.
inline constexpr const char* kRbsLine = "rbs";

FileFormat RbsFormat();

}  // namespace tarvex
