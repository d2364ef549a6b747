/*
 * Fills a list with the messages read from a tool's result file and offers three buttons. Two of
 * them close the dialog with a standard id that the caller reads from ShowModal, and the third
 * passes the listing path to a callback.
 */
#include "kvr/ui/kvr_error_dlg.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

#include "kvr/tools/kvr_tool_runner.h"

namespace tarvex {

CKVRErrorDlg::CKVRErrorDlg(wxWindow* parent, const std::string& resultPath,
                           const std::string& listingPath,
                           std::function<void(const std::string&)> viewListing)
    : wxDialog(parent, wxID_ANY, "KVR Error Messages", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_strResultPath(resultPath),
      m_strListingPath(listingPath),
      m_viewListing(std::move(viewListing)) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_list = new wxListBox(this, kIdMessages, wxDefaultPosition, wxSize(480, 200), 0, nullptr,
                           wxLB_HSCROLL);
    // The result file is read once, here, so the list does not follow later changes to it.
    for (const std::string& line : kvr::ReadResultLines(m_strResultPath))
        m_list->Append(wxString::FromUTF8(line));
    top->Add(m_list, 1, wxEXPAND | wxALL, 8);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    // wxDialog itself ends the modal loop for wxID_OK and wxID_CANCEL, so neither button needs a
    // handler here.
    buttons->Add(new wxButton(this, wxID_OK, "Continue"), 0, wxRIGHT, 8);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Stop"), 0, wxRIGHT, 8);
    buttons->Add(new wxButton(this, kIdViewListing, "View Listing File"));
    top->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizerAndFit(top);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            // An empty callback is allowed and the button then does nothing; calling an empty
            // std::function would throw.
            if (m_viewListing) m_viewListing(m_strListingPath);
        },
        kIdViewListing);
}

}  // namespace tarvex
