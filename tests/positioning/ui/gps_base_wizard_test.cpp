// File > "Base station GPS wizard..." driven through the main window's menu: the files
// page's rules and automatic names, the run page's enabling, and a run that re-times a
// logger file with the GPS time its RMC sentences carry.
#include "positioning/ui/gps_base_wizard.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include "app/ui/doc_manager.h"
#include "app/ui/main_frame.h"
#include "gui/command_ids.h"
#include "platform/app_pcre.h"
#include "positioning/base_gps_wizard_launch.h"
#include "positioning/ui/gps_time_commands.h"
#include "settings/positioning_settings.h"
#include "settings/settings.h"
#include "support/scripted_messages.h"
#include "support/temp_dir.h"
#include "support/ui/control_events.h"
#include "support/ui/flush_windows.h"
#include "support/ui/when_shown.h"

namespace tarvex {
namespace {

using test::Choose;
using test::Press;
using test::Toggle;
using test::WhenShown;

// A logger's file: its own clock runs 10 s behind the GPS sentences it records.
const char* const kLoggerFile =
    "12:00:00.00 03/15/24 $GPRMC,120010.00,A,4530.5,S,07330.0,W,0.0,0.0,150324,,\n"
    "12:00:05.00 03/15/24 MAG 48000.5\n"
    "12:00:10.00 03/15/24 $GPRMC,120020.00,A,4530.5,S,07330.0,W,0.0,0.0,150324,,\n"
    "12:00:12.50 03/15/24 MAG 48000.7\n";

class BaseGpsWizard : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSettings();
        if (AppPcre().Load(kPcre2LibraryName) != 1) GTEST_SKIP() << "PCRE2 is not installed";
        frame = new CMainFrame(&manager, "Tarvex");
        InstallGpsTimeCommands(*frame);
        frame->RebuildMenuBar();
    }
    void TearDown() override {
        test::DestroyAndFlush(frame);
        AppPcre().Unload();
        ResetSettings();
    }
    // Picks the enabled item from the menu bar, as a click would, and acts in the wizard.
    void RunWizard(std::function<void(CGpsBaseWizard&)> act) {
        bool acted = false;
        WhenShown<CGpsBaseWizard>([&](CGpsBaseWizard& wizard) {
            act(wizard);
            acted = true;
            if (wizard.IsModal()) wizard.EndModal(wxID_CANCEL);
        });
        wxMenuItem* item = frame->GetMenuBar()->FindItem(cmd::kBaseGpsWizard);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetItemLabelText(), "Base station GPS wizard...");
        wxUpdateUIEvent update(cmd::kBaseGpsWizard);
        frame->ProcessWindowEvent(update);
        ASSERT_TRUE(!update.GetSetEnabled() || update.GetEnabled()) << "greyed";
        wxCommandEvent click(wxEVT_MENU, cmd::kBaseGpsWizard);
        frame->ProcessWindowEvent(click);
        EXPECT_TRUE(acted);
    }
    // Re-times the logger file `input` into `output` with the choices of a plain run: US
    // time and date, RMC sentences, the data lines only.
    void RetimeDataOnly(const std::string& input, const std::string& output) {
        RunWizard([&](CGpsBaseWizard& wizard) {
            wizard.AddInputs({input});
            wizard.AddOutput(output);
            Press(wizard, wxID_FORWARD);
            Choose(wizard.m_dataType, "Generic time, date (US)");
            Choose(wizard.m_gpsMessage, "GPS RMC");
            Choose(wizard.m_outputContent, "Data only, no GPS/PPS");
            Press(wizard, wxID_FORWARD);  // Finish
        });
    }
    int Completed() const {
        int n = 0;
        for (const std::string& t : messages.texts()) n += t == "Operation successfully completed!";
        return n;
    }

    CTarvex96DocManager manager;
    CMainFrame* frame = nullptr;
    test::TempDir dir;
    test::ScriptedMessages messages;
};

TEST_F(BaseGpsWizard, FinishRetimesTheLoggerFileAndKeepsTheChoices) {
    const std::string input = dir.Write("logger.txt", kLoggerFile).string();
    const std::string output = (dir / "logger.corr.txt").string();
    RunWizard([&](CGpsBaseWizard& wizard) {
        wizard.AddInputs({input});
        wizard.AddOutput(output);
        EXPECT_FALSE(wizard.m_autoNames->IsEnabled()) << "one input";
        Press(wizard, wxID_FORWARD);
        ASSERT_EQ(wizard.GetCurrentPage(), wizard.m_runPage);
        Choose(wizard.m_dataType, "Generic time, date (US)");
        Choose(wizard.m_gpsMessage, "GPS RMC");
        EXPECT_FALSE(wizard.m_date->IsEnabled()) << "RMC sentences carry their date";
        EXPECT_TRUE(wizard.m_outputContent->IsEnabled()) << "one input, one output";
        Choose(wizard.m_outputContent, "Data only, no GPS/PPS");
        Press(wizard, wxID_FORWARD);  // Finish: runs, then ends
    });
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Operation successfully completed!"});
    EXPECT_EQ(test::TempDir::Read(output),
              "12:00:15.00 03/15/24 MAG 48000.5\r\n"
              "12:00:22.50 03/15/24 MAG 48000.7\r\n");
    const Settings& s = AppSettings();
    EXPECT_EQ(s.positioning.m_aBaseInputFiles, std::vector<std::string>{input});
    EXPECT_EQ(s.positioning.m_aBaseOutputFiles, std::vector<std::string>{output});
    EXPECT_EQ(s.positioning.m_nBaseDataSelection, 3);
    EXPECT_EQ(s.positioning.m_nBaseGpsSelection, 2);
    EXPECT_EQ(s.positioning.m_bBaseOutput, 1);
}

// A stamp that cannot be read (an hour of 25, a logger clock reset to 1980) never becomes a
// time: the line is left out and the user is told which.
TEST_F(BaseGpsWizard, LinesWhoseStampCannotBeReadAreLeftOutAndTold) {
    const std::string input =
        dir.Write("logger.txt", std::string(kLoggerFile) +
                                    "25:00:03.0 06/15/24 bad 99\n00:00:02.0 01/01/80 reset 98\n")
            .string();
    const std::string output = (dir / "logger.corr.txt").string();
    RetimeDataOnly(input, output);
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{"Operation successfully completed!\n\n2 lines of " + input +
                                       " were left out: they cannot be read whole; the first "
                                       "is line 5 \"25:00:03.0 06/15/24 bad 99\": its date or "
                                       "time cannot be read."});
    EXPECT_EQ(test::TempDir::Read(output),
              "12:00:15.00 03/15/24 MAG 48000.5\r\n"
              "12:00:22.50 03/15/24 MAG 48000.7\r\n");
}

// A logger file written with lone CRs and a byte-order mark, cut in its last line: read
// line by line from the first, and the cut line is told, never dropped in silence.
TEST_F(BaseGpsWizard, ALoneCrFileIsReadByLineAndACutLineIsTold) {
    std::string text = "\xEF\xBB\xBF" + std::string(kLoggerFile) + "12:00:1";
    std::replace(text.begin(), text.end(), '\n', '\r');
    const std::string input = dir.Write("logger.txt", text).string();
    const std::string output = (dir / "logger.corr.txt").string();
    RetimeDataOnly(input, output);
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{"Operation successfully completed!\n\n1 line of " + input +
                                       " was left out: it cannot be read whole; the first is "
                                       "line 5 \"12:00:1\": the data pattern reads no date and "
                                       "time in it."});
    EXPECT_EQ(test::TempDir::Read(output),
              "12:00:15.00 03/15/24 MAG 48000.5\r\n"
              "12:00:22.50 03/15/24 MAG 48000.7\r\n");
}

// A logger file with an RMC sentence every 2 s and a reading between each two; the sentence
// logged at 12:00:06 carries a GPS time an hour back. It is left out and told; the readings
// keep the times the sentences around it give them.
TEST_F(BaseGpsWizard, ALoneSentenceOutOfTimeOrderIsLeftOutAndTold) {
    std::string text, expected;
    for (int s = 0; s <= 10; ++s) {
        char line[96];
        if (s % 2 == 0)
            std::snprintf(line, sizeof line,
                          "12:00:%02d.00 03/15/24 $GPRMC,%s%02d.00,A,4530.5,S,07330.0,W,0.0,0.0,"
                          "150324,,\n",
                          s, s == 6 ? "1100" : "1200", s + 10);
        else
            std::snprintf(line, sizeof line, "12:00:%02d.00 03/15/24 MAG 480%02d\n", s, s);
        text += line;
        if (s % 2 == 1) {
            std::snprintf(line, sizeof line, "12:00:%02d.00 03/15/24 MAG 480%02d\r\n", s + 10, s);
            expected += line;
        }
    }
    const std::string input = dir.Write("logger.txt", text).string();
    const std::string output = (dir / "logger.corr.txt").string();
    RetimeDataOnly(input, output);
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{
                  "Operation successfully completed!\n\n1 line of " + input +
                  " was left out: it cannot be read whole; the first is line 7 \"12:00:06.00 "
                  "03/15/24 $GPRMC,110016.00,A,4530.5,S,07330.0,W,0.0,0.0,150324,,\": its time "
                  "runs against the records before and after it."});
    EXPECT_EQ(test::TempDir::Read(output), expected);
}

TEST_F(BaseGpsWizard, FinishRunsAgainOnlyAfterAChangeThatMatters) {
    const std::string input = dir.Write("logger.txt", kLoggerFile).string();
    RunWizard([&](CGpsBaseWizard& wizard) {
        wizard.AddInputs({input});
        wizard.AddOutput((dir / "out.txt").string());
        Press(wizard, wxID_FORWARD);
        Choose(wizard.m_dataType, "Generic time, date (US)");
        Choose(wizard.m_gpsMessage, "GPS RMC");
        Press(wizard, 31016);  // Start
        EXPECT_EQ(Completed(), 1);
        Toggle(wizard.m_timeStamps);
        EXPECT_EQ(wizard.m_nRunState, 1) << "time stamps alone ask for no new run";
        Toggle(wizard.m_reverse);
        EXPECT_EQ(wizard.m_nRunState, 0);
        Press(wizard, 31016);
        EXPECT_EQ(Completed(), 2);
        Press(wizard, wxID_FORWARD);  // Finish right after a run: no third run
    });
    EXPECT_EQ(Completed(), 2);
    EXPECT_EQ(AppPositioningSettings().m_bBaseReverseOutput, 1);
    EXPECT_EQ(AppPositioningSettings().m_bBaseAddTimeStamps, 1);
}

// GGA sentences carry no date: the picked day dates them, in every year to 2116, and the
// stamps written after each line keep it (two digits up to 2050).
TEST_F(BaseGpsWizard, ThePickedDateDatesSentencesWithoutOne) {
    // The logger's clock is 10 s behind and its date wrong.
    const std::string input =
        dir.Write(
               "gga.txt",
               "12:00:00.00 03/15/24 $GPGGA,120010.00,4530.5,S,07330.0,W,1,08,1.0,100.0,M,,,,*47\n"
               "12:00:05.00 03/15/24 MAG 48000.5\n"
               "12:00:10.00 03/15/24 $GPGGA,120020.00,4530.5,S,07330.0,W,1,08,1.0,100.0,M,,,,*47\n")
            .string();
    const struct {
        int year;
        const char* stamp;
    } cases[] = {{1999, " 12/31/99 12:00:15.000"},
                 {2050, " 12/31/50 12:00:15.000"},
                 {2051, " 12/31/2051 12:00:15.000"},
                 {2099, " 12/31/2099 12:00:15.000"},
                 {2115, " 12/31/2115 12:00:15.000"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        ResetSettings();  // the last run's files are not offered again
        messages.Clear();
        const std::string output = (dir / ("gga" + std::to_string(c.year) + ".txt")).string();
        RunWizard([&](CGpsBaseWizard& wizard) {
            wizard.AddInputs({input});
            wizard.AddOutput(output);
            Press(wizard, wxID_FORWARD);
            ASSERT_EQ(wizard.GetCurrentPage(), wizard.m_runPage);
            Choose(wizard.m_dataType, "Generic time, date (US)");
            Choose(wizard.m_gpsMessage, "GPS GGA (needs date)");
            Choose(wizard.m_outputContent, "Data only, no GPS/PPS");
            ASSERT_TRUE(wizard.m_date->IsEnabled());
            wizard.m_date->SetValue(wxDateTime(31, wxDateTime::Dec, c.year));
            if (!wizard.m_timeStamps->GetValue()) Toggle(wizard.m_timeStamps);
            Press(wizard, wxID_FORWARD);  // Finish
        });
        EXPECT_EQ(messages.texts(), std::vector<std::string>{"Operation successfully completed!"});
        const std::string text = test::TempDir::Read(output);
        EXPECT_NE(std::string::npos, text.find(std::string(c.stamp) + "\r\n")) << text;
    }
}

// Two inputs merged onto one listed name would lose the first one's lines: Add refuses a name
// already listed, or an input, naming both files. A run whose input gives no line is no
// success and leaves that input's older output as it was.
TEST_F(BaseGpsWizard, OutputsNeverMeetAndAnInputWithoutLinesKeepsItsOutput) {
    const std::string a = dir.Write("a.txt", kLoggerFile).string();
    const std::string b = dir.Write("b.txt", "no time stamp here\n").string();
    const std::string outA = (dir / "a.corr.txt").string();
    const std::string again = (dir / "." / "a.corr.txt").string();
    const std::string outB = dir.Write("b.corr.txt", "an earlier complete merge\r\n").string();
    RunWizard([&](CGpsBaseWizard& wizard) {
        wizard.AddInputs({a, b});
        wizard.AddOutput(outA);
        wizard.AddOutput(again);
        EXPECT_EQ(messages.last(),
                  "Two outputs of this run are one file: " + outA + " and " + again + ".");
        wizard.AddOutput(a);
        EXPECT_EQ(messages.last(), "The output file " + a + " is the input file " + a + ".");
        EXPECT_EQ(wizard.m_outputList->GetCount(), 1u);
        wizard.AddOutput(outB);
        messages.Answer(MsgAnswer::Yes);  // "Some of the output files exists."
        Press(wizard, wxID_FORWARD);
        ASSERT_EQ(wizard.GetCurrentPage(), wizard.m_runPage);
        Choose(wizard.m_dataType, "Generic time, date (US)");
        Choose(wizard.m_gpsMessage, "GPS RMC");
        Press(wizard, wxID_FORWARD);  // Finish: runs, then ends
    });
    EXPECT_EQ(Completed(), 0);
    EXPECT_NE(messages.last().find("Nothing was written to " + outB), std::string::npos)
        << messages.last();
    EXPECT_EQ(test::TempDir::Read(outB), "an earlier complete merge\r\n");
    EXPECT_NE(test::TempDir::Read(outA).find("MAG 48000.5"), std::string::npos);
}

TEST_F(BaseGpsWizard, TheFilesPageRulesAndAutomaticNames) {
    const std::string a = dir.Write("base.dat", kLoggerFile).string();
    const std::string b = dir.Write("rover", kLoggerFile).string();
    const std::string c = dir.Write("third.txt", kLoggerFile).string();
    dir.Write("rover.corr", "already there\n");
    RunWizard([&](CGpsBaseWizard& wizard) {
        Press(wizard, wxID_FORWARD);
        EXPECT_EQ(
            messages.last(),
            "There are no input or output files selected.\nPlease assign file names and repeat!");
        EXPECT_EQ(wizard.GetCurrentPage(), wizard.m_filesPage);

        wizard.AddInputs({a, b});
        EXPECT_TRUE(wizard.m_autoNames->IsEnabled());
        messages.Answer(MsgAnswer::No);  // a generated name exists: keep the list as it is
        Press(wizard, 1535);
        EXPECT_EQ(wizard.m_outputList->GetCount(), 0u);
        messages.Answer(MsgAnswer::Yes);
        Press(wizard, 1535);
        ASSERT_EQ(wizard.m_outputList->GetCount(), 2u);
        EXPECT_EQ(wizard.m_outputList->GetString(0).utf8_string(),
                  (dir / "base.corr.dat").string());
        EXPECT_EQ(wizard.m_outputList->GetString(1).utf8_string(), (dir / "rover.corr").string());

        wizard.AddInputs({c});
        messages.Clear();
        Press(wizard, wxID_FORWARD);
        EXPECT_EQ(messages.last(),
                  "Number of input files should be equal of number of outputfiles or there "
                  "should be only one output file!Please correct!");
        EXPECT_EQ(wizard.GetCurrentPage(), wizard.m_filesPage);

        // Three inputs and three outputs: each file keeps its own lines.
        messages.Answer(MsgAnswer::Yes);  // the output list is replaced
        messages.Answer(MsgAnswer::Yes);  // rover.corr exists
        Press(wizard, 1535);
        messages.Answer(MsgAnswer::Yes);  // overwrite rover.corr
        Press(wizard, wxID_FORWARD);
        ASSERT_EQ(wizard.GetCurrentPage(), wizard.m_runPage);
        EXPECT_EQ(wizard.m_outputContent->GetStringSelection(), "All data");
        EXPECT_FALSE(wizard.m_outputContent->IsEnabled());
        Choose(wizard.m_gpsMessage, "GPS GGA (needs date)");
        EXPECT_TRUE(wizard.m_date->IsEnabled());
        Choose(wizard.m_gpsMessage, "GPS RMC");
        EXPECT_FALSE(wizard.m_date->IsEnabled());
        EXPECT_FALSE(wizard.m_ppsType->IsEnabled());
        Toggle(wizard.m_usePps);
        EXPECT_TRUE(wizard.m_ppsType->IsEnabled());
    });
    // Cancel keeps the settings as they were.
    EXPECT_TRUE(AppPositioningSettings().m_aBaseInputFiles.empty());
}

TEST_F(BaseGpsWizard, WithoutTheRegularExpressionLibraryTheCommandSaysSo) {
    AppPcre().Unload();
    wxCommandEvent click(wxEVT_MENU, cmd::kBaseGpsWizard);
    frame->ProcessWindowEvent(click);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{BaseWizardPcreMissingText()});
}

TEST_F(BaseGpsWizard, RememberedChoicesBeyondTheTableTakeTheLastEntry) {
    GpsBaseWizardValues values = GpsBaseWizardValues::FromSettings(AppSettings());
    values.dataType = 99;
    values.gpsMessage = 99;
    values.ppsType = -5;
    CGpsBaseWizard wizard(frame, values, AppSettings());
    EXPECT_EQ(wizard.m_dataType->GetStringSelection(), "GPS GGA data");
    EXPECT_EQ(wizard.m_gpsMessage->GetStringSelection(), "GPS RMC");
    EXPECT_EQ(wizard.m_ppsType->GetSelection(), 0);
}

// A remembered date that is no day is told naming the field, never moved to another day.
TEST_F(BaseGpsWizard, ARememberedImpossibleDateIsToldNotMoved) {
    struct Case {
        int month, day, year;
        const char* reason;
    };
    const Case cases[] = {
        {4, 31, 2024, "its day 31 is beyond the 30 days of April 2024"},
        {2, 29, 2100, "its day 29 is beyond the 28 days of February 2100"},
        {13, 1, 2024, "its month 13 is outside 1-12"},
        {6, 0, 2024, "its day 0 is outside 1-31"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        messages.Clear();
        GpsBaseWizardValues values = GpsBaseWizardValues::FromSettings(AppSettings());
        values.month = c.month;
        values.day = c.day;
        values.year = c.year;
        CGpsBaseWizard wizard(frame, values, AppSettings());
        ASSERT_EQ(messages.texts().size(), 1u);
        EXPECT_NE(messages.texts()[0].find("\"Date (if GPS has no date)\""), std::string::npos);
        EXPECT_NE(messages.texts()[0].find(c.reason), std::string::npos) << messages.texts()[0];
    }
}

// Through the menu, a remembered date that is no day is told once, naming the field, and the
// wizard starts on today's date rather than the first of the next month.
TEST_F(BaseGpsWizard, TheMenuTellsARememberedImpossibleDateAndStartsToday) {
    AppSettings().positioning.m_nBaseGpsYear = 2024;
    AppSettings().positioning.m_nBaseGpsMonth = 4;
    AppSettings().positioning.m_nBaseGpsDay = 31;
    wxDateTime shown;
    RunWizard([&](CGpsBaseWizard& wizard) { shown = wizard.m_date->GetValue(); });
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{"The remembered \"Date (if GPS has no date)\" 4/31/2024 is "
                                       "no day: its day 31 is beyond the 30 days of April 2024. "
                                       "Pick the date again."});
    const wxDateTime today = wxDateTime::Today();
    EXPECT_EQ(shown.GetDay(), today.GetDay());
    EXPECT_EQ(shown.GetMonth(), today.GetMonth());
    EXPECT_EQ(shown.GetYear(), today.GetYear());
}

}  // namespace
}  // namespace tarvex
