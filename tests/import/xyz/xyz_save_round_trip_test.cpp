// "Line #" surveys opened and saved as station files: every reading stays with the position
// that closed it, and none is lost on the way.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "export/station_save/stn_save.h"
#include "import/xyz/import_xyz.h"
#include "instruments/station/import_430_ascii.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/document/importer_registry.h"
#include "model/document/survey_doc.h"
#include "model/load/document_load.h"
#include "platform/progress.h"
#include "support/importer_fixture.h"
#include "support/loader_open.h"

namespace tarvex::test {
namespace {

// One position as the file defines it: its line and mark and the rows it closes, by the
// row numbers (1 = the file's first data row) that each row carries in its station column.
struct ExpectedPosition {
    int line;
    int mark;
    int firstRow;  // 0 when the position closes no rows
    int lastRow;
};

struct XyzCase {
    const char* name;
    std::string text;                      // written oldest first
    std::vector<ExpectedPosition> oldest;  // the file's positions, oldest first
    bool secondSensor;                     // the file has a second sensor channel
};
void PrintTo(const XyzCase& c, std::ostream* out) { *out << c.name; }

// Numbered lines: every row is a position of its own. Twelve rows on three lines, with a
// gradient channel after the magnetometer.
XyzCase NumberedLayout() {
    XyzCase c{"NumberedLayout", "Line #,Station,Time,Mag,Grad\n", {}, true};
    int row = 0;
    for (int line = 1; line <= 3; ++line) {
        for (int station = 0; station < 4; ++station) {
            ++row;
            c.text += std::to_string(line) + "," + std::to_string(row) + ",10.22." +
                      std::to_string(10 + row) + "," + std::to_string(51000 + row) + "." +
                      std::to_string(row % 10) + "," + std::to_string(row) + ".5\n";
            // The station column holds the row number here, so the mark is the row.
            c.oldest.push_back({line, row, row, row});
        }
    }
    return c;
}

// All on line 0: 'U' closes a station, 'L' closes the line with two positions (the second
// closes nothing), and the end of the file closes the last line the same way.
XyzCase FlaggedLayout() {
    const char* marks[] = {"", "", "U", "", "U", "L", "", "U", ""};
    XyzCase c{"FlaggedLayout", "Line #,Station,Time,Mag,Mark\n", {}, false};
    for (int row = 1; row <= 9; ++row) {
        c.text += "0," + std::to_string(row) + ",10.00." + std::to_string(10 + row) + "," +
                  std::to_string(51000 + row) + "," + marks[row - 1] + "\n";
    }
    c.oldest = {{1, 1, 1, 2}, {1, 2, 3, 4}, {1, 3, 5, 5}, {1, 4, 0, 0},
                {2, 1, 6, 7}, {2, 2, 8, 9}, {2, 3, 0, 0}};
    return c;
}

class XyzSaveRoundTrip : public ::testing::TestWithParam<XyzCase>, protected ImporterFixture {
protected:
    XyzSaveRoundTrip() : ImporterFixture("xyz", RegisterXyzImporter) {
        RegisterT430AsciiImporter();
    }
    ~XyzSaveRoundTrip() override { RemoveImporter("t430-ascii"); }

    std::unique_ptr<SurveyDoc> OpenXyz(const std::string& text) {
        const std::string path = tmp.Write("survey.csv", text).string();
        OpenOptions options;
        options.format = XyzOpenOptions{CheckXyzHeader(path)};
        return LoadDocument(path, options);
    }
    std::unique_ptr<SurveyDoc> OpenStation(const std::filesystem::path& path) {
        return OpenThroughLoader(path.string(), "t430-ascii", ui, StationLoad(kT430HeaderStation));
    }
};

// The row number a reading came from: the files put it in the station column, which the
// reader keeps (unscaled) in the last channel.
int RowOf(const SurveyDoc& doc, int reading) {
    return static_cast<int>(doc.m_pReadingArray->GetValue(reading, doc.m_nChannelCount - 1));
}

// What the station writer reads of a position: the readings from index - count + 1 to index.
std::vector<std::vector<double>> SegmentValues(const SurveyDoc& doc, int p, int channels) {
    const TPositionArray& positions = *doc.m_pPositionArray;
    std::vector<std::vector<double>> segment;
    const int index = positions.GetReadingIndex(p);
    for (int r = index - positions.GetReadingCount(p) + 1; r <= index; ++r) {
        std::vector<double> values;
        for (int c = 0; c < channels; ++c) values.push_back(doc.m_pReadingArray->GetValue(r, c));
        segment.push_back(values);
    }
    return segment;
}

TEST_P(XyzSaveRoundTrip, EveryReadingStaysAtItsPositionThroughSaveAndReopen) {
    const XyzCase& c = GetParam();
    auto doc = OpenXyz(c.text);
    ASSERT_NE(doc, nullptr) << messages.last();
    const TPositionArray& positions = *doc->m_pPositionArray;
    const int readings = doc->m_pReadingArray->GetLastIndex() + 1;
    const int count = positions.GetLastIndex() + 1;
    ASSERT_EQ(static_cast<int>(c.oldest.size()), count);

    // Newest first: position k is the file's position count - 1 - k, and its readings run
    // down to the one just after the previous (newer) position's.
    int covered = 0;
    for (int k = 0; k < count; ++k) {
        const ExpectedPosition& e = c.oldest[count - 1 - k];
        SCOPED_TRACE("position " + std::to_string(k));
        EXPECT_EQ(e.line, positions.GetLine(k));
        EXPECT_EQ(e.mark, positions.GetMark(k));
        const int n = e.firstRow ? e.lastRow - e.firstRow + 1 : 0;
        EXPECT_EQ(n, positions.GetReadingCount(k));
        EXPECT_EQ(covered + n - 1, positions.GetReadingIndex(k));
        for (int i = 0; i < n && covered + i < readings; ++i)
            EXPECT_EQ(e.lastRow - i, RowOf(*doc, covered + i));
        covered += n;
    }
    EXPECT_EQ(readings, covered);
    // The second sensor is found by scanning the readings the positions reach.
    if (c.secondSensor) {
        EXPECT_EQ(1, doc->m_bMultiSensor);
    }

    // The station column is kept as the marks' numbers; a channel beyond the two sensors is
    // more than a station file holds, and the save names it before writing them.
    SilentProgress progress;
    messages.Clear();
    messages.Answer(MsgAnswer::Yes);
    ASSERT_EQ(1, WriteStnFile(*doc, (tmp / "saved.stn").string(), 1, progress));
    if (doc->m_nChannelCount > 3) {
        EXPECT_NE(messages.last().find("would be lost"), std::string::npos) << messages.last();
    }
    auto reopened = OpenStation(tmp / "saved.stn");
    ASSERT_NE(reopened, nullptr) << messages.last();
    EXPECT_EQ(readings, reopened->m_pReadingArray->GetLastIndex() + 1);
    ASSERT_EQ(count, reopened->m_pPositionArray->GetLastIndex() + 1);
    for (int k = 0; k < count; ++k) {
        SCOPED_TRACE("position " + std::to_string(k));
        EXPECT_EQ(positions.GetLine(k), reopened->m_pPositionArray->GetLine(k));
        EXPECT_EQ(positions.GetMark(k), reopened->m_pPositionArray->GetMark(k));
        EXPECT_EQ(SegmentValues(*doc, k, 2), SegmentValues(*reopened, k, 2));
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, XyzSaveRoundTrip,
                         ::testing::Values(NumberedLayout(), FlaggedLayout()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarvex::test
