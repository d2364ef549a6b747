// "Select field notes to export into SURFER format": the user picks notes from a list that
// sorts by any column; OK asks for the file and writes the chosen notes.
#pragma once

#include <vector>

#include <wx/dialog.h>

class wxListCtrl;
class wxListEvent;

namespace tarvex {

class SurveyDoc;

class CExportFieldNotesDlg : public wxDialog {
public:
    static constexpr int kIdList = 1350;
    static constexpr int kIdSelectAll = 1502;

    CExportFieldNotesDlg(wxWindow* parent, SurveyDoc& doc);

    // Indexes in the document's field-note array of the selected rows, in list order.
    std::vector<int> SelectedNotes() const;
    // Sorts the rows ascending by a column (0 text ignoring case, 1 X, 2 Y, 3-4 time).
    void SortByColumn(int column);
    wxListCtrl* list() const { return m_list; }

private:
    void UpdateOk();
    void OnColumnClick(wxListEvent& event);
    void OnSelectAll(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);

    SurveyDoc& m_doc;
    wxListCtrl* m_list = nullptr;
};

// File > Export Field Notes: the dialog, then the file chooser, then the file.
void ExportFieldNotesWithDialog(SurveyDoc& doc);

}  // namespace tarvex
