// Station files made record by record for the tests, in the fixed columns the save writes.
#pragma once

#include <string>

#include "instruments/station/station_line_writer.h"

namespace tarvex::test {

// Readings and marks that carry their own time, in the order given: each mark counts the
// readings written since the one before it, as the instrument does. `text` may be given a
// header first and other records between them.
struct TimedStationLines {
    std::string text;
    int readingsSinceMark = 0;

    void Reading(double first, double second, const StationTime& at);
    // A mark of line 1 at (x, y).
    void Mark(double x, double y, long number, const StationTime& at);
};

}  // namespace tarvex::test
