// Noise estimate from a survey line measured twice: the field line's values are interpolated
// at the control line's positions along one coordinate, and the root mean square of the
// differences divided by sqrt(2) is the deviation of one measurement. Each computation adds
// a row of twelve texts to a result list that can be saved and read back.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace tarvex {

class RefusedLines;

// One side of the comparison: a column file and the line to take from it.
struct CompareLineSource {
    std::string file;
    int coordColumn = -1, dataColumn = -1, lineColumn = -1;  // 0-based, -1 none
    std::string line;  // matches the line column's token exactly
};

// The column combos' entries "%d: %s" from the file's first line, and the entry the line
// combo selects: the last name holding "LINE", "line" or "Line", else 0. False when the file
// name is empty or the file cannot be read.
bool CompareColumnEntries(const std::string& file, std::vector<std::string>* entries,
                          int* lineSelection);

// The matching records of the line sorted by coordinate (stable). A record too short for
// the chosen columns (cut, or missing a field) is left out and noted in `refused` (the
// comparison run's tally of the file), to be told. False with the error text when the file
// cannot be read or holds no such line.
bool LoadCompareLine(const CompareLineSource& source, std::vector<double>* coords,
                     std::vector<double>* values, std::string* error, RefusedLines& refused);

// The deviation between the two lines; false with the message when they share no stretch.
bool ComputeLineDeviation(const std::vector<double>& fieldCoords,
                          const std::vector<double>& fieldValues,
                          const std::vector<double>& controlCoords,
                          const std::vector<double>& controlValues, double* deviation,
                          std::string* error);

inline constexpr int kCompareColumns = 12;
using CompareRow = std::array<std::string, kCompareColumns>;
extern const std::array<const char*, kCompareColumns> kCompareHeaders;

// A result row: row number (rows + 1), "%.3lf" deviation, then both sides' file names
// without folders, their 1-based columns and line names.
CompareRow MakeCompareRow(int rowsBefore, double deviation, const CompareLineSource& field,
                          const CompareLineSource& control);

// What saving a list without results says: nothing is written, an existing file stays.
inline constexpr const char* kNoResultsToSave = "The list holds no results: nothing was saved.";

// Header texts and then every row's cells, each followed by a blank, lines ended by CR LF.
// False with the error text when the file cannot be written, or when there is no row
// (kNoResultsToSave): a file of titles alone would replace a list of results.
bool SaveCompareList(const std::string& file, const std::vector<std::vector<std::string>>& rows,
                     std::string* error);
// Every line after the first as a row of its tokens; false when the file cannot be read.
bool LoadCompareList(const std::string& file, std::vector<std::vector<std::string>>* rows);

}  // namespace tarvex
