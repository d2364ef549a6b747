// Generated time-merged sets for the channel-export tests: a GPS track document, data
// documents recorded against it, base stations and column-import documents, built in code
// with their records newest first as the readers leave them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/document/survey_doc.h"

namespace tarvex::test {

struct TrackPoint {
    double x, y;  // metres (projected) or degrees
    double time;  // tenths of a second
    int line;
    int mark = 0;
    int quality = 1;
    float hdop = 1.0f;
    double altitude = 0.0;
};

struct TimedValues {
    double time;                 // tenths of a second
    std::vector<double> values;  // display units (stored x 1000)
};

// Arrays, lines and grid of an empty document.
void GiveArrays(SurveyDoc& doc);

// A GPS track in time order; projected: metres x 100, else degrees x 1e7. Channels X, Y,
// QUAL_IND, DOP, HEIGHT, LINE, MARK, LAYBACK with X and Y chosen for export.
std::unique_ptr<SurveyDoc> MakeGpsDocument(const std::vector<TrackPoint>& track,
                                           bool projected = true);
// The same track in a document made elsewhere (a window's document, say).
void FillGpsDocument(SurveyDoc& doc, const std::vector<TrackPoint>& track, bool projected = true);

// A data document of a time-merged set with the given channel names (every channel chosen).
std::unique_ptr<SurveyDoc> MakeDataDocument(const std::vector<std::string>& channels,
                                            const std::vector<TimedValues>& readings);

// A base station with one channel.
std::unique_ptr<SurveyDoc> MakeBaseDocument(const std::vector<TimedValues>& readings);

// Appends readings (time order) to a document's arrays, newest first.
void AddReadings(SurveyDoc& doc, const std::vector<TimedValues>& readings);

}  // namespace tarvex::test
