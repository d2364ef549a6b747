// Reading the column text files of the destripe wizard and the line comparison: whole lines
// of any length, tokens split at blanks, tabs, commas and line-end characters (so a CR of a
// CR LF file never sticks to the last token), and strict numbers.
#pragma once

#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace tarvex {

// The next line of the stream without its line end; false at the end of the stream.
bool ReadWholeLine(std::istream& in, std::string& line);

std::vector<std::string_view> SplitColumnText(std::string_view line);

// A whole token as a finite number ("12", "-3.5", "+.5", "1e3"), C locale.
bool ParseWholeNumber(std::string_view token, double* value);
// A whole token as an int ("7", "-2", "+4"); a whole number written with decimals ("3.0",
// "12.", "4e1"), as spreadsheets and other programs write line labels, is that number.
bool ParseWholeInteger(std::string_view token, int* value);

}  // namespace tarvex
