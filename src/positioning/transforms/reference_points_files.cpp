#include "positioning/transforms/reference_points_files.h"

#include <cstdio>
#include <cstring>
#include <functional>

#include "platform/atomic_file.h"
#include "platform/c_locale.h"

namespace tarvex {
namespace {

// Calls `take` with each line of the file, read with a buffer of `size` characters (a
// longer line comes in pieces, each taken as a line). The last line counts also without a
// line break.
bool ForEachLine(const std::string& path, int size, const std::function<void(const char*)>& take) {
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (!file) return false;
    CLocaleScope cLocale;
    std::vector<char> line(size);
    while (std::fgets(line.data(), size, file)) take(line.data());
    std::fclose(file);
    return true;
}

bool ScanFour(const char* line, TReferencePoint& p) {
    return std::sscanf(line, "%lf%lf%lf%lf", &p.globalX, &p.globalY, &p.localX, &p.localY) == 4;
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

bool ReadPointsFile(const std::string& path, std::vector<TPointsFileRow>& rows) {
    bool header = true;
    return ForEachLine(path, 1022, [&](const char* piece) {
        if (header) {
            header = false;
            return;
        }
        std::string line(piece, std::strcspn(piece, "\r\n"));
        TPointsFileRow row;
        if (!ScanFour(line.c_str(), row.point)) return;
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

bool ReadReferencePoints(const std::string& path, std::vector<TReferencePoint>& points) {
    return ForEachLine(path, 1000, [&](const char* line) {
        TReferencePoint p;
        if (ScanFour(line, p)) points.push_back(p);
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
                      std::map<std::string, TNewPosition>& records) {
    return ForEachLine(path, 1000, [&](const char* line) {
        TReferencePoint p;
        int lineNumber = 0, mark = 0;
        const int fields = std::sscanf(line, "%lf%lf%lf%lf%d%d", &p.globalX, &p.globalY, &p.localX,
                                       &p.localY, &lineNumber, &mark);
        if (fields < 4) return;
        // Matching by line and mark needs both; a shorter record would match positions by
        // numbers it does not hold.
        if (match == PositionMatch::MarksAndLines && fields < 6) return;
        const std::string key = match == PositionMatch::MarksAndLines
                                    ? PositionKey(lineNumber, mark)
                                    : PositionKey(p.localX, p.localY);
        std::fprintf(stderr, "key: %s\n", key.c_str());
        records.emplace(key, TNewPosition{p.globalX, p.globalY});
    });
}

}  // namespace tarvex
