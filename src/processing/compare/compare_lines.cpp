/*
 * Compares a survey line measured twice and keeps the results as rows of text.
 * CompareColumnEntries offers a file's columns for choice, and LoadCompareLine pulls one line's
 * records out of a file, sorted by coordinate. ComputeLineDeviation depends on that sorting: it
 * walks both lines forward once, interpolating the field values at the control positions.
 * MakeCompareRow turns the outcome into cells in the order of kCompareHeaders, which
 * SaveCompareList and LoadCompareList write and read as a text table.
 */
#include "processing/compare/compare_lines.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <optional>

#include "platform/atomic_file.h"
#include "platform/c_locale.h"
#include "platform/refused_lines.h"
#include "platform/token_numbers.h"
#include "processing/destripe/column_text.h"

namespace tarvex {

// The order must match the cells MakeCompareRow builds; nothing else ties a title to its column.
const std::array<const char*, kCompareColumns> kCompareHeaders = {
    "#",           "Deviation",  "File(field)", "Coord(field)",  "DataCol(field)", "LineCol(field)",
    "Line(field)", "File(ctrl)", "Coord(ctrl)", "DataCol(ctrl)", "LineCol(ctrl)",  "Line(ctrl)"};

namespace {

constexpr const char* kNoCommonPoints = "Can not find common points between two lines";

// Finds the word anywhere in the name, so "Polyline" counts too, but other mixed spellings such as
// "LiNe" do not.
bool HoldsLineWord(std::string_view name) {
    for (const char* word : {"LINE", "line", "Line"})
        if (name.find(word) != std::string_view::npos) return true;
    return false;
}

}  // namespace

bool CompareColumnEntries(const std::string& file, std::vector<std::string>* entries,
                          int* lineSelection) {
    if (file.empty()) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::string first;
    ReadWholeLine(in, first);
    entries->clear();
    *lineSelection = 0;
    int k = 0;
    for (std::string_view token : SplitColumnText(first)) {
        // k is still 0-based here and is raised in the next statement for the text: tokens X, Y,
        // LINE give "1: X", "2: Y", "3: LINE" and selection 2.
        if (HoldsLineWord(token)) *lineSelection = k;
        entries->push_back(std::to_string(++k) + ": " + std::string(token));
    }
    return true;
}

bool LoadCompareLine(const CompareLineSource& source, std::vector<double>* coords,
                     std::vector<double>* values, std::string* error, RefusedLines& refused) {
    std::ifstream in(source.file, std::ios::binary);
    if (!in) {
        *error = "Can not open file " + source.file;
        return false;
    }
    struct Pair {
        double coord, value;
    };
    std::vector<Pair> pairs;
    // The highest 0-based index used: with 4, a record needs at least five tokens.
    const int needed = std::max({source.coordColumn, source.dataColumn, source.lineColumn});
    std::string text;
    long lineNumber = 0;
    // With a column left at -1 no record is read, as the index would be invalid, and the call ends
    // in the "No line" error.
    const bool columnsChosen =
        source.coordColumn >= 0 && source.dataColumn >= 0 && source.lineColumn >= 0;
    while (columnsChosen && ReadWholeLine(in, text)) {
        // Counts blank lines and other survey lines too, so that a refused record is reported by
        // its place in the file.
        ++lineNumber;
        const auto tokens = SplitColumnText(text);
        // not a record: a blank line
        if (tokens.empty()) continue;
        if (needed >= static_cast<int>(tokens.size())) {
            refused.Note(lineNumber, text, "it is too short for the chosen columns");
            continue;
        }
        // not a record: a record of another survey line, not compared
        if (tokens[static_cast<std::size_t>(source.lineColumn)] != source.line) continue;
        const std::string_view coordText = tokens[static_cast<std::size_t>(source.coordColumn)];
        const std::string_view valueText = tokens[static_cast<std::size_t>(source.dataColumn)];
        const std::optional<double> coord = FileNumber(coordText);
        const std::optional<double> value = FileNumber(valueText);
        if (!coord || !value) {
            // When both texts are bad, the coordinate is the one named.
            refused.Note(lineNumber, text,
                         coord ? NotNumberReason("value", valueText)
                               : NotNumberReason("coordinate", coordText));
            continue;
        }
        pairs.push_back({*coord, *value});
    }
    if (pairs.empty()) {
        *error = "No line " + source.line + " found in the file " + source.file;
        return false;
    }
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const Pair& a, const Pair& b) { return a.coord < b.coord; });
    // The outputs are replaced just here, so a failed load leaves the caller's vectors as they
    // were.
    coords->clear();
    values->clear();
    for (const Pair& p : pairs) {
        coords->push_back(p.coord);
        values->push_back(p.value);
    }
    return true;
}

// Both coordinate vectors must be ascending and each value vector as long as its coordinates. The
// message is set up front and cleared on success, so every early return carries it.
bool ComputeLineDeviation(const std::vector<double>& f, const std::vector<double>& fv,
                          const std::vector<double>& c, const std::vector<double>& cv,
                          double* deviation, std::string* error) {
    const int nf = static_cast<int>(f.size()), nc = static_cast<int>(c.size());
    *error = kNoCommonPoints;
    if (nf == 0 || nc == 0) return false;
    int i0 = 0;
    while (i0 < nc && c[i0] < f.front()) ++i0;
    // i0 is the first control point not before the field line. If that is the last control point,
    // or there is none, the lines count as having no common stretch; a control line of one point
    // therefore fails.
    if (i0 >= nc - 1) return false;
    int i1 = nc - 1;
    while (i1 >= 0 && c[i1] > f.back()) --i1;
    if (i1 <= 0 || i1 < i0) return false;  // the field line lies between two control points

    double sum = 0.0;
    // p is the start of the field segment in use and just moves forward, since the control
    // coordinates ascend. It stops at the last segment, which also serves a control point exactly
    // at the field line's end.
    int p = 0;
    for (int k = i0; k <= i1; ++k) {
        while (p + 1 < nf - 1 && c[k] > f[p + 1]) ++p;
        // For field coordinates 0, 10, 20 with values 1, 3, 5, a control point at 15 moves p to 1
        // and gives 3 + 2 · 5 / 10 = 4. This starting value stands when the field line has a
        // single reading.
        double interpolated = fv[p];
        // A segment of zero length (two readings at one place) gives its first value.
        if (p + 1 < nf && f[p + 1] != f[p])
            interpolated = fv[p] + (fv[p + 1] - fv[p]) * (c[k] - f[p]) / (f[p + 1] - f[p]);
        const double d = interpolated - cv[k];
        sum += d * d;
    }
    // The 2 is there because a difference of two equally noisy measurements has twice the variance
    // of one. Differences 2 and -2 give sqrt(8 / 4) = 1.414.
    const int n = i1 - i0 + 1;
    *deviation = std::sqrt(sum / (2.0 * n));
    error->clear();
    return true;
}

CompareRow MakeCompareRow(int rowsBefore, double deviation, const CompareLineSource& field,
                          const CompareLineSource& control) {
    // Has to be in place before snprintf, which takes its decimal sign from the current locale.
    CLocaleScope cLocale;
    char text[64];
    std::snprintf(text, sizeof text, "%.3lf", deviation);
    auto name = [](const std::string& path) {
        return std::filesystem::path(path).filename().string();
    };
    // Back to the numbering shown in the column entries: index 0 becomes "1".
    auto column = [](int index) { return std::to_string(index + 1); };
    return {std::to_string(rowsBefore + 1),
            text,
            name(field.file),
            column(field.coordColumn),
            column(field.dataColumn),
            column(field.lineColumn),
            field.line,
            name(control.file),
            column(control.coordColumn),
            column(control.dataColumn),
            column(control.lineColumn),
            control.line};
}

bool SaveCompareList(const std::string& file, const std::vector<std::vector<std::string>>& rows,
                     std::string* error) {
    if (rows.empty()) {
        *error = kNoResultsToSave;
        return false;
    }
    std::string text;
    for (const char* header : kCompareHeaders) text += std::string(header) + " ";
    text += "\r\n";
    for (const auto& row : rows) {
        for (const std::string& cell : row) text += cell + " ";
        text += "\r\n";
    }
    AtomicFile out(file);
    // Each step runs just if the one before succeeded, so Commit is not reached after a failed
    // write.
    if (!out.Open() || !out.Write(text) || !out.Commit()) {
        *error = out.errorText();
        return false;
    }
    return true;
}

bool LoadCompareList(const std::string& file, std::vector<std::vector<std::string>>* rows) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    // Cleared after the file has opened, so a failed open keeps the current list. A file with
    // nothing but titles yields an empty list and true.
    rows->clear();
    std::string text;
    ReadWholeLine(in, text);  // the header texts
    while (ReadWholeLine(in, text)) {
        std::vector<std::string> cells;
        for (std::string_view token : SplitColumnText(text)) cells.emplace_back(token);
        // Blank lines make no row. The number of cells is taken as found and not checked against
        // kCompareColumns.
        if (!cells.empty()) rows->push_back(std::move(cells));
    }
    return true;
}

}  // namespace tarvex
