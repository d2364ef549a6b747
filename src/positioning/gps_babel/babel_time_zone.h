// The time zones the converter wizard offers for data stamped in another zone than the PC's.
#pragma once

#include <string>
#include <vector>

namespace tarvex {

// "UTC -11" ... "UTC +14" and, last, "Custom (sec)".
const std::vector<std::string>& BabelTimeZoneItems();
inline constexpr int kBabelDefaultZone = 15;  // "UTC +0"
// A custom zone lies at most a day from UTC: the zones offered span 25 hours, and the times
// shifted by it must stay dates the column file can hold.
inline constexpr double kBabelMostCustomOffset = 86400.0;

// Seconds east of UTC of the item at `index`; the last item gives `customSeconds`.
double BabelZoneOffset(int index, double customSeconds);

// 1 with the offset when the shift is wanted, else 0 with an offset of 0.
int GetTimeZoneOffset(bool shift, int index, double customSeconds, double& offset);

}  // namespace tarvex
