// File > "Interpolate GPS wizard..." driven through the main window's menu: the page
// order that binary data set, the additional-files page and its channel dialog, Start,
// Stop and Finish on the run page, and a run in UTM coordinates.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <sstream>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/ui/doc_manager.h"
#include "app/ui/main_frame.h"
#include "gui/command_ids.h"
#include "platform/open_document_files.h"
#include "positioning/projection.h"
#include "positioning/ui/gps_aux_files_page.h"
#include "positioning/ui/gps_interpolator_wizard.h"
#include "positioning/ui/interpolator_commands.h"
#include "positioning/ui/utm_setup_controls.h"
#include "positioning/ui/utm_setup_page.h"
#include "settings/cs_info.h"
#include "settings/positioning_settings.h"
#include "settings/settings.h"
#include "settings/shell_settings.h"
#include "support/interpolation_files.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"
#include "support/ui/control_events.h"
#include "support/ui/flush_windows.h"
#include "support/ui/menu_choice.h"
#include "support/ui/when_shown.h"

namespace tarvex {
namespace {

using test::Choose;
using test::Press;
using test::TempDir;
using test::WhenShown;

// Splits at CR LF and drops whatever follows the last one, so a final line without its line end is
// missing from the result. An empty text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    // The search result e is set in the loop condition and p then steps over both characters, so
    // "a\r\nb\r\n" gives "a" and "b".
    for (std::size_t p = 0, e; (e = text.find("\r\n", p)) != std::string::npos; p = e + 2)
        out.push_back(text.substr(p, e - p));
    return out;
}

// Each test gets a fresh main frame, a temporary folder with a GPS log and a data file, and
// default settings. A test may rewrite the files or change the paths before it calls RunWizard;
// FillFiles then types the current paths into the pages. Messages are collected in the messages
// member, so a test can compare what the user would have been told.
class InterpolatorWizard : public ::testing::Test {
protected:
    void SetUp() override {
        // Settings are shared by the whole process, and the wizard fills its pages from them, so
        // values of an earlier test must be gone before it opens.
        ResetSettings();
        ResetCsSettings();
        test::UseGpsPatterns(false);
        frame = new CMainFrame(&manager, "Tarvex");
        // The commands are installed before the menu bar is rebuilt; RunWizard chooses its item
        // from that bar.
        InstallInterpolatorCommands(*frame);
        frame->RebuildMenuBar();
        // In this log second 36670 (10:11:10) is at latitude 52.0, longitude 15.5 and height 100,
        // and each second adds 0.01 degrees to both and 1 to the height. The four records at 36671
        // to 36674 lie well inside it.
        gps = dir.Write("gps.txt", test::GpsLog(36670, 36680));
        // Records at the fixes' own times.
        std::string text;
        for (int s = 36671; s <= 36674; ++s)
            text += "7 8 12/31/19 " + test::ClockText(s, ".00") + "\r\n";
        data = dir.Write("data.txt", text);
    }
    void TearDown() override {
        // The frame goes first, while the settings and the projection that its windows may use
        // still exist.
        test::DestroyAndFlush(frame);
        // The projection is shared too; the UTM test sets one up, and it must not reach the next
        // test.
        ReleaseProjection();
        ResetCsSettings();
        ResetSettings();
    }
    // Chooses the item from the menu bar, as a click would, and acts in the wizard.
    void RunWizard(std::function<void(CGps_interpolatorDlg&)> act) {
        // Stays false if the wizard does not appear, so a test whose checks sit inside act cannot
        // pass without having run them.
        bool acted = false;
        // Registered before the menu item is chosen, because that call returns only after the
        // modal wizard has closed.
        WhenShown<CGps_interpolatorDlg>([&](CGps_interpolatorDlg& wizard) {
            act(wizard);
            acted = true;
            // Finish has already ended the wizard when act pressed it; otherwise it is closed here
            // as by Exit. A failed ASSERT returns from act alone, so the wizard is closed in that
            // case too.
            if (wizard.IsModal()) wizard.EndModal(wxID_CANCEL);
        });
        test::ChooseMenuItem(*frame, cmd::kInterpolateGpsWizard, "Interpolate GPS wizard...");
        EXPECT_TRUE(acted);
    }
    // Types the paths with ChangeValue, which sends no text event. The line file is ignored, so
    // the LINE column of the outputs below is 0. Tests that want another format must choose it
    // after this call.
    void FillFiles(CGps_interpolatorDlg& wizard) {
        wizard.m_data->ChangeValue(data.string());
        wizard.m_gps->ChangeValue(gps.string());
        wizard.m_output->ChangeValue(output.string());
        test::SetChecked(wizard.m_ignoreLine, true);
        Choose(wizard.m_format, "Original");
    }
    // FILES → additional files → set-up page → RUN.
    void GoToRunPage(CGps_interpolatorDlg& wizard) {
        // Works for text data, since binary data leave out the additional-files page. The files
        // page must also accept the names. A failed ASSERT ends this helper but not its caller.
        Press(wizard, wxID_FORWARD);
        ASSERT_EQ(wizard.GetCurrentPage(), wizard.m_auxPage);
        Press(wizard, wxID_FORWARD);
        ASSERT_EQ(wizard.GetCurrentPage(), wizard.m_utmPage);
        Press(wizard, wxID_FORWARD);
        ASSERT_EQ(wizard.GetCurrentPage(), wizard.m_runPage);
    }

    CTarvex96DocManager manager;
    CMainFrame* frame = nullptr;
    TempDir dir;
    // Members are initialised in the order of their declaration, and the default output path is
    // built from dir, so dir has to stand above this line.
    std::filesystem::path gps, data, output = dir / "out.txt";
    test::ScriptedMessages messages;
};

// Runs with Finish alone, without Start, and compares the written coordinates with the same fixes
// projected here. GoToRunPage cannot be used because the UTM page needs its choices on the way.
TEST_F(InterpolatorWizard, UtmFromDataGivesThePositionsOfTheFixes) {
    RunWizard([&](CGps_interpolatorDlg& wizard) {
        EXPECT_EQ(wizard.GetTitle(), "Data position interpolation");
        EXPECT_EQ(wizard.FindWindow(wxID_CANCEL)->GetLabel(), "Exit");
        FillFiles(wizard);
        Press(wizard, wxID_FORWARD);
        Press(wizard, wxID_FORWARD);
        ASSERT_EQ(wizard.GetCurrentPage(), wizard.m_utmPage);
        wizard.m_utmPage->Controls()->SetChoice(1);  // the UTM series
        test::SetChecked(static_cast<wxCheckBox*>(
                             wizard.m_utmPage->FindWindow(CUTMSetupPage::kIdChooseFromData)),
                         true);
        Press(wizard, wxID_FORWARD);
        ASSERT_EQ(wizard.GetCurrentPage(), wizard.m_runPage);
        // On the last page the forward button is Finish, so the wizard is no longer modal when
        // RunWizard comes to close it.
        Press(wizard, wxID_FORWARD);  // Finish: runs, then ends
    });
    EXPECT_TRUE(messages.texts().empty()) << messages.last();
    const std::vector<std::string> lines = Lines(TempDir::Read(output));
    // The column header and the four records.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "X       Y    GPS_HEIGHT GAP  GPS-QC LINE DATA ");
    std::string error;
    // EPSG 32633 is UTM zone 33 north on WGS 84, central meridian 15 degrees. It covers 12 to 18
    // degrees east, and the records lie at 15.51 to 15.54, so this is the zone the run must find
    // from the data.
    ASSERT_TRUE(SetupProjection(15, 6378137.0, 298.257223563, "+init=epsg:32633", &error)) << error;
    for (int i = 1; i <= 4; ++i) {
        const double k = i;  // seconds after the first fix
        double x = 0, y = 0, scale = 0;
        ASSERT_TRUE(GeoToTransverseMercator(52.0 + 0.01 * k, 15.5 + 0.01 * k, x, y, scale));
        std::istringstream columns(lines[std::size_t(i)]);
        double X = 0, Y = 0;
        columns >> X >> Y;
        // UTM coordinates are in metres, so the two results must agree to 6 mm.
        EXPECT_NEAR(X, x, 0.006) << lines[std::size_t(i)];
        EXPECT_NEAR(Y, y, 0.006) << lines[std::size_t(i)];
    }
    // Finish stores the choices made on the pages; the ignored line file comes back as a read flag
    // of 0.
    const Settings& s = AppSettings();
    EXPECT_EQ(s.positioning.m_strInterpOutputFile, output.string());
    EXPECT_EQ(s.positioning.m_bInterpUtmOnInput, 1);
    EXPECT_EQ(s.positioning.m_bInterpCentralFromData, 1);
    EXPECT_EQ(s.positioning.m_bInterpReadLineFile, 0);
    EXPECT_EQ(s.positioning.m_nLastProjection, 1);
}

// Walks the pages without naming any files and watches which controls and pages the binary box
// switches. No run is started.
TEST_F(InterpolatorWizard, BinaryDataSkipTheAdditionalFilesBothWays) {
    RunWizard([&](CGps_interpolatorDlg& wizard) {
        // The number of digits can be set for Surfer output but not for Original, and with binary
        // data neither it nor the format can be chosen.
        Choose(wizard.m_format, "Surfer");
        EXPECT_TRUE(wizard.m_digits->IsEnabled());
        Choose(wizard.m_format, "Original");
        EXPECT_FALSE(wizard.m_digits->IsEnabled());
        test::SetChecked(wizard.m_binary, true);
        EXPECT_FALSE(wizard.m_format->IsEnabled());
        EXPECT_FALSE(wizard.m_digits->IsEnabled());
        test::SetChecked(wizard.m_ignoreLine, true);
        EXPECT_FALSE(wizard.m_line->IsEnabled());
        Press(wizard, wxID_FORWARD);
        EXPECT_EQ(wizard.GetCurrentPage(), wizard.m_utmPage);
        // Going back must skip the same page as going forward, or the user would land on one that
        // binary data do not use.
        Press(wizard, wxID_BACKWARD);
        EXPECT_EQ(wizard.GetCurrentPage(), wizard.m_filesPage);
        // The page order follows the box as it stands now: once it is cleared, the
        // additional-files page is back.
        test::SetChecked(wizard.m_binary, false);
        Press(wizard, wxID_FORWARD);
        EXPECT_EQ(wizard.GetCurrentPage(), wizard.m_auxPage);
    });
    EXPECT_EQ(AppPositioningSettings().m_bInterpBinaryData, 0) << "Exit keeps the settings";
}

// Tells a repeated run by the output file: it is deleted after Start, so it exists again only if
// Finish ran once more.
TEST_F(InterpolatorWizard, FinishAfterStartDoesNotRunTwiceButAfterStopItDoes) {
    RunWizard([&](CGps_interpolatorDlg& wizard) {
        FillFiles(wizard);
        GoToRunPage(wizard);
        Press(wizard, CRunPage::kIdStart);
        ASSERT_TRUE(std::filesystem::exists(output));
        // Counts runs that were completed; a run that fails or writes no record leaves it at 0.
        EXPECT_EQ(wizard.m_runPage->m_nRuns, 1);
        EXPECT_EQ(static_cast<wxStaticText*>(wizard.FindWindow(CRunPage::kIdRead))->GetLabel(),
                  "4");
        EXPECT_EQ(static_cast<wxStaticText*>(wizard.FindWindow(CRunPage::kIdRatio))->GetLabel(),
                  "100%");
        EXPECT_EQ(static_cast<wxStaticText*>(wizard.FindWindow(CRunPage::kIdPercent))->GetLabel(),
                  "100.00%");
        EXPECT_EQ(static_cast<wxStaticText*>(wizard.FindWindow(CRunPage::kIdLeft))->GetLabel(),
                  "Time left: 00:00:00");
        std::filesystem::remove(output);
        Press(wizard, wxID_FORWARD);  // Finish right after a run: no second one
    });
    EXPECT_FALSE(std::filesystem::exists(output));
    EXPECT_TRUE(messages.texts().empty()) << messages.last();

    // A second wizard in the same test: after Start, pressing Stop makes Finish run again although
    // the first run had completed.
    RunWizard([&](CGps_interpolatorDlg& wizard) {
        GoToRunPage(wizard);  // the files come back from the settings
        Press(wizard, CRunPage::kIdStart);
        // Deleted before Stop and Finish, so the file found at the end can only come from the
        // second run.
        std::filesystem::remove(output);
        Press(wizard, CRunPage::kIdStop);
        Press(wizard, wxID_FORWARD);
    });
    EXPECT_TRUE(std::filesystem::exists(output));
}

// After a run the page's texts sit side by side, each whole: the counts do not run into the
// ratio, and the percent after the bar is not cut by the page's edge.
TEST_F(InterpolatorWizard, RunPageTextsAreWholeAndApart) {
    // The log is longer here so that all 20 records, up to second 36690, have fixes on both sides.
    // Both files replace those of SetUp under the same names.
    gps = dir.Write("gps.txt", test::GpsLog(36670, 36700));
    std::string text;
    for (int s = 36671; s <= 36690; ++s)  // two-digit counts
        text += "7 8 12/31/19 " + test::ClockText(s, ".00") + "\r\n";
    data = dir.Write("data.txt", text);
    RunWizard([&](CGps_interpolatorDlg& wizard) {
        FillFiles(wizard);
        GoToRunPage(wizard);
        Press(wizard, CRunPage::kIdStart);
        wxWindow& page = *wizard.m_runPage;
        ASSERT_EQ(
            static_cast<wxStaticText*>(page.FindWindow(CRunPage::kIdInterpolated))->GetLabel(),
            "20");
        // Takes the visible children that have a label; hidden or empty ones cannot cut or cover a
        // text.
        std::vector<wxWindow*> shown;
        for (wxWindow* child : page.GetChildren())
            if (child->IsShown() && !child->GetLabel().empty()) shown.push_back(child);
        // Added by hand because a progress bar need not have a label and would then be missed by
        // the loop above.
        shown.push_back(page.FindWindow(CRunPage::kIdProgress));
        // GetRect gives positions relative to the page, so they compare directly with a rectangle
        // that starts at 0,0 and has the page's client size.
        const wxRect area(page.GetClientSize());
        for (wxWindow* control : shown) {
            const wxRect rect = control->GetRect();
            const std::string name = control->GetLabel().utf8_string();
            EXPECT_TRUE(area.Contains(rect)) << name << " is cut by the page's edge";
            if (dynamic_cast<wxStaticText*>(control)) {
                // The width that the current label needs in the control's own font; a control laid
                // out for a shorter text and not resized fails here.
                EXPECT_GE(rect.width, control->GetTextExtent(control->GetLabel()).x)
                    << name << " is cut";
            }
            for (wxWindow* other : shown) {
                if (other != control) {
                    EXPECT_FALSE(rect.Intersects(other->GetRect()))
                        << name << " overlaps " << other->GetLabel().utf8_string();
                }
            }
        }
    });
    EXPECT_TRUE(messages.texts().empty()) << messages.last();
}

// Logger files dated in every year the program's date texts carry (two-digit years to 2050,
// whole ones after) are interpolated: each record gets its position.
TEST_F(InterpolatorWizard, FilesOfEveryYearAreInterpolated) {
    // Replaces the date throughout a text. The search goes on behind the inserted date, whose
    // length may be 8 or 10 characters, so a new date is not searched again.
    const auto dated = [](std::string text, const std::string& date) {
        for (std::size_t at = 0; (at = text.find("12/31/19", at)) != std::string::npos;
             at += date.size())
            text.replace(at, 8, date);
        return text;
    };
    // Read once before the loop, because the loop overwrites both files and the later dates need
    // the original texts to start from.
    const std::string gpsLog = TempDir::Read(gps), records = TempDir::Read(data);
    for (const char* date :
         {"12/31/81", "12/31/49", "03/01/50", "12/31/2051", "12/31/2099", "12/31/2116"}) {
        SCOPED_TRACE(date);
        dir.Write("gps.txt", dated(gpsLog, date));
        dir.Write("data.txt", dated(records, date));
        // Without this an output left by the previous date could satisfy the line count below.
        std::filesystem::remove(output);
        RunWizard([&](CGps_interpolatorDlg& wizard) {
            FillFiles(wizard);
            GoToRunPage(wizard);
            Press(wizard, CRunPage::kIdStart);
            EXPECT_EQ(static_cast<wxStaticText*>(wizard.FindWindow(CRunPage::kIdRead))->GetLabel(),
                      "4");
            EXPECT_EQ(static_cast<wxStaticText*>(wizard.FindWindow(CRunPage::kIdRatio))->GetLabel(),
                      "100%");
        });
        EXPECT_EQ(Lines(TempDir::Read(output)).size(), 5u);
    }
}

// A log whose first two fixes share the logger's time (a log faster than its stamp) is in time
// order all the same: each record gets its position between the fixes around it.
TEST_F(InterpolatorWizard, FirstFixesThatShareATimeStillGivePositions) {
    // Seconds of the day, 36000 being 10:00:00. The first two fixes are equal in time and place;
    // after them there is one every 10 s.
    const struct {
        int second;
        double lat, lon, height;
    } fixes[] = {{36000, 51.5, -0.5, 40},       {36000, 51.5, -0.5, 40},
                 {36010, 51.5002, -0.4996, 42}, {36020, 51.5003, -0.4994, 43},
                 {36030, 51.5004, -0.4992, 44}, {36040, 51.5005, -0.4990, 45}};
    std::string log;
    for (const auto& f : fixes) log += test::GgaLine(f.second, f.lat, f.lon, f.height) + "\r\n";
    gps = dir.Write("gps.txt", log);
    // The records are at seconds 36015 and 36035, each halfway between two fixes.
    data = dir.Write("data.txt", "7 8 12/31/19 10:00:15.00\r\n7 9 12/31/19 10:00:35.00\r\n");
    // With this setting a record without a position is left out, so a log wrongly taken as out of
    // order would show up as missing lines.
    EXPECT_EQ(AppPositioningSettings().m_bInterpSkipNoPosition, 1) << "the wizard's default";
    RunWizard([&](CGps_interpolatorDlg& wizard) {
        FillFiles(wizard);
        GoToRunPage(wizard);
        Press(wizard, CRunPage::kIdStart);
        EXPECT_EQ(
            static_cast<wxStaticText*>(wizard.FindWindow(CRunPage::kIdInterpolated))->GetLabel(),
            "2");
        EXPECT_EQ(wizard.m_runPage->m_nRuns, 1);
    });
    EXPECT_TRUE(messages.texts().empty()) << messages.last();
    // For the first record the latitude is midway between 51.5002 and 51.5003, the longitude
    // between -0.4996 and -0.4994, and the height between 42 and 43, which gives 42.5.
    EXPECT_EQ(Lines(TempDir::Read(output)),
              (std::vector<std::string>{
                  "Longitude Latitude GPS_HEIGHT GAP  GPS-QC LINE DATA ",
                  "-0.4995000000 51.5002500000 42.500 0 1 0 7 8 12/31/19 10:00:15.00",
                  "-0.4991000000 51.5004500000 44.500 0 1 0 7 9 12/31/19 10:00:35.00"}));
}

// Records refused for their date (1951, before the times the program counts) are told once a
// run with the file and the first of them; a run that writes no record says so and is not done.
TEST_F(InterpolatorWizard, RecordsRefusedForTheirDateAreTold) {
    const std::string refused = "7 8 01/02/51 10:11:13.00";
    const struct {
        const char* what;
        std::string data;
        int runs;
        std::string told;
        MsgIcon icon;
    } cases[] = {
        {"one record of three", refused + "\r\n7 8 12/31/19 10:11:12.00\r\n" + refused + "\r\n", 1,
         "2 lines of " + data.string() +
             " were left out: they cannot be read whole; the first is line 1 \"" + refused +
             "\": its year 1951 is before 1970.",
         MsgIcon::Warning},
        {"every record", refused + "\r\n", 0,
         "No record was written to " + output.string() + ": no record of " + data.string() +
             " has a date and time that can be read.\n1 line of " + data.string() +
             " was left out: it cannot be read whole; the first is line 1 \"" + refused +
             "\": its year 1951 is before 1970.",
         MsgIcon::Stop},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The collected messages outlive a wizard, so they are cleared for the count of one below
        // to hold for each case.
        messages.Clear();
        std::filesystem::remove(output);
        dir.Write("data.txt", c.data);
        RunWizard([&](CGps_interpolatorDlg& wizard) {
            FillFiles(wizard);
            GoToRunPage(wizard);
            Press(wizard, CRunPage::kIdStart);
            EXPECT_EQ(wizard.m_runPage->m_nRuns, c.runs);
        });
        // Exactly one message: when nothing is written, the failure and the lines left out are
        // told together.
        ASSERT_EQ(messages.requests().size(), 1u) << messages.last();
        EXPECT_EQ(messages.requests()[0].text, c.told);
        EXPECT_EQ(messages.requests()[0].icon, c.icon);
        // A run that wrote no record must not leave an output file behind either.
        EXPECT_EQ(std::filesystem::exists(output), c.runs == 1);
    }
}

// Surfer output, Start on the run page: a record whose value is not a number is left out of
// the columns and the run says which and why; the records around it are written whole.
TEST_F(InterpolatorWizard, ASurferRecordWhoseValueIsNotANumberIsLeftOutAndTold) {
    // The stamp of this record can be read and lies within the fixes, so its second value is the
    // one reason to refuse it.
    const std::string damaged = "7 NaN 12/31/19 " + test::ClockText(36672, ".00");
    std::string text;
    for (int s = 36671; s <= 36673; ++s)
        text +=
            s == 36672 ? damaged + "\r\n" : "7 8 12/31/19 " + test::ClockText(s, ".00") + "\r\n";
    dir.Write("data.txt", text);
    RunWizard([&](CGps_interpolatorDlg& wizard) {
        FillFiles(wizard);
        // Must follow FillFiles, which chooses Original.
        Choose(wizard.m_format, "Surfer");
        GoToRunPage(wizard);
        Press(wizard, CRunPage::kIdStart);
        EXPECT_EQ(wizard.m_runPage->m_nRuns, 1);
    });
    ASSERT_EQ(messages.requests().size(), 1u) << messages.last();
    EXPECT_EQ(messages.requests()[0].text,
              "1 line of " + data.string() +
                  " was left out: it cannot be read whole; the first is line 2 \"" + damaged +
                  "\": its DATA_2 \"NaN\" is not a number.");
    EXPECT_EQ(messages.requests()[0].icon, MsgIcon::Warning);
    // The record of 10:11:12 is missing as a whole, not written with a gap in its columns, and its
    // neighbours keep their own positions and heights.
    EXPECT_EQ(Lines(TempDir::Read(output)),
              (std::vector<std::string>{
                  "Longitude Latitude GPS_HEIGHT GAP  GPS-QC LINE  DATA_1 DATA_2 DATE TIME",
                  "15.5100000000 52.0100000000 101.000 0 1 0  7.0 8.0 12/31/19 10:11:11.00 ",
                  "15.5300000000 52.0300000000 103.000 0 1 0  7.0 8.0 12/31/19 10:11:13.00 "}));
}

TEST_F(InterpolatorWizard, AnOutputThatCannotBeCreatedIsShownNotPrinted) {
    // Set before FillFiles types it into the page; the folder in between does not exist.
    output = dir / "missing folder" / "out.txt";
    testing::internal::CaptureStdout();
    RunWizard([&](CGps_interpolatorDlg& wizard) {
        FillFiles(wizard);
        GoToRunPage(wizard);
        Press(wizard, CRunPage::kIdStart);
        // A run that could not open its output is not counted, and Start is enabled again so that
        // the user can try once more.
        EXPECT_EQ(wizard.m_runPage->m_nRuns, 0);
        EXPECT_TRUE(wizard.FindWindow(CRunPage::kIdStart)->IsEnabled());
    });
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    ASSERT_EQ(messages.requests().size(), 1u);
    // Searching backwards from position 0 tests just the beginning of the text, so whatever
    // follows the first line of the message is left open.
    EXPECT_EQ(messages.requests()[0].text.rfind("Can not open output file\n", 0), 0u)
        << messages.last();
    EXPECT_EQ(messages.requests()[0].icon, MsgIcon::Stop);
    // The run must not create the missing folder on its own.
    EXPECT_FALSE(std::filesystem::exists(output.parent_path()));
}

// Adds a file through the dialog, first with two faulty entries, then finishes the wizard. Both
// channels must arrive in the output columns, in the list on the page and in the settings.
TEST_F(InterpolatorWizard, AdditionalFileThroughTheChannelDialog) {
    std::string text;
    for (int s = 36670; s <= 36680; ++s)
        text += "12/31/19 " + test::ClockText(s) + " HDG " + std::to_string(10 * (s - 36670)) +
                " 5\r\n";
    const auto aux = dir.Write("heading.txt", text);
    RunWizard([&](CGps_interpolatorDlg& wizard) {
        FillFiles(wizard);
        Press(wizard, wxID_FORWARD);
        ASSERT_EQ(wizard.GetCurrentPage(), wizard.m_auxPage);
        CAuxGpsWizardFilesPage& page = *wizard.m_auxPage;
        // Stands in for the file dialog, which a test could not answer.
        page.chooseFile = [&] { return aux.string(); };
        // Registered before Add is pressed further down, because that press opens the dialog and
        // waits for it to close.
        WhenShown<CGpsWizardAuxDlg>([&](CGpsWizardAuxDlg& dialog) {
            auto edit = [&](int id) { return static_cast<wxTextCtrl*>(dialog.FindWindow(id)); };
            const std::string beginning =
                edit(CGpsWizardAuxDlg::kIdBeginning)->GetValue().utf8_string();
            // The first line has 25 characters and its line end 2, so 31 characters reach four
            // into the second line. The dialog shows all 11 lines of this short file.
            EXPECT_EQ(beginning.substr(0, 31), "12/31/19 10:11:10 HDG 0 5\r\n12/3");
            EXPECT_EQ(Lines(beginning).size(), 11u);
            // The space is the fault here. The entries are corrected in the same dialog, so a
            // refused OK must leave it open.
            edit(CGpsWizardAuxDlg::kIdNumbers)->ChangeValue("7, 8");
            edit(CGpsWizardAuxDlg::kIdNames)->ChangeValue("Heading,Five");
            Press(dialog, wxID_OK);
            EXPECT_EQ(messages.last(),
                      "Invalid channel number. Only digits and commas allowed. Please correct.");
            // Numbers count from 1 here, and the date and time take the first six: in "12/31/19
            // 10:11:11 HDG 10 5" the seventh is 10 and the eighth is 5. HDG is text and takes no
            // number. The columns given to CAuxStorage count from 0 instead.
            edit(CGpsWizardAuxDlg::kIdNumbers)->ChangeValue("7,8");
            edit(CGpsWizardAuxDlg::kIdNames)->ChangeValue("Heading");
            Press(dialog, wxID_OK);
            EXPECT_EQ(messages.last(),
                      "Different number of channel numbers and names. Please correct.");
            edit(CGpsWizardAuxDlg::kIdNames)->ChangeValue("Heading,Five");
            // Drops the two expected complaints, so that this check and the one after the run see
            // new messages only.
            messages.Clear();
            Press(dialog, wxID_OK);
            EXPECT_TRUE(messages.texts().empty());
        });
        Press(page, CAuxGpsWizardFilesPage::kIdAdd);
        auto* list = static_cast<wxListCtrl*>(page.FindWindow(CAuxGpsWizardFilesPage::kIdList));
        ASSERT_EQ(list->GetItemCount(), 1);
        EXPECT_EQ(list->GetItemText(0, 0), "heading.txt");
        EXPECT_EQ(list->GetItemText(0, 1), "7,8");
        EXPECT_EQ(list->GetItemText(0, 4), "NO");
        Press(wizard, wxID_FORWARD);
        Press(wizard, wxID_FORWARD);
        ASSERT_EQ(wizard.GetCurrentPage(), wizard.m_runPage);
        Press(wizard, wxID_FORWARD);
    });
    EXPECT_TRUE(messages.texts().empty()) << messages.last();
    const std::vector<std::string> lines = Lines(TempDir::Read(output));
    ASSERT_EQ(lines.size(), 5u);
    // The channel names stand between the LINE and DATA columns, in the order in which they were
    // typed.
    EXPECT_EQ(lines[0], "Longitude Latitude GPS_HEIGHT GAP  GPS-QC LINE  Heading  Five DATA ");
    EXPECT_EQ(lines[1],
              "15.5100000000 52.0100000000 101.000 0 1 0 10.00 5.00 7 8 12/31/19 10:11:11.00");
    EXPECT_EQ(AppPositioningSettings().m_aInterpAuxFiles, std::vector<std::string>{aux.string()});
    EXPECT_EQ(AppPositioningSettings().m_aInterpAuxChannelNames,
              std::vector<std::string>{"Heading,Five"});
}

}  // namespace
}  // namespace tarvex

namespace tarvex {
namespace {

// Fixes on either side of midnight at the end of February 2100, which has no 29th: a record
// at midnight lies halfway between the fixes ten seconds before and after it.
TEST_F(InterpolatorWizard, TheYear2100HasNoLeapDay) {
    // Replaces the single date of one GGA line. The line must contain 12/31/19, since replace
    // throws when find returns npos.
    const auto dated = [](std::string line, const std::string& date) {
        return line.replace(line.find("12/31/19"), 8, date);
    };
    // Second 86390 is 23:59:50, so the first two fixes are 20 s apart across midnight. Counting a
    // 29 February would put a day more between them, and the record would no longer lie halfway.
    dir.Write("gps.txt",
              dated(test::GgaLine(86390, 51.5, -0.5, 40.0), "02/28/2100") + "\r\n" +
                  dated(test::GgaLine(10, 51.5002, -0.4996, 42.0), "03/01/2100") + "\r\n" +
                  dated(test::GgaLine(30, 51.5004, -0.4992, 44.0), "03/01/2100") + "\r\n");
    dir.Write("data.txt", "7 8 03/01/2100 00:00:00.00\r\n");
    RunWizard([&](CGps_interpolatorDlg& wizard) {
        FillFiles(wizard);
        GoToRunPage(wizard);
        Press(wizard, CRunPage::kIdStart);
        EXPECT_EQ(static_cast<wxStaticText*>(wizard.FindWindow(CRunPage::kIdRatio))->GetLabel(),
                  "100%");
    });
    const std::vector<std::string> lines = Lines(TempDir::Read(output));
    ASSERT_EQ(lines.size(), 2u);
    // Halfway between the first two fixes: -0.5 and -0.4996 give -0.4998, 51.5 and 51.5002 give
    // 51.5001, and the heights 40 and 42 give 41.
    EXPECT_NE(lines[1].find("-0.4998000000 51.5001000000 41.000"), std::string::npos) << lines[1];
}

}  // namespace
}  // namespace tarvex

namespace tarvex {
namespace {

// A data file newest first, as the map window's column export writes its rows (time before
// date), in several blocks: every record within the fixes gets its position, and the RUN
// page says how many were left out for want of one (three records before the first fix).
TEST_F(InterpolatorWizard, ANewestFirstFileIsPositionedWholeAndTheLeftOutAreTold) {
    gps = dir.Write("gps.txt", test::GpsLog(36670, 38700));
    std::string text = "X Y MAG TIME DATE\r\n";
    // From 38669 down to 36667 makes 2003 records, each half a second after its number. The last
    // three, at 36667.5 to 36669.5, come before the first fix at 36670.
    for (int s = 38669; s >= 36667; --s)
        text += "500000.00 4500000.00 " + std::to_string(48000 + s % 97) + " " +
                test::ClockText(s, ".50") + " 12/31/19\r\n";
    data = dir.Write("data.txt", text);
    // Guards the purpose of the test: the file must span more than two blocks, or the step from
    // one block to the next older one would not be tried.
    ASSERT_GT(text.size(), 2u * CRunPage::kBlockSize);
    RunWizard([&](CGps_interpolatorDlg& wizard) {
        FillFiles(wizard);
        GoToRunPage(wizard);
        Press(wizard, CRunPage::kIdStart);
        const auto label = [&](int id) {
            return static_cast<wxStaticText*>(wizard.FindWindow(id))->GetLabel().utf8_string();
        };
        EXPECT_EQ(label(CRunPage::kIdRead), "2003");
        EXPECT_EQ(label(CRunPage::kIdInterpolated), "2000");
        // The ratio reaches 100% although three records were left out.
        EXPECT_EQ(label(CRunPage::kIdRatio), "100%");
        EXPECT_EQ(label(CRunPage::kIdLeftOut), "3");
        EXPECT_EQ(wizard.m_runPage->m_nRuns, 1);
    });
    ASSERT_EQ(messages.requests().size(), 1u) << messages.last();
    EXPECT_EQ(messages.requests()[0].text,
              "3 lines of " + data.string() +
                  " were left out: they cannot be read whole; the first is line 2002 "
                  "\"500000.00 4500000.00 48003 10:11:09.50 12/31/19\": it got no position "
                  "from " +
                  gps.string() + " (\"Skip data without position\").");
    EXPECT_EQ(messages.requests()[0].icon, MsgIcon::Warning);
    const std::vector<std::string> lines = Lines(TempDir::Read(output));
    ASSERT_EQ(lines.size(), 2001u);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        // Newest first as read; each on the fixes' path (0.01 degrees a second).
        const int s = 38669 - int(i - 1);
        std::istringstream columns(lines[i]);
        double lon = 0, lat = 0;
        columns >> lon >> lat;
        // ASSERT rather than EXPECT stops at the first wrong line instead of reporting up to 2000
        // of them. The tolerance is a small fraction of the 0.01 degrees between two fixes.
        ASSERT_NEAR(lon, 15.5 + 0.01 * (s + 0.5 - 36670), 1e-7) << lines[i];
        ASSERT_NEAR(lat, 52.0 + 0.01 * (s + 0.5 - 36670), 1e-7) << lines[i];
        ASSERT_NE(lines[i].find(test::ClockText(s, ".50")), std::string::npos) << lines[i];
    }
}

// The first defaults name no folder: they are shown in the data folder (the one File > Open
// last chose), the other files beside the data file, so nothing lands where the program
// started.
TEST_F(InterpolatorWizard, DefaultNamesGoBesideTheDataFile) {
    // Set after SetUp has reset the settings, and before the wizard opens and reads it.
    AppShellSettings().g_strOpenPath = dir.path().string();
    RunWizard([&](CGps_interpolatorDlg& wizard) {
        EXPECT_EQ(wizard.m_data->GetValue().utf8_string(), (dir / "data.dat").string());
        EXPECT_EQ(wizard.m_gps->GetValue().utf8_string(), (dir / "gps.dat").string());
        EXPECT_EQ(wizard.m_line->GetValue().utf8_string(), (dir / "line.dat").string());
        EXPECT_EQ(wizard.m_output->GetValue().utf8_string(), (dir / "interpolated.dat").string());
    });
    // Now the data file has a folder of its own: the GPS name, still the default, moves beside it,
    // while the output keeps the folder it was given.
    AppPositioningSettings().m_strInterpDataFile = "/survey/day1/mag.dat";
    AppPositioningSettings().m_strInterpOutputFile = "/elsewhere/out.dat";
    RunWizard([&](CGps_interpolatorDlg& wizard) {
        EXPECT_EQ(wizard.m_data->GetValue().utf8_string(), "/survey/day1/mag.dat");
        EXPECT_EQ(wizard.m_gps->GetValue().utf8_string(), "/survey/day1/gps.dat");
        EXPECT_EQ(wizard.m_output->GetValue().utf8_string(), "/elsewhere/out.dat");
    });
}

// An output named as an input or as an open document's file is refused on the files page,
// where it was typed: the page stays, with what was typed.
TEST_F(InterpolatorWizard, AnOutputTheRunWouldRefuseIsRefusedOnTheFilesPage) {
    const std::filesystem::path survey = dir.Write("survey.stn", "an open survey");
    // Its address stands for the open document, so the same address has to be passed when the
    // document is forgotten.
    const int document = 0;
    NoteOpenDocumentFile(&document, survey.string());
    const struct {
        const char* name;
        std::filesystem::path output;
        std::string said;
    } cases[] = {
        {"the GPS file", gps,
         "The output file " + gps.string() + " is the input file " + gps.string() + "."},
        {"an open document's file", survey,
         "The output file " + survey.string() + " is the file of the open document " +
             survey.string() + "."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.Clear();
        // Takes the place of the fixture's output path, which FillFiles reads when the wizard is
        // open.
        output = c.output;
        RunWizard([&](CGps_interpolatorDlg& wizard) {
            FillFiles(wizard);
            Press(wizard, wxID_FORWARD);
            EXPECT_EQ(wizard.GetCurrentPage(), wizard.m_filesPage);
            EXPECT_EQ(wizard.m_output->GetValue().utf8_string(), c.output.string());
        });
        // One message and no second one: the name is refused once, and the wizard does not go on
        // to the next page.
        EXPECT_EQ(messages.texts(), std::vector<std::string>{c.said});
    }
    // Nor is an open document's file offered as the remembered output.
    AppPositioningSettings().m_strInterpOutputFile = survey.string();
    RunWizard([&](CGps_interpolatorDlg& wizard) {
        EXPECT_EQ(wizard.m_output->GetValue().utf8_string(), (dir / "survey-export.stn").string());
    });
    // The note of open documents outlives this test; without this call it would keep the address
    // of a local variable that no longer exists.
    ForgetOpenDocument(&document);
    // The open document's file must be untouched after all three wizards.
    EXPECT_EQ(test::TempDir::Read(survey), "an open survey");
}

}  // namespace
}  // namespace tarvex
