// Everything the airborne and base-station windows know and decide without a window
// system: the stretch of readings they show (the whole array as it was when the window
// opened, or a window-zoomed part of it), the channels plotted, their ranges with the field
// bias added, the plot scale that keeps huge values inside the int world, the layout, zoom
// and window zoom, the hover state and the texts of the frame and the status panes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "views/map/zoom_math.h"
#include "views/plots/plot_colours.h"
#include "views/plots/plot_layout.h"
#include "views/plots/profile_view_core.h"

namespace tarvex {

class SurveyDoc;
struct BaseStationPlotState;

// The two time plots differ in a few rules only.
enum class TimePlotKind {
    Airborne,     // plot scale below 1 for values beyond the world range; user flags drawn
    BaseStation,  // plot scale stays 1 (world values clamped); channel choice carried over
};

class TimeViewCore {
public:
    explicit TimeViewCore(TimePlotKind kind);

    TimePlotKind Kind() const { return m_kind; }
    bool IsBaseStation() const { return m_kind == TimePlotKind::BaseStation; }

    // ---- the stretch: the window zoom's ends, else the readings of the initial update
    int GetFirstIndex() const { return m_nZoomFirst >= 0 ? m_nZoomFirst : m_nFirstReading; }
    int GetLastIndex() const { return m_nZoomLast >= 0 ? m_nZoomLast : m_nLastReading; }
    // The two ends clamped to at least 0, smaller first.
    void StatusEnds(int& lo, int& hi) const;

    // ---- set-up and recomputation
    // Airborne: channel 0 only. Base station: the carried-over choice of `shared`.
    void InitialUpdate(SurveyDoc& doc, const TextMetrics& metrics, BaseStationPlotState* shared);
    void ComputeSensorRanges(SurveyDoc& doc);
    void RecalcLayout(SurveyDoc& doc, const TextMetrics& metrics);
    void FitInWindow(SurveyDoc& doc, int w, int h, const TextMetrics& metrics);
    // A resize refits while Always Fit is on; true when it did.
    bool OnSize(SurveyDoc& doc, int w, int h, const TextMetrics& metrics);
    void ToggleAlwaysFit(SurveyDoc& doc, int w, int h, const TextMetrics& metrics);
    void Zoom(ProfileZoom step, SurveyDoc& doc, const TextMetrics& metrics);
    // A window-zoom band, corners in logical coordinates. False when it selects nothing.
    bool ZoomToRect(SurveyDoc& doc, int x1, int y1, int x2, int y2, const TextMetrics& metrics);

    // ---- values
    // World value of a stored value: (stored + field bias × 1000) × plot scale, truncated.
    std::int32_t WorldOf(double stored, const SurveyDoc& doc) const;
    // A world value read back from the plot as a plotted value (field bias included).
    double PlottedOfWorld(std::int32_t world) const { return world / m_dPlotScale; }

    // ---- the mouse
    void Hover(int px, int py, int sx, int sy);
    // The reading under the cursor (first + last − hover), -1 outside the stretch.
    int HoverReading() const;

    // ---- channels
    int PlottedCount() const;
    bool IsPlotted(int channel) const;
    void PlotAllSensors(SurveyDoc& doc, const TextMetrics& metrics);
    // OK of the channel dialog with the new flags of every channel.
    void SetPlotted(const std::vector<int>& selection, SurveyDoc& doc, const TextMetrics& metrics);
    // Set Min and Max Field: the dialog's defaults and an accepted range (display units).
    FieldRangeDefaults FieldDefaults() const;
    void ApplyFieldRange(float minimum, float maximum, FieldRangeVerdict verdict);

    // ---- texts
    // Airborne: "Display selected readings". Base station: the biases at this moment.
    std::string TitleText(const SurveyDoc& doc) const;
    std::string ReadingNumberText(const SurveyDoc& doc) const;  // pane 59148
    std::string FieldText() const;                              // pane 59147
    std::string DateTimeText(const SurveyDoc& doc) const;       // pane 59146
    // Grid-line label at device x.
    std::string AxisLabel(const SurveyDoc& doc, double deviceX) const;
    std::string LeftEndLabel(const SurveyDoc& doc) const;
    std::string RightEndLabel(const SurveyDoc& doc) const;
    std::string TopRangeLabel() const { return FormatThousandths(m_dRangeMax); }
    std::string BottomRangeLabel() const { return FormatThousandths(m_dRangeMin); }

    // ==== the view's data (names as the rest of the program knows them)
    int m_nFirstReading = 0;
    int m_nLastReading = 0;
    std::vector<int> m_aPlotted;  // per channel, sized from the document
    int m_bAllPlotted = 0;
    int m_nSensorCount = 2;
    PlotColourTable m_aColors{};
    // Mirrored index and world value under the cursor; -1 (none) until the cursor is over the
    // plot, so a window just opened tells no reading in its panes.
    int m_nHoverReading = -1;
    int m_nHoverValue = -1;
    int m_nZoomFirst = -1, m_nZoomLast = -1;
    // Smoothing preview per channel, indexed from m_nFirstReading: stored units in the
    // airborne view, display units in the base-station view. Empty: no preview.
    std::vector<std::vector<double>> m_ppPreview;
    std::vector<int> m_pSmoothSelect;
    std::vector<double> m_adMin, m_adMax;  // stored units, field bias added
    double m_dPlotScale = 1.0;
    double m_dRangeMin = 0.0, m_dRangeMax = 0.0;
    PlotLayout m_layout;
    TextMetrics m_metrics;
    int m_bFirstDraw = 1;
    int m_bFixedRange = 0;
    ZoomEnables m_enables;
    int m_bAlwaysFit = 0;

private:
    void UpdateZoomEnables();
    void SetPlotSizeFromWindow(int w, int h);
    bool InStretch(int mirrored) const;

    TimePlotKind m_kind;
};

// The base-station views' carried-over channel choice for a document of `channelCount`
// channels: channels from 8 on start cleared; with nothing left, channel 0 alone, which
// then becomes the remembered choice. Returns the view's flags.
std::vector<int> CarriedOverBaseStationChannels(int channelCount, BaseStationPlotState& shared);
// The channel dialog's (or Plot All Sensors') result becomes the remembered choice.
void RememberBaseStationChannels(const std::vector<int>& plotted, bool allPlotted,
                                 BaseStationPlotState& shared);

// "Plotting of base station readings (Clock bias: %.1f s and Field bias: %.3lf nT)".
std::string BaseStationTitle(double clockBiasTenths, double fieldBias);
inline constexpr const char* kAirborneTitle = "Display selected readings";

}  // namespace tarvex
