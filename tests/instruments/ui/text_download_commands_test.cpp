// File > Import T-410 Data and File > Import ASCII / T-420 Data through the program's menu
// commands, against simulated instruments on a pseudo-terminal; and T-410 files opened
// through the program's open path.
#include "instruments/ui/text_download_commands.h"

#include <cstdio>
#include <ctime>
#include <filesystem>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/choice.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include "gui/command_ids.h"
#include "instruments/station/t410_ascii_opener.h"
#include "instruments/ui/ascii_download_dlg.h"
#include "instruments/ui/t410_dialogs.h"
#include "model/containers/reading_array.h"
#include "model/time/time_code.h"
#include "settings/instrument_file_settings.h"
#include "settings/settings.h"
#include "settings/shell_settings.h"
#include "support/serial/made_up_serial_ports.h"
#include "support/serial/pty_device.h"
#include "support/serial/serial_ports_env.h"
#include "support/ui/control_events.h"
#include "support/ui/program_fixture.h"

namespace tarvex {
namespace {

namespace fs = std::filesystem;
using test::PtyDevice;

class TextDownloadMenu : public test::ProgramFixture {
protected:
    void Command(int id) {
        wxCommandEvent e(wxEVT_MENU, id);
        frame->ProcessWindowEvent(e);
    }
    bool Enabled(int id) {
        wxUpdateUIEvent e(id);
        frame->ProcessWindowEvent(e);
        return !e.GetSetEnabled() || e.GetEnabled();
    }
    std::vector<SurveyDoc*> Documents() {
        std::vector<SurveyDoc*> docs;
        for (wxDocument* d : manager.GetDocumentsVector())
            docs.push_back(dynamic_cast<SurveyDoc*>(d));
        return docs;
    }
};

TEST_F(TextDownloadMenu, ImportT410DataShowsTheStationsAndOpensTheDownload) {
    PtyDevice t410(test::T410Output(4, 2, 300));
    test::SerialPortsEnv ports(t410.slavePath());
    const std::string path = (dir / "survey.stn").string();
    ASSERT_TRUE(Enabled(cmd::kImportT410));
    dialogs.answer = CDownloadSetup410::kIdDownloadNow;
    dialogs.inspect = [&](wxDialog& d) {
        if (auto* setup = dynamic_cast<CDownloadSetup410*>(&d)) {
            static_cast<wxTextCtrl*>(setup->FindWindow(CDownloadSetup410::kIdPath))
                ->ChangeValue(path);
            setup->DownloadNow();
        }
    };
    Command(cmd::kImportT410);

    EXPECT_EQ(test::TempDir::Read(path), t410.Script());
    const std::string shown = LastT410ProgressTexts();
    EXPECT_NE(shown.find("Turn on T-410, Press Output and Enter."), std::string::npos) << shown;
    EXPECT_NE(shown.find("4 Stations Received"), std::string::npos) << shown;
    ASSERT_GE(dialogs.titles.size(), 2u);
    EXPECT_EQ(dialogs.titles[0], "T-410 Download Setup");
    EXPECT_EQ(dialogs.titles[1], "410 Survey Information ");
    EXPECT_TRUE(frame->IsEnabled());
    const std::vector<SurveyDoc*> docs = Documents();
    ASSERT_EQ(docs.size(), 1u);
    // The last station sent (station 4) is the document's first reading.
    ASSERT_EQ(docs[0]->m_pReadingArray->GetLastIndex(), 3);
    EXPECT_DOUBLE_EQ(docs[0]->m_pReadingArray->GetValue(0, 0), (48000 + 4) * 100.0);
    EXPECT_EQ(docs[0]->GetDocKind(), kDocStationSurvey);
}

TEST_F(TextDownloadMenu, ImportT410DataOffersThePortChosenLastTimeWhereverItIsListed) {
    test::MadeUpSerialPorts ports({0, 2, 3});  // COM1, COM3 and COM4: the list has a gap
    dir.Write("survey.stn", "an older survey\r\n");
    std::vector<std::string> offered;
    dialogs.answer = CDownloadSetup410::kIdDownloadNow;
    dialogs.inspect = [&](wxDialog& d) {
        if (auto* setup = dynamic_cast<CDownloadSetup410*>(&d)) {
            auto* port = static_cast<wxChoice*>(setup->FindWindow(CDownloadSetup410::kIdPort));
            offered.push_back(port->GetStringSelection().utf8_string());
            port->SetSelection(2);
            static_cast<wxTextCtrl*>(setup->FindWindow(CDownloadSetup410::kIdPath))
                ->ChangeValue((dir / "survey.stn").string());
            setup->DownloadNow();
        }
    };
    Command(cmd::kImportT410);
    Command(cmd::kImportT410);
    ASSERT_EQ(offered.size(), 2u);
    EXPECT_EQ(offered[1].rfind("COM4 (", 0), 0u) << offered[1];
    EXPECT_EQ(AppInstrumentFileSettings().g_iComPort, 3);
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{"Unable to open communication port.",
                                                          "Unable to open communication port."}));
    // The port never opened: the file keeps what it had.
    EXPECT_EQ(test::TempDir::Read(dir / "survey.stn"), "an older survey\r\n");
}

// A download cut short, by a pulled cable or by Cancel in the progress window while the
// stations still came, keeps the older file and what came beside it under a cut-short name;
// the user is told, and the cut-short file opens only when asked for.
TEST_F(TextDownloadMenu, ImportT410DataCutShortKeepsTheOlderFileAndWhatCameBesideIt) {
    const std::string path = (dir / "survey.stn").string(),
                      kept = (dir / "survey-cut-short.stn").string();
    struct Case {
        const char* name;
        bool cablePulled;
        MsgAnswer open;
        const char* how;
    };
    // The case that opens what arrived comes last: while that document is open, its name is
    // no longer free for what a later run keeps.
    for (const Case& c :
         {Case{"cancel", false, MsgAnswer::No, "it was canceled"},
          Case{"cable pulled", true, MsgAnswer::Yes, "the line from COM1 was lost"}}) {
        SCOPED_TRACE(c.name);
        messages.Clear();
        fs::remove(kept);
        dir.Write("survey.stn", "an older survey\r\n");
        std::vector<PtyDevice::Burst> script = test::T410Output(400, 50, 0);
        if (!c.cablePulled)
            script.push_back({60000, test::T410StationLine(1, 100, 100000, 999, 48999) + "\r\n"});
        PtyDevice t410(script, c.cablePulled);
        test::SerialPortsEnv ports(t410.slavePath());
        dialogs.answer = CDownloadSetup410::kIdDownloadNow;
        dialogs.inspect = [&](wxDialog& d) {
            if (auto* setup = dynamic_cast<CDownloadSetup410*>(&d)) {
                static_cast<wxTextCtrl*>(setup->FindWindow(CDownloadSetup410::kIdPath))
                    ->ChangeValue(path);
                setup->DownloadNow();
            }
        };
        // Cancel is pressed in the progress window once every station sent is in.
        wxTimer look;
        look.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            if (LastT410ProgressTexts().find("400 Stations Received") == std::string::npos) return;
            for (wxWindow* window : wxTopLevelWindows)
                if (auto* progress = dynamic_cast<wxDialog*>(window);
                    progress && progress->IsShown() &&
                    progress->GetTitle() == "Downloading 410 Data...") {
                    look.Stop();
                    test::Press(*progress, wxID_CANCEL);
                    return;
                }
        });
        if (!c.cablePulled) {
            look.Start(20);
            messages.Answer(MsgAnswer::Yes);  // "Are you sure you want to Cancel?"
        }
        messages.Answer(c.open);
        const std::size_t documents = Documents().size();
        Command(cmd::kImportT410);

        EXPECT_EQ(messages.last(), std::string("The transfer was cut short: ") + c.how +
                                       " after 11600 bytes.\nWhat arrived is kept in\n" + kept +
                                       "\n\nDo you want to open downloaded data?");
        EXPECT_EQ(test::TempDir::Read(path), "an older survey\r\n");
        EXPECT_EQ(test::TempDir::Read(kept), t410.Script().substr(0, 11600));
        EXPECT_EQ(Documents().size(), documents + (c.open == MsgAnswer::Yes ? 1 : 0));
        EXPECT_TRUE(frame->IsEnabled());
    }
}

TEST_F(TextDownloadMenu, ImportAsciiDataWritesTheTextWithoutTheControlByte) {
    PtyDevice device({{0, "abcdef\x04xyz"}, {200, "7 8 9\r\n"}});
    test::SerialPortsEnv ports(device.slavePath());
    Settings& s = AppSettings();
    s.instrumentFiles.m_strAsciiFileName = (dir / "capture.stn").string();
    s.instrumentFiles.m_nAsciiComPort = 0;
    s.instrumentFiles.m_nAsciiCloseTimeout = 1;
    s.instrumentFiles.m_bAsciiDownloadOnly = 1;
    ASSERT_TRUE(Enabled(cmd::kImportAscii));
    dialogs.answer = wxID_OK;
    Command(cmd::kImportAscii);
    EXPECT_EQ(dialogs.titles, std::vector<std::string>{"Download T-420 or ASCII / STN data"});
    EXPECT_EQ(test::TempDir::Read(s.instrumentFiles.m_strAsciiFileName), "abcdef7 8 9\r\n");
    EXPECT_TRUE(Documents().empty());
    EXPECT_TRUE(messages.texts().empty()) << messages.last();
    EXPECT_TRUE(frame->IsEnabled());
}

// A remembered capture name without a folder, and the T-410's first download, start in the
// folder last chosen in File > Open, not wherever the program was started.
TEST_F(TextDownloadMenu, CapturesStartInTheLastDataFolder) {
    PtyDevice device({{0, "1 2 3\r\n"}});
    test::SerialPortsEnv ports(device.slavePath());
    const fs::path data = dir / "site";
    fs::create_directory(data);
    AppShellSettings().g_strOpenPath = data.string() + "/";
    Settings& s = AppSettings();
    s.instrumentFiles.m_strAsciiFileName = "capture.stn";
    s.instrumentFiles.m_nAsciiComPort = 0;
    s.instrumentFiles.m_nAsciiCloseTimeout = 1;
    s.instrumentFiles.m_bAsciiDownloadOnly = 1;
    std::string offered;
    dialogs.answer = wxID_OK;
    dialogs.inspect = [&](wxDialog& d) {
        if (d.FindWindow(CAsciiDataDownloadDlg::kIdFileName)) {
            d.TransferDataToWindow();
            offered = static_cast<wxTextCtrl*>(d.FindWindow(CAsciiDataDownloadDlg::kIdFileName))
                          ->GetValue()
                          .utf8_string();
        }
    };
    Command(cmd::kImportAscii);
    EXPECT_EQ(offered, (data / "capture.stn").string());
    EXPECT_EQ(test::TempDir::Read(data / "capture.stn"), "1 2 3\r\n");
    EXPECT_TRUE(messages.texts().empty()) << messages.last();

    dialogs.answer = wxID_CANCEL;
    dialogs.inspect = [&](wxDialog& d) {
        if (auto* setup = dynamic_cast<CDownloadSetup410*>(&d))
            offered = static_cast<wxTextCtrl*>(setup->FindWindow(CDownloadSetup410::kIdPath))
                          ->GetValue()
                          .utf8_string();
    };
    Command(cmd::kImportT410);
    EXPECT_EQ(offered, (data / "dataset.stn").string());
}

// Station lines of the instrument as a file: the title line it prints first, then days 10.
std::string T410File(int stations) {
    std::string text = "T-410 OUTPUT\r\n";
    for (int i = 1; i <= stations; ++i)
        text += test::T410StationLine(2, 10, 90000 + i, i, 47000 + i) + "\r\n";
    return text;
}

TEST_F(TextDownloadMenu, OpeningAT410FileAsksItsSurveyAndYear) {
    AppInstrumentFileSettings().g_i410SurveyType = 2;  // base station, the last choice
    int offeredKind = -1, offeredYear = 0;
    dialogs.inspect = [&](wxDialog& d) {
        if (auto* ask = dynamic_cast<C410InfoAsk*>(&d)) {
            offeredKind = ask->m_nSurveyType;
            offeredYear = ask->m_nYear;
        }
    };
    const fs::path file = dir.Write("base.stn", T410File(6));
    CTarvex96Doc* doc = Open(file.string());
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(offeredKind, 2);
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    EXPECT_EQ(offeredYear, local.tm_year + 1900);  // the year the file was written
    EXPECT_EQ(doc->GetDocKind(), kDocBaseStation);
    EXPECT_EQ(doc->m_pReadingArray->GetLastIndex(), 5);
}

// A dump whose day numbers are zero, as the instrument writes it before its date is set.
std::string ZeroDayFile() {
    std::string text = "T-410 OUTPUT\r\n";
    for (int i = 1; i <= 6; ++i)
        text += test::T410StationLine(2, 0, 90000 + i, i, 47000 + i) + "\r\n";
    return text;
}

TEST_F(TextDownloadMenu, DumpWithZeroDaysIsNotTakenWithoutADate) {
    const fs::path file = dir.Write("zero.stn", ZeroDayFile());
    EXPECT_EQ(OpenT410AsciiFile(file.string()).kind, OpenResult::Kind::NotMine);
    EXPECT_EQ(dialogs.titles, std::vector<std::string>{"Warinig! 410 date set to zero!"});
}

// The same in the instrument's short form: day, time and reading only.
std::string ZeroDayShortFormFile() {
    std::string text = "T-410 OUTPUT\r\n";
    for (int i = 1; i <= 6; ++i) {
        char line[24];
        std::snprintf(line, sizeof line, "000 %06d %06d\r\n", 90000 + i, 47000 + i);
        text += line;
    }
    return text;
}

TEST_F(TextDownloadMenu, DumpWithZeroDaysTakesThePickedDateInEitherForm) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    for (const Case& c :
         {Case{"long form", ZeroDayFile()}, Case{"short form", ZeroDayShortFormFile()}}) {
        dialogs.titles.clear();
        const fs::path file = dir.Write(std::string("zero-") + c.name + ".stn", c.bytes);
        AppInstrumentFileSettings().g_i410SurveyType = 2;  // base station: readings only
        dialogs.answer = wxID_OK;                          // today
        CTarvex96Doc* doc = Open(file.string());
        ASSERT_NE(doc, nullptr) << c.name;
        EXPECT_EQ(dialogs.titles, (std::vector<std::string>{"Warinig! 410 date set to zero!",
                                                            "410 Survey Information "}))
            << c.name;
        const wxDateTime today = wxDateTime::Today();
        const double expected =
            TimeCodeFromHhmmss(90006, today.GetDayOfYear(), today.GetYear() - 1900, 94);
        // Leap years by fours agree with the calendar until 2100.
        EXPECT_DOUBLE_EQ(doc->m_pReadingArray->GetTime(0), expected) << c.name;
        EXPECT_EQ(doc->m_pReadingArray->GetLastIndex(), 5) << c.name;
    }
}

}  // namespace
}  // namespace tarvex
