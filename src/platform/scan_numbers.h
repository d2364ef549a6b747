// The numbers of a free text (serial data, logger records): a number starts at any of
// "-0123456789." and runs over "-0123456789.EeDd+" (a Fortran "D" exponent reads as "E").
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace tarvex {

// The numbers of a free text that holds data (a logger's prefixed line, a serial instrument's
// text, a row of an additional file), up to maxCount, each read whole: a run that does not read as
// one number ("1.2.3", "-") or that runs on into letters ("12abc", "1.25V") is a value that is not
// a number in its place, never its leading digits or 0. `texts` holds each value's text, for the
// reason a record is told. A word without a digit ("HDG", "NaN") holds no number: free text gives
// no way to tell it from the words around the numbers.
struct TextNumbers {
    std::vector<std::optional<double>> values;
    std::vector<std::string_view> texts;
};
TextNumbers ScanTextNumbers(std::string_view text, std::size_t maxCount);

}  // namespace tarvex
