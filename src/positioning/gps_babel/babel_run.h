// Runs the GPS converter and judges what it left: the converter's own messages on its output
// pipe and the size of the file it wrote decide whether the track was read.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "positioning/gps_babel/babel_command.h"

namespace tarvex {

// Called with a position (0..100) or a percentage and a text; non-zero cancels.
using BabelProgress = std::function<int(int position, const std::string& text)>;

inline constexpr const char* kBabelStartFailedText =
    "Failed to start GPSBabel! Please check command name";
inline constexpr const char* kBabelNoOutputText =
    "GPSbabel could not create output.\nPlease check if TRACK information is availible.\n"
    "Note: waypoints and routes are not accepted.";
inline constexpr const char* kBabelTooSmallText =
    "GPSbabel output file is too small.\nPlease check if TRACK information is availible.\n"
    "Note: waypoints and routes are not accepted.";
inline constexpr const char* kBabelFailedText =
    "GPSbabel has failed to download tracks from the device.\nPlease check if GPS is connected and "
    "has "
    "correct mode.\n\nGPSbabel message:\n";
inline constexpr const char* kBabelCancelledText =
    "Opetation canceled. Some data has been downloaded";
inline constexpr const char* kBabelSuccessText = "GPSbabel successfully read track information!";

// An output shorter than this holds no track point.
inline constexpr std::uintmax_t kBabelMinimumOutput = 100;

// Runs the converter, waiting in 100 ms steps; the progress function gets 0, 10, ... 100, 0,
// ... with the size written so far ("12 Kbytes") and may cancel, which ends the converter.
// The converter writes beside `job.output`, which it replaces only when the run is usable
// (a failed run leaves it as it was). Tells the user the outcome; 1 when the output is
// usable. `extraEnvironment` ("NAME=value") goes to the converter's environment.
int RunGpsBabel(const GpsBabelJob& job, const BabelProgress& progress,
                const std::vector<std::string>& extraEnvironment = {});

// "%d bytes", "%.0f Kbytes" or "%.0f Mbytes" for a file size.
std::string BabelSizeText(std::uintmax_t size);

}  // namespace tarvex
