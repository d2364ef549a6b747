// What the contour and 3-D view hands its chart after each gridding, worked out apart from
// the chart itself: the (clipped) values, the quantile levels, the grey styles of a shaded
// relief, reversed colours and the header.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "views/plots/grid/grid_nodes.h"
#include "views/plots/grid/value_range.h"

namespace tarvex {

// Most levels a quantile colour scale can have (the scale dialog offers up to 198 colours;
// above this the chart's own level count is used).
inline constexpr int kMaxQuantileLevels = 197;

struct ChartValues {
    std::vector<double> values;  // node (i, j) at i * ny + j
    ValueRange running;          // of the copied values before clipping
};

// The node values; with `clipped` a value above the shown maximum becomes that maximum and
// one below the minimum that minimum (blanks stay blank). The running range covers every
// non-blank value as it was before clipping.
ChartValues ChartValuesFromNodes(const GridNodes& nodes, bool clipped, double shownMin,
                                 double shownMax);

// The number of quantile levels: the colour count, or the chart's own level count when the
// colour count is below 1 or above 197.
int QuantileLevelCount(int colourCount, int chartLevelCount);

// n levels spreading the values in [lo, hi] (layout as ChartValues) evenly by count. Empty
// when n < 2 or fewer than two values lie in the range: the chart then chooses its levels.
std::vector<double> QuantileLevels(const std::vector<double>& values, int nx, int ny, double lo,
                                   double hi, int n);

// Fill colours (0x00BBGGRR) of m styles shading from black to white: grey g of style j is
// the low byte of trunc(j * s) with s = 255 / (m - 1) in single precision. A single style is
// mid-grey.
std::vector<uint32_t> GreyStyleColours(int m);

// Style m - 1 - j takes the colour of style j.
std::vector<uint32_t> ReversedColours(const std::vector<uint32_t>& colours);

// Reverses the style colours when the wanted state differs from the current one; true when
// it did (the caller then keeps `wanted` as the current state). Asking twice for the same
// state reverses once.
bool ReverseContourColours(std::vector<uint32_t>& colours, int current, int wanted);

// The header of a contour or 3-D view of a channel by the document's Aurix method: 0 two EM
// channels (the 2-D text in both modes), 1 median removed, anything else magnetic data.
std::string Reading3DHeader(int aurixMethod, bool twoD, const std::string& channelName);

}  // namespace tarvex
