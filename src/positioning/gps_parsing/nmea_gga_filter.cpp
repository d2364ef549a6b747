/*
 * Both filters answer 0 for a line to keep, as a string comparison does, and the wider one falls
 * back on the narrower.
 */
#include "positioning/gps_parsing/nmea_gga_filter.h"

namespace tarvex {

int NotGgaSentence(std::string_view line) {
    return (!line.empty() && line[0] == '$' && line.size() >= 6 && line.substr(3, 3) == "GGA") ? 0
                                                                                               : 1;
}

int NotGgaOrGgkSentence(std::string_view line) {
    if (line.empty() || line[0] != '$') return 1;
    if (line.find("GGK") != std::string_view::npos) return 0;
    return NotGgaSentence(line);
}

}  // namespace tarvex
