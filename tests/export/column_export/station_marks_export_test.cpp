// The column export of station files whose readings are spread between marks: every reading
// the export can place is written, and those it cannot are counted in its message.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "export/column_export/column_export.h"
#include "export/column_export/column_header.h"
#include "instruments/station/import_430_ascii.h"
#include "instruments/station/station_line_writer.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/grid/grid.h"
#include "model/grid/line_array.h"
#include "platform/progress.h"
#include "support/importer_fixture.h"

namespace tarvex {
namespace {

class StationMarksExport : public test::ImporterFixture, public ::testing::Test {
protected:
    StationMarksExport() : ImporterFixture("t430-ascii", RegisterT430AsciiImporter) {}

    // Rows written and the messages of the export.
    int ExportRows(SurveyDoc& doc) {
        doc.m_pGrid->m_export.m_nSensorType = 2;
        doc.m_pGrid->m_export.m_nColumnMask = static_cast<int32_t>(kColumnY | kColumnLine);
        SilentProgress progress;
        const auto path = tmp / "out.dat";
        messages.Clear();
        EXPECT_EQ(1, ExportColumnFile(doc, path.string(), kFormatSurfer, progress));
        const std::string text = test::TempDir::Read(path);
        return static_cast<int>(std::count(text.begin(), text.end(), '\n')) - 1;
    }
};

StationTime At(int second) { return StationTime{10, second / 60, second % 60, 0, 6, 15, 3}; }

void Reading(std::string& text, int second) {
    AppendReadingLine(text, StationLayout::FixedColumns, 48000 + second, 47000, At(second), 0);
}

void Mark(std::string& text, int line, int mark, int second, long counter) {
    StationMark m;
    m.flag = 4;  // readings spread between marks
    m.x = 500000 + mark * 10;
    m.y = 6000000 + line * 100;
    m.line = line;
    m.mark = mark;
    m.counter = counter;
    AppendMarkLine(text, StationLayout::FixedColumns, m, At(second));
}

// A survey in the instrument's order, newest first, each mark line above the reading that
// shares its time: `lines` lines of a start mark and an end mark two seconds later.
std::string MarksAboveTheirReadings(int lines, bool oldestMarkCut) {
    std::string text = "99 1 0\r\n";
    for (int l = lines; l >= 1; --l) {
        const int t0 = l * 10;
        Mark(text, l, 1, t0 + 2, 2);
        Reading(text, t0 + 2);
        Reading(text, t0 + 1);
        if (!(l == 1 && oldestMarkCut)) Mark(text, l, 0, t0, 1);
        Reading(text, t0);
    }
    return text;
}

// Every reading is written or counted as left out: none goes without a word.
TEST_F(StationMarksExport, EveryReadingIsWrittenOrToldLeftOut) {
    const struct {
        const char* what;
        int lines;
        bool oldestMarkCut;
        int rows;
        const char* told;  // after "<n> readings of ", up to the file name
    } cases[] = {
        {"each line's first reading before its first mark", 3, false, 6, "3 readings of 2 lines"},
        {"a long survey", 41, false, 82, "41 readings of 40 lines"},
        {"the oldest mark cut", 3, true, 4, "5 readings of 2 lines"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto doc =
            LoadDocument(tmp.Write("survey.stn", MarksAboveTheirReadings(c.lines, c.oldestMarkCut)),
                         test::StationLoad(kT430HeaderMapped));
        ASSERT_TRUE(doc) << messages.last();
        const int readings = doc->m_pReadingArray->GetLastIndex() + 1;
        ASSERT_EQ(readings, 3 * c.lines);
        EXPECT_EQ(ExportRows(*doc), c.rows);
        ASSERT_EQ(messages.texts().size(), 1u);
        EXPECT_EQ(messages.last().rfind(std::string(c.told) + " were left out of ", 0), 0u)
            << messages.last();
        EXPECT_EQ(c.rows + std::stoi(messages.last()), readings);
    }
}

}  // namespace
}  // namespace tarvex
