// Time bias and time zones: the table of zones the time-offset dialogs offer (row 0 is this
// computer's own zone) and the way a choice of bias or zone becomes a time offset.
#pragma once

#include <string>
#include <vector>

#include "platform/local_time_zone.h"

namespace tarvex {

struct TTimeZoneEntry {
    std::string m_strName = "empty";
    double m_dHours = 0;
};

constexpr int kTimeZoneRows = 76;

// Row 0 describes the computer's zone (its hours are 0: the offset is read when used);
// rows 1-75 are fixed zones with the offset their name begins with.
std::vector<TTimeZoneEntry> BuildTimeZoneTable(const LocalTimeZone& local);
std::string LocalZoneRowName(const LocalTimeZone& local);

// Units of a typed bias.
enum TimeBiasUnit { kBiasSeconds = 0, kBiasMinutes = 1, kBiasHours = 2, kBiasDays = 3 };
double SecondsPerBiasUnit(int unit);

// What a time-offset dialog returns.
struct TimeBiasChoice {
    double bias = 0;  // in the unit
    int unit = kBiasSeconds;
    int utc = 0;   // 1: shift by the zone instead
    int zone = 0;  // row of the table
};

// The offset in seconds: the zone's hours (row 0: the computer's offset now) or the bias in
// seconds.
double TimeOffsetSeconds(const TimeBiasChoice& choice, const LocalTimeZone& local);
// The data's offset (tenths of a second) in the unit the dialog shows it in.
double BiasInUnit(double offsetTenths, int unit);
// "2 hours", "30 sec", ... or the zone's name: what the dialog shows as last used.
std::string LastUsedText(const TimeBiasChoice& last, const std::vector<TTimeZoneEntry>& zones);

}  // namespace tarvex
