// Fonts named as "family, size, style" ("Arial, 8, Bold"), the form chart fonts are given in.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarvex::chart {

struct ChartFont {
    std::string family = "Arial";
    int pointSize = 8;
    bool bold = false;
    bool italic = false;

    bool operator==(const ChartFont&) const = default;
};

// Style words (any case, any order): Normal, Regular, Bold, Italic, "Bold Italic". Nothing
// when the text has no family or a size that is not a number from 1 to 200.
std::optional<ChartFont> ParseChartFont(std::string_view text);

}  // namespace tarvex::chart
