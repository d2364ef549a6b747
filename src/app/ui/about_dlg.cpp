/*
 * Shows version, memory and disk texts that were measured beforehand and lets the user choose
 * which updates are looked for at start-up. RunAboutBox gives the box the stored check type and a
 * callback, then waits in ShowModal. The choice returns to the settings on two paths: through the
 * callback when a check is asked for, and once more after the box has closed.
 */
#include "app/ui/about_dlg.h"

#include <wx/app.h>
#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "app/about/about_texts.h"
#include "app/startup/version_string.h"
#include "settings/shell_settings.h"
#include "views/map/zoom_math.h"

namespace tarvex {
namespace {

// Index of the last entry in the choice list and so the upper limit of a valid stored type; a
// change to that list must be matched here.
constexpr int kNeverCheck = 3;

}  // namespace

AboutFacts MeasureAboutFacts() {
    return {BuildVersionText(), MemoryText(AvailablePhysicalMemory()),
            DiskText(MeasureDiskSpace("."))};
}

CAboutDlg::CAboutDlg(wxWindow* parent, int checkType, const AboutFacts& facts,
                     std::function<void(int)> checkNow)
    : wxDialog(parent, wxID_ANY, "About Tarvex2000"),
      m_nCheckType(checkType),
      m_checkNow(std::move(checkNow)) {
    auto* icon = new wxStaticBitmap(this, wxID_ANY,
                                    wxArtProvider::GetBitmap(wxART_INFORMATION, wxART_MESSAGE_BOX));
    auto* name = new wxStaticText(this, 1208, "TARVEX");
    name->SetFont(name->GetFont().Bold().Scaled(1.4f));
    m_version = new wxStaticText(this, 1209, wxString::FromUTF8(facts.version));
    m_memory = new wxStaticText(this, 1094, wxString::FromUTF8(facts.memory));
    m_disk = new wxStaticText(this, 1095, wxString::FromUTF8(facts.disk));
    auto* label = new wxStaticText(this, wxID_ANY, "Check for updates at start up:");
    // The position in this list is the value that gets stored, so reordering it would change what
    // saved settings mean.
    const wxString choices[] = {"Check both beta and released", "Check for released only",
                                "Check for betas only", "Do not check for updates"};
    m_combo = new wxChoice(this, 1758, wxDefaultPosition, wxDefaultSize, 4, choices);
    // A stored type outside the list selects nothing.
    m_combo->SetSelection(checkType >= 0 && checkType <= kNeverCheck ? checkType : wxNOT_FOUND);
    m_btnCheckNow = new wxButton(this, 1759, "Check for updates now !");
    auto* ok = new wxButton(this, wxID_OK, "OK");
    ok->SetDefault();

    m_combo->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { EnableCheckNow(); });
    m_btnCheckNow->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        if (m_checkNow) m_checkNow(CheckType());
        // A taken download offer closes the main window: the box goes with it.
        wxWindow* owner = GetParent();
        // A closed top-level window can wait in wxPendingDelete until it is freed, so that list is
        // looked at besides the window's own flag. EndModal then makes ShowModal return in
        // RunAboutBox.
        if (owner && (owner->IsBeingDeleted() || wxPendingDelete.Member(owner))) EndModal(wxID_OK);
    });
    // SetSelection sends no choice event, so the button's first state has to be set by hand.
    EnableCheckNow();

    auto* texts = new wxBoxSizer(wxVERTICAL);
    texts->Add(name, 0, wxBOTTOM, 4);
    for (wxStaticText* text : {m_version, m_memory, m_disk}) texts->Add(text, 0, wxBOTTOM, 4);
    auto* head = new wxBoxSizer(wxHORIZONTAL);
    head->Add(icon, 0, wxRIGHT, 12);
    head->Add(texts, 1);
    auto* check = new wxBoxSizer(wxHORIZONTAL);
    check->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 8);
    check->Add(m_combo, 1);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(m_btnCheckNow);
    buttons->AddStretchSpacer();
    buttons->Add(ok);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(head, 0, wxEXPAND | wxALL, 12);
    top->Add(check, 0, wxEXPAND | wxLEFT | wxRIGHT, 12);
    top->Add(buttons, 0, wxEXPAND | wxALL, 12);
    SetSizerAndFit(top);
    // Centring needs the final size, which the call before it sets.
    CentreOnParent();
}

int CAboutDlg::CheckType() const {
    // A stored type of 7, say, selects nothing, so 7 comes back and closing the box leaves the
    // setting as it was.
    const int selection = m_combo->GetSelection();
    return selection == wxNOT_FOUND ? m_nCheckType : selection;
}

// Only "Do not check for updates" greys the button; no selection leaves it usable.
void CAboutDlg::EnableCheckNow() { m_btnCheckNow->Enable(m_combo->GetSelection() != kNeverCheck); }

void RunAboutBox(wxWindow* parent, const AboutFacts& facts, std::function<void()> checkForUpdates) {
    ShellSettings& settings = AppShellSettings();
    CAboutDlg dialog(parent, settings.m_nVersionCheckType, facts,
                     [&settings, checkForUpdates](int type) {
                         // The check itself is given no type, so the new one has to be in the
                         // settings before it runs.
                         settings.m_nVersionCheckType = type;
                         if (checkForUpdates) checkForUpdates();
                     });
    dialog.ShowModal();
    settings.m_nVersionCheckType = dialog.CheckType();
}

}  // namespace tarvex
