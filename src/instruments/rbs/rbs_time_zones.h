// The time zones an RBS log's UTC time stamps can be shifted to: the program's zone table,
// row 0 the computer's own zone as it stands now (daylight time included), rows 1-75 fixed
// UTC offsets.
#pragma once

#include <vector>

#include "positioning/gps_time/time_zones.h"

namespace tarvex {

constexpr int kRbsTimeZoneRows = kTimeZoneRows;

// All 76 rows, row 0 read from the system now.
std::vector<TTimeZoneEntry> RbsTimeZones();

// Seconds the log's times move by for the zone row (row 0, or a row outside the table: the
// system's offset now).
double RbsTimeShiftSeconds(int zoneRow);

}  // namespace tarvex
