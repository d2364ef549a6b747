// What one run of a KVR tool is told: the values the parameter dialog edits, their
// defaults for a document, and the two files that carry them to the tool (the parameter
// file the user names, which also keeps the set-up for the next run, and "<TOOL>.PAR" in
// the working folder, which names the parameter file).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "kvr/tools/kvr_tool_table.h"

namespace tarvex {
struct TSpectralModel;
}

namespace tarvex::kvr {

// TULVEN works on at most this many lines at once.
constexpr int kMaxTulvenLines = 20;

struct KvrToolParams {
    std::string kvrPath, listingPath;
    int allLines = 1;
    int line = 0;                    // the single line of all tools but TULVEN
    std::vector<int> selectedLines;  // TULVEN's lines when not all
    // The field number of each required variable, in the tool's order.
    std::array<int, kKvrFieldCount> fields{};
    std::string lagText = "0.0";  // PRASKO: the average lag as typed
    std::string coefficientPath;  // TULVEN writes it, GAZLIN reads it
    float declination = 0.0f;     // TULVEN, degrees
    int lag = 0;                  // TULVEN, samples
    // SOLBRY: first, second, third geologic amplitude and decay, first and second
    // time-variation amplitude and decay, noise amplitude.
    std::array<float, 11> solbry{};
    // VINTAR.
    float offset = 5.0f;
    int calcHeading = 1, calcSpeed = 1, calcTime = 1;
    float averageTime = 5.0f;
    int overwriteTime = 0;
    int calcLayback = 1;

    bool operator==(const KvrToolParams&) const = default;
};

// The dialog's starting values for a document at `docPath`: the database and listing
// beside it, every line, the tool's default fields, and the tool's own defaults (SOLBRY
// from the document's spectral model, a component it lacks as zeros).
KvrToolParams KvrToolDefaults(KvrTool tool, const std::string& docPath,
                              const TSpectralModel& model);

// The SOLBRY values of a spectral model, in the parameter file's order.
std::array<float, 11> SolbryValuesOf(const TSpectralModel& model);

// The folder part of the listing path, with its trailing '/' (the path itself when it has
// no folder part: the tool then runs in the current folder).
std::string KvrWorkingFolderOf(const std::string& listingPath);

// The parameter file's text (CR LF line ends).
std::string FormatParameterFile(KvrTool tool, const KvrToolParams& params);

// Writes the parameter file; false, with `error` naming the file and the reason, when it
// cannot be written or names one of the tool's files in `params` (which then stay as they were).
bool WriteParameterFile(const std::string& path, KvrTool tool, const KvrToolParams& params,
                        std::string* error = nullptr);

// Writes "<TOOL>.PAR" into the working folder: one line, the parameter file's path; refused
// (with `error`) when that is the parameter file itself.
bool WritePointerFile(const std::string& workingFolder, KvrTool tool,
                      const std::string& parameterPath, std::string* error = nullptr);

// Reads a parameter file back over `params`, line by line, keeping what was read when the
// file ends early. False when the file cannot be read (params untouched).
bool ReadParameterFile(const std::string& path, KvrTool tool, KvrToolParams& params);

}  // namespace tarvex::kvr

namespace tarvex::kvr {

// What the main window keeps of the last tool run while the program runs: where it ran,
// on what, and whether the listing is shown (the next dialog starts from that choice).
struct KvrRunState {
    std::string workingFolder, listingPath, kvrPath;
    int allLines = 1;
    int line = 0;  // the processed line, or TULVEN's number of lines
    std::array<int, kKvrFieldCount> fields{};
    int viewListing = 1;
};

}  // namespace tarvex::kvr
