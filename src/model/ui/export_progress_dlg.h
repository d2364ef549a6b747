// The one progress window of the program: a modeless dialog that long operations on the GUI
// thread drive through IProgress. It disables its owner while it lives and keeps the rest of
// the interface alive by handling pending events when the work moves the bar or asks
// whether Cancel was pressed (at most a few dozen times a second, so that a loader reporting
// every record is not slowed by the event loop). There is no worker thread.
//
// A file's load may ask for the window only when it turns out slow (CreateWhenSlow): most
// opens end in a fraction of a second, and making, showing and servicing a window that would
// only flash up cost them as much again.
//
// The object may live on the stack: the window is a separate object that wx destroys, so
// Destroy() and the destructor are both safe, and the owner is enabled again exactly once.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <wx/dialog.h>
#include <wx/weakref.h>

#include "platform/progress.h"

namespace tarvex {

class CExportProgressDlg final : public IProgress {
public:
    // Caption ids: the window title. 0 means kCaptionExportData.
    static constexpr int kCaptionExportData = 115;      // "Export data"
    static constexpr int kCaptionSerialDownload = 116;  // "ASCII Serial Data Download"
    // Layouts: the general one with a bar, or the serial download one with a byte counter.
    static constexpr int kTemplateGeneral = 114;
    static constexpr int kTemplateSerialDownload = 30120;
    // Window ids of the controls (FindWindow finds them).
    static constexpr int kIdGauge = 1003;
    static constexpr int kIdPercent = 1004;
    static constexpr int kIdStatus = 1005;
    static constexpr int kIdInfo1 = 1264;
    static constexpr int kIdInfo2 = 1265;
    static constexpr int kIdByteCount = 1682;

    explicit CExportProgressDlg(int captionId = 0, int templateId = kTemplateGeneral);
    ~CExportProgressDlg() override;
    CExportProgressDlg(const CExportProgressDlg&) = delete;
    CExportProgressDlg& operator=(const CExportProgressDlg&) = delete;

    // Disables the owner's top-level window (when it is enabled) and shows the dialog.
    // 1 on success; on failure the owner is enabled again and 0 returned.
    int Create(wxWindow* owner);
    // As Create, once the work has gone on for `after`: the window comes at the first report
    // after that, showing what the work reported meanwhile. Until then nothing is shown, the
    // owner stays enabled and no event is handled (so there is no Cancel to press yet).
    static constexpr std::chrono::milliseconds kShowWhenSlowerThan{500};
    void CreateWhenSlow(wxWindow* owner, std::chrono::milliseconds after = kShowWhenSlowerThan);
    // Enables the owner again (once) and destroys the window. Safe to call twice.
    void Destroy();

    void SetTitle(const std::string& title) override;
    int SetRange(int lower, int upper) override;
    int SetStep(int step) override;
    int SetPos(int pos) override;
    int OffsetPos(int delta) override;
    int StepIt() override;
    void SetStatus(const std::string& text) override;
    void SetInfoText1(const std::string& text) override;
    void SetInfoText2(const std::string& text) override;
    void SetByteCountText(const std::string& text) override;
    bool CheckCancel() override;

    // Handles every pending event of the GUI thread, then returns.
    static void PumpMessages();

    wxDialog* window() const;
    int captionId() const { return m_captionId; }
    // The title a caption id stands for ("" for an unknown id).
    static std::string CaptionText(int captionId);

private:
    class Window;
    friend class Window;

    int MakeWindow(wxWindow* owner, bool barFromLowerEnd);
    // Makes the window asked for by CreateWhenSlow once its time has come.
    void ShowWhenDue();
    bool Waiting() const { return m_showAt.has_value(); }
    bool HasBar() const { return m_templateId != kTemplateSerialDownload; }
    // Before the window is due, moves only the bar's state (which the window shows when it
    // comes) and gives the position before; nothing once the window is there.
    template <class Move>
    std::optional<int> MoveWhileWaiting(Move move);
    // Moves the bar, in the window once it is there: the position before.
    template <class Move>
    int MoveShownBar(Move move);
    wxWindow* Control(int id) const;
    void SetLabel(int id, const std::string& text);
    void SetText(int id, const std::string& text);  // a label now, or when the window comes
    void ShowPosition();  // pushes the state's bar position and percent text to the window
    void PumpWhenDue();   // PumpMessages(), at most a few dozen times a second
    // Whether moving to `pos` would leave the bar and the percent text as they are shown.
    bool ShowsAlready(int pos) const {
        return m_window && m_positionShown && pos == m_shownPos && pos == m_state.pos();
    }
    void EnableOwner();

    int m_templateId;
    int m_captionId;
    ProgressState m_state;
    CancelLatch m_cancel;
    wxWeakRef<wxWindow> m_owner;
    bool m_ownerDisabled = false;
    Window* m_window = nullptr;  // cleared by the window when it goes
    std::chrono::steady_clock::time_point m_lastPump;
    // The window shows m_shownPos, asked for by the last move, a SetPos.
    bool m_positionShown = false;
    int m_shownPos = 0;
    // While CreateWhenSlow waits: when the window is due, for whom, and what it will show.
    std::optional<std::chrono::steady_clock::time_point> m_showAt;
    wxWeakRef<wxWindow> m_waitingOwner;
    std::optional<std::string> m_keptTitle;
    std::vector<std::pair<int, std::string>> m_keptTexts;
};

// Runs the work with a progress window over `parent` (the program's top window when null)
// and returns what the work returned.
int RunWithProgress(wxWindow* parent, const std::function<int(IProgress&)>& work);

// The progress of a file being opened, over the program's top window: shown only when the
// load is slow.
std::unique_ptr<IProgress> MakeLoadProgress();

}  // namespace tarvex
