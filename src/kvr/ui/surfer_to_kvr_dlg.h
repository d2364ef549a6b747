// "Import SURFER file to KVR database": the user maps the columns of a column file to KVR
// fields, names the output, and the converter writes the database.
#pragma once

#include <string>

#include <wx/dialog.h>

#include "kvr/surfer_to_kvr/surfer_kvr_columns.h"

class wxButton;
class wxListBox;
class wxTextCtrl;

namespace tarvex {

class CSurferToKvrDlg : public wxDialog {
public:
    static constexpr int kIdInput = 1465;
    static constexpr int kIdBrowseInput = 1466;
    static constexpr int kIdOutput = 1356;
    static constexpr int kIdBrowseOutput = 1357;
    static constexpr int kIdSurferFields = 1353;
    static constexpr int kIdKvrFields = 1352;
    static constexpr int kIdOk = 1467;

    explicit CSurferToKvrDlg(wxWindow* parent);

    wxTextCtrl* inputField() const { return m_input; }
    wxTextCtrl* outputField() const { return m_output; }
    wxListBox* surferFields() const { return m_surfer; }
    wxListBox* kvrFields() const { return m_kvr; }
    const kvr::SurferKvrColumns& columns() const { return m_columns; }

    // Reads the input's first line again; the lists and Ok work only when it could.
    void ReadInputColumns();
    void SelectSurferField(int column);
    void SelectKvrField(int field);
    void MarkLineColumn(int column);
    void OnOk(wxCommandEvent& event);

    // The database written, for the command that opens it.
    std::string m_strOutputPath;

private:
    void ShowSurferItems();
    void EnableMapping(bool on);

    kvr::SurferKvrColumns m_columns;
    int m_nCurrentSurfer = -1;
    wxTextCtrl* m_input = nullptr;
    wxTextCtrl* m_output = nullptr;
    wxListBox* m_surfer = nullptr;
    wxListBox* m_kvr = nullptr;
    wxButton* m_ok = nullptr;
};

}  // namespace tarvex
