/*
 * Sorts samples into cells centred on the nodes and keeps the nearest one per node, then fills
 * gaps between kept values. Start must come first, once the cell sizes are set, because it sizes
 * the tables and the squared distances that Place compares; Finish interpolates and drops those
 * distances, so another gridding begins with Start again.
 */
#include "views/plots/grid/node_placement.h"

#include <climits>
#include <cmath>
#include <new>

#include "model/numeric/printf_text.h"
#include "platform/message_box.h"

namespace tarvex {

int NodeIndexOf(double offset, double cell) {
    const double q = offset / cell + 0.5;
    // Far outside any grid (or not a number): no node, without converting out of range.
    if (!(q > -1e9 && q < 1e9)) return q > 0 ? INT_MAX : INT_MIN;
    // Floor, unlike a cast, sends negatives down: with a cell of 10, offset -5 gives 0 but -6
    // gives -1, outside the grid.
    return static_cast<int>(std::floor(q));
}

bool NodePlacer::Start() {
    GridNodes& n = m_nodes;
    // Squared, like d2; a sample in its cell is at most half a diagonal away, so the first
    // accepted one beats this start value.
    const double diagonal = n.cellX * n.cellX + n.cellY * n.cellY;
    try {
        m_distance.assign(static_cast<std::size_t>(n.nx) * n.ny, diagonal);
    } catch (const std::bad_alloc&) {
        m_distance.clear();
        ShowMessage("CANNOT ALLOCATE MEMORY FOR DISTANCE CHECK");
        return false;
    }
    n.Reset();
    return true;
}

void NodePlacer::Place(const GridSample& s) {
    GridNodes& n = m_nodes;
    const int i = NodeIndexOf(s.x - n.x0, n.cellX);
    const int j = NodeIndexOf(s.y - n.y0, n.cellY);
    if (!n.Inside(i, j)) return;
    const int k = n.Index(i, j);
    if (s.reading >= 0 && s.accepted) ++n.gridded;
    const double dx = s.x - n.X(i), dy = s.y - n.Y(j);
    const double d2 = dx * dx + dy * dy;
    if (d2 < m_distance[k]) {
        n.position[k] = s.position;
        n.reading[k] = s.reading;
        // A sample without an accepted value leaves the distance as it was, so a farther valued
        // one can still take the node.
        if (s.reading >= 0 && s.accepted) {
            n.value[k] = s.value;
            m_distance[k] = d2;
        }
    }
    if (s.reading >= 0 && s.userFlag >= 0)
        n.labels.push_back({i, j, PrintfText("%d", s.userFlag + 1)});
}

void NodePlacer::Finish() {
    FillGaps(m_nodes);
    m_distance = std::vector<double>();
}

namespace {

// One line of nodes, `count` long, node t at first + t * stride.
void FillLine(GridNodes& n, int first, int stride, int count) {
    int t = 0;
    while (t < count && n.value[first + t * stride] >= kGridBlank) ++t;  // leading holes
    while (t < count) {
        if (n.value[first + t * stride] < kGridBlank) {
            ++t;
            continue;
        }
        int end = t;
        while (end < count && n.value[first + end * stride] >= kGridBlank) ++end;
        if (end == count) return;  // trailing holes
        const int before = first + (t - 1) * stride, after = first + end * stride;
        const int run = end - t;
        const double a = n.value[before], b = n.value[after];
        for (int u = 0; u < run; ++u) {
            const int k = first + (t + u) * stride;
            // Between 10 and 40 a run of two becomes 20 and 30.
            n.value[k] = a + (u + 1) * (b - a) / (run + 1);
            const int from = u <= run / 2 ? before : after;
            n.position[k] = n.position[from];
            n.reading[k] = n.reading[from];
        }
        t = end;
    }
}

}  // namespace

void FillGaps(GridNodes& n) {
    if (!n.HasNodes()) return;
    // Columns go first, so the rows then interpolate from filled nodes too.
    for (int i = 0; i < n.nx; ++i) FillLine(n, n.Index(i, 0), 1, n.ny);
    for (int j = 0; j < n.ny; ++j) FillLine(n, n.Index(0, j), n.ny, n.nx);
}

}  // namespace tarvex
