// File > Utilities > Excess3 ->ASCII: the Excess-3 coded log of a 460/461/462 marine
// magnetometer rewritten as plain numbers, "$ " and the values, then the logger's date and
// time as they were.
#pragma once

#include <cstdint>
#include <cstdio>
#include <iosfwd>
#include <string>
#include <string_view>

namespace tarvex {

class IProgress;
class RefusedLines;

enum : int {
    kExcess3Done = 1,
    kExcess3Cancelled = 2,
    kExcess3Empty = -1,
    kExcess3NotExcess3 = -2,
    kExcess3CannotOpen = -3,  // input or output could not be opened; nothing written
};

// Converts the lines of `in` (of `inputSize` bytes, for the progress) into `out`, lines
// ending CR LF. A line that cannot be read whole (a damaged byte, values that do not decode,
// a date or time that is no day or time of day, as a cut line has) is left out and noted in
// `refused`, the run's tally of the log. The lines written go to *written.
int ConvertExcess3Log(std::istream& in, std::uintmax_t inputSize, std::FILE* out,
                      IProgress* progress, RefusedLines& refused, long* written = nullptr);

// The whole conversion between files: the output is written only when the conversion ends
// done with a line converted (an existing output stays untouched otherwise; a log of which
// no line decodes is kExcess3Empty). `message` gets the text to show for every result but
// kExcess3Done, and for kExcess3Done when lines were left out: "Conversion completed with
// lines left out." and the count with the first of them.
int ConvertExcess3File(const std::string& inputPath, const std::string& outputPath,
                       IProgress* progress, std::string& message);

// One converted line (without its line end) of an Excess-3 line; false when it does not
// decode.
bool Excess3LineToText(std::string_view line, std::string& text);

}  // namespace tarvex
