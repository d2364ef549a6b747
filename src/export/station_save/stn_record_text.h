// Field values of station records as a saved document writes them.
#pragma once

#include <cstdint>

#include "instruments/station/station_line_writer.h"

namespace tarvex {

// Time and date fields of a time code in the document's base year; hundredths are the
// rounded milliseconds cut to hundredths.
StationTime StationTimeOf(double timeCode, int baseYear);

// The survey type written in the header line, from the low four bits of the document kind:
// 1 → 0, 2 → 1, 4 → 3, anything else -9.
int SurveyCodeOfKind(uint8_t kindByte);

}  // namespace tarvex
