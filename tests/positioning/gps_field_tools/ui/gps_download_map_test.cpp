// The download wizard inside the whole program: after Finish with "Load into tarvex as
// positions" the converted track opens as a map and its temporary files go.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

#include "settings/settings.h"
#include "gui/command_ids.h"
#include "model/containers/position_array.h"
#include "model/ui/tarvex96_doc.h"
#include "positioning/gps_field_tools/track_fixtures.h"
#include "positioning/ui/gps_babel_wizard.h"
#include "support/ui/control_events.h"
#include "support/ui/menu_choice.h"
#include "support/ui/program_fixture.h"

namespace tarvex {
namespace {

using GpsDownloadIntoMap = test::ProgramFixture;

TEST_F(GpsDownloadIntoMap, TheConvertedTrackOpensAsAMapOfItsFixes) {
    Settings& s = AppSettings();
    s.m_strGpsBabelPath = "/usr/bin/gpsbabel";
    s.m_strBabelDevice = "nmea";
    s.m_strBabelInputGpx = dir.Write("track.nmea", test::MidnightTrackNmea()).string();
    s.m_strBabelSurferFile.clear();
    s.m_bBabelAutoLoad = 1;
    bool finished = false;
    dialogs.inspect = [&](wxDialog& dialog) {
        auto* wizard = dynamic_cast<CGpsBabelWizard*>(&dialog);
        dialogs.answer = wizard ? wxID_OK : wxID_CANCEL;
        if (!wizard) return;
        test::Press(*wizard, wxID_FORWARD);
        test::Press(*wizard, wxID_FORWARD);  // runs the converter
        ASSERT_EQ(wizard->GetCurrentPage(), wizard->m_filePage) << messages.last();
        test::Choose(wizard->m_useTime, "Use UTC time");
        test::SetChecked(wizard->m_saveSurfer, false);
        test::SetChecked(wizard->m_loadPositions, true);
        test::Press(*wizard, wxID_FORWARD);
        ASSERT_EQ(wizard->GetCurrentPage(), wizard->m_surferPage) << messages.last();
        test::SetChecked(wizard->m_loadData, true);
        wizard->m_dataFile->SetValue("");
        test::Press(*wizard, wxID_FORWARD);
        EXPECT_EQ(messages.last(), "Input SURFER file name is empty. Please specify file name");
        wizard->m_dataFile->SetValue((dir / "absent.dat").string());
        test::Press(*wizard, wxID_FORWARD);
        EXPECT_EQ(messages.last(), "SURFER input file does not exists. Please check file name:\n" + (dir / "absent.dat").string());
        EXPECT_EQ(wizard->GetCurrentPage(), wizard->m_surferPage);
        test::SetChecked(wizard->m_loadData, false);
        test::Press(*wizard, wxID_FORWARD);  // Finish
        finished = true;
    };
    test::ChooseMenuItem(*frame, cmd::kGpsDownloadWizard, "GPS data download wizard...");
    ASSERT_TRUE(finished);
    const wxList& docs = manager.GetDocuments();
    ASSERT_EQ(docs.GetCount(), 1u) << messages.last();
    auto* map = dynamic_cast<CTarvex96Doc*>(static_cast<wxDocument*>(docs.GetFirst()->GetData()));
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->m_pPositionArray->GetLastIndex() + 1, 4);
    EXPECT_EQ(map->m_bGeographic, 1);
    EXPECT_EQ(map->GetTitle(), "track (GPS map)") << "named after the log read, not the temporary file";
    EXPECT_EQ(map->GetPathName(), (dir / "track (GPS map)").string());
    EXPECT_EQ(map->m_bMustSaveAs, 1) << "saved only under a name the user gives";
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"track.nmea"}) << "temporary files are gone";
}

TEST_F(GpsDownloadIntoMap, CancelAfterTheConversionLeavesNoTemporaryFile) {
    Settings& s = AppSettings();
    s.m_strGpsBabelPath = "/usr/bin/gpsbabel";
    s.m_strBabelDevice = "nmea";
    s.m_strBabelInputGpx = dir.Write("track.nmea", test::MidnightTrackNmea()).string();
    s.m_bBabelAutoLoad = 1;
    dialogs.inspect = [&](wxDialog& dialog) {
        auto* wizard = dynamic_cast<CGpsBabelWizard*>(&dialog);
        if (!wizard) return;
        test::Press(*wizard, wxID_FORWARD);
        test::Press(*wizard, wxID_FORWARD);
        test::SetChecked(wizard->m_saveSurfer, false);
        test::Press(*wizard, wxID_FORWARD);  // converts into a temporary file
        EXPECT_EQ(wizard->GetCurrentPage(), wizard->m_surferPage) << messages.last();
        EXPECT_EQ(dir.Entries().size(), 3u) << "the converter's output and the column file";
    };
    test::ChooseMenuItem(*frame, cmd::kGpsDownloadWizard, "GPS data download wizard...");
    EXPECT_EQ(manager.GetDocuments().GetCount(), 0u);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"track.nmea"});
}

}  // namespace
}  // namespace tarvex
