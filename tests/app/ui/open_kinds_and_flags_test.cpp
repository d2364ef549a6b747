// What File > Open, a drop and the recent-file list do with files of the wrong kind: the
// flags one File > Open sets end with its selection, a file that is not of the chosen
// filter's kind is said to be so, and other programs' files (GPS positions, resistivity
// data, converter output) are never taken for an instrument's.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>

#include "app/open/file_open.h"
#include "gui/command_ids.h"
#include "import/ui/surfer_import_dlg.h"
#include "model/document/run_session.h"
#include "settings/shell_settings.h"
#include "support/file_open_line.h"
#include "support/real_fixtures.h"
#include "support/ui/file_open_choice.h"
#include "support/ui/program_fixture.h"
#include "views/map/ui/map_view.h"
#include "views/plots/ui/airborne_view.h"

namespace tarvex {
namespace {

constexpr const char* kColumnDialog = "Data file definition";

class OpenKinds : public test::ProgramFixture {
protected:
    void SetUp() override {
        ProgramFixture::SetUp();
        frame->SetFileOpener([this](const std::string& path) { dispatch.OpenDocumentFile(path); });
        frame->SetRecentFileOpener(
            [this](const std::string& path) { dispatch.OpenDocumentFile(path); });
    }
    void Drop(const std::string& path) {
        wxArrayString files;
        files.Add(wxString::FromUTF8(path));
        frame->OpenDroppedFiles(files);
    }
    // File > Open's selection of one file under a line (by its key), once its dialog has
    // closed.
    void ChooseUnder(std::string_view line, const std::string& path) {
        OpenChosenFiles(test::FileOpenLine(line), {path},
                        [this](const OpenRequest& r) { dispatch.Open(r); });
    }
    int Count(const std::string& title) const {
        return static_cast<int>(std::count(dialogs.titles.begin(), dialogs.titles.end(), title));
    }
    bool OnlyMapsOpen() const {
        for (wxDocument* d : manager.GetDocumentsVector())
            if (!dynamic_cast<CTarvex96View*>(d->GetFirstView())) return false;
        return true;
    }
};

// After a File > Open whose file reached the column dialog (and was cancelled there), a
// station file dropped, taken from the recent list or given with --open opens as a survey.
TEST_F(OpenKinds, AFileDroppedAfterACancelledColumnDialogOpensAsASurvey) {
    const std::string readings = dir.Write("readings.dat", "A B C\n1 2 3\n").string();
    ChooseUnder(test::kAllFilesLine, readings);
    EXPECT_EQ(Count(kColumnDialog), 1);
    EXPECT_TRUE(manager.GetDocumentsVector().empty());

    const std::string station = dir.Write("line7.stn", test::StationSurvey(0, false)).string();
    messages.Clear();
    Drop(station);
    EXPECT_EQ(Count(kColumnDialog), 1);
    ASSERT_EQ(manager.GetDocumentsVector().size(), 1u) << messages.last();
    EXPECT_TRUE(OnlyMapsOpen());

    // The same from the recent-file list, after another cancelled column dialog.
    manager.CloseDocuments(true);
    ChooseUnder(test::kAllFilesLine, readings);
    EXPECT_EQ(Count(kColumnDialog), 2);
    wxCommandEvent recent(wxEVT_MENU, cmd::kRecentFileFirst);
    ASSERT_EQ(AppShellSettings().m_aRecentFiles.front(), station);
    frame->ProcessWindowEvent(recent);
    EXPECT_EQ(Count(kColumnDialog), 2);
    ASSERT_EQ(manager.GetDocumentsVector().size(), 1u) << messages.last();
    EXPECT_TRUE(OnlyMapsOpen());
}

// A file of another kind chosen under a filter that names one kind: the user hears that it
// is not of that kind and may have it opened as what it is.
TEST_F(OpenKinds, AFileNotOfTheChosenKindIsSaidSoAndMayOpenAsWhatItIs) {
    const std::string misnamed = dir.Write("survey.kvr", test::StationSurvey(0, false)).string();
    messages.Answer(MsgAnswer::No);
    ChooseUnder("kvr", misnamed);
    EXPECT_EQ(messages.texts(),
              (std::vector<std::string>{"survey.kvr is not of the kind chosen in File > Open (KVR "
                                        "Files (*.kvr)).\n\nOpen it as the kind of file it is?"}));
    EXPECT_TRUE(manager.GetDocumentsVector().empty());

    messages.Clear();
    messages.Answer(MsgAnswer::Yes);
    ChooseUnder("kvr", misnamed);
    ASSERT_EQ(manager.GetDocumentsVector().size(), 1u) << messages.last();
    EXPECT_TRUE(OnlyMapsOpen());
    EXPECT_EQ(messages.texts().size(), 1u) << messages.last();
}

// Under "All Files": GPX and NMEA files point to the GPS wizard; the GPS converter's tables
// are declined by every instrument's reader (no T-410 date question, no logger's message, no
// empty window) and reach the column dialog.
TEST_F(OpenKinds, OtherProgramsFilesAreNeverTakenForAnInstruments) {
    TARVEX_REAL_FIXTURE_OR_SKIP(real, "");
    const char* const gpsFiles[] = {
        "gpx/gpsbabel_gpx11_expertgps_iso8859_crlf.gpx",
        "gpx/gpsbabel_gpx11_garmin_basecamp_bom_crlf.gpx",
        "gpx/gpsbabel_gpx10_igc_trk_rte_wpt.gpx",
        "nmea/gpsbabel_nmea_2004_gga_rmc_zda.nmea",
        "nmea/gpsbabel_amod_gll_comment_header.nmea",
        "nmea/gpsbabel_nmea_utf16le_crlf.nmea",
        "nmea/gpsd_GPSmap-76S_garmin_simulator_fix8_status_V_crlf.log",
        "nmea/gpsd_nd-1005_sirf3_gga_gll_rmc_crlf.log",
        "nmea/gpsd_pharos-360_sirf2_gll_lf.log",
        "nmea/gpsd_gp-320fw_week_rollover_2019_crlf.log",
        "nmea/gpsd_bu353-glonass_GN_talker_crlf.log",
    };
    for (const char* file : gpsFiles) {
        SCOPED_TRACE(file);
        messages.Clear();
        dialogs.titles.clear();
        ChooseUnder(test::kAllFilesLine, (real / file).string());
        ASSERT_EQ(messages.texts().size(), 1u) << messages.last();
        EXPECT_NE(messages.last().find("GPS data download wizard"), std::string::npos)
            << messages.last();
        EXPECT_TRUE(dialogs.titles.empty()) << dialogs.titles.front();
        EXPECT_TRUE(manager.GetDocumentsVector().empty());
    }

    // The GPS converter's tables are column files: they reach the column dialog.
    for (const char* csv : {"nmea/gpsbabel_gga_only_midnight_rollover.expected_date20190308.csv",
                            "nmea/gpsbabel_time_fraction_variants.expected.csv"}) {
        SCOPED_TRACE(csv);
        messages.Clear();
        dialogs.titles.clear();
        ChooseUnder(test::kAllFilesLine, (real / csv).string());
        EXPECT_EQ(dialogs.titles, std::vector<std::string>{kColumnDialog});
        EXPECT_EQ(messages.texts(), std::vector<std::string>{"UNKNOWN FILE TYPE"});
        EXPECT_TRUE(manager.GetDocumentsVector().empty());
    }
}

// Resistivity data for inversion and Surfer grids are no column files: the user is told what
// the file is (given with --open, as the desktop does), never shown its title line or its
// binary bytes as columns.
TEST_F(OpenKinds, ResistivityDataAndGridsAreSaidToBeNoSurveys) {
    std::string dsbb = "DSBB";
    for (const std::int16_t n : {std::int16_t{2}, std::int16_t{2}})
        dsbb.append(reinterpret_cast<const char*>(&n), sizeof n);
    for (const double v : {0.0, 1.0, 0.0, 1.0, 0.0, 1.0})
        dsbb.append(reinterpret_cast<const char*>(&v), sizeof v);
    for (const float v : {0.0f, 1.0f, 0.5f, 0.25f})
        dsbb.append(reinterpret_cast<const char*>(&v), sizeof v);
    std::vector<std::pair<std::string, const char*>> files = {
        {dir.Write("line1.dat",
                   "Line 1  Xutm=X*0.6+1000 Yutm=X*0.8+2000 UTM{}\r\n1.00\r\n1\r\n"
                   "2\r\n1\r\n0\r\n0.5 1.0 100.0\r\n1.5 1.0 110.0\r\n")
             .string(),
         " is a RES2DINV data file"},
        {dir.Write("grid.grd", dsbb).string(), " is a Surfer grid"},
        {dir.Write("grid_text.grd", "DSAA\n2 2\n0 1\n0 1\n0 1\n0 1\n0.5 0.25\n").string(),
         " is a Surfer grid"},
    };
    const std::filesystem::path real = test::RealFixturesFolder();
    for (const char* folder : {"res2dinv", "surfer_grid"})
        if (std::filesystem::is_directory(real / folder))
            for (const auto& entry : std::filesystem::directory_iterator(real / folder))
                files.emplace_back(entry.path().string(), *folder == 'r'
                                                              ? " is a RES2DINV data file"
                                                              : " is a Surfer grid");
    for (const auto& [path, says] : files) {
        SCOPED_TRACE(path);
        messages.Clear();
        dialogs.titles.clear();
        EXPECT_EQ(dispatch.OpenDocumentFile(path).kind, OpenResult::Kind::NothingOpened);
        EXPECT_TRUE(dialogs.titles.empty()) << dialogs.titles.front();
        ASSERT_EQ(messages.texts().size(), 1u) << messages.last();
        EXPECT_EQ(messages.last().rfind(std::filesystem::path(path).filename().string() + says, 0),
                  0u)
            << messages.last();
        EXPECT_TRUE(manager.GetDocumentsVector().empty());
    }
}

// A column file whose X and Y are named as longitude and latitude comes to the column dialog
// with the box for degrees ticked; one in metres leaves the box as the user left it.
TEST_F(OpenKinds, TheColumnDialogTakesLonAndLatForDegrees) {
    const struct {
        const char* header;
        bool ticked;
    } cases[] = {{"Lon,Lat,Field", true}, {"Longitude Latitude Mag", true}, {"X,Y,Field", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        const std::string path =
            dir.Write("track.csv", std::string(c.header) + "\r\n-73.5,45.5,48000\r\n").string();
        int lonLat = -1;
        dialogs.titles.clear();
        dialogs.inspect = [&](wxDialog& dialog) {
            auto* columns = dynamic_cast<CSurferImportDlg*>(&dialog);
            if (!columns) return;
            columns->InitDialog();  // as it shows
            auto* box = static_cast<wxCheckBox*>(columns->FindWindow(CSurferImportDlg::kIdLonLat));
            lonLat = box->GetValue() ? 1 : 0;
        };
        dispatch.OpenDocumentFile(path);
        EXPECT_EQ(dialogs.titles, std::vector<std::string>{kColumnDialog});
        EXPECT_EQ(lonLat, c.ticked ? 1 : 0);
    }
}

// A column file chosen under the station files' filter: the user hears that it is not a
// station file, whether or not a GPS track is open; No opens nothing, Yes lets the usual
// open go on to the column dialog.
TEST_F(OpenKinds, AColumnFileUnderTheStationFilterIsSaidNotToBeOne) {
    const std::string path = dir.Write("readings.csv", "X,Y,Field\n1,2,3\n").string();
    const std::string question =
        "readings.csv is not of the kind chosen in File > Open (T-430/431/420 Ascii Files "
        "(*.stn)).\n\nOpen it as the kind of file it is?";
    const struct {
        bool gpsTrackOpen;
        MsgAnswer answer;
        std::vector<std::string> messagesShown;
        int columnDialogs;
    } cases[] = {
        {false, MsgAnswer::No, {question}, 0},
        {true, MsgAnswer::No, {question}, 0},
        // The chain finds what it is: a column file, whose dialog comes up (here cancelled);
        // its rows of numbers are never taken for a marine log's readings.
        {false, MsgAnswer::Yes, {question, "UNKNOWN FILE TYPE"}, 1},
        {true, MsgAnswer::Yes, {question, "UNKNOWN FILE TYPE"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "track " << c.gpsTrackOpen << " yes " << (c.answer == MsgAnswer::Yes));
        ThisRun().gpsDocumentOpen = c.gpsTrackOpen;
        messages.Clear();
        messages.Answer(c.answer);
        dialogs.titles.clear();
        ChooseUnder("t430-ascii", path);  // the file dialog's filter would hide it
        EXPECT_EQ(Count(kColumnDialog), c.columnDialogs);
        EXPECT_EQ(messages.texts(), c.messagesShown);
        EXPECT_TRUE(manager.GetDocumentsVector().empty());
    }
    ThisRun().gpsDocumentOpen = false;
}

// A column file with a header and numeric line numbers (10, 20, 30) given with --open: its
// rows are no marine log's readings, so it reaches the column dialog and no log window opens.
TEST_F(OpenKinds, AColumnFileWithLineNumbersIsNoMarineLog) {
    const std::string path = dir.Write("lines.csv",
                                       "LINE,X,Y,MAG\r\n"
                                       "10,287583.5,4512345.2,48000.1\r\n"
                                       "20,287584.5,4512346.2,48000.2\r\n"
                                       "30,287585.5,4512347.2,48000.3\r\n")
                                 .string();
    dispatch.OpenDocumentFile(path);
    EXPECT_EQ(dialogs.titles, std::vector<std::string>{kColumnDialog});
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"UNKNOWN FILE TYPE"});
    EXPECT_TRUE(manager.GetDocumentsVector().empty());
}

}  // namespace
}  // namespace tarvex
