// IAGA 2002 observatory files: where the column names stand and which column holds the
// field a base station needs. A file has a fixed block of header records, any number of
// " #" comment lines, then the "DATE TIME DOY" line naming the columns; each data row gives
// the date, the time, the day of the year and one column per reported component.
#pragma once

#include <string>

namespace tarvex {

// The values the format writes for a missing sample (99999) and for a component the
// observatory does not record (88888): no readings.
bool IsIagaNoReading(double value);

struct IagaLayout {
    bool found = false;   // the "DATE TIME DOY" line was there
    int headerLines = 0;  // lines before it
    // 0-based column of the data channel: F when it carries values, else the first reported
    // component that does; -1 when no component carries a value.
    int dataColumn = -1;
};

IagaLayout ReadIagaLayout(const std::string& path);

}  // namespace tarvex
