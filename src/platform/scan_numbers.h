// The numbers of a free text (serial data, logger records): a number starts at any of
// "-0123456789." and runs over "-0123456789.EeDd+" (a Fortran "D" exponent reads as "E").
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace tarvex {

// Finds up to maxCount numbers; with countOnly set (or values null) they are only counted.
// Returns how many were found.
int ScanNumbers(const char* text, double* values, int maxCount, bool countOnly);

// The numbers of a free text that holds data (a logger's prefixed line, a serial instrument's
// text, a row of an additional file), found where ScanNumbers finds them, up to maxCount, each
// read whole: a run that does not read as one number ("1.2.3", "-") or that runs on into
// letters ("12abc", "1.25V") is a value that is not a number in its place, never its leading
// digits or 0. `texts` holds each value's text, for the reason a record is told.
struct TextNumbers {
    std::vector<std::optional<double>> values;
    std::vector<std::string_view> texts;
};
TextNumbers ScanTextNumbers(std::string_view text, std::size_t maxCount);

}  // namespace tarvex
