/*
 * Applies edits made on a plot to the readings of a survey document: despiking a dragged band,
 * smoothing channels with a spline, and rescaling a channel. A set-up built for the profile,
 * airborne or base station case holds what differs between them, such as the x axis, the units and
 * the way the stretch is cut, so the same routines serve all three. Smoothing cuts the stretch
 * into series, puts the curve of each selected channel into a preview buffer and, on Accept,
 * writes it back to the readings. An undo copy is saved before readings change, and the document
 * is marked modified afterwards.
 */
#include "views/plots/readings_edit_engine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

#include "export/channels/collect_open_documents.h"
#include "export/user_flags.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/document/survey_doc.h"
#include "model/grid/grid.h"
#include "platform/message_box.h"
#include "processing/filters/select_out_of_range_readings.h"
#include "processing/smoothing_spline.h"
#include "settings/processing_settings.h"
#include "views/plots/channel_values.h"
#include "views/plots/plot_layout.h"

namespace tarvex {

namespace {

constexpr int kFewestSmoothedValues = 6;  // a series with fewer usable values is left alone

// Gives -1 without a reading array, which makes the stretch from BufferEnds empty (hi below lo),
// so callers need no separate test.
int LastReadingOf(const SurveyDoc& doc) {
    return doc.m_pReadingArray ? doc.m_pReadingArray->GetLastIndex() : -1;
}

// The readings the preview buffers cover, cut to the readings that exist.
void BufferEnds(const SurveyDoc& doc, const ReadingsEditSetup& setup, int& lo, int& hi) {
    // The set-up's ends may come in either order: ends 30 and 10 with 25 as the last existing
    // reading give 10..25. When nothing is left, hi is below lo.
    lo = std::max(std::min(setup.first, setup.last), 0);
    hi = std::min(std::max(setup.first, setup.last), LastReadingOf(doc));
}

// The reading index recorded with position i, negative taken as 0.
int ReadingOfPosition(const TPositionArray& positions, int i) {
    const int r = positions.GetAt(i).GetReadingIndex();
    return std::max(r, 0);
}

// Builds one series per survey line lying wholly inside the edited stretch. The stretch is given
// in readings while lines are stored as position ranges, so each line end is looked up through its
// position. Without a grid, line array or positions the result is empty, and nothing is smoothed.
std::vector<ReadingSegment> ProfileLineSegments(const SurveyDoc& doc,
                                                const ReadingsEditSetup& setup) {
    std::vector<ReadingSegment> lines;
    const TGrid* grid = doc.m_pGrid.get();
    TLineArray* lineArray = doc.m_pLineArray.get();
    const TPositionArray* positions = doc.m_pPositionArray.get();
    if (!grid || !lineArray || !positions) return lines;
    const int r1 = std::min(setup.first, setup.last), r2 = std::max(setup.first, setup.last);
    // The grid and the line array may disagree on the number of lines; the smaller last line keeps
    // the index valid for both.
    const int lastLine = std::min(grid->GetLastLine(), lineArray->GetLastIndex());
    const int lastPosition = positions->GetLastIndex();
    for (int line = std::max(grid->GetFirstLine(), 0); line <= lastLine; ++line) {
        const int a = lineArray->GetFirstIndex(line), b = lineArray->GetLastIndex(line);
        // A line without positions, or one pointing past the position array, is passed over,
        // because GetAt is called with both ends below.
        if (a < 0 || b < 0 || a > lastPosition || b > lastPosition) continue;
        const int start = positions->GetAt(a).GetReadingIndex();
        const int end = positions->GetAt(b).GetReadingIndex();
        // The test uses the recorded indices as they are, while the stored segment takes negative
        // ones as 0. A line that is only partly inside the stretch is dropped here, and its
        // readings fall to a neighbouring series.
        if (start >= r1 && end <= r2)
            lines.push_back({ReadingOfPosition(*positions, a), ReadingOfPosition(*positions, b)});
    }
    // The stretch before the first whole line joins the first series and the rest of the
    // stretch after the last line's start the last one; each series ends one reading
    // before the next one starts.
    std::vector<ReadingSegment> series;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const int start = k == 0 ? setup.shownFirst : lines[k].first;
        const int end = k + 1 < lines.size() ? lines[k + 1].first - 1 : setup.shownLast;
        series.push_back({start, end});
    }
    return series;
}

// Cuts lo..hi by the end times of the GPS document's lines. It relies on reading times falling as
// the index grows: a line takes the readings from the current one on whose time is not before the
// line's end. With times 100, 90, 80, 70 and line ends 85 and 70, the series are 0..1 and 2..3.
std::vector<ReadingSegment> GpsLineSegments(const SurveyDoc& doc, const ReadingsEditSetup& setup,
                                            int lo, int hi) {
    std::vector<ReadingSegment> series;
    const SurveyDoc* gps = setup.gps;
    const TGrid* grid = gps ? gps->m_pGrid.get() : nullptr;
    TLineArray* lineArray = gps ? gps->m_pLineArray.get() : nullptr;
    const TPositionArray* positions = gps ? gps->m_pPositionArray.get() : nullptr;
    const TReadingArray* readings = doc.m_pReadingArray.get();
    if (!grid || !lineArray || !positions || !readings) return series;
    const int lastLine = std::min(grid->GetLastLine(), lineArray->GetLastIndex());
    // Carried over from line to line, so series cannot overlap. A line whose end is later than the
    // next reading's time adds no series, and readings earlier than the ends of all usable lines
    // stay in none.
    int next = lo;
    for (int line = std::max(grid->GetFirstLine(), 0); line <= lastLine && next <= hi; ++line) {
        if (lineArray->IsDeleted(line)) continue;
        const int b = lineArray->GetLastIndex(line);
        if (b < 0 || b > positions->GetLastIndex()) continue;
        const double lineEnd = positions->GetAt(b).GetTime();
        const int start = next;
        while (next <= hi && readings->GetTime(next) >= lineEnd) ++next;
        if (next > start) series.push_back({start, next - 1});
    }
    return series;
}

void Inform(const std::string& text) { ShowMessage(text, MsgIcon::Information); }

// The work arrays of one series: its knots and the spline through them.
struct SeriesWork {
    std::vector<double> x, y;
    SplineCoefficients spline;
};

// The spline needs x to increase. An index does so by itself; times fall with the index, so they
// are subtracted from the series' first time: 100, 98, 95 become 0, 2, 5.
double XOf(const ReadingsEditSetup& setup, const TReadingArray& readings, int j, double t0) {
    return setup.axis == ReadingAxis::Index ? static_cast<double>(j) : t0 - readings.GetTime(j);
}

// Smooths channel c over one series into its preview buffer; returns the readings that
// received a curve value (empty when the channel is left alone there).
std::vector<int> SmoothSeries(const SurveyDoc& doc, const ReadingsEditSetup& setup,
                              const ReadingSegment& s, int c, double weight, int bufferFirst,
                              std::vector<double>& buffer, SeriesWork& w) {
    const TReadingArray& readings = *doc.m_pReadingArray;
    const bool kvr = doc.m_bKvrDatabase != 0;
    // Taken from the first reading of the series even if its value turns out to be unusable. Both
    // passes below share it, so knots and lookups have the same origin.
    const double t0 = readings.GetTime(s.first);
    w.x.clear();
    w.y.clear();
    ChannelValueReader reader(readings);
    for (int j = s.first; j <= s.last; ++j) {
        reader.Seek(j);
        double v = 0.0;
        // Flagged values, and a gradiometer database's missing-value marks, are no data.
        if (!reader.Value(c, v) || (kvr && IsKvrMissingMark(v))) continue;
        // A skipped reading leaves no knot, so the spline bridges the gap and a knot's number is
        // not the reading's offset in the series.
        w.x.push_back(XOf(setup, readings, j, t0));
        w.y.push_back(v / setup.previewUnit);
    }
    std::vector<int> smoothed;
    const std::size_t m = w.x.size();
    if (m < kFewestSmoothedValues) return smoothed;
    // A series the spline cannot take (its x not increasing) is left as it is rather than
    // handed back unsmoothed, which "Accept difference" would turn into zeros.
    if (!smoothing_spline(w.x, w.y, weight, w.spline)) return smoothed;
    const std::vector<double>& knots = w.x;
    std::size_t k = 0;
    // The second pass must skip the same readings as the first. A reading skipped here keeps 0 in
    // the buffer and is missing from the returned list, so Accept leaves its stored value alone.
    for (int j = s.first; j <= s.last; ++j) {
        reader.Seek(j);
        double v = 0.0;
        if (!reader.Value(c, v) || (kvr && IsKvrMissingMark(v))) continue;
        // The interval index k only moves forward, as X rises with j. With knots 0, 1, 2 the
        // reading at 1 is still found in interval 0, at offset 1, and the one at 2 in interval 1;
        // the last knot thus needs no interval of its own.
        const double X = XOf(setup, readings, j, t0);
        while (k + 1 < m && !(knots[k] <= X && X <= knots[k + 1])) ++k;
        if (k + 1 >= m) break;  // the search only moves on: no later reading finds one
        // The buffer starts at reading bufferFirst, not at 0: with bufferFirst 100, reading 103
        // goes to entry 3.
        const long at = static_cast<long>(j) - bufferFirst;
        if (at < 0 || at >= static_cast<long>(buffer.size())) continue;
        buffer[static_cast<std::size_t>(at)] = w.spline.Evaluate(k, X - knots[k]);
        smoothed.push_back(j);
    }
    return smoothed;
}

}  // namespace

// ---- set-ups ----------------------------------------------------------------------------------

ReadingsEditSetup ProfileEditSetup(int firstPositionReading, int secondPositionReading,
                                   int shownFirst, int shownLast) {
    // The edited stretch (first, last) and the shown one are kept apart: the first decides which
    // lines count, the second extends the outer series in ProfileLineSegments.
    ReadingsEditSetup s;
    s.axis = ReadingAxis::Index;
    s.segments = SegmentRule::ProfileLines;
    s.first = firstPositionReading;
    s.last = secondPositionReading;
    s.shownFirst = shownFirst;
    s.shownLast = shownLast;
    s.despikeIsToolUndo = true;
    s.messages = {"Can not allocated memory for 430 reading smoothing selection.",
                  "Can not allocated memory for Base Station smoothing.",
                  "Can not allocated memory for reading smoothing."};
    return s;
}

ReadingsEditSetup AirborneEditSetup(int firstReading, int lastReading, const SurveyDoc* gps,
                                    double plotScale, double fieldBias) {
    // The set-up keeps the plain pointer to the GPS document, which must stay valid for as long as
    // the set-up is used. Without one the whole stretch is smoothed as a single series.
    ReadingsEditSetup s;
    s.axis = ReadingAxis::TimeFromSegmentStart;
    s.segments = gps ? SegmentRule::GpsLines : SegmentRule::WholeStretch;
    s.gps = gps;
    s.first = s.shownFirst = firstReading;
    s.last = s.shownLast = lastReading;
    // The plotted value is divided by this scale when a band is turned into limits, so zero or
    // less is replaced by 1.
    s.plotScale = plotScale > 0.0 ? plotScale : 1.0;
    s.fieldBias = fieldBias;
    s.messages = {"Can not allocated memory for airborne reading smoothing selection.",
                  "Can not allocate memory for airborne reading smoothing.",
                  "Can not allocated memory for data smoothing."};
    return s;
}

ReadingsEditSetup BaseStationEditSetup(int firstReading, int lastReading, double fieldBias) {
    ReadingsEditSetup s;
    s.axis = ReadingAxis::TimeFromSegmentStart;
    s.segments = SegmentRule::WholeStretch;
    s.first = s.shownFirst = firstReading;
    s.last = s.shownLast = lastReading;
    // Preview values are stored values divided by 1000, so a stored 50123 is previewed as 50.123.
    // RunSmoothing multiplies by the same unit when it writes the curve back.
    s.previewUnit = 1000.0;
    s.fieldBias = fieldBias;
    // The dialog's choice then holds just the first channel; TakeSmoothingChoice leaves the
    // selection of the others as it was.
    s.listedChannels = 1;
    s.messages = {"Can not allocated memory for base station reading smoothing selection.",
                  "Can not allocated memory for Base Station smoothing.",
                  "Can not allocated memory for Base Station smoothing."};
    return s;
}

// ---- segments ---------------------------------------------------------------------------------

std::vector<ReadingSegment> SmoothingSegments(const SurveyDoc& doc,
                                              const ReadingsEditSetup& setup) {
    // hi starts below lo so that the stretch counts as empty until BufferEnds fills it in.
    int lo = 0, hi = -1;
    BufferEnds(doc, setup, lo, hi);
    if (hi < lo) return {};
    std::vector<ReadingSegment> series;
    switch (setup.segments) {
        case SegmentRule::WholeStretch:
            series.push_back({lo, hi});
            break;
        case SegmentRule::ProfileLines:
            series = ProfileLineSegments(doc, setup);
            break;
        case SegmentRule::GpsLines:
            series = GpsLineSegments(doc, setup, lo, hi);
            break;
    }
    // Every series stays inside the buffers' readings, so no preview entry falls outside.
    std::vector<ReadingSegment> kept;
    // Clips each series and pushes its start past the one kept before: 0..10 and 8..20 become
    // 0..10 and 11..20. A reading therefore lies in one series at most; in two, "Accept
    // difference" would subtract a curve from it twice. A series left empty is dropped.
    for (ReadingSegment s : series) {
        s.first = std::max(s.first, lo);
        s.last = std::min(s.last, hi);
        if (!kept.empty()) s.first = std::max(s.first, kept.back().last + 1);
        if (s.first <= s.last) kept.push_back(s);
    }
    return kept;
}

// ---- range despike ----------------------------------------------------------------------------

bool DespikeBandFromRect(const PlotLayout& L, int stretchFirst, int stretchLast, int x1, int y1,
                         int x2, int y2, const ReadingsEditSetup& setup, DespikeBand& band) {
    // A band without width or height selects nothing, and cx is a divisor below.
    if (x1 == x2 || y1 == y2 || L.cx <= 0) return false;
    double xa = std::min(x1, x2) - L.marginX;
    double xb = std::max(x1, x2) - L.marginX;
    // A band that ends left of the plot area lies wholly in the margin. One that merely starts
    // there is cut to the plot's edge.
    if (xb < 0) return false;
    xa = std::clamp(xa, 0.0, static_cast<double>(L.cx));
    xb = std::min(xb, static_cast<double>(L.cx));
    // The plot runs backwards: the highest reading is at the left edge and the lowest at the
    // right. So the band's right side gives its first reading. With cx 100, a stretch of 10..210
    // and a band from 25 to 75, first is 10 + 200 * 25 / 100 = 60 and last is 10 + 200 * 75 / 100
    // = 160.
    const int f = std::max(stretchFirst, 0);
    const double span = static_cast<double>(std::max(stretchLast, 0)) - f;
    // Multiplied before dividing, so a band reaching the edge gets the end reading exactly.
    band.first = static_cast<int>(f + span * (L.cx - xb) / L.cx);
    band.last = static_cast<int>(f + span * (L.cx - xa) / L.cx);
    const double scale = setup.plotScale > 0.0 ? setup.plotScale : 1.0;
    // Dividing by the plot scale undoes the vertical enlargement. The field bias is still in these
    // limits; StoredFromPlotted takes it out later, so the question shows the values as plotted.
    const double a = L.WorldValueAt(y1, 0) / scale, b = L.WorldValueAt(y2, 0) / scale;
    band.lo = std::min(a, b);
    band.hi = std::max(a, b);
    return true;
}

// The bias is in units of 1000 stored units: a plotted 51500 with bias 1.5 is a stored 50000.
double StoredFromPlotted(double plotted, const ReadingsEditSetup& setup) {
    return plotted - setup.fieldBias * 1000.0;
}

std::string DespikeQuestion(const DespikeBand& band) {
    // The limits are kept in stored units and shown divided by 1000, so 48500 reads as 48.50.
    char text[200];
    std::snprintf(text, sizeof text,
                  "Selected range despike limits are %.2lf %.2lf\nWould you like to proceed with "
                  "range despike?",
                  band.lo / 1000.0, band.hi / 1000.0);
    return text;
}

// Returns false only when the user says no to the limits, and then nothing has been touched, not
// even the undo copy.
bool RangeDespike(SurveyDoc& doc, const DespikeBand& band, const ReadingsEditSetup& setup,
                  std::span<const int> plotted) {
    if (ShowMessage(DespikeQuestion(band), MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::Yes) !=
        MsgAnswer::Yes)
        return false;
    // Must come before the selection below, which may change readings; the undo copy has to hold
    // them as they were.
    doc.SaveUndo("Range Despike", kUndoReadings);
    if (setup.despikeIsToolUndo) doc.m_bSplineSmoothed = 1;
    SelectOutOfRangeReadings(doc.m_nChannelCount, doc.m_pReadingArray.get(),
                             StoredFromPlotted(band.lo, setup), StoredFromPlotted(band.hi, setup),
                             plotted, band.first, band.last);
    // Marked even when the count question was declined: the undo copy is the user's now.
    doc.SetModifiedFlag();
    return true;
}

// ---- spline smoothing -------------------------------------------------------------------------

bool EnsureSmoothingSelection(SmoothingState state, std::span<const int> plotted, int channelCount,
                              const ReadingsEditSetup& setup) {
    // An existing selection is kept, whatever is plotted now. It only grows when the document has
    // gained channels, and the new ones start unselected.
    if (!state.select.empty()) {
        if (static_cast<int>(state.select.size()) < channelCount)
            state.select.resize(channelCount, 0);
        return true;
    }
    try {
        // At least one entry is made even for a document without channels, because an empty
        // selection means that none has been set up yet.
        state.select.assign(static_cast<std::size_t>(std::max(channelCount, 1)), 0);
    } catch (const std::bad_alloc&) {
        Inform(setup.messages.selection);
        return false;
    }
    for (std::size_t c = 0; c < state.select.size() && c < plotted.size(); ++c)
        state.select[c] = plotted[c] != 0;
    return true;
}

SplineSmoothingChoice SmoothingChoiceFor(const SmoothingState& state, int degree,
                                         const ReadingsEditSetup& setup) {
    SplineSmoothingChoice choice;
    choice.degree =
        std::clamp(degree, SplineSmoothingChoice::kMinDegree, SplineSmoothingChoice::kMaxDegree);
    const int size = static_cast<int>(state.select.size());
    // A negative listedChannels stands for all channels; otherwise the list is cut to the entries
    // that exist.
    const int listed = setup.listedChannels < 0 ? size : std::min(setup.listedChannels, size);
    choice.channels.assign(state.select.begin(), state.select.begin() + std::max(listed, 0));
    return choice;
}

void TakeSmoothingChoice(const SplineSmoothingChoice& choice, SmoothingState state) {
    // Channels beyond the shorter of the two lists keep their selection, as the dialog may have
    // listed fewer than there are.
    for (std::size_t c = 0; c < choice.channels.size() && c < state.select.size(); ++c)
        state.select[c] = choice.channels[c] != 0;
}

// Preview and Accept take the same path; Accept additionally writes the curves to the readings and
// then drops the buffers. None leaves a preview standing, while Remove clears it without touching
// the document.
SmoothingOutcome RunSmoothing(SurveyDoc& doc, const ReadingsEditSetup& setup, SmoothingState state,
                              SplineSmoothingAction action, int degree, bool difference) {
    if (action == SplineSmoothingAction::None) return SmoothingOutcome::Nothing;
    if (action == SplineSmoothingAction::Remove) {
        state.preview.clear();
        return SmoothingOutcome::Removed;
    }
    TReadingArray* readings = doc.m_pReadingArray.get();
    if (!readings) return SmoothingOutcome::Nothing;
    const bool accept = action == SplineSmoothingAction::Accept;
    if (accept) {
        // The undo copy is taken before the allocations below, so an Accept that fails part-way
        // can still be undone.
        doc.SaveUndo("Spline smooth", kUndoReadings);
        doc.m_bSplineSmoothed = 1;
    }
    int lo = 0, hi = -1;
    BufferEnds(doc, setup, lo, hi);
    // Bounds the channel loop by the selection as well as by the document, since both are indexed
    // with c.
    const int channels = std::min(ChannelCountOf(doc), static_cast<int>(state.select.size()));
    const std::size_t length = hi >= lo ? static_cast<std::size_t>(hi - lo + 1) : 0;
    try {
        // One zero-filled buffer per document channel, selected or not, so a channel number
        // indexes the preview directly. Entry 0 belongs to reading lo. Old preview values are
        // wiped, so unsmoothed stretches read 0.
        state.preview.assign(static_cast<std::size_t>(ChannelCountOf(doc)),
                             std::vector<double>(length, 0.0));
    } catch (const std::bad_alloc&) {
        state.preview.clear();
        Inform(setup.messages.preview);
        return SmoothingOutcome::Failed;
    }
    const std::vector<ReadingSegment> series = SmoothingSegments(doc, setup);
    // A higher degree gives a smaller weight: degree 3 gives 0.001.
    const double weight = std::pow(10.0, -degree);
    bool applied = false;
    SeriesWork work;
    for (const ReadingSegment& s : series) {
        try {
            const std::size_t n = static_cast<std::size_t>(s.last - s.first + 1);
            work.x.reserve(n);
            work.y.reserve(n);
            for (int c = 0; c < channels; ++c) {
                if (!state.select[static_cast<std::size_t>(c)]) continue;
                std::vector<double>& buffer = state.preview[static_cast<std::size_t>(c)];
                // The curve over the series is complete before the loop below overwrites a
                // reading, so the fit uses unchanged values.
                const std::vector<int> smoothed =
                    SmoothSeries(doc, setup, s, c, weight, lo, buffer, work);
                if (!accept) continue;
                // Goes by the returned list, not by the buffer, because a 0 there may mean that no
                // curve was computed.
                for (int j : smoothed) {
                    const double curve =
                        buffer[static_cast<std::size_t>(j - lo)] * setup.previewUnit;
                    // Difference keeps what the curve leaves over: a stored 50010 with the curve
                    // at 49990 becomes 20. Otherwise the curve replaces the reading.
                    readings->SetValue(j, c, difference ? readings->GetValue(j, c) - curve : curve);
                    applied = true;
                }
            }
        } catch (const std::bad_alloc&) {
            state.preview.clear();
            // Series already applied stay applied (the undo copy covers them).
            if (applied) doc.SetModifiedFlag();
            Inform(setup.messages.series);
            return SmoothingOutcome::Failed;
        }
    }
    if (!accept) return SmoothingOutcome::Previewed;
    state.preview.clear();
    doc.SetModifiedFlag();
    return SmoothingOutcome::Accepted;
}

void RecomputePreviewAfterUndo(SurveyDoc& doc, const ReadingsEditSetup& setup,
                               SmoothingState state) {
    // Without a selection smoothing has not been set up, so there is no preview to renew.
    // Otherwise the curves are computed afresh, as undo may have changed the readings beneath
    // them.
    if (state.select.empty()) return;
    RunSmoothing(doc, setup, state, SplineSmoothingAction::Preview,
                 AppProcessingSettings().m_nBaseSmoothingDegree, false);
}

// ---- channel scaling --------------------------------------------------------------------------

std::vector<std::string> ChannelNamesOf(const SurveyDoc& doc) {
    std::vector<std::string> names;
    const int channels = ChannelCountOf(doc);
    for (int i = 0; i < channels; ++i) names.emplace_back(doc.m_aChannelNames[i]);
    return names;
}

int FirstPlottedChannel(const std::vector<int>& plotted) {
    const auto first = std::find_if(plotted.begin(), plotted.end(), [](int on) { return on != 0; });
    // Channel 0 is also the answer when nothing is plotted, so the result does not tell whether a
    // channel is on.
    return first == plotted.end() ? 0 : static_cast<int>(first - plotted.begin());
}

std::string ScalingUndoText(const std::string& channelName) {
    return "Scaling channel: " + channelName;
}

namespace {

// Used for both the check and the change, so ScalingRefusal judges exactly the value that would be
// stored. The bias counts in thousands: 2000 with scale 1.5 and bias 3 becomes 3000 + 3000 = 6000.
double Scaled(double value, double scale, double bias) { return value * scale + bias * 1000.0; }

// The readings a channel scaling covers, cut to those that exist.
void ScalingEnds(const TReadingArray& readings, int first, int last, int& from, int& to) {
    from = std::max(std::min(first, last), 0);
    to = std::min(std::max(first, last), readings.GetLastIndex());
}

}  // namespace

// Changes the readings without a range check; ScalingRefusal is the test to make beforehand. A
// result of 0 means either a missing channel or reading array, or that no reading qualified; in
// the second case the undo copy has been made all the same.
int ScaleChannelReadings(SurveyDoc& doc, int channel, double scale, double bias, int first,
                         int last) {
    TReadingArray* readings = doc.m_pReadingArray.get();
    if (!readings || channel < 0 || channel >= doc.m_nChannelCount) return 0;
    const std::string name(doc.m_aChannelNames[channel]);
    doc.SaveUndo(ScalingUndoText(name), kUndoReadings);
    doc.m_bSplineSmoothed = 1;
    const bool kvr = doc.m_bKvrDatabase != 0;
    int from = 0, to = -1;
    ScalingEnds(*readings, first, last, from, to);
    int changed = 0;
    for (int r = from; r <= to; ++r) {
        const double value = readings->GetValue(r, channel);
        // A missing-value mark must stay as it is: once scaled it would no longer be recognised
        // and would pass for a measured value.
        if (kvr && IsKvrMissingMark(value)) continue;
        readings->SetValue(r, channel, Scaled(value, scale, bias));
        ++changed;
    }
    doc.SetModifiedFlag();
    return changed;
}

// Changes nothing. Returns a message about the first reading that the scaling would push past the
// plot's limit, or an empty text when there is none.
std::string ScalingRefusal(const SurveyDoc& doc, int channel, double scale, double bias, int first,
                           int last) {
    const TReadingArray* readings = doc.m_pReadingArray.get();
    if (!readings || channel < 0 || channel >= doc.m_nChannelCount) return {};
    const bool kvr = doc.m_bKvrDatabase != 0;
    const double limit = kWorldLimit;
    int from = 0, to = -1;
    ScalingEnds(*readings, first, last, from, to);
    for (int r = from; r <= to; ++r) {
        const double value = readings->GetValue(r, channel);
        // Values already beyond the limit are passed over, since the scaling did not put them
        // there. The negated comparison also catches NaN, for which a plain "greater than" would
        // be false.
        if ((kvr && IsKvrMissingMark(value)) || !(std::fabs(value) <= limit)) continue;
        const double result = Scaled(value, scale, bias);
        // A NaN or infinite result fails this comparison too and is therefore refused.
        if (std::fabs(result) <= limit) continue;
        char text[400];
        std::snprintf(
            text, sizeof text,
            "Scale %g with bias %g takes values of channel \"%s\" out of the range %.0f to %.0f "
            "that a plot can show (%.3f becomes %g).\nPlease enter a smaller scale or bias.",
            scale, bias, doc.m_aChannelNames[channel], -limit / 1000.0, limit / 1000.0,
            value / 1000.0, result / 1000.0);
        return text;
    }
    return {};
}

// ---- flags of a time-merged set ---------------------------------------------------------------

int MergedSetFlagNumber(const SurveyDoc& doc, int n) {
    // Gives back n itself wherever no match can be made: a document of another kind, n outside the
    // flag list, no GPS document open, or a flag whose reading does not exist.
    if (!doc.m_bNoSavePrompt || !doc.m_pReadingArray || n < 0 ||
        n >= static_cast<int>(doc.m_aFlagReadings.size()))
        return n;
    SurveyDoc* gps = nullptr;
    CollectOpenDocuments(nullptr, nullptr, nullptr, nullptr, &gps);
    if (!gps) return n;
    const TReadingArray& own = *doc.m_pReadingArray;
    const int reading = doc.m_aFlagReadings[static_cast<std::size_t>(n)];
    if (reading < 0 || reading > own.GetLastIndex()) return n;
    // Times on one clock: the copies in the GPS document carry its own clock bias.
    const int number = FlagNumberAtTime(*gps, own.GetTime(reading) + own.m_dClockBias);
    // FlagNumberAtTime counts from 1 and this function from 0, so 4 becomes 3. A result below 1 is
    // taken as no flag found, and n stays.
    return number >= 1 ? number - 1 : n;
}

}  // namespace tarvex
