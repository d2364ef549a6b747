/*
 * Turns scattered resistivity points into a regular node grid. The kind picks a horizontal and a
 * vertical coordinate for each point; the points are then thined by cell, triangulated and
 * interpolated, and the nodes are stored with section rows turned upside down. The kept points
 * also leave their reading and position indices on their nodes, and these are spread over the gaps
 * between. Each return from the build first frees the document's point buffers, so a new exit has
 * to do the same.
 */
#include "export/resistivity/pseudosection.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "export/resistivity/average_line_direction.h"
#include "export/resistivity/resv_line_data.h"
#include "model/document/survey_doc.h"
#include "model/numeric/printf_text.h"
#include "model/numeric/statistics.h"
#include "platform/message_box.h"
#include "positioning/paths/polyline_path.h"
#include "processing/scattered_points.h"
#include "processing/triangle_grid.h"

namespace tarvex {
namespace {

// The buffers returned by BlockReducePoints and GridByTriangulation are released with free; the
// default deleter of unique_ptr would use delete.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};

double Mean(const std::vector<double>& v, int n) {
    double sum = 0.0, mean = 0.0;
    SumAndMean(v.data(), n, &sum, &mean);
    return mean;
}

// Fills the run of empty nodes between two filled ones at steps p < q of a column or row.
void FillBetween(std::vector<int>& reading, std::vector<int>& position, int p, int q, auto node) {
    // The node at m and those after it copy from q, those before it from p. With p = 2 and q = 7,
    // m is 4: step 3 copies step 2, and steps 4 to 6 copy step 7.
    const int m = (p + q) / 2;
    for (int k = p + 1; k < q; ++k) {
        const int from = node(k < m ? p : q);
        reading[node(k)] = reading[from];
        position[node(k)] = position[from];
    }
}

// Only gaps with a filled node at both ends are closed; empty nodes before the first filled one or
// after the last keep -1. Filling writes only to steps already passed, so it can't be mistaken for
// a later filled node. Emptiness is judged by the reading index alone.
void FillAlong(std::vector<int>& reading, std::vector<int>& position, int steps, auto node) {
    int previous = -1;
    for (int k = 0; k < steps; ++k) {
        if (reading[node(k)] == -1) continue;
        if (previous >= 0 && k > previous + 1) FillBetween(reading, position, previous, k, node);
        previous = k;
    }
}

}  // namespace

void FillNodeIndices(int nx, int ny, std::vector<int>& readingIndex,
                     std::vector<int>& positionIndex) {
    for (int i = 0; i < nx; ++i)
        FillAlong(readingIndex, positionIndex, ny, [&](int row) { return i + row * nx; });
    // The row pass also bridges from nodes the column pass has just filled, so swapping the two
    // loops would give other indices.
    for (int row = 0; row < ny; ++row)
        FillAlong(readingIndex, positionIndex, nx, [&](int i) { return i + row * nx; });
}

int BuildPseudosection(SurveyDoc& doc, int nx, int ny, const CPolylinePath* path,
                       TPseudosectionGrid& grid) {
    const int n = doc.m_nResvPoints;
    // The buffers may be longer than the point count but not shorter, because the code below reads
    // the first n entries of each.
    auto enough = [n](const auto& v) { return static_cast<int>(v.size()) >= n; };
    if (n <= 0 || !enough(doc.m_pResvX) || !enough(doc.m_pResvY) || !enough(doc.m_pResvNFactor) ||
        !enough(doc.m_pResvRho) || !enough(doc.m_pResvReadingIndex) ||
        !enough(doc.m_pResvPositionIndex)) {
        FreeResvPoints(doc);
        return 0;
    }
    // The lists move before the later checks, so the grid holds them even when one of those fails.
    // Assigning empty vectors afterwards is needed because a moved-from vector has no guaranteed
    // contents.
    grid.lineNotes = std::move(doc.m_pResvLineList);
    grid.receivers = std::move(doc.m_pResvReceiverList);
    doc.m_pResvLineList = {};
    doc.m_pResvReceiverList = {};
    // The line list is stored as its count followed by the note indices.
    if (!grid.lineNotes.empty()) grid.lineNotes.erase(grid.lineNotes.begin());

    std::vector<double> h, v;
    const std::vector<double>& X = doc.m_pResvX;
    const std::vector<double>& Y = doc.m_pResvY;
    const std::vector<double>& N = doc.m_pResvNFactor;
    grid.table.clear();
    switch (doc.m_iPseudoSection) {
        case kResvPlan:
            h.assign(X.begin(), X.begin() + n);
            v.assign(Y.begin(), Y.begin() + n);
            // Factors are listed in order of first appearance and compared exactly. The limit
            // shortens only this table: points with further factors are still gridded.
            for (int i = 0; i < n && static_cast<int>(grid.table.size()) < kMaxPlanNFactors; ++i)
                if (std::find(grid.table.begin(), grid.table.end(), N[i]) == grid.table.end())
                    grid.table.push_back(N[i]);
            break;
        case kResvAlongX:
            h.assign(X.begin(), X.begin() + n);
            v.assign(N.begin(), N.begin() + n);
            grid.table.push_back(Mean(Y, n));
            break;
        case kResvAlongY:
            h.assign(Y.begin(), Y.begin() + n);
            v.assign(N.begin(), N.begin() + n);
            grid.table.push_back(Mean(X, n));
            break;
        case kResvAlongLine: {
            TAverageLineDirection direction;
            // Needs the note indices alone, so the leading count must already have been erased
            // from the list.
            if (!GetAverageLineDirection(doc, grid.lineNotes, direction)) {
                FreeResvPoints(doc);
                return 0;
            }
            h.assign(X.begin(), X.begin() + n);
            // The projection works on copies, leaving the document's X and Y unchanged. Only h is
            // used afterwards; this second array and the maximum are discarded.
            std::vector<double> zero(Y.begin(), Y.begin() + n);
            double maximum = 0.0;
            ProjectPointsOnAzimuth(h.data(), zero.data(), n, direction.nx, direction.ny,
                                   direction.xAverage, direction.yAverage, &maximum);
            v.assign(N.begin(), N.begin() + n);
            grid.table.push_back(0.0);
            // From here on the distance is handled as an X coordinate. The change stays in the
            // document, so another build along the line needs the kind set again first.
            doc.m_iPseudoSection = kResvAlongX;
            break;
        }
        case kResvAlongPath: {
            // Fewer than two points make no segment to project on.
            if (!path || path->GetCount() < 2) {
                ShowMessage(
                    "Failure reading path points from the data file.\nPlease check path file name "
                    "and try again!\n",
                    MsgIcon::Warning);
                FreeResvPoints(doc);
                return 0;
            }
            h.resize(n);
            for (int i = 0; i < n; ++i) {
                double fx, fy, offset, along = 0.0;
                // Only the distance along the path is kept. The offset is ignored, so a point far
                // to the side still counts at its projected place.
                path->ProjectPoint(X[i], Y[i], fx, fy, offset, along);
                h[i] = along;
            }
            v.assign(N.begin(), N.begin() + n);
            grid.table.push_back(0.0);
            doc.m_iPseudoSection = kResvAlongX;
            break;
        }
        default:
            FreeResvPoints(doc);
            return 0;
    }
    // Read after the switch, because the line and path cases have changed the kind to along X by
    // now.
    grid.kind = doc.m_iPseudoSection;
    const bool section = grid.kind != kResvPlan;

    const auto [hmin, hmax] = std::minmax_element(h.begin(), h.end());
    const auto [vmin, vmax] = std::minmax_element(v.begin(), v.end());
    grid.nx = nx;
    grid.ny = ny;
    grid.xmin = *hmin;
    grid.xmax = *hmax;
    grid.ymin = *vmin;
    grid.ymax = *vmax;
    // A single column has no interval, so its step is 0 and the division by nx - 1 is avoided;
    // rows are treated the same way.
    grid.dx = nx > 1 ? (grid.xmax - grid.xmin) / (nx - 1) : 0.0;
    grid.dy = ny > 1 ? (grid.ymax - grid.ymin) / (ny - 1) : 0.0;
    grid.columnX.resize(std::max(nx, 0));
    for (int i = 0; i < nx; ++i) grid.columnX[i] = grid.xmin + i * grid.dx;
    grid.rowY.resize(std::max(ny, 0));
    // Section rows are negated and stored in reverse, which keeps rowY ascending. With ny = 3 and
    // n factors from 1 to 3, rowY becomes -3, -2, -1.
    for (int k = 0; k < ny; ++k) {
        if (section)
            grid.rowY[ny - 1 - k] = -(grid.ymin + k * grid.dy);
        else
            grid.rowY[k] = grid.ymin + k * grid.dy;
    }
    // The cast comes before the multiplication so that the product is formed in size_t and not in
    // int.
    const size_t nodes = nx > 0 && ny > 0 ? static_cast<size_t>(nx) * ny : 0;
    grid.value.assign(nodes, kPseudosectionBlank);
    grid.readingIndex.assign(nodes, -1);
    grid.positionIndex.assign(nodes, -1);

    std::vector<double> z(doc.m_pResvRho.begin(), doc.m_pResvRho.begin() + n);
    std::vector<int> cellIndex(std::max<size_t>(nodes, 1));
    int kept = 0;
    std::unique_ptr<int, FreeDeleter> keptPoints(
        BlockReducePoints(grid.xmin, grid.xmax, grid.ymin, grid.ymax, nx, ny, kPseudosectionBlank,
                          h.data(), v.data(), z.data(), n, 0, &kept, cellIndex.data()));
    if (!keptPoints || kept <= 0) {
        std::string text =
            "Can not assemble data to draw presudosection.\nCheck if lines you selected for "
            "presudosection have different\nN-factors and axis orientation.";
        // A line's array gives it one n factor: a section needs lines of two or more.
        if (section && grid.ymin == grid.ymax)
            text += PrintfText(
                "\n\nEvery line selected has the n factor %g (S / C of its geometry): a "
                "pseudosection needs lines of at least two different n factors.",
                grid.ymin);
        else if (grid.xmin == grid.xmax)
            text += "\n\nAll the points selected lie at one place along the section.";
        ShowMessage(text, MsgIcon::Warning);
        FreeResvPoints(doc);
        return 0;
    }
    std::vector<double> kx, ky, kz;
    try {
        kx.resize(kept);
        ky.resize(kept);
        kz.resize(kept);
    } catch (const std::bad_alloc&) {
        ShowMessage("Interpolation: Memory allocation failure.", MsgIcon::Warning);
        FreeResvPoints(doc);
        return 0;
    }
    // For kept point k, keptIndex[k] is its place in the original point arrays and cellIndex[k]
    // its grid cell. The first leads back to the readings, the second to the node.
    const int* keptIndex = keptPoints.get();
    for (int k = 0; k < kept; ++k) {
        kx[k] = h[keptIndex[k]];
        ky[k] = v[keptIndex[k]];
        kz[k] = z[keptIndex[k]];
    }
    std::unique_ptr<double, FreeDeleter> values(
        GridByTriangulation(grid.xmin, grid.xmax, grid.ymin, grid.ymax, nx, ny, kPseudosectionBlank,
                            kx.data(), ky.data(), kz.data(), kept));
    if (!values) {
        ShowMessage(
            "Triangulation or interpolation failure\nCheck data are not on one line\nand have "
            "different N factors.",
            MsgIcon::Warning);
        FreeResvPoints(doc);
        return 0;
    }
    // Cells are counted from the lowest vertical value, but section rows start at the deepest.
    // With nx = 4 and ny = 3, cell 1 lies in the lowest row and goes to node 1 + 2 * 4 = 9. Values
    // and indices both pass through here, so they stay on the same node.
    auto node = [&](int cell) {
        const int i = cell % nx, j = cell / nx;
        return section ? i + (ny - 1 - j) * nx : cell;
    };
    for (size_t cell = 0; cell < nodes; ++cell) {
        const double value = values.get()[cell];
        if (value == kPseudosectionBlank) continue;
        // Interpolation is done on the plain resistivities and the logarithm taken afterwards. A
        // value of zero or less has no logarithm, so its node stays blank.
        if (doc.m_bResvLog10) {
            if (value <= 0.0) continue;
            grid.value[node(static_cast<int>(cell))] = std::log10(value);
        } else {
            grid.value[node(static_cast<int>(cell))] = value;
        }
    }
    // Has to run before FillNodeIndices, which spreads only what is already marked here.
    for (int k = 0; k < kept; ++k) {
        const int at = node(cellIndex[k]);
        grid.readingIndex[at] = doc.m_pResvReadingIndex[keptIndex[k]];
        grid.positionIndex[at] = doc.m_pResvPositionIndex[keptIndex[k]];
    }
    FillNodeIndices(nx, ny, grid.readingIndex, grid.positionIndex);
    // Freed only now, since the loop above still reads the document's index buffers.
    FreeResvPoints(doc);
    return 1;
}

}  // namespace tarvex
