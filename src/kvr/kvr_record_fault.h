// Whether a data record of a KVR database can be read whole: a record whose fields are not
// numbers (a record overwritten with 0xFF bytes reads as NaN in every field) or whose clock
// field is no time of day (seconds 75) is refused with the reason, never read on as a reading
// that the walk of a later Save would write twice or at another time.
#pragma once

#include <bit>
#include <cstdint>
#include <string>

#include "model/records/kvr_records.h"
#include "platform/civil_calendar.h"

namespace tarvex::kvr {

// Whether every field is a number: a float32 that is none has every exponent bit set. Asked
// of each of millions of records in one pass without a branch; the field at fault is looked
// for only in a record that has one. A field's exponent bits plus one step of the exponent
// reach the sign bit only when they are all set, so the fields are or-ed lane by lane in
// plain integer sums, which the compiler does four or more fields at a time.
inline bool EveryFieldFinite(const DataRecord& record) {
    constexpr uint32_t kExponent = 0x7f800000u;
    constexpr uint32_t kExponentStep = 0x00800000u;
    uint32_t reach = 0;
    for (float value : record)
        reach |= (std::bit_cast<uint32_t>(value) & kExponent) + kExponentStep;
    return (reach & 0x80000000u) == 0;
}

// A clock field (HHMMSS with the seconds' fraction) in its parts; each part is checked on its
// own, as a second of 60 or more is damage and never a minute on.
struct ClockFieldParts {
    bool hourFits = false;  // false for an hour past 9999, told without its digits
    int hours = 0;
    int minutes = 0;
    double seconds = 0.0;
};

// The parts of a clock field that is a number of 0 or more. Split in whole numbers, with no
// division of doubles on the way: the field's whole part below 10^8 fits an int, and its hours
// and minutes are the quotients the divisions of the field by 10000 and 100 would give, as a
// float32 lies too far from the next whole hour or minute for a double's rounding to reach it.
// What is left for the seconds is exact in a double either way.
inline ClockFieldParts SplitClockField(float field) {
    // A field of -0 is split as 0, so that its seconds are +0 as a division leaves them.
    const double hhmmss = static_cast<double>(field) + 0.0;
    if (!(hhmmss < 1e8)) return {};
    const auto whole = static_cast<int32_t>(hhmmss);
    return {true, whole / 10000, whole % 10000 / 100,
            hhmmss - static_cast<double>(whole - whole % 100)};
}

// Whether the record can be read whole: DataRecordFault tells why not. Asked of every record
// of a database, so it builds no text. A sound record's time of day in seconds goes to
// secondsOfDay when given: its HHMMSS split once, for the check and the time alike.
inline bool IsSoundDataRecord(const DataRecord& record, double* secondsOfDay = nullptr) {
    if (!EveryFieldFinite(record) || record[kTime] < 0.0f) return false;
    const ClockFieldParts clock = SplitClockField(record[kTime]);
    if (!clock.hourFits || !IsClockTime(clock.hours, clock.minutes, clock.seconds)) return false;
    // Summed as TimeCodeFromHhmmss sums the parts, so the time code is the same to the bit.
    if (secondsOfDay) *secondsOfDay = clock.seconds + 3600.0 * clock.hours + 60.0 * clock.minutes;
    return true;
}

// Why the record cannot be read ("its Time field is not a number", "its seconds 75 are
// outside 0-59"); empty for a sound record, whose time of day goes to secondsOfDay as
// IsSoundDataRecord gives it.
std::string DataRecordFault(const DataRecord& record, double* secondsOfDay = nullptr);

// The record as the refusal shows it: "line 1, fiducial 101, time 100175".
std::string DataRecordText(int line, const DataRecord& record);

}  // namespace tarvex::kvr
