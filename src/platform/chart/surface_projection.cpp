/*
 * Places a surface grid in a 3-D box, views the box in perspective and works out the order in
 * which its cells are painted. SurfaceProjection fixes its scale and centre once, in the
 * constructor; after that Transform supplies each pixel and depth. BuildSurfaceMesh projects the
 * nodes on worker threads, then drops the cells that touch a hole and sorts the rest by mean
 * depth, using integer keys. SurfaceCellsBackToFront unpacks that same mesh into self-contained
 * cells, so both give the same order.
 */
#include "platform/chart/surface_projection.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

#include "platform/chart/chart_bands.h"
#include "platform/chart/chart_model.h"
#include "platform/worker_pool.h"

namespace tarvex::chart {

namespace {

constexpr double kRadians = 3.14159265358979323846 / 180.0;
constexpr double kFitMargin = 0.92;  // share of the plot the box fills without magnification

}  // namespace

SurfaceProjection::SurfaceProjection(double x0, double x1, double y0, double y1, double zMin,
                                     double zMax, const ChartCamera& camera, const PixelRect& plot,
                                     double magnification)
    : m_x0(x0),
      m_y0(y0),
      m_zMin(std::min(zMin, zMax)),
      m_x1(x1),
      m_y1(y1),
      m_zMax(std::max(zMin, zMax)) {
    // One factor serves x and y, so the base keeps its proportions: 200 by 100 becomes 1 by 0.5.
    // The tiny floor avoids dividing by zero when the grid is a single node.
    const double base = std::max({std::abs(x1 - x0), std::abs(y1 - y0), 1e-300});
    m_kx = 1.0 / base;
    m_ky = 1.0 / base;
    // A flat value range gets factor 0, which puts the whole surface at the box's mid-height.
    m_kz = m_zMax > m_zMin ? camera.zBoxScale / (m_zMax - m_zMin) : 0.0;
    m_cosA = std::cos(camera.azimuth * kRadians);
    m_sinA = std::sin(camera.azimuth * kRadians);
    m_cosE = std::cos(camera.elevation * kRadians);
    m_sinE = std::sin(camera.elevation * kRadians);
    m_eyeDistance = std::max(camera.perspectiveDepth, 1.0);

    // Fit the box's picture into the plot, centred.
    double lox = 1e300, hix = -1e300, loy = 1e300, hiy = -1e300;
    for (double x : {x0, x1})
        for (double y : {y0, y1})
            for (double z : {m_zMin, m_zMax}) {
                // Transform reads the factors, angles and eye distance set above, so they must be
                // in place before this loop; the scale and centre it does not use are derived from
                // its results.
                const Eye e = Transform(x, y, z);
                lox = std::min(lox, e.sx);
                hix = std::max(hix, e.sx);
                loy = std::min(loy, e.sy);
                hiy = std::max(hiy, e.sy);
            }
    const double w = std::max(hix - lox, 1e-12), h = std::max(hiy - loy, 1e-12);
    // The tighter direction decides, so the box fits both ways at magnification 1.
    m_scale = kFitMargin * std::min(plot.width / w, plot.height / h) * magnification;
    m_cx = plot.left + plot.width / 2.0 - m_scale * (lox + hix) / 2;
    // The sign differs from the line above because Project subtracts sy: pixel rows grow downwards
    // while sy grows upwards.
    m_cy = plot.top + plot.height / 2.0 + m_scale * (loy + hiy) / 2;
}

SurfaceProjection::Eye SurfaceProjection::Transform(double x, double y, double z) const {
    const double X = (x - (m_x0 + m_x1) / 2) * m_kx;
    const double Y = (y - (m_y0 + m_y1) / 2) * m_ky;
    // Values outside the range are flattened onto the box's floor or lid instead of sticking out
    // of it.
    const double Z = (std::clamp(z, m_zMin, m_zMax) - (m_zMin + m_zMax) / 2) * m_kz;
    // Turn about the vertical axis, then tilt the eye up by the elevation.
    const double right = X * m_cosA - Y * m_sinA;
    const double ahead = X * m_sinA + Y * m_cosA;
    const double up = ahead * m_sinE + Z * m_cosE;
    // Depth is measured from the box's centre, so points on the eye's side are negative.
    const double depth = ahead * m_cosE - Z * m_sinE;
    // With the eye at distance 4, a point at depth 0.5 shrinks to 0.89 of its size and one at -0.5
    // grows to 1.14.
    const double f = m_eyeDistance / (m_eyeDistance + depth);
    return {right * f, up * f, depth};
}

PointD SurfaceProjection::ToPixel(double x, double y, double z) const {
    double depth = 0;
    return Project(x, y, z, depth);
}

PointD SurfaceProjection::Project(double x, double y, double z, double& depth) const {
    const Eye e = Transform(x, y, z);
    depth = e.depth;
    return {m_cx + m_scale * e.sx, m_cy - m_scale * e.sy};
}

double SurfaceProjection::Depth(double x, double y, double z) const {
    return Transform(x, y, z).depth;
}

std::array<PointD, 8> SurfaceProjection::BoxCorners() const {
    std::array<PointD, 8> corners;
    const double xs[4] = {m_x0, m_x1, m_x1, m_x0};
    const double ys[4] = {m_y0, m_y0, m_y1, m_y1};
    for (int k = 0; k < 4; ++k) {
        corners[static_cast<std::size_t>(k)] = ToPixel(xs[k], ys[k], m_zMin);
        corners[static_cast<std::size_t>(k + 4)] = ToPixel(xs[k], ys[k], m_zMax);
    }
    return corners;
}

std::optional<SurfaceProjection> SurfaceProjectionOf(const ChartModel& model,
                                                     const ChartLayout& layout) {
    const ConstGridDataPtr& data = model.Data();
    if (!data) return std::nullopt;
    return SurfaceProjection(data->xs().front(), data->xs().back(), data->ys().front(),
                             data->ys().back(), model.ZMin(), model.ZMax(), model.ViewCamera(),
                             layout.plot, model.Magnification());
}

namespace {

// A depth as an unsigned key whose ascending order is the depths' descending order: farthest
// first. Adding zero turns -0 into +0, so the two stay equal as they compare.
std::uint64_t FarthestFirstKey(double depth) {
    const auto bits = std::bit_cast<std::uint64_t>(depth + 0.0);
    constexpr std::uint64_t sign = std::uint64_t{1} << 63;
    // Positive doubles already order like their bits and only need to rank above the negatives;
    // negatives order backwards, so all their bits are flipped. Depth 1.0 ends as key
    // 0x400FFFFFFFFFFFFF and 2.0 as 0x3FFFFFFFFFFFFFFF, so 2.0 comes first.
    const std::uint64_t ascending = (bits & sign) ? ~bits : bits | sign;
    return ~ascending;
}

struct DepthKey {
    std::uint64_t key;
    std::uint32_t cell;
};

// Stable least-significant-digit radix sort: equal depths keep their grid order, the order
// a comparison sort that keeps ties gives, in a few linear passes instead of n log n
// comparisons. Digits that every key shares are skipped.
void SortFarthestFirst(std::vector<DepthKey>& keys, std::vector<DepthKey>& spare) {
    constexpr int kBits = 11;
    constexpr std::size_t kBuckets = std::size_t{1} << kBits;
    spare.resize(keys.size());
    std::vector<std::size_t> count(kBuckets);
    // Six passes cover the 64 bits; the last digit has only 9.
    for (int shift = 0; shift < 64; shift += kBits) {
        std::fill(count.begin(), count.end(), 0);
        for (const DepthKey& k : keys) ++count[(k.key >> shift) & (kBuckets - 1)];
        // With no keys at all, every count of 0 matches the size, so each pass is skipped as well.
        if (std::find(count.begin(), count.end(), keys.size()) != count.end()) continue;
        std::size_t at = 0;
        // Counts become starting positions: 3, 0, 2 turn into 0, 3, 3.
        for (std::size_t& c : count) at += std::exchange(c, at);
        // Walking forwards keeps keys with equal digits in the order of the earlier passes,
        // without which those passes would be lost.
        for (const DepthKey& k : keys) spare[count[(k.key >> shift) & (kBuckets - 1)]++] = k;
        // After each pass the result is back in `keys`, so the caller need not know how many
        // passes ran.
        keys.swap(spare);
    }
}

}  // namespace

void BuildSurfaceMesh(const ChartModel& model, const SurfaceProjection& projection, int stride,
                      SurfaceMesh& mesh) {
    // Cleared before the data check, so a reused mesh has no cells left over when the model has no
    // data.
    mesh.is.clear();
    mesh.js.clear();
    mesh.backToFront.clear();
    const ConstGridDataPtr& data = model.Data();
    if (!data) return;
    const GridData& d = *data;
    mesh.is = StrideNodes(d.nx(), stride);
    mesh.js = StrideNodes(d.ny(), stride);
    const std::vector<int>& is = mesh.is;
    const std::vector<int>& js = mesh.js;
    const std::size_t n = is.size() * js.size();
    mesh.pixels.resize(n);
    mesh.values.resize(n);
    mesh.depths.resize(n);
    mesh.holes.resize(n);
    // Nodes are projected each on its own, so large grids are split by columns between the
    // processors; every node gets the same numbers whichever thread projects it.
    const std::size_t parts =
        n < 16384 ? 1 : std::min(2 * static_cast<std::size_t>(WorkerCount()), is.size());
    // The cell pass below reads what these parts write, so it depends on all of them having
    // finished when this call returns.
    RunOnWorkers(static_cast<int>(parts), [&](int part) {
        // Each part starts where the one before ends: 10 columns in 4 parts start at 0, 2, 5 and
        // 7. No node is written twice.
        const std::size_t from = is.size() * static_cast<std::size_t>(part) / parts;
        const std::size_t to = is.size() * static_cast<std::size_t>(part + 1) / parts;
        for (std::size_t a = from; a < to; ++a) {
            const double x = d.xs()[static_cast<std::size_t>(is[a])];
            const double* column = d.column(is[a]);
            for (std::size_t b = 0; b < js.size(); ++b) {
                const std::size_t k = a * js.size() + b;
                const double v = column[js[b]];
                mesh.values[k] = v;
                // The element type is char, so each flag has its own byte; the packed bits of
                // vector<bool> would make threads race at the border between two parts.
                mesh.holes[k] = d.isHole(v);
                // The pixel and depth of a hole keep whatever an earlier build left there, so
                // check `holes` before reading them.
                if (mesh.holes[k]) continue;
                const double y = d.ys()[static_cast<std::size_t>(js[b])];
                mesh.pixels[k] = projection.Project(x, y, v, mesh.depths[k]);
            }
        }
    });
    // The buffers keep their storage between builds, one pair per calling thread, and must be
    // emptied of the previous build's keys.
    thread_local std::vector<DepthKey> keys, spare;
    keys.clear();
    const std::size_t w = js.size();
    // Adding 1 to the index, not subtracting it from the size, keeps an empty list from wrapping
    // round. A single column or row yields no cells.
    for (std::size_t a = 0; a + 1 < is.size(); ++a) {
        for (std::size_t b = 0; b + 1 < w; ++b) {
            const std::size_t corner[4] = {a * w + b, (a + 1) * w + b, (a + 1) * w + b + 1,
                                           a * w + b + 1};
            if (mesh.holes[corner[0]] || mesh.holes[corner[1]] || mesh.holes[corner[2]] ||
                mesh.holes[corner[3]])
                continue;
            double depth = 0;
            for (int k = 0; k < 4; ++k) depth += mesh.depths[corner[k]] / 4;
            // Cells are added in grid order, which the stable sort keeps for ties. The index is
            // cut to 32 bits, which limits the nodes a mesh can have.
            keys.push_back({FarthestFirstKey(depth), static_cast<std::uint32_t>(corner[0])});
        }
    }
    SortFarthestFirst(keys, spare);
    mesh.backToFront.resize(keys.size());
    for (std::size_t k = 0; k < keys.size(); ++k) mesh.backToFront[k] = keys[k].cell;
}

std::vector<SurfaceCell> SurfaceCellsBackToFront(const ChartModel& model,
                                                 const SurfaceProjection& projection, int stride) {
    std::vector<SurfaceCell> cells;
    SurfaceMesh mesh;
    BuildSurfaceMesh(model, projection, stride, mesh);
    const std::size_t w = mesh.columns();
    cells.reserve(mesh.backToFront.size());
    for (const std::uint32_t k : mesh.backToFront) {
        // With 5 rows taken, k = 7 is column 1, row 2, and its other corners are 12, 13 and 8. The
        // mesh lists no cell from the last column or row, so a + 1 and b + 1 exist.
        const std::size_t a = k / w, b = k % w;
        const std::size_t corner[4] = {k, k + w, k + w + 1, k + 1};
        SurfaceCell cell;
        cell.i = mesh.is[a];
        cell.j = mesh.js[b];
        cell.i1 = mesh.is[a + 1];
        cell.j1 = mesh.js[b + 1];
        // The mesh keeps only the order, so the mean that the sort used is worked out again.
        double depth = 0;
        for (int c = 0; c < 4; ++c) {
            cell.corners[static_cast<std::size_t>(c)] = mesh.pixels[corner[c]];
            depth += mesh.depths[corner[c]] / 4;
        }
        cell.depth = depth;
        cells.push_back(cell);
    }
    return cells;
}

}  // namespace tarvex::chart
