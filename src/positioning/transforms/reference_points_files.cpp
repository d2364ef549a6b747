#include "positioning/transforms/reference_points_files.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/atomic_file.h"
#include "platform/c_locale.h"
#include "platform/refused_lines.h"
#include "platform/token_numbers.h"
#include "platform/tool_run.h"

namespace tarvex {
namespace {

// Calls `take` with each line of the file and its number (from 1), read with a buffer of
// `size` characters (a longer line comes in pieces, each taken as a line). The last line
// counts also without a line break. The lines `take` refuses are noted in the tally it is
// handed, the run's for the file, which the run tells.
bool ForEachLine(const std::string& path, int size, ToolRun& run,
                 const std::function<void(const char*, long, RefusedLines&)>& take) {
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (!file) return false;
    CLocaleScope cLocale;
    RefusedLines& refused = run.Refused(path);
    std::vector<char> line(size);
    for (long number = 1; std::fgets(line.data(), size, file); ++number)
        take(line.data(), number, refused);
    std::fclose(file);
    return true;
}

const std::vector<std::string> kPointNames = {"global X", "global Y", "local X",
                                              "local Y",  "line",     "mark"};

// The columns of a reference point line, the first `needed` of them required; a line of
// numbers whose columns are not all numbers is refused into `refused`. False for a line
// that gives no point.
bool ReadPointColumns(const char* line, long number, std::size_t needed, RefusedLines& refused,
                      NumberColumns& columns) {
    const std::vector<std::string> names(kPointNames.begin(),
                                         kPointNames.begin() + static_cast<long>(needed));
    columns = ReadNumberColumns(line, names, needed);
    if (!columns.record) return false;  // not a record: a title or a blank line
    if (columns.fault.empty()) return true;
    refused.Note(number, std::string_view(line).substr(0, std::strcspn(line, "\r\n")),
                 columns.fault);
    return false;
}

TReferencePoint PointOf(const NumberColumns& columns) {
    TReferencePoint p;
    p.globalX = columns.values[0];
    p.globalY = columns.values[1];
    p.localX = columns.values[2];
    p.localY = columns.values[3];
    return p;
}

}  // namespace

bool WritePointsFile(const std::string& path, const std::vector<TPointsRow>& rows,
                     std::string* error) {
    AtomicFile file(path);
    if (!file.Open()) {
        if (error) *error = file.errorText();
        return false;
    }
    std::string text = "# X_GLOBAL Y_GLOBAL X_LOCAL Y_LOCAL DX DY Distance \r\n";
    for (const TPointsRow& row : rows) {
        for (const std::string& column : row) text += column + " ";
        text += "\r\n";
    }
    if (file.Write(text) && file.Commit()) return true;
    if (error) *error = file.errorText();
    return false;
}

bool ReadPointsFile(const std::string& path, std::vector<TPointsFileRow>& rows, ToolRun& run) {
    bool header = true;
    return ForEachLine(path, 1022, run, [&](const char* piece, long number, RefusedLines& refused) {
        if (header) {
            header = false;
            return;
        }
        std::string line(piece, std::strcspn(piece, "\r\n"));
        NumberColumns columns;
        if (!ReadPointColumns(piece, number, 4, refused, columns)) return;
        TPointsFileRow row;
        row.point = PointOf(columns);
        // The list shows the tokens as written, split at blanks, commas and tabs.
        size_t at = 0;
        for (std::string& text : row.texts) {
            at = line.find_first_not_of(" ,\t", at);
            if (at == std::string::npos) break;
            const size_t end = line.find_first_of(" ,\t", at);
            text = line.substr(at, end - at);
            at = end;
        }
        rows.push_back(row);
    });
}

bool ReadReferencePoints(const std::string& path, std::vector<TReferencePoint>& points,
                         ToolRun& run) {
    return ForEachLine(path, 1000, run, [&](const char* line, long number, RefusedLines& refused) {
        NumberColumns columns;
        if (ReadPointColumns(line, number, 4, refused, columns)) points.push_back(PointOf(columns));
    });
}

std::string PositionKey(int line, int mark) {
    return std::to_string(line) + "_" + std::to_string(mark);
}

std::string PositionKey(double localX, double localY) {
    CLocaleScope cLocale;
    char key[128];
    std::snprintf(key, sizeof key, "%.3lf_%.3lf", localX, localY);
    return key;
}

bool ReadPositionFile(const std::string& path, PositionMatch match,
                      std::map<std::string, TNewPosition>& records, ToolRun& run) {
    // Matching by line and mark needs both; a shorter record would match positions by
    // numbers it does not hold.
    const std::size_t needed = match == PositionMatch::MarksAndLines ? 6 : 4;
    return ForEachLine(path, 1000, run, [&](const char* line, long number, RefusedLines& refused) {
        NumberColumns columns;
        if (!ReadPointColumns(line, number, needed, refused, columns)) return;
        const TReferencePoint p = PointOf(columns);
        std::string key;
        if (match == PositionMatch::MarksAndLines) {
            const std::optional<int> lineNumber = FileInteger(columns.words[4]);
            const std::optional<int> mark = FileInteger(columns.words[5]);
            if (!lineNumber || !mark) {
                refused.Note(number, std::string_view(line).substr(0, std::strcspn(line, "\r\n")),
                             "its " + std::string(lineNumber ? "mark" : "line") + " \"" +
                                 std::string(columns.words[lineNumber ? 5 : 4]) +
                                 "\" is not a whole number");
                return;
            }
            key = PositionKey(*lineNumber, *mark);
        } else {
            key = PositionKey(p.localX, p.localY);
        }
        records.emplace(key, TNewPosition{p.globalX, p.globalY});
    });
}

}  // namespace tarvex
