/*
 * Drives a modeless progress window from work that itself runs on the GUI thread. Reports of text,
 * range or position first give a delayed window its chance to appear; until it does, they are kept
 * in members, and afterwards they go to the controls. Bar moves and cancel checks also handle
 * pending events at intervals, which is how a press of Cancel reaches the latch that CheckCancel()
 * reads. The progress object and its window point at each other, and whichever goes first clears
 * the other's pointer. Create() or CreateWhenSlow() comes before the reports and Destroy() after
 * them.
 */
#include "model/ui/export_progress_dlg.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <memory>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/control.h>
#include <wx/evtloop.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace tarvex {

// The back pointer is null once detached. wx deletes a dialog some time after Destroy() is called
// on it, so the window can outlive a progress object on the stack, and its handlers must test the
// pointer.
class CExportProgressDlg::Window final : public wxDialog {
public:
    explicit Window(CExportProgressDlg* progress) : m_progress(progress) {}
    ~Window() override {
        // Covers a window that wx deletes by itself, for instance along with its parent: later
        // reports then find no window instead of a dangling pointer.
        if (m_progress) m_progress->m_window = nullptr;
    }
    void Detach() { m_progress = nullptr; }

    void BindEvents() {
        // Cancel, Escape and the close box only raise the flag; the work decides.
        Bind(
            wxEVT_BUTTON, [this](wxCommandEvent&) { Press(); }, wxID_CANCEL);
        // A close that can be refused is refused, so the window stays up until Destroy() is
        // called; one that cannot goes on to the default handling.
        Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
            if (!e.CanVeto()) {
                e.Skip();
                return;
            }
            e.Veto();
            Press();
        });
        // The hook sees a key before the focused control does. A key that is not skipped ends
        // here, so Enter cannot press the Cancel button even when it has the focus.
        Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
            switch (e.GetKeyCode()) {
                case WXK_ESCAPE:
                    Press();
                    return;
                case WXK_RETURN:
                case WXK_NUMPAD_ENTER:
                    return;  // Enter never closes this window
                default:
                    e.Skip();
            }
        });
    }

private:
    void Press() {
        if (m_progress) m_progress->m_cancel.Press();
    }
    CExportProgressDlg* m_progress;
};

namespace {

void BuildGeneralLayout(wxDialog* dlg) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    // The label changes while the work runs and the sizer is not laid out again, so
    // wxST_NO_AUTORESIZE keeps the control at its laid-out width whatever the text.
    top->Add(new wxStaticText(dlg, CExportProgressDlg::kIdStatus, wxEmptyString, wxDefaultPosition,
                              wxDefaultSize, wxST_NO_AUTORESIZE),
             0, wxEXPAND | wxALL, 8);
    auto* infoRow = new wxBoxSizer(wxHORIZONTAL);
    infoRow->Add(new wxStaticText(dlg, CExportProgressDlg::kIdInfo1, wxEmptyString), 1);
    infoRow->Add(
        new wxStaticText(dlg, CExportProgressDlg::kIdInfo2, wxEmptyString, wxDefaultPosition,
                         wxDefaultSize, wxALIGN_RIGHT | wxST_NO_AUTORESIZE),
        1);
    top->Add(infoRow, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    top->Add(new wxStaticText(dlg, CExportProgressDlg::kIdPercent, kInitialPercentText,
                              wxDefaultPosition, wxDefaultSize,
                              wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE),
             0, wxEXPAND | wxALL, 4);
    top->Add(new wxGauge(dlg, CExportProgressDlg::kIdGauge, 100), 0, wxEXPAND | wxLEFT | wxRIGHT,
             8);
    top->Add(new wxButton(dlg, wxID_CANCEL, "Cancel"), 0, wxALIGN_CENTRE | wxALL, 8);
    // The size is in dialog units and is converted with the dialog's font, so the minimum grows
    // with a larger font.
    top->SetMinSize(dlg->ConvertDialogToPixels(wxSize(186, 79)));
    dlg->SetSizerAndFit(top);
}

// This layout has no gauge, status, info or percent control. Control() returns null for those ids,
// so calls meant for them change nothing in the window.
void BuildSerialDownloadLayout(wxDialog* dlg) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(dlg, wxID_ANY, "PLEASE INITIATE DATA DOWNLOAD ON THE DEVICE"), 0,
             wxALL, 8);
    auto* countRow = new wxBoxSizer(wxHORIZONTAL);
    countRow->Add(new wxStaticText(dlg, wxID_ANY, "BYTES DOWNLOADED:"), 0,
                  wxALIGN_CENTRE_VERTICAL | wxRIGHT, 8);
    countRow->Add(new wxStaticText(dlg, CExportProgressDlg::kIdByteCount, "0", wxDefaultPosition,
                                   wxSize(120, -1), wxBORDER_SUNKEN | wxST_NO_AUTORESIZE),
                  0, wxALIGN_CENTRE_VERTICAL);
    top->Add(countRow, 0, wxLEFT | wxRIGHT, 8);
    auto* frame = new wxStaticBoxSizer(wxHORIZONTAL, dlg);
    frame->Add(new wxStaticText(frame->GetStaticBox(), wxID_ANY,
                                "FOR T-420/T410 CONSOLE PRESS \"OUTPUT\" \"ENTER\""),
               0, wxALL, 4);
    top->Add(frame, 0, wxEXPAND | wxALL, 8);
    top->Add(new wxButton(dlg, wxID_CANCEL, "Cancel"), 0, wxALIGN_CENTRE | wxALL, 8);
    top->SetMinSize(dlg->ConvertDialogToPixels(wxSize(264, 98)));
    dlg->SetSizerAndFit(top);
}

// wxGauge has no lower end and needs a positive range: map [min, max] of the range onto
// 0..span, scaled down when the span does not fit in an int.
struct GaugeMapping {
    long long low, scale;
    int range;
};

// The bounds may come in either order. MapRange(-50, 150) gives low -50, scale 1 and range 200.
// For the whole span of int, 4294967295, the scale is 2 + 1 = 3 and the range 1431655765. Equal
// bounds give range 1, since a gauge needs a positive one.
GaugeMapping MapRange(int lower, int upper) {
    const long long low = std::min(lower, upper), high = std::max(lower, upper);
    // Computed in long long because the difference of two ints can overflow an int.
    const long long span = high - low;
    const long long scale = span > INT_MAX ? span / INT_MAX + 1 : 1;
    return {low, scale, static_cast<int>(std::max<long long>(span / scale, 1))};
}

}  // namespace

// A caption id of 0 is resolved here, so captionId() never returns 0.
CExportProgressDlg::CExportProgressDlg(int captionId, int templateId)
    : m_templateId(templateId), m_captionId(captionId == 0 ? kCaptionExportData : captionId) {}

// Also covers work that throws: the owner is enabled again while the stack unwinds.
CExportProgressDlg::~CExportProgressDlg() { Destroy(); }

std::string CExportProgressDlg::CaptionText(int captionId) {
    switch (captionId == 0 ? kCaptionExportData : captionId) {
        case kCaptionExportData:
            return "Export data";
        case kCaptionSerialDownload:
            return "ASCII Serial Data Download";
        default:
            return {};
    }
}

wxDialog* CExportProgressDlg::window() const { return m_window; }

// Returns 0 as well when a window is already there or awaited, so 0 does not always mean that no
// window is shown.
int CExportProgressDlg::Create(wxWindow* owner) {
    if (m_window || Waiting()) return 0;
    return MakeWindow(owner, true);
}

void CExportProgressDlg::CreateWhenSlow(wxWindow* owner, std::chrono::milliseconds after) {
    if (m_window || Waiting()) return;
    m_waitingOwner = owner;
    m_showAt = std::chrono::steady_clock::now() + after;
    // With a delay of zero the window is made right here.
    ShowWhenDue();
}

void CExportProgressDlg::ShowWhenDue() {
    if (!Waiting() || std::chrono::steady_clock::now() < *m_showAt) return;
    // Waiting must end before the rest runs: SetTitle() below calls this function again, which has
    // to return at its first test.
    m_showAt.reset();
    std::optional<std::string> title = std::move(m_keptTitle);
    std::vector<std::pair<int, std::string>> texts = std::move(m_keptTexts);
    // A moved-from optional still holds a value, so it is emptied explicitly.
    m_keptTitle.reset();
    m_keptTexts.clear();
    // When no window can be made, the kept texts are dropped and the work goes on without one.
    if (!MakeWindow(m_waitingOwner, false)) return;
    if (title) SetTitle(*title);
    for (const auto& [id, text] : texts) SetLabel(id, text);
    ShowPosition();
}

int CExportProgressDlg::MakeWindow(wxWindow* owner, bool barFromLowerEnd) {
    m_owner = owner ? wxGetTopLevelParent(owner) : nullptr;
    // Only an owner that was enabled is disabled and remembered. One that something else had
    // disabled stays so after EnableOwner().
    if (m_owner && m_owner->IsEnabled()) {
        m_owner->Disable();
        m_ownerDisabled = true;
    }
    auto* window = new Window(this);
    if (!window->wxDialog::Create(m_owner, wxID_ANY, wxString::FromUTF8(CaptionText(m_captionId)),
                                  wxDefaultPosition, wxDefaultSize,
                                  wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU)) {
        // Detached before deletion, so the destructor does not reach back into this object.
        window->Detach();
        delete window;
        EnableOwner();
        return 0;
    }
    // Set before the gauge is looked up below, because Control() searches m_window.
    m_window = window;
    if (m_templateId == kTemplateSerialDownload)
        BuildSerialDownloadLayout(window);
    else
        BuildGeneralLayout(window);
    window->BindEvents();
    // The bar starts at the lower end of the stored range with the stored step, or where
    // the work has taken it while the window was not yet wanted.
    if (barFromLowerEnd) m_state.SetPos(m_state.lower());
    // A new window has shown no position yet; a mark left from an earlier window would make
    // SetPos() skip its first update.
    m_positionShown = false;
    if (auto* gauge = static_cast<wxGauge*>(Control(kIdGauge))) {
        const GaugeMapping map = MapRange(m_state.lower(), m_state.upper());
        gauge->SetRange(map.range);
        // For a delayed window this is provisional: ShowWhenDue() ends with ShowPosition(), which
        // sets the position reached so far.
        gauge->SetValue(0);
    }
    window->CentreOnParent();
    window->Show();
    return 1;
}

// The weak reference is null if the owner has been destroyed meanwhile. The flag is cleared in any
// case, so a second call cannot enable a window that something else has disabled since.
void CExportProgressDlg::EnableOwner() {
    if (m_ownerDisabled && m_owner) m_owner->Enable();
    m_ownerDisabled = false;
}

void CExportProgressDlg::Destroy() {
    m_showAt.reset();
    m_keptTitle.reset();
    m_keptTexts.clear();
    // The owner is enabled before the window goes; while it is disabled it cannot be activated,
    // and the system may bring another program to the front.
    EnableOwner();
    if (Window* window = m_window) {
        // Both pointers are cut before wx is asked to destroy the window, since the deletion
        // itself comes later.
        m_window = nullptr;
        window->Detach();
        window->Destroy();
    }
}

wxWindow* CExportProgressDlg::Control(int id) const {
    return m_window ? m_window->FindWindow(id) : nullptr;
}

void CExportProgressDlg::SetLabel(int id, const std::string& text) {
    if (auto* control = dynamic_cast<wxControl*>(Control(id))) {
        // File names may hold "&": shown as it is, never as a mnemonic.
        const wxString label = wxString::FromUTF8(text);
        // An unchanged text is not set again, which saves a repaint. GetLabelText() leaves out
        // mnemonic marks, so it compares with the plain text.
        if (control->GetLabelText() != label) control->SetLabelText(label);
    }
}

void CExportProgressDlg::SetText(int id, const std::string& text) {
    ShowWhenDue();
    if (!Waiting()) return SetLabel(id, text);
    // One entry is kept per control: three SetStatus() calls while waiting leave only the last
    // text.
    for (auto& [keptId, kept] : m_keptTexts)
        if (keptId == id) {
            kept = text;
            return;
        }
    m_keptTexts.emplace_back(id, text);
}

void CExportProgressDlg::SetTitle(const std::string& title) {
    ShowWhenDue();
    if (Waiting()) m_keptTitle = title;
    if (m_window) m_window->SetTitle(wxString::FromUTF8(title));
}

int CExportProgressDlg::SetRange(int lower, int upper) {
    ShowWhenDue();
    if (Waiting()) {
        if (!HasBar()) return 0;
        m_state.SetRange(lower, upper);
        return 1;
    }
    auto* gauge = static_cast<wxGauge*>(Control(kIdGauge));
    // Without a bar the range is not stored either.
    if (!gauge) return 0;
    m_state.SetRange(lower, upper);
    gauge->SetRange(MapRange(lower, upper).range);
    ShowPosition();
    return 1;
}

int CExportProgressDlg::SetStep(int step) { return m_state.SetStep(step); }

void CExportProgressDlg::ShowPosition() {
    // SetPos() sets the mark again after this call; for other moves it stays clear, so the next
    // SetPos() is carried out in full.
    m_positionShown = false;
    if (auto* gauge = static_cast<wxGauge*>(Control(kIdGauge))) {
        const GaugeMapping map = MapRange(m_state.lower(), m_state.upper());
        // With the range 10..20 and position 15, low is 10 and scale 1, so the gauge gets 5.
        const int value = static_cast<int>((m_state.pos() - map.low) / map.scale);
        if (value != gauge->GetValue()) gauge->SetValue(value);
    }
    const std::string percent = m_state.ChangedPercentText();
    // An empty text means that the percent label stays as it is.
    if (!percent.empty()) SetLabel(kIdPercent, percent);
}

// A loader may report every record of a million: running the whole event loop for each
// report made the window's open thirty times slower than the work. The window stays just as
// live when it is serviced a few dozen times a second; the first report always is.
void CExportProgressDlg::PumpWhenDue() {
    using Clock = std::chrono::steady_clock;
    constexpr auto kInterval = std::chrono::milliseconds(40);
    // m_lastPump starts at the clock's epoch, so the first report is always due.
    if (Clock::now() - m_lastPump < kInterval) return;
    PumpMessages();
    // Taken after the events are handled, so slow handlers do not use up the interval and the work
    // gets its 40 ms before the next pump.
    m_lastPump = Clock::now();
}

template <class Move>
std::optional<int> CExportProgressDlg::MoveWhileWaiting(Move move) {
    // Comes first, so the very report that finds the window due already moves the visible bar.
    ShowWhenDue();
    if (!Waiting()) return std::nullopt;
    // The 0 for a layout without a bar is still a value in the optional, so the caller returns it
    // and does not go on to the window.
    return HasBar() ? move(m_state) : 0;
}

template <class Move>
int CExportProgressDlg::MoveShownBar(Move move) {
    if (const std::optional<int> kept = MoveWhileWaiting(move)) return *kept;
    PumpWhenDue();
    // Looked up only after the pump, because a handled event may have removed the window.
    if (!Control(kIdGauge)) return 0;
    const int previous = move(m_state);
    ShowPosition();
    return previous;
}

int CExportProgressDlg::SetPos(int pos) {
    if (const std::optional<int> kept =
            MoveWhileWaiting([pos](ProgressState& state) { return state.SetPos(pos); }))
        return *kept;
    PumpWhenDue();
    // A loader reports every record of a million while the bar moves a hundred times: a
    // report of the position already shown changes nothing, and costs no look at the window.
    if (ShowsAlready(pos)) return m_state.pos();
    if (!Control(kIdGauge)) return 0;
    const int previous = m_state.SetPos(pos);
    ShowPosition();
    // Must follow ShowPosition(), which clears the mark.
    m_positionShown = true;
    m_shownPos = pos;
    return previous;
}

int CExportProgressDlg::OffsetPos(int delta) {
    return MoveShownBar([delta](ProgressState& state) { return state.OffsetPos(delta); });
}

int CExportProgressDlg::StepIt() {
    return MoveShownBar([](ProgressState& state) { return state.StepIt(); });
}

void CExportProgressDlg::SetStatus(const std::string& text) { SetText(kIdStatus, text); }
void CExportProgressDlg::SetInfoText1(const std::string& text) { SetText(kIdInfo1, text); }
void CExportProgressDlg::SetInfoText2(const std::string& text) { SetText(kIdInfo2, text); }
void CExportProgressDlg::SetByteCountText(const std::string& text) { SetText(kIdByteCount, text); }

bool CExportProgressDlg::CheckCancel() {
    ShowWhenDue();
    if (Waiting()) return false;
    // Pumped before the latch is read, so a press handled just now counts in this same call.
    PumpWhenDue();
    return m_cancel.Consume();
}

void CExportProgressDlg::PumpMessages() {
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) {
        // User input is included, so event handlers can run in the middle of a report. The
        // disabled owner takes no mouse or key input meanwhile.
        loop->YieldFor(wxEVT_CATEGORY_ALL);
        return;
    }
    // Work started before the main loop runs (start-up, tests) still keeps the window live.
    wxGUIEventLoop loop;
    // Makes the temporary loop the active one for this scope and puts back the previous state at
    // its end.
    wxEventLoopActivator activate(&loop);
    loop.YieldFor(wxEVT_CATEGORY_ALL);
}

// The caller owns the result; deleting it enables the owner again and removes the window, if one
// ever came.
std::unique_ptr<IProgress> MakeLoadProgress() {
    auto window = std::make_unique<CExportProgressDlg>();
    window->CreateWhenSlow(wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
    return window;
}

int RunWithProgress(wxWindow* parent, const std::function<int(IProgress&)>& work) {
    CExportProgressDlg progress;
    // The result is not tested: without a window the work still runs, and its reports find no
    // controls.
    progress.Create(parent ? parent : (wxTheApp ? wxTheApp->GetTopWindow() : nullptr));
    const int result = work(progress);
    progress.Destroy();
    return result;
}

}  // namespace tarvex
