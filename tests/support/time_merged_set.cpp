/*
 * Builds survey documents in memory from tracks and readings given in time order. A document first
 * gets its arrays, then its flags and channels, and its records go straight into those arrays.
 * Both record loops walk their input backwards, so the newest record is added first. The data and
 * base documents share AddReadings, while MakeGpsDocument hands a fresh document to
 * FillGpsDocument.
 */
#include "support/time_merged_set.h"

#include "model/containers/field_note_array.h"
#include "model/containers/pause_array.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/containers/sensor_array.h"
#include "model/grid/grid.h"
#include "model/grid/line_array.h"

namespace tarvex::test {

void GiveArrays(SurveyDoc& doc) {
    doc.m_pSensorArray = std::make_unique<TSensorArray>();
    doc.m_pReadingArray = std::make_unique<TReadingArray>();
    doc.m_pPositionArray = std::make_unique<TPositionArray>();
    // The line array is built on the position array and the grid on the line array, so this order
    // must stay.
    doc.m_pLineArray = std::make_unique<TLineArray>(doc.m_pPositionArray.get());
    doc.m_pGrid = std::make_unique<TGrid>(doc.m_pLineArray.get());
}

// GiveArrays must have run on the document, since readings are added to its reading array and
// refer to its sensor array.
void AddReadings(SurveyDoc& doc, const std::vector<TimedValues>& readings) {
    for (auto it = readings.rbegin(); it != readings.rend(); ++it) {
        std::vector<double> stored;
        // A display value of 1.5 is stored as 1500.
        for (double v : it->values) stored.push_back(v * 1000.0);
        doc.m_pReadingArray->Add(TReading(doc.m_pSensorArray.get(), 0,
                                          static_cast<int>(stored.size()), stored.data(), it->time,
                                          -1));
    }
}

std::unique_ptr<SurveyDoc> MakeGpsDocument(const std::vector<TrackPoint>& track, bool projected) {
    auto doc = std::make_unique<SurveyDoc>();
    FillGpsDocument(*doc, track, projected);
    return doc;
}

void FillGpsDocument(SurveyDoc& target, const std::vector<TrackPoint>& track, bool projected) {
    SurveyDoc* doc = &target;
    GiveArrays(*doc);
    doc->m_bGeographic = 1;
    doc->m_bNoSavePrompt = 1;
    doc->m_bProjected = projected ? 1 : 0;
    // Set before the loop below, which multiplies by it: projected, x = 12.5 becomes 1250; in
    // degrees, 0.5 becomes 5000000.
    doc->m_dCoordScale = projected ? 100.0 : 10000000.0;
    doc->SetDocKindByte(kDocMappedSurvey);
    for (auto it = track.rbegin(); it != track.rend(); ++it) {
        TPosition p(0, 0, it->x * doc->m_dCoordScale, it->y * doc->m_dCoordScale, it->line,
                    it->mark, it->time, -1, 0, it->quality, it->hdop, 0.0f, it->altitude);
        doc->m_pPositionArray->Add(p);
    }
    // Runs once every position is in, so the lines come from the whole track.
    doc->m_pGrid->BuildLines();
    const char* names[] = {"X", "Y", "QUAL_IND", "DOP", "HEIGHT", "LINE", "MARK", "LAYBACK"};
    doc->m_nChannelCount = 8;
    for (int c = 0; c < 8; ++c) doc->SetChannelNameAndLabel(c, names[c]);
    // One flag for each name above, in the same order.
    doc->m_aChannelExport = {1, 1, 0, 0, 0, 0, 0, 0};
}

std::unique_ptr<SurveyDoc> MakeDataDocument(const std::vector<std::string>& channels,
                                            const std::vector<TimedValues>& readings) {
    auto doc = std::make_unique<SurveyDoc>();
    GiveArrays(*doc);
    doc->m_bNoSavePrompt = 1;
    doc->SetDocKindByte(kDocMappedSurvey);
    doc->m_nChannelCount = static_cast<int>(channels.size());
    for (std::size_t c = 0; c < channels.size(); ++c)
        doc->SetChannelNameAndLabel(static_cast<int>(c), channels[c]);
    // Sized from the channel list, so the flags match the channel count even when the list is
    // empty.
    doc->m_aChannelExport.assign(channels.size(), 1);
    AddReadings(*doc, readings);
    return doc;
}

// Leaves the export flags and m_bNoSavePrompt untouched, unlike the data document.
std::unique_ptr<SurveyDoc> MakeBaseDocument(const std::vector<TimedValues>& readings) {
    auto doc = std::make_unique<SurveyDoc>();
    GiveArrays(*doc);
    doc->SetDocKindByte(kDocBaseStation);
    doc->m_nChannelCount = 1;
    doc->SetChannelNameAndLabel(0, "BASE");
    AddReadings(*doc, readings);
    return doc;
}

}  // namespace tarvex::test
