// One GPS fix from a line of a logged GPS file: an NMEA GGA (or GGK) sentence read by its
// comma positions, or any line the GPS parsing patterns recognise when pattern parsing is on.
#pragma once

namespace tarvex {

// Longitude and latitude in degrees (east and north positive), the fix quality (1 when the
// sentence leaves it empty), the satellite count (0) and the height (unchanged when the
// sentence ends before it). 1 when the line holds a fix.
int ParseGpsFix(const char* line, double& longitude, double& latitude, int& quality,
                int& satellites, double& height);

}  // namespace tarvex
