// The texts of the profile window: title, end and axis times, status panes.
#pragma once

#include <string>

#include "model/records/position.h"

namespace tarvex {

// "Plotting of readings from Line %d mark %d to line %d mark %d" (from = m_posSecond).
std::string ProfileTitle(const TPosition& from, const TPosition& to);
// "Plotting spectrum of %s from Line %d mark %d to line %d mark %d     NDFT:%d".
std::string SpectrumTitle(const std::string& channel, const TPosition& from, const TPosition& to,
                          int nDft);
// "%.2d:%.2d:%.2d.%.3d": the time of a stretch end, without clock bias.
std::string FormatEndTime(double timeCode, int baseYear);
// "%.2d:%.2d:%.2d": a grid-line label.
std::string FormatAxisTime(double timeCode, int baseYear);
// "%.2d/%.2d/%.2d %.2d:%.2d:%.2d.%.2d": month, day, year, time and milliseconds.
std::string FormatStatusDateTime(double timeCode, int baseYear);
std::string FormatReadingNumber(int number);   // "Reading Number: %d"
std::string FormatFieldValue(int worldValue);  // "FIELD: %.3f" of value / 1000
std::string FormatFrequencyPeriod(double f);   // "%.4g/%d": frequency and period
std::string FormatFixed2(double value);        // "%.2f"

}  // namespace tarvex
