// Small services of the application that other subsystems call: NMEA line filters and
// accessors of a few settings.
#pragma once

#include <string_view>

namespace tarvex {

// 0 for a line that starts with "$" and either holds "GGK" or has "GGA" at offsets 3-5
// ("$GPGGA…"), else 1.
int NotGgaOrGgkSentence(std::string_view line);
// 0 for a line that starts with "$" and has "GGA" at offsets 3-5, else 1.
int NotGgaSentence(std::string_view line);

// Length of a resistivity receiver's body, metres.
double GetReceiverBodyLength();
// Time correction of a receiver, seconds; an index below 0 gives the first receiver's,
// one at or past the count the last receiver's, and 0.0 when there are no receivers.
double GetReceiverTimeCorrection(int index);

// Tool tips of the three time-zone controls of the GPS download page; null for any
// other index.
const char* GetTimeZoneTooltip(int index);

}  // namespace tarvex
