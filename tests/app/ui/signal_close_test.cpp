// SIGTERM while dialogs are open: each ends as Cancel, the code that showed it carries on,
// and only then does the window close, whichever kind of dialog was open.
#include "app/ui/signal_close.h"

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>

namespace tarvex {
namespace {

using Log = std::vector<std::string>;

std::string Answer(int id) {
    switch (id) {
        case wxID_CANCEL:
            return "cancel";
        case wxID_OK:
            return "ok";
        case wxID_YES:
            return "yes";
        case wxID_NO:
            return "no";
        default:
            return std::to_string(id);
    }
}

// A message box (GTK runs it in a loop of its own), raising the signal once it is up.
void MessageBox(wxWindow* parent, Log& log) {
    wxMessageDialog box(parent, "Replace the file?", "Question", wxYES_NO | wxCANCEL);
    wxTheApp->CallAfter([] { std::raise(SIGTERM); });
    log.push_back("message box " + Answer(box.ShowModal()));
}

// A dialog of the program's own kind, with whatever it shows inside once it is up.
void Dialog(wxWindow* parent, Log& log, const std::function<void(wxDialog&)>& inside) {
    wxDialog dialog(parent, wxID_ANY, "Columns");
    dialog.CallAfter([&] { inside(dialog); });
    log.push_back("dialog " + Answer(dialog.ShowModal()));
}

struct SignalCase {
    const char* name;
    std::function<void(wxFrame*, Log&)> show;
    Log expected;
};
void PrintTo(const SignalCase& c, std::ostream* out) { *out << c.name; }

class SignalWhileADialogIsOpen : public ::testing::TestWithParam<SignalCase> {
protected:
    void SetUp() override { SignalClose::InstallHandlers(); }
    void TearDown() override {
        std::signal(SIGTERM, SIG_DFL);
        std::signal(SIGINT, SIG_DFL);
    }
};

TEST_P(SignalWhileADialogIsOpen, EndsItAsCancelThenClosesTheWindow) {
    Log log;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Tarvex");
    frame->Show();
    wxGUIEventLoop loop;
    frame->Bind(wxEVT_CLOSE_WINDOW, [&](wxCloseEvent&) {
        log.push_back("window closes");
        frame->Destroy();
        loop.Exit();
    });
    SignalClose signalClose([&] { return frame; });
    signalClose.Start();
    // A test that hangs is a failure, not a stuck run.
    wxTimer giveUp;
    giveUp.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        log.push_back("gave up");
        loop.Exit();
    });
    giveUp.StartOnce(10000);

    wxTheApp->CallAfter([&] {
        GetParam().show(frame, log);
        log.push_back("shown");
    });
    loop.Run();
    signalClose.Stop();
    EXPECT_EQ(log, GetParam().expected);
    EXPECT_FALSE(SignalClose::RequestPending());
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, SignalWhileADialogIsOpen,
    ::testing::Values(
        SignalCase{"AMessageBox",
                   [](wxFrame* frame, Log& log) { MessageBox(frame, log); },
                   {"message box cancel", "shown", "window closes"}},
        SignalCase{"ADialog",
                   [](wxFrame* frame, Log& log) {
                       Dialog(frame, log, [](wxDialog&) { std::raise(SIGTERM); });
                   },
                   {"dialog cancel", "shown", "window closes"}},
        SignalCase{"AMessageBoxOverADialog",
                   [](wxFrame* frame, Log& log) {
                       Dialog(frame, log, [&log](wxDialog& dialog) { MessageBox(&dialog, log); });
                   },
                   {"message box cancel", "dialog cancel", "shown", "window closes"}},
        // A dialog over another (the question of the next file asked while
        // the last one's is up): each ends, the one on top first.
        SignalCase{"ADialogOverADialog",
                   [](wxFrame* frame, Log& log) {
                       Dialog(frame, log, [&log](wxDialog& below) {
                           Dialog(&below, log, [](wxDialog&) { std::raise(SIGTERM); });
                       });
                   },
                   {"dialog cancel", "dialog cancel", "shown", "window closes"}},
        // The code after a cancelled question asks another; that one ends too.
        SignalCase{"TwoQuestionsInARow",
                   [](wxFrame* frame, Log& log) {
                       MessageBox(frame, log);
                       wxMessageDialog again(frame, "Save changes?", "Question",
                                             wxYES_NO | wxCANCEL);
                       log.push_back("second box " + Answer(again.ShowModal()));
                   },
                   {"message box cancel", "second box cancel", "shown", "window closes"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A loop that does not come round: SIGTERM still ends the program once the request has waited
// its limit, where it used to go on until killed with -9. A loop that comes round is never
// cut short, however long its close waits (for a save question, say). Each case runs in a
// program of its own; an alarm ends one that nothing ends, which fails the case.
struct LoopCase {
    const char* name;
    bool loopComesRound;
};
void PrintTo(const LoopCase& c, std::ostream* out) { *out << c.name; }

class SignalWithTheLoop : public ::testing::TestWithParam<LoopCase> {};

void RequestThen(bool loopComesRound) {
    ::alarm(30);
    SignalClose::InstallHandlers();
    SignalClose signalClose([]() -> wxWindow* { return nullptr; });  // never closes
    signalClose.Start();
    std::raise(SIGTERM);
    if (loopComesRound) {
        wxGUIEventLoop loop;
        wxTimer done;
        done.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { loop.Exit(); });
        done.StartOnce(static_cast<int>(2 * SignalClose::kStuckLimit.count()));
        loop.Run();
        std::fprintf(stderr, "still running\n");
        std::_Exit(0);
    }
    for (;;) std::this_thread::sleep_for(std::chrono::milliseconds(10));  // a command stuck
}

TEST_P(SignalWithTheLoop, EndsOnlyAProgramWhoseLoopIsStuck) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (GetParam().loopComesRound)
        EXPECT_EXIT(RequestThen(true), ::testing::ExitedWithCode(0), "still running");
    else
        EXPECT_EXIT(RequestThen(false), ::testing::KilledBySignal(SIGTERM),
                    "did not answer the request to end");
}

INSTANTIATE_TEST_SUITE_P(Loops, SignalWithTheLoop,
                         ::testing::Values(LoopCase{"Stuck", false}, LoopCase{"ComingRound", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tarvex
