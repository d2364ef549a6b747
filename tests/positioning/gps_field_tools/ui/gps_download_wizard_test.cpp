// File > "GPS data download wizard..." through the main window's menu, over the installed
// converter and a generated NMEA log.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <functional>

#include "app/settings.h"
#include "app/ui/command_ids.h"
#include "positioning/gps_babel/babel_run.h"
#include "positioning/gps_field_tools/track_fixtures.h"
#include "positioning/ui/gps_babel_wizard.h"
#include "positioning/ui/gps_field_commands.h"
#include "support/scoped_env.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"
#include "support/ui/control_events.h"
#include "support/ui/main_frame_fixture.h"
#include "support/ui/when_shown.h"

namespace tarvex {
namespace {

using test::Press;
using test::WhenShown;

class GpsDownloadWizard : public test::MainFrameFixture {
protected:
    void SetUp() override {
        MainFrameFixture::SetUp();
        InstallGpsFieldCommands(*frame);
        Settings& s = AppSettings();
        s.m_strGpsBabelPath = "/usr/bin/gpsbabel";
        s.m_strBabelDevice = "nmea";
        s.m_strBabelInputGpx = dir.Write("track.nmea", test::MidnightTrackNmea()).string();
        s.m_bBabelAutoLoad = 1;
    }
    void RunWizard(std::function<void(CGpsBabelWizard&)> act) {
        bool acted = false;
        WhenShown<CGpsBabelWizard>([&](CGpsBabelWizard& wizard) {
            act(wizard);
            acted = true;
            if (wizard.IsModal()) wizard.EndModal(wxID_CANCEL);
        });
        Choose(cmd::kGpsDownloadWizard, "GPS data download wizard...");
        EXPECT_TRUE(acted);
    }

    test::ScopedEnv zone{"TZ", "Asia/Kathmandu"};
    test::ScopedEnv serialPorts{"TARVEX_SERIAL_PORTS", "/dev/ttyUSB7"};
    test::TempDir dir;
    test::ScriptedMessages messages;
};

TEST_F(GpsDownloadWizard, WritesATimeSortedColumnFileInUtc) {
    const std::string surfer = (dir / "walk.dat").string();
    RunWizard([&](CGpsBabelWizard& wizard) {
        EXPECT_EQ(wizard.m_converter->GetValue(), "/usr/bin/gpsbabel");
        Press(wizard, wxID_FORWARD);
        ASSERT_EQ(wizard.GetCurrentPage(), wizard.m_portPage);
        EXPECT_EQ(wizard.ChosenFormat(), "nmea");
        EXPECT_FALSE(wizard.m_port->IsEnabled());
        Press(wizard, wxID_FORWARD);  // runs the converter
        ASSERT_EQ(wizard.GetCurrentPage(), wizard.m_filePage) << messages.last();
        EXPECT_EQ(wizard.m_fileStart->GetLabel(), "03/16/21 05:44:58") << "local time of the zone";
        test::Choose(wizard.m_useTime, "Use UTC time");
        EXPECT_EQ(wizard.m_fileStart->GetLabel(), "03/15/21 23:59:58");
        EXPECT_EQ(wizard.m_fileStop->GetLabel(), "03/16/21 00:00:01");
        test::SetChecked(wizard.m_saveSurfer, true);
        wizard.m_surferFile->SetValue(surfer);
        test::SetChecked(wizard.m_loadPositions, false);
        EXPECT_EQ(wizard.FindWindow(wxID_FORWARD)->GetLabel(), "&Finish");
        Press(wizard, wxID_FORWARD);  // Finish
        EXPECT_FALSE(wizard.IsModal());
    });
    EXPECT_EQ(messages.texts(), std::vector<std::string>{kBabelSuccessText});
    EXPECT_EQ(test::TempDir::Read(surfer),
              test::kMidnightTrackUtcColumns);
    const Settings& s = AppSettings();
    EXPECT_EQ(s.m_bBabelUseUtc, 1);
    EXPECT_EQ(s.m_strBabelSurferFile, surfer);
    EXPECT_EQ(s.m_bBabelAutoLoad, 0);
}

TEST_F(GpsDownloadWizard, PagesStayWithTheirMessages) {
    RunWizard([&](CGpsBabelWizard& wizard) {
        wizard.m_converter->SetValue((dir / "no-such-converter").string());
        Press(wizard, wxID_FORWARD);
        EXPECT_EQ(wizard.GetCurrentPage(), wizard.m_exePage);
        EXPECT_EQ(messages.last(), "Cannot verify gpsbabel.exe file. Please correct file name.\n");
        wizard.m_converter->SetValue("/usr/bin/gpsbabel");
        Press(wizard, wxID_FORWARD);
        test::Choose(wizard.m_format, "Garmin serial/USB protocol");
        ASSERT_EQ(wizard.m_port->GetCount(), 2u);
        EXPECT_EQ(wizard.m_port->GetString(0), "usb:");
        EXPECT_EQ(wizard.m_port->GetString(1), "/dev/ttyUSB7");
        EXPECT_TRUE(wizard.m_port->IsEnabled());
        EXPECT_FALSE(wizard.m_inputFile->IsEnabled());
        test::Choose(wizard.m_format, "NNEA 0183 sentences");
        EXPECT_TRUE(wizard.m_port->IsEmpty());
        EXPECT_TRUE(wizard.m_inputFile->IsEnabled());
        wizard.m_inputFile->SetValue((dir / "missing.nmea").string());
        Press(wizard, wxID_FORWARD);
        EXPECT_EQ(wizard.GetCurrentPage(), wizard.m_portPage);
        EXPECT_EQ(messages.last(), "Cannot find input GPX or NMEA file. Please correct file name.\n");
        wizard.m_inputFile->SetValue(AppSettings().m_strBabelInputGpx);
        Press(wizard, wxID_FORWARD);
        ASSERT_EQ(wizard.GetCurrentPage(), wizard.m_filePage);
        test::SetChecked(wizard.m_saveSurfer, false);
        test::SetChecked(wizard.m_loadPositions, false);
        Press(wizard, wxID_FORWARD);
        EXPECT_EQ(messages.last(), "No operation was selected. Please select load or save into file, or both");
        test::SetChecked(wizard.m_useRange, true);
        test::SetChecked(wizard.m_saveSurfer, true);
        wizard.m_surferFile->SetValue((dir / "x.dat").string());
        wizard.m_startDate->SetValue(wxDateTime(1, wxDateTime::Jan, 2022));
        Press(wizard, wxID_FORWARD);
        EXPECT_EQ(messages.last(), "Stop time is before start time. Please correct");
        wizard.m_stopDate->SetValue(wxDateTime(2, wxDateTime::Jan, 2022));
        Press(wizard, wxID_FORWARD);
        EXPECT_EQ(messages.last(), "There is no data in the selected time interval. Please correct");
        EXPECT_EQ(wizard.GetCurrentPage(), wizard.m_filePage);
    });
    EXPECT_EQ(AppSettings().m_bBabelUseUtc, 0) << "nothing is kept without Finish";
}

}  // namespace
}  // namespace tarvex
