// The map of a GPS track the GPS data download wizard brings in (longitude and latitude in
// degrees): its corners and the status bar read degrees, not degrees times 100000.
#include <cmath>
#include <string>

#include <gtest/gtest.h>
#include <wx/mdi.h>

#include "app/launchers/gps_download_launch.h"
#include "gui/command_ids.h"
#include "import/surfer/surfer_import_settings.h"
#include "model/containers/position_array.h"
#include "model/containers/reading_array.h"
#include "settings/import_settings.h"
#include "settings/positioning_settings.h"
#include "settings/settings.h"
#include "support/stored_settings_section.h"
#include "support/ui/program_fixture.h"
#include "views/map/ui/map_view.h"

namespace tarvex {
namespace {

// The wizard's converted track: a header of seven words, then longitude, latitude,
// altitude, local date and time, UTC date and time and milliseconds, as its style writes.
std::string ConvertedTrack() {
    std::string text = "Longitude Latitude Altitude Date Time UtcDate UtcTime\r\n";
    for (int i = 0; i < 10; ++i) {
        char line[160];
        std::snprintf(line, sizeof line,
                      "%.7f %.7f 12.0 03/01/2020 10:00:%02d 03/01/2020 15:00:%02d %lld\r\n",
                      -73.5 + 1e-4 * i, 40.2030975 + 5e-5 * i, i, i, 1583074800000LL + 1000LL * i);
        text += line;
    }
    return text;
}

class GpsDownloadMap : public test::ProgramFixture {
protected:
    // The user's column layout is no part of the settings the fixture resets.
    void TearDown() override {
        SurferImportSettings() = TSurferImportSettings();
        ProgramFixture::TearDown();
    }

    // What the wizard's Finish hands over: the converted file and how its columns are read.
    GpsDownloadOutcome TrackOutcome() {
        GpsDownloadOutcome outcome;
        outcome.end = DialogEnd::Finish;
        outcome.convertedFile = dir.Write("track.dat", ConvertedTrack()).string();
        outcome.gpsPreset.iXColumn = 0;
        outcome.gpsPreset.iYColumn = 1;
        outcome.gpsPreset.bLonLat = 1;
        outcome.gpsPreset.iDateColumn = 3;
        outcome.gpsPreset.iTimeColumn = 4;
        outcome.gpsPreset.iLoadMode = kSurferPositionsOnly;
        outcome.gpsPreset.bUseLines = 0;
        outcome.gpsPreset.iImporterMode = kSurferReadPositions;
        return outcome;
    }

    // The program's openers, with the wizard's Finish handing over `outcome`.
    GpsDownloadServices ServicesEnding(const GpsDownloadOutcome& outcome) {
        GpsDownloadServices services = DefaultGpsDownloadServices();
        services.programFilePath = [this](const std::string&) {
            return dir.Write("babel.style", "").string();
        };
        services.wizard = [outcome](const std::string&, Settings&, const std::string&) {
            return outcome;
        };
        return services;
    }
};

TEST_F(GpsDownloadMap, ATrackInDegreesIsMappedInDegrees) {
    const GpsDownloadServices services = ServicesEnding(TrackOutcome());
    AppSettings().positioning.m_bBabelAutoLoad = 1;
    AppSettings().positioning.m_bBabelLoadSurfer = 0;

    ASSERT_EQ(LaunchGpsDownloadWizard(AppSettings(), services), DialogEnd::Finish);
    ASSERT_EQ(manager.GetDocumentsVector().size(), 1u) << messages.last();
    auto* doc = dynamic_cast<CTarvex96Doc*>(manager.GetDocumentsVector()[0]);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->m_dCoordScale, 1e7);
    auto* map = dynamic_cast<CTarvex96View*>(doc->GetFirstView());
    ASSERT_NE(map, nullptr);
    wxMDIChildFrame* child = Activate(map);
    ASSERT_NE(child, nullptr);
    map->GetFrame()->SetSize(900, 700);
    wxYield();
    map->FitInWindow();

    // The corners: degrees with eight decimals, within the track's extent.
    int corners = 0;
    for (const MapText& t : map->BuildPicture(false).frame.texts) {
        char* end = nullptr;
        const double v = std::strtod(t.text.c_str(), &end);
        if (end == t.text.c_str() || *end) continue;  // the axis names and the title
        ++corners;
        EXPECT_TRUE(std::fabs(v + 73.5) < 0.01 || std::fabs(v - 40.203) < 0.01) << t.text;
        EXPECT_EQ(t.text.size() - t.text.find('.') - 1, 8u) << t.text;
    }
    EXPECT_EQ(corners, 4);

    // The status bar over a fix.
    const TIntPoint p = doc->m_pPositionArray->GetPoint(2);
    const DevicePoint d = map->Transform().ToDevice(p.x, p.y);
    wxMouseEvent move(wxEVT_MOTION);
    move.SetPosition(wxPoint(d.x, d.y) - map->GetScrollPosition());
    map->GetCanvas()->GetEventHandler()->ProcessEvent(move);
    wxString x, y;
    ASSERT_TRUE(map->StatusPaneText(cmd::kPaneX, x));
    ASSERT_TRUE(map->StatusPaneText(cmd::kPaneY, y));
    // A fix of the track, in degrees with eight decimals.
    const auto degrees = [](const wxString& text, double from, double to) {
        double v = 0;
        return text.AfterFirst(' ').ToCDouble(&v) && v >= from && v <= to &&
               text.AfterLast('.').size() == 8;
    };
    EXPECT_TRUE(degrees(x, -73.5, -73.499)) << x;
    EXPECT_TRUE(degrees(y, 40.203, 40.2036)) << y;
}

// The track and the data file named in the wizard are each read by the columns the wizard
// gives for that open; the user's layout and import settings are what the next column file
// is read by, as they were before the wizard.
TEST_F(GpsDownloadMap, TheWizardsColumnsAreForItsOpensAlone) {
    TSurferImportSettings& user = SurferImportSettings();
    user.iXColumn = 2;
    user.iYColumn = 3;
    user.iLineColumn = 1;
    user.astrChannels = {"5: MAG"};
    AppImportSettings().m_bSurferAdvanced = 1;
    AppImportSettings().m_nSurferHeaderLines = 1;
    const TSurferImportSettings layout = user;
    const std::string stored = test::StoredSettingsSection("SURFER IMPORT ADVANCED SETTINGS");

    GpsDownloadOutcome outcome = TrackOutcome();
    TSurferImportSettings& data = outcome.secondPreset;
    data.iXColumn = data.iYColumn = -1;
    data.iTimeColumn = 0;
    data.iDateColumn = 1;
    data.astrChannels = {"4: TEMP"};
    data.iLoadMode = kSurferDataOnly;
    data.bUseLines = 0;
    Settings& s = AppSettings();
    s.positioning.m_bBabelAutoLoad = s.positioning.m_bBabelLoadSurfer = 1;
    s.positioning.m_strBabelSurferToLoad = dir.Write("logger.dat",
                                                     "TIME DATE MAG TEMP\n"
                                                     "00:00:01.00 03/15/05 48000.5 21.5\n"
                                                     "00:00:02.00 03/15/05 48001.5 21.5\n")
                                               .string();

    ASSERT_EQ(LaunchGpsDownloadWizard(s, ServicesEnding(outcome)), DialogEnd::Finish);
    const auto docs = manager.GetDocumentsVector();
    ASSERT_EQ(docs.size(), 2u) << messages.last();
    auto* map = dynamic_cast<CTarvex96Doc*>(docs[0]);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->m_pPositionArray->GetLastIndex() + 1, 10) << "read by the track's columns";
    EXPECT_EQ(map->m_bGeographic, 1);
    auto* readings = dynamic_cast<CTarvex96Doc*>(docs[1]);
    ASSERT_NE(readings, nullptr);
    ASSERT_NE(readings->m_pReadingArray, nullptr);
    ASSERT_EQ(readings->m_pReadingArray->GetLastIndex(), 1) << messages.last();
    EXPECT_EQ(readings->m_pReadingArray->GetValue(0, 0), 21500.0) << "the wizard's channel";

    EXPECT_TRUE(SurferImportSettings() == layout) << "the wizard's columns stayed as the user's";
    EXPECT_EQ(test::StoredSettingsSection("SURFER IMPORT ADVANCED SETTINGS"), stored);
}

}  // namespace
}  // namespace tarvex
