/*
 * Turns the surveyed points of resistivity lines into values on an evenly spaced electrode axis.
 * LayPointsOnAxis comes first: it projects each live entry's points onto the axis (u, w) and onto
 * its normal (yLine). SnapLinesToGrid replaces those yLine values with grid positions and notes
 * each move, which MovedLinesQuestion puts into words. ElectrodeRange gives the span the bins are
 * laid over, and BinEntries reduces the readings in each bin to one text row or record. The shared
 * state is the entry list, and entries that are not live are skipped at every step.
 */
#include "export/resistivity/inversion_binning.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "export/channels/channel_text.h"
#include "export/resistivity/inversion_export.h"
#include "model/numeric/printf_text.h"
#include "model/numeric/round_half_even.h"
#include "model/numeric/statistics.h"
#include "platform/progress.h"

namespace tarvex {

// Appends to u, w and rho without clearing them, so the entries must come in with these lists
// empty.
void LayPointsOnAxis(const TResvLinePoints& points, double nx, double ny, double nx90, double ny90,
                     std::vector<TResvLineEntry>& entries) {
    const int total = static_cast<int>(points.x.size());
    for (size_t e = 0; e < entries.size(); ++e) {
        TResvLineEntry& entry = entries[e];
        // A negative start means the entry has no points. Clearing live here keeps it out of the
        // line grid, the range and the bins.
        if (!entry.live || e >= points.entryStart.size() || points.entryStart[e] < 0) {
            entry.live = false;
            continue;
        }
        const int begin = points.entryStart[e];
        // An entry's points end where the next entry with points begins. With starts 0, -1, 40 and
        // 100 points, entry 0 takes 0 to 39 and entry 2 takes 40 to 99.
        int end = total;
        for (size_t later = e + 1; later < entries.size() && later < points.entryStart.size();
             ++later)
            if (points.entryStart[later] >= 0) {
                end = points.entryStart[later];
                break;
            }
        // The sign of the dot product tells the line's sense on the axis; a line exactly across
        // the axis gives 0 and counts as against.
        entry.against = nx * entry.lx + ny * entry.ly <= 0;
        double sum = 0.0;
        for (int i = begin; i < end; ++i) {
            sum += points.x[i] * nx90 + points.y[i] * ny90;
            const double u = nx * points.x[i] + ny * points.y[i];
            entry.u.push_back(u);
            entry.w.push_back(entry.against ? u + entry.P + entry.S : u - entry.P - entry.S);
            entry.rho.push_back(points.rho[i]);
        }
        entry.yLine = end > begin ? sum / (end - begin) : 0.0;
        std::fprintf(stderr, "line %zu %d Y=%lf\n", e, end - begin, entry.yLine);
    }
}

TLineGrid SnapLinesToGrid(std::vector<TResvLineEntry>& entries, double spacing, bool parallel) {
    std::vector<double> ys;
    double dipole = 0.0;
    for (const TResvLineEntry& entry : entries)
        if (entry.live) {
            ys.push_back(entry.yLine);
            // The smallest positive P sets the scale, so one long dipole among the lines can't
            // widen the distance at which passes are joined.
            if (entry.P > 0.0 && (dipole == 0.0 || entry.P < dipole)) dipole = entry.P;
        }
    TLineGrid grid;
    if (ys.empty()) return grid;
    std::sort(ys.begin(), ys.end());
    // Two passes over one line lie a few GPS centimetres apart, far less than the array's
    // electrode spacing: such offsets are one line, and their noise must not set the gap.
    const double electrodes = std::max(dipole, spacing);
    const double sameLine = std::max(electrodes / 2, 0.00001);
    // A tenth of an electrode spacing is well inside what the inversion resolves.
    grid.tolerance = electrodes / 10;
    struct Line {
        double lowest, highest, mean;
    };
    std::vector<Line> lines;
    double sum = ys.front();
    int passes = 1;
    std::size_t lowest = 0;
    // Runs one step past the last position so that the final group is closed by the same code as
    // the others.
    for (size_t i = 1; i <= ys.size(); ++i) {
        // Neighbours are compared, not group ends: with sameLine 0.5, positions 0, 0.4 and 0.8
        // form one line although its ends lie 0.8 apart.
        if (i < ys.size() && ys[i] - ys[i - 1] <= sameLine) {
            sum += ys[i];
            ++passes;
            continue;
        }
        lines.push_back({ys[lowest], ys[i - 1], sum / passes});
        if (i < ys.size()) sum = ys[i], passes = 1, lowest = i;
    }
    // Gaps are taken between line means, so scatter among passes doesn't shrink them. With a
    // single line the loop doesn't run and gap stays kNoLineGap.
    for (size_t i = 1; i < lines.size(); ++i)
        grid.gap = std::min(grid.gap, lines[i].mean - lines[i - 1].mean);
    if (grid.gap < spacing) grid.gap = spacing;
    const double g = grid.gap;
    const double ymax = lines.back().mean;
    grid.origin = lines.front().mean;
    // m lines span g (m - 1): centring them on g m would move every line by half a gap.
    if (!parallel && g != kNoLineGap) {
        // Lines at 0, 10 and 25 give g = 10 and m = 3. The grid spans 20 against 25 surveyed, so
        // the origin moves up to 2.5 and the grid lines are 2.5, 12.5 and 22.5.
        const double m = std::trunc((ymax - grid.origin) / g + 1);
        grid.origin -= (g * (m - 1) - (ymax - grid.origin)) / 2;
    }
    // Nothing to round to with one line: yLine keeps its surveyed value, moved stays 0 and count
    // stays 1.
    if (g == kNoLineGap) return grid;
    double top = grid.origin;
    for (TResvLineEntry& entry : entries) {
        if (!entry.live) continue;
        const double surveyed = entry.yLine;
        // Adding half a gap before truncating picks the nearest grid line: with origin 2.5 and g =
        // 10, a line at 25 gives trunc(2.75) = 2 and lands on 22.5.
        entry.yLine = grid.origin + g * std::trunc((entry.yLine - grid.origin + g / 2) / g);
        std::fprintf(stderr, "y=%lf\n", entry.yLine);
        top = std::max(top, entry.yLine);
        // The move is measured from the mean of the line's passes, not from this pass, so GPS
        // scatter isn't reported as a move. The search needs the surveyed position, as yLine is
        // already overwritten.
        for (const Line& line : lines)
            if (surveyed >= line.lowest && surveyed <= line.highest)
                entry.moved = entry.yLine - line.mean;
    }
    grid.count = static_cast<int>(std::trunc((top - grid.origin) / g + 1));
    return grid;
}

std::string MovedLinesQuestion(const std::vector<TResvLineEntry>& entries, const TLineGrid& grid) {
    constexpr int kListed = 15;  // the rest are counted, so the question fits on a screen
    // A move that prints as "0.00 m" is no move to the user.
    constexpr double kShown = 0.005;
    // Asked when a line moves beyond the tolerance; then every line that moves is named, as
    // the file will hold it, so none is moved unseen.
    bool beyondTolerance = false;
    std::vector<std::pair<int, double>> moved;  // line number, distance
    for (const TResvLineEntry& entry : entries) {
        const double distance = std::fabs(entry.moved);
        if (!entry.live || !(distance >= kShown)) continue;
        beyondTolerance = beyondTolerance || distance > grid.tolerance;
        // Passes of one line that moved equally are named once; the same line number with a
        // different distance gets its own row.
        const bool named = std::any_of(moved.begin(), moved.end(), [&](const auto& m) {
            return m.first == entry.lineNumber && std::fabs(m.second - distance) < kShown;
        });
        if (!named) moved.emplace_back(entry.lineNumber, distance);
    }
    if (!beyondTolerance) return {};
    std::string text = PrintfText(
        "The RES3DINV file holds the lines on a grid %.2f m apart, which moves "
        "lines that are not spaced by whole steps of it:\n",
        grid.gap);
    for (std::size_t i = 0; i < moved.size() && i < kListed; ++i)
        text += PrintfText("Line %d by %.2f m\n", moved[i].first, moved[i].second);
    if (moved.size() > kListed) text += PrintfText("and %zu more lines\n", moved.size() - kListed);
    return text + "Export the lines where the grid puts them?";
}

// Leaves xmin and xmax as the caller set them when no live entry has points.
void ElectrodeRange(const std::vector<TResvLineEntry>& entries, double& xmin, double& xmax) {
    bool first = true;
    for (const TResvLineEntry& entry : entries) {
        if (!entry.live) continue;
        for (const auto* v : {&entry.u, &entry.w})
            for (double x : *v) {
                if (first || x < xmin) xmin = x;
                if (first || x > xmax) xmax = x;
                first = false;
            }
    }
}

bool BinEntries(const std::vector<TResvLineEntry>& entries, const TBinning& binning,
                std::string& text, std::vector<TResvInvRecord>& records, IProgress& progress) {
    const double s = binning.spacing;
    std::vector<std::pair<double, double>> byW;  // (w, Ro), sorted once per entry
    std::vector<double> values;
    for (const TResvLineEntry& entry : entries) {
        if (!entry.live) continue;
        // Length of the array from u to w, in whole electrodes: P = 10, S = 20 and s = 10 give k =
        // 3.
        const int k = RoundHalfEven((entry.P + entry.S) / s);
        const bool forward = !entry.against;  // laid on the same axis
        const float half = static_cast<float>(entry.S / 2);
        byW.clear();
        for (size_t i = 0; i < entry.w.size(); ++i) byW.emplace_back(entry.w[i], entry.rho[i]);
        // Sorting by w lets each bin find its points by binary search instead of a pass over the
        // whole entry.
        std::sort(byW.begin(), byW.end());
        for (int i = 1; i <= binning.electrodes; ++i) {
            // The bin always follows t, the electrode at the w end. With k = 3, i = 1 pairs r = 4
            // with t = 1 going forward, and r = 1 with t = 4 when against.
            const int r = forward ? i + k : i;
            const int t = forward ? i : i + k;
            const double lo = binning.xmin + (t - 1) * s;
            const double hi = binning.xmin + t * s;
            // The range is closed at both ends, so a w exactly on an edge counts in both
            // neighbouring bins.
            auto from = std::lower_bound(byW.begin(), byW.end(), lo,
                                         [](const auto& p, double x) { return p.first < x; });
            auto to = std::upper_bound(byW.begin(), byW.end(), hi,
                                       [](double x, const auto& p) { return x < p.first; });
            if (from < to) {
                values.clear();
                for (auto it = from; it != to; ++it) values.push_back(it->second);
                double value = 0.0;
                // The bin holds at least one value here, so the mean can't divide by zero.
                if (binning.method == 1) {
                    value = Median(values.data(), static_cast<int>(values.size()));
                } else {
                    for (double v : values) value += v;
                    value /= static_cast<double>(values.size());
                }
                if (binning.interpex) {
                    Appendf(text, "%d, %d, %.3lf,\n", std::min(r, t), std::abs(r - t), value);
                } else {
                    // The record's position is shifted from the bin centre by half of S towards
                    // the u end. With bin 0 to 10 and S = 20, a forward entry is recorded at 15.
                    const double centre = (lo + hi) / 2;
                    records.push_back({forward ? centre + half : centre - half, entry.C,
                                       entry.S / entry.C, value, entry.yLine});
                }
            }
            progress.SetPos(std::min(100, static_cast<int>(100.0 * i / binning.electrodes)));
            // On a cancel, text and records keep what was binned so far; the caller has to discard
            // them.
            if (progress.CancelAsked()) return false;
        }
    }
    return true;
}

}  // namespace tarvex
