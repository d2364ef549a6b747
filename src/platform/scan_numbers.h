// The numbers of a free text (serial data, logger records): a number starts at any of
// "-0123456789." and runs over "-0123456789.EeDd+" (a Fortran "D" exponent reads as "E").
#pragma once

#include <cstddef>
#include <optional>
#include <string>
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

    // The number `index` (from 0), when the text has it and it is one.
    std::optional<double> At(std::size_t index) const {
        return index < values.size() ? values[index] : std::nullopt;
    }
    // Why the number `index`, named `name`, is no value: "its CH2 is missing" or "its CH2 "12x"
    // is not a number"; empty when it is one.
    std::string Fault(std::size_t index, std::string_view name) const;
};
TextNumbers ScanTextNumbers(std::string_view text, std::size_t maxCount);
// How many numbers ScanTextNumbers finds in `text` (those that are not a number in their place
// among them), up to maxCount, without reading any: for a caller that only counts.
std::size_t CountTextNumbers(std::string_view text, std::size_t maxCount);

}  // namespace tarvex
