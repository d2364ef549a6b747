// The channel export of a generated time-merged set: a GPS track over two lines and two
// data documents, some of whose readings share a time.
#include "export/channels/channel_export.h"

#include <algorithm>
#include <cstring>
#include <iomanip>
#include <sstream>

#include <gtest/gtest.h>

#include "export/channels/channel_text.h"
#include "export/column_export/deleted_value_marker.h"
#include "export/user_flags.h"
#include "golden.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "model/grid/grid.h"
#include "platform/progress.h"
#include "settings/export_file_settings.h"
#include "settings/positioning_settings.h"
#include "settings/settings.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"
#include "support/time_merged_set.h"

namespace tarvex::test {
namespace {

class ChannelExport : public ::testing::Test {
protected:
    ChannelExport() { Build(); }

    // A fresh set: the settings, the track and its two data documents.
    void Build() {
        ResetSettings();
        // Line 1 eastward, a second position at 12:00:12 (deleted by the export), line 2
        // back westward 10 m further north.
        gps = MakeGpsDocument({{1000, 2000, 100, 1, 1},
                               {1010, 2000, 110, 1, 2},
                               {1020, 2000, 120, 1, 3},
                               {1020, 2000, 120, 1, 4},
                               {1020, 2010, 130, 2, 1},
                               {1010, 2010, 140, 2, 2},
                               {1000, 2010, 150, 2, 3}});
        mag = MakeDataDocument({"MAG1", "MAG2"}, {{100, {50000.1, 1.5}},
                                                  {105, {50001.2, 1.25}},
                                                  {110, {50002.3, 1.0}},
                                                  {120, {50003.4, 0.75}},
                                                  {125, {50004.5, 0.5}},
                                                  {130, {50005.6, 0.25}},
                                                  {140, {50006.7, 0.0}},
                                                  {145, {50007.8, -0.25}},
                                                  {150, {50008.9, -0.5}}});
        cond = MakeDataDocument({"COND"},
                                {{105, {20.5}}, {118, {21.5}}, {125, {22.5}}, {145, {23.5}}});
        TakePart({mag.get(), cond.get()});
    }

    void TakePart(std::vector<SurveyDoc*> docs) {
        Settings().m_aTakingPart = docs;
        for (SurveyDoc* d : docs) d->m_bSelectedForExport = 1;
    }
    TChannelExportSettings& Settings() { return gps->m_pGrid->m_channelExport; }

    std::string Export(int format, SurveyDoc* doc = nullptr) {
        const std::string path = (dir / "out.dat").string();
        SilentProgress progress;
        EXPECT_EQ(1, ExportChannelFiles(doc ? *doc : *gps, format, 0, path, progress))
            << messages.last();
        return TempDir::Read(path);
    }

    ScriptedMessages messages;
    TempDir dir;
    std::unique_ptr<SurveyDoc> gps, mag, cond;
};

TEST_F(ChannelExport, SurferFileOfATimeMergedSet) {
    Settings().m_bExportTime = 1;
    const std::string text = Export(kFormatSurfer);
    ExpectGolden("time_merged~surfer.dat", text);
    EXPECT_EQ(1, gps->m_pPositionArray->IsDeleted(3));  // same time as the one before it
    EXPECT_TRUE(gps->IsModified());
}

TEST_F(ChannelExport, GeosoftWritesLineRecordsAndDiurnalBracketing) {
    mag->m_bDiurnalChannels = 1;
    mag->SetChannelNameAndLabel(2, "DIURNAL_1");
    mag->SetChannelNameAndLabel(3, "DIURNAL_2");
    mag->m_aChannelExport = {1, 0, 1, 0};
    Settings().m_bExportDate = 1;
    // The base file gives the same values whichever order its readings run in.
    const std::vector<TimedValues> oldestFirst = {{90, {49990}}, {115, {50000}}, {160, {50010}}};
    for (const bool newestFirst : {false, true}) {
        SCOPED_TRACE(newestFirst ? "newest first" : "oldest first");
        auto base = MakeBaseDocument(
            newestFirst ? std::vector<TimedValues>(oldestFirst.rbegin(), oldestFirst.rend())
                        : oldestFirst);
        base->m_pReadingArray->Delete(1);  // left out while the export runs, back afterwards
        Settings().m_aBaseDocs = {base.get()};
        ExpectGolden("time_merged_diurnal~geosoft.xyz", Export(kFormatGeosoft));
        EXPECT_EQ(2, base->m_pReadingArray->GetLastIndex());
    }
}

// Readings before the base readings' first time and after their last get no diurnal value
// (never the nearest base reading held), and the export says how many, for each file.
TEST_F(ChannelExport, ReadingsOutsideTheBaseSpanAreCountedAndTold) {
    mag->m_bDiurnalChannels = 1;
    mag->SetChannelNameAndLabel(2, "DIURNAL_1");
    mag->SetChannelNameAndLabel(3, "DIURNAL_2");
    mag->m_aChannelExport = {1, 0, 1, 0};
    Settings().m_bExportTime = 1;
    // MAG reads at 100 ... 150; the base only from 108 to 132: 100 and 105 before it, 140,
    // 145 and 150 after it.
    auto base = MakeBaseDocument({{108, {50000}}, {132, {50010}}});
    Settings().m_aBaseDocs = {base.get()};
    const std::string marker = DeletedValueMarker(AppExportFileSettings());
    for (const int separate : {0, 1}) {
        SCOPED_TRACE(separate ? "a file for each survey" : "one file");
        messages.Clear();
        const std::string path = (dir / "out.dat").string();
        mag->m_strExportFile = (dir / "mag.dat").string();
        cond->m_strExportFile = (dir / "cond.dat").string();
        SilentProgress progress;
        ASSERT_EQ(1, ExportChannelFiles(*gps, kFormatText, separate, path, progress))
            << messages.last();
        const std::string written = separate ? mag->m_strExportFile : path;
        EXPECT_EQ(messages.texts(),
                  std::vector<std::string>{"5 readings of " + written +
                                           " have no diurnal value: the base-station readings do "
                                           "not reach their times."});
        // Each row of MAG: its diurnal value (the column after MAG1) is the marker outside the
        // base span, a number within it.
        std::istringstream rows(TempDir::Read(written));
        std::string row;
        std::getline(rows, row);  // the header
        std::vector<std::string> marked, valued;
        while (std::getline(rows, row)) {
            const std::size_t mag = row.find(" 500");
            if (mag == std::string::npos) continue;
            const std::string time = row.substr(row.rfind(' ') + 1, 9);
            (row.compare(mag + 14, marker.size(), marker) == 0 ? marked : valued).push_back(time);
        }
        EXPECT_EQ(marked, (std::vector<std::string>{"00:00:10.", "00:00:10.", "00:00:14.",
                                                    "00:00:14.", "00:00:15."}));
        EXPECT_EQ(valued, (std::vector<std::string>{"00:00:11.", "00:00:12.", "00:00:13."}));
    }
}

TEST_F(ChannelExport, FlaggedOnlyRowsCarryTheirFlagNumbers) {
    SetFlag(*mag, 6, 0);   // 110
    SetFlag(*cond, 0, 0);  // 145, shares its row with MAG at 145
    gps->m_bFlaggedOnly = 1;
    const std::string text = Export(kFormatText);
    ExpectGolden("time_merged_flagged~text.txt", text);
}

TEST_F(ChannelExport, CoordinatePairsWriteOneLinePerSensor) {
    auto three = MakeDataDocument({"S1", "S2", "S3"},
                                  {{100, {1, 2, 3}}, {105, {4, 5, 6}}, {110, {7, 8, 9}}});
    TakePart({three.get()});
    const char* names[] = {"LEFT", "MID", "RIGHT"};
    gps->m_aAdditionalShifts.clear();
    for (int i = 0; i < 3; ++i) {
        TAdditionalShift s;
        std::strcpy(s.m_szName, names[i]);
        s.m_dRight = i - 1.0;
        s.m_bSelected = 1;
        gps->m_aAdditionalShifts.push_back(s);
    }
    gps->m_pPositionArray->m_nLookBack = 2;
    gps->m_pPositionArray->m_nLookForward = 1;
    gps->m_bCoordinatePairs = 1;
    const std::string text = Export(kFormatSurfer);
    ExpectGolden("three_sensors~surfer3.dat", text);
    EXPECT_EQ(std::string::npos, text.find('\r'));
    EXPECT_EQ(0u, text.find("X                  Y              Data\n"));

    gps->m_aAdditionalShifts.pop_back();  // two sensors for five names
    SilentProgress progress;
    EXPECT_EQ(0, ExportChannelFiles(*gps, kFormatSurfer, 0, (dir / "bad.dat").string(), progress));
    EXPECT_TRUE(messages.Saw("Number of coordinate pairs should correspond to"));
    EXPECT_FALSE(std::filesystem::exists(dir / "bad.dat"));  // the header failed: no file
}

// An export that fails leaves the user's earlier output exactly as it was, and no
// temporary file beside it.
TEST_F(ChannelExport, AFailedExportLeavesTheExistingFileUntouched) {
    struct Case {
        const char* name;
        void (*spoil)(SurveyDoc& gps, ScriptedMessages& messages);
        const char* message;
    } cases[] = {
        {"no overlap",
         [](SurveyDoc& gps, ScriptedMessages&) {
             gps.m_pPositionArray->m_dPositionTimeOffset = 10000;
         },
         "No overlap between positions and readings"},
        {"no valid quality",
         [](SurveyDoc& gps, ScriptedMessages&) {
             for (int i = 0; i <= gps.m_pPositionArray->GetLastIndex(); ++i)
                 gps.m_pPositionArray->SetGpsQuality(i, 0);
         },
         "There is no valid GPS readings (all QC flags are 0)\nPlease load valid data or overwrite "
         "(File / Options menu)"},
        {"short lines kept",
         [](SurveyDoc& gps, ScriptedMessages& messages) {
             TAdditionalShift s;
             std::strcpy(s.m_szName, "BIRD");
             s.m_bSelected = 1;
             gps.m_aAdditionalShifts = {s};
             gps.m_pPositionArray->m_nLookBack = 3;
             gps.m_pPositionArray->m_nLookForward = 2;
             messages.Answer(MsgAnswer::No);
         },
         "Can not interpolate positions with shot lines. Export aborted"},
    };
    const std::string earlier = "an earlier export\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build();  // each case spoils a document set of its own
        const auto path = dir / "out.dat";
        dir.Write("out.dat", earlier);
        c.spoil(*gps, messages);
        SilentProgress progress;
        EXPECT_EQ(0, ExportChannelFiles(*gps, kFormatSurfer, 0, path.string(), progress));
        EXPECT_EQ(c.message, messages.last());
        EXPECT_EQ(earlier, TempDir::Read(path));
        EXPECT_EQ(std::vector<std::string>{"out.dat"}, dir.Entries());
    }
}

// Cancel never replaces an earlier export: the rows written so far are kept beside it, as a
// complete file that the message names.
TEST_F(ChannelExport, CancelKeepsThePartialFile) {
    std::vector<TimedValues> many;
    for (int i = 0; i < 450; ++i) many.push_back({100 + i * 0.1, {1.0 * i}});
    auto dense = MakeDataDocument({"DENSE"}, many);
    TakePart({dense.get()});
    const auto path = dir / "out.dat";
    dir.Write("out.dat", "an earlier export\r\n");
    SilentProgress progress;
    progress.RequestCancel(1);  // at the 200th row
    messages.Answer(MsgAnswer::Yes);
    EXPECT_EQ(0, ExportChannelFiles(*gps, kFormatSurfer, 0, path.string(), progress));
    EXPECT_EQ("an earlier export\r\n", TempDir::Read(path));
    const auto kept = dir / "out-cut-short.dat";
    const std::string text = TempDir::Read(kept);
    EXPECT_EQ(0u, text.find("           X            Y        DENSE \r\n")) << text.substr(0, 200);
    EXPECT_EQ(201, std::count(text.begin(), text.end(), '\n'));
    EXPECT_TRUE(messages.Saw(kept.string())) << messages.last();
}

// The outputs of one export are checked before anything is written: two documents onto one
// file, or an output that is the file of an open document of the export, are refused with one
// message naming both, and no file is touched.
TEST_F(ChannelExport, OutputsThatMeetEachOtherOrAnOpenDocumentAreRefused) {
    const std::string earlier = "an earlier export\r\n";
    const auto track = dir.Write("track.dat", "the user's track\r\n");
    struct Case {
        const char* what;
        int separate;
        std::string magFile, condFile, path;
        std::string first, second;  // the two names the message gives
    };
    const std::string same = (dir / "same.dat").string(), other = (dir / "./same.dat").string();
    const Case cases[] = {
        {"two documents onto one file", 1, same, other, (dir / "x.dat").string(), same, other},
        {"the track's own file", 0, "", "", (dir / "./track.dat").string(),
         (dir / "./track.dat").string(), track.string()},
        {"a document's own file among separate files", 1, same, (dir / "cond.stn").string(),
         (dir / "x.dat").string(), (dir / "cond.stn").string(), (dir / "cond.stn").string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Build();
        gps->SetPathName(track.string());
        cond->SetPathName(dir.Write("cond.stn", earlier).string());
        dir.Write("same.dat", earlier);
        mag->m_strExportFile = c.magFile;
        cond->m_strExportFile = c.condFile;
        const auto before = dir.Entries();
        SilentProgress progress;
        EXPECT_EQ(0, ExportChannelFiles(*gps, kFormatSurfer, c.separate, c.path, progress));
        EXPECT_NE(std::string::npos, messages.last().find(c.first)) << messages.last();
        EXPECT_NE(std::string::npos, messages.last().find(c.second)) << messages.last();
        EXPECT_EQ(before, dir.Entries());
        EXPECT_EQ(earlier, TempDir::Read(dir / "same.dat"));
        EXPECT_EQ(earlier, TempDir::Read(dir / "cond.stn"));
        EXPECT_EQ("the user's track\r\n", TempDir::Read(track));
    }
}

// With one file per document, a document whose rows fail leaves its own earlier file as it
// was and the other documents are still written.
TEST_F(ChannelExport, SeparateFilesGoOnPastADocumentThatFails) {
    auto late = MakeDataDocument({"LATE"}, {{90000, {1}}, {90010, {2}}});
    TakePart({mag.get(), late.get(), cond.get()});
    mag->m_strExportFile = (dir / "mag.dat").string();
    late->m_strExportFile = (dir / "late.dat").string();
    cond->m_strExportFile = (dir / "cond.dat").string();
    dir.Write("late.dat", "an earlier export\r\n");
    SilentProgress progress;
    EXPECT_EQ(0, ExportChannelFiles(*gps, kFormatSurfer, 1, (dir / "x.dat").string(), progress));
    EXPECT_TRUE(messages.Saw("No overlap between positions and readings"));
    EXPECT_EQ("an earlier export\r\n", TempDir::Read(dir / "late.dat"));
    EXPECT_NE(std::string::npos, TempDir::Read(dir / "mag.dat").find("MAG2"));
    EXPECT_NE(std::string::npos, TempDir::Read(dir / "cond.dat").find("COND"));
}

// A cancel ends the whole export: the cancelled file keeps its rows, later documents get
// no file.
TEST_F(ChannelExport, SeparateFilesStopAtACancel) {
    std::vector<TimedValues> many;
    for (int i = 0; i < 450; ++i) many.push_back({100 + i * 0.1, {1.0 * i}});
    auto dense = MakeDataDocument({"DENSE"}, many);
    TakePart({dense.get(), cond.get()});
    dense->m_strExportFile = (dir / "dense.dat").string();
    cond->m_strExportFile = (dir / "cond.dat").string();
    SilentProgress progress;
    progress.RequestCancel(1);
    messages.Answer(MsgAnswer::Yes);
    EXPECT_EQ(0, ExportChannelFiles(*gps, kFormatSurfer, 1, (dir / "x.dat").string(), progress));
    const std::string text = TempDir::Read(dir / "dense.dat");
    EXPECT_EQ(201, std::count(text.begin(), text.end(), '\n'));
    EXPECT_FALSE(std::filesystem::exists(dir / "cond.dat"));
}

// A reader that goes by the header finds every column the rows write: one X/Y pair per
// chosen sensor whether or not the offsets are applied. Pairs carry their sensor's name
// where the offsets moved them or there are several; a single unmoved pair is plain X Y.
TEST_F(ChannelExport, HeaderNamesEveryColumnTheRowsWrite) {
    auto words = [](const std::string& line) {  // a quoted deleted-value marker is one word
        std::istringstream in(line);
        int n = 0;
        for (std::string w; in >> std::quoted(w);) ++n;
        return n;
    };
    struct Case {
        int offsetMode, sensors;
        const char* start;
    };
    const Case cases[] = {
        {0, 0, "           X            Y         MAG1 "},
        {0, 1, "        S1_X         S1_Y         MAG1 "},
        {0, 2, "        S1_X         S1_Y         S2_X         S2_Y         MAG1 "},
        {1, 0, "           X            Y         MAG1 "},
        {1, 1, "           X            Y         MAG1 "},
        {1, 2, "        S1_X         S1_Y         S2_X         S2_Y         MAG1 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("offset mode " + std::to_string(c.offsetMode) + ", " +
                     std::to_string(c.sensors) + " sensors");
        Build();
        gps->m_aAdditionalShifts.clear();
        for (int i = 0; i < c.sensors; ++i) {
            TAdditionalShift s;
            std::snprintf(s.m_szName, sizeof s.m_szName, "S%d", i + 1);
            s.m_dRight = i;
            s.m_bSelected = 1;
            gps->m_aAdditionalShifts.push_back(s);
        }
        gps->m_pPositionArray->m_nOffsetMode = c.offsetMode;
        std::istringstream text(Export(kFormatText));
        std::string header, row;
        ASSERT_TRUE(std::getline(text, header));
        EXPECT_EQ(0u, header.find(c.start)) << header;
        EXPECT_EQ(2 * std::max(1, c.sensors) + 3, words(header)) << header;
        while (std::getline(text, row)) EXPECT_EQ(words(header), words(row)) << row;
    }
}

TEST_F(ChannelExport, AllQualitiesZeroIsRefused) {
    for (int i = 0; i <= gps->m_pPositionArray->GetLastIndex(); ++i)
        gps->m_pPositionArray->SetGpsQuality(i, 0);
    SilentProgress progress;
    EXPECT_EQ(0, ExportChannelFiles(*gps, kFormatSurfer, 0, (dir / "out.dat").string(), progress));
    EXPECT_EQ(
        "There is no valid GPS readings (all QC flags are 0)\nPlease load valid data or overwrite "
        "(File / Options menu)",
        messages.last());
    AppPositioningSettings().m_bAcceptInvalidGps = 1;  // the option lets every position through
    EXPECT_EQ(1, ExportChannelFiles(*gps, kFormatSurfer, 0, (dir / "out.dat").string(), progress));
}

TEST_F(ChannelExport, ShortLinesAreSkippedOrTheExportAborted) {
    TAdditionalShift s;
    std::strcpy(s.m_szName, "BIRD");
    s.m_bSelected = 1;
    gps->m_aAdditionalShifts = {s};
    gps->m_pPositionArray->m_nLookBack = 3;
    gps->m_pPositionArray->m_nLookForward = 2;  // both lines have fewer than 5 positions
    SilentProgress progress;
    messages.Answer(MsgAnswer::No);
    EXPECT_EQ(0, ExportChannelFiles(*gps, kFormatSurfer, 0, (dir / "a.dat").string(), progress));
    ASSERT_GE(messages.texts().size(), 2u);
    EXPECT_EQ(
        "There are 2 lines shorter than\n Look Forward Points + Look Back Points\nWould you "
        "like to skip these lines?",
        messages.texts()[0]);
    EXPECT_EQ("Can not interpolate positions with shot lines. Export aborted", messages.last());
    EXPECT_EQ(0, gps->m_pLineArray->IsDeleted(0));
}

}  // namespace
}  // namespace tarvex::test

namespace tarvex::test {
namespace {

TEST_F(ChannelExport, PlintoProfileListHasOneEntryPerLine) {
    mag->m_nFileKind = 2;
    mag->m_aProfileChannels = {1};
    gps->m_bExportProfile = 1;
    mag->m_strProfileListFile = (dir / "out.lst").string();
    Export(kFormatSurfer);
    const std::string path = (dir / "out.dat").string();
    EXPECT_EQ("#2_6 " + path + " BLUE RED 1 1 1 2 h=0. 4\r\n#7_10 " + path +
                  " BLUE RED 1 1 1 2 h=0. 4\r\n",
              TempDir::Read(dir / "out.lst"));
}

}  // namespace
}  // namespace tarvex::test

namespace tarvex::test {
namespace {

// A towed sensor hangs a layback behind the antenna along the track, on projected and on
// longitude/latitude tracks alike.
TEST(ChannelExportLayback, SensorTrailsTheAntennaByTheLayback) {
    ScriptedMessages messages;
    TempDir dir;
    for (bool projected : {true, false}) {
        ResetSettings();
        AppPositioningSettings().g_bUseDrag = 1;
        AppPositioningSettings().g_dDragDistance = 5.0;
        const double step = projected ? 10.0 : 0.0001;  // about 11 m of longitude at the equator
        std::vector<TrackPoint> track;
        for (int i = 0; i < 5; ++i) track.push_back({i * step, 0.0, 100.0 + 10 * i, 1});
        auto gps = MakeGpsDocument(track, projected);
        gps->m_pPositionArray->m_nLookBack = 2;
        TAdditionalShift s;
        std::strcpy(s.m_szName, "FISH");
        s.m_bSelected = 1;
        gps->m_aAdditionalShifts = {s};
        auto data = MakeDataDocument({"MAG"}, {{120, {1}}, {130, {2}}});
        gps->m_pGrid->m_channelExport.m_aTakingPart = {data.get()};
        data->m_bSelectedForExport = 1;
        const auto path = dir / "tow.dat";
        SilentProgress progress;
        ASSERT_EQ(1, ExportChannelFiles(*gps, kFormatText, 0, path.string(), progress))
            << messages.last();
        std::istringstream rows(TempDir::Read(path));
        std::string header, row;
        std::getline(rows, header);
        for (int k = 0; k < 2; ++k) {
            ASSERT_TRUE(std::getline(rows, row));
            double x = 0, y = 0;
            std::istringstream(row) >> x >> y;
            const double antenna = (2 + k) * step;
            if (projected) {
                EXPECT_NEAR(antenna - 5.0, x, 1e-6) << row;
            } else {
                EXPECT_NEAR(antenna - 5.0 / 111319.49, x, 2e-7) << row;  // metres of longitude
            }
            EXPECT_NEAR(0.0, y, 1e-7) << row;
        }
    }
}

}  // namespace
}  // namespace tarvex::test

namespace tarvex::test {
namespace {

// A geodesic that does not converge (nearly antipodal positions) never puts NaN in a file:
// with offsets or a layback the sensor stays at the antenna.
TEST(ChannelExportGeodesy, AFailedGeodesicNeverWritesNaN) {
    ScriptedMessages messages;
    TempDir dir;
    for (int drag : {0, 1}) {
        SCOPED_TRACE(drag ? "layback" : "offsets");
        ResetSettings();
        AppPositioningSettings().g_bUseDrag = drag;
        AppPositioningSettings().g_dDragDistance = 5.0;
        auto gps =
            MakeGpsDocument({{0, 0, 100, 1}, {179.5, 0.5, 110, 1}, {179.6, 0.5, 120, 1}}, false);
        gps->m_pPositionArray->m_nLookBack = 2;
        TAdditionalShift s;
        std::strcpy(s.m_szName, "FISH");
        s.m_dBack = 3.0;
        s.m_dRight = 2.0;
        s.m_bSelected = 1;
        gps->m_aAdditionalShifts = {s};
        auto mag =
            MakeDataDocument({"MAG"}, {{100, {1}}, {105, {2}}, {110, {3}}, {115, {4}}, {120, {5}}});
        gps->m_pGrid->m_channelExport.m_aTakingPart = {mag.get()};
        mag->m_bSelectedForExport = 1;
        const auto path = dir / "out.dat";
        SilentProgress progress;
        ASSERT_EQ(1, ExportChannelFiles(*gps, kFormatText, 0, path.string(), progress))
            << messages.last();
        std::string text = TempDir::Read(path);
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        EXPECT_EQ(std::string::npos, text.find("nan")) << text;
    }
}

}  // namespace
}  // namespace tarvex::test
