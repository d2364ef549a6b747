/*
 * Puts into words why a data record is refused and which record it was.
 */
#include "kvr/kvr_record_fault.h"

#include <cmath>
#include <cstdio>

namespace tarvex::kvr {

std::string DataRecordFault(const DataRecord& record, double* secondsOfDay) {
    if (IsSoundDataRecord(record, secondsOfDay)) return {};
    if (!EveryFieldFinite(record)) {
        for (int field = 0; field < kDataFieldCount; ++field) {
            const float value = record[static_cast<std::size_t>(field)];
            if (std::isnan(value))
                return std::string("its ") + DataFieldName(field) + " field is not a number";
            if (std::isinf(value))
                return std::string("its ") + DataFieldName(field) + " field is infinite";
        }
    }
    // Checked before the split, which takes only fields of 0 or more. Time 100175 splits into 10,
    // 1 and 75, and the seconds are then what ClockTimeFault has to name.
    if (record[kTime] < 0.0f) return "its time is negative";
    const ClockFieldParts clock = SplitClockField(record[kTime]);
    if (!clock.hourFits) return "its hour is outside 0-23";
    return ClockTimeFault(clock.hours, clock.minutes, clock.seconds);
}

std::string DataRecordText(int line, const DataRecord& record) {
    char text[96];
    // Ten digits keep what a plain %g would round off: time 100145.25 would come out as 100145.
    std::snprintf(text, sizeof text, "line %d, fiducial %.10g, time %.10g", line,
                  static_cast<double>(record[kFiducial]), static_cast<double>(record[kTime]));
    return text;
}

}  // namespace tarvex::kvr
