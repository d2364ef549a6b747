/*
 * Turns a time code into the separate time and date fields of a station record, and a document
 * kind into its survey number.
 */
#include "export/station_save/stn_record_text.h"

#include "model/time/time_code.h"

namespace tarvex {

StationTime StationTimeOf(double timeCode, int baseYear) {
    TDateTimeParts parts;
    TimeCodeToDateTime(parts, timeCode, baseYear);
    StationTime time;
    time.hour = parts.hour;
    time.minute = parts.minute;
    time.second = parts.second;
    time.hundredths = parts.milliseconds / 10;
    time.month = parts.month;
    time.day = parts.day;
    time.year = parts.year;
    return time;
}

int SurveyCodeOfKind(uint8_t kindByte) {
    // The high bits are ignored: 0x14 gives 3, just as 0x04 does.
    switch (kindByte & 0x0F) {
        case 1: return 0;
        case 2: return 1;
        case 4: return 3;
        default: return -9;
    }
}

}  // namespace tarvex
