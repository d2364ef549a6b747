/*
 * Shows the progress of a running transfer and tells it whether to stop. The transfer reports
 * through the ISermoveProgress methods; these go through Pump, which handles pending events and
 * returns the cancel flag, so true means that a stop was asked for. Create and Destroy bracket the
 * window's life and hold it and its owner by weak references, which turn null if wxWidgets deletes
 * either one first.
 */
#include "instruments/ui/sermove_dlg.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "model/ui/export_progress_dlg.h"

namespace tarvex {

namespace {

void AddRow(wxDialog* dlg, wxFlexGridSizer* grid, const char* label, int id, const char* value) {
    grid->Add(new wxStaticText(dlg, wxID_ANY, label), 0, wxALIGN_CENTRE_VERTICAL);
    grid->Add(
        new wxStaticText(dlg, id, value, wxDefaultPosition, wxSize(90, -1), wxST_NO_AUTORESIZE), 0,
        wxALIGN_CENTRE_VERTICAL);
}

}  // namespace

CSermoveDlg::~CSermoveDlg() { Destroy(); }

wxDialog* CSermoveDlg::window() const { return m_window.get(); }

bool CSermoveDlg::Create(wxWindow* owner) {
    if (m_window) return false;
    m_owner = owner ? wxGetTopLevelParent(owner) : nullptr;
    // An owner that was already disabled is left alone and not remembered, so Destroy will not
    // enable a window that other code disabled.
    if (m_owner && m_owner->IsEnabled()) {
        m_owner->Disable();
        m_ownerDisabled = true;
    }
    auto* dlg = new wxDialog;
    if (!dlg->Create(m_owner, wxID_ANY, kTitle, wxDefaultPosition, wxDefaultSize,
                     wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU)) {
        delete dlg;
        if (m_ownerDisabled && m_owner) m_owner->Enable();
        m_ownerDisabled = false;
        return false;
    }
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(2, 4, 8);
    AddRow(dlg, grid, "Serial port:", kIdPort, "COM1");
    AddRow(dlg, grid, "at baud rate:", kIdBaud, "115200");
    AddRow(dlg, grid, "Dataset:", kIdDataSet, "1");
    AddRow(dlg, grid, "Block:", kIdBlock, "0");
    top->Add(grid, 0, wxALL, 10);
    top->Add(new wxStaticText(dlg, kIdStatus, kWaiting, wxDefaultPosition, wxSize(220, -1),
                              wxST_NO_AUTORESIZE),
             0, wxLEFT | wxRIGHT | wxEXPAND, 10);
    top->Add(new wxButton(dlg, wxID_CANCEL, "Cancel"), 0, wxALIGN_CENTRE | wxALL, 10);
    dlg->SetSizerAndFit(top);
    // Cancel, Escape and the close box only raise the flag; the transfer decides.
    dlg->Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { PressCancel(); }, wxID_CANCEL);
    dlg->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
        // A close that cannot be vetoed goes on to the default handling; other closes are refused,
        // so the window stays until Destroy.
        if (!e.CanVeto()) {
            e.Skip();
            return;
        }
        e.Veto();
        PressCancel();
    });
    m_window = dlg;
    dlg->CentreOnParent();
    dlg->Show();
    return true;
}

void CSermoveDlg::Destroy() {
    // The owner is enabled before the window goes, since otherwise the system may activate another
    // program's window.
    if (m_ownerDisabled && m_owner) {
        m_owner->Enable();
        m_owner->SetFocus();
    }
    m_ownerDisabled = false;
    if (wxDialog* dlg = m_window.get()) {
        // The reference is cleared first because wxDialog::Destroy may delete the window later,
        // and a second call must find nothing to do.
        m_window = nullptr;
        dlg->Destroy();
    }
}

void CSermoveDlg::Show(int id, const std::string& text) {
    // The history grows with each status report, even without a window or when the text is
    // unchanged.
    if (id == kIdStatus) m_history += text + "\n";
    if (!m_window) return;
    if (wxWindow* control = m_window->FindWindow(id)) {
        const wxString label = wxString::FromUTF8(text);
        if (control->GetLabel() != label) control->SetLabel(label);
    }
}

bool CSermoveDlg::Pump() {
    CExportProgressDlg::PumpMessages();
    // Read after the events are handled, so a Cancel click in this round counts at once.
    return m_cancel;
}

bool CSermoveDlg::OnWaiting() {
    Show(kIdStatus, kWaiting);
    return Pump();
}

bool CSermoveDlg::OnConnected(int portIndex, int baudRate, int dataSetIndex) {
    // Port and data set arrive 0-based: 0 and 2 are shown as COM1 and 3.
    Show(kIdPort, "COM" + std::to_string(portIndex + 1));
    Show(kIdBaud, std::to_string(baudRate));
    Show(kIdDataSet, std::to_string(dataSetIndex + 1));
    Show(kIdStatus, kConnected);
    return Pump();
}

bool CSermoveDlg::OnBlock(long blockCount) {
    Show(kIdBlock, std::to_string(blockCount));
    return Pump();
}

bool CSermoveDlg::Cancelled() { return Pump(); }

}  // namespace tarvex
