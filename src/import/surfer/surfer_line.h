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

// When the line holds a comma, every comma-separated field followed by one blank; an empty
// field becomes `fill` (or "0" when fill is empty). Without a comma the line is unchanged.
std::string SplitCommaFields(std::string_view line, char separator, std::string_view fill);

// Every double quote, and every blank inside quotes, becomes 'X', so a quoted text is one
// column that begins with 'X'.
void MaskQuotedText(std::string& line);

// Columns of a prepared line: its blank- or tab-separated tokens, at most maxColumns.
std::vector<std::string_view> SurferColumns(std::string_view line, int maxColumns);

// Comment test, comma rewrite and quote masking in that order; false for a line to skip.
bool PrepareSurferLine(std::string_view raw, const SurferLineRules& rules, std::string_view fill,
                       std::string& prepared);

// Up to three numbers of a date or time text: the first two digit runs as integers, the
// third from its first digit to the end, ',' read as '.'. Returns how many were found;
// missing ones are 0.
int ParseDateTimeNumbers(std::string_view text, int& first, int& second, double& third);

// Date order of the date text: 0 month/day/year, 1 day/month/year, 2 year-month-day.
// Two-digit years are 1970-2050, and years may be written whole. 1 and the time code
// (tenths of a second from 1 January 1994), 0 for an impossible date, kDateOutsideTimeBase
// for a date outside the years the codes hold.
int ParseSurferDateTime(std::string_view date, std::string_view time, int dateOrder,
                        double& timeCode);

}  // namespace tarvex
