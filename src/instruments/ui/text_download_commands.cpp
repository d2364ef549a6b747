/*
 * Provides the windows for the T-410 and plain ASCII downloads and fills their two command slots.
 * Each command builds a ui object for one run and hands it, with the hook that opens the finished
 * document, to the download routine, which calls back for setup and progress. The T-410 progress
 * goes through a wrapper that also records status texts in a static string. Messages left by
 * worker code are shown later from the application's event loop.
 */
#include "instruments/ui/text_download_commands.h"

#include <wx/app.h>
#include <wx/frame.h>

#include "instruments/download_commands.h"
#include "instruments/serial/ascii_capture.h"
#include "instruments/serial/t410_download.h"
#include "instruments/ui/ascii_download_dlg.h"
#include "instruments/ui/t410_dialogs.h"
#include "model/ui/export_progress_dlg.h"
#include "platform/message_box.h"
#include "platform/worker_messages.h"

namespace tarvex {
namespace {

// A function static, so the recorded texts can still be read once the run's ui object is
// destroyed.
std::string& T410Texts() {
    static std::string texts;
    return texts;
}

// The progress window of the T-410 download, keeping what its status line said.
class RecordedProgress final : public IProgress {
public:
    // Keeps a reference only: the wrapped window must live as long as this object. Calls are
    // passed straight on, and SetStatus also records its text.
    explicit RecordedProgress(IProgress& window) : m_window(window) {}
    void SetTitle(const std::string& t) override { m_window.SetTitle(t); }
    int SetRange(int lower, int upper) override { return m_window.SetRange(lower, upper); }
    int SetStep(int step) override { return m_window.SetStep(step); }
    int SetPos(int pos) override { return m_window.SetPos(pos); }
    int OffsetPos(int delta) override { return m_window.OffsetPos(delta); }
    int StepIt() override { return m_window.StepIt(); }
    void SetStatus(const std::string& text) override {
        // Each status is stored as its own line, in the order of the calls and with repeats kept.
        T410Texts() += text + "\n";
        m_window.SetStatus(text);
    }
    void SetInfoText1(const std::string& t) override { m_window.SetInfoText1(t); }
    void SetInfoText2(const std::string& t) override { m_window.SetInfoText2(t); }
    void SetByteCountText(const std::string& t) override { m_window.SetByteCountText(t); }
    bool CheckCancel() override { return m_window.CheckCancel(); }

private:
    IProgress& m_window;
};

class WxT410DownloadUi final : public IT410DownloadUi {
public:
    explicit WxT410DownloadUi(wxWindow* owner) : m_owner(owner) {}
    bool RunSetup(T410DownloadSetup& setup) override {
        CDownloadSetup410 dialog(m_owner, setup);
        if (dialog.ShowModal() != CDownloadSetup410::kIdDownloadNow) return false;
        setup = dialog.m_setup;
        return true;
    }
    // Clears the record of the previous run, then returns the wrapper instead of the window
    // itself; status texts sent directly to m_window would not be recorded.
    IProgress& StartProgress() override {
        T410Texts().clear();
        m_window.Create(m_owner);
        return m_recorded;
    }
    void EndProgress() override { m_window.Destroy(); }

private:
    wxWindow* m_owner;
    CExportProgressDlg m_window{0, CExportProgressDlg::kTemplateGeneral};
    // Declared after m_window, so the window is constructed before the wrapper that refers to it
    // and destroyed after it.
    RecordedProgress m_recorded{m_window};
};

class WxAsciiCaptureUi final : public IAsciiCaptureUi {
public:
    explicit WxAsciiCaptureUi(wxWindow* owner) : m_owner(owner) {}
    bool RunSetup() override { return RunAsciiDownloadSetup(m_owner); }
    IProgress& StartProgress() override {
        m_window.Create(m_owner);
        return m_window;
    }
    // Takes the window off the screen without destroying it, unlike EndProgress. The pointer is
    // null when no window has been created.
    void HideProgress() override {
        if (wxDialog* window = m_window.window()) window->Hide();
    }
    void EndProgress() override { m_window.Destroy(); }

private:
    wxWindow* m_owner;
    CExportProgressDlg m_window{CExportProgressDlg::kCaptionSerialDownload,
                                CExportProgressDlg::kTemplateSerialDownload};
};

// Shows one box after another, in the order the texts are returned; an empty result shows nothing.
void ShowWorkerMessages() {
    for (const std::string& text : TakeWorkerMessages()) ShowMessage(text, MsgIcon::Warning);
}

}  // namespace

std::string LastT410ProgressTexts() { return T410Texts(); }

void InstallTextDownloadCommands(wxFrame& frame,
                                 std::function<void(const std::string&)> openDocument) {
    wxFrame* owner = &frame;
    // The lambda holds its own copy of openDocument, as it runs long after this function has
    // returned. The frame is held by pointer and must still exist then.
    DownloadCommands().downloadT410Data = [owner, openDocument] {
        WxT410DownloadUi ui(owner);
        T410DownloadHooks hooks;
        hooks.openDocument = openDocument;
        RunT410Download(ui, hooks);
    };
    DownloadCommands().downloadAsciiData = [owner, openDocument] {
        WxAsciiCaptureUi ui(owner);
        AsciiCaptureHooks hooks;
        hooks.openDocument = openDocument;
        RunAsciiDownload(ui, hooks);
    };
    SetWorkerMessageNotifier([] {
        // CallAfter queues the work for the main thread, where wx windows have to be used, so the
        // notifier may be called from a worker thread. Without an application object nothing is
        // shown.
        if (wxTheApp) wxTheApp->CallAfter([] { ShowWorkerMessages(); });
    });
}

}  // namespace tarvex
