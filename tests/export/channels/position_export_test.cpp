// Position rows of a column-import document, with and without spreading a position's
// readings towards the next position.
#include "export/channels/position_export.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "export/channels/channel_text.h"
#include "golden.h"
#include "import/xyz/import_xyz.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/grid/grid.h"
#include "model/load/document_load.h"
#include "platform/progress.h"
#include "settings/settings.h"
#include "support/export/column_document.h"
#include "support/importer_fixture.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"
#include "support/time_merged_set.h"

namespace tarvex::test {
namespace {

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
    EXPECT_EQ(
        0u, text.find("           X           Y      HEIGHT        Line     Station A_VERY_LONG_CHA"
                      "        TIME\r\n"));
}

TEST_F(PositionExport, MarkInterpolationSpreadsReadingsToTheNextPosition) {
    auto doc = ColumnDocument(true);
    ASSERT_TRUE(doc->m_pGrid->HasSpreadReadings());
    ExpectGolden("column_interpolated~positions.xyz", Export(*doc, kFormatGeosoft));
}

// A cancel, or a document that gives no row, never replaces an earlier export: what a cancel
// wrote is kept beside it and named. The document's own file is no output.
TEST_F(PositionExport, AnEarlierExportStaysOnCancelOrWithoutRows) {
    const std::string earlier = "an earlier export\r\n";
    {
        auto doc = ColumnDocument(false, true);
        ASSERT_EQ(doc->m_pGrid->GetLastLine() - doc->m_pGrid->GetFirstLine(), 1);
        const auto path = dir.Write("out.dat", earlier);
        SilentProgress progress;
        progress.RequestCancel(2);  // after the first line's rows
        messages.Answer(MsgAnswer::Yes);
        EXPECT_EQ(0, ExportPositions(*doc, kFormatText, path.string(), progress));
        EXPECT_EQ(TempDir::Read(path), earlier);
        const std::string kept = TempDir::Read(dir / "out-cut-short.dat");
        EXPECT_EQ(0u, kept.find("           X")) << kept;
        // The header and one line's rows, not the six rows of both.
        const auto rows = std::count(kept.begin(), kept.end(), '\n') - 1;
        EXPECT_GT(rows, 0) << kept;
        EXPECT_LT(rows, 6) << kept;
        EXPECT_TRUE(messages.Saw((dir / "out-cut-short.dat").string())) << messages.last();
    }
    {
        // Pressed while the last line is written: no line start follows to see it.
        auto doc = ColumnDocument(false, true);
        const auto path = dir.Write("late.dat", earlier);
        SilentProgress progress;
        progress.RequestCancel(3);
        messages.Answer(MsgAnswer::Yes);
        EXPECT_EQ(0, ExportPositions(*doc, kFormatText, path.string(), progress));
        EXPECT_EQ(TempDir::Read(path), earlier);
        EXPECT_TRUE(messages.Saw((dir / "late-cut-short.dat").string())) << messages.last();
    }
    {
        auto doc = ColumnDocument();
        doc->m_pPositionArray->Delete(0);
        doc->m_pPositionArray->Delete(1);
        doc->m_pPositionArray->Delete(2);
        const auto path = dir.Write("empty.dat", earlier);
        SilentProgress progress;
        EXPECT_EQ(0, ExportPositions(*doc, kFormatText, path.string(), progress));
        EXPECT_EQ(TempDir::Read(path), earlier);
        EXPECT_TRUE(messages.Saw("Nothing was written to " + path.string())) << messages.last();
    }
    {
        auto doc = ColumnDocument();
        const auto own = dir.Write("own.dat", earlier);
        doc->SetPathName(own.string());
        SilentProgress progress;
        EXPECT_EQ(0, ExportPositions(*doc, kFormatText, (dir / "./own.dat").string(), progress));
        EXPECT_EQ(TempDir::Read(own), earlier);
        EXPECT_TRUE(messages.Saw("is the file of the open document " + own.string()))
            << messages.last();
    }
}

// A "Line #" file with U and L marks, opened as File > Open does: each position marks where
// its readings start, so the export spreads them towards the next position and every
// reading is written once, in the order it was logged.
class FlaggedXyzPositionExport : public ::testing::Test, protected ImporterFixture {
protected:
    FlaggedXyzPositionExport() : ImporterFixture("xyz", RegisterXyzImporter) {}
};

TEST_F(FlaggedXyzPositionExport, EveryReadingOnceInLoggingOrder) {
    const char* marks[] = {"", "", "U", "", "U", "L", "", "U", ""};
    std::string text = "Line #,Station,Time,Mag,Mark\n";
    for (int row = 1; row <= 9; ++row)  // the station column numbers the rows
        text += "0," + std::to_string(row) + ",10.00." + std::to_string(10 + row) + ",51000," +
                marks[row - 1] + "\n";
    const std::string path = tmp.Write("survey.csv", text).string();
    OpenOptions options;
    options.format = XyzOpenOptions{CheckXyzHeader(path)};
    auto doc = LoadDocument(path, options);
    ASSERT_NE(doc, nullptr) << messages.last();
    ASSERT_TRUE(doc->m_pGrid->HasSpreadReadings());
    TChannelExportSettings& s = doc->m_pGrid->m_channelExport;
    s.m_bExportX = s.m_bExportY = 0;
    s.m_bExportStation = 1;
    s.m_aNames = {"Station"};
    SilentProgress progress;
    ASSERT_EQ(1, ExportPositions(*doc, kFormatText, (tmp / "out.txt").string(), progress));
    std::istringstream rows(TempDir::Read(tmp / "out.txt"));
    std::string header;
    std::getline(rows, header);
    std::vector<int> stations;
    for (int station; rows >> station;) stations.push_back(station);
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}), stations);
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
