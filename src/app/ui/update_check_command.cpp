/*
 * Runs update checks on background tasks and brings their findings back to the user-interface
 * thread. A command fills in the missing services, picks the runner for its kind of check and
 * hands both to the update logic, which passes the runner a find step and a finish step. Find runs
 * on the task's thread, finish from the application's event queue. Stopping marks a check's answer
 * as dropped before its task is stopped, so an answer already queued is not shown.
 */
#include "app/ui/update_check_command.h"

#include <atomic>
#include <memory>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include "app/update/update_thread.h"
#include "gui/command_ids.h"
#include "gui/frame_commands.h"

namespace tarvex {

namespace {

// One kind of check (manual, start-up) at work at a time. Its answer is queued to the
// application; an answer that arrives after a stop is dropped.
class OffThreadCheck {
public:
    void Run(std::function<UpdateFindings()> find,
             std::function<void(const UpdateFindings&)> finish) {
        // Still true while finish runs, so a request made from within a dialog that finish shows
        // is ignored too.
        if (m_pending) return;             // the check at work gives the answer
        if (m_task.busy()) m_task.Stop();  // its answer is shown: the thread is only ending
        // Each run gets a flag of its own, shared with its callbacks. A later run makes a new one,
        // so an old answer that was dropped stays dropped.
        auto dropped = m_dropped = std::make_shared<std::atomic<bool>>(false);
        m_pending = true;
        // A plain pointer will do, as the checks are function statics that outlive each run.
        std::atomic<bool>* pending = &m_pending;
        const bool started = m_task.Run([find = std::move(find), finish, dropped, pending] {
            const UpdateFindings found = find();
            // Tested here on the worker thread, and again in the queued call, since a stop can
            // come between the two.
            if (*dropped || !wxTheApp) return;
            wxTheApp->CallAfter([finish, found, dropped, pending] {
                if (*dropped) return;
                finish(found);
                *pending = false;
            });
        });
        // No callback will come to clear the flag, and leaving it set would block every later
        // check of this kind.
        if (!started) m_pending = false;
    }
    void Stop() {
        // Before the task is stopped: a find that finishes during the stop then sees the flag and
        // queues nothing.
        if (m_dropped) *m_dropped = true;
        m_task.Stop();
        m_pending = false;
    }
    bool AtWork() const { return m_pending; }

private:
    BackgroundTask m_task;
    std::shared_ptr<std::atomic<bool>> m_dropped;
    std::atomic<bool> m_pending{false};
};

// Separate from the start-up check, so that one at work does not swallow a request for the other.
OffThreadCheck& ManualCheck() {
    static OffThreadCheck check;
    return check;
}

OffThreadCheck& StartupCheck() {
    static OffThreadCheck check;
    return check;
}

UpdateCheckRunner RunnerOf(OffThreadCheck& check) {
    // Capturing by reference relies on the check having static storage, as the runner may be
    // copied and kept.
    return [&check](std::function<UpdateFindings()> find,
                    std::function<void(const UpdateFindings&)> finish) {
        check.Run(std::move(find), std::move(finish));
    };
}

}  // namespace

UpdateCheckServices DesktopUpdateCheckServices(wxFrame* mainFrame, UpdateCheckServices services) {
    // Members the caller has set are kept, so a replacement for one service can be passed alone.
    const UpdateCheckServices defaults = DefaultUpdateCheckServices();
    if (!services.isConnected) services.isConnected = defaults.isConnected;
    if (!services.fetch) services.fetch = defaults.fetch;
    if (!services.open) services.open = defaults.open;
    if (!services.waitCursor)
        services.waitCursor = [](bool busy) { busy ? wxBeginBusyCursor() : wxEndBusyCursor(); };
    if (!services.closeMainFrame && mainFrame) {
        // The answer may come when the window is gone already.
        wxWeakRef<wxFrame> frame(mainFrame);
        // The weak reference turns null when the frame is destroyed, which makes a late call do
        // nothing.
        services.closeMainFrame = [frame] {
            if (frame) frame->Close();
        };
    }
    return services;
}

void RunUpdateCheckCommand(wxFrame* mainFrame, const UpdateCheckServices& services) {
    UpdateCheckServices desktop = DesktopUpdateCheckServices(mainFrame, services);
    // A runner supplied by the caller bypasses OffThreadCheck, and UpdateCheckAtWork and
    // StopUpdateChecks then know nothing of that check.
    if (!desktop.run) desktop.run = RunnerOf(ManualCheck());
    OnCheckForUpdates(AppShellSettings(), desktop);
}

void StartStartupUpdateCheck(wxFrame* mainFrame, const UpdateCheckServices& services) {
    ShellSettings& settings = AppShellSettings();
    UpdateCheckServices desktop = DesktopUpdateCheckServices(mainFrame, services);
    if (!desktop.run) desktop.run = RunnerOf(StartupCheck());
    StartStartupCheck(UpdateCheckConfigOf(settings), UpdateDatesOf(settings), desktop);
}

bool UpdateCheckAtWork() { return ManualCheck().AtWork() || StartupCheck().AtWork(); }

void StopUpdateChecks() {
    ManualCheck().Stop();
    StartupCheck().Stop();
}

void InstallUpdateCheckCommand(wxFrame& frame, UpdateCheckServices services) {
    MenuPlace item = EveryWindowItem(slot::kHelp, "Check for updates...", 3);
    item.separatorAfter = true;
    // The handler holds the frame by reference and its own copy of the services, so it must not be
    // called after the frame is gone.
    RegisterFrameCommand(frame, {cmd::kCheckForUpdates, {item}, [&frame, services] {
                                     RunUpdateCheckCommand(&frame, services);
                                 }});
}

}  // namespace tarvex
