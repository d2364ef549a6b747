/*
 * Checks the text files WriteResvColumnFile makes from the points GetResvLineData collects: the
 * column layout, the Geosoft line records, the latitude and longitude columns, and the cases where
 * nothing may be written. Each test opens a generated survey, gathers points for paired lists of
 * line notes and receivers, writes to a temporary folder and reads the result back. Return value 1
 * means the file was written and 0 that it was not; in the latter case the tests also require the
 * file already at that path to be unchanged.
 */
#include "export/resistivity/resv_column_file.h"

#include <gtest/gtest.h>

#include "export/resistivity/resv_line_data.h"
#include "model/containers/position_array.h"
#include "platform/progress.h"
#include "support/golden_files.h"
#include "support/resistivity_fixture.h"

namespace tarvex {
namespace {

using ResvColumnFile = test::ResistivityFixture;

TEST_F(ResvColumnFile, SurferFileOfTwoLinesMatchesTheGolden) {
    auto doc = OpenSurvey();
    ResvLineData data;
    ASSERT_EQ(1, GetResvLineData(*doc, {0, 1}, {0, 0}, 0, kResvAllExtras, data));
    const auto path = tmp / "lines.dat";
    SilentProgress progress;
    ASSERT_EQ(1, WriteResvColumnFile(*doc, data, path.string(), {}, progress));
    const std::string text = test::TempDir::Read(path);
    // Position 0 pins the header to the very start of the file, including its double spaces and
    // the CR LF ending.
    EXPECT_EQ(0u, text.find("X Y HEIGHT  Nfactor Ro  Raw_reading LINE MARK TIME DATE\r\n"));
    // The comparison yields an empty string on a match, so any other text it returns appears in
    // the failure output.
    EXPECT_EQ("", test::CompareWithGolden("export/resistivity", "two_lines.dat", text));
    EXPECT_EQ("Exporting SURFER Resivane file...", progress.title());
    EXPECT_EQ("Writing line 1", progress.status());
}

TEST_F(ResvColumnFile, GeosoftStartsALineRecordForEachReceiverRun) {
    auto doc = OpenSurvey(true);
    ASSERT_EQ(2, doc->m_nQlxValues);
    ResvLineData data;
    ASSERT_EQ(1, GetResvLineData(*doc, {0, 0, 1}, {0, 1, 0}, 0, kResvAllExtras, data));
    const auto path = tmp / "lines.xyz";
    SilentProgress progress;
    ResvColumnOptions geosoft;
    geosoft.geosoft = true;
    ASSERT_EQ(1, WriteResvColumnFile(*doc, data, path.string(), geosoft, progress));
    const std::string text = test::TempDir::Read(path);
    EXPECT_EQ(0u,
              text.find("/ X Y HEIGHT  Nfactor Ro Raw_reading LINE MARK TIME DATE\r\nLINE 1\r\n"));
    std::vector<std::string> records;
    // The newline in the search text skips the LINE column title in the header, which follows a
    // space. Each match sits on that newline, so the record starts at at + 1 and ends before the
    // carriage return; searching on from at + 1 avoids finding the same match again.
    for (std::size_t at = text.find("\nLINE "); at != std::string::npos;
         at = text.find("\nLINE ", at + 1))
        records.push_back(text.substr(at + 1, text.find('\r', at) - at - 1));
    EXPECT_EQ((std::vector<std::string>{"LINE 1", "LINE 1", "LINE 2"}), records);
}

TEST_F(ResvColumnFile, LatLonColumnsUndoTheFalseOriginOfTheCoordinateSystem) {
    auto doc = OpenSurvey();
    TPositionArray& positions = *doc->m_pPositionArray;
    // Stored positions are in hundredths of a metre, so this moves every X by 500000 m, the false
    // easting. It has to happen before GetResvLineData, which works out the points from these
    // positions. GetLastIndex is itself a valid index, hence the <=.
    for (int i = 0; i <= positions.GetLastIndex(); ++i)
        positions.SetX(i, positions.GetX(i) + 500000.0 * 100.0);
    ResvLineData data;
    ASSERT_EQ(1, GetResvLineData(*doc, {0}, {0}, 0, kResvAllExtras, data));
    const auto path = tmp / "lines.dat";
    SilentProgress progress;
    ResvColumnOptions latLon;
    latLon.latLon = true;
    ASSERT_EQ(1, WriteResvColumnFile(*doc, data, path.string(), latLon, progress));
    const std::string text = test::TempDir::Read(path);
    // The first point is 3 m west of the central meridian on the equator: longitude first.
    const std::string row = text.substr(text.find('\n') + 1);
    // One degree is about 111.3 km here, so 3 m west gives about -0.00002696 degrees.
    EXPECT_EQ(0u, row.find("-0.00002696 ")) << row;
    // What follows the longitude is latitude 0, height, n factor and Ro, which shows that only the
    // first two columns change meaning.
    EXPECT_EQ(0u, row.substr(row.find(' ') + 1).find("0.00000000 0.00 1.00 877.292")) << row;
}

TEST_F(ResvColumnFile, CancelLeavesAnExistingFileAsItWas) {
    auto doc = OpenSurvey();
    ResvLineData data;
    ASSERT_EQ(1, GetResvLineData(*doc, {0, 1}, {0, 0}, 0, kResvAllExtras, data));
    const auto path = tmp.Write("old.dat", "kept\r\n");
    SilentProgress progress;
    progress.RequestCancel(1);
    // The answer must be queued before the write, because the question comes up while
    // WriteResvColumnFile is running.
    messages.Answer(MsgAnswer::Yes);  // "Are you sure you want to Cancel?"
    EXPECT_EQ(0, WriteResvColumnFile(*doc, data, path.string(), {}, progress));
    EXPECT_EQ("kept\r\n", test::TempDir::Read(path));
    // A cancelled write must also leave no partial file behind; such a file would show up in the
    // folder with tarvex-save in its name.
    for (const auto& entry : std::filesystem::directory_iterator(tmp.path()))
        EXPECT_EQ(std::string::npos, entry.path().filename().string().find("tarvex-save"))
            << entry.path();
}

// Lines that give no point, or the survey's own file as the output, never replace a file.
TEST_F(ResvColumnFile, NoPointOrTheSurveysOwnFileLeavesTheFileAsItWas) {
    auto doc = OpenSurvey();
    // Default data holds no points, so the write is refused and the message names the path.
    ResvLineData none;
    const auto path = tmp.Write("old.dat", "kept\r\n");
    SilentProgress progress;
    EXPECT_EQ(0, WriteResvColumnFile(*doc, none, path.string(), {}, progress));
    EXPECT_EQ("Nothing was written to " + path.string() + "; it is unchanged.", messages.last());
    EXPECT_EQ("kept\r\n", test::TempDir::Read(path));

    ResvLineData data;
    ASSERT_EQ(1, GetResvLineData(*doc, {0}, {0}, 0, kResvAllExtras, data));
    // The document is given a real path so that the output can name the same file. Its contents
    // are read before the attempt and compared afterwards, since overwriting them would destroy
    // the survey being exported.
    doc->SetPathName((tmp / "resistivity.stn").string());
    const std::string survey = test::TempDir::Read(doc->GetPathName());
    EXPECT_EQ(0, WriteResvColumnFile(*doc, data, doc->GetPathName(), {}, progress));
    EXPECT_NE(std::string::npos, messages.last().find("is the file of the open document"))
        << messages.last();
    EXPECT_EQ(survey, test::TempDir::Read(doc->GetPathName()));
}

}  // namespace
}  // namespace tarvex
