// Numbers in the fields of text files (column files, "Line #" files, base-station, logger and
// GPS text), read the same way by every reader: a field is a number only when the whole of
// it reads as one in the C locale, with '.' as the decimal mark. The answer is "a number" or
// "not a number": a field such as "NaN", "", "12abc" or "50105,5" never reads as 0 or as its
// leading digits, and the caller decides what a field that is not a number means (a flagged
// value, a refused record).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/refused_lines.h"

namespace tarvex {

// A token that starts a number (optional sign, optional point, then a digit): a first
// column like this is data, never a header.
bool StartsNumber(std::string_view token);

// The number of a whole field (blanks around it allowed): an optional sign, digits with an
// optional point and an optional exponent. Not a number: empty, "nan", "inf", trailing text,
// a decimal comma, or a value beyond a double's range.
std::optional<double> FileNumber(std::string_view field);

// The whole number of a field, as above, within the int's range ("12.0" is not one).
std::optional<int> FileInteger(std::string_view field);
// The same within a long's range, for counters and numbers a file writes as longs.
std::optional<long> FileLong(std::string_view field);

// The words of text, separated by any run of `blanks` (by default the blanks of a line of a
// file: space, tab, line ends, form feed and vertical tab).
inline constexpr std::string_view kFileBlanks = " \t\r\n\f\v";
std::vector<std::string_view> BlankWords(std::string_view text,
                                         std::string_view blanks = kFileBlanks);

// A line of number columns separated by blanks (path points, reference points): its words,
// and the numbers of the first of them. A line whose first word starts no number (a title, a
// comment) or that is blank is no record; a record refuses itself (`fault`) when one of the
// columns named in `names` is not a number, or is missing among the first `needed` ones.
struct NumberColumns {
    bool record = false;
    std::vector<std::string_view> words;
    std::vector<double> values;  // one for each named column the line holds
    std::string fault;           // why the record is refused: "its Y "2x" is not a number"
};
NumberColumns ReadNumberColumns(std::string_view line, const std::vector<std::string>& names,
                                std::size_t needed);

// Why a field named `name` is not a number, for a refused or flagged record: "its MAG is
// empty" or "its MAG "NaN" is not a number".
std::string NotNumberReason(std::string_view name, std::string_view field);

// The message of the lines whose values a reader kept flagged because they are not numbers
// (noted in `flagged` like refused lines): "1 line of a.dat holds a value that is not a number:
// it is flagged; the first is line 3 "…": its MAG "NaN" is not a number."; empty without any.
std::string FlaggedValuesReport(const RefusedLines& flagged, const std::string& fileName);

}  // namespace tarvex
