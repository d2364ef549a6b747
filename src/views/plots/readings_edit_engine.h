// The readings edits that the profile, airborne and base-station windows make on their
// document from the plot: range despike by a rectangle, spline smoothing with a preview,
// scaling of one channel and the flag numbers of a time-merged set. One engine serves the
// three windows; what differs between them is said once, in ReadingsEditSetup:
// - the x of a reading along a smoothed series (its index, or its time from the series'
//   first reading),
// - how the stretch is cut into series (survey lines, GPS lines, or the whole stretch),
// - the unit of the preview values (stored units, or display units = stored / 1000),
// - how a value read off the plot becomes a stored value (plot scale and field bias).
// Nothing here needs a window system; the windows show the dialogs and repaint.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "processing/transforms/spline_smoothing_choice.h"

namespace tarvex {

class SurveyDoc;
struct PlotLayout;

// Where a reading stands along its series for the spline.
enum class ReadingAxis {
    Index,                 // the reading index
    TimeFromSegmentStart,  // t0 - time(j) in tenths, t0 = time of the series' first reading;
                           // readings are kept newest first, so x grows along the series
};

// How the stretch is cut into series that are smoothed one by one.
enum class SegmentRule {
    ProfileLines,  // the survey lines of the document's grid that lie wholly in first..last
    GpsLines,      // one per undeleted line of the set's GPS document, cut by reading time
    WholeStretch,  // one series, first..last
};

// One series: readings first..last, both ends included.
struct ReadingSegment {
    int first = 0;
    int last = -1;
    bool operator==(const ReadingSegment&) const = default;
};

// The information messages of the smoothing, in each window's own wording.
struct SmoothingMessages {
    std::string selection;  // the smoothing selection could not be made
    std::string preview;    // the preview buffers could not be made
    std::string series;     // a series' work arrays could not be made
};

// What one window passes to the engine.
struct ReadingsEditSetup {
    ReadingAxis axis = ReadingAxis::Index;
    SegmentRule segments = SegmentRule::WholeStretch;
    // The readings the preview buffers cover; entry 0 of a buffer is reading `first`.
    // Profile: the two positions' readings; time views: m_nFirstReading..m_nLastReading.
    int first = 0, last = -1;
    // ProfileLines only: the part of the stretch shown (a window zoom may narrow it); the
    // first series starts at shownFirst and the last ends at shownLast.
    int shownFirst = 0, shownLast = -1;
    // GpsLines only: the GPS document of the set (no GPS document: use WholeStretch).
    const SurveyDoc* gps = nullptr;
    // Stored units per preview unit: 1, or 1000 where the preview holds display units.
    double previewUnit = 1.0;
    // A value read off the plot: plotted = world / plotScale; stored = plotted - fieldBias * 1000.
    double plotScale = 1.0;
    double fieldBias = 0.0;  // display units
    // Channels the smoothing dialog lists (the rest keep their selection); -1: all.
    int listedChannels = -1;
    // Whether a range despike's undo copy counts as a plot tool's (the Despike Setup then
    // offers no undo of it).
    bool despikeIsToolUndo = false;
    SmoothingMessages messages;
};

// The set-ups of the three windows. first/last are the stretch as described above.
ReadingsEditSetup ProfileEditSetup(int firstPositionReading, int secondPositionReading,
                                   int shownFirst, int shownLast);
ReadingsEditSetup AirborneEditSetup(int firstReading, int lastReading, const SurveyDoc* gps,
                                    double plotScale, double fieldBias);
ReadingsEditSetup BaseStationEditSetup(int firstReading, int lastReading, double fieldBias);

// The series of the smoothing, in order, each inside first..last and inside the readings
// that exist; series without a reading are left out.
std::vector<ReadingSegment> SmoothingSegments(const SurveyDoc& doc, const ReadingsEditSetup& setup);

// ---- range despike

// A rectangle drawn over the plot, turned into readings and limits.
struct DespikeBand {
    int first = 0, last = -1;   // reading range
    double lo = 0.0, hi = 0.0;  // plotted values (what the user sees), lo <= hi
};

// The band of a rectangle with logical corners (x1, y1), (x2, y2) over a plot laid out by
// `layout` showing readings stretchFirst..stretchLast. False when it selects nothing (a
// zero width or height, or wholly left of the plot).
bool DespikeBandFromRect(const PlotLayout& layout, int stretchFirst, int stretchLast, int x1,
                         int y1, int x2, int y2, const ReadingsEditSetup& setup, DespikeBand& band);

// A plotted value as a stored value.
double StoredFromPlotted(double plotted, const ReadingsEditSetup& setup);

// "Selected range despike limits are %.2lf %.2lf\nWould you like to proceed with range despike?"
std::string DespikeQuestion(const DespikeBand& band);

// Asks the question. On Yes: an undo copy of the readings ("Range Despike"), the values of
// the plotted channels outside the limits flagged after their own confirmation, and the
// document marked modified (also when that confirmation is declined). Returns whether the
// user answered Yes; the window then leaves its range tool and refreshes the views.
bool RangeDespike(SurveyDoc& doc, const DespikeBand& band, const ReadingsEditSetup& setup,
                  std::span<const int> plotted);

// ---- spline smoothing

// A window's smoothing selection (per channel, non-zero = smooth it; empty until the first
// smoothing) and preview (per channel a buffer over setup.first..setup.last in preview
// units; empty when there is no preview).
struct SmoothingState {
    std::vector<int>& select;
    std::vector<std::vector<double>>& preview;
};

// Makes the selection from the plotted channels when it does not exist yet. False (after
// the selection message) when it cannot be made.
bool EnsureSmoothingSelection(SmoothingState state, std::span<const int> plotted, int channelCount,
                              const ReadingsEditSetup& setup);

// The dialog's starting choice (degree, ticks of the listed channels) and the ticks it
// hands back, merged into the selection.
SplineSmoothingChoice SmoothingChoiceFor(const SmoothingState& state, int degree,
                                         const ReadingsEditSetup& setup);
void TakeSmoothingChoice(const SplineSmoothingChoice& choice, SmoothingState state);

enum class SmoothingOutcome { Nothing, Previewed, Accepted, Removed, Failed };

// Runs one action of the dialog with weight 10^(-degree):
// - Preview: fills the preview of every selected channel that has more than 5 unflagged
//   values in a series; other entries stay 0.
// - Accept: an undo copy ("Spline smooth"), each smoothed value replaced by the smooth
//   curve (or, with `difference`, by value - curve), the preview freed, the document
//   marked modified. Flagged values and readings without a curve value are not changed.
// - Remove: frees the preview.
// Allocation failures are reported with the setup's messages; the readings stay as they
// were (an Accept keeps the series already applied, which the undo copy covers).
SmoothingOutcome RunSmoothing(SurveyDoc& doc, const ReadingsEditSetup& setup, SmoothingState state,
                              SplineSmoothingAction action, int degree, bool difference);

// After an undo: when a selection exists, the preview is computed again from the restored
// readings with the stored degree (so it returns even after Remove).
void RecomputePreviewAfterUndo(SurveyDoc& doc, const ReadingsEditSetup& setup,
                               SmoothingState state);

// ---- channel scaling

// The names of the document's channels, one per channel it holds.
std::vector<std::string> ChannelNamesOf(const SurveyDoc& doc);

// The channel a one-channel command offers first: the first plotted one, else channel 0.
int FirstPlottedChannel(const std::vector<int>& plotted);

// The undo text of a channel scaling.
std::string ScalingUndoText(const std::string& channelName);

// value := value * scale + bias * 1000 for the channel over readings first..last (the two
// ends in either order, cut to the readings that exist), flagged values included; a
// gradiometer database's missing-value marks stay marks. An undo copy of the readings is
// kept first, even when nothing would change, and the document is marked modified. Returns
// the number of readings changed.
int ScaleChannelReadings(SurveyDoc& doc, int channel, double scale, double bias, int first,
                         int last);

// Why that scaling must not be applied, or empty when it may: it would take a value that a
// plot can show (within +-2,000,000 display units) beyond that range or to no number at all.
std::string ScalingRefusal(const SurveyDoc& doc, int channel, double scale, double bias, int first,
                           int last);

// ---- user flags of a time-merged set

// The number a window draws for flag n of the document: in a time-merged set whose GPS
// document is open, the index of the first GPS-document reading with the time of the
// reading that carries flag n; otherwise (or when none matches) n itself.
int MergedSetFlagNumber(const SurveyDoc& doc, int n);

}  // namespace tarvex
