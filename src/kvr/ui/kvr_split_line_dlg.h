// "Split Line": the user picks a line of the document's KVR database and a fiducial, and
// the records from that fiducial on become a new line with its own number.
#pragma once

#include <string>
#include <vector>

#include <wx/dialog.h>

#include "kvr/kvr_line_walk.h"

class wxListBox;
class wxStaticText;
class wxTextCtrl;

namespace tarvex {

class CKVRSplitLineDlg : public wxDialog {
public:
    static constexpr int kIdLineList = 1363;
    static constexpr int kIdFirstFiducial = 1402;
    static constexpr int kIdNewLineNumber = 1403;
    static constexpr int kIdRange = 1404;

    CKVRSplitLineDlg(wxWindow* parent, const std::string& databasePath);

    wxListBox* lineList() const { return m_list; }
    wxTextCtrl* firstFiducialField() const { return m_fiducial; }
    wxTextCtrl* newNumberField() const { return m_newNumber; }
    wxString RangeText() const;

    // Takes the fields' values, checking them in order; false after the first refusal
    // (its message shown, the focus on its field).
    bool TakeValues();
    void OnLineSelected(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);

    int m_nFirstFiducial = 0;
    int m_nNewLineNumber = 9999;

private:
    void ShowRange();

    std::string m_path;
    std::vector<kvr::KvrLine> m_splittable;  // the lines with data records, in file order
    std::vector<int> m_allNumbers;           // every line's number, empty lines too
    wxListBox* m_list = nullptr;
    wxTextCtrl* m_fiducial = nullptr;
    wxTextCtrl* m_newNumber = nullptr;
    wxStaticText* m_range = nullptr;
};

}  // namespace tarvex
