#include "app/ui/signal_close.h"

#include <dlfcn.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <vector>

#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/toplevel.h>

namespace tarvex {
namespace {

// The handler only raises the flag; everything else happens on the user-interface thread.
volatile std::sig_atomic_t g_closeRequested = 0;
bool g_closing = false;

void OnSignal(int) { g_closeRequested = 1; }

// Counts the loop's turns at requests, for the watch on another thread.
std::atomic<unsigned> g_loopTurns{0};

// Said on the way out, from the watch's thread: only a plain write, nothing of the window's.
void SayStuck() {
    constexpr const char kText[] =
        "Tarvex: the window did not answer the request to end (a command that does not "
        "return); ended without the save questions, so changes not saved are lost.\n";
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, kText, std::strlen(kText));
}

// The few GLib and GTK calls needed to see the dialogs that GTK runs in loops of its own
// (message boxes, the print dialog), which wx neither lists nor can end. wx has loaded GTK
// already; the program is built without GTK's headers, so the calls are looked up.
class NativeDialogs {
public:
    NativeDialogs() {
        Find(m_listToplevels, "gtk_window_list_toplevels");
        Find(m_listFree, "g_list_free");
        Find(m_isModal, "gtk_window_get_modal");
        Find(m_isVisible, "gtk_widget_get_visible");
        Find(m_dialogType, "gtk_dialog_get_type");
        Find(m_isA, "g_type_check_instance_is_a");
        Find(m_respond, "gtk_dialog_response");
        Find(m_mainDepth, "g_main_depth");
    }

    // Depth of the main-loop dispatches running on this thread; -1 when it cannot be told.
    int MainDepth() const { return m_mainDepth ? m_mainDepth() : -1; }

    // The visible modal top-level windows.
    std::vector<void*> ModalWindows() const {
        std::vector<void*> found;
        if (!m_listToplevels || !m_listFree || !m_isModal || !m_isVisible) return found;
        List* all = m_listToplevels();
        for (List* at = all; at; at = at->next)
            if (at->data && m_isModal(at->data) && m_isVisible(at->data)) found.push_back(at->data);
        m_listFree(all);
        return found;
    }

    // Answers a GTK dialog as its Cancel button or Escape would; false for other windows.
    bool Cancel(void* window) const {
        if (!m_dialogType || !m_isA || !m_respond) return false;
        if (!m_isA(window, m_dialogType())) return false;
        constexpr int kResponseCancel = -6;  // GTK_RESPONSE_CANCEL
        m_respond(window, kResponseCancel);
        return true;
    }

private:
    struct List {  // GList
        void* data;
        List* next;
        List* prev;
    };
    template <typename F>
    static void Find(F& function, const char* name) {
        function = reinterpret_cast<F>(::dlsym(RTLD_DEFAULT, name));
    }

    List* (*m_listToplevels)() = nullptr;
    void (*m_listFree)(List*) = nullptr;
    int (*m_isModal)(void*) = nullptr;
    int (*m_isVisible)(void*) = nullptr;
    unsigned long (*m_dialogType)() = nullptr;
    int (*m_isA)(void*, unsigned long) = nullptr;
    void (*m_respond)(void*, int) = nullptr;
    int (*m_mainDepth)() = nullptr;
};

const NativeDialogs& Native() {
    static const NativeDialogs native;
    return native;
}

wxDialog* WxModalDialogOf(void* handle) {
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<wxDialog*>(window);
            dialog && dialog->IsModal() && static_cast<void*>(dialog->GetHandle()) == handle)
            return dialog;
    return nullptr;
}

// Ends the modal dialogs now open as Cancel; false when none was open. GTK's own dialogs
// each run a loop of their own and all end at once. Of wx's own, only the innermost ends
// (the last shown): ending a dialog asks the toolkit to leave its innermost loop, whichever
// dialog that loop belongs to, so a dialog ended below another (a file's question asked while
// the question of the file before it is up) would take the other's loop and keep its own
// for ever. The ones below end on the next steps, as their loops come to be the innermost.
bool CancelModalDialogs() {
    bool any = false;
    for (void* handle : Native().ModalWindows())
        if (!WxModalDialogOf(handle) && Native().Cancel(handle)) any = true;
    wxDialog* innermost = nullptr;
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<wxDialog*>(window); dialog && dialog->IsModal())
            innermost = dialog;
    if (innermost) {
        innermost->EndModal(wxID_CANCEL);
        any = true;
    }
    return any;
}

}  // namespace

SignalClose::SignalClose(std::function<wxWindow*()> closeTarget)
    : m_closeTarget(std::move(closeTarget)) {
    m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Tick(); });
}

SignalClose::~SignalClose() { Stop(); }

// The watch reads only the request flag and the loop's turns. It saves nothing: the documents
// belong to the stuck thread, which may be half-way through changing one, and a save from
// here could write that half. The save questions of a loop that does come round keep the
// work; the limit only ends a program that could never ask them.
void SignalClose::WatchForAStuckLoop() {
    using Clock = std::chrono::steady_clock;
    constexpr auto kLook = std::chrono::milliseconds(50);
    bool waiting = false;
    unsigned turnsAtRequest = 0;
    Clock::time_point requested;
    while (m_watching.load()) {
        std::this_thread::sleep_for(kLook);
        if (!g_closeRequested) {
            waiting = false;
            continue;
        }
        const unsigned turns = g_loopTurns.load();
        if (!waiting || turns != turnsAtRequest) {
            waiting = true;
            turnsAtRequest = turns;
            requested = Clock::now();
            continue;
        }
        if (Clock::now() - requested < kStuckLimit) continue;
        SayStuck();
        // Ended as the signal ends a program that does not handle it.
        std::signal(SIGTERM, SIG_DFL);
        std::raise(SIGTERM);
        std::_Exit(128 + SIGTERM);
    }
}

void SignalClose::InstallHandlers() {
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGINT, OnSignal);
}

void SignalClose::Start() {
    m_baseDepth = Native().MainDepth();
    m_timer.Start(200);
    if (!m_watching.exchange(true)) m_watch = std::thread([this] { WatchForAStuckLoop(); });
}

void SignalClose::Stop() {
    m_timer.Stop();
    if (m_watching.exchange(false) && m_watch.joinable()) m_watch.join();
}

bool SignalClose::RequestPending() { return g_closeRequested != 0; }

bool SignalClose::Closing() { return g_closing; }

void SignalClose::Request() { g_closeRequested = 1; }

void SignalClose::Tick() {
    ++g_loopTurns;
    // After the close, a dialog that still shows (one queued before the request) would keep
    // the program from ending: it ends as Cancel too.
    if (g_closing && !g_closeRequested) CancelModalDialogs();
    if (!g_closeRequested) return;
    // Dialogs end first, as Escape would end them; the close waits for a later tick, when
    // their loops have returned to the code that showed them.
    if (CancelModalDialogs()) return;
    // Still inside a loop below the main one (a dialog's loop winding down, a wait that
    // lets events through): what runs there may hold the window or a document.
    const wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    if (loop && loop->IsYielding()) return;
    const int depth = Native().MainDepth();
    if (depth >= 0 && m_baseDepth >= 0 && depth > m_baseDepth + 1) return;
    wxWindow* target = m_closeTarget ? m_closeTarget() : nullptr;
    if (!target) return;
    g_closeRequested = 0;
    // A close the save questions call off leaves the program running as before.
    g_closing = target->Close();
}

}  // namespace tarvex
