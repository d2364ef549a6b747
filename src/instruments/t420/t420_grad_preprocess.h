// A T-420 used as a gradiometer logs its two sensors' readings on alternating lines. Before
// such a log opens, the readings are paired by time into one line per pair carrying both
// fields and their gradient.
#pragma once

#include <string>
#include <vector>

namespace tarvex {

class IProgress;
class RefusedLines;

// Cuts the text at every delimiter; two in a row give an empty field, one at the very end
// none; CR and LF are dropped from every field; an empty text gives no field.
void SplitFieldsKeepEmpty(const std::string& text, const std::string& delimiters,
                          std::vector<std::string>& fields);

// 0 when at least one pair was written into outPath; else -1 and the error's text. A line
// that is not a whole reading (cut, or fields missing) is left out and noted in `refused`,
// the caller's load tally, to be told.
int PreprocessT420GradFile(const std::string& path, const std::string& outPath,
                           std::string& errorText, IProgress& progress, RefusedLines& refused);

}  // namespace tarvex
