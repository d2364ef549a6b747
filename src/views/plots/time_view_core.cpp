/*
 * Turns a stretch of readings into the state a time plot is drawn from, and turns cursor positions
 * back into readings and texts. ComputeSensorRanges finds the channel extremes and the plot scale;
 * RecalcLayout then hands that scale and the ends of the stretch to the layout, so a full refresh
 * runs them in this order. The array holds the newest reading first, while the plot works on a
 * mirrored index, lo + hi - reading, which lets time run from left to right. Window-zoom ends take
 * precedence over the full stretch until FitInWindow clears them.
 */
#include "views/plots/time_view_core.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "model/containers/reading_array.h"
#include "model/document/survey_doc.h"
#include "model/numeric/printf_text.h"
#include "model/numeric/round_half_even.h"
#include "model/time/time_code.h"
#include "model/view_state/plot_state.h"
#include "platform/seconds_date_text.h"
#include "views/plots/channel_values.h"
#include "views/plots/plot_core_steps.h"
#include "views/plots/profile_text.h"

namespace tarvex {

namespace {

// Channels of the base-station choice from this index on always start cleared.
constexpr int kCarriedChannelLimit = 8;

const TReadingArray* ReadingsOf(const SurveyDoc& doc) { return doc.m_pReadingArray.get(); }

double FieldBiasOf(const SurveyDoc& doc) {
    const TReadingArray* readings = ReadingsOf(doc);
    return readings ? readings->m_dFieldBias : 0.0;
}

double ClockBiasOf(const SurveyDoc& doc) {
    const TReadingArray* readings = ReadingsOf(doc);
    return readings ? readings->m_dClockBias : 0.0;
}

// The view keeps the ends it saw when it opened, so an index from the stretch is checked against
// the array as it is now before a time is read.
bool HasReading(const SurveyDoc& doc, int r) {
    const TReadingArray* readings = ReadingsOf(doc);
    return readings && r >= 0 && r <= readings->GetLastIndex();
}

}  // namespace

TimeViewCore::TimeViewCore(TimePlotKind kind) : m_kind(kind) {
    // A base-station plot has no stretch until its initial update: its ranges are all 0.
    if (IsBaseStation()) m_nFirstReading = m_nLastReading = -1;
    m_aColors = ProfileViewColours();
    // The sensor count still has its default of 2 here, so element 0 exists; InitialUpdate sizes
    // the flags again from the document.
    m_aPlotted.assign(static_cast<std::size_t>(m_nSensorCount), 0);
    m_aPlotted[0] = 1;
}

void TimeViewCore::StatusEnds(int& lo, int& hi) const { PlottedStretchEnds(*this, lo, hi); }

// Takes a mirrored index, not a reading. Mirroring maps the stretch onto itself, so the same two
// ends bound both kinds of index.
bool TimeViewCore::InStretch(int mirrored) const {
    int lo = 0, hi = 0;
    StatusEnds(lo, hi);
    return mirrored >= lo && mirrored <= hi;
}

int TimeViewCore::PlottedCount() const { return CountPlottedChannels(*this); }

bool TimeViewCore::IsPlotted(int channel) const { return IsChannelPlotted(*this, channel); }

// ---- set-up ---------------------------------------------------------------------------------

std::vector<int> CarriedOverBaseStationChannels(int channelCount, BaseStationPlotState& shared) {
    // A negative count is treated as 0 and gives an empty result, which the n > 0 test below keeps
    // away from plotted[0].
    const auto n = static_cast<std::size_t>(std::max(channelCount, 0));
    std::vector<int> plotted(n, 0);
    for (std::size_t i = 0; i < n && i < shared.g_aBaseStnPlotted.size(); ++i)
        if (static_cast<int>(i) < kCarriedChannelLimit) plotted[i] = shared.g_aBaseStnPlotted[i];
    // With 10 channels and only channel 9 remembered, the limit of 8 drops it and nothing is left,
    // so channel 0 is switched on and written back as the remembered choice.
    if (n > 0 && std::none_of(plotted.begin(), plotted.end(), [](int p) { return p != 0; })) {
        plotted[0] = 1;
        if (shared.g_aBaseStnPlotted.size() < n) shared.g_aBaseStnPlotted.resize(n, 0);
        std::copy(plotted.begin(), plotted.end(), shared.g_aBaseStnPlotted.begin());
    }
    // The shared count only grows: after a document with 5 channels, one with 2 leaves it at 5.
    shared.g_nBaseStnPlottedCount = std::max(shared.g_nBaseStnPlottedCount, channelCount);
    return plotted;
}

void RememberBaseStationChannels(const std::vector<int>& plotted, bool allPlotted,
                                 BaseStationPlotState& shared) {
    // The remembered list grows but never shrinks. With 6 flags remembered and 2 passed in,
    // entries 0 and 1 are overwritten and 2 to 5 keep their values.
    if (shared.g_aBaseStnPlotted.size() < plotted.size())
        shared.g_aBaseStnPlotted.resize(plotted.size(), 0);
    std::copy(plotted.begin(), plotted.end(), shared.g_aBaseStnPlotted.begin());
    shared.g_bBaseStnAllPlotted = allPlotted ? 1 : 0;
}

// The order matters: the channel flags and the ends of the stretch must be set before the ranges
// are computed, and the ranges before the layout, which needs the plot scale they yield.
void TimeViewCore::InitialUpdate(SurveyDoc& doc, const TextMetrics& metrics,
                                 BaseStationPlotState* shared) {
    m_bAlwaysFit = 1;
    m_nSensorCount = ChannelCountOf(doc);
    if (IsBaseStation() && shared) {
        m_aPlotted = CarriedOverBaseStationChannels(m_nSensorCount, *shared);
    } else {
        m_aPlotted.assign(static_cast<std::size_t>(m_nSensorCount), 0);
        if (m_nSensorCount > 0) m_aPlotted[0] = 1;
    }
    m_bAllPlotted = PlottedCount() == m_nSensorCount ? 1 : 0;
    m_nFirstReading = 0;
    const TReadingArray* readings = ReadingsOf(doc);
    // An empty or absent array gives the stretch 0 to 0 rather than -1, so the early return for a
    // plot without a stretch no longer applies after this call.
    m_nLastReading = readings ? std::max(readings->GetLastIndex(), 0) : 0;
    ComputeSensorRanges(doc);
    RecalcLayout(doc, metrics);
}

void TimeViewCore::ComputeSensorRanges(SurveyDoc& doc) {
    m_nSensorCount = ChannelCountOf(doc);
    const auto n = static_cast<std::size_t>(m_nSensorCount);
    m_dPlotScale = 1.0;
    // The extremes start inverted, so the first value replaces both. A channel without a single
    // value in the stretch keeps minimum 1e38 above maximum -1e38.
    m_adMin.assign(n, 1e38);
    m_adMax.assign(n, -1e38);
    if (m_aPlotted.size() < n) m_aPlotted.resize(n, 0);
    // Both ends are -1 only in a base-station plot before its initial update; the ranges become 0
    // instead of the inverted start values.
    if (GetFirstIndex() == -1 && GetLastIndex() == -1) {
        m_adMin.assign(n, 0.0);
        m_adMax.assign(n, 0.0);
        return;
    }
    const TReadingArray* readings = ReadingsOf(doc);
    if (!readings || readings->GetLastIndex() < 0) return;
    int lo = 0, hi = 0;
    StatusEnds(lo, hi);
    // The array may have become shorter since the ends were taken, so the loop stops at its
    // present last index.
    hi = std::min(hi, readings->GetLastIndex());
    // The field bias is in display units and the values are stored in thousandths: a bias of 2.5
    // adds 2500.
    const double bias = FieldBiasOf(doc) * 1000.0;
    // Largest magnitude over all channels, plotted or not, so switching channels on later needs no
    // new scale. A value twice the world limit gives an airborne scale of 0.5.
    double largest = 0.0;
    ChannelValueReader reader(*readings);
    for (int r = lo; r <= hi; ++r) {
        reader.Seek(r);
        for (std::size_t c = 0; c < n; ++c) {
            double v = 0.0;
            if (!reader.Value(static_cast<int>(c), v)) continue;
            v += bias;
            m_adMin[c] = std::min(m_adMin[c], v);
            m_adMax[c] = std::max(m_adMax[c], v);
            largest = std::max(largest, std::fabs(v));
        }
    }
    // Only the airborne plot shrinks its values into the world range; the base-station
    // plot clamps them instead.
    if (!IsBaseStation() && largest > kWorldLimit) m_dPlotScale = kWorldLimit / largest;
}

void TimeViewCore::RecalcLayout(SurveyDoc& doc, const TextMetrics& metrics) {
    m_nSensorCount = ChannelCountOf(doc);
    int lo = 0, hi = 0;
    StatusEnds(lo, hi);
    m_layout.SetEnds(lo, hi);
    LayOutPlottedValues(*this, m_dPlotScale, metrics);
    UpdateZoomEnables();
}

void TimeViewCore::UpdateZoomEnables() { RefreshZoomEnables(*this); }

void TimeViewCore::SetPlotSizeFromWindow(int w, int h) { SizePlotToWindow(*this, w, h); }

void TimeViewCore::FitInWindow(SurveyDoc& doc, int w, int h, const TextMetrics& metrics) {
    if (!ReadingsOf(doc)) return;
    SetPlotSizeFromWindow(w, h);
    // The zoom state must be noted before the ends are cleared. The ranges are computed again only
    // if the stretch or a fixed range changes; a plain resize reuses them and does not read the
    // array.
    const bool zoomed = m_nZoomFirst != -1 || m_nZoomLast != -1;
    m_nZoomFirst = m_nZoomLast = -1;
    if (m_bFixedRange || zoomed) {
        ComputeSensorRanges(doc);
        m_bFixedRange = 0;
    }
    RecalcLayout(doc, metrics);
}

bool TimeViewCore::OnSize(SurveyDoc& doc, int w, int h, const TextMetrics& metrics) {
    if (!m_bAlwaysFit) return false;
    FitInWindow(doc, w, h, metrics);
    return true;
}

void TimeViewCore::ToggleAlwaysFit(SurveyDoc& doc, int w, int h, const TextMetrics& metrics) {
    ToggleAlwaysFitAndRefit(*this, doc, w, h, metrics);
}

void TimeViewCore::Zoom(ProfileZoom step, SurveyDoc& doc, const TextMetrics& metrics) {
    ZoomPlotStep(*this, step, doc, metrics);
}

// Narrows the stretch to the readings under the band and fixes the value range to its height. The
// channel extremes and plot scale are not recomputed, so world values mean the same before and
// after the zoom.
bool TimeViewCore::ZoomToRect(SurveyDoc& doc, int x1, int y1, int x2, int y2,
                              const TextMetrics& metrics) {
    if (!ReadingsOf(doc) || x1 == x2 || y1 == y2) return false;
    int start = 0, end = 0;
    // No member has been changed up to here, so a band that covers no readings leaves the plot as
    // it was.
    if (!ReadingsUnderBand(m_layout, GetFirstIndex(), GetLastIndex(), x1, x2, start, end))
        return false;
    m_nZoomFirst = start;
    m_nZoomLast = end;
    const PlotLayout& L = m_layout;
    // A corner dragged past the plot counts as its edge: with marginY 20 and cy 400, y 500 is read
    // as 420.
    const auto worldAt = [&](int y) {
        return L.WorldValueAt(std::clamp(y, L.marginY, L.marginY + L.cy), 0);
    };
    const std::int32_t va = worldAt(y1), vb = worldAt(y2);
    // The band may be drawn upwards or downwards, so the two values are sorted. The range members
    // hold plotted values, hence the division by the plot scale, while the layout below takes
    // world values, larger first.
    m_dRangeMin = PlottedOfWorld(std::min(va, vb));
    m_dRangeMax = PlottedOfWorld(std::max(va, vb));
    m_layout.SetValues(std::max(va, vb), std::min(va, vb));
    m_bFixedRange = 1;
    RecalcLayout(doc, metrics);
    return true;
}

// ---- values and the mouse ----------------------------------------------------------------------

std::int32_t TimeViewCore::WorldOf(double stored, const SurveyDoc& doc) const {
    // The bias is added before scaling, in the same order as in ComputeSensorRanges; otherwise the
    // scale found there would not fit the sum.
    return ClampToWorld((stored + FieldBiasOf(doc) * 1000.0) * m_dPlotScale);
}

void TimeViewCore::Hover(int px, int py, int sx, int sy) { TrackHover(*this, px, py, sx, sy); }

// Undoes the mirroring: in a stretch from 10 to 50, a hover index of 12 is reading 48. The start
// value -1 lies outside any stretch, because its ends are at least 0.
int TimeViewCore::HoverReading() const {
    if (!InStretch(m_nHoverReading)) return -1;
    int lo = 0, hi = 0;
    StatusEnds(lo, hi);
    return lo + hi - m_nHoverReading;
}

// ---- channels
// ------------------------------------------------------------------------------------

void TimeViewCore::PlotAllSensors(SurveyDoc& doc, const TextMetrics& metrics) {
    m_nSensorCount = ChannelCountOf(doc);
    m_aPlotted.assign(static_cast<std::size_t>(m_nSensorCount), 1);
    m_bAllPlotted = 1;
    RecalcLayout(doc, metrics);
}

void TimeViewCore::SetPlotted(const std::vector<int>& selection, SurveyDoc& doc,
                              const TextMetrics& metrics) {
    m_nSensorCount = ChannelCountOf(doc);
    m_aPlotted.assign(static_cast<std::size_t>(m_nSensorCount), 0);
    // A selection that is too long is cut to the channel count, and one that is too short leaves
    // the remaining channels off.
    for (std::size_t i = 0; i < m_aPlotted.size() && i < selection.size(); ++i)
        m_aPlotted[i] = selection[i] ? 1 : 0;
    m_bAllPlotted = PlottedCount() == m_nSensorCount ? 1 : 0;
    RecalcLayout(doc, metrics);
}

FieldRangeDefaults TimeViewCore::FieldDefaults() const {
    return DefaultFieldRange(m_aPlotted, m_adMin, m_adMax);
}

// Takes display units and keeps thousandths: 50000.5 becomes 50000500. Only the values of the
// layout are set here; RecalcLayout is not called. An Automatic verdict leaves the range unfixed.
void TimeViewCore::ApplyFieldRange(float minimum, float maximum, FieldRangeVerdict verdict) {
    m_dRangeMin = minimum * 1000.0;
    m_dRangeMax = maximum * 1000.0;
    m_layout.SetValues(ClampToWorld(maximum * m_dPlotScale * 1000.0),
                       ClampToWorld(minimum * m_dPlotScale * 1000.0));
    m_bFixedRange = verdict == FieldRangeVerdict::Automatic ? 0 : 1;
}

// ---- texts
// ---------------------------------------------------------------------------------------

std::string BaseStationTitle(double clockBiasTenths, double fieldBias) {
    // The clock bias is shown in seconds from tenths: 125 reads as 12.5 s.
    return PrintfText(
        "Plotting of base station readings (Clock bias: %.1f s and Field bias: %.3lf nT)",
        clockBiasTenths / 10.0, fieldBias);
}

std::string TimeViewCore::TitleText(const SurveyDoc& doc) const {
    if (!IsBaseStation()) return kAirborneTitle;
    return BaseStationTitle(ClockBiasOf(doc), FieldBiasOf(doc));
}

std::string TimeViewCore::ReadingNumberText(const SurveyDoc& doc) const {
    const int r = HoverReading();
    if (r < 0) return {};
    // The oldest reading is number 1; the base-station view counts from the array as it is now.
    const TReadingArray* readings = ReadingsOf(doc);
    // Counting starts at the high end of the whole array, not of a zoomed part: with last index
    // 99, reading 99 is number 1 and reading 0 is number 100.
    const int last = IsBaseStation() ? (readings ? readings->GetLastIndex() : 0) : m_nLastReading;
    return FormatReadingNumber(last - r + 1);
}

std::string TimeViewCore::FieldText() const {
    if (HoverReading() < 0) return {};
    // Undoes the plot scale and then the thousandths: a hover value of 50000500 at scale 1 reads
    // 50000.500.
    return PrintfText("FIELD: %.3f", PlottedOfWorld(m_nHoverValue) / 1000.0);
}

std::string TimeViewCore::DateTimeText(const SurveyDoc& doc) const {
    const int r = HoverReading();
    if (r < 0 || !HasReading(doc, r)) return {};
    TDateTimeParts p;
    // The fraction of the clock bias is dropped here and in the axis labels, so 12.7 adds 12; the
    // end labels add the full bias.
    TimeCodeToDateTime(p, ReadingsOf(doc)->GetTime(r) + std::trunc(ClockBiasOf(doc)),
                       doc.m_nBaseYear);
    return PrintfText("%.2d/%.2d/%.2ld %.2d:%.2d:%.2d", p.month, p.day, DateTextYear(p.fullYear),
                      p.hour, p.minute, p.second);
}

std::string TimeViewCore::AxisLabel(const SurveyDoc& doc, double deviceX) const {
    const PlotLayout& L = m_layout;
    if (L.cx == 0) return {};
    // Maps device x linearly to a mirrored index. With marginX 40, cx 800, spanX 400 and right 0,
    // x 240 gives 100, which in a stretch from 0 to 400 is reading 300.
    const int e =
        RoundHalfEven((deviceX - L.marginX) * static_cast<double>(L.spanX) / L.cx + L.right);
    if (!InStretch(e)) return {};
    int lo = 0, hi = 0;
    StatusEnds(lo, hi);
    const int r = lo + hi - e;
    if (!HasReading(doc, r)) return {};
    return FormatAxisTime(ReadingsOf(doc)->GetTime(r) + std::trunc(ClockBiasOf(doc)),
                          doc.m_nBaseYear);
}

std::string TimeViewCore::LeftEndLabel(const SurveyDoc& doc) const {
    // The left end shows the highest index, the oldest reading. An end of -1 is raised to 0, and
    // HasReading then decides whether there is a time to show.
    const int r = std::max(GetLastIndex(), 0);
    if (!HasReading(doc, r)) return {};
    return FormatEndTime(ReadingsOf(doc)->GetTime(r) + ClockBiasOf(doc), doc.m_nBaseYear);
}

std::string TimeViewCore::RightEndLabel(const SurveyDoc& doc) const {
    const int r = std::max(GetFirstIndex(), 0);
    if (!HasReading(doc, r)) return {};
    return FormatEndTime(ReadingsOf(doc)->GetTime(r) + ClockBiasOf(doc), doc.m_nBaseYear);
}

}  // namespace tarvex
