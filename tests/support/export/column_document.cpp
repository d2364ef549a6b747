/*
 * Fills a survey document step by step: channels, readings, positions, then lines and the list of
 * columns to export. Readings and positions are tied together by index, so their counts and order
 * must be changed together.
 */
#include "support/export/column_document.h"

#include <vector>

#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/grid/grid.h"
#include "support/time_merged_set.h"

namespace tarvex::test {

std::unique_ptr<SurveyDoc> ColumnDocument(bool spread, bool twoLines) {
    auto doc = std::make_unique<SurveyDoc>();
    GiveArrays(*doc);
    doc->m_bXyzData = 1;
    doc->m_nChannelCount = 2;
    doc->SetChannelNameAndLabel(0, "A_VERY_LONG_CHANNEL_LABEL");
    doc->SetChannelNameAndLabel(1, "Station");
    doc->m_aChannelExport = {1, 0};
    std::vector<TimedValues> readings;
    for (int i = 0; i < 6; ++i) readings.push_back({36000.0 + 10 * i, {100.0 + i, 0.0}});
    AddReadings(*doc, readings);
    // Overwrites the zeros given to AddReadings with 6 down to 1.
    for (int r = 0; r < 6; ++r) doc->m_pReadingArray->SetValue(r, 1, 6 - r);  // stored as is
    // Newest first: index 0 is the last position, holding readings 0 and 1.
    for (int i = 0; i < 3; ++i) {
        // For i = 1 the position lies 1000 units (10 m) along the line at 36030 s and holds two
        // readings from index 2.
        TPosition p(0, spread ? 4 : 0, (20.0 - 10 * i) * 100, 5000.0, twoLines && i == 0 ? 2 : 1,
                    3 - i, 36050.0 - 20 * i, 2 * i, 2, 1, 0.0f, 0.0f, i * 1.0);
        doc->m_pPositionArray->Add(p);
    }
    doc->m_pGrid->BuildLines();
    TChannelExportSettings& s = doc->m_pGrid->m_channelExport;
    s.m_bExportHeight = s.m_bExportLine = s.m_bExportStation = s.m_bExportTime = 1;
    for (const char* name : {"X", "Y", "HEIGHT", "Line", "Station"}) s.AddName(name);
    // The label is read back from the document, so the list matches whatever was kept of the long
    // name.
    s.AddName(doc->m_aChannelLabels[0]);
    s.AddName("TIME");
    return doc;
}

}  // namespace tarvex::test
