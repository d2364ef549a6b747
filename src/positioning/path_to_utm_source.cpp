#include "positioning/path_to_utm_source.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/c_locale.h"

namespace tarvex {
namespace {

constexpr const char* kXKey = "Xutm=X*";
constexpr const char* kYKey = "Yutm=X*";

// The first `lines` lines of the file (each at most 2046 characters); false when it can't
// be opened. Only a regular file is read: a folder opens on some systems and would read as
// a file with no lines.
bool FirstLines(const std::string& path, int lines, std::vector<std::string>& out) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (!file) return false;
    char buffer[2047];
    for (int i = 0; i < lines && std::fgets(buffer, sizeof buffer, file); ++i)
        out.emplace_back(buffer);
    std::fclose(file);
    return true;
}

// The numbers after the key, with the separators the line uses ('+', and 'X', 'Y', '*' in
// the 3-D form) read as blanks.
void ScanAfter(const std::string& part, const char* key, bool threeD, double* values, int count) {
    std::string text = part.substr(part.find(key) + std::strlen(key));
    for (char& c : text)
        if (c == '+' || (threeD && (c == 'X' || c == 'Y' || c == '*'))) c = ' ';
    CLocaleScope cLocale;
    if (count == 2)
        std::sscanf(text.c_str(), "%lf%lf", &values[0], &values[1]);
    else
        std::sscanf(text.c_str(), "%lf%lf%lf", &values[0], &values[1], &values[2]);
}

}  // namespace

ExportFileKind ExportFileKindOf(const std::string& path) {
    std::vector<std::string> lines;
    if (!FirstLines(path, 1, lines)) return ExportFileKind::Unreadable;
    const std::string line = lines.empty() ? "" : lines[0];
    if (line.find(kXKey) == std::string::npos || line.find(kYKey) == std::string::npos)
        return ExportFileKind::NoTransformation;
    return line.find("Y*") != std::string::npos ? ExportFileKind::ThreeD : ExportFileKind::TwoD;
}

bool ReadConversionSource(PathToUtmRequest& request, std::string& message) {
    std::vector<std::string> lines;
    if (request.conversionType == 1) {
        request.threeD = 0;
        if (!FirstLines(request.pathFile, 2, lines)) {
            message = "Cannot open PATH file. Please check";
            return false;
        }
        if (lines.size() > 1) request.cs.FromDescriptor(lines[1]);
        return true;
    }
    if (!FirstLines(request.pathFile, 1, lines)) {
        message = "Cannot open RES2DINV export file. Please check";
        return false;
    }
    const std::string line = lines.empty() ? "" : lines[0];
    request.cs.FromDescriptor(line);
    const size_t x = line.find(kXKey), y = line.find(kYKey);
    if (x == std::string::npos || y == std::string::npos) {
        message =
            "Wrong RES2DINV file! Cannot find Xutm or Yutm!\n\nPlease verify that\"Conversion "
            "type\" "
            "selection\nat the top of the dialog is correct!";
        return false;
    }
    // The X part runs up to the "Y" of the Y key, the Y part from there to the end.
    const std::string xPart = line.substr(std::min(x, y), y > x ? y - x : std::string::npos);
    const std::string yPart = line.substr(y);
    request.threeD = line.find("Y*") != std::string::npos ? 1 : 0;
    if (request.threeD) {
        double a[3] = {request.ax, request.ay, request.a0},
               b[3] = {request.bx, request.by, request.b0};
        ScanAfter(xPart, kXKey, true, a, 3);
        ScanAfter(yPart, kYKey, true, b, 3);
        request.ax = a[0], request.ay = a[1], request.a0 = a[2];
        request.bx = b[0], request.by = b[1], request.b0 = b[2];
    } else {
        double a[2] = {request.ax, request.a0}, b[2] = {request.bx, request.b0};
        ScanAfter(xPart, kXKey, false, a, 2);
        ScanAfter(yPart, kYKey, false, b, 2);
        request.ax = a[0], request.ay = 0, request.a0 = a[1];
        request.bx = b[0], request.by = 0, request.b0 = b[1];
    }
    return true;
}

}  // namespace tarvex
