// Re-timing logger files with GPS time: lines that carry both a logger stamp and a GPS time
// teach how the logger clock maps onto GPS time (refined by pulse-per-second markers when
// asked), and every data line's date and time fields are rewritten with the GPS time
// interpolated for its logger stamp.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "positioning/gps_time/time_fields.h"

namespace tarvex {

class CPcreDynWrapper;

struct TimeMergeSetup {
    std::vector<std::string> inputs;
    std::vector<std::string> outputs;  // one per input, or one for all
    std::string gpsPattern;
    std::string dataPattern;
    std::string defaultDate;  // "mm/dd/yy" for lines without a date until a GPS date comes
    TimeGroupNames names;
    const char* ppsPattern = nullptr;  // null: no pulse-per-second markers
    int ppsAlignment = 0;              // 0 the pulse comes before its message, 1 after
    int outputContent = 0;             // 0 all lines, 1 data lines only (no GPS or PPS lines)
    int reverse = 0;                   // write from the latest line to the earliest
    double timeBias = 0;               // seconds added to every corrected time
    int timeStamps = 0;                // append the corrected date and time to each line
};

// (percent, text) → non-zero to cancel.
using TimeMergeProgress = std::function<int(int percent, const char* text)>;

// 1 when every output got lines and replaced its file. 0 when the run was cancelled, or
// finished with an output that got no line: no existing output is replaced by what a cancel
// wrote (that is kept beside it as "<stem>-cut-short<ext>"), nor by an empty one, and
// errorText says which files stayed and where the lines went. -1 otherwise (nothing
// written, a name that clashes with an input or another output, an output that cannot be
// made), with the reason in errorText.
// Lines no two GPS pairs bracket, lines whose logger stamp cannot be read (a field out of
// range, a logger clock reset to a year the scale does not hold) and lines that cannot be
// read whole (cut, NUL or control bytes, no stamp the data pattern reads) are left out, and
// so is a lone line out of time order (its logger time, or a GPS line's GPS time, runs
// against the lines on both sides of it: model/time/lone_time_records.h);
// blank lines carry nothing. Lines may end LF, CR LF or a lone CR, and a UTF-8 byte-order
// mark before the first line is skipped. After a whole run, notice (when given) says per
// input how many lines were left out and which came first, else it is empty, and after any
// other run that text ends errorText.
int MergeGpsAndDataTimes(CPcreDynWrapper& pcre, const TimeMergeSetup& setup, std::string& errorText,
                         const TimeMergeProgress& progress, std::string* notice = nullptr);

}  // namespace tarvex
