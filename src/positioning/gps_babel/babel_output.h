// The converter's column text: a header line, then one line per track point with seven
// blank-separated fields: longitude, latitude, altitude, local date and time, UTC date and
// time (dates month/day/year, the year with four digits from our style, two from older ones), and,
// from our style file, an eighth: the fix's time in milliseconds since 1970, which carries the
// fraction of a second the time fields cannot. A point without elevation has an empty altitude, so
// its line is one word short. These read it, shift its local times to another zone, find its time
// span and turn it into a time-ordered column file.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/refused_lines.h"
#include "positioning/gps_babel/babel_run.h"

namespace tarvex {

inline constexpr const char* kBabelCannotOpenText =
    "Cannot open GPSBabel output. Please check device parameters!";
inline constexpr const char* kBabelEmptyText =
    "GPSBabel created empty file. Please check device parameters!";

// Rewrites the local date and time of every point as its UTC time plus `offset` seconds.
// False when the file cannot be rewritten (it is then left as it was).
bool ShiftGpsBabelTimes(const std::string& output, double offset);

// Moves the points whose UTC date lies in one of `years` back by a hundred years, their
// local date and their milliseconds word with them (a point before 1970 loses the word): the
// converter reads an RMC sentence's two-digit year in the 2000s, where the program's own
// two-digit years put it in the 1900s. False when the file cannot be rewritten (it is then
// left as it was).
bool MoveYearsBackACentury(const std::string& output, const std::set<int>& years);

// The lines of the earliest and the latest local time, of the points the conversion keeps
// (a point far out of order is none of them). 1 ok; 0 when the output cannot be
// read, is empty, holds no timed point (the user is told; points dated after the end of the
// program's time scale are named with their date and line, and `source`, the file or device
// the converter read, when given) or the progress function cancels.
int ScanGpsBabelOutput(const std::string& output, std::string& earliest, std::string& latest,
                       const BabelProgress& progress, const std::string& source = {});

// What a conversion left out, and why it wrote nothing.
struct BabelConversionReport {
    int untimed = 0;          // points without a valid date and time
    int outOfOrder = 0;       // points hours before the points logged around them (a damaged time)
    int sameTime = 0;         // points at exactly the time of an earlier point
    RefusedLines unreadable;  // lines after the header that are no track point
    std::string error;        // set when the column file could not be written, naming it

    int Dropped() const { return untimed + outOfOrder + sameTime + unreadable.Count(); }
};

// Writes the points to a column file "lon lat alt date time" (CR LF line ends) in time
// order, with local or UTC time, only those in [start, stop] when `useRange`; a point at
// exactly the time of an earlier one is dropped, and so is one whose time lies hours before
// both the point kept before it and the next (a damaged time); a point without altitude gets
// altitude 0.
// The file is written beside the target and replaces it only when complete; a target that
// is the converter's output or one of `otherInputs` is refused before anything is written.
// No point to write (none in the span, none timed) leaves the target as it was.
// Returns the number of points written + 1 (the header); 0 when nothing counted, the file
// cannot be written (`report->error` says why) or the progress function cancels.
int ConvertGpsBabelOutput(const std::string& output, const std::string& surferPath, bool useUtc,
                          bool useRange, double start, double stop, const BabelProgress& progress,
                          BabelConversionReport* report = nullptr,
                          const std::vector<std::string>& otherInputs = {});

// The date and time fields of a converter line (local or UTC), the time with the fix's
// fraction of a second; false when the line is no track point.
bool BabelLineDateTime(const std::string& line, bool utc, std::string& date, std::string& time);

// "12 of the 64 track points were left out: ..." naming each reason; empty when none was.
std::string BabelDroppedPointsText(const BabelConversionReport& report, int written);

}  // namespace tarvex
