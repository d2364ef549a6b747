// "Select channel to add:": the columns of a column file, several of which the user picks
// as data channels.
#pragma once

#include <string>
#include <vector>

#include <wx/dialog.h>

class wxListBox;

namespace tarvex {

class CSurferChannelDlg : public wxDialog {
public:
    enum : int { kIdList = 1350 };
    // The entries are borrowed: they must outlive the dialog.
    CSurferChannelDlg(wxWindow* parent, const std::vector<std::string>& entries);

    // The indices of the chosen entries, in list order (after OK or a double-click).
    std::vector<int> m_anSelected;

    wxListBox* list() const;
    // Takes the selection and closes with OK.
    void Accept();

private:
    const std::vector<std::string>& m_entries;
};

}  // namespace tarvex
