/*
 * Appends readings and marks to one text, tied by a running count: Reading raises it, and Mark
 * writes it into the record and sets it back to zero for the next stretch.
 */
#include "support/station/timed_station_lines.h"

namespace tarvex::test {

void TimedStationLines::Reading(double first, double second, const StationTime& at) {
    AppendReadingLine(text, StationLayout::FixedColumns, first, second, at, 0);
    ++readingsSinceMark;
}

void TimedStationLines::Mark(double x, double y, long number, const StationTime& at) {
    StationMark m;
    m.x = x;
    m.y = y;
    m.counter = readingsSinceMark;
    m.line = 1;
    m.mark = number;
    m.flag = 4;  // the mark carries its own time
    AppendMarkLine(text, StationLayout::FixedColumns, m, at);
    readingsSinceMark = 0;
}

}  // namespace tarvex::test
