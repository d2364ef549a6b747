// What the "Data file definition" dialog offers: the columns of a column file's first line
// ("1:  Time", "2:  Date", ...) and the choices it makes from their names.
#pragma once

#include <string>
#include <vector>

namespace tarvex {

// The advanced settings that decide which line holds the column names. The dialog reads
// with its own copies, which become the open's (and, for most files, the user's) on OK.
struct SurferColumnRules {
    bool advanced = false;
    std::string comments;
    int headerLines = 0;
    int separator = 0;  // 0 "SPACE", 1 "COMMA OR SPACE"
};

// The entries "%d:  %s" of the first line that is not a header or comment line (with the
// messages of the dialog on failure); 1 ok, 0 failed.
int ReadSurferColumnNames(const std::string& path, const SurferColumnRules& rules,
                          std::vector<std::string>& entries);

// The dialog's first guess from the entry names (lower case containment, the last match
// wins): X and Y the first columns whose names say so ("X", "x_m", "Easting", "Lat"...),
// else entries 0 and 1; time, date and line -1 where nothing matched; lonLat when X and Y
// were taken by longitude and latitude names ("Lon", "Lat"). Without a date entry the date
// and time stay empty; times are assigned unless both were found.
struct SurferColumnGuess {
    int xEntry = 0;
    int yEntry = 1;
    int timeEntry = -1;
    int dateEntry = -1;
    int lineEntry = -1;
    bool noTimeStamps = true;
    bool useLines = false;
    bool lonLat = false;  // X and Y were taken by longitude and latitude names
};
SurferColumnGuess GuessSurferColumns(const std::vector<std::string>& entries);

}  // namespace tarvex
