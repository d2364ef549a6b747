/*
 * Turns the values of a profile window into pen moves on a drawing surface. DrawProfiles fixes the
 * stretch, asks for a pen per channel and hands an adapter, ReadingChannel or ArrayValues, to
 * DrawCurve, which picks joined points or per-column bars. A second pass lays the preview buffers
 * over the channels. In spectrum mode DrawSpectrum takes over and draws spectrum, slope lines and
 * model in that order, the later ones on top. A refused pen stops the drawing; flags and labels
 * are only queued for the caller.
 */
#include "views/plots/profile_curves.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "model/containers/reading_array.h"
#include "model/document/survey_doc.h"
#include "model/grid/grid.h"
#include "views/plots/channel_values.h"
#include "views/plots/plot_core_steps.h"
#include "views/plots/profile_view_core.h"

namespace tarvex {

namespace {

// Limiting the value first puts far-off points on the plot's edge. std::clamp needs bottom <= top,
// so the layout's values must be set in that order.
std::int32_t DeviceY(const PlotLayout& L, double v) {
    return L.WorldToDeviceY(
        std::clamp(v, static_cast<double>(L.bottom), static_cast<double>(L.top)));
}

// A run of undeleted values inside one pixel column.
struct Run {
    bool any = false;
    double first = 0, last = 0, min = 0, max = 0;
    std::vector<int> flags;  // user-flag numbers met in the run

    // The first value seeds first, min and max, so the zeros of a fresh Run never enter the
    // extremes. Flag number 0 counts as a flag; negative numbers are dropped.
    void Add(double v, int flag) {
        if (!any) first = min = max = v;
        min = std::min(min, v);
        max = std::max(max, v);
        last = v;
        any = true;
        if (flag >= 0) flags.push_back(flag);
    }
};

void DrawPlain(IDrawSurface& dc, const PlotLayout& L, const ICurveValues& values,
               const CurveOptions& o, std::vector<QueuedFlag>* flags) {
    double v = 0;
    // With startOffset 1 the pen starts on the second reading, so the loop's first LineTo goes
    // from that point to itself and the segment from the first reading is left out. The limit to
    // o.last covers a stretch of one reading.
    const int from = std::min(o.first + o.startOffset, o.last);
    values.Value(from, v);
    dc.MoveTo(L.WorldToDeviceX(from), DeviceY(L, v));
    double firstValue = 0;
    bool previousDeleted = !values.Value(o.first, firstValue);
    for (int j = o.first + 1; j <= o.last; ++j) {
        const bool deleted = !values.Value(j, v);
        const int x = L.WorldToDeviceX(j), y = DeviceY(L, v);
        if (previousDeleted || deleted)
            dc.MoveTo(x, y);
        else
            dc.LineTo(x, y);
        previousDeleted = deleted;
        if (flags && o.flags) {
            const int n = values.UserFlag(j);
            if (n >= 0) flags->push_back({x, y, n});
        }
    }
}

void DrawBars(IDrawSurface& dc, const PlotLayout& L, const ICurveValues& values,
              const CurveOptions& o, int perColumn, std::vector<QueuedFlag>* flags) {
    // prev below takes the value of the reading the bars start with, so the first bar that
    // contains it needs no connector.
    const int from = o.columnGaps ? o.first : o.first + 1;
    double prev = 0;
    values.Value(std::min(from, o.last), prev);
    prev = std::clamp(prev, static_cast<double>(L.bottom), static_cast<double>(L.top));
    bool afterDeleted = false;
    std::optional<std::pair<int, int>> chainEnd;

    for (int start = from; start <= o.last; start += perColumn) {
        const int end = std::min(start + perColumn - 1, o.last);
        const int x = L.WorldToDeviceX(start);
        bool connectorDrawn = false;
        Run run;
        // Closes the current run: connector first, then the bar, then the state for the next run.
        // A deleted reading calls it in mid-column, so one column can hold several bars at the
        // same x; an empty run changes nothing.
        const auto finish = [&]() {
            if (!run.any) return;
            // A connector is needed only when the previous value lies outside this bar. With prev
            // = 5 and a run of 7 to 9 that begins at 8, the connector goes from 5 to 8 and the bar
            // then spans 7 to 9.
            if (!afterDeleted && (prev < run.min || prev > run.max)) {
                const int yTo = DeviceY(L, run.first);
                // Chained connectors start where the last one ended, so they can slant across
                // columns; otherwise the connector is vertical at this x.
                if (o.chainConnectors && chainEnd)
                    dc.MoveTo(chainEnd->first, chainEnd->second);
                else
                    dc.MoveTo(x, DeviceY(L, prev));
                dc.LineTo(x, yTo);
                chainEnd = std::make_pair(x, yTo);
                connectorDrawn = true;
            }
            const int yMax = DeviceY(L, run.max);
            dc.MoveTo(x, DeviceY(L, run.min));
            dc.LineTo(x, yMax);
            if (flags && o.flags)
                for (int n : run.flags) flags->push_back({x, yMax, n});
            prev = run.last;
            afterDeleted = false;
            run = Run();
        };
        for (int j = start; j <= end; ++j) {
            double v = 0;
            if (!values.Value(j, v)) {
                if (o.columnGaps) continue;
                // finish clears afterDeleted, so the flag has to be set after the call; it keeps
                // the next run from being joined across the gap.
                finish();
                afterDeleted = true;
                continue;
            }
            run.Add(std::clamp(v, static_cast<double>(L.bottom), static_cast<double>(L.top)),
                    o.flags ? values.UserFlag(j) : -1);
        }
        if (o.columnGaps && !run.any) afterDeleted = true;
        finish();
        if (!connectorDrawn) chainEnd.reset();
    }
}

// A channel of the document's readings. A gradiometer database's missing-value mark is
// drawn as 0, as the value range counts it, so the curve stays inside its own scale.
class ReadingChannel : public ICurveValues {
public:
    ReadingChannel(const TReadingArray& readings, int channel, bool kvr)
        : reader_(readings), channel_(channel), kvr_(kvr) {}
    bool Value(int x, double& v) const override {
        v = 0.0;
        if (!reader_.At(x).Value(channel_, v)) return false;
        if (kvr_ && IsKvrMissingMark(v)) v = 0.0;
        return true;
    }
    int UserFlag(int x) const override { return reader_.At(x).UserFlag(); }

private:
    SeekingChannelReader reader_;
    int channel_;
    bool kvr_;
};

// An array indexed from `origin` (spectrum bins from 0, preview buffers from r0).
class ArrayValues : public ICurveValues {
public:
    // Holds a reference, not a copy: the vector must outlive the object, which is a temporary for
    // one DrawCurve call here.
    ArrayValues(const std::vector<double>& values, int origin) : values_(values), origin_(origin) {}
    bool Value(int x, double& v) const override {
        const long i = static_cast<long>(x) - origin_;
        // Positions outside the buffer count as deleted, so a preview shorter than the plotted
        // stretch breaks off at its ends.
        if (i < 0 || i >= static_cast<long>(values_.size())) {
            v = 0.0;
            return false;
        }
        v = values_[static_cast<std::size_t>(i)];
        return true;
    }

private:
    const std::vector<double>& values_;
    int origin_;
};

bool DrawSpectrum(IDrawSurface& dc, const ProfileViewCore& view, const SelectPen& selectPen,
                  std::vector<CurveLabel>& labels) {
    const PlotLayout& L = view.m_layout;
    CurveOptions o;
    // Bins run against frequency, so the highest frequency gives the first bin. BinOf(0) is m_nDft
    // / 2, one past the last bin, hence the upper limits; an empty spectrum gives last = -1 and
    // draws nothing.
    o.first = std::max(view.BinOf(view.m_fFreqMax), 0);
    o.last = std::min({view.BinOf(view.m_fFreqMin), view.m_nDft / 2 - 1,
                       static_cast<int>(view.m_pdSpectrum.size()) - 1});
    if (o.last < o.first) return true;
    if (!selectPen(ChannelColour(view.m_aColors, view.m_nSpectrumChannel), 2)) return false;
    DrawCurve(dc, L, ArrayValues(view.m_pdSpectrum, 0), o, nullptr);
    if (view.m_pdModel.empty()) return true;
    if (!selectPen(view.m_aColors[0], 1)) return false;
    DrawSlopeLines(dc, view, labels);
    int modelChannel = 0;
    // The model takes the colour of the next channel, or of the previous one when the spectrum
    // channel is the last: with 3 channels, channel 1 gives 2 and channel 2 gives 1.
    if (view.m_nSensorCount > 1)
        modelChannel = view.m_nSpectrumChannel + 1 < view.m_nSensorCount
                           ? view.m_nSpectrumChannel + 1
                           : view.m_nSpectrumChannel - 1;
    if (!selectPen(ChannelColour(view.m_aColors, modelChannel), 2)) return false;
    DrawCurve(dc, L, ArrayValues(view.m_pdModel, 0), o, nullptr);
    return true;
}

}  // namespace

// Uses the same count as DrawCurve and must change with it. The division drops the remainder: 1000
// readings on 400 columns give 2 and stay plain, 1200 give 3 and become bars.
bool IsDecimated(const PlotLayout& L, int first, int last) {
    const int columns = std::max(L.WorldToDeviceX(first) - L.WorldToDeviceX(last) + 1, 1);
    const long perColumn = (static_cast<long>(last) - first + 1) / columns;
    return perColumn > 2;
}

void DrawCurve(IDrawSurface& dc, const PlotLayout& L, const ICurveValues& values,
               const CurveOptions& o, std::vector<QueuedFlag>* flags) {
    if (o.last < o.first) return;
    const int columns = std::max(L.WorldToDeviceX(o.first) - L.WorldToDeviceX(o.last) + 1, 1);
    const long perColumn = (static_cast<long>(o.last) - o.first + 1) / columns;
    if (perColumn > 2)
        DrawBars(dc, L, values, o, static_cast<int>(perColumn), flags);
    else
        DrawPlain(dc, L, values, o, flags);
}

bool DrawProfiles(IDrawSurface& dc, const ProfileViewCore& view, const SurveyDoc& doc,
                  const SelectPen& selectPen, std::vector<QueuedFlag>& flags,
                  std::vector<CurveLabel>& labels) {
    if (view.m_bSpectrum) return DrawSpectrum(dc, view, selectPen, labels);
    const TReadingArray* readings = doc.m_pReadingArray.get();
    if (!readings || readings->GetLastIndex() < 0) return true;
    CurveOptions o;
    // The two ends can be negative or reversed; limiting and ordering them gives DrawCurve the
    // first <= last it needs.
    const int a = std::max(view.GetFirstIndex(), 0), b = std::max(view.GetLastIndex(), 0);
    o.first = std::min({a, b, readings->GetLastIndex()});
    o.last = std::min(std::max(a, b), readings->GetLastIndex());
    o.startOffset = doc.m_pGrid && doc.m_pGrid->HasSpreadReadings() ? 1 : 0;
    const int n = std::min(view.m_nSensorCount, static_cast<int>(view.m_aPlotted.size()));

    o.flags = true;
    for (int c = 0; c < n; ++c) {
        if (!view.IsPlotted(c)) continue;
        if (!selectPen(ChannelColour(view.m_aColors, c), 2)) return false;
        DrawCurve(dc, view.m_layout, ReadingChannel(*readings, c, doc.m_bKvrDatabase != 0), o,
                  &flags);
    }

    if (view.m_ppPreview.empty()) return true;
    o.flags = false;
    o.chainConnectors = true;
    // Entry 0 of a preview buffer is the smaller of the two positions' readings.
    const int first = view.m_posFirst.m_nReadingIndex;  // copies: the records are packed
    const int second = view.m_posSecond.m_nReadingIndex;
    // A reading's buffer entry is its index minus r0: with positions 700 and 300, r0 is 300 and
    // reading 450 is entry 150.
    const int r0 = std::max(std::min(first, second), 0);
    for (int c = 0; c < n; ++c) {
        if (!HasPreviewToDraw(view, c)) continue;
        const auto k = static_cast<std::size_t>(c);
        if (!selectPen(0x000000, 1)) return false;
        DrawCurve(dc, view.m_layout, ArrayValues(view.m_ppPreview[k], r0), o, nullptr);
    }
    return true;
}

void DrawSlopeLines(IDrawSurface& dc, const ProfileViewCore& view,
                    std::vector<CurveLabel>& labels) {
    if (!view.m_bShowSlopes || !view.m_bSpectrum) return;
    static const char* const kNames[5] = {"G1", "G2", "G3", "T1", "T2"};
    const PlotLayout& L = view.m_layout;
    const double ymin = L.bottom / 1000.0;
    const double ymax = static_cast<double>(L.top / 1000);
    for (int k = 0; k < 5; ++k) {
        const double s = view.m_Slopes.decay[k], a = view.m_Slopes.amplitude[k];
        if (s == 0.0 || !(a > 0.0)) continue;
        double p[4];
        if (!ClipLineToBox(view.m_fFreqMin, view.m_fFreqMax, ymin, ymax, std::log(a), s, p))
            continue;
        // The lines are in natural-log units while the layout holds thousandths: an amplitude with
        // logarithm 2 and a slope of -10 passes y = 1 at frequency 0.1, which is world value 1000.
        dc.MoveTo(L.WorldToDeviceX(view.BinOf(p[0])), L.WorldToDeviceY(1000.0 * p[1]));
        const int x2 = L.WorldToDeviceX(view.BinOf(p[2])), y2 = L.WorldToDeviceY(1000.0 * p[3]);
        dc.LineTo(x2, y2);
        labels.push_back({kNames[k], x2, y2});
    }
    if (view.m_Slopes.noise > 0.0) {
        const double y = 1000.0 * std::log(view.m_Slopes.noise);
        const int yDev = L.WorldToDeviceY(y);
        dc.MoveTo(L.WorldToDeviceX(view.BinOf(view.m_fFreqMin)), yDev);
        const int x2 = L.WorldToDeviceX(view.BinOf(view.m_fFreqMax));
        dc.LineTo(x2, yDev);
        labels.push_back({"noise", x2, yDev});
    }
}

// With x from 0 to 0.5, y from 0 to 5, intercept 2 and slope -10, the left side gives (0, 2), the
// right side fails at y = -3, and the bottom gives (0.2, 0), so out is {0, 2, 0.2, 0}. On a return
// of 0, out may be partly written.
int ClipLineToBox(double xmin, double xmax, double ymin, double ymax, double intercept,
                  double slope, double out[4]) {
    int found = 0;
    const auto add = [&](double x, double y) {
        if (found >= 2) return;
        out[2 * found] = x;
        out[2 * found + 1] = y;
        ++found;
    };
    const double yLeft = intercept + slope * xmin;
    if (ymin <= yLeft && yLeft <= ymax) add(xmin, yLeft);
    const double yRight = intercept + slope * xmax;
    if (ymin <= yRight && yRight <= ymax) add(xmax, yRight);
    if (slope != 0.0) {
        const double xBottom = (ymin - intercept) / slope;
        if (xmin <= xBottom && xBottom <= xmax) add(xBottom, ymin);
        const double xTop = (ymax - intercept) / slope;
        if (xmin <= xTop && xTop <= xmax) add(xTop, ymax);
    }
    return found == 2 ? 1 : 0;
}

}  // namespace tarvex
