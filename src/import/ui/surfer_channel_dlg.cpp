/*
 * Offers the entries in a list that allows several selections and returns the picked indices. They
 * are appended in the caller's order, so a list position is also an index into the caller's
 * vector. OK and a double-click both go through Accept, which accepts an empty selection too.
 */
#include "import/ui/surfer_channel_dlg.h"

#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace tarvex {

CSurferChannelDlg::CSurferChannelDlg(wxWindow* parent, const std::vector<std::string>& entries)
    : wxDialog(parent, wxID_ANY, "Select channel to add:", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_entries(entries) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* listBox = new wxListBox(this, kIdList, wxDefaultPosition, wxSize(260, 220), 0, nullptr,
                                  wxLB_EXTENDED | wxLB_NEEDED_SB);
    for (const std::string& entry : m_entries) listBox->Append(wxString::FromUTF8(entry));
    top->Add(listBox, 1, wxEXPAND | wxALL, 8);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Accept(); }, wxID_OK);
    Bind(
        wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { Accept(); }, kIdList);
}

wxListBox* CSurferChannelDlg::list() const { return static_cast<wxListBox*>(FindWindow(kIdList)); }

void CSurferChannelDlg::Accept() {
    m_anSelected.clear();
    wxArrayInt chosen;
    list()->GetSelections(chosen);
    // GetSelections promises no order, so the indices are sorted: 4, 1, 2 becomes 1, 2, 4 and the
    // channels are added in column order.
    chosen.Sort([](int* a, int* b) { return *a - *b; });
    for (int index : chosen) m_anSelected.push_back(index);
    // EndModal may be called only while the dialog runs modally; otherwise just the return code is
    // set.
    if (IsModal())
        EndModal(wxID_OK);
    else
        SetReturnCode(wxID_OK);
}

}  // namespace tarvex
