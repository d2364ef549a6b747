// The built-in time patterns of the base-station GPS wizard: how the time (and date) of a
// line is found in base-station logs, GPS sentences and PPS markers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tarvex {

// Empties the three lists and fills them with the built-in patterns, kind 0 for a line
// with time and date, 1 for a GPS sentence, 2 for a PPS marker. The patterns name their
// groups hh, mm, ss, dd, mt and yy.
void FillBaseGpsPresets(std::vector<std::uint16_t>& kinds, std::vector<std::string>& names,
                        std::vector<std::string>& patterns);

}  // namespace tarvex
