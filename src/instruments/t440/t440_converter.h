// A T-440 land magnetometer survey is a set of files sharing one name: NAME.SURVEY (its
// text), NAME.SURVEY.440.LANDMAG (magnetometer records), NAME.SURVEY.GPS.GPS (GPS
// sentences) and NAME.SURVEY440.KeyEvent (marks, discontinuities, pauses). The converter
// merges the three record files by time into one T-430 station file, newest record first,
// and ends it with a field note made from the survey text.
#pragma once

#include <functional>
#include <string>

namespace tarvex {

// Results of a conversion.
enum T440Result : int {
    kT440Completed = -2,
    kT440ReadingError = -1,
    kT440RecordTooLong = -3,
    kT440NothingWritten = -4,  // the record files held no record: an existing output stays
    kT440OpenFailed = 1,
    // 0 or more: cancelled by the hook
};

// Called with each record's number after it is read and before it is written; non-zero
// cancels.
using T440Hook = std::function<int(int record)>;

// The result, and in message the text to show (empty when there is none).
int ConvertT440Survey(const std::string& surveyPath, const std::string& outputPath,
                      std::string& message, const T440Hook& hook);

}  // namespace tarvex
