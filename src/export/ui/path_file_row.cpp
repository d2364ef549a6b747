/*
 * Adds a labelled edit and a "..." button to a dialog's grid, and wires the button so that the
 * picked file's path lands in the edit.
 */
#include "export/ui/path_file_row.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace tarvex {

PathFileRow AddPathFileRow(wxWindow* parent, wxSizer* grid, int editId, int browseId) {
    PathFileRow row;
    grid->Add(new wxStaticText(parent, wxID_ANY, "Path file:"), 0, wxALIGN_CENTER_VERTICAL);
    auto* line = new wxBoxSizer(wxHORIZONTAL);
    row.edit = new wxTextCtrl(parent, editId, "", wxDefaultPosition, wxSize(250, -1));
    // As wide as its label needs: a button held to a fixed width shows no text on GTK.
    row.browse =
        new wxButton(parent, browseId, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    row.browse->SetToolTip("Choose the path file");
    line->Add(row.edit, 1, wxEXPAND);
    line->Add(row.browse, 0, wxLEFT, 4);
    grid->Add(line, 1, wxEXPAND);
    // The handler runs long after this function has returned, so it captures the edit's pointer by
    // value and not the local row. Edit and button are children of the same parent, which destroys
    // them together.
    wxTextCtrl* edit = row.edit;
    row.browse->Bind(wxEVT_BUTTON, [parent, edit](wxCommandEvent&) {
        wxFileDialog open(parent, "Path file", "", edit->GetValue(), "*",
                          wxFD_OPEN | wxFD_FILE_MUST_EXIST);
        if (open.ShowModal() == wxID_OK) edit->SetValue(open.GetPath());
    });
    return row;
}

}  // namespace tarvex
