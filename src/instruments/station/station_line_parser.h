// Reads the records of a T-430 ASCII station file line by line: the counterpart of
// station_line_writer.h. Every function takes one line (or its record text) as the line
// reader gives it and returns false for a line that does not hold its record in full; such
// lines are refused by the importers, which count and tell them. Time and date texts are
// validated (a day beyond its month, seconds 75) and turned into time codes of the
// document's base year. Numbers are read in the C locale. Where a function takes `fault`,
// it receives, when given, why a refused line was refused, as the user is told it.
#pragma once

#include <string>

#include "instruments/station/station_line_writer.h"

namespace tarvex {

// The record tag: the line's first token read as a number. False when it is not one, or
// when it is a number too large for a tag (see StationTagOutOfRange).
bool ReadStationTag(const char* line, int* tag);
// The line starts with a number that no tag can be (more than an int holds).
bool StationTagOutOfRange(const char* line);
// The record text: the line from its fourth character on (the two tag columns and a blank);
// a line shorter than that has an empty record text.
const char* StationRecordText(const char* line);

// A validated time and date pair (cuts the two texts into fields). The time code counts
// tenths of a second from 1 January of the two-digit base year, and holds 136 years from it:
// a date outside them is refused, never moved into them (see TakeStationDateOutsideBase).
bool ParseStationTime(char* timeText, char* dateText, int baseYear, double* timeCode,
                      std::string* fault = nullptr);

// The years a document's time codes hold from its base year (a 32-bit count of seconds).
constexpr int kStationYearsFromBase = 136;

// The base year that lets every year pass, for telling a file's kind by its records.
constexpr int kAnyStationBaseYear = -1;

// True, with the date as written, when the functions here refused a time for the year of its
// date since this was last asked (on this thread); the reader names such lines to the user.
bool TakeStationDateOutsideBase(std::string& date);

// Tag 0. Values in nT as written; a token with a double quote marks a deleted value, and a
// token that starts with two double quotes is also flagged in the loaded reading. Any other
// value token is a number read whole (FileNumber), or text that is not one: that value is
// 0 and flagged (notNumber, with why the first is not a number); bytes outside printable
// text in a value refuse the line.
struct StationReading {
    double value[2] = {};
    bool quoted[2] = {};
    bool twoQuotes[2] = {};
    bool notNumber[2] = {};
    std::string notNumberReason;
    double time = 0;
};
bool ParseReadingLine(const char* line, int baseYear, StationReading& out,
                      std::string* fault = nullptr);

// Tags 3 and 6: all eight fields must read whole; `fault` names a field that is not a number.
struct StationMarkRecord {
    double x = 0, y = 0;
    double time = 0;
    long counter = 0, line = 0, mark = 0;
    int flag = 0;
};
bool ParseMarkRecord(const char* recordText, int baseYear, StationMarkRecord& out,
                     std::string* fault = nullptr);

// Tags 9 and 12: the time of the pause.
bool ParsePauseLine(const char* line, int baseYear, double* time, std::string* fault = nullptr);

// Texts of tags 21, 30 and 33 are found from the last colon of the record text: the time
// starts five characters before it and the date follows; the text ends six characters
// before it. A record without a colon, or whose colon stands less than five characters in,
// has no time (false), and so has one whose time field holds a colon before the time
// ("1:00:00:02.50": a damaged time, not text and a time). *timeDateTooLong tells that a time or
// date text ran over 50 characters (reported by callers as a diagnostic).
struct StationTextRecord {
    std::string text;
    double time = 0;
    bool timeDateTooLong = false;
};
bool ParseTextRecord(const char* recordText, int baseYear, StationTextRecord& out,
                     std::string* fault = nullptr);
// Offset of the time text in the record text (five before the last colon), or -1.
int StationTimeOffset(const char* recordText);

// A field-note record whose first token is exactly "TRSV".
bool IsTrsvNote(const char* recordText);
// The four geometry values, time and date of a TRSV note: 1 read, 0 all six fields convert
// but the time or date is invalid, -1 fewer than six fields or a geometry value that is not
// a number (an ordinary note).
int ParseTrsvNote(const char* recordText, int baseYear, double geometry[4], double* time,
                  std::string* fault = nullptr);

// Tag 30: the count n and n values (a value token starting with two double quotes is 0 and
// flagged; so is one that is not a number, noted in notNumberReason), each followed by a
// flag token that is skipped. A count below 1, above the channel limit or that is not a
// number, or a record cut before its values, is refused.
constexpr int kMaxStationValues = 1544;
struct StationQlxRecord {
    int count = 0;
    double values[kMaxStationValues] = {};
    bool flagged[kMaxStationValues] = {};
    std::string notNumberReason;
};
bool ParseQlxRecord(const char* recordText, StationQlxRecord& out, std::string* fault = nullptr);

// Tag 99: the survey type is required; the coordinate flag defaults to 0 and the sample
// interval to 1 s. A field written that is not a number refuses the header.
struct StationSurveyHeader {
    int type = 0;
    int geographic = 0;
    double sampleInterval = 1.0;
};
bool ParseSurveyHeader(const char* recordText, StationSurveyHeader& out);

// The optional first line "AURIX METHOD n": true when the first token is exactly "AURIX";
// *method then holds the third token (0 when it does not read).
bool ParseAurixLine(const char* line, int* method);

}  // namespace tarvex
