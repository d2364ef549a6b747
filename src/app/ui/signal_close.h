// SIGTERM and SIGINT (a logout, a session manager, Ctrl+C in the terminal) close the
// program as the user would: every modal dialog open at that moment ends as Cancel, then
// the main window closes with its save questions. Nothing is closed while a dialog's or a
// message box's own loop still runs below the current one, so no code that showed a dialog
// comes back to find its document or window gone.
//
// All of that needs the event loop. A loop that does not come round (a command that never
// returns) would leave the request unanswered and the program running until killed with -9;
// so while the loop acts on requests, a watch beside it ends the program when a request has
// waited kStuckLimit without the loop coming round once.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include <wx/timer.h>

class wxWindow;

namespace tarvex {

class SignalClose {
public:
    // closeTarget gives the window to close (the main window); it may give null while the
    // program has none yet, and the request then waits.
    explicit SignalClose(std::function<wxWindow*()> closeTarget);
    ~SignalClose();

    // Routes SIGTERM and SIGINT to the request flag. Safe to call before wx runs.
    static void InstallHandlers();
    // Starts acting on requests, a few times a second, on the user-interface thread, and
    // the watch for a loop that no longer comes round.
    void Start();
    void Stop();

    // How long a request may wait for a loop that does not come round at all. A loop that
    // comes round but waits (a save question the user is reading) is never cut short.
    static constexpr std::chrono::milliseconds kStuckLimit{3000};

    // One step: with a request pending, ends the open modal dialogs as Cancel, or closes
    // the target once none is open and no nested loop runs. Called by the timer.
    void Tick();

    static bool RequestPending();
    // True once a request has closed the target: the program is on its way out, and work
    // queued before the request (a file to open at start-up) must not begin.
    static bool Closing();
    // What the handler does, for the program's own use (and for tests).
    static void Request();

private:
    void WatchForAStuckLoop();

    std::function<wxWindow*()> m_closeTarget;
    wxTimer m_timer;
    // Dispatch depth where Start was called: the timer of the program's own loop runs one
    // deeper, a dialog's loop deeper still.
    int m_baseDepth = -1;
    std::atomic<bool> m_watching{false};
    std::thread m_watch;
};

}  // namespace tarvex
