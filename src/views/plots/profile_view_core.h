// Everything the profile window knows and decides without a window system: the stretch of
// readings (or spectrum bins) it shows, the channels plotted, their ranges, the layout,
// zoom and window zoom, the hover state and the texts of its panes. The wx view holds one,
// feeds it the window's size and font metrics and paints what it says.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/records/position.h"
#include "views/map/zoom_math.h"
#include "views/plots/plot_colours.h"
#include "views/plots/plot_layout.h"

namespace tarvex {

class SpectralFitProgress;
class SurveyDoc;
class TReadingArray;

// The five slope components of a fitted spectral model (G1, G2, G3, T1, T2) and its noise
// level, as the slope lines need them.
struct SpectrumSlopes {
    double amplitude[5] = {};
    double decay[5] = {};
    double noise = 0.0;
};

// The zoom steps of the Scale menu.
enum class ProfileZoom { InXY, OutXY, InX, InY, OutX, OutY };

// One zoom step on the plot size: in doubles an axis (up to the 32000 limit), out halves it
// (not below the margins).
void ZoomPlotSize(ProfileZoom step, PlotLayout& layout);

class ProfileViewCore {
public:
    ProfileViewCore();

    // ---- the stretch
    // Profile: the zoom's first end, else the reading index of m_posFirst (at least 0).
    // Spectrum: the bin of the highest frequency shown.
    int GetFirstIndex() const;
    // Profile: the zoom's last end, else the reading index of m_posSecond (not clamped).
    // Spectrum: the bin of the lowest frequency shown.
    int GetLastIndex() const;
    // The two ends as the status panes and axis labels use them (clamped to at least 0).
    void StatusEnds(int& lo, int& hi) const;
    int BinOf(double frequency) const;

    // ---- set-up and recomputation
    // Channel choice, stretch from the document's plot range, ranges and layout.
    void InitialUpdate(SurveyDoc& doc, const TextMetrics& metrics);
    void ComputeSensorRanges(SurveyDoc& doc);
    void RecalcLayout(SurveyDoc& doc, const TextMetrics& metrics);
    // The whole stretch and the automatic range, the plot sized to a window of w × h.
    // Nothing without readings.
    void FitInWindow(SurveyDoc& doc, int w, int h, const TextMetrics& metrics);
    // A resize: a window-zoomed view keeps its stretch and range and only takes the new
    // plot size; otherwise Always Fit refits. Returns true when anything changed.
    bool OnSize(SurveyDoc& doc, int w, int h, const TextMetrics& metrics);
    void Zoom(ProfileZoom step, SurveyDoc& doc, const TextMetrics& metrics);
    // A window-zoom band with corners in logical (scrolled) coordinates. False when it
    // selects nothing.
    bool ZoomToRect(SurveyDoc& doc, int x1, int y1, int x2, int y2, const TextMetrics& metrics);
    void ToggleAlwaysFit(SurveyDoc& doc, int w, int h, const TextMetrics& metrics);

    // ---- spectrum mode
    // The readings the spectrum starts from: the smaller end of the plot range, at most
    // m_nDft readings. False without a range.
    bool SpectrumReadings(int& from, int& to) const;
    // The spectrum (and, for the model types, the fitted model) of channel c over readings
    // from..to. Returns the estimation's error text (the view then shows no spectrum).
    std::string ComputeSpectrum(SurveyDoc& doc, int channel, int from, int to,
                                SpectralFitProgress* progress);
    // The model curve from the document's model values; nothing when they are all 0.
    void ComputeSpectrumModel(const SurveyDoc& doc);

    // ---- the mouse
    // Updates the hover index and value from a client point and the scroll position.
    void Hover(int px, int py, int sx, int sy);

    // ---- channels
    bool HasSpectrum() const { return !m_pdSpectrum.empty(); }
    int PlottedCount() const;
    bool IsPlotted(int channel) const;
    void PlotAllSensors(SurveyDoc& doc, const TextMetrics& metrics);

    // ---- texts
    std::string TitleText(const SurveyDoc& doc) const;
    std::string ReadingNumberText() const;                 // pane 59148
    std::string FieldText() const;                         // pane 59147
    std::string DateTimeText(const SurveyDoc& doc) const;  // pane 59146
    // Grid-line label at device x: the time (or "%.2f" of the frequency value handed in).
    std::string AxisLabel(const SurveyDoc& doc, double value) const;
    std::string LeftEndLabel(const SurveyDoc& doc) const;
    std::string RightEndLabel(const SurveyDoc& doc) const;

    // ==== the view's data (names as the rest of the program knows them)
    TPosition m_posFirst, m_posSecond;
    std::vector<int> m_aPlotted;  // per channel, sized from the document
    int m_bAllPlotted = 0;
    int m_nSensorCount = 2;
    PlotColourTable m_aColors{};
    // As the airborne window's: none (-1) until the cursor is over the plot.
    int m_nHoverReading = -1;
    int m_nHoverValue = -1;
    int m_bSpectrum = 0;
    // A spectrum window's line: the positions at its two ends (-1 when not known).
    int m_nLineEnd1 = -1, m_nLineEnd2 = -1;
    int m_nSpectrumChannel = 0;
    int m_nDft = 512;
    std::vector<double> m_pdSpectrum;  // 1000 × ln amplitude, highest frequency first
    std::vector<double> m_pdModel;     // same layout, empty when there is no model
    float m_fFreqMin = 0.0f, m_fFreqMax = 0.5f;
    std::vector<std::vector<double>> m_ppPreview;  // smoothing preview per channel
    std::vector<int> m_pSmoothSelect;
    int m_bShowSlopes = 1;
    SpectrumSlopes m_Slopes;
    PlotLayout m_layout;  // m_rcWorld, spans, m_sizePlot and margins
    std::vector<double> m_adMin, m_adMax;
    double m_dRangeMin = 0.0, m_dRangeMax = 0.0;
    TextMetrics m_metrics;
    int m_bFirstDraw = 1;
    int m_bFixedRange = 0;
    ZoomEnables m_enables;
    int m_bAlwaysFit = 0;
    int m_nZoomFirst = -1, m_nZoomLast = -1;

private:
    void ComputeEnds(std::int32_t& a, std::int32_t& b) const;
    void UpdateZoomEnables();
    void SetPlotSizeFromWindow(int w, int h);
    bool HasReadings(const SurveyDoc& doc) const;
};

// ---- initial channel choice (the first rule that applies) and the shared table

struct ChannelChoiceInput {
    int channelCount = 0;
    bool spectrum = false;
    bool noSavePrompt = false;  // or Sarvo data
    bool columnData = false;
    bool kvr = false;
    bool resistivity = false;  // the document has per-line notes
    int receivers = 1;
};

struct ChannelChoice {
    std::vector<int> plotted;  // sized channelCount
    int count = 0;             // plotted channels (1 for a spectrum)
    int spectrumChannel = 0;
    bool allPlotted = false;
};

struct ProfilePlotState;
ChannelChoice ChooseInitialChannels(const ChannelChoiceInput& in, ProfilePlotState& state);

// ---- the channel dialog's entries

struct SensorSetupEntries {
    int offered = 0;                 // channels the dialog's selection covers (m_nSensorCount)
    int entryCount = 0;              // entries listed
    std::vector<std::string> names;  // per entry
    std::vector<int> selection;      // per offered channel
};

struct SensorSetupInput {
    int channelCount = 0;
    bool columnData = false;
    bool resistivity = false;
    bool multiReceiver = false;
    int receivers = 1;
    bool aurixData = false;
    int aurixMethod = -1;
};

SensorSetupEntries MakeSensorSetupEntries(const SensorSetupInput& in,
                                          const std::vector<int>& plotted,
                                          const std::vector<std::string>& channelNames);
// OK of the dialog: the view and the shared table take the selection of every offered
// channel. Returns whether every offered channel is now plotted.
bool ApplySensorSetup(const std::vector<int>& selection, int offered, std::vector<int>& plotted,
                      ProfilePlotState& state);

// ---- Set Min and Max Field

struct FieldRangeDefaults {
    double min = 1e38, max = -1e38;  // display units; "nothing plotted" when min > max
};

FieldRangeDefaults DefaultFieldRange(const std::vector<int>& plotted,
                                     const std::vector<double>& adMin,
                                     const std::vector<double>& adMax);

enum class FieldRangeVerdict { Refused, Fixed, Automatic };

// What OK with the entered minimum and maximum does: refused when the maximum is below
// the minimum; Automatic when both equal the defaults (as the dialog shows them).
FieldRangeVerdict JudgeFieldRange(float minimum, float maximum, const FieldRangeDefaults& d);
// Applies an accepted range to the view (stored units, world values clamped).
void ApplyFieldRange(ProfileViewCore& view, float minimum, float maximum, FieldRangeVerdict v);

inline constexpr const char* kFieldRangeRefused =
    "minimum field value cannot be greater than maximum field value  ";

}  // namespace tarvex
