#include "export/column_export/column_export.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "export/column_export/column_header.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/grid/grid.h"
#include "model/grid/line_array.h"
#include "platform/progress.h"
#include "support/export/survey_builder.h"
#include "support/golden_files.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"

namespace tarvex {
namespace {

using test::ScriptedMessages;
using test::SurveyBuilder;
using test::TempDir;

constexpr uint32_t kGoldenColumns = kColumnX | kColumnY | kColumnReading1 | kColumnReading2 |
                                    kColumnGradient | kColumnTime | kColumnDate | kColumnLine |
                                    kColumnMark;

// The generated survey with the given layout, walking direction and columns.
struct TwoLineExport {
    explicit TwoLineExport(int layout = 2, int direction = 0, uint32_t columns = kGoldenColumns) {
        survey.TwoLines();
        TExportSettings& e = survey.doc.m_pGrid->m_export;
        e.m_nSensorType = layout;
        e.m_nForwardDirection = direction;
        e.m_nColumnMask = static_cast<int32_t>(columns);
        e.m_nAllowedMask = AllowedColumnsForLayout(layout);
        e.m_dBiasField = 0;
        e.m_dSensorSeparation = 1;
    }
    // Readings between positions: the last position's source flags carry the bit.
    void SpreadReadings() {
        TPositionArray& p = *survey.doc.m_pPositionArray;
        TPosition last = p.GetAt(p.GetLastIndex());
        last.SetSourceFlags(TGrid::kSpreadReadings);
        p.SetAt(p.GetLastIndex(), last);
        survey.doc.m_pGrid->SyncSpreadReadings();
    }
    std::string Export(const TempDir& dir, int format = kFormatSurfer) {
        SilentProgress progress;
        const auto path = dir / (format == kFormatSurfer ? "out.dat" : "out.xyz");
        EXPECT_EQ(1, ExportColumnFile(survey.doc, path.string(), format, progress));
        return TempDir::Read(path);
    }
    SurveyBuilder survey;
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

TEST(ColumnExport, TwoLinesSurferMatchesGolden) {
    ScriptedMessages messages;
    TempDir dir;
    TwoLineExport e;
    const std::string text = e.Export(dir);
    EXPECT_EQ("", test::CompareWithGolden("export/column_export", "two_lines~surfer.dat", text));
    const auto lines = Lines(text);
    ASSERT_EQ(13u, lines.size());
    EXPECT_EQ(
        "           X           Y    LEFT_RDG   RIGHT_RDG    HRZ_GRAD        TIME      "
        "DATE         LINE        MARK",
        lines[0]);
    EXPECT_EQ(
        "  500000.000 4500000.000   51234.567   51230.000       4.567 10:22:31.50  "
        "05/12/10            1           0",
        lines[1]);
    EXPECT_TRUE(messages.requests().empty());
}

TEST(ColumnExport, TwoLinesGeosoftMatchesGolden) {
    ScriptedMessages messages;
    TempDir dir;
    TwoLineExport e;
    const std::string text = e.Export(dir, kFormatGeosoft);
    EXPECT_EQ("", test::CompareWithGolden("export/column_export", "two_lines~geosoft.xyz", text));
    const auto lines = Lines(text);
    ASSERT_EQ(15u, lines.size());
    EXPECT_EQ('/', lines[0][0]);
    EXPECT_EQ("LINE 1", lines[1]);
    EXPECT_EQ("LINE 2", lines[8]);
}

// Gradient column of every row, as text.
std::vector<std::string> Gradients(const std::string& text) {
    std::vector<std::string> g;
    const auto lines = Lines(text);
    for (size_t i = 1; i < lines.size(); ++i) g.push_back(Words(lines[i])[4]);
    return g;
}

TEST(ColumnExport, HorizontalGradientTurnsWithTheWalkVerticalDoesNot) {
    ScriptedMessages messages;
    TempDir dir;
    struct Case {
        int layout, direction;
        const char* line1;
        const char* line2;
    };
    // Line 1 walks north, line 2 south; R1 - R2 is 4.567 or 4.25.
    const Case cases[] = {
        {2, 0, "4.567", "-4.567"},  // against north on line 2: right - left
        {2, 4, "-4.567", "4.567"},  // forward is south
        {3, 0, "-4.567", "4.567"},  {6, 0, "4.567", "-4.567"},
        {4, 0, "4.567", "4.567"},  // top - bottom whatever the walk
        {5, 0, "-4.567", "-4.567"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout * 10 + c.direction);
        TwoLineExport e(c.layout, c.direction);
        const auto g = Gradients(e.Export(dir));
        ASSERT_EQ(12u, g.size());
        EXPECT_EQ(c.line1, g[0]);
        EXPECT_EQ(c.line2, g[6]);
    }
}

TEST(ColumnExport, BiasAndSeparationScaleTheGradient) {
    ScriptedMessages messages;
    TempDir dir;
    TwoLineExport e(4);
    e.survey.doc.m_pGrid->m_export.m_dBiasField = 0.433;
    e.survey.doc.m_pGrid->m_export.m_dSensorSeparation = 0.5;
    EXPECT_EQ("10.000", Gradients(e.Export(dir))[0]);  // (4.567 + 0.433) / 0.5
}

TEST(ColumnExport, DeletedValueKeepsTheColumnCount) {
    ScriptedMessages messages;
    TempDir dir;
    TwoLineExport e;
    e.survey.doc.m_pReadingArray->FlagValue(1, 1);
    const auto lines = Lines(e.Export(dir));
    ASSERT_EQ(13u, lines.size());
    EXPECT_EQ(lines[1].size(), lines[2].size());
    // The right reading and the gradient both show the marker.
    EXPECT_NE(std::string::npos,
              lines[2].find("   51235.500 \"         \" \"         \" 10:22:32.50"))
        << lines[2];
}

// Without a column no row is written: an earlier Surfer file stays, and the export is no
// success.
TEST(ColumnExport, NoEffectiveColumnWritesNoSurferFile) {
    ScriptedMessages messages;
    TempDir dir;
    TwoLineExport e(2, 0, 0);
    const auto path = dir.Write("out.dat", "earlier export\r\n");
    SilentProgress progress;
    EXPECT_EQ(0, ExportColumnFile(e.survey.doc, path.string(), kFormatSurfer, progress));
    EXPECT_EQ("earlier export\r\n", TempDir::Read(path));
    EXPECT_EQ("Nothing was written to " + path.string() + "; it is unchanged.", messages.last());
    TwoLineExport geosoft(2, 0, 0);
    // Geosoft still separates the lines; no row follows.
    EXPECT_EQ("LINE 1\r\nLINE 2\r\n", geosoft.Export(dir, kFormatGeosoft));
}

TEST(ColumnExport, MarkInterpolationSpreadsReadingsBetweenPositions) {
    ScriptedMessages messages;
    TempDir dir;
    TwoLineExport off(2, 0, kColumnX | kColumnY | kColumnMark);
    const auto plain = Lines(off.Export(dir));
    // Without it every reading sits on the position closing its segment, the first
    // position's readings included.
    ASSERT_EQ(13u, plain.size());
    EXPECT_EQ("  500000.000 4500000.000           0", plain[1]);
    EXPECT_EQ("  500000.000 4500000.000           0", plain[2]);
    EXPECT_EQ("  500000.000 4500010.000           1", plain[3]);

    TwoLineExport on(2, 0, kColumnX | kColumnY | kColumnMark);
    on.SpreadReadings();
    const auto spread = Lines(on.Export(dir));
    // The first position only starts the line: two segments of two readings per line.
    ASSERT_EQ(9u, spread.size());
    EXPECT_EQ("  500000.000 4500002.500           0", spread[1]);
    EXPECT_EQ("  500000.000 4500007.500           0", spread[2]);
    EXPECT_EQ("  500000.000 4500012.500           1", spread[3]);
    EXPECT_EQ("  500010.000 4500017.500           0", spread[5]);  // line 2 walks south
}

// With readings spread between marks, those before a line's first mark cannot be placed: a
// line whose first mark was cut from its file keeps all its readings there. They are left
// out of the file, and the user is told which and why.
TEST(ColumnExport, ReadingsWithoutASecondMarkAreToldLeftOut) {
    const auto spreadLast = [](SurveyDoc& doc) {
        TPositionArray& p = *doc.m_pPositionArray;
        TPosition last = p.GetAt(p.GetLastIndex());
        last.SetSourceFlags(TGrid::kSpreadReadings);
        p.SetAt(p.GetLastIndex(), last);
        doc.m_pGrid->SyncSpreadReadings();
    };
    ScriptedMessages messages;
    TempDir dir;
    SurveyBuilder s;
    for (int t = 0; t < 3; ++t) s.AddReading(51000, 50990, t);
    s.AddPosition(1, 1, 100, 210, 3, 3);  // line 1's end: its first mark is gone
    s.AddLine(0, 0);
    s.AddPosition(2, 0, 200, 200, 4, 0);
    for (int t = 5; t < 7; ++t) s.AddReading(51000, 50990, t);
    s.AddPosition(2, 1, 200, 210, 7, 2);
    s.AddLine(1, 2);
    spreadLast(s.doc);
    s.doc.m_pGrid->m_export.m_nSensorType = 2;
    s.doc.m_pGrid->m_export.m_nColumnMask = static_cast<int32_t>(kColumnY | kColumnLine);
    SilentProgress progress;
    const std::string path = (dir / "out.dat").string();
    ASSERT_EQ(1, ExportSurfer(s.doc, path, progress));
    EXPECT_EQ(3u, Lines(TempDir::Read(path)).size());  // the header and line 2's two readings
    EXPECT_EQ(messages.texts(),
              (std::vector<std::string>{
                  "3 readings of line 1 were left out of " + path +
                  " for want of a second mark: readings are spread between two marks of a line, "
                  "and these lie outside their line's marks, at no mark's time."}));

    // Two lines with readings before their first marks: counted together, the first named.
    TwoLineExport on(2, 0, kColumnX | kColumnY | kColumnMark);
    on.SpreadReadings();
    messages.Clear();
    on.Export(dir);
    EXPECT_EQ(messages.texts(),
              (std::vector<std::string>{
                  "4 readings of 2 lines were left out of " + (dir / "out.dat").string() +
                  " for want of a second mark: readings are spread between two marks of a line, "
                  "and these lie outside their line's marks, at no mark's time; the first is "
                  "line 1 with 2 readings."}));
}

TEST(ColumnExport, OnePositionLineHasNoDirectionOfItsOwn) {
    ScriptedMessages messages;
    TempDir dir;
    SurveyBuilder s;
    s.AddReading(51000, 50990, 0);
    s.AddPosition(1, 0, 100, 200, 1, 1);
    s.AddLine(0, 0);
    s.AddReading(51000, 50990, 2);
    s.AddPosition(2, 0, 100, 900, 3, 1);
    s.AddLine(1, 1);
    s.doc.m_pGrid->m_export.m_nSensorType = 2;
    s.doc.m_pGrid->m_export.m_nForwardDirection = 0;
    s.doc.m_pGrid->m_export.m_nColumnMask = static_cast<int32_t>(kColumnY | kColumnGradient);
    SilentProgress progress;
    ASSERT_EQ(1, ExportSurfer(s.doc, (dir / "one.dat").string(), progress));
    // Not walked against north, although the next line lies to the north.
    EXPECT_EQ(
        "           Y    HRZ_GRAD\r\n     200.000      10.000\r\n     900.000      10.000\r\n",
        TempDir::Read(dir / "one.dat"));
}

TEST(ColumnExport, TwoSensorsOnTwoLinesWriteEachLineTwice) {
    ScriptedMessages messages;
    TempDir dir;
    TwoLineExport e(8, 0, kColumnX | kColumnY | kColumnReading1 | kColumnGradient | kColumnMark);
    e.survey.doc.m_pGrid->m_export.m_dSensorSeparation = 2;
    const auto lines = Lines(e.Export(dir));
    ASSERT_EQ(25u, lines.size());  // header and 12 readings twice
    EXPECT_EQ("           X           Y     READING        MARK", lines[0]);
    // Pass 0: sensor 2 on the left of the walk (west on line 1, east on line 2).
    EXPECT_EQ("  499999.000 4500000.000   51230.000           0", lines[1]);
    EXPECT_EQ("  500011.000 4500020.000   51230.000           0", lines[7]);
    // Pass 1: sensor 1 on the right.
    EXPECT_EQ("  500001.000 4500000.000   51234.567           0", lines[13]);
    EXPECT_EQ("  500009.000 4500020.000   51234.567           0", lines[19]);
}

TEST(ColumnExport, GeographicRowsCarryHeightAndTenDecimals) {
    ScriptedMessages messages;
    TempDir dir;
    SurveyBuilder s;
    s.doc.m_bGeographic = 1;
    s.doc.m_dCoordScale = 10000000.0;
    s.AddReading(51000, 50990, 0);
    s.AddPosition(1, 0, -79.3832123456, 43.6532, 1, 1);
    TPosition p = s.doc.m_pPositionArray->GetAt(0);
    p.SetAltitude(101.25);
    s.doc.m_pPositionArray->SetAt(0, p);
    s.AddLine(0, 0);
    s.doc.m_pGrid->m_export.m_nColumnMask = static_cast<int32_t>(kColumnX | kColumnReading1);
    SilentProgress progress;
    ASSERT_EQ(1, ExportSurfer(s.doc, (dir / "g.dat").string(), progress));
    EXPECT_EQ(
        "           X       GPS_HEIGHT   READING_1\r\n"
        "-79.3832123456      101.250   51000.000\r\n",
        TempDir::Read(dir / "g.dat"));
}

TEST(ColumnExport, FullWidthValuesStaySeparated) {
    ScriptedMessages messages;
    TempDir dir;
    SurveyBuilder s;
    s.AddReading(12345678.125, 99999999.5, 0);
    s.AddPosition(1, 0, 1, 2, 1, 1);
    s.AddLine(0, 0);
    s.doc.m_pGrid->m_export.m_nSensorType = 2;
    s.doc.m_pGrid->m_export.m_nColumnMask = static_cast<int32_t>(kColumnReading1 | kColumnReading2);
    SilentProgress progress;
    ASSERT_EQ(1, ExportSurfer(s.doc, (dir / "w.dat").string(), progress));
    EXPECT_EQ(std::vector<std::string>({"12345678.125", "99999999.500"}),
              Words(Lines(TempDir::Read(dir / "w.dat"))[1]));
}

TEST(ColumnExport, RawSerialTextAndAllChannels) {
    ScriptedMessages messages;
    TempDir dir;
    SurveyBuilder s;
    // Side file: a good record, a record whose length runs past the end.
    std::string side;
    auto record = [&side](const std::string& text, int32_t length) {
        const int64_t offset = static_cast<int64_t>(side.size());
        for (int b = 0; b < 4; ++b)
            side += static_cast<char>((static_cast<uint32_t>(length) >> (8 * b)) & 0xFF);
        side += text;
        return offset;
    };
    const int64_t good = record("$MAG,51000.1,OK\r\nignored", 24);
    const int64_t bad = record("short", 1 << 30);
    s.doc.m_strSerialTempFile = dir.Write("serdata", side).string();
    s.AddReading(51000, 50990, 0);
    s.AddReading(51001, 50991, 1);
    s.AddReading(51002, 50992, 2);
    for (const auto& [index, offset] : {std::pair{0, good}, std::pair{1, bad}}) {
        TReading reading = s.doc.m_pReadingArray->GetAt(index);
        reading.SetRawOffset(static_cast<int>(offset));
        s.doc.m_pReadingArray->SetAt(index, reading);
    }
    s.AddPosition(1, 0, 1, 2, 3, 3);
    s.AddLine(0, 0);
    s.doc.m_pGrid->m_export.m_nColumnMask = static_cast<int32_t>(kColumnReading1);
    s.doc.m_nSerialExportMode = 1;
    SilentProgress progress;
    ASSERT_EQ(1, ExportSurfer(s.doc, (dir / "raw.dat").string(), progress));
    EXPECT_EQ(
        "   READING_1 RAW_SERIAL_DATA\r\n"
        "   51000.000 $MAG,51000.1,OK\r\n"
        "   51001.000 \r\n"
        "   51002.000 \r\n",
        TempDir::Read(dir / "raw.dat"));

    s.doc.m_nSerialExportMode = 2;
    s.doc.m_nChannelCount = 2;
    s.doc.SetChannelName(0, "MAG");
    s.doc.SetChannelName(1, "AUX");
    s.doc.m_pReadingArray->FlagValue(0, 1);
    ASSERT_EQ(1, ExportSurfer(s.doc, (dir / "all.dat").string(), progress));
    EXPECT_EQ(
        "   READING_1         MAG         AUX\r\n"
        "   51000.000   51000.000 \"         \"\r\n",
        Lines(TempDir::Read(dir / "all.dat"))[0] + "\r\n" +
            Lines(TempDir::Read(dir / "all.dat"))[1] + "\r\n");
}

// An export the user abandons must not replace the file that was there.
TEST(ColumnExport, CancelLeavesTheExistingFileAlone) {
    TempDir dir;
    const auto path = dir.Write("keep.dat", "earlier export\r\n");
    TwoLineExport e;
    ScriptedMessages messages;
    messages.Answer(MsgAnswer::Yes);  // "Are you sure you want to Cancel?"
    SilentProgress progress;
    progress.RequestCancel(2);  // at the second line
    EXPECT_EQ(0, ExportSurfer(e.survey.doc, path.string(), progress));
    EXPECT_EQ("earlier export\r\n", TempDir::Read(path));
    EXPECT_EQ(std::vector<std::string>{"keep.dat"}, dir.Entries());
    ASSERT_EQ(1u, messages.requests().size());
    EXPECT_EQ("Are you sure you want to Cancel?", messages.requests()[0].text);
    EXPECT_EQ("Surfer output: " + path.string(), progress.title());
}

TEST(ColumnExport, UnwritableTargetIsReported) {
    ScriptedMessages messages;
    TempDir dir;
    TwoLineExport e;
    SilentProgress progress;
    const auto path = dir / "missing" / "x.dat";
    EXPECT_EQ(0, ExportSurfer(e.survey.doc, path.string(), progress));
    ASSERT_EQ(1u, messages.requests().size());
    EXPECT_NE(std::string::npos, messages.requests()[0].text.find(path.string()));
    EXPECT_FALSE(std::filesystem::exists(path));
}

// The column and channel exports share one stored format number. A value the column export
// does not write (the channel export's text or KVR, or anything an edited file holds) is
// refused with a message and writes nothing, where it once came out as Surfer; the survey
// export command offers Surfer for it instead.
TEST(ColumnExport, AFormatOtherThanSurferOrGeosoftIsRefused) {
    const int noFormat = ExportFormats().NextFreeNumber();  // no format has it yet
    struct Case {
        int stored;
        bool written;
        int offered;
    } cases[] = {
        {kFormatSurfer, true, kFormatSurfer}, {kFormatGeosoft, true, kFormatGeosoft},
        {kFormatText, false, kFormatSurfer},  {kFormatKvr, false, kFormatSurfer},
        {-1, false, kFormatSurfer},           {noFormat, false, kFormatSurfer},
    };
    for (const Case& c : cases) {
        ScriptedMessages messages;
        TempDir dir;
        TwoLineExport e;
        SilentProgress progress;
        const auto path = dir / "out.dat";
        EXPECT_EQ(c.written ? 1 : 0,
                  ExportColumnFile(e.survey.doc, path.string(), c.stored, progress))
            << c.stored;
        EXPECT_EQ(c.written, std::filesystem::exists(path)) << c.stored;
        EXPECT_EQ(c.written, messages.requests().empty()) << c.stored;
        if (!c.written) {
            EXPECT_TRUE(messages.Saw("is neither Surfer nor Geosoft")) << messages.last();
        }
        EXPECT_EQ(c.offered, ColumnFormatOf(c.stored)) << c.stored;
    }
}

}  // namespace
}  // namespace tarvex
