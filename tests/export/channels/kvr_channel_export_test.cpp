// KVR databases through the channel export: written as a new database (read back by the
// KVR reader) and as text.
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "export/channels/channel_export.h"
#include "export/channels/channel_text.h"
#include "kvr/export_kvr_model.h"
#include "kvr/kvr_import.h"
#include "kvr/surfer_to_kvr/columns_to_kvr.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/document/survey_doc.h"
#include "model/grid/channel_export_settings.h"
#include "model/grid/grid.h"
#include "model/grid/line_array.h"
#include "platform/progress.h"
#include "settings/settings.h"
#include "support/importer_fixture.h"
#include "support/kvr_file_builder.h"
#include "support/temp_dir.h"
#include "support/time_merged_set.h"

namespace tarvex::test {
namespace {

using kvr::DataRecord;

// Builds small KVR databases record by record, opens them as documents, exports these and checks
// the result, mostly by opening the new database and comparing it with the source. A test either
// sets the export choice on the document by hand or lets ExportKvrModel do it: Build first, then
// ExportNow, which stores the choice, and last ExportChannelFiles, which writes the file.
// Documents hold the newest records first while files hold the oldest first, so many index
// calculations here run backwards.
class KvrChannelExport : public ::testing::Test, protected KvrImporterFixture {
protected:
    std::unique_ptr<SurveyDoc> Open(const std::filesystem::path& path) { return LoadKvr(path); }
    // Three lines of three records each; line 7's Slave_Mag holds "no value" once.
    std::unique_ptr<SurveyDoc> OpenSample() {
        std::vector<std::vector<DataRecord>> lines(3);
        const int numbers[] = {5, 7, 9};
        // Counts on across the lines, so the nine records have the fiducials 1 to 9 and their X
        // and magnetic values are all different; a record that ends up in the wrong line shows at
        // once.
        float fiducial = 1;
        for (int l = 0; l < 3; ++l)
            for (int k = 0; k < 3; ++k) {
                DataRecord r = KvrFileBuilder::Record(fiducial, 500000 + 10 * fiducial, 4500000 + l,
                                                      100000 + fiducial);
                // Quarters are exact in a float of this size, so the tests can compare for
                // equality.
                r[kvr::kSlaveMag] = 51000.25f + fiducial;
                if (l == 1 && k == 1) r[kvr::kSlaveMag] = kvr::kNoValue;
                lines[l].push_back(r);
                ++fiducial;
            }
        KvrFileBuilder b;
        for (int l = 0; l < 3; ++l) b.Line(numbers[l], lines[l], 0.5f * l);
        return Open(tmp.Write("in.kvr", b.Bytes()));
    }
    // Exports every line of the database through the "Export KVR File" choice; the file.
    std::filesystem::path ExportAllLines(SurveyDoc& doc) {
        ExportKvrModel model(doc);
        // EXPECT is used because ASSERT can't be used in a function that returns a value. After a
        // failure the path is still returned, and the caller fails when it reads the file.
        EXPECT_TRUE(model.Build()) << messages.last();
        const auto out = tmp / "out.kvr";
        // One flag for each line the model lists, so Build has to come first.
        EXPECT_TRUE(
            model.ExportNow(out.string(), true, std::vector<bool>(model.lines().size(), true)));
        SilentProgress progress;
        EXPECT_EQ(1, ExportChannelFiles(doc, kFormatKvr, 0, out.string(), progress))
            << messages.last();
        return out;
    }
    // Needed by the tests that export without ExportKvrModel, which would otherwise set the choice
    // of lines. It goes by line index, not by line number.
    static void SelectAllLines(SurveyDoc& doc) {
        for (int l = doc.m_pGrid->GetFirstLine(); l <= doc.m_pGrid->GetLastLine(); ++l)
            doc.m_pLineArray->SetExportSelected(l, 1);
    }
};

TEST_F(KvrChannelExport, DeselectedLineIsLeftOutAndTheOthersKeepTheirRecords) {
    auto doc = OpenSample();
    ASSERT_NE(doc, nullptr) << messages.last();
    SelectAllLines(*doc);
    for (int l = doc->m_pGrid->GetFirstLine(); l <= doc->m_pGrid->GetLastLine(); ++l)
        if (doc->m_pLineArray->GetLineNumber(l) == 7) doc->m_pLineArray->SetExportSelected(l, 0);
    // Each of the 16 fields takes its value from the channel of the same index. The line number is
    // channel 16 and has no entry here.
    for (int k = 0; k < 16; ++k) doc->m_aKvrFieldMap[k] = k;
    const auto out = tmp / "out.kvr";
    SilentProgress progress;
    ASSERT_EQ(1, ExportChannelFiles(*doc, kFormatKvr, 0, out.string(), progress))
        << messages.last();
    // A record has 64 bytes. Two lines with a header and a LAG record each, plus six data records,
    // make 10 records or 640 bytes.
    EXPECT_EQ(std::filesystem::file_size(out), 64u * (2 * 2 + 6));

    auto back = Open(out);
    ASSERT_NE(back, nullptr) << messages.last();
    const TReadingArray& a = *doc->m_pReadingArray;
    const TReadingArray& b = *back->m_pReadingArray;
    ASSERT_EQ(5, b.GetLastIndex());
    std::set<double> lines;
    for (int r = 0; r <= b.GetLastIndex(); ++r) lines.insert(b.GetValue(r, 16));
    EXPECT_EQ((std::set<double>{5, 9}), lines);
    // Newest first in both: line 9's records are the first three of each, line 5's the last.
    for (int r = 0; r < 6; ++r) {
        const int from = r < 3 ? r : r + 3;
        for (int c = 0; c <= 16; ++c)
            EXPECT_EQ(a.GetValue(from, c), b.GetValue(r, c)) << r << "," << c;
    }
    EXPECT_FLOAT_EQ(1.0f, back->m_pPositionArray->GetAt(2).GetLag());  // line 9's LAG record
}

// A database saved as the save of a KVR document writes it: every line comes back with its
// records, also lines of a single record (first, between longer lines, two in a row, last).
TEST_F(KvrChannelExport, SavedDatabaseKeepsLinesOfASingleRecord) {
    // Pairs of line number and record count, nine records in all.
    const std::vector<std::pair<int, int>> lineSizes = {{3, 1}, {5, 3}, {6, 1},
                                                        {7, 2}, {8, 1}, {9, 1}};
    KvrFileBuilder b;
    float fiducial = 1;
    for (const auto& [number, size] : lineSizes) {
        std::vector<DataRecord> records;
        for (int k = 0; k < size; ++k, ++fiducial) {
            DataRecord r = KvrFileBuilder::Record(fiducial, 500000 + 10 * fiducial,
                                                  4500000 + number, 100000 + fiducial);
            r[kvr::kSlaveMag] = 51000.25f + fiducial;
            records.push_back(r);
        }
        // The lag depends on the line number, so a LAG record written to the wrong line would be
        // noticed.
        b.Line(number, records, 0.25f * number);
    }
    auto doc = Open(tmp.Write("in.kvr", b.Bytes()));
    ASSERT_NE(doc, nullptr) << messages.last();
    const auto out = ExportAllLines(*doc);
    // Six lines with two leading records each and nine data records make 21 records, or 1344
    // bytes.
    EXPECT_EQ(std::filesystem::file_size(out), 64u * (2 * lineSizes.size() + 9));

    auto back = Open(out);
    ASSERT_NE(back, nullptr) << messages.last();
    const TReadingArray& a = *doc->m_pReadingArray;
    const TReadingArray& r = *back->m_pReadingArray;
    ASSERT_EQ(a.GetLastIndex(), r.GetLastIndex());
    for (int i = 0; i <= a.GetLastIndex(); ++i)
        for (int c = 0; c <= 16; ++c)
            EXPECT_EQ(a.GetValue(i, c), r.GetValue(i, c)) << i << "," << c;
    TLineArray& lines = *back->m_pLineArray;
    ASSERT_EQ(static_cast<int>(lineSizes.size()) - 1, lines.GetLastIndex());
    for (int l = 0; l <= lines.GetLastIndex(); ++l) {
        const auto& [number, size] = lineSizes[lineSizes.size() - 1 - static_cast<std::size_t>(l)];
        EXPECT_EQ(number, lines.GetLineNumber(l));
        // Both indexes are inclusive, so a line with a single record has the same first and last
        // index.
        EXPECT_EQ(size, lines.GetLastIndex(l) - lines.GetFirstIndex(l) + 1) << number;
        EXPECT_FLOAT_EQ(0.25f * number,
                        back->m_pPositionArray->GetAt(lines.GetFirstIndex(l)).GetLag());
    }
}

// A line written back keeps its header's text and filler as read; its LAG record stays as
// read only while its lag is unchanged.
TEST_F(KvrChannelExport, WrittenBackLinesKeepTheirHeadersAndOnlyChangedLagsAreNew) {
    const auto columns =
        tmp.Write("survey.dat",
                  "LINE X Y TIME MAG\r\n5 500000 4500000 10:00:00 51000.5\r\n"
                  "5 500001 4500000 10:00:01 51001.5\r\n7 500002 4500010 10:00:02 51002.5\r\n");
    const auto in = tmp / "in.kvr";
    // One target for each text column, in the order LINE, X, Y, TIME, MAG; the 5 in the call is
    // their number.
    const int mapping[] = {0, 2, 3, 4, 10};
    std::string message;
    // Success is 0 here, whereas ExportChannelFiles returns 1.
    ASSERT_EQ(0, kvr::ConvertColumnsToKvr(columns.string(), in.string(), mapping, 5, 0, message))
        << message;
    auto doc = Open(in);
    ASSERT_NE(doc, nullptr) << messages.last();
    // Line 5 (the older, the document's last line) gets a new lag.
    TLineArray& lines = *doc->m_pLineArray;
    for (int l = 0; l <= lines.GetLastIndex(); ++l)
        if (lines.GetLineNumber(l) == 5)
            doc->m_pPositionArray->SetLag(lines.GetFirstIndex(l), 0.5f);
    const std::string before = TempDir::Read(in), after = TempDir::Read(ExportAllLines(*doc));
    // Changing a lag replaces a record and adds none, so the file must keep its seven records, 448
    // bytes.
    ASSERT_EQ(before.size(), after.size());
    const auto record = [](const std::string& file, int number) {
        // Records are counted from 1, so record 5 starts at byte 256.
        return file.substr(64 * (number - 1), 64);
    };
    std::string newLag(64, '\0');
    // The text takes 12 bytes and the other 52 stay zero.
    newLag.replace(0, 12, "LAG 0.500000");
    // Records: 1 header and 2 LAG of line 5, 3-4 its data, 5 header and 6 LAG of line 7, 7 data.
    EXPECT_EQ(record(after, 1), record(before, 1));
    // The header starts with the line number, right-aligned in eight characters.
    EXPECT_EQ(record(after, 1).substr(0, 8), "       5");
    EXPECT_EQ(record(after, 2), newLag);
    for (int n : {3, 4, 5, 6, 7}) EXPECT_EQ(record(after, n), record(before, n)) << "record " << n;
}

TEST_F(KvrChannelExport, NoValueIsWrittenAsSusInText) {
    auto doc = OpenSample();
    ASSERT_NE(doc, nullptr) << messages.last();
    SelectAllLines(*doc);
    // 17 flags: one for each of the 16 fields and the last for the line number, which is switched
    // on below.
    doc->m_aChannelExport.assign(17, 0);
    doc->m_aChannelExport[kvr::kSlaveMag] = 1;
    doc->m_aChannelExport[16] = 1;
    TChannelExportSettings& s = doc->m_pGrid->m_channelExport;
    s.m_aNames = {"X", "Y", "Slave_Mag", "Line"};
    doc->m_aAdditionalShifts.resize(1);  // a sensor record of the program, not chosen here
    const auto out = tmp / "out.txt";
    SilentProgress progress;
    ASSERT_EQ(1, ExportChannelFiles(*doc, kFormatText, 0, out.string(), progress))
        << messages.last();
    const std::string text = TempDir::Read(out);
    EXPECT_EQ(0u, text.find("           X            Y    Slave_Mag         Line \r\n")) << text;
    EXPECT_NE(std::string::npos, text.find("         SUS           7\r\n")) << text;
    // The first record, fiducial 1: X is 500000 + 10 and the magnetic value 51000.25 + 1.
    EXPECT_NE(std::string::npos,
              text.find("  500010.000 4500000.000 51001.2500000           5\r\n"))
        << text;
}

// Longitude/latitude rows carry the height after X and Y; the header names it.
TEST_F(KvrChannelExport, LongitudeLatitudeTextNamesItsHeightColumn) {
    auto doc = OpenSample();
    ASSERT_NE(doc, nullptr) << messages.last();
    SelectAllLines(*doc);
    // Only the layout is tested: the coordinates remain the large numbers of the sample, not
    // degrees.
    doc->m_bGeographic = 1;
    doc->m_aChannelExport.assign(17, 0);
    doc->m_aChannelExport[kvr::kSlaveMag] = 1;
    TChannelExportSettings& s = doc->m_pGrid->m_channelExport;
    s.m_aNames = {"X", "Y", "Slave_Mag"};
    for (int format : {kFormatText, kFormatSurfer, kFormatGeosoft}) {
        const auto out = tmp / "out.txt";
        SilentProgress progress;
        ASSERT_EQ(1, ExportChannelFiles(*doc, format, 0, out.string(), progress))
            << messages.last();
        std::istringstream text(TempDir::Read(out));
        std::string header, row;
        ASSERT_TRUE(std::getline(text, header));
        // Geosoft's '/' takes the place of the first blank, so the columns stay aligned. The '\r'
        // is expected because getline removes only the '\n'.
        const char* expected = format == kFormatGeosoft
                                   ? "/          X            Y       HEIGHT    Slave_Mag \r"
                                   : "           X            Y       HEIGHT    Slave_Mag \r";
        EXPECT_EQ(expected, header);
        ASSERT_TRUE(std::getline(text, row));
        if (format == kFormatGeosoft) {
            ASSERT_TRUE(std::getline(text, row));  // the LINE record came first
        }
        std::istringstream fields(row);
        int n = 0;
        for (std::string w; fields >> w;) ++n;
        // X, Y, height and Slave_Mag: the row must have as many fields as the header has names.
        EXPECT_EQ(4, n) << row;
    }
}

TEST_F(KvrChannelExport, TimeMergedSetThroughTheKvrDialogsChoiceReadsBack) {
    auto gps = MakeGpsDocument({{1000, 2000, 100, 1},
                                {1010, 2000, 110, 1},
                                {1020, 2000, 120, 1},
                                {1020, 2010, 130, 2},
                                {1010, 2010, 140, 2}});
    // The reading at 105 falls between two track points, so its position has to be interpolated.
    auto mag = MakeDataDocument({"SLAVE", "MASTER"}, {{100, {50000.5, 50001.5}},
                                                      {105, {50002.5, 50003.5}},
                                                      {110, {50004.5, 50005.5}},
                                                      {130, {50006.5, 50007.5}},
                                                      {140, {50008.5, 50009.5}}});
    ExportKvrModel model(*gps);
    ASSERT_TRUE(model.Build()) << messages.last();
    EXPECT_EQ("TIME", model.sources()[static_cast<std::size_t>(model.SourceOf(3))].text);
    EXPECT_EQ("SLAVE", model.sources()[static_cast<std::size_t>(model.SourceOf(8))].text);
    EXPECT_EQ("MASTER", model.sources()[static_cast<std::size_t>(model.SourceOf(9))].text);
    ASSERT_EQ((std::vector<std::string>{"1", "2"}), model.LineTexts());  // the oldest line first
    const auto out = tmp / "set.kvr";
    ASSERT_TRUE(model.ExportNow(out.string(), true, {true, false}));  // line 1 only
    // The choice is stored in the document that supplies the field: the fiducial with the data
    // document, X with the track.
    EXPECT_EQ(kKvrReadingIndexSource, mag->m_aKvrFieldMap[kvr::kFiducial]);
    EXPECT_EQ(0, gps->m_aKvrFieldMap[kvr::kXLocation]);

    // Must be set before the export, so that the data document takes part in it along with the
    // track.
    gps->m_pGrid->m_channelExport.m_aTakingPart = model.takingPart();
    SilentProgress progress;
    ASSERT_EQ(1, ExportChannelFiles(*gps, kFormatKvr, 0, out.string(), progress))
        << messages.last();
    auto back = Open(out);
    ASSERT_NE(back, nullptr) << messages.last();
    const TReadingArray& b = *back->m_pReadingArray;
    ASSERT_EQ(2, b.GetLastIndex());  // the readings at 100, 105 and 110 of line 1
    // Field values are held times 1000 and the oldest reading comes last, so index 2 holds
    // fiducial 1 and index 0 holds fiducial 3.
    EXPECT_EQ(1000.0, b.GetValue(2, kvr::kFiducial));
    EXPECT_EQ(3000.0, b.GetValue(0, kvr::kFiducial));
    // Time 105 is halfway between the points at 100 and 110, so X is halfway between 1000 and
    // 1010: 1005, held as 1005000.
    EXPECT_EQ(1005000.0, b.GetValue(1, kvr::kXLocation));
    EXPECT_EQ(50002500.0, b.GetValue(1, kvr::kSlaveMag));
    EXPECT_EQ(50003500.0, b.GetValue(1, kvr::kMasterMag));
    // The line number in channel 16 is held as it is, not times 1000.
    EXPECT_EQ(1.0, b.GetValue(0, 16));
}

}  // namespace
}  // namespace tarvex::test
