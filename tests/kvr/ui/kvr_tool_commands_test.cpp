// KVR Tools > Legacy tools as a user runs them: the stand-in tools on PATH, the parameter
// dialog answered in its own modal loop, and what comes back into the open database.
#include "kvr/ui/kvr_tool_commands.h"

#include <signal.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/modalhook.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "gui/command_ids.h"
#include "kvr/tools/kvr_tool_runner.h"
#include "kvr/ui/export_kvr_dlg.h"
#include "kvr/ui/kvr_commands.h"
#include "kvr/ui/kvr_common_dlg.h"
#include "kvr/ui/kvr_error_dlg.h"
#include "kvr/ui/kvr_file_chooser.h"
#include "kvr/ui/kvr_tool_wait_dlg.h"
#include "kvr/ui/kvr_vintar_dlg.h"
#include "model/containers/reading_array.h"
#include "model/view_state/plot_state.h"
#include "support/kvr_file_builder.h"
#include "support/kvr_tool_standins.h"
#include "support/scoped_env.h"
#include "support/ui/kvr_window_fixture.h"
#include "support/ui/menu_choice.h"
#include "support/ui/when_shown.h"
#include "views/plots/ui/reading_view.h"

namespace tarvex {
namespace {

using kvr::DataRecord;
using test::KvrFileBuilder;
using test::WhenShown;

// Two lines of three records with both magnetometers read; the line numbers as given.
std::string Database(int first = 9, int second = 10) {
    KvrFileBuilder builder;
    for (int line : {first, second}) {
        std::vector<DataRecord> records;
        for (int i = 1; i <= 3; ++i) {
            const float f = static_cast<float>(10 * line + i);
            DataRecord r =
                KvrFileBuilder::Record(f, 500000 + f, 4500000 + 10 * line, 100000 + 100 * line + i);
            r[kvr::kSlaveMag] = 50000 + f;
            r[kvr::kMasterMag] = 50100 + 2 * f;
            records.push_back(r);
        }
        builder.Line(line, records);
    }
    return builder.Bytes();
}

// The event goes to the window that holds the button, and its handler has run by the time this
// returns. A button that ends a modal dialog therefore leaves IsModal false straight after the
// click.
void Click(wxWindow& window, int id) {
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(window.FindWindow(id));
    window.ProcessWindowEvent(click);
}

// Answers the error dialog as it is about to show (a watcher queued for it would keep the
// parameter dialog's loop from ending): notes its lines, may ask for the listing first.
class ErrorDialogAnswer : public wxModalDialogHook {
public:
    // Registered from construction to destruction, so the object has to be alive while the menu
    // command runs. Dialogs of other kinds pass through untouched.
    ErrorDialogAnswer(int answer, bool viewListing) : m_answer(answer), m_viewListing(viewListing) {
        Register();
    }
    ~ErrorDialogAnswer() override { Unregister(); }
    std::vector<std::string> listed;

protected:
    // wxWidgets calls this from ShowModal before the dialog appears. wxID_NONE lets it be shown as
    // usual; another value becomes the result of ShowModal and the dialog does not appear at all.
    int Enter(wxDialog* dialog) override {
        auto* errors = dynamic_cast<CKVRErrorDlg*>(dialog);
        if (!errors) return wxID_NONE;
        for (unsigned i = 0; i < errors->Messages()->GetCount(); ++i)
            listed.push_back(errors->Messages()->GetString(i).utf8_string());
        // The listing is asked for while the dialog object still exists and before the answer is
        // given, as a user would press the two buttons.
        if (m_viewListing) Click(*errors, CKVRErrorDlg::kIdViewListing);
        return m_answer;
    }
    void Exit(wxDialog*) override {}

private:
    int m_answer;
    bool m_viewListing;
};

// Looks at the wait window as it is about to show and acts from inside its own loop: notes
// that the loop runs the program's events, then calls `whileWaiting` (when given) and may
// press Cancel (once `cancelWhenThere` exists, when one is given: the tool is at work by then).
class WaitWindowWatch : public wxModalDialogHook {
public:
    // Without a path Cancel is pressed as soon as the wait window's loop runs; with one, it is
    // held back until that file appears.
    explicit WaitWindowWatch(bool cancel, std::filesystem::path cancelWhenThere = {})
        : m_cancel(cancel), m_cancelWhenThere(std::move(cancelWhenThere)) {
        Register();
    }
    ~WaitWindowWatch() override { Unregister(); }
    bool shown = false;
    bool eventsRan = false;
    std::function<void()> whileWaiting;

protected:
    int Enter(wxDialog* dialog) override {
        auto* wait = dynamic_cast<CKvrToolWaitDlg*>(dialog);
        if (!wait) return wxID_NONE;
        shown = true;
        // The call is queued, so it runs only when a loop handles the program's events. If the
        // wait window handled none, eventsRan would stay false. The lambda uses this object, which
        // must outlive the wait.
        wait->CallAfter([this, wait] {
            eventsRan = wait->IsModal();
            if (eventsRan && whileWaiting) whileWaiting();
            if (!m_cancel) return;
            // Waits up to 1000 times 10 ms, ten seconds, and then presses Cancel even if the file
            // has not appeared. The window's loop stands still meanwhile, because this runs inside
            // it.
            for (int i = 0; i < 1000 && !m_cancelWhenThere.empty() &&
                            !std::filesystem::exists(m_cancelWhenThere);
                 ++i)
                wxMilliSleep(10);
            Click(*wait, wxID_CANCEL);
        });
        // The wait window itself is shown for real; only the error dialog is answered without
        // appearing.
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    bool m_cancel;
    std::filesystem::path m_cancelWhenThere;
};

// Drives the commands through the program's own menu with the outside world replaced: queued paths
// answer the file chooser and the listing viewer only notes what it was given. A test sets the
// environment, queues its files and the action on the parameter dialog, then chooses the menu
// item, which returns when the whole run is over.
class KvrToolCommands : public test::KvrWindowFixture {
protected:
    // The folder is noted before anything else, so the destructor can return to it whatever a test
    // did.
    KvrToolCommands() : m_cwd(std::filesystem::current_path()) {
        InstallKvrCommands(*frame, manager, frame->KvrRun());
        frame->RebuildMenuBar();
        // Five seconds for a tool, unless a test sets a budget of its own.
        kvr::KvrToolWaitClock().budgetMs = 5000;
        // Each request is recorded, even when there is no answer for it. An empty queue acts as a
        // chooser the user cancelled, so a test has to queue its path before choosing the menu
        // item.
        KvrFileChooserHook() = [this](wxWindow*, const KvrFileChoice& choice, std::string& path) {
            choices.push_back(choice);
            if (files.empty()) return false;
            path = files.front();
            files.pop_front();
            return true;
        };
        KvrListingViewerHook() = [this](const std::string& path) {
            listings.push_back(path);
            return true;
        };
    }
    ~KvrToolCommands() override {
        // Both hooks hold a pointer to this fixture and are reached through global accessors, so
        // they have to be cleared before the fixture is gone. The wait clock is global too and
        // goes back to its defaults for the next test.
        KvrFileChooserHook() = nullptr;
        KvrListingViewerHook() = nullptr;
        kvr::KvrToolWaitClock() = {};
        std::filesystem::current_path(m_cwd);
    }

    CTarvex96Doc* OpenDatabase(const std::string& name = "survey.kvr") {
        CTarvex96Doc* doc = OpenByKvrFilter(dir.Write(name, Database()).string());
        if (doc) manager.ActivateView(doc->GetFirstView(), true);
        return doc;
    }

    // The channel's values over every reading of the document.
    static std::vector<double> Channel(CTarvex96Doc& doc, int channel) {
        std::vector<double> values;
        for (int r = 0; r <= doc.m_pReadingArray->GetLastIndex(); ++r)
            values.push_back(doc.m_pReadingArray->GetValue(r, channel));
        return values;
    }

    // Null means that no profile window was opened, which several tests expect.
    static CReadingView* ProfileOf(CTarvex96Doc& doc) {
        for (wxView* view : doc.GetViewsVector())
            if (auto* profile = dynamic_cast<CReadingView*>(view)) return profile;
        return nullptr;
    }

    // Run pressed in the parameter dialog, after `prepare` set it up.
    void RunWhenShown(std::function<void(CKVRCommonDlg&)> prepare = nullptr) {
        // Has to be called before the menu item is chosen, because that call blocks in the
        // dialog's own loop. The lambda outlives this function, so it keeps its own copy of the
        // preparation.
        WhenShown<CKVRCommonDlg>([prepare](CKVRCommonDlg& dialog) {
            if (prepare) prepare(dialog);
            Click(dialog, CKVRCommonDlg::kIdRun);
            if (dialog.IsModal())
                dialog.EndModal(wxID_CANCEL);  // a refused run ends the test's loop
        });
    }

    // Paths for the file chooser, taken from the front, one for each request.
    std::deque<std::string> files;
    std::vector<KvrFileChoice> choices;
    std::vector<std::string> listings;

private:
    std::filesystem::path m_cwd;
};

TEST_F(KvrToolCommands, ReconstructWritesItsFilesReloadsTheMapAndOpensTheProfile) {
    test::KvrToolStandIns tools(dir / "bin");
    test::ScopedEnv mode("KVR_STANDIN_MODE", "success");
    CTarvex96Doc* doc = OpenDatabase();
    ASSERT_NE(doc, nullptr);
    const std::string parameters = (dir / "field.rcn").string();
    files = {parameters};
    RunWhenShown();
    test::ChooseMenuItem(*frame, cmd::kKvrReconstructField, "Reconstruct Magnetic Field");

    ASSERT_EQ(choices.size(), 1u);
    EXPECT_EQ(choices[0].filter, "KVR SOLBRY Parameter Files (*.rcn)|*.rcn||");
    // The tool's pointer file holds one line, the path of the parameter file.
    EXPECT_EQ(test::TempDir::Read(dir / "SOLBRY.PAR"), parameters + "\r\n");
    const std::string text = test::TempDir::Read(parameters);
    std::vector<std::string> lines;
    // Splits at each CR LF and steps over both characters. Text after the last line ending would
    // not be collected.
    for (std::size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(text.substr(at, end - at));
    // The checks below index up to the fourth line, so a shorter file has to stop the test here.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], (dir / "survey.kvr").string());
    EXPECT_EQ(lines[2], "ALL");
    // Field numbers count from 1 and begin with the slave and the master, 9 and 10.
    EXPECT_EQ(lines[3], "9,10,12,13");

    // The tool's reconstructed field (master - slave) is in the document now.
    std::vector<double> expected;
    for (double v : Channel(*doc, kvr::kMasterMag)) expected.push_back(v);
    const std::vector<double> slave = Channel(*doc, kvr::kSlaveMag);
    // Master minus slave, worked out from the document's own channels: the first reading gives
    // 50282 - 50091 = 191.
    for (std::size_t i = 0; i < expected.size(); ++i) expected[i] -= slave[i];
    EXPECT_EQ(Channel(*doc, kvr::kReconstr), expected);
    // Guards the comparison above: two channels of zeros would be equal as well.
    EXPECT_NE(expected.front(), 0.0);

    CReadingView* profile = ProfileOf(*doc);
    ASSERT_NE(profile, nullptr) << messages.last();
    std::vector<std::string> shown;
    for (int c = 0; c < 16; ++c)
        if (profile->Core().IsPlotted(c)) shown.push_back(doc->m_aChannelNames[c]);
    EXPECT_EQ(shown, (std::vector<std::string>{"Master_Mag", "Reconstr."}));
    EXPECT_EQ(listings, std::vector<std::string>{(dir / "survey.lst").string()});
    // The run remembers its folder with a slash at the end, which path() does not have.
    EXPECT_EQ(frame->KvrRun().workingFolder, dir.path().string() + "/");
    EXPECT_TRUE(messages.texts().empty()) << messages.last();
    EXPECT_FALSE(wxIsBusy());
}

// A hand-edited parameter file that names fields the database does not have: those fields
// fall back to the tool's defaults, the user is told once, and the run gets only real fields.
TEST_F(KvrToolCommands, FieldNumbersOutsideTheDatabaseFallBackToTheToolsDefaults) {
    test::KvrToolStandIns tools(dir / "bin");
    test::ScopedEnv mode("KVR_STANDIN_MODE", "success");
    ASSERT_NE(OpenDatabase(), nullptr);
    // The last line names four fields: 99 is too high, -3 too low, and 16 and 1 are the two ends
    // of the allowed range. Only the first two may be replaced.
    const std::string parameters =
        dir.Write("field.rcn", (dir / "survey.kvr").string() + "\r\n" +
                                   (dir / "survey.lst").string() + "\r\nALL\r\n99,-3,16,1\r\n")
            .string();
    files = {parameters};
    RunWhenShown();
    test::ChooseMenuItem(*frame, cmd::kKvrReconstructField, "Reconstruct Magnetic Field");

    EXPECT_EQ(
        messages.texts(),
        (std::vector<std::string>{"The parameter file " + parameters +
                                  " names fields outside 1 to 16:\n"
                                  "SLAVE MAG: field 99, the default field 9 is used instead.\n"
                                  "MASTER MAG: field -3, the default field 10 is used instead."}));
    // Run writes the parameter file anew. 9 and 10 now stand where 99 and -3 were, and the two
    // valid numbers are unchanged.
    const std::string text = test::TempDir::Read(parameters);
    EXPECT_NE(text.find("\r\nALL\r\n9,10,16,1\r\n"), std::string::npos) << text;
}

// While the tool runs, the windows stay alive (the wait window's own loop runs the
// program's events) and the program's current folder is not the tool's. The tool runs
// until the program's events have run (a mark the watcher leaves from inside the wait
// window's loop), so the check holds however slow the machine; a program whose windows
// stayed dead would leave the tool waiting until it gives up, and the test fails.
TEST_F(KvrToolCommands, ASlowToolKeepsTheWindowsAliveAndTheProgramsFolder) {
    test::KvrToolStandIns tools(dir / "bin");
    const std::filesystem::path alive = dir / "windows-alive";
    test::ScopedEnv mode("KVR_STANDIN_MODE", "after:30000:" + alive.string());
    // Twelve times the fixture's budget, so that the program's own limit does not end the run on a
    // slow machine.
    kvr::KvrToolWaitClock().budgetMs = 60000;
    CTarvex96Doc* doc = OpenDatabase();
    ASSERT_NE(doc, nullptr);
    const std::filesystem::path before = std::filesystem::current_path();
    files = {(dir / "field.rcn").string()};
    RunWhenShown();
    WaitWindowWatch watch(false);
    // This file is the mark the tool waits for, so the run can succeed only if the wait window's
    // loop got to this call.
    watch.whileWaiting = [this] { dir.Write("windows-alive", ""); };
    test::ChooseMenuItem(*frame, cmd::kKvrReconstructField, "Reconstruct Magnetic Field");
    EXPECT_TRUE(watch.shown);
    EXPECT_TRUE(watch.eventsRan);
    EXPECT_EQ(std::filesystem::current_path(), before);
    EXPECT_NE(ProfileOf(*doc), nullptr) << messages.last();
    EXPECT_TRUE(messages.texts().empty()) << messages.last();
}

// Cancel ends the wait at once: nothing is read back, nothing is reported.
TEST_F(KvrToolCommands, CancelEndsTheWaitWithoutReadingAnythingBack) {
    test::KvrToolStandIns tools(dir / "bin");
    test::ScopedEnv mode("KVR_STANDIN_MODE", "none");
    CTarvex96Doc* doc = OpenDatabase();
    ASSERT_NE(doc, nullptr);
    // Taken before the run, to show afterwards that the channel is untouched.
    const std::vector<double> before = Channel(*doc, kvr::kReconstr);
    files = {(dir / "field.rcn").string()};
    RunWhenShown();
    // No file to wait for is given, so Cancel comes with the first events of the wait window.
    WaitWindowWatch cancel(true);
    test::ChooseMenuItem(*frame, cmd::kKvrReconstructField, "Reconstruct Magnetic Field");
    EXPECT_TRUE(cancel.shown);
    EXPECT_EQ(Channel(*doc, kvr::kReconstr), before);
    EXPECT_EQ(ProfileOf(*doc), nullptr);
    EXPECT_TRUE(listings.empty());
    EXPECT_TRUE(messages.texts().empty()) << messages.last();
}

// A file of the run typed as another of its files (the listing as the database itself,
// also by another spelling or through a link) is refused by Run before any question or
// file: the database stays and no tool starts.
TEST_F(KvrToolCommands, AnOutputNamedAsAnotherFileOfTheRunIsRefusedBeforeAnythingIsTouched) {
    test::KvrToolStandIns tools(dir / "bin");
    test::ScopedEnv mode("KVR_STANDIN_MODE", "success");
    ASSERT_NE(OpenDatabase(), nullptr);
    const std::string database = (dir / "survey.kvr").string();
    std::filesystem::create_directories(dir / "sub");
    // The target is relative to the folder of the link, so sub/link.lst leads to survey.kvr one
    // level up. Neither the name nor the extension shows it; only resolving the link does.
    std::filesystem::create_symlink("../survey.kvr", dir / "sub/link.lst");
    const std::string parameters = (dir / "run.par").string();
    const struct {
        const char* name;
        int command;
        const char* menu;
        std::string listing, coefficients;
        std::string shown, named;  // the two files the message names, in its order
    } cases[] = {
        {"listing is the database", cmd::kKvrReconstructField, "Reconstruct Magnetic Field",
         database, "", "the listing file " + database, "the KVR database " + database},
        {"another spelling", cmd::kKvrReconstructField, "Reconstruct Magnetic Field",
         (dir / "sub/../survey.kvr").string(), "",
         "the listing file " + (dir / "sub/../survey.kvr").string(),
         "the KVR database " + database},
        {"through a link", cmd::kKvrSensorLag, "Compute Sensor Lag",
         (dir / "sub/link.lst").string(), "", "the listing file " + (dir / "sub/link.lst").string(),
         "the KVR database " + database},
        {"coefficients are the database", cmd::kKvrHeadingCoefficients,
         "Compute Ship's Heading Coefficients", (dir / "ship.lst").string(), database,
         "the coefficient file " + database, "the KVR database " + database},
        {"coefficients are the listing", cmd::kKvrHeadingCoefficients,
         "Compute Ship's Heading Coefficients", (dir / "ship.lst").string(),
         (dir / "ship.lst").string(), "the coefficient file " + (dir / "ship.lst").string(),
         "the listing file " + (dir / "ship.lst").string()},
        {"listing is the parameter file", cmd::kKvrIntegrateGradient,
         "Integrate Grdient and Compute Derivative", parameters, "",
         "the parameter file " + parameters, "the listing file " + parameters},
        {"listing is the pointer file", cmd::kKvrRelocateSensors, "Relocate Sensors",
         (dir / "VINTAR.PAR").string(), "",
         "the tool's pointer file " + (dir / "VINTAR.PAR").string(),
         "the listing file " + (dir / "VINTAR.PAR").string()},
    };
    const std::string bytes = test::TempDir::Read(database);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.Clear();  // any question ("... exists - overwrite?") gets its default, Yes
        // Taken anew for each case. The list of names shows a file that was added or removed, and
        // the database's contents are compared separately because a changed file would keep its
        // name.
        const std::vector<std::string> entries = dir.Entries();
        files = {parameters};
        // The case is captured by reference. That holds because the dialog opens and closes within
        // the menu choice below, before the loop moves on.
        RunWhenShown([&c](CKVRCommonDlg& dialog) {
            static_cast<wxTextCtrl*>(dialog.FindWindow(CKVRCommonDlg::kIdListingPath))
                ->SetValue(c.listing);
            // Only the heading coefficient cases name a coefficient file; the others leave the
            // field as the dialog filled it.
            if (!c.coefficients.empty())
                static_cast<wxTextCtrl*>(dialog.FindWindow(CKVRCommonDlg::kIdCoefPath))
                    ->SetValue(c.coefficients);
        });
        test::ChooseMenuItem(*frame, c.command, c.menu);
        // The whole list is compared, so a question about overwriting asked before the refusal
        // would fail the test too.
        EXPECT_EQ(messages.texts(),
                  std::vector<std::string>{"Cannot run the KVR tool: " + c.shown + " is " +
                                           c.named + ".\nPlease choose another name."});
        EXPECT_EQ(test::TempDir::Read(database), bytes);
        EXPECT_EQ(dir.Entries(), entries) << "a file was written or removed";
    }
}

// A listing typed as another open document's file is refused by Run before the parameter file
// or the tool's pointer file is written.
TEST_F(KvrToolCommands, AListingThatIsAnOpenDocumentsFileIsRefusedBeforeAnyFileIsWritten) {
    test::KvrToolStandIns tools(dir / "bin");
    test::ScopedEnv mode("KVR_STANDIN_MODE", "success");
    // The order matters: survey.kvr is opened second and becomes the active document the command
    // works on, while other.kvr merely stays open.
    ASSERT_NE(OpenDatabase("other.kvr"), nullptr);
    ASSERT_NE(OpenDatabase(), nullptr);
    const std::string other = (dir / "other.kvr").string();
    const std::string bytes = test::TempDir::Read(other);
    const std::vector<std::string> entries = dir.Entries();
    files = {(dir / "run.lag").string()};
    RunWhenShown([&other](CKVRCommonDlg& dialog) {
        static_cast<wxTextCtrl*>(dialog.FindWindow(CKVRCommonDlg::kIdListingPath))->SetValue(other);
    });
    test::ChooseMenuItem(*frame, cmd::kKvrSensorLag, "Compute Sensor Lag");
    EXPECT_EQ(messages.texts(),
              std::vector<std::string>{"The output file " + other +
                                       " is the file of the open document " + other + "."});
    // The names alone would not show that the tool or the dialog had written into the other
    // database.
    EXPECT_EQ(test::TempDir::Read(other), bytes);
    EXPECT_EQ(dir.Entries(), entries) << "a file was written or removed";
}

// The old listing is replaced only by a run that succeeded. A tool that reports errors
// (and is not continued), leaves no message, runs out of time or is cancelled while it
// writes gives the old listing back, and a tool still running is ended first.
TEST_F(KvrToolCommands, OnlyASuccessfulRunReplacesTheOldListing) {
    test::KvrToolStandIns tools(dir / "bin");
    ASSERT_NE(OpenDatabase(), nullptr);
    const std::string listing = (dir / "survey.lst").string();
    // Each row is one way for a run to end. The 300 ms budget makes the wait give up on a tool
    // that is still stalling, and the cancelled row keeps the normal budget so that it is Cancel
    // that ends the wait.
    const struct {
        const char* name;
        const char* mode;
        bool cancel;
        int budgetMs;
        bool replaced;
    } cases[] = {
        {"errors, not continued", "error", false, 5000, false},
        {"no message", "empty", false, 5000, false},
        {"cancelled while writing", "stall:30000", true, 5000, false},
        {"out of time while writing", "stall:30000", false, 300, false},
        {"success", "success", false, 5000, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScopedEnv mode("KVR_STANDIN_MODE", c.mode);
        kvr::KvrToolWaitClock().budgetMs = c.budgetMs;
        // The old listing is put back for each case, because the check afterwards depends on its
        // exact text.
        dir.Write("survey.lst", "the user's old listing");
        // A mark left by the previous case would let Cancel come before this case's tool is at
        // work, and its process number would belong to the wrong process.
        std::filesystem::remove(dir / "SOLBRY.RUNNING");
        messages.Clear();  // "... survey.lst exists - overwrite?" gets its default, Yes
        files = {(dir / "field.rcn").string()};
        RunWhenShown();
        // Stops at the error dialog where one appears; in cases without it the hook has nothing to
        // answer.
        ErrorDialogAnswer stop(wxID_CANCEL, false);
        // The path counts only in the case that cancels: there Cancel is held back until the tool
        // has left its mark.
        WaitWindowWatch watch(c.cancel, dir / "SOLBRY.RUNNING");
        test::ChooseMenuItem(*frame, cmd::kKvrReconstructField, "Reconstruct Magnetic Field");

        EXPECT_EQ(test::TempDir::Read(listing),
                  c.replaced ? "Listing of SOLBRY\r\n" : "the user's old listing");
        // However the run ended, no file with this mark in its name may remain beside the
        // database.
        for (const std::string& entry : dir.Entries())
            EXPECT_EQ(entry.find(".tarvex-kept"), std::string::npos) << entry;
        if (std::filesystem::exists(dir / "SOLBRY.RUNNING")) {
            // The mark holds the tool's process number. Signal 0 sends nothing and only asks
            // whether the process exists. An ended child that nobody has waited for still exists,
            // so the program must have collected it too. The test for a positive number is needed
            // because atoi gives 0 for text without a number, and kill would take 0 as the test's
            // own process group.
            const pid_t tool = std::atoi(test::TempDir::Read(dir / "SOLBRY.RUNNING").c_str());
            EXPECT_TRUE(tool > 0 && ::kill(tool, 0) != 0) << "the tool is still running";
        }
    }
}

TEST_F(KvrToolCommands, ErrorMessagesAreListedAndStopLeavesTheDocumentAlone) {
    test::KvrToolStandIns tools(dir / "bin");
    test::ScopedEnv mode("KVR_STANDIN_MODE", "error");
    CTarvex96Doc* doc = OpenDatabase();
    ASSERT_NE(doc, nullptr);
    const std::vector<double> before = Channel(*doc, kvr::kIntegral);
    files = {(dir / "gradient.int").string()};
    RunWhenShown();
    // Asks for the listing first and then stops, so both buttons of the dialog are covered in one
    // run.
    ErrorDialogAnswer stop(wxID_CANCEL, true);
    test::ChooseMenuItem(*frame, cmd::kKvrIntegrateGradient,
                         "Integrate Grdient and Compute Derivative");

    // The messages are shown one to a row and in order.
    EXPECT_EQ(stop.listed, (std::vector<std::string>{"Line 5: heading channel holds no values",
                                                     "No line was processed"}));
    // A stopped run reads nothing back into the document and opens no profile.
    EXPECT_EQ(Channel(*doc, kvr::kIntegral), before);
    EXPECT_EQ(ProfileOf(*doc), nullptr);
    EXPECT_EQ(listings.size(), 1u);  // only the one asked for from the dialog
}

TEST_F(KvrToolCommands, ContinueAfterTheToolsMessagesGoesOnAsAfterSuccess) {
    test::KvrToolStandIns tools(dir / "bin");
    test::ScopedEnv mode("KVR_STANDIN_MODE", "error");
    CTarvex96Doc* doc = OpenDatabase();
    ASSERT_NE(doc, nullptr);
    files = {(dir / "relocate.rlc").string()};
    RunWhenShown();
    // The same two messages as in a stopped run, but answered with OK: the profile opens and the
    // listing is shown without being asked for.
    ErrorDialogAnswer goOn(wxID_OK, false);
    test::ChooseMenuItem(*frame, cmd::kKvrRelocateSensors, "Relocate Sensors");
    EXPECT_EQ(goOn.listed.size(), 2u);
    EXPECT_NE(ProfileOf(*doc), nullptr);
    EXPECT_EQ(listings, std::vector<std::string>{(dir / "survey.lst").string()});
    // VINTAR plots heading and speed.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(PlotState().Shown(i), i == 6 || i == 7) << i;
}

TEST_F(KvrToolCommands, WithoutTheProgramTheLaunchMessageNamesItAndNoWaitCursorStays) {
    CTarvex96Doc* doc = OpenDatabase();
    ASSERT_NE(doc, nullptr);
    // PATH is cut down to a folder that holds no tool, so the launch itself fails.
    test::ScopedEnv path("PATH", dir.path().string());
    files = {(dir / "lag.lag").string()};
    RunWhenShown();
    test::ChooseMenuItem(*frame, cmd::kKvrSensorLag, "Compute Sensor Lag");
    EXPECT_EQ(
        messages.last(),
        "Unable to launch PRASKO.EXE, make sure PRASKO.EXE is in PATH directory and try again");
    EXPECT_FALSE(wxIsBusy());
    EXPECT_TRUE(listings.empty());
    // The files for the tool stay written.
    EXPECT_TRUE(std::filesystem::exists(dir / "PRASKO.PAR"));
}

TEST_F(KvrToolCommands, ADatabaseNotOpenIsOpenedWithItsProfileAfterTheRun) {
    test::KvrToolStandIns tools(dir / "bin");
    test::ScopedEnv mode("KVR_STANDIN_MODE", "success");
    CTarvex96Doc* doc = OpenDatabase();
    ASSERT_NE(doc, nullptr);
    const std::string other = dir.Write("other.kvr", Database(3, 4)).string();
    files = {(dir / "heading.hdg").string()};
    RunWhenShown([&other](CKVRCommonDlg& dialog) {
        // Typing the name shows that database's lines; one line is processed.
        static_cast<wxTextCtrl*>(dialog.FindWindow(CKVRCommonDlg::kIdKvrPath))->SetValue(other);
        ASSERT_EQ(dialog.LineList()->GetCount(), 2u);
        // Selecting from code sends no event, so the click handler is called by hand. It is the
        // handler that clears the box for all lines.
        dialog.LineList()->SetSelection(1);
        dialog.OnLineClicked(1);
        EXPECT_FALSE(
            static_cast<wxCheckBox*>(dialog.FindWindow(CKVRCommonDlg::kIdAllLines))->GetValue());
        // GAZLIN reads its coefficients: they must exist.
        static_cast<wxTextCtrl*>(dialog.FindWindow(CKVRCommonDlg::kIdCoefPath))->SetValue(other);
    });
    test::ChooseMenuItem(*frame, cmd::kKvrRemoveHeading, "Remove Ship's Heading Effects");

    // The database named in the dialog was not open before; the run has added it as the second
    // document.
    ASSERT_EQ(manager.GetDocumentsVector().size(), 2u) << messages.last();
    auto* opened = dynamic_cast<CTarvex96Doc*>(manager.GetDocumentsVector()[1]);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->GetPathName(), other);
    EXPECT_NE(ProfileOf(*opened), nullptr);
    // The document that was active when the command was chosen gets no profile, because the run
    // was not about it.
    EXPECT_EQ(ProfileOf(*doc), nullptr);
    EXPECT_EQ(frame->KvrRun().line, 4);
    EXPECT_EQ(frame->KvrRun().allLines, 0);
    // GAZLIN's plotted pair: slave field and its heading-corrected version.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(PlotState().Shown(i), i == 8 || i == 10) << i;
}

TEST_F(KvrToolCommands, ARefusedSaveOfAModifiedDatabaseStartsNothing) {
    CTarvex96Doc* doc = OpenDatabase();
    ASSERT_NE(doc, nullptr);
    doc->Modify(true);
    // Cancel at the question about saving ends the command before the file chooser is asked, and
    // the document stays modified.
    messages.Answer(MsgAnswer::Cancel);
    files = {(dir / "never.lag").string()};
    test::ChooseMenuItem(*frame, cmd::kKvrSensorLag, "Compute Sensor Lag");
    EXPECT_TRUE(choices.empty());
    EXPECT_TRUE(doc->IsModified());

    // Yes saves the database through its export first; then the run goes on.
    messages.Answer(MsgAnswer::Yes);
    messages.Answer(MsgAnswer::Yes);  // replace the database file
    WhenShown<CExportKVR>([](CExportKVR& dialog) { Click(dialog, CExportKVR::kIdExportNow); });
    // The path queued above was not used. With the queue empty, the chooser is asked once and acts
    // as cancelled, so the command goes past the save but starts no tool.
    files.clear();
    test::ChooseMenuItem(*frame, cmd::kKvrSensorLag, "Compute Sensor Lag");
    EXPECT_FALSE(doc->IsModified()) << messages.last();
    EXPECT_EQ(choices.size(), 1u);
}

// ---- the parameter dialog on its own ----------------------------------------------------

class KvrCommonDialog : public KvrToolCommands {
protected:
    // The path handed over ends in .stn, yet the tests find the dialog working on survey.kvr and
    // survey.lst beside it. The dialog is not shown; its handlers are called directly.
    std::unique_ptr<CKVRCommonDlg> Dialog(kvr::KvrTool tool, const std::string& parameters) {
        return std::make_unique<CKVRCommonDlg>(frame, tool, (dir / "survey.stn").string(),
                                               TSpectralModel{}, parameters, 1);
    }
    wxTextCtrl* Edit(CKVRCommonDlg& d, int id) {
        return static_cast<wxTextCtrl*>(d.FindWindow(id));
    }
    wxCheckBox* Check(CKVRCommonDlg& d, int id) {
        return static_cast<wxCheckBox*>(d.FindWindow(id));
    }
    std::vector<int> Selected(CKVRCommonDlg& d) {
        wxArrayInt s;
        d.LineList()->GetSelections(s);
        return {s.begin(), s.end()};
    }
    // The list sends no event for a change made from code, so the handler is called to apply the
    // dialog's own rule. That rule may alter the selection again, which is why the tests read it
    // back.
    void Select(CKVRCommonDlg& d, int item, bool on = true) {
        if (on)
            d.LineList()->SetSelection(item);
        else
            d.LineList()->Deselect(item);
        d.OnLineClicked(item);
    }
};

TEST_F(KvrCommonDialog, SingleLineToolsKeepOneLineAndTulvenUpToAllOfThem) {
    dir.Write("survey.kvr", Database());
    auto solbry = Dialog(kvr::kSolbry, (dir / "none.rcn").string());
    EXPECT_EQ(Selected(*solbry), (std::vector<int>{0, 1}));  // all lines at first
    Select(*solbry, 1, false);
    EXPECT_FALSE(Check(*solbry, CKVRCommonDlg::kIdAllLines)->GetValue());
    EXPECT_EQ(Selected(*solbry), std::vector<int>{1});
    // Adding a second line replaces the first for the same reason.
    Select(*solbry, 0);
    EXPECT_EQ(Selected(*solbry), std::vector<int>{0});
    Check(*solbry, CKVRCommonDlg::kIdAllLines)->SetValue(true);
    solbry->OnAllLinesClicked();
    EXPECT_EQ(Selected(*solbry), (std::vector<int>{0, 1}));
    Check(*solbry, CKVRCommonDlg::kIdAllLines)->SetValue(false);
    solbry->OnAllLinesClicked();
    EXPECT_EQ(Selected(*solbry), std::vector<int>{0});  // the line before

    // TULVEN: every line selected by hand is all lines, written as "1" and "ALL".
    const std::string parameters = (dir / "ship.hcf").string();
    auto tulven = Dialog(kvr::kTulven, parameters);
    Check(*tulven, CKVRCommonDlg::kIdAllLines)->SetValue(false);
    tulven->OnAllLinesClicked();
    // Here clearing the box leaves nothing selected, whereas the single-line tool returns to its
    // earlier line.
    EXPECT_TRUE(Selected(*tulven).empty());
    Select(*tulven, 1);
    EXPECT_EQ(Selected(*tulven), std::vector<int>{1});
    Select(*tulven, 0);
    // The handler sets the box by itself once both lines are selected.
    EXPECT_TRUE(Check(*tulven, CKVRCommonDlg::kIdAllLines)->GetValue());
    tulven->OnRun();
    // A finished Run ends the dialog with the id of the tool's menu command, which is how the
    // tests tell success from a refusal.
    EXPECT_EQ(tulven->GetReturnCode(), cmd::kKvrHeadingCoefficients) << messages.last();
    EXPECT_NE(test::TempDir::Read(parameters).find("\r\n1\r\nALL\r\n9,10,7\r\n"),
              std::string::npos);

    // One line by hand: "1" and its number, and a new dialog selects it again.
    auto one = Dialog(kvr::kTulven, parameters);
    // The dialog has read ALL from the file written above, so both lines are selected again.
    EXPECT_EQ(Selected(*one), (std::vector<int>{0, 1}));
    // This tool takes several lines, so deselecting one leaves the other. The file then gets 10,
    // the number of the line at position 1.
    Select(*one, 0, false);
    EXPECT_EQ(Selected(*one), std::vector<int>{1});
    one->OnRun();
    EXPECT_NE(test::TempDir::Read(parameters).find("\r\n1\r\n10\r\n9,10,7\r\n"), std::string::npos);
    auto again = Dialog(kvr::kTulven, parameters);
    EXPECT_FALSE(Check(*again, CKVRCommonDlg::kIdAllLines)->GetValue());
    EXPECT_EQ(Selected(*again), std::vector<int>{1});
}

TEST_F(KvrCommonDialog, ABrowsedListingStaysThroughTheDialog) {
    dir.Write("survey.kvr", Database());
    const auto listing = dir.Write("kept.lst", "the user's listing");
    const std::string parameters = (dir / "lag.lag").string();
    {
        auto dialog = Dialog(kvr::kPrasko, parameters);
        files = {listing.string()};
        Click(*dialog, CKVRCommonDlg::kIdListingBrowse);
        EXPECT_EQ(Edit(*dialog, CKVRCommonDlg::kIdListingPath)->GetValue(), listing.string());
        // Cancel: nothing of the user's is lost.
    }
    EXPECT_TRUE(std::filesystem::exists(listing));
    auto dialog = Dialog(kvr::kPrasko, parameters);
    files = {listing.string()};
    Click(*dialog, CKVRCommonDlg::kIdListingBrowse);
    // A database that does not exist is refused before the listing or the parameter file is
    // touched.
    Edit(*dialog, CKVRCommonDlg::kIdKvrPath)->SetValue((dir / "missing.kvr").string());
    dialog->OnRun();
    EXPECT_EQ(messages.last(), "Invalid input KVR file");
    EXPECT_TRUE(std::filesystem::exists(listing));
    EXPECT_FALSE(std::filesystem::exists(parameters));
    // The refusal left the dialog in use: after the path is corrected, the same dialog runs.
    Edit(*dialog, CKVRCommonDlg::kIdKvrPath)->SetValue((dir / "survey.kvr").string());
    dialog->OnRun();
    EXPECT_EQ(dialog->GetReturnCode(), cmd::kKvrSensorLag) << messages.last();
    // Only the tool's successful run replaces it.
    EXPECT_EQ(test::TempDir::Read(listing), "the user's listing");
    EXPECT_TRUE(std::filesystem::exists(parameters));
}

TEST_F(KvrCommonDialog, ATypedListingIsReplacedOnlyWhenTheUserAgrees) {
    dir.Write("survey.kvr", Database());
    const auto listing = dir.Write("survey.lst", "old listing");
    auto dialog = Dialog(kvr::kMerdok, (dir / "g.int").string());
    // No to the overwrite question keeps both the old file and the dialog, so another name can be
    // typed.
    messages.Answer(MsgAnswer::No);
    dialog->OnRun();
    EXPECT_EQ(messages.last(), listing.string() + " exists - overwrite?");
    EXPECT_TRUE(std::filesystem::exists(listing));
    EXPECT_NE(dialog->GetReturnCode(), cmd::kKvrIntegrateGradient);
    // A listing in a folder that is not there yet: the folder is made when asked.
    const std::string nested = (dir / "runs/a/survey.lst").string();
    Edit(*dialog, CKVRCommonDlg::kIdListingPath)->SetValue(nested);
    messages.Answer(MsgAnswer::Yes);
    dialog->OnRun();
    EXPECT_EQ(messages.last(), (dir / "runs/a/").string() + " does not exist - create directory?");
    EXPECT_EQ(dialog->GetReturnCode(), cmd::kKvrIntegrateGradient);
    // The pointer file goes into the listing's folder, which was made just before, and not beside
    // the database.
    EXPECT_TRUE(std::filesystem::exists(dir / "runs/a/MERDOK.PAR"));
}

TEST_F(KvrCommonDialog, EachToolShowsItsOwnRowsAndCaption) {
    const struct {
        kvr::KvrTool tool;
        const char* title;
        bool caption, coefficient, lag, more;
    } cases[] = {
        {kvr::kPrasko, "Compute Sensor Lag", true, false, true, false},
        {kvr::kTulven, "Compute Ship's Heading Coefficients", true, true, false, true},
        {kvr::kMerdok, "Integrate Gradient and Compute Derivative", false, false, false, false},
        {kvr::kSolbry, "Reconstruct Magnetic Field", false, false, false, true},
        {kvr::kVintar, "Relocate Sensors", false, false, false, true},
        {kvr::kGazlin, "Remove Ship's Heading Effects", true, true, false, false},
    };
    for (const auto& c : cases) {
        auto dialog = Dialog(c.tool, (dir / "none.par").string());
        SCOPED_TRACE(c.title);
        EXPECT_EQ(dialog->GetTitle(), c.title);
        // IsShown reports the control's own state, so it can be asked without showing the dialog.
        // The caption has a column of its own because the lag tool shows it without the
        // coefficient path.
        EXPECT_EQ(dialog->FindWindow(CKVRCommonDlg::kIdCoefCaption)->IsShown(), c.caption);
        EXPECT_EQ(dialog->FindWindow(CKVRCommonDlg::kIdCoefPath)->IsShown(), c.coefficient);
        EXPECT_EQ(dialog->FindWindow(CKVRCommonDlg::kIdCoefBrowse)->IsShown(), c.coefficient);
        EXPECT_EQ(dialog->FindWindow(CKVRCommonDlg::kIdLagText)->IsShown(), c.lag);
        EXPECT_EQ(dialog->FindWindow(CKVRCommonDlg::kIdMore)->IsShown(), c.more);
    }
    auto prasko = Dialog(kvr::kPrasko, (dir / "none.par").string());
    // The row's caption is shared: this tool has it name the lag it will compute.
    EXPECT_EQ(
        static_cast<wxStaticText*>(prasko->FindWindow(CKVRCommonDlg::kIdCoefCaption))->GetLabel(),
        "Average Lag:");
    EXPECT_EQ(Edit(*prasko, CKVRCommonDlg::kIdLagText)->GetValue(), "0.0");
}

TEST_F(KvrCommonDialog, UnwritableParameterOrPointerFilesAreTold) {
    dir.Write("survey.kvr", Database());
    auto dialog = Dialog(kvr::kMerdok, (dir / "no/such/folder/g.int").string());
    // Gives the return code a known value. If it is still 0 after Run, the dialog has not been
    // ended.
    dialog->SetReturnCode(0);
    dialog->OnRun();
    EXPECT_EQ(messages.last(), "Cannot save parameter file\nCannot write " +
                                   (dir / "no/such/folder/g.int").string() +
                                   ": No such file or directory");
    EXPECT_EQ(dialog->GetReturnCode(), 0);  // still open
    // A folder stands where the pointer file goes.
    std::filesystem::create_directories(dir / "MERDOK.PAR/inside");
    auto blocked = Dialog(kvr::kMerdok, (dir / "g.int").string());
    blocked->OnRun();
    EXPECT_EQ(messages.last(), "Cannot make input parameter file for KVR Tool\nCannot write " +
                                   (dir / "MERDOK.PAR").string() + ": it is a folder");
    // A failed pointer file ends the dialog with Cancel, unlike the parameter file above, where
    // the user can still choose another name.
    EXPECT_EQ(blocked->GetReturnCode(), wxID_CANCEL);
}

TEST_F(KvrCommonDialog, AnOldFormatDatabaseReachesNoToolWithoutItsConversion) {
    std::vector<DataRecord> records;
    for (float f : {1.0f, 2.0f})
        records.push_back(KvrFileBuilder::Record(f, 500000 + f, 4500000, 100000 + f));
    dir.Write("survey.kvr", KvrFileBuilder().Line(5, records).OldFormat().Bytes());
    auto dialog = Dialog(kvr::kSolbry, (dir / "r.rcn").string());
    // The lines of an old-format file can be listed before it is converted; only running a tool
    // needs the new format.
    ASSERT_EQ(dialog->Lines().lines.size(), 1u);
    // No brings the second message and ends the dialog with Cancel.
    messages.Answer(MsgAnswer::No);
    dialog->OnRun();
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{
                                    "Selected KVR file has old format - convert to new format now?",
                                    "Cannot run KVR tools with KVR old format file!"}));
    EXPECT_EQ(dialog->GetReturnCode(), wxID_CANCEL);

    messages.Clear();
    messages.Answer(MsgAnswer::Yes);
    // A new dialog on the same file, which the refused run left in the old format, so the question
    // comes again and is answered Yes this time.
    auto converted = Dialog(kvr::kSolbry, (dir / "r.rcn").string());
    converted->OnRun();
    EXPECT_EQ(converted->GetReturnCode(), cmd::kKvrReconstructField) << messages.last();
    // Read from the disk again, so the check is on the converted file and not on what the dialog
    // remembers.
    EXPECT_FALSE(kvr::LoadLineList((dir / "survey.kvr").string()).oldFormat);
}

TEST_F(KvrCommonDialog, SolbryChecksAndTheVintarDialogsEnabling) {
    dir.Write("survey.kvr", Database());
    const std::string parameters = (dir / "r.rcn").string();
    // The lines after the fields hold an amplitude of 1, a decay of -1 and a second amplitude of
    // 2. The second is greater than the first, so Run must refuse them. The database path x shows
    // that the dialog takes its path from the file.
    dir.Write("r.rcn", "x\r\n" + (dir / "survey.lst").string() +
                           "\r\nALL\r\n9,10,12,13\r\n1\r\n-1\r\n2\r\n");
    auto solbry = Dialog(kvr::kSolbry, parameters);
    EXPECT_EQ(Edit(*solbry, CKVRCommonDlg::kIdKvrPath)->GetValue(), "x");
    Edit(*solbry, CKVRCommonDlg::kIdKvrPath)->SetValue((dir / "survey.kvr").string());
    solbry->OnRun();
    EXPECT_EQ(messages.last(), "Successive amplitudes (intercepts) must be descrease!");
    EXPECT_NE(solbry->GetReturnCode(), cmd::kKvrReconstructField);

    CKVRVintarDlg vintar(frame);
    // With the time not calculated, the offset can be edited and the two time controls cannot.
    vintar.m_bCalcTime = 0;
    vintar.TransferDataToWindow();
    EXPECT_TRUE(vintar.FindWindow(CKVRVintarDlg::kIdOffset)->IsEnabled());
    EXPECT_FALSE(vintar.FindWindow(CKVRVintarDlg::kIdAverageTime)->IsEnabled());
    EXPECT_FALSE(vintar.FindWindow(CKVRVintarDlg::kIdOverwriteTime)->IsEnabled());
    // Zero itself is refused: the limit is exclusive.
    static_cast<wxTextCtrl*>(vintar.FindWindow(CKVRVintarDlg::kIdOffset))->ChangeValue("0");
    EXPECT_FALSE(vintar.TransferDataFromWindow());
    EXPECT_EQ(messages.last(), "The OFFSET distance must be greater than 0.0");
}

}  // namespace
}  // namespace tarvex
