// "Merge Lines": the user picks a line of the document's KVR database, and the line after
// it is joined to it in the file.
#pragma once

#include <string>

#include <wx/dialog.h>

#include "kvr/kvr_line_walk.h"

class wxListBox;

namespace tarvex {

class CKVRMergeLineDlg : public wxDialog {
public:
    static constexpr int kIdLineList = 1363;

    CKVRMergeLineDlg(wxWindow* parent, const std::string& databasePath);

    // Cancel at once (after its message) when the database holds a single line.
    int ShowModal() override;
    // What ShowModal would refuse before showing anything; the message is shown once.
    bool RefusedAtStart();

    wxListBox* lineList() const { return m_list; }
    // Ok: merges the selected line with the next one, or says why not.
    void OnOk(wxCommandEvent& event);

private:
    std::string m_path;
    kvr::KvrLineList m_lines;
    wxListBox* m_list = nullptr;
    int m_nSelected = -1;
    bool m_bRefusalShown = false;
};

}  // namespace tarvex
