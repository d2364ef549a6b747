/*
 * Turns gridded node values into the plain arrays and text a chart takes, without touching the
 * chart itself. The functions keep no state, so a caller combines them: copied and possibly
 * clipped values can go on to the quantile search, whose level count is settled beforehand, while
 * colour lists are built or reversed separately. Blank nodes pass through the copy unchanged and
 * count neither towards its range nor as quantile values.
 */
#include "views/plots/grid/chart_fill.h"

#include <cmath>

#include "model/numeric/range_quantiles.h"

namespace tarvex {

ChartValues ChartValuesFromNodes(const GridNodes& nodes, bool clipped, double shownMin,
                                 double shownMax) {
    ChartValues out;
    out.values = nodes.value;
    for (double& v : out.values) {
        // Skips NaN as well as blanks, so neither widens the range nor gets clipped.
        if (!(v < kGridBlank)) continue;
        if (v > out.running.max) out.running.max = v;
        if (v < out.running.min) out.running.min = v;
        if (clipped) {
            if (v > shownMax)
                v = shownMax;
            else if (v < shownMin)
                v = shownMin;
        }
    }
    return out;
}

int QuantileLevelCount(int colourCount, int chartLevelCount) {
    return colourCount < 1 || colourCount > kMaxQuantileLevels ? chartLevelCount : colourCount;
}

std::vector<double> QuantileLevels(const std::vector<double>& values, int nx, int ny, double lo,
                                   double hi, int n) {
    if (n < 2 || nx <= 0 || ny <= 0 || values.size() < static_cast<std::size_t>(nx) * ny) return {};
    int inRange = 0;
    for (double v : values) {
        if (lo <= v && v <= hi && v < kGridBlank && ++inRange >= 2) break;
    }
    if (inRange < 2) return {};
    std::vector<const double*> rows(nx);
    // Each pointer starts one i-column of ny values inside the caller's vector, which the size
    // check above keeps in bounds.
    for (int i = 0; i < nx; ++i) rows[i] = values.data() + static_cast<std::size_t>(i) * ny;
    std::vector<double> levels(n);
    RangeQuantiles(rows.data(), nx, ny, kGridBlank, levels.data(), lo, hi, n);
    return levels;
}

std::vector<uint32_t> GreyStyleColours(int m) {
    if (m <= 0) return {};
    auto grey = [](uint32_t g) { return g | g << 8 | g << 16; };
    if (m == 1) return {grey(128)};
    const float s = 255.0f / static_cast<float>(m - 1);
    std::vector<uint32_t> colours(m);
    for (int j = 0; j < m; ++j) {
        // With m = 4, s is 85 and the greys are 0, 85, 170 and 255.
        const uint32_t g = static_cast<uint32_t>(static_cast<long long>(std::trunc(s * j))) & 0xFF;
        colours[j] = grey(g);
    }
    return colours;
}

std::vector<uint32_t> ReversedColours(const std::vector<uint32_t>& colours) {
    return std::vector<uint32_t>(colours.rbegin(), colours.rend());
}

bool ReverseContourColours(std::vector<uint32_t>& colours, int current, int wanted) {
    // Compared as true or false, so 1 and 2 count as the same state.
    if ((current != 0) == (wanted != 0)) return false;
    colours = ReversedColours(colours);
    return true;
}

std::string Reading3DHeader(int aurixMethod, bool twoD, const std::string& channelName) {
    if (aurixMethod == 0) return "Plotting EM Field in 2D Contours for " + channelName;
    if (aurixMethod == 1) return "Median removed and add absolute values.";
    return (twoD ? "Plotting Mag Field in 2D Contours for "
                 : "Plotting Mag Field in 3D Surface for ") +
           channelName;
}

}  // namespace tarvex
