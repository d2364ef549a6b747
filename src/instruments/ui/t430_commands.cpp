/*
 * Gives the T-430/431 download its dialogs and installs the two serial commands on the main
 * window. RunT430Download drives a WxT430DownloadUi made for that one run, which asks for
 * readiness, takes the setup and owns the progress window. When the window ends, its status
 * history moves to a static string that outlasts the run.
 */
#include "instruments/ui/t430_commands.h"

#include <wx/frame.h>

#include "gui/command_ids.h"
#include "gui/frame_commands.h"
#include "instruments/download_commands.h"
#include "instruments/serial/t430_download.h"
#include "instruments/ui/download_setup_t430_dlg.h"
#include "instruments/ui/sermove_dlg.h"
#include "instruments/ui/set_t430_notes_dlg.h"
#include "platform/message_box.h"

namespace tarvex {

namespace {

// A function static, so the texts remain readable after the ui object is gone; the next
// StartProgress clears them.
std::string& ProgressTexts() {
    static std::string texts;
    return texts;
}

class WxT430DownloadUi final : public IT430DownloadUi {
public:
    explicit WxT430DownloadUi(wxWindow* owner) : m_owner(owner) {}
    // Closes a progress window still open when the run ends. After an explicit EndProgress it does
    // nothing, because window() is then null.
    ~WxT430DownloadUi() override { EndProgress(); }

    bool ConfirmConsoleReady() override {
        MessageRequest request;
        request.text =
            "Turn on T-430/431\nSelect data transfer menu and press enter.\nSelect PC controlled "
            "transfer and press enter.\n\nWhen you are ready click on OK.";
        request.caption = "Setup T-430/431 For Download";
        request.icon = MsgIcon::Information;
        request.buttons = MsgButtons::OkCancel;
        return MessageSink().Show(request) == MsgAnswer::Ok;
    }
    bool RunSetup(T430DownloadSetup& setup) override {
        CDownloadSetupT430 dialog(m_owner, setup);
        // Only DOWNLOAD NOW copies the values back; any other answer leaves the caller's setup
        // unchanged.
        if (dialog.ShowModal() != CDownloadSetupT430::kIdDownloadNow) return false;
        setup = dialog.m_setup;
        return true;
    }
    ISermoveProgress* StartProgress() override {
        ProgressTexts().clear();
        // Without its window the transfer still runs; it just cannot be watched or cancelled.
        return m_window.Create(m_owner) ? &m_window : nullptr;
    }
    void ClearCancel() override { m_window.ClearCancel(); }
    void EndProgress() override {
        if (!m_window.window()) return;
        // The history is taken while the window still exists, before Destroy.
        ProgressTexts() = m_window.statusHistory();
        m_window.Destroy();
    }

private:
    wxWindow* m_owner;
    CSermoveDlg m_window;
};

}  // namespace

std::string LastDownloadProgressTexts() { return ProgressTexts(); }

void InstallT430Commands(wxFrame& frame, std::function<void(const std::string&)> openDocument) {
    wxFrame* owner = &frame;
    DownloadCommands().downloadT430Data = [owner, openDocument] {
        WxT430DownloadUi ui(owner);
        T430DownloadHooks hooks;
        hooks.openDocument = openDocument;
        RunT430Download(ui, hooks);
    };
    RegisterFrameCommand(
        frame, {cmd::kFieldNotes,
                {EveryWindowItem(slot::kFileImports, "Set T-430/431 field &notes....", 4)},
                [owner] { RunFieldNotesCommand(owner); }});
}

}  // namespace tarvex
