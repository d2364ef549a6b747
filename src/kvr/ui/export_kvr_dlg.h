// "Export KVR File": which source feeds each of the 16 KVR fields, which lines to export
// and the output file. "Export Now" ends the dialog with kExportNow.
#pragma once

#include <string>

#include <wx/dialog.h>

#include "kvr/export_kvr_model.h"

class wxCheckBox;
class wxListBox;
class wxTextCtrl;

namespace tarvex {

// The dialog owns its model, so a caller reads the path and the mapping through model() while the
// dialog object still exists, even after it has closed. Ready() must be checked before it is
// shown.
class CExportKVR : public wxDialog {
public:
    // Differs from wxID_OK, so callers must compare the result with this value.
    static constexpr int kExportNow = 32916;
    static constexpr int kIdFields = 1352;
    static constexpr int kIdSources = 1353;
    static constexpr int kIdAllLines = 1354;
    static constexpr int kIdLines = 1355;
    static constexpr int kIdPath = 1356;
    static constexpr int kIdBrowse = 1357;
    static constexpr int kIdExportNow = 1358;

    CExportKVR(wxWindow* parent, SurveyDoc& doc, const std::string& path);

    bool Ready() const { return m_ready; }
    ExportKvrModel& model() { return m_model; }
    wxListBox* fieldList() const { return m_fields; }
    wxListBox* sourceList() const { return m_sources; }
    wxListBox* lineList() const { return m_lines; }
    wxCheckBox* allLines() const { return m_allLines; }

private:
    void OnField(wxCommandEvent& event);
    void OnSource(wxCommandEvent& event);
    void OnLines(wxCommandEvent& event);
    void OnAllLines(wxCommandEvent& event);
    void OnBrowse(wxCommandEvent& event);
    void OnExportNow(wxCommandEvent& event);

    ExportKvrModel m_model;
    // The result of the model's Build.
    bool m_ready = false;
    // True while the path in the edit is the one accepted in the file dialog; typing clears it.
    bool m_confirmed = false;
    // Set only while OnBrowse writes the path.
    bool m_settingPath = false;
    // The row that stays selected when "Export All Lines" is unticked.
    int m_lastFocusLine = 0;
    wxListBox* m_fields = nullptr;
    wxListBox* m_sources = nullptr;
    wxListBox* m_lines = nullptr;
    wxCheckBox* m_allLines = nullptr;
    wxTextCtrl* m_path = nullptr;
};

}  // namespace tarvex
