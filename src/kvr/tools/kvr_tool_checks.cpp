/*
 * Refuses a tool run whose lines or values are out of range by returning the message to show.
 * CheckLineLimits goes by the line list and the database's size, while the other two checks look
 * at nothing but the numbers passed in. Each stops at its first problem, so the order of the tests
 * decides which message appears.
 */
#include "kvr/tools/kvr_tool_checks.h"

#include <cstdlib>
#include <filesystem>

namespace tarvex::kvr {

namespace {

std::string SpanMessage(const KvrLine& line) {
    // Widening to 64 bits before subtracting keeps the difference from overflowing, and the
    // absolute value covers lines whose fiducials run downwards. Fiducials 1000 to 101000 span
    // 100000 and pass; with 101001 as the last the line is refused.
    const int64_t span = std::llabs(int64_t{line.lastFiducial} - line.firstFiducial);
    if (span <= kMaxLineSpan) return {};
    return "Cannot process on line " + std::to_string(line.number) +
           " - number of samples \nexceeds the maximum allowed length (100,000 samples)";
}

}  // namespace

std::string CheckLineLimits(const KvrLineList& list, const std::string& kvrPath, KvrTool tool,
                            bool allLines, const std::vector<int>& selectedPositions) {
    const int count = static_cast<int>(list.lines.size());
    if (allLines) {
        for (const KvrLine& line : list.lines)
            if (std::string m = SpanMessage(line); !m.empty()) return m;
        std::error_code ec;
        const uintmax_t size = std::filesystem::file_size(kvrPath, ec);
        if (!ec && size > kMaxDatabaseBytes)
            return "Cannot process all lines on " + kvrPath +
                   " - file size \nexceeds the maximum allowed size (2,147,483,647 bytes)";
        return {};
    }
    if (tool == kTulven && selectedPositions.size() > static_cast<std::size_t>(kMaxTulvenLines))
        return "Cannot process more than 20 lines";
    if (selectedPositions.empty() || (tool != kTulven && selectedPositions.size() != 1))
        return "Select the line to be processed";
    // Positions index list.lines, so each is range-checked before it is used.
    for (int position : selectedPositions) {
        if (position < 0 || position >= count) return "Select the line to be processed";
        if (std::string m = SpanMessage(list.lines[position]); !m.empty()) return m;
    }
    return {};
}

std::string CheckSolbryValues(const std::array<float, 11>& v) {
    enum { A1, S1, A2, S2, A3, S3, T1, ST1, T2, ST2 };
    if (v[A1] < 0 || v[T1] < 0) return "Amplitudes must be positive";
    if (v[S1] > 0 || v[ST1] > 0) return "Decays must be negative";
    if (v[A2] > v[A1] || v[A3] > v[A1] || v[A3] > v[A2] || v[T2] > v[T1])
        return "Successive amplitudes (intercepts) must be descrease!";
    // Decays are negative, so a weaker one is the larger number: -0.3 after -0.5 passes, -0.7
    // after -0.5 is refused.
    if (v[S2] < v[S1] || v[S3] < v[S1] || v[S3] < v[S2] || v[ST2] < v[ST1])
        return "Successive absolute decays (slopes) must be descrease!";
    return {};
}

std::string CheckVintarValues(float offset, int calcTime, float averageTime) {
    if (offset <= 0) return "The OFFSET distance must be greater than 0.0";
    // The average time matters just when times are calculated; otherwise a zero is accepted.
    if (calcTime && averageTime <= 0) return "The average time must be greater than 0.0";
    return {};
}

}  // namespace tarvex::kvr
