#include "kvr/kvr_record_fault.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "platform/civil_calendar.h"

namespace tarvex::kvr {

namespace {

// Whether every field is a number: a float32 that is none has every exponent bit set. Asked
// of each of millions of records in one pass without a branch; the field at fault is looked
// for only in a record that has one.
bool EveryFieldFinite(const DataRecord& record) {
    constexpr uint32_t kExponent = 0x7f800000u;
    uint32_t anyNotFinite = 0;
    for (float value : record) {
        const uint32_t bits = std::bit_cast<uint32_t>(value);
        anyNotFinite |= static_cast<uint32_t>((bits & kExponent) == kExponent);
    }
    return anyNotFinite == 0;
}

}  // namespace

std::string DataRecordFault(const DataRecord& record, double* secondsOfDay) {
    if (!EveryFieldFinite(record)) {
        for (int field = 0; field < kDataFieldCount; ++field) {
            const float value = record[static_cast<std::size_t>(field)];
            if (std::isnan(value))
                return std::string("its ") + DataFieldName(field) + " field is not a number";
            if (std::isinf(value))
                return std::string("its ") + DataFieldName(field) + " field is infinite";
        }
    }
    // The clock field holds HHMMSS with the seconds' fraction; each part is checked on its
    // own, as a second of 60 or more is damage and never a minute on.
    const double hhmmss = record[kTime];
    if (hhmmss < 0.0) return "its time is negative";
    const double hours = std::trunc(hhmmss / 10000);
    const double rest = hhmmss - 10000 * hours;
    const double minutes = std::trunc(rest / 100);
    const double seconds = rest - 100 * minutes;
    if (hours > 9999) return "its hour is outside 0-23";
    std::string fault = ClockTimeFault(static_cast<int>(hours), static_cast<int>(minutes), seconds);
    // Summed as TimeCodeFromHhmmss sums the parts, so the time code is the same to the bit.
    if (fault.empty() && secondsOfDay) *secondsOfDay = seconds + 3600 * hours + 60 * minutes;
    return fault;
}

std::string DataRecordText(int line, const DataRecord& record) {
    char text[96];
    std::snprintf(text, sizeof text, "line %d, fiducial %.10g, time %.10g", line,
                  static_cast<double>(record[kFiducial]), static_cast<double>(record[kTime]));
    return text;
}

}  // namespace tarvex::kvr
