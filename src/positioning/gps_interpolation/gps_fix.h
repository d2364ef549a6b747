// One GPS fix from a line of a logged GPS file: an NMEA GGA (or GGK) sentence read by its
// comma positions, or any line the GPS parsing patterns recognise when pattern parsing is on.
#pragma once

#include <string>

namespace tarvex {

// Longitude and latitude in degrees (east and north positive), the fix quality (1 when the
// sentence leaves it empty), the satellite count (0) and the height (unchanged when the
// sentence ends before it). 1 when the line holds a fix.
// `fault` says why a GGA or GGK sentence gives no fix: its checksum is wrong, it is cut before
// its position ends, or a field is not a number. It is left empty for a line that gives a fix,
// for one that is no such sentence (other sentences and text hold no fix and are no damage), and
// when the parsing patterns read the line (they say only whether a line is a fix, not why
// another is not). The line is read once for both.
int ParseGpsFix(const char* line, double& longitude, double& latitude, int& quality,
                int& satellites, double& height, std::string& fault);

}  // namespace tarvex
