// One GPS fix from a line of a logged GPS file: an NMEA GGA (or GGK) sentence read by its
// comma positions, or any line the GPS parsing patterns recognise when pattern parsing is on.
#pragma once

namespace tarvex {

// 1 when checksum checking is off, the sentence carries no '*', or the two characters
// after the '*' are the XOR of the characters between the '$' and the '*' as two
// upper-case hexadecimal digits; else 0.
int CheckNmeaChecksum(const char* sentence);

// Longitude and latitude in degrees (east and north positive), the fix quality (1 when the
// sentence leaves it empty), the satellite count (0) and the height (unchanged when the
// sentence ends before it). 1 when the line holds a fix.
int ParseGpsFix(const char* line, double& longitude, double& latitude, int& quality, int& satellites,
                double& height);

}  // namespace tarvex
