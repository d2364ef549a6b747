/*
 * Builds the export dialog from the model's items and the caller's setup, then carries the user's
 * choices back in m_choice. The model decides what is listed, shown and enabled; the handlers keep
 * the path controls, file name and confirmation flag in step with the other controls. Browse sets
 * m_confirmed, while typing a name or changing the format clears it. Export Now hands the
 * selections and the flag to the model, and the dialog closes with kExportNow only if the model
 * accepts them. Callers should read choice() only after that result.
 */
#include "export/ui/airborne_sensor_def.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "export/channels/channel_text.h"
#include "export/export_file_name.h"
#include "export/export_format.h"
#include "export/survey_export_prefix.h"
#include "model/document/survey_doc.h"

namespace tarvex {

CAirborneSensorDef::CAirborneSensorDef(wxWindow* parent, SurveyDoc& doc, const Setup& setup)
    : wxDialog(parent, wxID_ANY, "Export Setting", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_model(doc) {
    // A failed Build does not stop construction; the caller must test Ready() before showing the
    // dialog.
    m_ready = m_model.Build();
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(this, wxID_ANY, "File Format:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT,
             5);
    m_format = new wxChoice(this, kIdFormat);
    m_formats = ChannelFormatChoices();
    // Lines go in unsorted, so a selection index in m_format is also an index into m_formats,
    // which Chosen() relies on.
    for (const ChannelFormatChoice& line : m_formats)
        m_format->Append(wxString::FromUTF8(line.text));
    m_format->SetSelection(
        static_cast<int>(ChannelChoiceOf(m_formats, setup.format, setup.coordinatePairs)));
    row->Add(m_format, 1);
    top->Add(row, 0, wxEXPAND | wxALL, 5);

    top->Add(new wxStaticText(this, wxID_ANY, "Select Fields to Export:"), 0, wxLEFT | wxRIGHT, 5);
    m_fields = new wxListBox(this, kIdFields, wxDefaultPosition, wxSize(360, 240), 0, nullptr,
                             wxLB_MULTIPLE);
    // The list has no sort style, so row i stays item i; OnExportNow writes the selections back by
    // that index.
    for (const auto& item : m_model.items()) {
        const int n = m_fields->Append(wxString::FromUTF8(item.text));
        if (item.selected) m_fields->SetSelection(n);
    }
    top->Add(m_fields, 1, wxEXPAND | wxALL, 5);

    top->Add(new wxStaticText(this, wxID_ANY, "Select Output Path/File Name:"), 0, wxLEFT | wxRIGHT,
             5);
    auto* pathRow = new wxBoxSizer(wxHORIZONTAL);
    // Never an open document's file: Export Now would replace the user's data with the export.
    m_fileName =
        new wxTextCtrl(this, kIdFileName, wxString::FromUTF8(m_model.ProposedName(setup.fileName)));
    pathRow->Add(m_fileName, 1, wxRIGHT, 5);
    pathRow->Add(new wxButton(this, kIdBrowse, "Browse"));
    top->Add(pathRow, 0, wxEXPAND | wxALL, 5);

    m_separate = new wxCheckBox(this, kIdSeparate, "Export Data Separately to Default File Names");
    m_separate->SetValue(setup.separate != 0);
    // Hiding the box does not clear it: with setup.separate 1 and the box hidden, GetValue() is
    // still true, so OnExportNow also tests IsShown().
    m_separate->Show(m_model.separateShown());
    top->Add(m_separate, 0, wxALL, 5);
    auto* warning = new wxStaticText(this, kIdWarning, wxString::FromUTF8(m_model.warning()));
    top->Add(warning, 0, wxALL, 5);
    m_flaggedOnly = new wxCheckBox(this, kIdFlaggedOnly, "Export flagged points only");
    // A stored flag is dropped when the model disables the box, since the user could not untick
    // it.
    m_flaggedOnly->SetValue(setup.flaggedOnly != 0 && m_model.flaggedOnlyEnabled());
    m_flaggedOnly->Enable(m_model.flaggedOnlyEnabled());
    top->Add(m_flaggedOnly, 0, wxALL, 5);

    auto* serialRow = new wxBoxSizer(wxHORIZONTAL);
    auto* serialLabel = new wxStaticText(this, wxID_ANY, "Export 430 serial data:");
    m_serialMode = new wxChoice(this, kIdSerialMode);
    m_serialMode->Append("Do not export raw data ");
    m_serialMode->Append("Export raw data");
    m_serialMode->SetSelection(setup.serialMode == 1 ? 1 : 0);
    serialRow->Add(serialLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    serialRow->Add(m_serialMode);
    serialLabel->Show(setup.showSerial);
    m_serialMode->Show(setup.showSerial);
    top->Add(serialRow, 0, wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* exportNow = new wxButton(this, kExportNow, "Export Now");
    exportNow->SetDefault();
    buttons->Add(exportNow, 0, wxRIGHT, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"));
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    SetSizerAndFit(top);

    Bind(wxEVT_CHOICE, &CAirborneSensorDef::OnFormat, this, kIdFormat);
    Bind(wxEVT_CHECKBOX, &CAirborneSensorDef::OnSeparate, this, kIdSeparate);
    Bind(wxEVT_BUTTON, &CAirborneSensorDef::OnBrowse, this, kIdBrowse);
    Bind(wxEVT_BUTTON, &CAirborneSensorDef::OnExportNow, this, kExportNow);
    // SetValue() on a text control raises wxEVT_TEXT just as typing does, so the handlers set
    // m_settingName around their own changes and only the user's edits clear the confirmation
    // here.
    m_fileName->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        if (!m_settingName) m_confirmed = false;
    });
    // Setting the check box from code raises no event, so the initial state is applied by hand.
    ApplyEnablingRule();
}

const ChannelFormatChoice& CAirborneSensorDef::Chosen() const {
    const int choice = m_format->GetSelection();
    // With nothing selected GetSelection() is -1 and the first line is used; m_formats must
    // therefore not be empty.
    return m_formats[choice >= 0 && choice < static_cast<int>(m_formats.size())
                         ? static_cast<std::size_t>(choice)
                         : 0];
}

void CAirborneSensorDef::ApplyEnablingRule() {
    const bool on = m_model.pathEnabled(m_separate->GetValue());
    m_fileName->Enable(on);
    if (wxWindow* browse = FindWindow(kIdBrowse)) browse->Enable(on);
}

void CAirborneSensorDef::OnSeparate(wxCommandEvent&) { ApplyEnablingRule(); }

void CAirborneSensorDef::OnFormat(wxCommandEvent&) {
    const int format = Chosen().format;
    const bool timeMerged = m_model.kind() == AirborneSensorDefModel::Kind::TimeMerged;
    if (m_model.kind() == AirborneSensorDefModel::Kind::Column || timeMerged) {
        // The name is rebuilt for the new format, then passed through ProposedName as in the
        // constructor, to keep it off an open document's file. Only a time-merged set asks for the
        // separate form.
        const std::string name =
            m_model.ProposedName(MakeExportFileName(format, m_fileName->GetValue().utf8_string(),
                                                    timeMerged && m_separate->GetValue() ? 1 : 0));
        m_settingName = true;
        m_fileName->SetValue(wxString::FromUTF8(name));
        m_settingName = false;
    }
    // Cleared by hand because m_settingName kept the text handler from doing it.
    m_confirmed = false;
}

void CAirborneSensorDef::OnBrowse(wxCommandEvent&) {
    const int format = Chosen().format;
    std::string chosen;
    if (m_separate->GetValue() && m_separate->IsShown()) {
        wxDirDialog dialog(this, "Select output directory", m_fileName->GetValue());
        if (dialog.ShowModal() != wxID_OK) return;
        // The added "/x" gives the folder a file part: for /data/out the function gets
        // /data/out/x.
        chosen = MakeExportFileName(format, dialog.GetPath().utf8_string() + "/x", true);
    } else {
        wxFileDialog dialog(this, "Set new file name", "", m_fileName->GetValue(),
                            wxString::FromUTF8(ExportFormatOrText(format).filter),
                            wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
        if (dialog.ShowModal() != wxID_OK) return;
        chosen = dialog.GetPath().utf8_string();
    }
    m_settingName = true;
    m_fileName->SetValue(wxString::FromUTF8(chosen));
    m_settingName = false;
    m_confirmed = true;
}

void CAirborneSensorDef::OnExportNow(wxCommandEvent&) {
    for (std::size_t i = 0; i < m_model.items().size(); ++i)
        m_model.Select(i, m_fields->IsSelected(static_cast<int>(i)));
    m_choice.fileName = m_fileName->GetValue().utf8_string();
    m_choice.format = Chosen().format;
    m_choice.coordinatePairs = Chosen().coordinatePairs ? 1 : 0;
    m_choice.separate = m_separate->IsShown() && m_separate->GetValue() ? 1 : 0;
    m_choice.flaggedOnly = m_flaggedOnly->GetValue() ? 1 : 0;
    m_choice.serialMode = m_serialMode->GetSelection() == 1 ? 1 : 0;
    // On refusal the dialog stays open; the next click gathers every control again, so nothing
    // stale in m_choice survives.
    if (!m_model.ExportNow(m_choice, m_confirmed)) return;
    EndModal(kExportNow);
}

}  // namespace tarvex
