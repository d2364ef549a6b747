/*
 * Stores the thinned points sparsely: m_cellRecord maps a grid index to a record in m_cells, or to
 * -1 where no point fell. The links kept in a cell are grid indices, so following one goes through
 * CellAt again. BuildLineTable gives each line found in the cells a slot, and the vectors of ids,
 * corrections, counts and directions run parallel by that slot. Iterate then alternates
 * ClassifyLines, which counts extremes and books the step, with ApplyStep, which moves the cell
 * values. A non-zero m_state means there is no usable grid, and the calculation steps refuse to
 * run.
 */
#include "processing/destripe/destripe.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "platform/c_locale.h"

namespace tarvex {

// Sums the two differences in integers and moves an axis when its sum passes n. The test is a
// strict >, so nothing moves in the first round and the origin comes out twice. From (0,0) to
// (3,1), n is 3 and the points are (0,0), (0,0), (1,0), (2,0), (3,1).
std::vector<std::pair<int, int>> RasterLine(int x0, int y0, int x1, int y1) {
    const int adx = std::abs(x1 - x0), ady = std::abs(y1 - y0);
    const int n = std::max(adx, ady);
    const int sx = x1 > x0 ? 1 : -1, sy = y1 > y0 ? 1 : -1;
    std::vector<std::pair<int, int>> points;
    points.reserve(static_cast<std::size_t>(n) + 2);
    int x = x0, y = y0, ex = 0, ey = 0;
    for (int k = 0; k < n + 2; ++k) {
        points.emplace_back(x, y);
        ex += adx;
        ey += ady;
        // On the longer axis the sum is n after the first round and 2n in every later one, so that
        // axis moves by one each time; the shorter axis waits until its own sum passes n.
        if (ex > n) {
            x += sx;
            ex -= n;
        }
        if (ey > n) {
            y += sy;
            ey -= n;
        }
    }
    return points;
}

void CDestripe::FreeGrid() {
    m_state = 1;
    m_nx = m_ny = 0;
    m_cellRecord.clear();
    // clear() alone keeps the capacity, and at the limit of 400 million cells the index takes 1.6
    // GB with 4-byte ints.
    m_cellRecord.shrink_to_fit();
    m_cells.clear();
    m_cells.shrink_to_fit();
    m_lineIds.clear();
    m_slotOfLine.clear();
    m_corrections.clear();
    m_stats.clear();
    m_directions.clear();
}

int CDestripe::SetGrid(double x1, double y1, double x2, double y2, double dx, double dy) {
    m_xmin = std::min(x1, x2);
    m_xmax = std::max(x1, x2);
    m_ymin = std::min(y1, y2);
    m_ymax = std::max(y1, y2);
    // The cell counts are checked in floating point before any cast: a zero or tiny cell
    // size would otherwise divide by zero or overflow the int cell index.
    const bool sizesUsable = std::isfinite(dx) && std::isfinite(dy) && dx > 0 && dy > 0 &&
                             std::isfinite(m_xmax - m_xmin) && std::isfinite(m_ymax - m_ymin);
    // The added 1 gives points on the upper edge a cell: a width of 10 with dx 2.5 makes 5
    // columns, and x = xmax yields 4.0, which is column 4.
    const double nxd = sizesUsable ? std::floor((m_xmax - m_xmin) / dx) + 1.0 : 0.0;
    const double nyd = sizesUsable ? std::floor((m_ymax - m_ymin) / dy) + 1.0 : 0.0;
    // One row or one column is accepted; only a grid of 1 by 1 is refused, since no cell there
    // could have a neighbour. Past this test both counts and their product fit an int.
    if (!sizesUsable || (nxd <= 1.0 && nyd <= 1.0) || nxd * nyd > kMaxCells) {
        FreeGrid();
        return 0;
    }
    const int cells = AllocGrid(static_cast<int>(nxd), static_cast<int>(nyd));
    if (cells > 0) {
        m_dx = dx;
        m_dy = dy;
    }
    return cells;
}

int CDestripe::AllocGrid(int nx, int ny) {
    FreeGrid();
    // The product is taken in double because an int product could overflow before it is compared.
    if (nx <= 0 || ny <= 0 || static_cast<double>(nx) * ny > kMaxCells) return 0;
    try {
        m_cellRecord.assign(static_cast<std::size_t>(nx) * static_cast<std::size_t>(ny), -1);
    } catch (const std::bad_alloc&) {
        FreeGrid();
        return 0;
    }
    m_nx = nx;
    m_ny = ny;
    // Set last, so the grid counts as usable only once its index and dimensions are in place.
    m_state = 0;
    return nx * ny;
}

// The index must lie in the grid; it is not checked here. The pointer goes into m_cells, so a
// later AddPoint that stores a new cell can invalidate it.
CDestripe::Cell* CDestripe::CellAt(int index) {
    const int record = m_cellRecord[static_cast<std::size_t>(index)];
    return record < 0 ? nullptr : &m_cells[static_cast<std::size_t>(record)];
}

const CDestripe::Cell* CDestripe::CellAt(int index) const {
    const int record = m_cellRecord[static_cast<std::size_t>(index)];
    return record < 0 ? nullptr : &m_cells[static_cast<std::size_t>(record)];
}

int CDestripe::CellIndex(double x, double y, double* cornerX, double* cornerY) const {
    if (m_state) return -1;
    const double tx = (x - m_xmin) / m_dx, ty = (y - m_ymin) / m_dy;
    // Truncation toward zero: anything above -1 lands in the first column or row.
    if (!(tx > -1.0 && tx < m_nx && ty > -1.0 && ty < m_ny)) return -1;
    // The test above also turns away NaN, as every comparison with it is false, so both casts are
    // in range. With tx = 2.7 and ty = 1.2 on a grid 10 cells wide the index is 2 + 1 * 10 = 12.
    const int ix = static_cast<int>(tx), iy = static_cast<int>(ty);
    if (cornerX) *cornerX = m_xmin + ix * m_dx;
    if (cornerY) *cornerY = m_ymin + iy * m_dy;
    return ix + iy * m_nx;
}

int CDestripe::CellPosition(int cell, int* ix, int* iy) const {
    if (m_state || cell < 0 || cell >= m_nx * m_ny) return -1;
    if (ix) *ix = cell % m_nx;
    if (iy) *iy = cell / m_nx;
    return 1;
}

// The cell takes over value and line together, so a nearer point of another line also changes the
// cell's owner. A return of -1 means either a point outside the grid or a lost grid; state() tells
// them apart.
int CDestripe::AddPoint(double x, double y, double value, int lineId) {
    double cx = 0, cy = 0;
    const int index = CellIndex(x, y, &cx, &cy);
    if (index < 0) return -1;
    const double distance = std::hypot(x - cx, y - cy);
    if (Cell* cell = CellAt(index)) {
        if (distance < cell->distance) {
            cell->distance = distance;
            cell->value = value;
            cell->lineId = lineId;
        }
        return 0;
    }
    try {
        Cell cell;
        cell.distance = distance;
        cell.value = value;
        cell.lineId = lineId;
        m_cells.push_back(cell);
    } catch (const std::bad_alloc&) {
        FreeGrid();
        return -1;
    }
    // Entered only after the record is stored, so the index never points at a record that does not
    // exist.
    m_cellRecord[static_cast<std::size_t>(index)] = static_cast<int>(m_cells.size()) - 1;
    return 0;
}

// Needs the grid dimensions, so it follows SetGrid. The offsets are counted in cells, which makes
// the azimuth a true map direction when cells are square. Azimuth 90 gives a forward ray along +x
// and a backward ray along -x.
int CDestripe::MakeLinkRays(double azimuthDegrees) {
    if (m_state) return -1;
    // Longer than the grid's diagonal, so a ray can reach across from any cell.
    const double length =
        std::sqrt(static_cast<double>(m_nx) * m_nx + static_cast<double>(m_ny) * m_ny) + 1.0;
    const double a = azimuthDegrees * M_PI / 180.0;
    const double b = a + M_PI;
    m_forwardRay = RasterLine(0, 0, static_cast<int>(std::sin(a) * length),
                              static_cast<int>(std::cos(a) * length));
    m_backwardRay = RasterLine(0, 0, static_cast<int>(std::sin(b) * length),
                               static_cast<int>(std::cos(b) * length));
    return 0;
}

// Looks for the first occupied cell along one ray and fills the link at both ends, each only if it
// is still free. Links therefore need not be mutual: when two cells find the same neighbour, both
// may point to it while it points back to the first.
void CDestripe::WalkRay(int cell, int ix, int iy, bool forward) {
    const auto& ray = forward ? m_forwardRay : m_backwardRay;
    for (const auto& [ox, oy] : ray) {
        const int tx = ix + ox, ty = iy + oy;
        // Each axis of a ray moves in one direction only, so once outside the grid it cannot come
        // back in.
        if (tx < 0 || tx >= m_nx || ty < 0 || ty >= m_ny) return;
        // Skips the origin, which the ray holds twice; otherwise the cell would link to itself.
        if (ox == 0 && oy == 0) continue;
        const int target = tx + ty * m_nx;
        Cell* other = CellAt(target);
        if (!other) continue;
        Cell* self = CellAt(cell);
        // A link once set is kept: the first cell in scan order to claim a neighbour wins.
        int& mine = forward ? self->forward : self->backward;
        int& theirs = forward ? other->backward : other->forward;
        if (mine < 0) mine = target;
        if (theirs < 0) theirs = cell;
        return;
    }
}

int CDestripe::Link() {
    if (m_state) return -1;
    for (int iy = 0; iy < m_ny; ++iy) {
        for (int ix = 0; ix < m_nx; ++ix) {
            const int cell = ix + iy * m_nx;
            if (!CellAt(cell)) continue;
            WalkRay(cell, ix, iy, true);
            WalkRay(cell, ix, iy, false);
        }
        // Asked after each row with that row's share, so 50 rows report 0, 2, up to 98. A cancel
        // leaves the cells in memory but sets the state, which is what a caller should test, as
        // the answer could equal a row count.
        if (const int answer = OnLinkProgress(static_cast<int>(100LL * iy / m_ny))) {
            m_state = 1;
            return answer;
        }
    }
    return m_ny;
}

int CDestripe::BuildLineTable() {
    if (m_state) return -1;
    m_lineIds.clear();
    m_slotOfLine.clear();
    for (int index : m_cellRecord) {
        if (index < 0) continue;
        Cell& cell = m_cells[static_cast<std::size_t>(index)];
        auto [it, added] = m_slotOfLine.emplace(cell.lineId, static_cast<int>(m_lineIds.size()));
        if (added) m_lineIds.push_back(cell.lineId);
        cell.lineSlot = it->second;
    }
    m_corrections.assign(m_lineIds.size(), 0.0);
    m_stats.assign(m_lineIds.size(), LineStats{});
    m_directions.assign(m_lineIds.size(), 0);
    return 1;
}

namespace {

// -1 below both neighbours, +1 above both, 0 between; 2 = not counted.
int ClassifyTriple(double forward, double own, double backward) {
    if (forward == CDestripe::kBlank || own == CDestripe::kBlank) return 0;
    if (backward == CDestripe::kBlank) return 2;
    // Both comparisons are strict: 5 between 3 and 4 is a maximum, but 5 between 5 and 4 is
    // neutral.
    if (own > forward && own > backward) return 1;
    if (own < forward && own < backward) return -1;
    return 0;
}

}  // namespace

float CDestripe::LineDisbalance(const LineStats& s) const {
    // A line without extremes counts as balanced, which also avoids dividing by zero. Neutral
    // points stay out of the ratio: 3 minima and 1 maximum give 2 / 4 = 0.5.
    if (s.minima + s.maxima == 0) return 0.0f;
    return std::fabs(static_cast<float>(s.minima - s.maxima) /
                     static_cast<float>(s.minima + s.maxima));
}

// Besides counting, this books the step into m_corrections, so each call needs a matching
// ApplyStep to keep cell values and corrections in agreement. In a fresh object m_step is zero,
// and a call before Iterate only counts.
int CDestripe::ClassifyLines() {
    if (m_state || m_stats.size() != m_lineIds.size()) return -1;
    std::fill(m_stats.begin(), m_stats.end(), LineStats{});
    m_maxCorrection = m_maxDisbalance = m_avgDisbalance = 0.0;
    for (const Cell& cell : m_cells) {
        // Cells lacking a neighbour on either side have no vote, yet ApplyStep moves them with
        // their line.
        if (cell.forward < 0 || cell.backward < 0) continue;
        const int kind =
            ClassifyTriple(CellAt(cell.forward)->value, cell.value, CellAt(cell.backward)->value);
        LineStats& s = m_stats[static_cast<std::size_t>(cell.lineSlot)];
        if (kind == -1)
            ++s.minima;
        else if (kind == 0)
            ++s.neutral;
        else if (kind == 1)
            ++s.maxima;
    }
    double disbalanceSum = 0.0;
    for (std::size_t i = 0; i < m_lineIds.size(); ++i) {
        const LineStats& s = m_stats[i];
        m_directions[i] = 0;
        if (s.minima != s.maxima) {
            m_directions[i] = s.minima < s.maxima ? 1 : -1;
            // With step 0.5, a line of 2 minima and 5 maxima gets direction 1 and its correction
            // falls from 0 to -0.5.
            m_corrections[i] -= m_directions[i] * m_step;
            m_maxCorrection = std::max(m_maxCorrection, std::fabs(m_corrections[i]));
        }
        const double disbalance = LineDisbalance(s);
        m_maxDisbalance = std::max(m_maxDisbalance, disbalance);
        disbalanceSum += disbalance;
    }
    // The average runs over all lines in the table, including those without any extremes, which
    // add 0.
    if (!m_lineIds.empty()) m_avgDisbalance = disbalanceSum / static_cast<double>(m_lineIds.size());
    return 1;
}

int CDestripe::ApplyStep() {
    if (m_state || m_directions.size() != m_lineIds.size()) return -1;
    // Values equal to kBlank stay blank: at that size a step of ordinary magnitude is lost in
    // rounding.
    for (Cell& cell : m_cells)
        cell.value -= m_directions[static_cast<std::size_t>(cell.lineSlot)] * m_step;
    return 1;
}

int CDestripe::Iterate(int maxIterations, double step) {
    if (m_state) return -1;
    m_maxIterations = maxIterations;
    m_step = step;
    for (int i = 0; i < maxIterations; ++i) {
        // The counts are taken before the step, so after the loop the statistics describe the
        // values ahead of the last step while the corrections include it.
        ClassifyLines();
        ApplyStep();
        const int stop = OnIterate(i, maxIterations, m_maxCorrection, m_maxDisbalance * 100.0,
                                   m_avgDisbalance * 100.0);
        // Tested after the step, so the step that passes the limit stays applied.
        if (stop || m_maxCorrection > m_maxChange) break;
    }
    return 1;
}

double CDestripe::GetLineCorrection(int lineId) const {
    const auto it = m_slotOfLine.find(lineId);
    // A line whose points all lost their cells to nearer ones has no slot and gets 0.
    if (it == m_slotOfLine.end() || m_corrections.empty()) return 0.0;
    return m_corrections[static_cast<std::size_t>(it->second)];
}

bool CDestripe::Neighbours(int cell, int* forward, int* backward) const {
    if (m_state || cell < 0 || cell >= m_nx * m_ny) return false;
    const Cell* c = CellAt(cell);
    if (!c) return false;
    if (forward) *forward = c->forward;
    if (backward) *backward = c->backward;
    return true;
}

namespace {

template <typename... Args>
void AppendFormatted(std::string& out, const char* format, Args... args) {
    char buffer[256];
    const int n = std::snprintf(buffer, sizeof buffer, format, args...);
    // snprintf returns the length it needed, not what it wrote: a text of 300 characters is cut to
    // the 255 that fit.
    if (n > 0) out.append(buffer, static_cast<std::size_t>(std::min<int>(n, sizeof buffer - 1)));
}

}  // namespace

std::string CDestripe::Statistics(const char* lineEnd) const {
    std::string out;
    if (m_state || m_stats.size() != m_lineIds.size()) return out;
    CLocaleScope cLocale;
    for (std::size_t i = 0; i < m_lineIds.size(); ++i) {
        const LineStats& s = m_stats[i];
        // Rows follow slot order: a number from 1, the line id, the counts, the disbalance as a
        // fraction of 1, and the correction.
        AppendFormatted(out, "%d  %d    %d %d %d %f %lf", static_cast<int>(i) + 1, m_lineIds[i],
                        s.minima, s.neutral, s.maxima, static_cast<double>(LineDisbalance(s)),
                        m_corrections[i]);
        out += lineEnd;
    }
    return out;
}

std::string CDestripe::DumpCells() const {
    std::string out;
    if (m_state) return out;
    CLocaleScope cLocale;
    // Goes by grid index rather than through m_cells, whose order is that in which cells were
    // first filled.
    for (int index = 0; index < m_nx * m_ny; ++index) {
        const Cell* c = CellAt(index);
        if (!c) continue;
        AppendFormatted(out, "%d %d    %d %d  %d  %lf %lf\n", index % m_nx, index / m_nx,
                        c->forward, c->backward, c->lineId, c->distance, c->value);
    }
    return out;
}

std::string CDestripe::DumpRays() const {
    std::string out;
    for (const auto* ray : {&m_forwardRay, &m_backwardRay})
        for (const auto& [x, y] : *ray) AppendFormatted(out, "%d %d\n", x, y);
    return out;
}

std::string CDestripe::DumpLinks() const {
    std::string out;
    if (m_state) return out;
    for (int index = 0; index < m_nx * m_ny; ++index) {
        const Cell* c = CellAt(index);
        if (!c) continue;
        // Each link is a pair of end points closed by an empty line; a mutual link appears twice,
        // once from each end.
        for (int other : {c->forward, c->backward}) {
            if (other < 0) continue;
            AppendFormatted(out, "%d %d\n%d %d\n\n", index % m_nx, index / m_nx, other % m_nx,
                            other / m_nx);
        }
    }
    return out;
}

// By default nothing stops the iterations or the linking.
int CDestripe::OnIterate(int, int, double, double, double) { return 0; }
int CDestripe::OnLinkProgress(int) { return 0; }

}  // namespace tarvex
