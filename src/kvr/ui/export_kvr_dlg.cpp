/*
 * Builds and runs the dialog that maps sources to KVR fields and picks the lines and the output
 * file. The mapping lives in the model: the handlers pass each choice to it and set the lists back
 * from it. The line selection stays in the list box until Export Now hands it over together with
 * the path. The model decides whether the export may go ahead, and the dialog closes with
 * kExportNow only if it agrees.
 */
#include "kvr/ui/export_kvr_dlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "export/channels/airborne_sensor_def_model.h"

namespace tarvex {

CExportKVR::CExportKVR(wxWindow* parent, SurveyDoc& doc, const std::string& path)
    : wxDialog(parent, wxID_ANY, "Export KVR File"), m_model(doc) {
    // Built before any control, because the source and line lists below are filled from the model.
    // When it fails, the dialog is still laid out but Ready() is false and nothing is preselected.
    m_ready = m_model.Build();
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* lists = new wxBoxSizer(wxHORIZONTAL);
    auto* fieldColumn = new wxBoxSizer(wxVERTICAL);
    fieldColumn->Add(new wxStaticText(this, wxID_ANY, "KVR Field"));
    m_fields = new wxListBox(this, kIdFields, wxDefaultPosition, wxSize(200, 260));
    for (int k = 0; k < 16; ++k) m_fields->Append(kKvrFieldLabels[k]);
    fieldColumn->Add(m_fields, 1, wxEXPAND);
    lists->Add(fieldColumn, 1, wxEXPAND | wxALL, 5);

    auto* sourceColumn = new wxBoxSizer(wxVERTICAL);
    sourceColumn->Add(new wxStaticText(this, wxID_ANY, "Mapped Survey Field"));
    m_sources = new wxListBox(this, kIdSources, wxDefaultPosition, wxSize(240, 260));
    for (const auto& s : m_model.sources()) m_sources->Append(wxString::FromUTF8(s.text));
    sourceColumn->Add(m_sources, 1, wxEXPAND);
    lists->Add(sourceColumn, 1, wxEXPAND | wxALL, 5);

    auto* lineColumn = new wxBoxSizer(wxVERTICAL);
    m_allLines = new wxCheckBox(this, kIdAllLines, "Export All Lines");
    m_allLines->SetValue(true);
    lineColumn->Add(m_allLines);
    m_lines = new wxListBox(this, kIdLines, wxDefaultPosition, wxSize(120, 240), 0, nullptr,
                            wxLB_EXTENDED);
    for (const std::string& t : m_model.LineTexts()) m_lines->Append(t);
    // All lines start selected, to agree with the ticked "Export All Lines" box.
    for (unsigned i = 0; i < m_lines->GetCount(); ++i) m_lines->SetSelection(static_cast<int>(i));
    lineColumn->Add(m_lines, 1, wxEXPAND);
    lineColumn->Add(
        new wxStaticText(this, wxID_ANY, "Use Ctrl and Mouse Button to Select Multiple Lines"));
    lists->Add(lineColumn, 1, wxEXPAND | wxALL, 5);
    top->Add(lists, 1, wxEXPAND);

    auto* pathRow = new wxBoxSizer(wxHORIZONTAL);
    m_path = new wxTextCtrl(this, kIdPath, wxString::FromUTF8(path));
    pathRow->Add(m_path, 1, wxRIGHT, 5);
    pathRow->Add(new wxButton(this, kIdBrowse, "Browse"));
    top->Add(pathRow, 0, wxEXPAND | wxALL, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* exportNow = new wxButton(this, kIdExportNow, "Export Now");
    exportNow->SetDefault();
    buttons->Add(exportNow, 0, wxRIGHT, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"));
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    SetSizerAndFit(top);

    Bind(wxEVT_LISTBOX, &CExportKVR::OnField, this, kIdFields);
    Bind(wxEVT_LISTBOX, &CExportKVR::OnSource, this, kIdSources);
    Bind(wxEVT_LISTBOX, &CExportKVR::OnLines, this, kIdLines);
    Bind(wxEVT_CHECKBOX, &CExportKVR::OnAllLines, this, kIdAllLines);
    Bind(wxEVT_BUTTON, &CExportKVR::OnBrowse, this, kIdBrowse);
    Bind(wxEVT_BUTTON, &CExportKVR::OnExportNow, this, kIdExportNow);
    // A name typed by hand has not been through the file dialog's overwrite question, so an
    // earlier confirmation no longer holds. Text set by OnBrowse is let through by the flag.
    m_path->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        if (!m_settingPath) m_confirmed = false;
    });
    if (m_ready) {
        m_fields->SetSelection(0);
        m_sources->SetSelection(m_model.SourceOf(0));
    }
}

// The right-hand list shows the source of the selected field only, so it has to follow every
// change of field.
void CExportKVR::OnField(wxCommandEvent&) {
    const int field = m_fields->GetSelection();
    if (field >= 0) m_sources->SetSelection(m_model.SourceOf(field));
}

void CExportKVR::OnSource(wxCommandEvent&) {
    const int field = m_fields->GetSelection();
    if (field < 0) return;
    // When the model refuses the pairing, the list goes back to the source the model still holds,
    // so the window never shows a mapping that is not in force.
    if (!m_model.Map(field, m_sources->GetSelection()))
        m_sources->SetSelection(m_model.SourceOf(field));
}

// Remembers the clicked line for OnAllLines and keeps the box ticked exactly while the whole list
// is selected: with 5 lines, 5 selected ticks it and 4 clears it.
void CExportKVR::OnLines(wxCommandEvent& event) {
    if (event.GetInt() >= 0) m_lastFocusLine = event.GetInt();
    wxArrayInt selected;
    m_allLines->SetValue(m_lines->GetSelections(selected) == static_cast<int>(m_lines->GetCount()));
}

void CExportKVR::OnAllLines(wxCommandEvent&) {
    const bool all = m_allLines->GetValue();
    for (unsigned i = 0; i < m_lines->GetCount(); ++i)
        if (all)
            m_lines->SetSelection(static_cast<int>(i));
        else if (static_cast<int>(i) != m_lastFocusLine)
            m_lines->Deselect(static_cast<int>(i));
}

void CExportKVR::OnBrowse(wxCommandEvent&) {
    wxFileDialog dialog(this, "Set new file name", "", m_path->GetValue(),
                        "KVR files (*.kvr)|*.kvr;*.KVR", wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK) return;
    // SetValue sends a text event, unlike ChangeValue, and the handler bound to it would take this
    // for typing. The file dialog has already asked about overwriting, so the name counts as
    // confirmed.
    m_settingPath = true;
    m_path->SetValue(dialog.GetPath());
    m_settingPath = false;
    m_confirmed = true;
}

void CExportKVR::OnExportNow(wxCommandEvent&) {
    // One flag for each list row, in the order of the model's LineTexts, selected or not.
    std::vector<bool> selected;
    for (unsigned i = 0; i < m_lines->GetCount(); ++i)
        selected.push_back(m_lines->IsSelected(static_cast<int>(i)));
    // On a refusal the dialog stays open with all choices kept, so the user can correct them and
    // try again.
    if (!m_model.ExportNow(m_path->GetValue().utf8_string(), m_confirmed, selected)) return;
    EndModal(kExportNow);
}

}  // namespace tarvex
