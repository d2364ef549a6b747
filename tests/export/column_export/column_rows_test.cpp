// The rows of a column export made in blocks on several threads against the same rows made
// one after the other: the text, the progress the user sees and where the arrays' cursors are
// left must not differ.
#include "export/column_export/column_rows.h"

#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "export/column_export/column_export.h"
#include "export/column_export/column_header.h"
#include "export/export_format.h"
#include "model/containers/array_memory.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/grid/grid.h"
#include "platform/atomic_file.h"
#include "platform/progress.h"
#include "support/export/extra_export_format.h"
#include "support/export/survey_builder.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

using test::ScriptedMessages;
using test::SurveyBuilder;
using test::TempDir;

constexpr uint32_t kAllColumns = kColumnX | kColumnY | kColumnReading1 | kColumnReading2 |
                                 kColumnGradient | kColumnDiurnal1 | kColumnDiurnal2 | kColumnTime |
                                 kColumnDate | kColumnLine | kColumnMark;

// Keeps every progress call in order; cancels at the given poll.
class RecordingProgress final : public IProgress {
public:
    explicit RecordingProgress(long cancelAt = 0) : m_cancelAt(cancelAt) {}
    void SetTitle(const std::string& title) override { calls.push_back("title " + title); }
    int SetRange(int lower, int upper) override {
        calls.push_back("range " + std::to_string(lower) + " " + std::to_string(upper));
        return 1;
    }
    int SetStep(int) override { return 0; }
    int SetPos(int pos) override {
        calls.push_back("pos " + std::to_string(pos));
        return 0;
    }
    int OffsetPos(int) override { return 0; }
    int StepIt() override { return 0; }
    void SetStatus(const std::string& text) override { calls.push_back("status " + text); }
    void SetInfoText1(const std::string&) override {}
    void SetInfoText2(const std::string&) override {}
    void SetByteCountText(const std::string&) override {}
    bool CheckCancel() override {
        calls.push_back("poll");
        return ++m_polls == m_cancelAt;
    }
    std::vector<std::string> calls;

private:
    long m_cancelAt;
    long m_polls = 0;
};

// A survey of seven lines walked back and forth, read newest first: a deleted line, a line
// of one position, deleted positions, positions closing none to four readings, flagged
// values, values on rounding edges and negative ones, a day change; with base-station
// recordings that cover only part of it when asked (the diurnal columns then go to zero).
struct GeneratedSurvey {
    explicit GeneratedSurvey(int baseYear, bool partialBase) {
        const double start = 10.0 * 86400 * 40 + 10.0 * (86400 - 300);  // 5 min before midnight
        survey.StartAt(start, baseYear);
        base.StartAt(start, baseYear);
        older.StartAt(start, baseYear);
        static const double kValues[] = {51234.5675, 51234.5665, -0.0005,    -12.3455,
                                         0.0,        99999999.5, 48000.0015, 1e-4};
        int reading = 0, position = 0;
        for (int line = 1; line <= 7; ++line) {
            const int first = position;
            const int positions = line == 5 ? 1 : 4 + line % 3;
            for (int m = 0; m < positions; ++m, ++position) {
                const int count = (position * 7 + line) % 5;
                for (int c = 0; c < count; ++c, ++reading)
                    survey.AddReading(kValues[reading % 8] + reading, kValues[(reading + 3) % 8],
                                      600 - 2.5 * reading);
                const double along = (line % 2 ? m : positions - m) * 7.25;
                survey.AddPosition(line, m, 500000.0 + 20 * line + (m % 2) * 0.0005,
                                   4500000.0 + along, 600 - 2.5 * reading, count);
            }
            survey.AddLine(first, position - 1, line == 3);
        }
        TReadingArray& readings = *survey.doc.m_pReadingArray;
        for (int r = 0; r <= readings.GetLastIndex(); r += 7) readings.FlagValue(r, r % 2);
        TPositionArray& all = *survey.doc.m_pPositionArray;
        for (int p : {2, 9, 10}) {
            TPosition deleted = all.GetAt(p);
            deleted.SetFlags(TPosition::kDeleted);
            all.SetAt(p, deleted);
        }
        // Base readings every 20 s, newest first: the newest part of the survey in one
        // recording, the rest in another (left empty for a partial cover).
        for (int b = 0; b < 6; ++b) base.AddReading(50000 + 3.25 * b, 0, 610 - 20.0 * b);
        if (!partialBase)
            for (int b = 0; b < 12; ++b) older.AddReading(49000 - 1.5 * b, 0, 505 - 20.0 * b);
        // Each recording has a bias of its own, taken from whichever covers the row.
        base.doc.m_pReadingArray->m_dFieldBias = 0.25;
        older.doc.m_pReadingArray->m_dFieldBias = -1.5;
    }
    SurveyBuilder survey;
    SurveyBuilder base{kDocBaseStation};
    SurveyBuilder older{kDocBaseStation};
};

struct Written {
    std::string text;
    int result = 0;
    std::vector<std::string> progress;
    int readingCursor = 0;
    int positionCursor = 0;
};

Written WriteRows(SurveyDoc& doc, int format, const ColumnRowsOptions& options, const TempDir& dir,
                  long cancelAt = 0) {
    Written w;
    const auto path = dir / "rows.txt";
    AtomicFile file(path);
    EXPECT_TRUE(file.Open());
    DiurnalSearch diurnal;
    PrepareBaseStations(doc, diurnal);
    ColumnSink sink(file.stream());
    sink.text() = "header\r\n";
    RecordingProgress progress(cancelAt);
    w.result = WriteColumnRows(doc, *ExportFormats().Find(format), "rows", diurnal, sink, progress,
                               options);
    w.progress = progress.calls;
    w.readingCursor = doc.m_pReadingArray->GetCursor();
    w.positionCursor = doc.m_pPositionArray->GetCursor();
    if (w.result != 1) return w;
    EXPECT_TRUE(sink.Finish());
    EXPECT_TRUE(file.Commit());
    w.text = TempDir::Read(path);
    return w;
}

void ExpectSame(const Written& expected, const Written& actual) {
    EXPECT_EQ(expected.result, actual.result);
    EXPECT_EQ(expected.text, actual.text);
    EXPECT_EQ(expected.progress, actual.progress);
    EXPECT_EQ(expected.readingCursor, actual.readingCursor);
    EXPECT_EQ(expected.positionCursor, actual.positionCursor);
}

struct Case {
    const char* name;
    int layout;
    uint32_t columns;
    int format;
    bool spread;
    bool geographic;
    bool partialBase;
    int baseYear;
};

const Case kCases[] = {
    {"every column", 2, kAllColumns, kFormatSurfer, false, false, false, 10},
    {"geosoft", 2, kAllColumns, kFormatGeosoft, false, false, false, 10},
    {"base runs out", 3, kAllColumns, kFormatSurfer, false, false, true, 10},
    {"spread readings", 4, kAllColumns, kFormatSurfer, true, false, false, 10},
    {"vertical, year 2051", 5, kAllColumns, kFormatGeosoft, false, false, false, 51},
    {"two sensors on two lines", 8, kAllColumns, kFormatSurfer, false, false, false, 10},
    {"two lines, geosoft, spread", 8, kAllColumns, kFormatGeosoft, true, false, true, 10},
    {"geographic", 2, kColumnX | kColumnReading1 | kColumnDiurnal1, kFormatSurfer, false, true,
     false, 10},
    {"mark and values only", 6, kColumnMark | kColumnReading1 | kColumnGradient, kFormatSurfer,
     false, false, false, 10},
};

void Configure(GeneratedSurvey& g, const Case& c) {
    SurveyDoc& doc = g.survey.doc;
    TExportSettings& e = doc.m_pGrid->m_export;
    e.m_nSensorType = c.layout;
    e.m_nColumnMask = static_cast<int32_t>(c.columns);
    e.m_nAllowedMask = static_cast<int32_t>(0xFFFFFFFFu);
    e.m_dBiasField = 0.125;
    e.m_dSensorSeparation = 1.5;
    e.m_nForwardDirection = 0;
    if (c.geographic) {
        doc.m_bGeographic = 1;
        doc.m_dCoordScale = 10000000.0;
    }
    if (c.spread) {
        TPositionArray& p = *doc.m_pPositionArray;
        TPosition last = p.GetAt(p.GetLastIndex());
        last.SetSourceFlags(TGrid::kSpreadReadings);
        p.SetAt(p.GetLastIndex(), last);
        doc.m_pGrid->SyncSpreadReadings();
    }
}

TEST(ColumnRows, BlocksWriteWhatOneByOneWrites) {
    ScriptedMessages messages;
    TempDir dir;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        GeneratedSurvey g(c.baseYear, c.partialBase);
        Configure(g, c);
        SurveyDoc& doc = g.survey.doc;
        ASSERT_TRUE(ColumnRowsGoInBlocks(doc));
        const Written plain = WriteRows(doc, c.format, {false, 1}, dir);
        ASSERT_EQ(1, plain.result);
        ASSERT_GT(plain.text.size(), 200u);
        for (int rows : {1, 2, 5, 13, 100000}) {
            SCOPED_TRACE(rows);
            ExpectSame(plain, WriteRows(doc, c.format, {true, rows}, dir));
        }
    }
    EXPECT_TRUE(messages.requests().empty());
}

// The comparison above means something only if the blocks take base values that change
// along the survey: corrected while the base recording covers the rows, and left with only
// the recording's bias once it has run out.
TEST(ColumnRows, GeneratedSurveyExercisesTheBaseWalk) {
    ScriptedMessages messages;
    TempDir dir;
    GeneratedSurvey g(10, true);
    Configure(g, kCases[2]);
    const std::string text = WriteRows(g.survey.doc, kFormatSurfer, {true, 3}, dir).text;
    // READING_1 and DIURNAL_1 of the rows without a deleted value, newest first.
    std::vector<std::pair<std::string, std::string>> rows;
    for (size_t at = text.find("\r\n") + 2, end; (end = text.find("\r\n", at)) != std::string::npos;
         at = end + 2) {
        const std::string row = text.substr(at, end - at);
        if (row.find('"') != std::string::npos) continue;
        std::istringstream in(row);
        std::vector<std::string> words;
        for (std::string w; in >> w;) words.push_back(w);
        ASSERT_EQ(11u, words.size()) << row;
        rows.emplace_back(words[2], words[5]);
    }
    ASSERT_GT(rows.size(), 10u);
    // Every row the base readings reach loses about 50000 nT of base; the older rows get no
    // diurnal value (a deleted-value marker) rather than their reading less nothing.
    EXPECT_GT(std::stod(rows.front().first) - std::stod(rows.front().second), 1000.0);
    EXPECT_NE(rows[1].second, rows[2].second);
    EXPECT_GT(std::stod(rows.back().first) - std::stod(rows.back().second), 1000.0);
    const std::string last = text.substr(text.rfind("\r\n", text.size() - 3) + 2);
    EXPECT_NE(last.find('"'), std::string::npos) << last;
}

TEST(ColumnRows, CancelStopsAtTheSameLineWithTheSameCursor) {
    ScriptedMessages messages;
    TempDir dir;
    for (long cancelAt : {1, 3, 6}) {
        SCOPED_TRACE(cancelAt);
        GeneratedSurvey g(10, false);
        Configure(g, kCases[0]);
        messages.Answer(MsgAnswer::Yes);
        const Written plain = WriteRows(g.survey.doc, kFormatSurfer, {false, 1}, dir, cancelAt);
        messages.Answer(MsgAnswer::Yes);
        const Written blocks = WriteRows(g.survey.doc, kFormatSurfer, {true, 2}, dir, cancelAt);
        EXPECT_EQ(0, plain.result);
        EXPECT_EQ(plain.result, blocks.result);
        EXPECT_EQ(plain.progress, blocks.progress);
        EXPECT_EQ(plain.readingCursor, blocks.readingCursor);
    }
}

// Rows that can end a segment early, raw text and a survey kept in temporary files are made
// one after the other; the last gives the same text as the survey held in memory.
TEST(ColumnRows, OnlySelfContainedRowsInMemoryGoInBlocks) {
    ScriptedMessages messages;
    TempDir dir;
    GeneratedSurvey g(10, false);
    Configure(g, kCases[0]);
    SurveyDoc& doc = g.survey.doc;
    EXPECT_TRUE(ColumnRowsGoInBlocks(doc));
    const std::string inMemory = WriteRows(doc, kFormatSurfer, {true, 2}, dir).text;
    doc.m_pGrid->m_export.m_nColumnMask = static_cast<int32_t>(kColumnReading1);
    EXPECT_FALSE(ColumnRowsGoInBlocks(doc));
    doc.m_pGrid->m_export.m_nColumnMask = static_cast<int32_t>(kAllColumns);
    doc.m_nSerialExportMode = 2;
    EXPECT_FALSE(ColumnRowsGoInBlocks(doc));
    doc.m_nSerialExportMode = 0;

    FailNextArrayAllocations(1);  // the first array to grow moves into its file
    GeneratedSurvey inFiles(10, false);
    Configure(inFiles, kCases[0]);
    EXPECT_FALSE(ColumnRowsGoInBlocks(inFiles.survey.doc));
    EXPECT_EQ(inMemory, WriteRows(inFiles.survey.doc, kFormatSurfer, {true, 2}, dir).text);
}

// A format is its layout: the header and the rows of every line follow it, whichever way
// the rows are made (blocks on the worker threads, as an export of this survey makes them,
// or one by one). Layouts of no program format, with and without line records, show that
// nothing holds a format's text but its entry.
TEST(ColumnRows, EveryFormatsLayoutReachesItsHeaderAndEveryLine) {
    ScriptedMessages messages;
    TempDir dir;
    const auto columnFormat = [](const char* name, ColumnLayout layout) {
        ExportFormatInfo f;
        f.name = f.choiceText = name;
        f.extension = "txt";
        f.layout = layout;
        f.offeredBy = kOfferedByColumnExport;
        return f;
    };
    const test::ExtraExportFormat hashed(columnFormat("Hashed", {'#', true}));
    const test::ExtraExportFormat marked(columnFormat("Marked", {'!', false}));
    for (int format : {int{kFormatSurfer}, int{kFormatGeosoft}, hashed.stored(), marked.stored()}) {
        const ExportFormatInfo& info = *ExportFormats().Find(format);
        SCOPED_TRACE(info.name);
        GeneratedSurvey g(10, false);
        Configure(g, kCases[0]);
        SurveyDoc& doc = g.survey.doc;
        ASSERT_TRUE(ColumnRowsGoInBlocks(doc));
        SilentProgress progress;
        const auto path = dir / "layout.txt";
        ASSERT_EQ(1, ExportColumnFile(doc, path.string(), format, progress)) << messages.last();
        EXPECT_EQ(info.name + " output: " + path.string(), progress.title());
        const std::string file = TempDir::Read(path);
        const std::size_t headerEnd = file.find("\r\n") + 2;
        EXPECT_EQ(info.layout.headerPrefix ? info.layout.headerPrefix : ' ', file[0]);
        const std::string rows = file.substr(headerEnd);
        EXPECT_EQ("header\r\n" + rows, WriteRows(doc, format, {false, 1}, dir).text);

        // Every row after a line's record carries that line's number (the column before the
        // mark); a layout without records has none.
        int records = 0, rowCount = 0;
        std::string recorded;
        std::istringstream lines(rows);
        for (std::string row; std::getline(lines, row);) {
            row.pop_back();  // the CR
            if (row.rfind("LINE ", 0) == 0) {
                ++records;
                recorded = row.substr(5);
                continue;
            }
            ++rowCount;
            std::istringstream in(row);
            std::vector<std::string> words;
            for (std::string w; in >> w;) words.push_back(w);
            ASSERT_GE(words.size(), 2u) << row;
            if (info.layout.lineRecords) {
                EXPECT_EQ(recorded, words[words.size() - 2]) << row;
            }
        }
        EXPECT_EQ(info.layout.lineRecords ? 6 : 0, records);  // seven lines, one deleted
        EXPECT_GT(rowCount, 40);
    }
    EXPECT_TRUE(messages.requests().empty()) << messages.last();
}

}  // namespace
}  // namespace tarvex
