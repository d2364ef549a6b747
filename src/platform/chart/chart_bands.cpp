/*
 * Cuts a grid of values into filled bands and contour segments. Both walk the cells between the
 * nodes StrideNodes picks, pass over a cell with a hole at a corner, and split the others into the
 * same two triangles. On a triangle the value is taken as linear, so a band is the triangle
 * clipped at its two levels and a contour is a straight segment. Sharing the split keeps the lines
 * on the edges of the bands.
 */
#include "platform/chart/chart_bands.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/chart/chart_levels.h"

namespace tarvex::chart {

namespace {

using Polygon = std::vector<Point3>;

// Keeps the part of the polygon where sign * (z - limit) >= 0; the value is linear along
// each edge, so the crossing is interpolated.
Polygon ClipToHalf(const Polygon& in, double limit, double sign) {
    Polygon out;
    if (in.empty()) return out;
    out.reserve(in.size() + 2);
    for (std::size_t k = 0; k < in.size(); ++k) {
        const Point3& a = in[k];
        const Point3& b = in[(k + 1) % in.size()];
        const double da = sign * (a.z - limit);
        const double db = sign * (b.z - limit);
        if (da >= 0) out.push_back(a);
        // The ends lie on different sides, so da - db is not zero. Values 2 and 6 with limit 3 and
        // sign 1 give da = -1, db = 3 and t = 0.25. The new corner gets the limit itself as its
        // value, not an interpolated one, so a later clip sees no rounding error in it.
        if ((da >= 0) != (db >= 0)) {
            const double t = da / (da - db);
            out.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), limit});
        }
    }
    return out;
}

// Shoelace sum over the edges. The absolute value makes the corner order irrelevant, and the
// factor of two does no harm because areas are only compared with each other.
double TwiceArea(const Polygon& p) {
    double a = 0;
    for (std::size_t k = 0; k < p.size(); ++k) {
        const Point3& u = p[k];
        const Point3& v = p[(k + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return std::abs(a);
}

Point3 Node(const GridData& d, int i, int j) {
    return {d.xs()[static_cast<std::size_t>(i)], d.ys()[static_cast<std::size_t>(j)],
            d.value(i, j)};
}

bool CellHasHole(const GridData& d, int i0, int j0, int i1, int j1) {
    return d.isHoleAt(i0, j0) || d.isHoleAt(i1, j0) || d.isHoleAt(i1, j1) || d.isHoleAt(i0, j1);
}

// The two triangles of a cell, split along the diagonal (i0, j0)-(i1, j1).
std::array<std::array<Point3, 3>, 2> CellTriangles(const GridData& d, int i0, int j0, int i1,
                                                   int j1) {
    const Point3 p00 = Node(d, i0, j0), p10 = Node(d, i1, j0);
    const Point3 p11 = Node(d, i1, j1), p01 = Node(d, i0, j1);
    return {{{p00, p10, p11}, {p00, p11, p01}}};
}

}  // namespace

// The last node is added even when the stride misses it, so the grid is covered to its edge: 10
// nodes at stride 4 give 0, 4, 8, 9. A stride below 1 counts as 1.
std::vector<int> StrideNodes(int count, int stride) {
    stride = std::max(stride, 1);
    std::vector<int> nodes;
    for (int k = 0; k < count; k += stride) nodes.push_back(k);
    if (count > 0 && nodes.back() != count - 1) nodes.push_back(count - 1);
    return nodes;
}

void CellBandPolygons(const GridData& data, const std::vector<double>& levels, int i0, int j0,
                      int i1, int j1, std::vector<BandPolygon>& out) {
    if (CellHasHole(data, i0, j0, i1, j1)) return;
    constexpr double inf = std::numeric_limits<double>::infinity();
    for (const auto& tri : CellTriangles(data, i0, j0, i1, j1)) {
        const Polygon whole(tri.begin(), tri.end());
        const double cellArea = TwiceArea(whole);
        const auto [lo, hi] = std::minmax({tri[0].z, tri[1].z, tri[2].z});
        const int first = BandOf(levels, lo);
        const int last = BandOf(levels, hi);
        // Band k lies between levels k - 1 and k, with the first and last open-ended. For levels
        // 10 and 20, a triangle with values 5, 12 and 18 gives band 0, clipped above at 10, and
        // band 1, clipped below at 10.
        for (int band = first; band <= last; ++band) {
            Polygon piece = whole;
            const double bandLo = band > 0 ? levels[static_cast<std::size_t>(band - 1)] : -inf;
            const double bandHi = band < static_cast<int>(levels.size())
                                      ? levels[static_cast<std::size_t>(band)]
                                      : inf;
            // Clipping only at limits inside the triangle's range also keeps the infinite ones out
            // of the interpolation.
            if (bandLo > lo) piece = ClipToHalf(piece, bandLo, 1);
            if (bandHi < hi) piece = ClipToHalf(piece, bandHi, -1);
            // Slivers where a corner touches a level exactly carry no area.
            if (piece.size() < 3 || TwiceArea(piece) <= cellArea * 1e-12) continue;
            out.push_back({band, i0, j0, std::move(piece)});
        }
    }
}

std::vector<BandPolygon> BandPolygons(const GridData& data, const std::vector<double>& levels,
                                      int stride) {
    std::vector<BandPolygon> out;
    const std::vector<int> is = StrideNodes(data.nx(), stride);
    const std::vector<int> js = StrideNodes(data.ny(), stride);
    for (std::size_t a = 0; a + 1 < is.size(); ++a)
        for (std::size_t b = 0; b + 1 < js.size(); ++b)
            CellBandPolygons(data, levels, is[a], js[b], is[a + 1], js[b + 1], out);
    return out;
}

std::vector<ContourSegment> ContourLines(const GridData& data, const std::vector<double>& levels,
                                         int stride) {
    std::vector<ContourSegment> out;
    const std::vector<int> is = StrideNodes(data.nx(), stride);
    const std::vector<int> js = StrideNodes(data.ny(), stride);
    for (std::size_t a = 0; a + 1 < is.size(); ++a) {
        for (std::size_t b = 0; b + 1 < js.size(); ++b) {
            const int i0 = is[a], i1 = is[a + 1], j0 = js[b], j1 = js[b + 1];
            if (CellHasHole(data, i0, j0, i1, j1)) continue;
            for (const auto& tri : CellTriangles(data, i0, j0, i1, j1)) {
                for (std::size_t level = 0; level < levels.size(); ++level) {
                    const double L = levels[level];
                    std::array<Point3, 2> ends;
                    int found = 0;
                    for (int e = 0; e < 3 && found < 2; ++e) {
                        const Point3& p = tri[static_cast<std::size_t>(e)];
                        const Point3& q = tri[static_cast<std::size_t>((e + 1) % 3)];
                        // A corner exactly on the level counts as above it, so a triangle has
                        // either no crossed edge or two, and a flat one has none. The test also
                        // rules out a zero divisor below: from 10 to 20, level 12.5 gives t =
                        // 0.25.
                        if ((p.z >= L) == (q.z >= L)) continue;
                        const double t = (L - p.z) / (q.z - p.z);
                        ends[static_cast<std::size_t>(found++)] = {p.x + t * (q.x - p.x),
                                                                   p.y + t * (q.y - p.y), L};
                    }
                    if (found == 2) out.push_back({static_cast<int>(level), ends[0], ends[1]});
                }
            }
        }
    }
    return out;
}

}  // namespace tarvex::chart
