// The texts of the contour and 3-D window: its messages, footer and the header of a
// resistivity pseudosection.
#pragma once

#include <string>
#include <vector>

namespace tarvex {

inline constexpr const char* kContourFooter =
    "Ctrl+left mouse: drag to Zoom. Press \"r\" to reset.";
inline constexpr const char* kNoMergeDocumentsText =
    "There are no reading files opened or\nthere is time overlap between readings and GPS\n\n"
    "Please check time stamps.";
inline constexpr const char* kOneSensorOnlyText = "ALLOW ONLY ONE SENSOR AT A TIME";

// The header of a resistivity pseudosection of kind 0 to 4; kinds 0 to 2 list the n factors,
// and a log scale says so at the end.
std::string ResistivityHeader(int kind, const std::vector<double>& nFactors, bool log10);

}  // namespace tarvex
