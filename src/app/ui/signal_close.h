// SIGTERM and SIGINT (a logout, a session manager, Ctrl+C in the terminal) close the
// program as the user would: every modal dialog open at that moment ends as Cancel, then
// the main window closes with its save questions. Nothing is closed while a dialog's or a
// message box's own loop still runs below the current one, so no code that showed a dialog
// comes back to find its document or window gone.
#pragma once

#include <functional>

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
    // Starts acting on requests, a few times a second, on the user-interface thread.
    void Start();
    void Stop();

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
    std::function<wxWindow*()> m_closeTarget;
    wxTimer m_timer;
    // Dispatch depth where Start was called: the timer of the program's own loop runs one
    // deeper, a dialog's loop deeper still.
    int m_baseDepth = -1;
};

}  // namespace tarvex
