// Tiny generated surveys for the gridding tests: positions in metres (scale 100) carrying
// reading indices, readings of one channel in display units, the survey grid built from
// the positions.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/containers/sensor_array.h"
#include "model/document/survey_doc.h"
#include "model/grid/grid.h"
#include "support/time_merged_set.h"
#include "support/views/plots/error_summary.h"
#include "views/plots/grid/grid_nodes.h"

namespace tarvex::test {

struct SurveyPoint {
    double x, y;  // metres
    int reading;  // reading index kept with the position (-1 none)
    int line = 1;
};

// The survey grid's box, in metres (or degrees) times the document's coordinate scale.
inline void SetSurveyBox(SurveyDoc& doc, double left, double bottom, double right, double top) {
    const double scale = doc.m_dCoordScale;
    auto stored = [scale](double m) {
        return static_cast<int32_t>(m * scale + (m < 0 ? -0.5 : 0.5));
    };
    doc.m_pGrid = std::make_unique<TGrid>(doc.m_pLineArray.get(), 0, 0, stored(left), stored(top),
                                          stored(right), stored(bottom));
}

inline void SetSurveyBounds(SurveyDoc& doc, const std::vector<SurveyPoint>& points) {
    if (points.empty()) return;
    double l = points[0].x, r = l, b = points[0].y, t = b;
    for (const SurveyPoint& p : points) {
        l = std::min(l, p.x), r = std::max(r, p.x);
        b = std::min(b, p.y), t = std::max(t, p.y);
    }
    SetSurveyBox(doc, l, b, r, t);
}

// Readings r = 0 .. values.size() - 1 with channel 0 = values[r] (display units), ten
// seconds apart newest first; positions in the order given.
inline std::unique_ptr<SurveyDoc> MakeGridSurvey(const std::vector<SurveyPoint>& points,
                                                 const std::vector<double>& values) {
    auto doc = std::make_unique<SurveyDoc>();
    GiveArrays(*doc);
    doc->m_dCoordScale = 100.0;
    doc->m_nChannelCount = 1;
    for (std::size_t r = 0; r < values.size(); ++r) {
        const double stored = values[r] * 1000.0;
        doc->m_pReadingArray->Add(TReading(doc->m_pSensorArray.get(), 0, 1, &stored,
                                           10.0 * static_cast<double>(values.size() - r), -1));
    }
    for (const SurveyPoint& p : points)
        doc->m_pPositionArray->Add(TPosition(0, 0, p.x * 100.0, p.y * 100.0, p.line, 0, 0.0,
                                             p.reading, 1, 1, 1.0f, 0.0f, 0.0));
    SetSurveyBounds(*doc, points);
    return doc;
}

// The differences of the nodes holding a value from the surface at the nodes' coordinates.
template <typename Surface>
ErrorSummary NodeErrors(const GridNodes& n, Surface surface) {
    ErrorSummary errors;
    for (int i = 0; i < n.nx; ++i)
        for (int j = 0; j < n.ny; ++j)
            if (n.Value(i, j) < kGridBlank) errors.Add(n.Value(i, j) - surface(n.X(i), n.Y(j)));
    return errors;
}

}  // namespace tarvex::test
