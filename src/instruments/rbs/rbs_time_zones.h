// The time zones an RBS log's UTC time stamps can be shifted to: row 0 is the computer's
// own zone as it stands now (daylight time included), rows 1-75 fixed UTC offsets.
#pragma once

#include <string>
#include <vector>

namespace tarvex {

struct TTimeZoneEntry {
    std::string name = "empty";
    double offset = 0;  // hours east of UTC
};

constexpr int kRbsTimeZoneRows = 76;

// All 76 rows, row 0 read from the system now.
std::vector<TTimeZoneEntry> RbsTimeZones();
// Row 0 alone: "Your current PC time zone: <name>, <hours> h", or
// "Your current time zone (PC time) / UNKNOWN" with offset 0.
TTimeZoneEntry SystemTimeZoneEntry();

// Seconds the log's times move by for the zone row (row 0: the system's offset now).
double RbsTimeShiftSeconds(int zoneRow);

}  // namespace tarvex
