/*
 * Parses the text by fixed line positions: the title's six transform coefficients, then the line
 * count, the spacing, the record count and the records from the eighth line on. Each record's grid
 * position becomes map coordinates, then one signed distance across the lines.
 */
#include "support/export/res3dinv_layout.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <sstream>

namespace tarvex::test {

std::optional<Res3dinvLayout> ReadRes3dinvLayout(const std::string& text, double degrees) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    if (lines.size() < 8) return std::nullopt;
    double a[3], b[3];
    const std::size_t keys = lines[0].find("Xutm=");
    if (keys == std::string::npos ||
        std::sscanf(lines[0].c_str() + keys, "Xutm=X*%lf+Y*%lf+%lf Yutm=X*%lf+Y*%lf+%lf", &a[0],
                    &a[1], &a[2], &b[0], &b[1], &b[2]) != 6)
        return std::nullopt;
    Res3dinvLayout layout;
    const int records = std::atoi(lines[6].c_str());
    if (std::sscanf(lines[2].c_str(), "%d", &layout.lines) != 1 ||
        std::sscanf(lines[4].c_str(), "%lf", &layout.gap) != 1 || records < 0 ||
        lines.size() < static_cast<std::size_t>(7 + records))
        return std::nullopt;
    const double radians = degrees * std::numbers::pi / 180.0;
    for (int r = 0; r < records; ++r) {
        double x = 0.0, y = 0.0;
        if (std::sscanf(lines[7 + r].c_str(), "%lf %lf", &x, &y) != 2) return std::nullopt;
        const double mapX = a[0] * x + a[1] * y + a[2], mapY = b[0] * x + b[1] * y + b[2];
        // The map point's component along the normal of the line direction, so records of one
        // straight line share a value: at 90 degrees it is -mapX, whatever mapY is.
        layout.offsets.push_back(-std::sin(radians) * mapX + std::cos(radians) * mapY);
    }
    return layout;
}

}  // namespace tarvex::test
