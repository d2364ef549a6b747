// Building the lines, keeping the grid's box, and the coincidence marks.
#include "model/grid/grid.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "model/grid/coincident_places.h"
#include "model/grid/coordinate_math.h"
#include "model/numeric/trunc_to_int.h"

namespace tarvex {

TGrid::TGrid(TLineArray* lines, uint8_t flags, uint8_t secondFlags, int32_t left, int32_t top,
             int32_t right, int32_t bottom, int32_t word0, int32_t word1, int32_t word2,
             int32_t word3, int32_t firstLine, int32_t lastLine)
    : m_export(ExportSettingsFromProgram()),
      m_byFlags(flags),
      m_bySecondFlags(secondFlags),
      m_rcBounds{left, top, right, bottom},
      m_anWords{word0, word1, word2, word3},
      m_pLines(lines),
      m_nFirstLine(firstLine),
      m_nLastLine(lastLine) {}

int TGrid::CopyTo(TGrid& destination) const {
    destination.m_byFlags = m_byFlags;
    destination.m_bySecondFlags = m_bySecondFlags;
    destination.m_rcBounds = m_rcBounds;
    std::memcpy(destination.m_anWords, m_anWords, sizeof m_anWords);
    destination.m_nFirstLine = m_nFirstLine;
    destination.m_nLastLine = m_nLastLine;
    return 1;
}

namespace {

// Running extremes of X and Y, started from the 32-bit sentinels.
struct TExtremes {
    double minX = 2147483647.0, maxY = -2147483647.0, maxX = -2147483647.0, minY = 2147483647.0;
    // Folding a run's extent gives what folding its coordinates one by one gives.
    void Widen(const PositionRunExtent& run) {
        minX = std::min(minX, run.minX);
        maxX = std::max(maxX, run.maxX);
        minY = std::min(minY, run.minY);
        maxY = std::max(maxY, run.maxY);
    }
    TIntRect Box() const {
        return {TruncToInt(minX), TruncToInt(maxY), TruncToInt(maxX), TruncToInt(minY)};
    }
};

bool StartsNewLine(const TPosition& p, const TPosition& q) {
    return p.m_nLine != q.m_nLine || ((p.m_bySourceFlags ^ q.m_bySourceFlags) & 2) != 0 ||
           (p.m_bySourceFlags & 1) != 0;
}

}  // namespace

void TGrid::BuildLines() {
    TPositionArray& positions = Positions();
    // A survey re-read into an open document (line marks, a column import's line log) is
    // built again from scratch: the old lines would otherwise stay and every position
    // would belong to two lines.
    m_pLines->RemoveAllLines();

    const int n = positions.GetLastIndex() + 1;
    TExtremes grid, line;
    int start = 0;
    TPosition q;
    // A line takes its flags and per-line values from q, the position before the next
    // line's first, so from its own last position, and the final line from the array's
    // next-to-last.
    auto close = [&](int last) {
        TLine l;
        l.m_byFlags = q.m_byFlags;
        l.m_bySourceFlags = q.m_bySourceFlags;
        l.m_nFirst = start;
        l.m_nLast = last;
        l.SetBounds(line.Box());
        l.m_dLayback = q.m_dLayback;
        l.m_dAuxValue = q.m_dAuxValue;
        m_pLines->Add(l);
    };
    // Positions first..last that agree in all that decides a line and its values (p): a new
    // line can start only at the first of them. The last position of the array closes the
    // last line; when it starts a line of its own it is that line (of one position), never
    // part of its neighbour's.
    auto take = [&](int first, int last, const TPosition& p, const PositionRunExtent& extent) {
        if (first > 0 && StartsNewLine(p, q)) {
            close(first - 1);
            start = first;
            line = TExtremes();
            q = p;
        }
        grid.Widen(extent);
        line.Widen(extent);
        if (last == n - 1 && n > 1) {
            // The next-to-last position is one of these unless the last stands alone.
            if (first < last) q = p;
            close(last);
        }
        q = p;
    };
    // A big survey's load walks millions of positions here: a run at a time where they come
    // in runs, each position read whole only where it may start a line.
    positions.ForEachRun(
        0, n - 1, [&](int first, int last, const TPosition& p, const PositionRunExtent& extent) {
            if (first == last || (p.m_bySourceFlags & 1) == 0) {
                take(first, last, p, extent);
                return;
            }
            // Every position of this run starts a line.
            positions.ForEachInRange(first, last, [&](int i, const TPosition& each) {
                PositionRunExtent own;
                own.Take(each.m_dX, each.m_dY);
                take(i, i, each, own);
            });
        });
    m_rcBounds = grid.Box();
    m_nFirstLine = 0;
    m_nLastLine = m_pLines->GetLastIndex();
    MarkCoincidentPositions();
    SyncSpreadReadings();
}

int TGrid::UpdateBounds() {
    m_rcBounds = TIntRect{};
    const int hadLines = m_nLastLine >= 0 ? 1 : 0;
    int first = -1;
    int last = -1;
    if (hadLines) {
        for (int line = m_nFirstLine; line <= m_nLastLine; ++line) {
            if (m_pLines->IsDeleted(line)) continue;
            const TIntRect box = m_pLines->RecalcLine(line);
            if (first < 0) {
                m_rcBounds = box;
                first = line;
            } else {
                Widen(box);
            }
            last = line;
        }
    }
    m_nFirstLine = first < 0 ? 0 : first;
    m_nLastLine = last;
    MarkCoincidentPositions();
    return hadLines;
}

void TGrid::Widen(const TIntRect& box) {
    m_rcBounds.left = std::min(m_rcBounds.left, box.left);
    m_rcBounds.bottom = std::min(m_rcBounds.bottom, box.bottom);
    m_rcBounds.right = std::max(m_rcBounds.right, box.right);
    m_rcBounds.top = std::max(m_rcBounds.top, box.top);
}

int TGrid::RecalcLineAndWiden(int line) {
    Widen(m_pLines->RecalcLine(line));
    return 1;
}

void TGrid::ClearCoincidentFlags() {
    TPositionArray& positions = Positions();
    ForEachPositionOfLines([&](int, int i, TPosition p) {
        if (p.IsCoincident()) {
            p.SetFlagBit(TPosition::kCoincident, false);
            positions.SetAt(i, p);
        }
        return false;
    });
}

namespace {

// Coarse occupancy of the grid box: 120 columns (15 bytes of 8 bits) by 201 rows. A position
// is compared with the others only when its byte of the map already holds something.
class TOccupancy {
public:
    TOccupancy(const TIntRect& box) : m_box(box) { std::memset(m_cells, 0, sizeof m_cells); }

    // The byte and the bit of the position's cell.
    unsigned char& Byte(const TPosition& p, unsigned char& bit) {
        const double spanX = std::fabs(static_cast<double>(m_box.right) - m_box.left);
        const double spanY = std::fabs(static_cast<double>(m_box.bottom) - m_box.top);
        // A coordinate read as NaN from a corrupt file counts in the first cell.
        const double cx = spanX == 0.0 || std::isnan(p.m_dX)
                              ? 0.0
                              : std::fabs(p.m_dX - m_box.left) * 119.0 / spanX;
        const double cy = spanY == 0.0 || std::isnan(p.m_dY)
                              ? 0.0
                              : std::fabs(p.m_dY - m_box.bottom) * 200.0 / spanY;
        // A position outside a stale box would land beyond the map; keep it on the edge.
        const long column = static_cast<long>(std::min(cx, 1.0e6));
        const int row = static_cast<int>(std::clamp(std::trunc(std::min(cy, 1.0e6)), 0.0, 200.0));
        const int byte = static_cast<int>(std::clamp(column / 8, 0L, 14L));
        bit = static_cast<unsigned char>(1u << (7 - column % 8));
        return m_cells[row][byte];
    }

private:
    TIntRect m_box;
    unsigned char m_cells[201][15];
};

// Above this many undeleted positions the marks are left as they are: a survey that big is
// drawn too densely for the marks to be seen.
constexpr int kMostPositionsMarked = 1000;

}  // namespace

bool TGrid::HoldsMorePositionsThan(int limit) {
    TPositionArray& positions = Positions();
    int n = 0;
    for (int line = m_nFirstLine; line <= m_nLastLine; ++line) {
        if (m_pLines->IsDeleted(line)) continue;
        const int last = m_pLines->GetLastIndex(line);
        for (int i = m_pLines->GetFirstIndex(line); i <= last; ++i)
            if (!positions.GetAt(i).IsDeleted() && ++n > limit) return true;
    }
    return false;
}

std::vector<PlaceRun> TGrid::SamePlaceRuns() {
    TPositionArray& positions = Positions();
    std::vector<PlaceRun> runs;
    for (int line = m_nFirstLine; line <= m_nLastLine; ++line) {
        if (m_pLines->IsDeleted(line)) continue;
        const int lineLast = m_pLines->GetLastIndex(line);
        for (int j = m_pLines->GetFirstIndex(line); j <= lineLast; ++j) {
            const TPosition p = positions.GetAt(j);
            if (p.IsDeleted()) continue;
            int e = j;
            m_pLines->FindSamePlaceEnd(line, j, e);
            runs.push_back({j, e, line, p.m_dX, p.m_dY});
            j = e;
        }
    }
    return runs;
}

// Each run of positions at one place, in line order, that no earlier run has marked yet is
// compared with the runs at exactly its point, once its coarse cell shows that an earlier run
// lies near: the first such run of every line (other than itself) and the run are marked.
// The point's runs come from one lookup, so the whole marking is linear in the positions
// where the old walk compared each run with every other.
void TGrid::MarkCoincidentPositions() {
    if (HoldsMorePositionsThan(kMostPositionsMarked)) return;
    TPositionArray& positions = Positions();
    TOccupancy occupancy(m_rcBounds);
    ClearCoincidentFlags();
    const std::vector<PlaceRun> runs = SamePlaceRuns();
    const CoincidentPlaces places(runs);
    const auto mark = [&](int i) {
        TPosition p = positions.GetAt(i);
        p.SetFlagBit(TPosition::kCoincident, true);
        positions.SetAt(i, p);
    };
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const int j = runs[r].first;
        const TPosition pj = positions.GetAt(j);
        if (pj.IsCoincident()) continue;
        unsigned char bit = 0;
        unsigned char& cell = occupancy.Byte(pj, bit);
        if (cell != 0) {
            places.ForEachMatch(static_cast<int>(r), [&](int l) {
                mark(l);
                mark(j);
            });
        }
        cell |= bit;
    }
}

int TGrid::SyncSpreadReadings() {
    TPositionArray& positions = Positions();
    const int last = positions.GetLastIndex();
    const bool spread = last >= 0 && (positions.GetAt(last).m_bySourceFlags & 4) != 0;
    m_bySecondFlags = spread ? static_cast<uint8_t>(m_bySecondFlags | kSpreadReadings)
                             : static_cast<uint8_t>(m_bySecondFlags & ~kSpreadReadings);
    return spread ? 1 : 0;
}

}  // namespace tarvex
