/*
 * Cuts the text at its first two commas into family, size and style words. Parts left out keep the
 * defaults of ChartFont, while a missing family or a bad size rejects the whole text, so callers
 * get no half-read font.
 */
#include "platform/chart/chart_font.h"

#include <charconv>

#include "platform/ascii_case.h"

namespace tarvex::chart {

namespace {

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

}  // namespace

std::optional<ChartFont> ParseChartFont(std::string_view text) {
    ChartFont font;
    const auto comma1 = text.find(',');
    font.family = std::string(Trimmed(text.substr(0, comma1)));
    if (font.family.empty()) return std::nullopt;
    if (comma1 == std::string_view::npos) return font;
    std::string_view rest = text.substr(comma1 + 1);
    const auto comma2 = rest.find(',');
    const std::string_view size = Trimmed(rest.substr(0, comma2));
    int points = 0;
    const auto [end, error] = std::from_chars(size.data(), size.data() + size.size(), points);
    // The number must fill the whole trimmed field, so "8pt" fails on its leftover letters and
    // "Arial," on its empty size.
    if (error != std::errc() || end != size.data() + size.size() || points < 1 || points > 200)
        return std::nullopt;
    font.pointSize = points;
    if (comma2 == std::string_view::npos) return font;
    const std::string style = AsciiLower(std::string(rest.substr(comma2 + 1)));
    // A substring search, so "BoldItalic" sets both flags and unknown words set neither.
    font.bold = style.find("bold") != std::string::npos;
    font.italic = style.find("italic") != std::string::npos;
    return font;
}

}  // namespace tarvex::chart
