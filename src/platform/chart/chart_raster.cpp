#include "platform/chart/chart_raster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <utility>

#include "platform/chart/chart_levels.h"
#include "platform/chart/chart_model.h"
#include "platform/chart/plan_transform.h"
#include "platform/chart/surface_projection.h"
#include "platform/worker_pool.h"

namespace tarvex::chart {

namespace {

constexpr std::int32_t kContourLine = 0x464646;
constexpr std::int32_t kMeshLine = 0x5A5A5A;
// Cell outlines are drawn only when cells are at least this many pixels across on average.
constexpr double kMinMeshCell = 8.0;

// floor and ceil into an int for values well inside int's range, without the library call a
// baseline x86-64 build makes for them (it is the hot spot of the per-row and per-step work).
int FloorToInt(double v) {
    const int i = static_cast<int>(v);
    return i - (v < i);
}

int CeilToInt(double v) {
    const int i = static_cast<int>(v);
    return i + (v > i);
}

// s / steps for 0 <= s <= steps, for every steps below the table's size, row after row.
// Made while compiling: the division rounds exactly as it does at run time, and the lookup
// needs no check that the table is there yet.
constexpr int kStepTableSize = 64;

constexpr auto kStepFractions = [] {
    std::array<double, kStepTableSize*(kStepTableSize + 1) / 2> fractions{};
    std::size_t at = 0;
    for (int n = 0; n < kStepTableSize; ++n)
        for (int s = 0; s <= n; ++s) fractions[at++] = n ? static_cast<double>(s) / n : 0.0;
    return fractions;
}();

const double* StepFractions(int steps) {
    return kStepFractions.data() + static_cast<std::size_t>(steps) * (steps + 1) / 2;
}

// A pixel coordinate: its floor, or -1 (off every picture) beyond any picture's size.
int PixelOf(double v) { return v > -1e9 && v < 1e9 ? FloorToInt(v) : -1; }

// The cell of each pixel column (or row): index of its left node and the position inside the
// cell from 0 to 1; -1 where the pixel centre lies off the grid.
struct CellSpan {
    int index = -1;
    double t = 0;
};

CellSpan SpanOf(const std::vector<double>& nodes, double v) {
    if (nodes.size() < 2 || v < nodes.front() || v > nodes.back()) return {};
    auto k =
        static_cast<std::size_t>(std::upper_bound(nodes.begin(), nodes.end(), v) - nodes.begin());
    k = std::clamp<std::size_t>(k, 1, nodes.size() - 1);
    const double a = nodes[k - 1], b = nodes[k];
    return {static_cast<int>(k - 1), b > a ? (v - a) / (b - a) : 0.0};
}

std::vector<std::int32_t> BandColours(const ChartModel& model) {
    std::vector<std::int32_t> colours;
    for (const ContourStyle& s : model.Styles()) colours.push_back(s.fillColour);
    return colours;
}

struct Vertex {
    double x, y, value;
    int band = 0;  // levels at or below the value; kept only where FillTriangle is given them
};

// The number of levels at or below v, walked to from `from`, the count for a value nearby:
// the same count a binary search gives (levels are sorted and finite), in a step or two for
// neighbouring values.
int CountAtOrBelow(const std::vector<double>& levels, double v, int from) {
    if (std::isnan(v))
        return static_cast<int>(std::upper_bound(levels.begin(), levels.end(), v) - levels.begin());
    const auto n = static_cast<int>(levels.size());
    int at = std::clamp(from, 0, n);
    while (at < n && levels[static_cast<std::size_t>(at)] <= v) ++at;
    while (at > 0 && levels[static_cast<std::size_t>(at - 1)] > v) --at;
    return at;
}

// The bands a triangle's pixels can take. Every pixel value is a convex combination of the
// corner values, off by a few rounding units at most, so widening the corners' range by far
// more than that keeps every band a pixel can land in, and the search per pixel runs over a
// handful of levels instead of all of them.
struct BandRange {
    std::vector<double>::const_iterator first, last;
};

BandRange BandsBetween(const std::vector<double>& levels, double lo, double hi) {
    const double slack = std::max(1e-12 * std::max(std::abs(lo), std::abs(hi)), 1e-300);
    if (!std::isfinite(lo) || !std::isfinite(hi) || !std::isfinite(slack))
        return {levels.begin(), levels.end()};
    return {std::upper_bound(levels.begin(), levels.end(), lo - slack),
            std::upper_bound(levels.begin(), levels.end(), hi + slack)};
}

// BandsBetween the corners' values, walked to from the corners' own bands (looked up once per node
// instead of twice per triangle): the widening rarely moves a bound past a level.
BandRange BandsOfCorners(const std::vector<double>& levels, const Vertex& a, const Vertex& b,
                         const Vertex& c) {
    const Vertex* low = &a;
    const Vertex* high = &a;
    for (const Vertex* v : {&b, &c}) {
        if (v->value < low->value) low = v;
        if (v->value > high->value) high = v;
    }
    const double lo = low->value, hi = high->value;
    const double slack = std::max(1e-12 * std::max(std::abs(lo), std::abs(hi)), 1e-300);
    if (!std::isfinite(lo) || !std::isfinite(hi) || !std::isfinite(slack))
        return {levels.begin(), levels.end()};
    return {levels.begin() + CountAtOrBelow(levels, lo - slack, low->band),
            levels.begin() + CountAtOrBelow(levels, hi + slack, high->band)};
}

// The plan interpolates on the cell's two triangles, so its values too stay within the
// corners' range.
BandRange BandsOfCell(const std::vector<double>& levels, double z00, double z10, double z11,
                      double z01) {
    return BandsBetween(levels, std::min({z00, z10, z11, z01}), std::max({z00, z10, z11, z01}));
}

// The columns of one pixel row a triangle can cover. The pixel test stays the exact
// barycentric one of FillTriangle; this only narrows where it is tried. Each weight is linear
// along the row, so the columns where it is at least -margin form an interval, found in a
// few operations. The margin is far above what rounding can move a computed weight (a few
// units in the last place of the triangle's extent squared over its area), so every pixel
// the exact test would accept lies inside the interval.
class TriangleRows {
public:
    TriangleRows(const Vertex& a, const Vertex& b, const Vertex& c, double inv)
        : m_ax(a.x), m_ay(a.y) {
        const double bx = b.x - a.x, by = b.y - a.y, cx = c.x - a.x, cy = c.y - a.y;
        // Weights at (a.x + X, a.y + Y): wa = 1 + X qa + Y ra, wb = X qb + Y rb,
        // wc = X qc + Y rc.
        m_q = {(by - cy) * inv, cy * inv, -by * inv};
        m_r = {(cx - bx) * inv, -cx * inv, bx * inv};
        m_p0 = {1.0, 0.0, 0.0};
        for (int k = 0; k < 3; ++k) m_invQ[k] = m_q[k] != 0 ? 1.0 / m_q[k] : 0.0;
        const double extent =
            std::max({std::abs(bx), std::abs(by), std::abs(cx), std::abs(cy)}) + 2;
        m_margin = 1e-9 * (1 + extent * extent * std::abs(inv));
        m_slack = 1e-9 * (1 + std::abs(a.x) + extent);
    }

    // False when no pixel of the row y can pass; else the columns, within [x0, x1].
    bool Columns(int y, int x0, int x1, int& first, int& last) const {
        const double Y = (y + 0.5) - m_ay;
        double lo = x0 + 0.5 - m_ax, hi = x1 + 0.5 - m_ax;
        for (int k = 0; k < 3; ++k) {
            const double p = m_p0[k] + Y * m_r[k];
            const double q = m_q[k];
            // p + q X >= -margin
            if (q > 0)
                lo = std::max(lo, (-m_margin - p) * m_invQ[k]);
            else if (q < 0)
                hi = std::min(hi, (-m_margin - p) * m_invQ[k]);
            else if (p < -m_margin)
                return false;
        }
        if (!(lo <= hi)) return false;
        // Pixel x has its centre at a.x + X = x + 0.5.
        first = std::max(x0, CeilToInt(lo + m_ax - 0.5 - m_slack));
        last = std::min(x1, FloorToInt(hi + m_ax - 0.5 + m_slack));
        return first <= last;
    }

private:
    double m_ax, m_ay;
    std::array<double, 3> m_p0{}, m_q{}, m_r{}, m_invQ{};
    double m_margin = 0, m_slack = 0;
};

// Fills the triangle, each pixel in the band colour of its interpolated value.
// Only rows rowFrom .. rowTo - 1 are touched.
void FillTriangle(RasterImage& image, const Vertex& a, const Vertex& b, const Vertex& c,
                  const std::vector<double>& levels, const std::vector<std::int32_t>& colours,
                  int rowFrom, int rowTo) {
    const double area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (area == 0 || !std::isfinite(area)) return;
    // The corners' extent clamped to just around the picture before rounding: the same
    // columns and rows, and no conversion out of int's range.
    const auto clampX = [&image](double v) { return std::clamp(v, -2.0, image.width() + 1.0); };
    const auto clampY = [&image](double v) { return std::clamp(v, -2.0, image.height() + 1.0); };
    const int x0 = std::max(0, FloorToInt(clampX(std::min({a.x, b.x, c.x}))));
    const int x1 = std::min(image.width() - 1, CeilToInt(clampX(std::max({a.x, b.x, c.x}))));
    const int y0 = std::max(rowFrom, FloorToInt(clampY(std::min({a.y, b.y, c.y}))));
    const int y1 = std::min(rowTo - 1, CeilToInt(clampY(std::max({a.y, b.y, c.y}))));
    if (x0 > x1 || y0 > y1) return;
    const BandRange bands = BandsOfCorners(levels, a, b, c);
    const auto base = static_cast<int>(bands.first - levels.begin());
    // One band for the whole triangle: no value needs looking up.
    const bool single = bands.first == bands.last;
    const double inv = 1.0 / area;
    const TriangleRows rows(a, b, c, inv);
    // Neighbouring pixels mostly share their band or sit one apart, so the band is walked
    // to from the last one: the count of levels at or below the value, as a binary search
    // gives it, in a step or two.
    const double* first = single ? nullptr : &*bands.first;
    const auto count = static_cast<int>(bands.last - bands.first);
    int at = 0;
    for (int y = y0; y <= y1; ++y) {
        int from = 0, to = -1;
        if (!rows.Columns(y, x0, x1, from, to)) continue;
        const double py = y + 0.5;
        const double cy = c.y - py, by = b.y - py, ay = a.y - py;
        std::uint8_t* row = image.PixelAt(0, y);
        for (int x = from; x <= to; ++x) {
            const double px = x + 0.5;
            const double wa = ((b.x - px) * cy - by * (c.x - px)) * inv;
            const double wb = ((c.x - px) * ay - cy * (a.x - px)) * inv;
            const double wc = 1.0 - wa - wb;
            if (wa < 0 || wb < 0 || wc < 0) continue;
            if (!single) {
                const double v = wa * a.value + wb * b.value + wc * c.value;
                if (std::isnan(v)) {
                    at = static_cast<int>(std::upper_bound(bands.first, bands.last, v) -
                                          bands.first);
                } else {
                    while (at < count && first[at] <= v) ++at;
                    while (at > 0 && first[at - 1] > v) --at;
                }
            }
            RasterImage::Store(row + 3 * x, colours[static_cast<std::size_t>(base + at)]);
        }
    }
}

// The number of levels at or below v among count levels from first (sorted), walked to from
// `at`, the count for a neighbouring pixel: few levels are summed without a branch, more are
// walked a step or two. The same count a binary search gives.
int CountInRange(const double* first, int count, double v, int at) {
    if (std::isnan(v)) return count;  // no level is above a value that is not a number
    if (count <= 8) {
        at = 0;
        for (int k = 0; k < count; ++k) at += first[k] <= v;
        return at;
    }
    while (at < count && first[at] <= v) ++at;
    while (at > 0 && first[at - 1] > v) --at;
    return at;
}

// One triangle's pixel test and value along a pixel row, as FillTriangle computes them;
// ay, by and cy are the corners' heights above the row's pixel centres.
struct RowWeights {
    const Vertex& a;
    const Vertex& b;
    const Vertex& c;
    double inv, ay, by, cy;

    // False when pixel x's centre lies outside the triangle; else its interpolated value.
    bool ValueAt(int x, double& value) const {
        const double px = x + 0.5;
        const double wa = ((b.x - px) * cy - by * (c.x - px)) * inv;
        const double wb = ((c.x - px) * ay - cy * (a.x - px)) * inv;
        const double wc = 1.0 - wa - wb;
        if (wa < 0 || wb < 0 || wc < 0) return false;
        value = wa * a.value + wb * b.value + wc * c.value;
        return true;
    }
};

// A cell's two triangles (v0 v1 v2, then v0 v2 v3 over it) filled in one pass over its rows,
// each pixel tested and valued exactly as FillTriangle does, only where that triangle's
// columns of the row can pass. False, with nothing drawn, when a triangle is one FillTriangle
// skips (flat or beyond any number): the cell is then left to it.
bool FillCell(RasterImage& image, const Vertex* v, const std::vector<double>& levels,
              const std::vector<std::int32_t>& colours, int rowFrom, int rowTo) {
    const Vertex& a1 = v[0];
    const Vertex& b1 = v[1];
    const Vertex& c1 = v[2];
    const Vertex& a2 = v[0];
    const Vertex& b2 = v[2];
    const Vertex& c2 = v[3];
    const double area1 = (b1.x - a1.x) * (c1.y - a1.y) - (b1.y - a1.y) * (c1.x - a1.x);
    const double area2 = (b2.x - a2.x) * (c2.y - a2.y) - (b2.y - a2.y) * (c2.x - a2.x);
    if (area1 == 0 || area2 == 0 || !std::isfinite(area1) || !std::isfinite(area2)) return false;
    const auto clampX = [&image](double x) { return std::clamp(x, -2.0, image.width() + 1.0); };
    const auto clampY = [&image](double y) { return std::clamp(y, -2.0, image.height() + 1.0); };
    const int x0 = std::max(0, FloorToInt(clampX(std::min({v[0].x, v[1].x, v[2].x, v[3].x}))));
    const int x1 =
        std::min(image.width() - 1, CeilToInt(clampX(std::max({v[0].x, v[1].x, v[2].x, v[3].x}))));
    const int y0 =
        std::max(rowFrom, FloorToInt(clampY(std::min({v[0].y, v[1].y, v[2].y, v[3].y}))));
    const int y1 =
        std::min(rowTo - 1, CeilToInt(clampY(std::max({v[0].y, v[1].y, v[2].y, v[3].y}))));
    if (x0 > x1 || y0 > y1) return true;
    // Every pixel value lies within the corners' range of its own triangle, so within the
    // cell's: the bands between the cell's lowest and highest corner hold every pixel's.
    const Vertex* low = &v[0];
    const Vertex* high = &v[0];
    for (int k = 1; k < 4; ++k) {
        if (v[k].value < low->value) low = &v[k];
        if (v[k].value > high->value) high = &v[k];
    }
    const BandRange bands = BandsOfCorners(levels, *low, *high, *high);
    const auto count = static_cast<int>(bands.last - bands.first);
    const double* first = count ? &*bands.first : nullptr;
    const std::int32_t* colour = colours.data() + (bands.first - levels.begin());
    const double inv1 = 1.0 / area1, inv2 = 1.0 / area2;
    const TriangleRows rows1(a1, b1, c1, inv1), rows2(a2, b2, c2, inv2);
    int at = 0;
    for (int y = y0; y <= y1; ++y) {
        int from1 = 0, to1 = -1, from2 = 0, to2 = -1;
        const bool in1 = rows1.Columns(y, x0, x1, from1, to1);
        const bool in2 = rows2.Columns(y, x0, x1, from2, to2);
        if (!in1 && !in2) continue;
        // A triangle that misses the row has no columns in it.
        if (!in1) from1 = 0, to1 = -1;
        if (!in2) from2 = 0, to2 = -1;
        const double py = y + 0.5;
        const RowWeights firstTriangle{a1, b1, c1, inv1, a1.y - py, b1.y - py, c1.y - py};
        const RowWeights secondTriangle{a2, b2, c2, inv2, a2.y - py, b2.y - py, c2.y - py};
        std::uint8_t* row = image.PixelAt(0, y);
        const auto paint = [&](int x, double value) {
            if (count) at = CountInRange(first, count, value, at);
            RasterImage::Store(row + 3 * x, colour[at]);
        };
        const auto paintFirst = [&](int x) {
            double value = 0;
            if (firstTriangle.ValueAt(x, value)) paint(x, value);
        };
        // Left of the second triangle's columns, its columns, and right of them; the second
        // triangle is painted over the first where both cover a pixel. (A row a triangle
        // misses leaves its columns empty.)
        for (int x = from1; x <= std::min(to1, from2 - 1); ++x) paintFirst(x);
        for (int x = from2; x <= to2; ++x) {
            double value = 0;
            if (secondTriangle.ValueAt(x, value))
                paint(x, value);
            else if (x >= from1 && x <= to1)
                paintFirst(x);
        }
        for (int x = std::max(from1, to2 + 1); x <= to1; ++x) paintFirst(x);
    }
    return true;
}

// What painting a surface needs besides the picture, kept between paints.
struct SurfaceScratch {
    SurfaceMesh surface;
    std::vector<Vertex> nodes;                           // per node, in the picture's pixels
    std::vector<std::vector<std::uint32_t>> stripCells;  // per strip, its cells in painting order
    std::vector<std::pair<int, int>> reach;  // per cell in painting order, its first and last strip
};

// Pixel rows do not depend on each other: every strip of rows is painted with all the cells
// that reach into it, in their order, so strips painted side by side give the picture one
// pass gives. Large pictures are split between the processors; small ones are not worth a
// thread.
class RowStrips {
public:
    RowStrips(int height, std::size_t cells) : m_height(height), m_workers(WorkerCount()) {
        // Two strips per worker even out strips the surface covers little of; more would
        // set up the cells on their edges once more for each.
        m_count = m_workers == 1 || height < 64 || cells < 4096
                      ? 1
                      : std::min(height / 16, 2 * m_workers);
    }

    int count() const { return m_count; }
    int From(int strip) const { return m_height * strip / m_count; }
    int To(int strip) const { return From(strip + 1); }

    // The strips whose rows From .. To (the row below a strip counted with it, to be
    // generous) meet the rows lo .. hi, as first .. last; none when first > last.
    void Meeting(double lo, double hi, int& first, int& last) const {
        const double guess = std::clamp(lo * m_count / std::max(m_height, 1), -1.0, 1.0 * m_count);
        first = std::max(0, static_cast<int>(guess) - 1);
        while (first < m_count && To(first) < lo) ++first;
        last = first;
        while (last < m_count && From(last) <= hi) ++last;
        --last;
    }

    void Paint(const std::function<void(int)>& paint) const {
        if (m_count == 1) {
            paint(0);
            return;
        }
        RunOnWorkers(m_count, paint);
    }

private:
    int m_height;
    int m_workers;
    int m_count = 1;
};

}  // namespace

RasterImage::RasterImage(int width, int height, std::int32_t colorref) {
    Reset(width, height, colorref);
}

void RasterImage::Reset(int width, int height, std::int32_t colorref) {
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    // One row is filled pixel by pixel, the others are copies of it. The storage is kept, so
    // a picture drawn again and again costs no allocation.
    const std::size_t row = static_cast<std::size_t>(m_width) * 3;
    m_rgb.resize(row * static_cast<std::size_t>(m_height));
    if (m_rgb.empty()) return;
    for (int x = 0; x < m_width; ++x) Put(x, 0, colorref);
    for (std::size_t k = row; k < m_rgb.size(); k += row)
        std::copy_n(m_rgb.begin(), row, m_rgb.begin() + static_cast<std::ptrdiff_t>(k));
}

void RasterImage::Line(PointD a, PointD b, std::int32_t colorref) {
    LineInRows(a, b, colorref, 0, m_height);
}

void RasterImage::LineInRows(PointD a, PointD b, std::int32_t colorref, int rowFrom, int rowTo) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    // Each pixel lies within rounding of the segment, so a segment a pixel inside the rows and
    // columns needs no check per pixel, and its coordinates, never negative, round down by
    // truncation. (Ends that are not finite numbers fail these tests.)
    const double top = rowFrom + 1, bottom = rowTo - 1, right = m_width - 1;
    if (a.y >= top && b.y >= top && a.y < bottom && b.y < bottom && a.x >= 1 && b.x >= 1 &&
        a.x < right && b.x < right) {
        const int steps = CeilToInt(std::max(std::abs(dx), std::abs(dy)));
        const auto put = [&](double t) {
            Store(PixelAt(static_cast<int>(a.x + t * dx), static_cast<int>(a.y + t * dy)),
                  colorref);
        };
        if (steps < kStepTableSize) {
            // Short lines (a mesh has hundreds of thousands) take their fractions s / steps
            // from a table: the same numbers without a division per pixel.
            const double* fractions = StepFractions(steps);
            for (int s = 0; s <= steps; ++s) put(fractions[s]);
        } else {
            for (int s = 0; s <= steps; ++s) put(static_cast<double>(s) / steps);
        }
        return;
    }
    if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y))
        return;
    const double longer = std::max(std::abs(dx), std::abs(dy));
    if (longer > 4 * (m_width + m_height) + 16)
        return;  // far off the picture: nothing sensible to draw
    const int steps = CeilToInt(longer);
    const double* fractions = steps < kStepTableSize ? StepFractions(steps) : nullptr;
    for (int s = 0; s <= steps; ++s) {
        const double t = fractions ? fractions[s] : static_cast<double>(s) / steps;
        const int y = PixelOf(a.y + t * dy);
        if (y >= rowFrom && y < rowTo) Put(PixelOf(a.x + t * dx), y, colorref);
    }
}

RasterImage RasterizePlan(const ChartModel& model, const PlanTransform& transform,
                          const PixelRect& box) {
    RasterImage image;
    RasterizePlan(model, transform, box, image);
    return image;
}

void RasterizePlan(const ChartModel& model, const PlanTransform& transform, const PixelRect& box,
                   RasterImage& image) {
    image.Reset(box.width, box.height, model.Colours().plotArea);
    const ConstGridDataPtr& data = model.Data();
    if (!data || box.empty()) return;
    const GridData& d = *data;
    const std::vector<double> levels = model.Levels();
    const std::vector<std::int32_t> colours = BandColours(model);

    std::vector<CellSpan> columns(static_cast<std::size_t>(box.width));
    for (int px = 0; px < box.width; ++px)
        columns[static_cast<std::size_t>(px)] =
            SpanOf(d.xs(), transform.ToData(box.left + px + 0.5, box.top).x);
    std::vector<CellSpan> rows(static_cast<std::size_t>(box.height));
    for (int py = 0; py < box.height; ++py)
        rows[static_cast<std::size_t>(py)] =
            SpanOf(d.ys(), transform.ToData(box.left, box.top + py + 0.5).y);

    const bool lines = levels.size() <= kMaxLevelsWithLines;
    std::vector<int> bands(lines ? columns.size() * rows.size() : 0, -1);
    for (int py = 0; py < box.height; ++py) {
        const CellSpan row = rows[static_cast<std::size_t>(py)];
        if (row.index < 0) continue;
        const int j = row.index;
        std::uint8_t* line = image.PixelAt(0, py);
        // Neighbouring pixels share their cell: its corners and bands are looked up once.
        int cellOf = -1;
        double z00 = 0, z10 = 0, z11 = 0, z01 = 0;
        bool hole = false;
        BandRange cellBands{levels.begin(), levels.end()};
        for (int px = 0; px < box.width; ++px) {
            const CellSpan column = columns[static_cast<std::size_t>(px)];
            if (column.index < 0) continue;
            const int i = column.index;
            if (i != cellOf) {
                cellOf = i;
                z00 = d.value(i, j), z10 = d.value(i + 1, j);
                z11 = d.value(i + 1, j + 1), z01 = d.value(i, j + 1);
                hole = d.isHole(z00) || d.isHole(z10) || d.isHole(z11) || d.isHole(z01);
                if (!hole) cellBands = BandsOfCell(levels, z00, z10, z11, z01);
            }
            if (hole) continue;
            const double u = column.t, v = row.t;
            // The cell's two triangles, split along the diagonal from (i, j) to (i+1, j+1).
            const double value = u >= v ? z00 + u * (z10 - z00) + v * (z11 - z10)
                                        : z00 + v * (z01 - z00) + u * (z11 - z01);
            const int band =
                static_cast<int>(cellBands.first - levels.begin()) +
                static_cast<int>(std::upper_bound(cellBands.first, cellBands.last, value) -
                                 cellBands.first);
            RasterImage::Store(line + 3 * px, colours[static_cast<std::size_t>(band)]);
            if (lines)
                bands[static_cast<std::size_t>(py) * columns.size() +
                      static_cast<std::size_t>(px)] = band;
        }
    }
    if (lines) {
        // A contour line runs where a pixel's band differs from its right or lower neighbour's.
        const auto w = static_cast<std::size_t>(box.width);
        for (int py = 0; py + 1 < box.height; ++py) {
            for (int px = 0; px + 1 < box.width; ++px) {
                const std::size_t k =
                    static_cast<std::size_t>(py) * w + static_cast<std::size_t>(px);
                const int band = bands[k];
                if (band < 0) continue;
                const int right = bands[k + 1], below = bands[k + w];
                if ((right >= 0 && right != band) || (below >= 0 && below != band))
                    image.Put(px, py, kContourLine);
            }
        }
    }
}

RasterImage RasterizeSurface(const ChartModel& model, const SurfaceProjection& projection,
                             const PixelRect& plot) {
    RasterImage image;
    RasterizeSurface(model, projection, plot, image);
    return image;
}

void RasterizeSurface(const ChartModel& model, const SurfaceProjection& projection,
                      const PixelRect& plot, RasterImage& image) {
    image.Reset(plot.width, plot.height, model.Colours().plotArea);
    const ConstGridDataPtr& data = model.Data();
    if (!data || plot.empty()) return;
    const auto local = [&plot](PointD p) { return PointD{p.x - plot.left, p.y - plot.top}; };

    const auto box = projection.BoxCorners();
    for (int k = 0; k < 4; ++k) image.Line(local(box[k]), local(box[(k + 1) % 4]), kMeshLine);

    const std::vector<double> levels = model.Levels();
    const std::vector<std::int32_t> colours = BandColours(model);
    // The storage is kept from one picture to the next. Plain references to it, as the
    // strip workers run on other threads, where the name would mean their own copy.
    thread_local SurfaceScratch kept;
    SurfaceMesh& surface = kept.surface;
    std::vector<Vertex>& nodes = kept.nodes;
    BuildSurfaceMesh(model, projection, model.DrawStride(), surface);
    const std::vector<std::uint32_t>& cells = surface.backToFront;
    const std::size_t w = surface.columns();
    // Each node once as the triangles take it: in the picture's pixels, with its band.
    // Large grids are split between the processors; a node's band does not depend on the
    // neighbour it is walked to from.
    const std::size_t count = surface.values.size();
    nodes.resize(count);
    const std::size_t nodeParts = count < 16384 ? 1 : 2 * static_cast<std::size_t>(WorkerCount());
    RunOnWorkers(static_cast<int>(nodeParts), [&](int part) {
        const std::size_t to = count * static_cast<std::size_t>(part + 1) / nodeParts;
        int band = 0;
        for (std::size_t k = count * static_cast<std::size_t>(part) / nodeParts; k < to; ++k) {
            if (surface.holes[k]) continue;
            band = CountAtOrBelow(levels, surface.values[k], band);
            const PointD p = local(surface.pixels[k]);
            nodes[k] = {p.x, p.y, surface.values[k], band};
        }
    });
    double spread = 0;
    for (const std::uint32_t cell : cells) {
        const PointD& p = surface.pixels[cell];
        const PointD& q = surface.pixels[cell + w + 1];
        spread += std::abs(q.x - p.x) + std::abs(q.y - p.y);
    }
    const bool mesh = !model.Draft() && !cells.empty() && spread / cells.size() >= kMinMeshCell;

    // Each strip gets the cells whose rows, outline included (a line's pixels stay within a
    // row of its ends), reach into it, so it never passes over the others.
    const RowStrips strips(image.height(), cells.size());
    std::vector<std::pair<int, int>>& reach = kept.reach;
    reach.resize(cells.size());
    const std::size_t cellParts =
        strips.count() == 1 ? 1 : 2 * static_cast<std::size_t>(WorkerCount());
    RunOnWorkers(static_cast<int>(cellParts), [&](int part) {
        const std::size_t to = cells.size() * static_cast<std::size_t>(part + 1) / cellParts;
        for (std::size_t c = cells.size() * static_cast<std::size_t>(part) / cellParts; c < to;
             ++c) {
            const std::size_t at = cells[c];
            double lo = surface.pixels[at].y, hi = lo;
            for (const std::size_t k : {at + w, at + w + 1, at + 1}) {
                lo = std::min(lo, surface.pixels[k].y);
                hi = std::max(hi, surface.pixels[k].y);
            }
            // Widened by a row and a half (the rows its pixels round to, and some); a corner
            // that is not a number keeps the cell in every strip.
            lo = std::isnan(lo) ? -1e30 : std::clamp(lo - plot.top - 1.5, -1e30, 1e30);
            hi = std::isnan(hi) ? 1e30 : std::clamp(hi - plot.top + 1.5, -1e30, 1e30);
            strips.Meeting(lo, hi, reach[c].first, reach[c].second);
        }
    });
    std::vector<std::vector<std::uint32_t>>& stripCells = kept.stripCells;
    stripCells.resize(static_cast<std::size_t>(strips.count()));

    const auto paintStrip = [&](int strip) {
        const int rowFrom = strips.From(strip), rowTo = strips.To(strip);
        // The strip's cells, in painting order, gathered by the thread that paints them.
        std::vector<std::uint32_t>& list = stripCells[static_cast<std::size_t>(strip)];
        list.clear();
        for (std::size_t c = 0; c < cells.size(); ++c)
            if (reach[c].first <= strip && strip <= reach[c].second) list.push_back(cells[c]);
        for (const std::uint32_t cell : list) {
            const Vertex v[4] = {nodes[cell], nodes[cell + w], nodes[cell + w + 1],
                                 nodes[cell + 1]};
            if (!FillCell(image, v, levels, colours, rowFrom, rowTo)) {
                FillTriangle(image, v[0], v[1], v[2], levels, colours, rowFrom, rowTo);
                FillTriangle(image, v[0], v[2], v[3], levels, colours, rowFrom, rowTo);
            }
            if (mesh)
                for (int k = 0; k < 4; ++k)
                    image.LineInRows({v[k].x, v[k].y}, {v[(k + 1) % 4].x, v[(k + 1) % 4].y},
                                     kMeshLine, rowFrom, rowTo);
        }
    };
    strips.Paint(paintStrip);
}

}  // namespace tarvex::chart
