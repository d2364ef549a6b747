/*
 * Holds the state of one profile window and turns it into layout, zoom and texts, without drawing.
 * Positions, zoom ends or the frequency window fix the plotted stretch; ComputeSensorRanges scans
 * it for each channel's extremes, and RecalcLayout makes the layout from stretch and extremes.
 * While the range is automatic, a changed stretch therefore needs the scan before the layout.
 * GetFirstIndex and GetLastIndex give bins in spectrum mode and reading indices otherwise, so the
 * same layout code serves both.
 */
#include "views/plots/profile_view_core.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "model/containers/field_note_array.h"
#include "model/containers/reading_array.h"
#include "model/containers/sensor_array.h"
#include "model/document/survey_doc.h"
#include "model/grid/grid.h"
#include "model/numeric/round_half_even.h"
#include "model/view_state/plot_state.h"
#include "views/plots/channel_values.h"
#include "views/plots/plot_core_steps.h"
#include "views/plots/profile_text.h"
#include "views/plots/spectrum_view_math.h"

namespace tarvex {

namespace {

bool MarkInterpolation(const SurveyDoc& doc) {
    return doc.m_pGrid && doc.m_pGrid->HasSpreadReadings();
}

}  // namespace

ProfileViewCore::ProfileViewCore() {
    ProfilePlotState& state = PlotState();
    m_aColors = ProfileViewColours();
    m_bSpectrum = state.bNextViewIsSpectrum;
    // The request is used once: clearing it, and the line ends below, makes the next view an
    // ordinary one unless it is asked for again.
    state.bNextViewIsSpectrum = 0;
    if (m_bSpectrum) {
        m_nLineEnd1 = state.nNextSpectrumLineEnd1;
        m_nLineEnd2 = state.nNextSpectrumLineEnd2;
    }
    state.nNextSpectrumLineEnd1 = state.nNextSpectrumLineEnd2 = -1;
    // At least 2, so that m_nDft / 2 is never zero and DateTimeText can divide by m_nDft.
    m_nDft = std::max(2, state.nSpectrumLength);
    m_fFreqMin = state.fFreqMin;
    m_fFreqMax = state.fFreqMax;
}

// Bins count down from the highest frequency, rounded to the nearest. With m_nDft 1024, 0.5 gives
// 512 - 512 = 0, 0.25 gives 256 and 0 gives 512, one past the last bin, so code that reads the
// spectrum must limit the result.
int ProfileViewCore::BinOf(double frequency) const {
    return m_nDft / 2 - static_cast<int>(std::trunc(m_nDft * frequency + 0.5));
}

int ProfileViewCore::GetFirstIndex() const {
    if (m_bSpectrum) return BinOf(m_fFreqMax);
    if (m_nZoomFirst >= 0) return m_nZoomFirst;
    const int first = m_posFirst.m_nReadingIndex;  // a copy: the record is packed
    return std::max(first, 0);
}

int ProfileViewCore::GetLastIndex() const {
    if (m_bSpectrum) return BinOf(m_fFreqMin);
    if (m_nZoomLast >= 0) return m_nZoomLast;
    // Unlike the first index, this is not limited to 0 here; ComputeEnds and the range scan do
    // that.
    return m_posSecond.m_nReadingIndex;
}

void ProfileViewCore::StatusEnds(int& lo, int& hi) const { PlottedStretchEnds(*this, lo, hi); }

void ProfileViewCore::ComputeEnds(std::int32_t& a, std::int32_t& b) const {
    a = std::max(GetFirstIndex(), 0);
    b = std::max(GetLastIndex(), 0);
}

bool ProfileViewCore::HasReadings(const SurveyDoc& doc) const {
    return doc.m_pReadingArray && doc.m_pReadingArray->GetLastIndex() >= 0;
}

int ProfileViewCore::PlottedCount() const { return CountPlottedChannels(*this); }

bool ProfileViewCore::IsPlotted(int channel) const { return IsChannelPlotted(*this, channel); }

void ProfileViewCore::InitialUpdate(SurveyDoc& doc, const TextMetrics& metrics) {
    m_bAlwaysFit = 1;
    m_nSensorCount = ChannelCountOf(doc);
    ChannelChoiceInput in;
    in.channelCount = m_nSensorCount;
    in.spectrum = m_bSpectrum != 0;
    in.noSavePrompt = doc.m_bNoSavePrompt || doc.m_bSarvo;
    in.columnData = doc.m_bXyzData != 0;
    in.kvr = doc.m_bKvrDatabase != 0;
    in.resistivity = HasLineNotes(doc);
    in.receivers = doc.ReceiverCount();
    ChannelChoice choice = ChooseInitialChannels(in, PlotState());
    m_aPlotted = std::move(choice.plotted);
    m_nSpectrumChannel = choice.spectrumChannel;
    m_bAllPlotted = choice.allPlotted;
    // The positions must be in place before the range scan, which finds its stretch through them,
    // and the scan must come before the layout.
    m_posFirst = doc.m_posPlotFirst;
    m_posSecond = doc.m_posPlotSecond;
    ComputeSensorRanges(doc);
    RecalcLayout(doc, metrics);
}

void ProfileViewCore::ComputeSensorRanges(SurveyDoc& doc) {
    m_nSensorCount = ChannelCountOf(doc);
    const auto n = static_cast<std::size_t>(m_nSensorCount);
    // Extreme start values let the first value replace both; a channel without a value keeps its
    // min above its max.
    m_adMin.assign(n, 1e38);
    m_adMax.assign(n, -1e38);
    // Only grows, so the channel choices already made survive.
    if (m_aPlotted.size() < n) m_aPlotted.resize(n, 0);

    if (m_bSpectrum) {
        const int bins = static_cast<int>(m_pdSpectrum.size());
        const int from = std::max(GetFirstIndex(), 0);
        const int to = std::min({GetLastIndex(), m_nDft / 2 - 1, bins - 1});
        if (m_nSpectrumChannel < 0 || m_nSpectrumChannel >= m_nSensorCount) return;
        auto c = static_cast<std::size_t>(m_nSpectrumChannel);
        for (int b = from; b <= to; ++b) {
            const double v = m_pdSpectrum[static_cast<std::size_t>(b)];
            if (IsZeroPowerBin(v)) continue;  // it would squeeze the real spectrum into one line
            m_adMin[c] = std::min(m_adMin[c], v);
            m_adMax[c] = std::max(m_adMax[c], v);
        }
        return;
    }

    if (!HasReadings(doc)) return;
    const TReadingArray& readings = *doc.m_pReadingArray;
    // With spread readings the first reading is left out, as DrawProfiles does through
    // startOffset, so that an undrawn value does not widen the range.
    int from = GetFirstIndex() + (MarkInterpolation(doc) ? 1 : 0);
    int to = std::max(GetLastIndex(), 0);
    if (from > to) std::swap(from, to);
    from = std::max(from, 0);
    to = std::min(to, readings.GetLastIndex());
    const bool kvr = doc.m_bKvrDatabase != 0;
    ChannelValueReader reader(readings);
    for (int r = from; r <= to; ++r) {
        reader.Seek(r);
        // Channels are scanned whether plotted or not, so PlotAllSensors can show more of them
        // with a new layout and no new scan.
        for (std::size_t c = 0; c < n; ++c) {
            double v = 0.0;
            if (!reader.Value(static_cast<int>(c), v)) continue;
            if (kvr && IsKvrMissingMark(v)) v = 0.0;
            if (v < m_adMin[c]) m_adMin[c] = v;
            if (v > m_adMax[c]) m_adMax[c] = v;
        }
    }
}

void ProfileViewCore::RecalcLayout(SurveyDoc& doc, const TextMetrics& metrics) {
    m_nSensorCount = ChannelCountOf(doc);
    std::int32_t a = 0, b = 0;
    ComputeEnds(a, b);
    m_layout.SetEnds(a, b);

    LayOutPlottedValues(*this, 1.0, metrics);
    UpdateZoomEnables();
}

void ProfileViewCore::UpdateZoomEnables() { RefreshZoomEnables(*this); }

void ProfileViewCore::SetPlotSizeFromWindow(int w, int h) { SizePlotToWindow(*this, w, h); }

void ProfileViewCore::FitInWindow(SurveyDoc& doc, int w, int h, const TextMetrics& metrics) {
    if (!HasReadings(doc)) return;
    // Read before the zoom ends are reset. The scan follows the reset, since it works on the
    // current stretch, and m_bFixedRange must be 0 before RecalcLayout or the old values would
    // stay.
    const bool wasZoomed = m_nZoomFirst != -1 || m_nZoomLast != -1;
    m_fFreqMin = 0.0f;
    m_fFreqMax = 0.5f;
    m_nZoomFirst = m_nZoomLast = -1;
    SetPlotSizeFromWindow(w, h);
    if (m_bFixedRange || wasZoomed) {
        ComputeSensorRanges(doc);
        m_bFixedRange = 0;
    }
    RecalcLayout(doc, metrics);
}

bool ProfileViewCore::OnSize(SurveyDoc& doc, int w, int h, const TextMetrics& metrics) {
    // A zoomed stretch is kept and only resized, where FitInWindow would drop it. A return of
    // false means that nothing was recalculated.
    if (m_nZoomLast != -1 && HasReadings(doc)) {
        SetPlotSizeFromWindow(w, h);
        RecalcLayout(doc, metrics);
        return true;
    }
    if (m_bAlwaysFit) {
        FitInWindow(doc, w, h, metrics);
        return true;
    }
    return false;
}

void ProfileViewCore::ToggleAlwaysFit(SurveyDoc& doc, int w, int h, const TextMetrics& metrics) {
    ToggleAlwaysFitAndRefit(*this, doc, w, h, metrics);
}

void ZoomPlotSize(ProfileZoom step, PlotLayout& layout) {
    const bool x = step == ProfileZoom::InXY || step == ProfileZoom::OutXY ||
                   step == ProfileZoom::InX || step == ProfileZoom::OutX;
    const bool y = step == ProfileZoom::InXY || step == ProfileZoom::OutXY ||
                   step == ProfileZoom::InY || step == ProfileZoom::OutY;
    const bool in =
        step == ProfileZoom::InXY || step == ProfileZoom::InX || step == ProfileZoom::InY;
    if (x)
        layout.cx =
            in ? ZoomInSize(layout.cx, layout.marginX) : ZoomOutSize(layout.cx, layout.marginX);
    if (y)
        layout.cy =
            in ? ZoomInSize(layout.cy, layout.marginY) : ZoomOutSize(layout.cy, layout.marginY);
}

void ProfileViewCore::Zoom(ProfileZoom step, SurveyDoc& doc, const TextMetrics& metrics) {
    ZoomPlotStep(*this, step, doc, metrics);
}

bool ProfileViewCore::ZoomToRect(SurveyDoc& doc, int x1, int y1, int x2, int y2,
                                 const TextMetrics& metrics) {
    if (!HasReadings(doc) || x1 == x2 || y1 == y2) return false;
    const PlotLayout& L = m_layout;
    double xa = std::min(x1, x2) - L.marginX;
    double xb = std::max(x1, x2) - L.marginX;
    if (m_bSpectrum) {
        // The width between the two margins. A window of 0 to 0.5 over 500 pixels, with the
        // rectangle from 100 to 200, becomes 0.1 to 0.2.
        const double w = static_cast<float>(L.cx - 2 * L.marginX);
        if (!(w > 0)) return false;
        const double d = m_fFreqMax - m_fFreqMin;
        // Both ends are computed before either member changes, as both formulas use the old
        // m_fFreqMin.
        double lo = d * xa / w + m_fFreqMin;
        double hi = d * xb / w + m_fFreqMin;
        m_fFreqMin = static_cast<float>(std::max(lo, 0.0));
        m_fFreqMax = static_cast<float>(std::min(hi, 0.5));
    } else {
        if (xa > L.cx) return false;  // wholly right of the plot
        int start = 0, end = 0;
        if (!ReadingsUnderBand(L, GetFirstIndex(), GetLastIndex(), x1, x2, start, end))
            return false;
        m_nZoomFirst = start;
        m_nZoomLast = end;
    }
    const auto valueAt = [&](int y) {
        const int clamped = std::clamp(y, L.marginY, L.marginY + L.cy);
        return L.WorldValueAt(clamped, 0);
    };
    // Both values are read through the old layout, so this must come before SetValues changes it.
    const std::int32_t va = valueAt(y1), vb = valueAt(y2);
    m_layout.SetValues(std::max(va, vb), std::min(va, vb));
    // Set before RecalcLayout, which would otherwise replace the chosen values with the automatic
    // range.
    m_bFixedRange = 1;
    RecalcLayout(doc, metrics);
    return true;
}

void ProfileViewCore::Hover(int px, int py, int sx, int sy) { TrackHover(*this, px, py, sx, sy); }

void ProfileViewCore::PlotAllSensors(SurveyDoc& doc, const TextMetrics& metrics) {
    m_nSensorCount = ChannelCountOf(doc);
    const bool resistivity = HasLineNotes(doc);
    const bool aurix = doc.HoldsAurixData();
    m_aPlotted.assign(static_cast<std::size_t>(m_nSensorCount), 0);
    ProfilePlotState& state = PlotState();
    for (int i = 0; i < m_nSensorCount; ++i) {
        // Documents with line notes show only their receiver channels, and those for which
        // HoldsAurixData is true only channels 0 and 1.
        const bool cut = (resistivity && i >= doc.ReceiverCount()) || (aurix && i > 1);
        m_aPlotted[static_cast<std::size_t>(i)] = cut ? 0 : 1;
        // The choice is also stored in the shared plot state, which InitialUpdate passes on when a
        // window chooses its first channels.
        state.SetShown(i, cut ? 0 : 1);
    }
    m_bAllPlotted = 1;
    g_bAllSensors = 1;
    RecalcLayout(doc, metrics);
}

// ---- texts ----------------------------------------------------------------------------------

std::string ProfileViewCore::TitleText(const SurveyDoc& doc) const {
    if (m_bSpectrum) {
        std::string name;
        if (m_nSpectrumChannel >= 0 && m_nSpectrumChannel <= kMaxChannels)
            name = doc.m_aChannelNames[m_nSpectrumChannel];
        return SpectrumTitle(name, m_posSecond, m_posFirst, m_nDft);
    }
    return ProfileTitle(m_posSecond, m_posFirst);
}

std::string ProfileViewCore::ReadingNumberText() const {
    int lo = 0, hi = 0;
    StatusEnds(lo, hi);
    if (m_nHoverReading < lo || m_nHoverReading > hi) return {};
    // The bracket is the reading under the cursor; numbers count from 1 at m_posSecond, even when
    // zoomed. With m_posSecond at 99 and 20 to 59 shown, hover 20 is reading 59 and number 41.
    return FormatReadingNumber(m_posSecond.m_nReadingIndex - (lo + hi - m_nHoverReading) + 1);
}

std::string ProfileViewCore::FieldText() const {
    int lo = 0, hi = 0;
    StatusEnds(lo, hi);
    if (m_nHoverReading < lo || m_nHoverReading > hi) return {};
    return FormatFieldValue(m_nHoverValue);
}

std::string ProfileViewCore::DateTimeText(const SurveyDoc& doc) const {
    int lo = 0, hi = 0;
    StatusEnds(lo, hi);
    if (m_nHoverReading < lo || m_nHoverReading > hi) return {};
    // One bin is 1 / m_nDft wide, counted back from the right end: with hi 512, m_nDft 1024 and a
    // top frequency of 0.5, hover 256 gives 0.25.
    if (m_bSpectrum)
        return FormatFrequencyPeriod(m_fFreqMax -
                                     static_cast<double>(hi - m_nHoverReading) / m_nDft);
    const TReadingArray* readings = doc.m_pReadingArray.get();
    const int r = lo + hi - m_nHoverReading;
    if (!readings || r < 0 || r > readings->GetLastIndex()) return {};
    // Only the whole part of the clock bias is added, so 2.7 counts as 2.
    return FormatStatusDateTime(readings->GetTime(r) + std::trunc(readings->m_dClockBias),
                                doc.m_nBaseYear);
}

std::string ProfileViewCore::AxisLabel(const SurveyDoc& doc, double value) const {
    if (m_bSpectrum) return FormatFixed2(value);
    const PlotLayout& L = m_layout;
    if (L.cx == 0) return {};
    // Turns a horizontal pixel position into an index that runs left to right like the hover
    // index: a value equal to marginX gives L.right. The lo + hi - e below mirrors it into a
    // reading.
    const int e =
        RoundHalfEven((value - L.marginX) * static_cast<double>(L.spanX) / L.cx + L.right);
    int lo = 0, hi = 0;
    StatusEnds(lo, hi);
    if (e < lo || e > hi) return {};
    const TReadingArray* readings = doc.m_pReadingArray.get();
    const int r = lo + hi - e;
    if (!readings || r < 0 || r > readings->GetLastIndex()) return {};
    return FormatAxisTime(readings->GetTime(r) + std::trunc(readings->m_dClockBias),
                          doc.m_nBaseYear);
}

namespace {

// The time of reading r as the stretch's end labels show it (no clock bias).
std::string EndTimeOf(const SurveyDoc& doc, int r) {
    const TReadingArray* readings = doc.m_pReadingArray.get();
    // An end without a reading, such as a negative last index, gets an empty label.
    if (!readings || r < 0 || r > readings->GetLastIndex()) return {};
    return FormatEndTime(readings->GetTime(r), doc.m_nBaseYear);
}

}  // namespace

// The left end is the last index, since readings and bins both count from right to left; the
// lowest frequency therefore stands on the left.
std::string ProfileViewCore::LeftEndLabel(const SurveyDoc& doc) const {
    return m_bSpectrum ? FormatFixed2(m_fFreqMin) : EndTimeOf(doc, GetLastIndex());
}

std::string ProfileViewCore::RightEndLabel(const SurveyDoc& doc) const {
    return m_bSpectrum ? FormatFixed2(m_fFreqMax) : EndTimeOf(doc, GetFirstIndex());
}

}  // namespace tarvex
