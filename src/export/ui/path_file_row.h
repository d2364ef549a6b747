// The "Path file:" row of the resistivity dialogs: an edit with a "..." button that picks
// an existing file.
#pragma once

class wxButton;
class wxSizer;
class wxTextCtrl;
class wxWindow;

namespace tarvex {

struct PathFileRow {
    wxTextCtrl* edit = nullptr;
    wxButton* browse = nullptr;
};

// Adds the label and the row to a two-column grid sizer.
PathFileRow AddPathFileRow(wxWindow* parent, wxSizer* grid, int editId, int browseId);

}  // namespace tarvex
