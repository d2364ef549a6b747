// One run of the synthetic gradiometer survey: the three input series are read, the
// recording is synthesised, the slave noise model applied, and the result written as a
// column text file or, for an output named "*.kvr", as a KVR database. Messages go to the
// user through the message seam; the run ends at the first failure.
#pragma once

#include <cstdint>
#include <string>

#include "kvr/simulation/kvr_synthesis.h"
#include "settings/kvr_settings.h"

namespace tarvex {

// The base-station window as the sheet's pickers hold it (seconds since 1970; the date of
// the date pickers and the time of day of the time pickers, both in local time).
struct SimulationWindow {
    std::int64_t startDate = 0, startTime = 0, stopDate = 0, stopTime = 0;
};

// "hh:mm:ss.000" of the time of day and "mm/dd/yy" of the date, in local time.
std::string SimulationTimeText(std::int64_t seconds);
std::string SimulationDateText(std::int64_t seconds);

// True when the output is to be a KVR database: the path ends in ".kvr" in any case.
bool IsKvrOutputPath(const std::string& path);

// Runs with the values of the settings' [KVR SIMULATION] section and the live window.
// Returns 1 when the output was written, 0 when the run ended early (its message shown).
// An output that is one of the input series is refused before anything is read. A run the
// progress stopped writes the samples made so far where no file was, or beside an existing
// output as "<stem>-cut-short<ext>" (the output stays as it was), and returns 0.
int RunKvrSimulation(const KvrSettings& settings, const SimulationWindow& window,
                     const SimulationProgress& progress = nullptr);

// The text columns of a synthesis, one header and one line per sample, CR LF ended.
std::string SimulationTextHeader();
std::string SimulationTextLine(const KvrSynthesis& data, int i);

}  // namespace tarvex
