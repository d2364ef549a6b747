// The checks a KVR tool run must pass before anything is written: what the tools can
// process (line length, database size, line count) and whether the tool's own values
// make sense. Each returns the message that refuses the run, or an empty text.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "kvr/kvr_line_walk.h"
#include "kvr/tools/kvr_tool_params.h"

namespace tarvex::kvr {

// The tools hold one line of at most this many samples (fiducial span) ...
constexpr int64_t kMaxLineSpan = 100000;
// ... and address the database with 32-bit offsets.
constexpr uint64_t kMaxDatabaseBytes = 2147483647u;

// The lines a run asks for, as positions in the line list: every line (allLines), else
// the selected positions (TULVEN at most kMaxTulvenLines of them, the others exactly one).
std::string CheckLineLimits(const KvrLineList& list, const std::string& kvrPath, KvrTool tool,
                            bool allLines, const std::vector<int>& selectedPositions);

// The spectral model of SOLBRY: amplitudes positive, decays negative, and each further
// component at or below the one before it (zeros pass).
std::string CheckSolbryValues(const std::array<float, 11>& values);

// VINTAR's offset, and its average time when it calculates times.
std::string CheckVintarValues(float offset, int calcTime, float averageTime);

}  // namespace tarvex::kvr
