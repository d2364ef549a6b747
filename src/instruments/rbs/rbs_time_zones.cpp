/*
 * Builds the zone table and turns a zone row into seconds, reading the computer's zone afresh on
 * each call.
 */
#include "instruments/rbs/rbs_time_zones.h"

namespace tarvex {

std::vector<TTimeZoneEntry> RbsTimeZones() { return BuildTimeZoneTable(CurrentLocalTimeZone()); }

double RbsTimeShiftSeconds(int zoneRow) {
    const int row = zoneRow > 0 && zoneRow < kRbsTimeZoneRows ? zoneRow : 0;
    return TimeOffsetSeconds({0, kBiasSeconds, 1, row}, CurrentLocalTimeZone());
}

}  // namespace tarvex
