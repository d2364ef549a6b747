/*
 * Edits the header, averaging method and output file name of an Interpex export. The constructor
 * loads the remembered values into m_params, where the caller can change them before the dialog is
 * shown. TransferDataToWindow then fills the controls, and TransferDataFromWindow reads them back,
 * all or nothing. OnOk copies the header to the application settings and closes the dialog unless
 * the user declines to overwrite an existing file.
 */
#include "export/ui/interpex_export_dlg.h"

#include <filesystem>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "export/resistivity/inversion_files.h"
#include "export/ui/inversion_output_file.h"
#include "gui/dialog_range.h"
#include "platform/c_locale.h"
#include "platform/message_box.h"
#include "settings/export_file_settings.h"

namespace tarvex {
// Only the values kept in the settings are loaded here. Date, line, spacing and left keep what
// TInterpexParams gives them until the caller sets them.
CInterpexExportDlg::CInterpexExportDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "INTERPEX export ") {
    const ExportFileSettings& s = AppExportFileSettings();
    m_params.client = s.g_strInterpexClient;
    m_params.county = s.g_strInterpexCounty;
    m_params.project = s.g_strInterpexProject;
    m_params.location = s.g_strInterpexLocation;
    m_params.equipment = s.g_strInterpexEquipment;
    m_params.azimuth = s.g_dInterpexAzimuth;
    // Whatever is not 1 counts as 0, so a stored 7 selects "Average". The two values are also the
    // positions in the method list below.
    m_params.method = s.g_iInterpexAverageMethod == 1 ? 1 : 0;
    m_params.file = s.g_strInterpexOutputFile;

    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(4, 6, 6);
    // Each entry makes a label and an edit. With four grid columns that is two fields to a row, so
    // the ten fields fill five rows and "Method:" starts the sixth. The ids are what Field looks
    // the edits up by.
    const std::pair<int, const char*> fields[] = {
        {kIdClient, "Client:"},     {kIdCounty, "County:"},   {kIdProject, "Project:"},
        {kIdLocation, "Location:"}, {kIdAzimuth, "Azimuth:"}, {kIdEquipment, "Equipment:"},
        {kIdDate, "Date:"},         {kIdSpacing, "Spacing:"}, {kIdLeft, "Left:"},
        {kIdLine, "Line:"},
    };
    for (const auto& [id, label] : fields) {
        grid->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(new wxTextCtrl(this, id, "", wxDefaultPosition, wxSize(150, -1)), 1, wxEXPAND);
    }
    // The export keeps the survey's spacing: shown, not taken back.
    Field(kIdSpacing)->SetEditable(false);
    grid->Add(new wxStaticText(this, wxID_ANY, "Method:"), 0, wxALIGN_CENTER_VERTICAL);
    const wxString methods[] = {"Average", "Median"};
    m_method = new wxChoice(this, kIdMethod, wxDefaultPosition, wxDefaultSize, 2, methods);
    grid->Add(m_method, 1, wxEXPAND);
    top->Add(grid, 0, wxALL | wxEXPAND, 8);
    auto* fileRow = new wxBoxSizer(wxHORIZONTAL);
    fileRow->Add(new wxButton(this, kIdFileButton, "File:"), 0, wxRIGHT, 6);
    // Cutting at the start keeps the end of a long path, with the file name, in sight.
    m_file = new wxStaticText(this, kIdFile, "", wxDefaultPosition, wxSize(320, -1),
                              wxST_ELLIPSIZE_START);
    fileRow->Add(m_file, 1, wxALIGN_CENTER_VERTICAL);
    top->Add(fileRow, 0, wxLEFT | wxRIGHT | wxEXPAND, 8);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 8);
    SetSizerAndFit(top);

    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            TransferDataFromWindow();
            // Cancelling returns the name passed in, so the label and m_params.file stay as they
            // were.
            m_params.file = ChooseInversionOutputFile(this, m_params.file);
            m_file->SetLabel(m_params.file);
        },
        kIdFileButton);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { OnOk(); }, wxID_OK);
}

// The cast is unchecked, so the id must belong to one of the text edits made in the constructor.
wxTextCtrl* CInterpexExportDlg::Field(int id) const {
    return static_cast<wxTextCtrl*>(FindWindow(id));
}

// wxWidgets calls this when the dialog is initialised for showing, which is why values put in
// m_params after construction still appear.
bool CInterpexExportDlg::TransferDataToWindow() {
    Field(kIdClient)->SetValue(m_params.client);
    Field(kIdCounty)->SetValue(m_params.county);
    Field(kIdProject)->SetValue(m_params.project);
    Field(kIdLocation)->SetValue(m_params.location);
    Field(kIdEquipment)->SetValue(m_params.equipment);
    Field(kIdDate)->SetValue(m_params.date);
    Field(kIdLine)->SetValue(m_params.line);
    // Shown as the file writes it, so a bearing a hair off 90 reads "90".
    Field(kIdAzimuth)->SetValue(FieldNumberText(m_params.azimuth, kInterpexAzimuthDecimals));
    Field(kIdSpacing)->SetValue(FieldNumberText(m_params.spacing));
    Field(kIdLeft)->SetValue(FieldNumberText(m_params.left));
    m_method->SetSelection(m_params.method == 1 ? 1 : 0);
    m_file->SetLabel(m_params.file);
    return true;
}

// The numbers are parsed into locals first, so a bad one returns false with m_params untouched.
// The tests stop at the first failure, and the user deals with one field at a time.
bool CInterpexExportDlg::TransferDataFromWindow() {
    double azimuth = 0.0, spacing = 0.0, left = 0.0;
    if (!ReadRangedDouble(Field(kIdAzimuth), 0.0, 360.0, azimuth) ||
        !ReadDialogDouble(Field(kIdSpacing), spacing) || !ReadDialogDouble(Field(kIdLeft), left))
        return false;
    m_params.client = Field(kIdClient)->GetValue().ToStdString();
    m_params.county = Field(kIdCounty)->GetValue().ToStdString();
    m_params.project = Field(kIdProject)->GetValue().ToStdString();
    m_params.location = Field(kIdLocation)->GetValue().ToStdString();
    m_params.equipment = Field(kIdEquipment)->GetValue().ToStdString();
    m_params.date = Field(kIdDate)->GetValue().ToStdString();
    m_params.line = Field(kIdLine)->GetValue().ToStdString();
    m_params.azimuth = azimuth;
    m_params.spacing = spacing;
    m_params.left = left;
    // With nothing selected GetSelection gives -1, which becomes 0 like any other value but 1.
    m_params.method = m_method->GetSelection() == 1 ? 1 : 0;
    return true;
}

// A bad number leaves the dialog open and the settings unchanged. The settings are stored before
// the overwrite question, so the header is remembered even if the user answers No and later
// cancels.
void CInterpexExportDlg::OnOk() {
    if (!TransferDataFromWindow()) return;
    ExportFileSettings& s = AppExportFileSettings();
    s.g_dInterpexAzimuth = m_params.azimuth;
    s.g_strInterpexClient = m_params.client;
    s.g_strInterpexCounty = m_params.county;
    s.g_strInterpexEquipment = m_params.equipment;
    s.g_strInterpexLocation = m_params.location;
    s.g_strInterpexProject = m_params.project;
    s.g_iInterpexAverageMethod = m_params.method;
    s.g_strInterpexOutputFile = m_params.file;
    // With an error code, exists reports a failed lookup as false instead of throwing; the dialog
    // then closes without a question.
    std::error_code error;
    // This also covers a name remembered from an earlier export, which never went through the file
    // chooser in this dialog. Any answer but Yes returns to the open dialog, where another file
    // can be picked.
    if (std::filesystem::exists(m_params.file, error) &&
        ShowMessage("File " + m_params.file + " exist.  Would you like to overwrite ?",
                    MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::Yes) != MsgAnswer::Yes)
        return;
    EndDialog(wxID_OK);
}

}  // namespace tarvex
