// The column export of station files whose readings are spread between marks: every reading
// the export can place is written, and those it cannot are counted in its message.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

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
    int ExportRows(SurveyDoc& doc, uint32_t columns = kColumnY | kColumnLine) {
        doc.m_pGrid->m_export.m_nSensorType = 2;
        doc.m_pGrid->m_export.m_nColumnMask = static_cast<int32_t>(columns);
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

// How a generated survey is written.
struct Survey {
    int lines = 3;
    bool marksAbove = true;      // each mark line above the reading of its time, else below it
    bool oldestMarkCut = false;  // line 1's first mark lost
    bool betweenLines = false;   // a reading 4 s before each line but the first, at no mark
    bool oldestFirst = false;    // the records in time order
};

// `lines` lines of a start mark and an end mark two seconds later, a reading every second
// from one to the other, newest first as the instrument writes them (or oldest first).
std::string SurveyText(const Survey& s) {
    std::vector<std::string> records;  // newest first
    const auto add = [&records](const std::string& text) {
        for (std::size_t at = 0; at < text.size();) {
            const std::size_t end = text.find('\n', at) + 1;
            records.push_back(text.substr(at, end - at));
            at = end;
        }
    };
    for (int l = s.lines; l >= 1; --l) {
        const int t0 = l * 10;
        for (const int mark : {1, 0}) {
            const int t = mark == 1 ? t0 + 2 : t0;
            std::string reading, markLine;
            Reading(reading, t);
            if (!(mark == 0 && l == 1 && s.oldestMarkCut)) Mark(markLine, l, mark, t, mark + 1);
            add(s.marksAbove ? markLine + reading : reading + markLine);
            if (mark == 1) {
                std::string between;
                Reading(between, t0 + 1);
                add(between);
            }
        }
        if (s.betweenLines && l > 1) {
            std::string between;
            Reading(between, t0 - 4);
            add(between);
        }
    }
    if (s.oldestFirst) std::reverse(records.begin(), records.end());
    std::string text = "99 1 0\r\n";
    for (const std::string& record : records) text += record;
    return text;
}

// Every reading is written or counted as left out: none goes without a word. A reading
// that shares its mark's time is at that mark, whichever side of the mark line it stands
// and whichever order the file runs in; a line whose first mark was lost has no second
// mark for its other readings, nor has a reading recorded between lines at no mark's time.
TEST_F(StationMarksExport, EveryReadingIsWrittenOrToldLeftOut) {
    const struct {
        const char* what;
        Survey survey;
        int rows;
        const char* told;  // up to " were left out of "; none when empty
    } cases[] = {
        {"marks above their readings", {}, 9, ""},
        {"a long survey", {.lines = 41}, 123, ""},
        {"readings above their marks", {.marksAbove = false}, 9, ""},
        {"oldest first", {.oldestFirst = true}, 9, ""},
        {"oldest first, readings above their marks",
         {.marksAbove = false, .oldestFirst = true},
         9,
         ""},
        {"the oldest mark cut", {.oldestMarkCut = true}, 7, "2 readings of line 1"},
        {"readings between lines", {.betweenLines = true}, 9, "2 readings of 2 lines"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto doc = LoadDocument(tmp.Write("survey.stn", SurveyText(c.survey)),
                                test::StationLoad(kT430HeaderMapped));
        ASSERT_TRUE(doc) << messages.last();
        const int readings = doc->m_pReadingArray->GetLastIndex() + 1;
        ASSERT_EQ(readings, 3 * c.survey.lines + (c.survey.betweenLines ? c.survey.lines - 1 : 0));
        EXPECT_EQ(ExportRows(*doc), c.rows);
        if (!*c.told) {
            EXPECT_EQ(messages.texts(), std::vector<std::string>{});
            continue;
        }
        ASSERT_EQ(messages.texts().size(), 1u);
        EXPECT_EQ(messages.last().rfind(std::string(c.told) + " were left out of ", 0), 0u)
            << messages.last();
        EXPECT_EQ(c.rows + std::stoi(messages.last()), readings);
    }
}

// What the user reads when line 1's first mark was cut: its readings before the mark that
// is left, named with their line.
TEST_F(StationMarksExport, TheCutLineIsNamed) {
    auto doc = LoadDocument(tmp.Write("survey.stn", SurveyText({.oldestMarkCut = true})),
                            test::StationLoad(kT430HeaderMapped));
    ASSERT_TRUE(doc) << messages.last();
    ExportRows(*doc);
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{
                  "2 readings of line 1 were left out of " + (tmp / "out.dat").string() +
                  " for want of a second mark: readings are spread between two marks of a line, "
                  "and these lie outside their line's marks, at no mark's time."});
}

// A reading at a line's end mark is walked as the segment beside it: its horizontal gradient
// takes that segment's sign (the lines run west, against the eastward direction), never the
// sign of a walk of no direction.
TEST_F(StationMarksExport, ReadingsAtAMarkKeepTheirLinesGradientSign) {
    for (const bool marksAbove : {true, false}) {
        SCOPED_TRACE(marksAbove ? "marks above their readings" : "readings above their marks");
        auto doc = LoadDocument(tmp.Write("survey.stn", SurveyText({.marksAbove = marksAbove})),
                                test::StationLoad(kT430HeaderMapped));
        ASSERT_TRUE(doc) << messages.last();
        doc->m_pGrid->m_export.m_nForwardDirection = 2;  // east
        doc->m_pGrid->m_export.m_nAllowedMask = -1;
        ASSERT_EQ(ExportRows(*doc, kColumnGradient | kColumnLine), 9);
        std::istringstream rows(test::TempDir::Read(tmp / "out.dat"));
        std::string header;
        std::getline(rows, header);
        ASSERT_NE(header.find("HRZ_GRAD"), std::string::npos) << header;
        for (double gradient = 0; rows >> gradient;) {
            EXPECT_LT(gradient, 0);
            int line = 0;
            rows >> line;
        }
    }
}

}  // namespace
}  // namespace tarvex
