// Position rows of a column-import document, with and without spreading a position's
// readings towards the next position.
#include <gtest/gtest.h>

#include "app/settings.h"
#include "export/channels/channel_text.h"
#include "export/channels/position_export.h"
#include "golden.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/grid/grid.h"
#include "platform/progress.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"
#include "support/time_merged_set.h"

namespace tarvex::test {
namespace {

// One line of three positions 10 m apart, two readings logged at each; the second channel
// holds the station number, as column imports keep it.
std::unique_ptr<SurveyDoc> ColumnDocument() {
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
    for (int r = 0; r < 6; ++r) doc->m_pReadingArray->SetValue(r, 1, 6 - r);  // stored as is
    // Newest first: index 0 is the last position, holding readings 0 and 1.
    for (int i = 0; i < 3; ++i) {
        TPosition p(0, 0, (20.0 - 10 * i) * 100, 5000.0, 1, 3 - i, 36050.0 - 20 * i, 2 * i, 2, 1, 0.0f, 0.0f,
                    i * 1.0);
        doc->m_pPositionArray->Add(p);
    }
    doc->m_pGrid->BuildLines();
    TChannelExportSettings& s = doc->m_pGrid->m_channelExport;
    s.m_bExportHeight = s.m_bExportLine = s.m_bExportStation = s.m_bExportTime = 1;
    for (const char* name : {"X", "Y", "HEIGHT", "Line", "Station"}) s.AddName(name);
    s.AddName(doc->m_aChannelLabels[0]);
    s.AddName("TIME");
    return doc;
}

class PositionExport : public ::testing::Test {
protected:
    PositionExport() { ResetSettings(); }
    std::string Export(SurveyDoc& doc, int format) {
        const auto path = dir / "out.dat";
        SilentProgress progress;
        EXPECT_EQ(1, ExportPositions(doc, format, path.string(), progress));
        return TempDir::Read(path);
    }
    ScriptedMessages messages;
    TempDir dir;
};

TEST_F(PositionExport, EachPositionWritesItsOwnReadings) {
    auto doc = ColumnDocument();
    const std::string text = Export(*doc, kFormatSurfer);
    ExpectGolden("column~positions.dat", text);
    EXPECT_EQ(0u, text.find("           X           Y      HEIGHT        Line     Station A_VERY_LONG_CHA"
                            "        TIME\r\n"));
}

TEST_F(PositionExport, MarkInterpolationSpreadsReadingsToTheNextPosition) {
    auto doc = ColumnDocument();
    doc->m_pGrid->m_channelExport.m_bInterpolateMarks = 1;
    ExpectGolden("column_interpolated~positions.xyz", Export(*doc, kFormatGeosoft));
}

TEST_F(PositionExport, NameHeaderCases) {
    struct Case {
        int format;
        std::vector<std::string> names;
        const char* expected;
    } cases[] = {
        {kFormatSurfer, {"X", "LONG_NAME_12"}, "           X LONG_NAME_12\r\n"},
        {kFormatGeosoft, {"X", "Y"}, "/          X           Y\r\n"},
        {kFormatText, {}, ""},
    };
    for (const Case& c : cases) {
        const auto path = dir / "h.txt";
        std::FILE* f = std::fopen(path.c_str(), "wb");
        EXPECT_EQ(c.names.empty() ? 0 : 1, WriteNameHeader(c.format, f, c.names));
        std::fclose(f);
        EXPECT_EQ(c.expected, TempDir::Read(path));
    }
}

}  // namespace
}  // namespace tarvex::test
