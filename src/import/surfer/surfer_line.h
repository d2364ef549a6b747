// Turning one text line of a column file into columns, and its date and time texts into a
// time code. Shared by the column import and the "Data file definition" dialogs, so both
// see the same columns.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "import/time_base_years.h"
#include "platform/token_numbers.h"

namespace tarvex {

struct ImportSettings;

// How lines are prepared: the advanced settings that apply (all off when advanced settings
// are off).
struct SurferLineRules {
    bool advanced = false;
    std::string comments;    // characters that start a comment line (advanced only)
    bool spaceOnly = false;  // advanced separator "SPACE": commas are ordinary characters
};

// The rules of the advanced settings of an open (the user's, or those its format chose).
SurferLineRules SurferLineRulesOf(const ImportSettings& imports);

// True for a line to skip: a comment line (advanced only) or one holding nothing but
// blanks, CR and LF.
bool IsSurferCommentLine(std::string_view line, const SurferLineRules& rules);

// How the fields of a column file's lines are separated, decided once for the whole file: a
// stray comma in a blank-separated line is part of its field, and an empty field of a
// comma-separated line stays empty (a field that is not a number), never a 0.
enum class ColumnSeparator { kBlanks, kComma };

// The separator of a file whose first line (not a comment) is `firstLine`: the comma when that
// line holds one, unless the advanced separator is "SPACE"; else blanks and tabs.
ColumnSeparator SurferSeparatorOf(std::string_view firstLine, const SurferLineRules& rules);

// Every double quote, and every blank inside quotes, becomes 'X', so a quoted text is one
// column that begins with 'X'.
void MaskQuotedText(std::string& line);

// Columns of a prepared line, at most maxColumns: its blank- or tab-separated tokens, or its
// comma fields without the blanks around them (empty fields kept in their place).
std::vector<std::string_view> SurferColumns(std::string_view line, int maxColumns,
                                            ColumnSeparator separator = ColumnSeparator::kBlanks);

// Comment test and quote masking; false for a line to skip.
bool PrepareSurferLine(std::string_view raw, const SurferLineRules& rules, std::string& prepared);

// Up to three numbers of a date or time text: the first two digit runs as integers, the
// third from its first digit to the end, ',' read as '.'. Returns how many were found;
// missing ones are 0. A third part that is not a whole number ("3x") is not found.
int ParseDateTimeNumbers(std::string_view text, int& first, int& second, double& third);

// Date order of the date text: 0 month/day/year, 1 day/month/year, 2 year-month-day.
// Two-digit years are 1970-2050, and years may be written whole. 1 and the time code
// (tenths of a second from 1 January 1994), 0 for an impossible date, kDateOutsideTimeBase
// for a date outside the years the codes hold.
int ParseSurferDateTime(std::string_view date, std::string_view time, int dateOrder,
                        double& timeCode);

}  // namespace tarvex
