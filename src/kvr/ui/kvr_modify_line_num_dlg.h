// "Modify Lag and Line Number": every line of the document's KVR database with its number
// and lag; a double-click edits one line, OK writes them all to the file and the document.
#pragma once

#include <string>

#include <wx/dialog.h>

class wxListCtrl;
class wxListEvent;
class wxTextCtrl;

namespace tarvex {

class SurveyDoc;

// "Change Lag and Line Number": one line's new number and lag.
class CKVRChangeLineNumDlg : public wxDialog {
public:
    static constexpr int kIdLag = 1374;
    static constexpr int kIdLineNumber = 1400;

    CKVRChangeLineNumDlg(wxWindow* parent, int lineNumber, float lag);

    // Checks the fields; true with the values taken.
    bool TakeValues();
    wxTextCtrl* lagField() const { return m_lagField; }
    wxTextCtrl* numberField() const { return m_numberField; }

    float m_fLag;
    int m_nLineNumber;

private:
    wxTextCtrl* m_lagField = nullptr;
    wxTextCtrl* m_numberField = nullptr;
};

class CKVRModifyLineNumDlg : public wxDialog {
public:
    static constexpr int kIdLineList = 1363;

    CKVRModifyLineNumDlg(wxWindow* parent, SurveyDoc& doc);

    wxListCtrl* list() const { return m_list; }
    // How an item is edited: the change dialog by default; tests answer in its place.
    // Returns true when the dialog ended with OK.
    using ChangeEditor = bool (*)(CKVRChangeLineNumDlg& dialog);
    void SetChangeEditor(ChangeEditor editor) { m_editor = editor; }
    void EditItem(long item);
    void OnOk(wxCommandEvent& event);

private:
    SurveyDoc& m_doc;
    std::string m_path;
    int m_nLines = 0;
    wxListCtrl* m_list = nullptr;
    ChangeEditor m_editor = nullptr;
};

}  // namespace tarvex
