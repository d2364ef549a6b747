// Help > "PDF manual" and "KVR manual": the manuals in the data folder, handed to the
// desktop's PDF reader without waiting for it.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/desktop_opener.h"

namespace tarvex {

enum class Manual {
    Program,  // named like the program file, ".pdf"; looked up as "tarvex.pdf"
    Kvr,      // "kvrtools.pdf"
};

struct ManualServices {
    std::filesystem::path dataFolder;
    std::string programName;                            // the executable's base name
    std::function<std::filesystem::path()> findOpener;  // the opener program, or empty
    std::function<DesktopOpenResult(const std::string& document)> open;
};

// The running program's: the data folder, /proc/self/exe's name, xdg-open.
ManualServices DefaultManualServices();

// "Failed to start Acrobat Reader. Please check: ... File <name> exists."
std::string ManualFailureText(Manual manual);

// "The PDF manual is not installed: <name> is not in <folder>."
std::string ManualMissingText(Manual manual, const std::filesystem::path& folder,
                              const std::string& name);

// Opens the manual. A manual that is not in the data folder says so (no reader is to
// blame); a missing or failing opener shows the failure text. The KVR manual also writes
// the opener's command line to stderr.
bool OpenManual(Manual manual, const ManualServices& services = DefaultManualServices());

}  // namespace tarvex
