// The T-430/431 serial commands driven through the main window's menu against a simulated
// console on a pseudo-terminal.
#include "instruments/ui/t430_commands.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include "app/ui/doc_manager.h"
#include "app/ui/file_commands.h"
#include "app/ui/main_frame.h"
#include "gui/command_ids.h"
#include "instruments/download_commands.h"
#include "instruments/serial/download_run_state.h"
#include "instruments/ui/download_setup_t430_dlg.h"
#include "instruments/ui/select_download_dlg.h"
#include "instruments/ui/sermove_dlg.h"
#include "instruments/ui/set_t430_notes_dlg.h"
#include "model/ui/program_wait_window.h"
#include "settings/instrument_file_settings.h"
#include "settings/settings.h"
#include "settings/shell_settings.h"
#include "support/program_wait_stand_in.h"
#include "support/scripted_messages.h"
#include "support/serial/made_up_serial_ports.h"
#include "support/serial/serial_ports_env.h"
#include "support/serial/served_dump.h"
#include "support/serial/t430_sim.h"
#include "support/stub_program.h"
#include "support/temp_dir.h"
#include "support/ui/control_events.h"
#include "support/ui/flush_windows.h"
#include "support/ui/when_shown.h"

namespace tarvex {
namespace {

using test::WhenShown;

using test::Press;

using test::ServedExampleDump;

// Runs the commands in a real main window. Settings, download state and command slots belong to
// the whole program, so they are reset around each test; otherwise one test's port or paths would
// show up in the next.
class T430Menu : public ::testing::Test {
protected:
    T430Menu() {
        ResetSettings();
        ResetDownloadState();
        frame = new CMainFrame(&manager, "Tarvex");
        wxTheApp->SetTopWindow(frame);
        // In place of opening a downloaded file this only notes its path, so a test can tell from
        // the list whether the program went on to open anything.
        InstallT430Commands(*frame, [this](const std::string& path) { opened.push_back(path); });
    }
    ~T430Menu() override {
        // The slots are emptied while the window still exists, so that no command left in them can
        // outlive it.
        DownloadCommands() = DownloadCommandSlots{};
        wxTheApp->SetTopWindow(nullptr);
        // wxWidgets puts off deleting a top-level window, so the flush finishes it here. The
        // manager is a member and goes only after this body, so the window never outlives the
        // manager it was given.
        test::DestroyAndFlush(frame);
        ResetSettings();
        ResetDownloadState();
    }
    // Nobody greys the item out (an item without an update handler stays as built).
    bool Enabled(int id) {
        wxUpdateUIEvent e(id);
        frame->ProcessWindowEvent(e);
        // GetSetEnabled tells whether a handler set the state at all; GetEnabled means something
        // only if one did.
        return !e.GetSetEnabled() || e.GetEnabled();
    }
    // Handled at once, not queued: the call returns after the dialogs it opens have closed.
    // Whatever is to act on such a dialog must be set up with WhenShown beforehand.
    void Command(int id) {
        wxCommandEvent e(wxEVT_MENU, id);
        frame->ProcessWindowEvent(e);
    }

    CTarvex96DocManager manager;
    CMainFrame* frame = nullptr;
    std::vector<std::string> opened;
    test::ScriptedMessages messages;  // "Setup T-430/431 For Download" is answered OK
};

TEST_F(T430Menu, ImportT430DataDownloadsTwoDataSetsFromTheConsole) {
    const std::string dump1 = ServedExampleDump("three-readings"),
                      dump2 = ServedExampleDump("sample-v2");
    // The simulated console holds data sets 1 and 2, each with a different dump, so swapped files
    // would be noticed.
    test::T430Sim sim({0, {{1, dump1}, {2, dump2}}});
    // The simulator's end of the pseudo-terminal is the one port the program is given.
    test::SerialPortsEnv ports(sim.slavePath());
    test::TempDir dir;
    const std::string path1 = (dir / "dataset1.bin").string(),
                      path2 = (dir / "dataset2.bin").string();

    ASSERT_TRUE(Enabled(cmd::kImportT430));
    bool shown = false;
    WhenShown<CDownloadSetupT430>([&](CDownloadSetupT430& d) {
        shown = true;
        for (int i = 0; i < 5; ++i) {
            auto* check = static_cast<wxCheckBox*>(d.FindWindow(CDownloadSetupT430::kCheckIds[i]));
            check->SetValue(i < 2);
            // Setting a box from code sends no event, so each toggle is passed on by hand. Boxes 0
            // and 1 stand for data sets 1 and 2; the other three are cleared whatever they showed
            // at first.
            d.ToggleDataSet(i);
        }
        static_cast<wxTextCtrl*>(d.FindWindow(CDownloadSetupT430::kEditIds[0]))->ChangeValue(path1);
        static_cast<wxTextCtrl*>(d.FindWindow(CDownloadSetupT430::kEditIds[1]))->ChangeValue(path2);
        static_cast<wxCheckBox*>(d.FindWindow(CDownloadSetupT430::kIdDownloadOnly))->SetValue(true);
        Press(d, CDownloadSetupT430::kIdDownloadNow);
    });
    Command(cmd::kImportT430);

    // Checked first: had the dialog never come up, the files below would be missing for that
    // reason alone.
    ASSERT_TRUE(shown);
    EXPECT_EQ(test::TempDir::Read(path1), dump1);
    EXPECT_EQ(test::TempDir::Read(path2), dump2);
    EXPECT_TRUE(opened.empty());  // "Download only, decompress later"
    EXPECT_NE(LastDownloadProgressTexts().find(CSermoveDlg::kConnected), std::string::npos);
    // The main window must be usable again once the transfer is over.
    EXPECT_TRUE(frame->IsEnabled());
    EXPECT_EQ(messages.requests().at(0).caption, "Setup T-430/431 For Download");
    EXPECT_EQ(DownloadState().g_astrDataSetPaths[0], path1);
}

// With the outside transfer tool chosen, the program keeps handling events while the tool
// runs: its wait window shows, and its Cancel ends the tool; the older data set file stays and
// what came is kept beside it.
TEST_F(T430Menu, ImportT430DataWithTheExternalToolWaitsInAWindowWhoseCancelEndsTheTool) {
    test::TempDir dir;
    const std::filesystem::path pid = dir / "pid";
    // A script named sermove is put on the path in place of the real tool. It writes the four
    // letters PART to its second argument and then sleeps, so it is still running when Cancel is
    // pressed; the "4 bytes" in the later message are these letters.
    test::StubProgramOnPath stub(
        dir / "bin", "sermove",
        test::SleepingToolScript(pid, "Block: 1", "printf 'PART' > \"$2\""));
    AppShellSettings().m_bUseSermoveTool = 1;
    // The maker of the wait window is shared by the program and the fixture does not reset it, so
    // the test takes it out again at its end.
    InstallProgramWaitWindow();
    const std::string path1 = dir.Write("dataset1.bin", "older data set").string();
    // The answers are used in the order the questions come, so these two lines must not change
    // places.
    messages.Answer(MsgAnswer::Ok);   // "Setup T-430/431 For Download"
    messages.Answer(MsgAnswer::Yes);  // "This file already exists ... Replace existing file?"
    // Looks for the wait window from a timer, which fires only while the event loop runs,
    // that is while the program waits without blocking; Cancel is pressed once the tool is
    // under way.
    bool cancelled = false, frameDisabled = false;
    wxTimer look;
    look.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* wait = dynamic_cast<wxDialog*>(window);
                !cancelled && wait && wait->IsShown() &&
                wait->GetTitle() == "Downloading T430 survey" && test::StandInStillRuns(pid)) {
                // Read before Cancel is pressed, because the window is enabled again by the time
                // the command returns.
                frameDisabled = !frame->IsEnabled();
                // The flag is set and the timer stopped before the press, so a tick that comes
                // while the press is being handled cannot press Cancel a second time.
                cancelled = true;
                look.Stop();
                Press(*wait, wxID_CANCEL);
                return;
            }
    });
    WhenShown<CDownloadSetupT430>([&](CDownloadSetupT430& d) {
        for (int i = 0; i < 5; ++i) {
            static_cast<wxCheckBox*>(d.FindWindow(CDownloadSetupT430::kCheckIds[i]))
                ->SetValue(i == 0);
            d.ToggleDataSet(i);
        }
        static_cast<wxTextCtrl*>(d.FindWindow(CDownloadSetupT430::kEditIds[0]))->ChangeValue(path1);
        Press(d, CDownloadSetupT430::kIdDownloadNow);
        // The search starts only after the download has been asked for, and looks again every 20
        // milliseconds until it finds the window with the tool running.
        look.Start(20);
    });
    Command(cmd::kImportT430);

    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(frameDisabled);
    EXPECT_FALSE(test::StandInStillRuns(pid));
    // Replacing was agreed to, yet the old file stays because the transfer did not finish. The
    // part received goes beside it, with "-cut-short" put before the ending: dataset1.bin gives
    // dataset1-cut-short.bin.
    EXPECT_EQ(test::TempDir::Read(path1), "older data set");
    EXPECT_EQ(test::TempDir::Read(dir / "dataset1-cut-short.bin"), "PART");
    EXPECT_TRUE(messages.Saw("Are you sure you want to Cancel?"));
    EXPECT_TRUE(messages.Saw("The transfer was cut short: it ended after 4 bytes."));
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(frame->IsEnabled());
    SetProgramWaitWindowMaker({});
}

TEST_F(T430Menu, ImportT430DataOffersThePortChosenLastTimeWhereverItIsListed) {
    test::MadeUpSerialPorts ports({0, 2, 3});  // COM1, COM3 and COM4: the list has a gap
    test::TempDir dir;
    std::vector<std::string> offered;
    // The first run only leaves a choice behind; the second shows whether it is offered again.
    for (int run = 0; run < 2; ++run) {
        WhenShown<CDownloadSetupT430>([&](CDownloadSetupT430& d) {
            auto* port = static_cast<wxChoice*>(d.FindWindow(CDownloadSetupT430::kIdPort));
            // Noted before the selection is changed, so it is the dialog's own offer and not the
            // test's choice.
            offered.push_back(port->GetStringSelection().utf8_string());
            // The third of three entries is COM4, whose port index is 3: list position and port
            // index differ here because COM2 is missing.
            port->SetSelection(2);
            for (int i = 0; i < 5; ++i) {
                static_cast<wxCheckBox*>(d.FindWindow(CDownloadSetupT430::kCheckIds[i]))
                    ->SetValue(i == 0);
                d.ToggleDataSet(i);
            }
            static_cast<wxTextCtrl*>(d.FindWindow(CDownloadSetupT430::kEditIds[0]))
                ->ChangeValue((dir / "dataset1.bin").string());
            Press(d, CDownloadSetupT430::kIdDownloadNow);
        });
        Command(cmd::kImportT430);
    }
    ASSERT_EQ(offered.size(), 2u);
    // rfind with start 0 only matches at the beginning, so this tests how the text starts and
    // leaves the device after the bracket open.
    EXPECT_EQ(offered[1].rfind("COM4 (", 0), 0u) << offered[1];
    // The setting keeps the port index 3, not the list position 2. Taken as a port index, 2 would
    // mean COM3 on the next run.
    EXPECT_EQ(AppInstrumentFileSettings().g_iComPort, 3);
    EXPECT_TRUE(opened.empty());
}

TEST_F(T430Menu, FileNewOffersTheT430DownloadFirst) {
    // Stops the download at its first question, so the test needs neither a port nor a console.
    messages.Answer(MsgAnswer::Cancel);  // at "Setup T-430/431 For Download"
    bool offered = false;
    WhenShown<CSelectDownloadDlg>([&](CSelectDownloadDlg& d) {
        // Selection 0 is the T-430 entry. Reading it before OK is pressed shows that it was
        // offered without any click.
        offered = d.FindWindow(CSelectDownloadDlg::kIdT430)->IsEnabled() && d.m_nSelection == 0;
        Press(d, wxID_OK);
    });
    RunFileNewCommand(frame);
    EXPECT_TRUE(offered);
    // A single message with this caption shows that OK in the selection dialog led to the T-430
    // download and that the Cancel ended it there.
    ASSERT_EQ(messages.requests().size(), 1u);
    EXPECT_EQ(messages.requests()[0].caption, "Setup T-430/431 For Download");
}

TEST_F(T430Menu, FieldNotesAreSentFromTheirDialog) {
    test::T430Sim sim({});
    test::SerialPortsEnv ports(sim.slavePath());
    ASSERT_TRUE(Enabled(cmd::kFieldNotes));
    WhenShown<CSetT430NotesDlg>([](CSetT430NotesDlg& d) {
        static_cast<wxTextCtrl*>(d.FindWindow(CSetT430NotesDlg::kNoteIds[0]))->ChangeValue("GATE");
        static_cast<wxTextCtrl*>(d.FindWindow(CSetT430NotesDlg::kNoteIds[2]))->ChangeValue("ROCK");
        Press(d, CSetT430NotesDlg::kIdSend);
        // Sending leaves the dialog open, so it is ended here; otherwise Command would not return.
        d.EndModal(wxID_OK);
    });
    Command(cmd::kFieldNotes);
    // Notes are numbered from one with two digits, so fields 0 and 2 go out as 01 and 03. The
    // empty field between them is not sent and its number is not reused. T430END closes the list.
    EXPECT_EQ(sim.Received(), "T430CMD,01,GATE\n\rT430CMD,03,ROCK\n\rT430END\n\r");
    ASSERT_FALSE(messages.texts().empty());
    EXPECT_EQ(messages.texts()[0].rfind("Please connect T-430 console to the PC", 0), 0u);
}

// The port list keeps its twenty numbered names and shows the device of each port the machine
// has beside its name.
TEST_F(T430Menu, FieldNotesListEachPortWithItsDevice) {
    // Indexes count from zero, so the machine has COM1 and COM3 but no COM2.
    test::MadeUpSerialPorts machine({0, 2});
    std::vector<std::string> listed;
    WhenShown<CSetT430NotesDlg>([&](CSetT430NotesDlg& d) {
        auto* ports = static_cast<wxChoice*>(d.FindWindow(CSetT430NotesDlg::kIdPort));
        for (unsigned i = 0; i < ports->GetCount(); ++i)
            listed.push_back(ports->GetString(i).utf8_string());
        d.EndModal(wxID_OK);
    });
    Command(cmd::kFieldNotes);
    // Must stop the test on failure, because entries up to index 19 are read below.
    ASSERT_EQ(listed.size(), 20u);
    auto endsWith = [](const std::string& text, const std::string& end) {
        // The length is compared first: the sizes are unsigned, so subtracting a longer ending
        // would wrap round to a huge position.
        return text.size() >= end.size() &&
               text.compare(text.size() - end.size(), end.size(), end) == 0;
    };
    EXPECT_EQ(listed[0].rfind("COM1 (", 0), 0u) << listed[0];
    EXPECT_TRUE(endsWith(listed[0], "/ttyS0)")) << listed[0];
    // Compared whole: a port the machine lacks shows its bare name with no bracket after it.
    EXPECT_EQ(listed[1], "COM2");
    EXPECT_EQ(listed[2].rfind("COM3 (", 0), 0u) << listed[2];
    EXPECT_TRUE(endsWith(listed[2], "/ttyS2)")) << listed[2];
    EXPECT_EQ(listed[19], "COM20");
}

TEST_F(T430Menu, FieldNotesSavedAndLoadedInTheirDialogKeepALongNoteWhole) {
    test::TempDir dir;
    const std::string path = (dir / "notes.txt").string();
    // Long enough to show a note cut off on its way to the file or back.
    const std::string longNote(500, 'L');
    std::string first, second;
    WhenShown<CSetT430NotesDlg>([&](CSetT430NotesDlg& d) {
        static_cast<wxTextCtrl*>(d.FindWindow(CSetT430NotesDlg::kNoteIds[0]))
            ->ChangeValue(longNote);
        static_cast<wxTextCtrl*>(d.FindWindow(CSetT430NotesDlg::kNoteIds[1]))
            ->ChangeValue("SECOND");
        EXPECT_TRUE(d.SaveTo(path));
        // The fields are emptied between saving and loading, so the text found afterwards can only
        // have come from the file.
        for (int id : CSetT430NotesDlg::kNoteIds)
            static_cast<wxTextCtrl*>(d.FindWindow(id))->ChangeValue("");
        EXPECT_TRUE(d.LoadFrom(path));
        // Copied out while the dialog is still open, since its controls are not to be relied on
        // once the command has returned.
        first = static_cast<wxTextCtrl*>(d.FindWindow(CSetT430NotesDlg::kNoteIds[0]))
                    ->GetValue()
                    .utf8_string();
        second = static_cast<wxTextCtrl*>(d.FindWindow(CSetT430NotesDlg::kNoteIds[1]))
                     ->GetValue()
                     .utf8_string();
        d.EndModal(wxID_OK);
    });
    Command(cmd::kFieldNotes);
    EXPECT_EQ(first, longNote);
    EXPECT_EQ(second, "SECOND");
}

TEST_F(T430Menu, FieldNotesStopAtTheQuestion) {
    // Cancels the question that comes before the notes dialog, so the dialog must never be built
    // up to the point of showing.
    messages.Answer(MsgAnswer::Cancel);
    bool shown = false;
    WhenShown<CSetT430NotesDlg>(
        [&](CSetT430NotesDlg& d) {
            shown = true;
            // Only reached if the dialog does appear; ending it then lets the test fail instead of
            // hanging.
            d.EndModal(wxID_OK);
        },
        20);
    Command(cmd::kFieldNotes);
    // Lets events still waiting be handled before the check, so a dialog that came up late would
    // be noticed too.
    for (int i = 0; i < 30; ++i) wxYield();
    EXPECT_FALSE(shown);
}

}  // namespace
}  // namespace tarvex
