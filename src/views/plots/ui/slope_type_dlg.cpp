/*
 * Offers six fixed slope kinds in a single-selection list and hands back the chosen row number in
 * m_nSlopeType. The row is copied when the window's data is read on OK, so after Cancel or a
 * refused OK the member keeps its earlier value, at first -1.
 */
#include "views/plots/ui/slope_type_dlg.h"

#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "platform/message_box.h"
#include "views/plots/spectrum_view_math.h"

namespace tarvex {

CSlopeType::CSlopeType(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Define Spectra Model Slope") {
    // The order is the result: "Time Slope 1" is row 3 and is stored as 3, so a moved or inserted
    // entry changes what callers receive.
    const wxString items[] = {"Geology Slope 1", "Geology Slope 2", "Geology Slope 3",
                              "   Time Slope 1", "   Time Slope 2", "Noise Level"};
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, "Slope type:"), 0, wxLEFT | wxTOP | wxRIGHT, 8);
    m_pList =
        new wxListBox(this, kIdList, wxDefaultPosition, wxSize(200, 130), 6, items, wxLB_SINGLE);
    m_pList->SetSelection(0);
    top->Add(m_pList, 1, wxEXPAND | wxALL, 8);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
}

bool CSlopeType::TransferDataFromWindow() {
    const int selected = m_pList->GetSelection();
    if (selected == wxNOT_FOUND) {
        ShowMessage(kNoSlopeTypeSelected, MsgIcon::Information);
        return false;
    }
    m_nSlopeType = selected;
    return true;
}

}  // namespace tarvex
