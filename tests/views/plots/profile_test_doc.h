// A generated survey for the profile tests: n readings of three channels (stored units),
// newest first, one second apart, with the plot range over all of them.
#pragma once

#include <memory>
#include <vector>

#include "model/containers/reading_array.h"
#include "model/containers/sensor_array.h"
#include "model/document/survey_doc.h"
#include "model/grid/grid.h"
#include "model/records/spectral_model.h"
#include "model/time/time_code.h"
#include "model/view_state/plot_state.h"
#include "support/reading_fixture.h"
#include "views/plots/plot_layout.h"

namespace tarvex::test {

// Character cells of 8 by 16 pixels for laying out the plots' texts.
inline const TextMetrics kMetrics{8, 16};

// 12 March 2026 10:20:30.0 for the oldest reading; base year 26.
inline double OldestTime() { return TimeCodeFromFields(10, 20, 30, 0, 3, 12, 26, 26); }

inline void FillProfileDoc(SurveyDoc& target, const std::vector<std::vector<double>>& channels) {
    SurveyDoc* doc = &target;
    const int n = static_cast<int>(channels.at(0).size());
    std::vector<double> times;
    for (int r = 0; r < n; ++r) times.push_back(OldestTime() + 10.0 * (n - 1 - r));
    ReadingFixture f(Storage::Memory, channels, times);
    doc->m_pSensorArray = std::move(f.pool);
    doc->m_pReadingArray = std::move(f.readings);
    doc->m_nChannelCount = static_cast<int>(channels.size());
    doc->m_nBaseYear = 26;
    doc->m_posPlotFirst.m_nReadingIndex = 0;
    doc->m_posPlotFirst.m_nLine = 1;
    doc->m_posPlotFirst.m_nMark = 20;
    doc->m_posPlotSecond.m_nReadingIndex = n - 1;
    doc->m_posPlotSecond.m_nLine = 1;
    doc->m_posPlotSecond.m_nMark = 0;
}

// Gives the document the containers its readings undo copy goes into, as opening a file does.
inline void AddReadingUndo(SurveyDoc& doc) {
    doc.m_pReadingUndo = std::make_unique<TReadingArray>();
    doc.m_pSensorUndo = std::make_unique<TSensorArray>();
}

inline std::unique_ptr<SurveyDoc> MakeProfileDoc(const std::vector<std::vector<double>>& channels) {
    auto doc = std::make_unique<SurveyDoc>();
    FillProfileDoc(*doc, channels);
    return doc;
}

// A ramp per channel: channel c of reading r is 1000 * (c * 100 + r).
inline std::unique_ptr<SurveyDoc> MakeRampDoc(int n, int channels = 3) {
    std::vector<std::vector<double>> values(static_cast<std::size_t>(channels));
    for (int c = 0; c < channels; ++c)
        for (int r = 0; r < n; ++r)
            values[static_cast<std::size_t>(c)].push_back(1000.0 * (c * 100 + r));
    return MakeProfileDoc(values);
}

// Puts the process-wide plot state back to its start-up values.
inline void ResetPlotState() {
    PlotState() = ProfilePlotState();
    g_bAllSensors = 0;
    for (auto& colour : g_aSensorColours) colour = kSensorColourNotSet;
    ProcessSpectralModel() = TSpectralModel();
    ProcessSpectrumSettings() = TSpectrumSettings();
}

}  // namespace tarvex::test
