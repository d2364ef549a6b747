// The text files of reference points and of surveyed positions that the document's
// coordinate commands read: the transform's points file (which the points dialog also
// writes), the network's reference file and the position file of "Replace positions".
// Every reader takes the last line whether or not a line break ends it.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

namespace tarvex {

class ToolRun;

// One row of the points dialog: the columns X_GLOBAL .. Distance as shown.
using TPointsRow = std::array<std::string, 7>;

// A reference point: global X, global Y, local x, local y.
struct TReferencePoint {
    double globalX = 0, globalY = 0, localX = 0, localY = 0;
};

// A row read back from a points file: the first four tokens as typed, and their values.
struct TPointsFileRow {
    std::array<std::string, 4> texts;
    TReferencePoint point;
};

// Writes the header and one line per row, CR LF ended. False when the file can't be written,
// with `error` naming the file and the reason.
bool WritePointsFile(const std::string& path, const std::vector<TPointsRow>& rows,
                     std::string* error = nullptr);
// The readers below note the lines they leave out in `run`, the run of the command that reads
// the file, which tells them.

// The rows of a points file; false when it can't be opened. The first line is a header
// whatever it holds; a line of numbers whose first four are not all numbers is left out.
bool ReadPointsFile(const std::string& path, std::vector<TPointsFileRow>& rows, ToolRun& run);

// The network's reference file: every line that starts with four numbers. False when it
// can't be opened.
bool ReadReferencePoints(const std::string& path, std::vector<TReferencePoint>& points,
                         ToolRun& run);

// New positions keyed as the chosen match rule keys survey positions.
enum class PositionMatch { MarksAndLines = 0, LocalCoordinates = 1 };
struct TNewPosition {
    double x = 0, y = 0;
};
// "%d_%d" of line and mark, or "%.3lf_%.3lf" of local x and y.
std::string PositionKey(int line, int mark);
std::string PositionKey(double localX, double localY);
// The records of a position file by key; the first record of a key wins. A record needs
// four numbers, and line and mark as well when matching by them. False when the file
// can't be opened.
bool ReadPositionFile(const std::string& path, PositionMatch match,
                      std::map<std::string, TNewPosition>& records, ToolRun& run);

}  // namespace tarvex
