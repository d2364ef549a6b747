// File > "GPS data download wizard..." through the main window's menu, over the installed
// converter and a generated NMEA log.
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/ui/gps_download_command.h"
#include "gui/command_ids.h"
#include "positioning/gps_babel/babel_run.h"
#include "positioning/gps_field_tools/track_fixtures.h"
#include "positioning/ui/gps_babel_wizard.h"
#include "settings/positioning_settings.h"
#include "settings/settings.h"
#include "support/real_fixtures.h"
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

// Drives the GPS download wizard as a user would, from the menu of the main window to Finish or
// cancel, over a converter run as a separate program. SetUp stores a converter, a format and a
// generated log in the shared settings, from which the wizard fills its pages. RunWizard then
// opens the dialog and hands it to the test's function, which sets controls and presses buttons.
// What the wizard leaves behind is checked mostly after it has closed: the messages recorded, the
// settings kept and the column file in the temporary folder. The time zone and serial ports are
// fixed through the environment, so results do not depend on the machine.
class GpsDownloadWizard : public test::MainFrameFixture {
protected:
    void SetUp() override {
        MainFrameFixture::SetUp();
        // The command is installed on the frame the base class has made, and the menu bar is
        // rebuilt afterwards, because the tests open the wizard through its menu item.
        InstallGpsDownloadCommand(*frame);
        frame->RebuildMenuBar();
        Settings& s = AppSettings();
        s.positioning.m_strGpsBabelPath = "/usr/bin/gpsbabel";
        s.positioning.m_strBabelDevice = "nmea";
        s.positioning.m_strBabelInputGpx =
            dir.Write("track.nmea", test::MidnightTrackNmea()).string();
        // Loading starts switched on, so a test that switches it off can see the change arrive in
        // the settings.
        s.positioning.m_bBabelAutoLoad = 1;
    }
    // The action is registered before the menu item is chosen, since the modal dialog holds up
    // that call until it ends. An ASSERT that fails inside `act` returns from `act` only, so the
    // wizard is still closed and the test does not hang.
    void RunWizard(std::function<void(CGpsBabelWizard&)> act) {
        bool acted = false;
        WhenShown<CGpsBabelWizard>([&](CGpsBabelWizard& wizard) {
            act(wizard);
            acted = true;
            // After Finish the dialog is no longer modal and must not be ended again.
            if (wizard.IsModal()) wizard.EndModal(wxID_CANCEL);
        });
        Choose(cmd::kGpsDownloadWizard, "GPS data download wizard...");
        EXPECT_TRUE(acted);
    }

    // Runs the event loop until `done` holds (the test fails when it never does).
    static void WaitFor(const std::function<bool()>& done) {
        // Up to 600 turns of 50 ms, about 30 seconds. Each turn handles pending events, without
        // which an answer from another thread would not reach the window.
        for (int i = 0; i < 600 && !done(); ++i) {
            wxYield();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        // A failure here returns from this function only; the caller goes on with its next line.
        ASSERT_TRUE(done());
    }

    // Kathmandu is 5 hours 45 minutes ahead of UTC, so local and UTC times differ in hours,
    // minutes and, for this track, the date. As a member it is set before SetUp runs.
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
        // The first fix is at 23:59:58 UTC on 15 March; 5:45 later it is 05:44:58 on the 16th.
        EXPECT_EQ(wizard.m_fileStart->GetLabel(), "03/16/21 05:44:58") << "local time of the zone";
        // The labels follow the choice at once, without another run of the converter page.
        test::Choose(wizard.m_useTime, "Use UTC time");
        EXPECT_EQ(wizard.m_fileStart->GetLabel(), "03/15/21 23:59:58");
        EXPECT_EQ(wizard.m_fileStop->GetLabel(), "03/16/21 00:00:01");
        test::SetChecked(wizard.m_saveSurfer, true);
        wizard.m_surferFile->SetValue(surfer);
        test::SetChecked(wizard.m_loadPositions, false);
        // With nothing to load as positions there is no further page, so the forward button
        // becomes Finish.
        EXPECT_EQ(wizard.FindWindow(wxID_FORWARD)->GetLabel(), "&Finish");
        Press(wizard, wxID_FORWARD);  // Finish
        EXPECT_FALSE(wizard.IsModal());
    });
    // The whole list is compared, so an extra warning would fail the test as well.
    EXPECT_EQ(messages.texts(), std::vector<std::string>{kBabelSuccessText});
    EXPECT_EQ(test::TempDir::Read(surfer), test::kMidnightTrackUtcColumns);
    // Finish is what stores the choices: UTC, the file name, and loading switched off from the 1
    // that SetUp gave.
    const Settings& s = AppSettings();
    EXPECT_EQ(s.positioning.m_bBabelUseUtc, 1);
    EXPECT_EQ(s.positioning.m_strBabelSurferFile, surfer);
    EXPECT_EQ(s.positioning.m_bBabelAutoLoad, 0);
}

TEST_F(GpsDownloadWizard, PagesStayWithTheirMessages) {
    RunWizard([&](CGpsBabelWizard& wizard) {
        // Each step below makes one entry wrong, expects the page to stay, and then corrects it so
        // that the next check can be reached.
        wizard.m_converter->SetValue((dir / "no-such-converter").string());
        Press(wizard, wxID_FORWARD);
        EXPECT_EQ(wizard.GetCurrentPage(), wizard.m_exePage);
        EXPECT_EQ(messages.last(), "Cannot verify gpsbabel.exe file. Please correct file name.\n");
        wizard.m_converter->SetValue("/usr/bin/gpsbabel");
        Press(wizard, wxID_FORWARD);
        test::Choose(wizard.m_format, "Garmin serial/USB protocol");
        // The list holds usb: and the one port named in the environment by the fixture.
        ASSERT_EQ(wizard.m_port->GetCount(), 2u);
        EXPECT_EQ(wizard.m_port->GetString(0), "usb:");
        EXPECT_EQ(wizard.m_port->GetString(1), "/dev/ttyUSB7");
        EXPECT_TRUE(wizard.m_port->IsEnabled());
        EXPECT_FALSE(wizard.m_inputFile->IsEnabled());
        // The format decides where data come from: a file format empties and disables the port
        // list and enables the file name.
        test::Choose(wizard.m_format, "NNEA 0183 sentences");
        EXPECT_TRUE(wizard.m_port->IsEmpty());
        EXPECT_TRUE(wizard.m_inputFile->IsEnabled());
        wizard.m_inputFile->SetValue((dir / "missing.nmea").string());
        Press(wizard, wxID_FORWARD);
        EXPECT_EQ(wizard.GetCurrentPage(), wizard.m_portPage);
        EXPECT_EQ(messages.last(),
                  "Cannot find input GPX or NMEA file. Please correct file name.\n");
        // The settings still hold the path from SetUp, as the missing name was typed only into the
        // control.
        wizard.m_inputFile->SetValue(AppPositioningSettings().m_strBabelInputGpx);
        Press(wizard, wxID_FORWARD);
        ASSERT_EQ(wizard.GetCurrentPage(), wizard.m_filePage);
        // With both saving and loading off, Finish would have nothing to do.
        test::SetChecked(wizard.m_saveSurfer, false);
        test::SetChecked(wizard.m_loadPositions, false);
        Press(wizard, wxID_FORWARD);
        EXPECT_EQ(messages.last(),
                  "No operation was selected. Please select load or save into file, or both");
        test::SetChecked(wizard.m_useRange, true);
        test::SetChecked(wizard.m_saveSurfer, true);
        wizard.m_surferFile->SetValue((dir / "x.dat").string());
        // Only the start moves to 2022, while the stop is still at its earlier date, so the order
        // of the two is what gets refused.
        wizard.m_startDate->SetValue(wxDateTime(1, wxDateTime::Jan, 2022));
        Press(wizard, wxID_FORWARD);
        EXPECT_EQ(messages.last(), "Stop time is before start time. Please correct");
        // The range is now in order but lies wholly after the track of March 2021, which brings up
        // the check for an empty selection.
        wizard.m_stopDate->SetValue(wxDateTime(2, wxDateTime::Jan, 2022));
        Press(wizard, wxID_FORWARD);
        EXPECT_EQ(messages.last(),
                  "There is no data in the selected time interval. Please correct");
        EXPECT_EQ(wizard.GetCurrentPage(), wizard.m_filePage);
    });
    EXPECT_EQ(AppPositioningSettings().m_bBabelUseUtc, 0) << "nothing is kept without Finish";
}

// A real log of GGA sentences only (times over midnight, no date): the wizard says the log
// lacks dates, naming it, and stays on its page.
TEST_F(GpsDownloadWizard, AGgaOnlyLogIsToldItHoldsNoDate) {
    // The log comes from the set of real sample files; without it the test is skipped.
    TARVEX_REAL_FIXTURE_OR_SKIP(log, "nmea/gpsbabel_gga_only_midnight_rollover.nmea");
    RunWizard([&](CGpsBabelWizard& wizard) {
        Press(wizard, wxID_FORWARD);
        ASSERT_EQ(wizard.GetCurrentPage(), wizard.m_portPage);
        wizard.m_inputFile->SetValue(log.string());
        Press(wizard, wxID_FORWARD);  // runs the converter
        // The converter runs before the page changes, so a log that cannot be dated keeps the
        // wizard on the page where another file can be chosen.
        EXPECT_EQ(wizard.GetCurrentPage(), wizard.m_portPage);
    });
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{
                  log.string() +
                  " holds GPS times but no date: its NMEA sentences (GGA, GLL) carry the time of "
                  "day only.\nThe track needs sentences with a date, RMC or ZDA, in the log."});
}

// A time range picked to reach past 2050 takes the whole track of 2021 (two-digit texts of
// the picked days would read 2051 as nothing).
TEST_F(GpsDownloadWizard, ARangeReachingPast2050TakesTheTrack) {
    const std::string surfer = (dir / "walk.dat").string();
    RunWizard([&](CGpsBabelWizard& wizard) {
        Press(wizard, wxID_FORWARD);
        Press(wizard, wxID_FORWARD);  // runs the converter
        ASSERT_EQ(wizard.GetCurrentPage(), wizard.m_filePage) << messages.last();
        test::Choose(wizard.m_useTime, "Use UTC time");
        test::SetChecked(wizard.m_useRange, true);
        // The range runs from January 2021 to January 2051 and encloses all four fixes, so the
        // file must equal the one written without a range.
        wizard.m_startDate->SetValue(wxDateTime(1, wxDateTime::Jan, 2021));
        wizard.m_stopDate->SetValue(wxDateTime(1, wxDateTime::Jan, 2051));
        test::SetChecked(wizard.m_saveSurfer, true);
        wizard.m_surferFile->SetValue(surfer);
        test::SetChecked(wizard.m_loadPositions, false);
        Press(wizard, wxID_FORWARD);  // Finish
        EXPECT_FALSE(wizard.IsModal()) << messages.last();
    });
    EXPECT_EQ(messages.texts(), std::vector<std::string>{kBabelSuccessText});
    EXPECT_EQ(test::TempDir::Read(surfer), test::kMidnightTrackUtcColumns);
}

// The converter's help is asked off the window's thread, once, when the format page needs it:
// the stand-in converter below answers only when the test lets it.
TEST_F(GpsDownloadWizard, AsksTheConverterForItsFormatsOnceWithoutWaitingForTheAnswer) {
    // Two files link the test with the converter script: the script adds a line to `calls`
    // whenever it is asked, and waits for `release` to appear before it answers.
    const std::filesystem::path calls = dir / "calls", release = dir / "release";
    // The script accepts only -h and gives up waiting after 600 turns of 0.05 s, about 30 seconds,
    // so a failed test leaves no process behind for good. Its answer lists two formats, fewer than
    // the stored list, which makes the change visible.
    const std::string converter =
        dir.Write("helpbabel",
                  "#!/bin/sh\n"
                  "[ \"$1\" = -h ] || exit 1\n"
                  "echo h >> '" +
                      calls.string() +
                      "'\n"
                      "i=0\n"
                      "while [ ! -e '" +
                      release.string() +
                      "' ] && [ $i -lt 600 ]; do\n"
                      "  sleep 0.05; i=$((i+1))\n"
                      "done\n"
                      "printf 'Usage\\n\\tgpx\\tGPX XML\\n\\tnmea\\tNMEA 0183 sentences\\n'\n")
            .string();
    ::chmod(converter.c_str(), 0755);
    AppPositioningSettings().m_strGpsBabelPath = converter;
    RunWizard([&](CGpsBabelWizard& wizard) {
        EXPECT_FALSE(std::filesystem::exists(calls)) << "opening the wizard asks nothing";
        // The stored list must be longer than 2, or the count could not show whether the
        // converter's answer has replaced it.
        const unsigned stored = wizard.m_format->GetCount();
        ASSERT_GT(stored, 2u);
        Press(wizard, wxID_FORWARD);
        ASSERT_EQ(wizard.GetCurrentPage(), wizard.m_portPage);
        EXPECT_FALSE(wizard.m_bFormatsListed)
            << "the page shows while the converter has not answered";
        EXPECT_EQ(wizard.m_format->GetCount(), stored);
        EXPECT_EQ(wizard.ChosenFormat(), "nmea");
        // Creating the file lets the script finish; only then may the list change.
        dir.Write("release", "");
        // The answer arrives through the event loop, so the test keeps it turning instead of
        // checking at once.
        WaitFor([&] { return wizard.m_bFormatsListed; });
        ASSERT_EQ(wizard.m_format->GetCount(), 2u);
        // The script calls the format "NMEA 0183 sentences", yet the list shows the wizard's own
        // label for it.
        EXPECT_EQ(wizard.m_format->GetString(1), "NNEA 0183 sentences");
        EXPECT_EQ(wizard.ChosenFormat(), "nmea") << "the chosen format stays chosen";
        // Leaving the format page and coming back must not ask the converter again.
        Press(wizard, wxID_BACKWARD);
        Press(wizard, wxID_FORWARD);
    });
    // A second wizard gets the same list from the answer already held. The release file still
    // exists, so another question would be answered at once and would show as a second line in
    // `calls`.
    RunWizard([&](CGpsBabelWizard& wizard) {
        Press(wizard, wxID_FORWARD);
        WaitFor([&] { return wizard.m_bFormatsListed; });
        EXPECT_EQ(wizard.m_format->GetCount(), 2u);
    });
    EXPECT_EQ(test::TempDir::Read(calls), "h\n") << "asked once for the whole run of the program";
}

// A real GPX whose points mostly lack <ele>: every timed point reaches the column file, and
// a track with points it cannot place in time says how many it left out and why. A track of
// 2051 keeps every point; in a real log the fixes whose damaged time the converter writes as
// midnight are left out, said so, and start no span.
TEST_F(GpsDownloadWizard, KeepsPointsWithoutElevationAndSaysWhatItLeavesOut) {
    TARVEX_REAL_FIXTURE_OR_SKIP(real, "gpx/gpsbabel_gpx11_expertgps_iso8859_crlf.gpx");
    TARVEX_REAL_FIXTURE_OR_SKIP(damaged, "nmea/gpsbabel_time_fraction_variants.nmea");
    // Of three points the first has a time but no elevation, the second has no time, and the third
    // has both, with half a second. Two of them can be written.
    const std::string gappy =
        dir.Write("gappy.gpx",
                  "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"test\" "
                  "xmlns=\"http://www.topografix.com/GPX/1/1\"><trk><trkseg>\n"
                  "<trkpt lat=\"52\" lon=\"15\"><time>2021-03-16T09:00:00Z</time></trkpt>\n"
                  "<trkpt lat=\"52.1\" lon=\"15\"></trkpt>\n"
                  "<trkpt lat=\"52.2\" "
                  "lon=\"15\"><ele>7</ele><time>2021-03-16T09:00:01.5Z</time></trkpt>\n"
                  "</trkseg></trk></gpx>\n")
            .string();
    // The last three members default to null, and a null one skips its check, so a row names only
    // what matters for its input.
    const struct {
        const char* format;
        std::string input;
        std::size_t points;
        std::vector<std::string> messages;
        const char* start = nullptr;  // the span shown in UTC, when checked
        const char* stop = nullptr;
        const char* absent = nullptr;  // a time none of the column file's points has
    } cases[] = {
        {"gpx", real.string(), 64, {kBabelSuccessText}},
        {"gpx",
         dir.Write("late.gpx", test::MidnightTrackGpx(2051)).string(),
         4,
         {kBabelSuccessText},
         "03/15/2051 23:59:58",
         "03/16/2051 00:00:01"},
        {"nmea",
         damaged.string(),
         16,
         {kBabelSuccessText,
          "3 lines of the converter's output were left out of the 16 points written:\n"
          "3 points have times hours before the points around them"},
         "10/23/19 22:25:07",
         "10/23/19 22:25:24",
         " 00:00:00"},
        {"gpx",
         gappy,
         2,
         {kBabelSuccessText,
          "1 line of the converter's output was left out of the 2 points written:\n"
          "1 point has no valid date and time"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        const std::string surfer = (dir / "walk.dat").string();
        // The recorder lasts for the whole test, so it is emptied to compare each row with its own
        // messages only.
        messages.Clear();
        AppPositioningSettings().m_strBabelDevice = c.format;
        AppPositioningSettings().m_strBabelInputGpx = c.input;
        RunWizard([&](CGpsBabelWizard& wizard) {
            Press(wizard, wxID_FORWARD);
            EXPECT_EQ(wizard.ChosenFormat(), c.format);
            Press(wizard, wxID_FORWARD);  // runs the converter
            ASSERT_EQ(wizard.GetCurrentPage(), wizard.m_filePage) << messages.last();
            test::Choose(wizard.m_useTime, "Use UTC time");
            // The year is written with four digits for 2051 but with two for 2019, so the labels
            // are compared as whole texts.
            if (c.start) {
                EXPECT_EQ(wizard.m_fileStart->GetLabel(), c.start);
            }
            if (c.stop) {
                EXPECT_EQ(wizard.m_fileStop->GetLabel(), c.stop);
            }
            test::SetChecked(wizard.m_saveSurfer, true);
            wizard.m_surferFile->SetValue(surfer);
            test::SetChecked(wizard.m_loadPositions, false);
            Press(wizard, wxID_FORWARD);  // Finish
            EXPECT_FALSE(wizard.IsModal()) << messages.last();
        });
        EXPECT_EQ(messages.texts(), c.messages);
        // One heading line comes before the points, so 64 points make 65 line ends.
        const std::string columns = test::TempDir::Read(surfer);
        EXPECT_EQ(static_cast<std::size_t>(std::count(columns.begin(), columns.end(), '\n')),
                  c.points + 1);
        // A fix whose time was written as midnight would show up as this text among the points.
        if (c.absent) {
            EXPECT_EQ(columns.find(c.absent), std::string::npos) << columns;
        }
    }
    // Each row overwrites the same file, so it now holds the last one, the track with gaps; a row
    // added after it would break these checks. The missing elevation is written as 0.00.
    EXPECT_NE(test::TempDir::Read(dir / "walk.dat").find(" 0.00 03/16/21 09:00:00\r\n"),
              std::string::npos);
    // Milliseconds are written for a time with a fraction, 1.5 s as 01.500, while the whole second
    // above has none.
    EXPECT_NE(test::TempDir::Read(dir / "walk.dat").find(" 7.00 03/16/21 09:00:01.500\r\n"),
              std::string::npos);
}

// Saving the column file over the GPX it was made from is refused, and the GPX survives.
TEST_F(GpsDownloadWizard, RefusesAColumnFileThatIsTheFileRead) {
    const std::string input = AppPositioningSettings().m_strBabelInputGpx;
    // The content is read before the wizard opens, to be compared byte for byte at the end.
    const std::string before = test::TempDir::Read(input);
    RunWizard([&](CGpsBabelWizard& wizard) {
        Press(wizard, wxID_FORWARD);
        Press(wizard, wxID_FORWARD);
        ASSERT_EQ(wizard.GetCurrentPage(), wizard.m_filePage) << messages.last();
        test::SetChecked(wizard.m_saveSurfer, true);
        // The column file is given the very path the converter read from.
        wizard.m_surferFile->SetValue(input);
        test::SetChecked(wizard.m_loadPositions, false);
        Press(wizard, wxID_FORWARD);
        // The refusal leaves the page open for another name, so it is RunWizard that closes the
        // dialog.
        EXPECT_EQ(wizard.GetCurrentPage(), wizard.m_filePage);
        EXPECT_EQ(messages.last(),
                  "The SURFER file " + input +
                      " is an input of the conversion. Please choose another name.");
    });
    EXPECT_EQ(test::TempDir::Read(input), before);
}

}  // namespace
}  // namespace tarvex
