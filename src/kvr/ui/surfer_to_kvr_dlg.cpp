/*
 * Lets the user pair the columns of an input file with KVR fields and then runs the conversion. A
 * change of the input path rereads the columns into m_columns, which the list handlers edit: one
 * click picks a column, a click in the other list sets its field, a double click moves the line
 * mark. OnOk checks the choices, converts with a progress window and closes the dialog only on
 * success, leaving the path in m_strOutputPath.
 */
#include "kvr/ui/surfer_to_kvr_dlg.h"

#include <filesystem>
#include <system_error>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "gui/dialog_helpers.h"
#include "kvr/surfer_to_kvr/columns_to_kvr.h"
#include "model/ui/export_progress_dlg.h"
#include "platform/message_box.h"

namespace tarvex {

namespace {

wxString PathText(const std::string& path) { return wxString::FromUTF8(path); }

std::string PathOf(const wxTextCtrl* field) { return FieldText(field->GetValue()); }

}  // namespace

CSurferToKvrDlg::CSurferToKvrDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Import SURFER file to KVR database") {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto pathRow = [&](const char* label, int editId, int browseId, wxTextCtrl*& field) {
        top->Add(new wxStaticText(this, wxID_ANY, label), 0, wxLEFT | wxRIGHT | wxTOP, 6);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        field = new wxTextCtrl(this, editId, "", wxDefaultPosition, wxSize(360, -1));
        row->Add(field, 1, wxRIGHT, 6);
        row->Add(new wxButton(this, browseId, "Browse"));
        top->Add(row, 0, wxEXPAND | wxALL, 6);
    };
    pathRow("Select Input (SURFER) Path/File Name:", kIdInput, kIdBrowseInput, m_input);
    pathRow("Select Output (KVR) Path/File Name:", kIdOutput, kIdBrowseOutput, m_output);

    auto* lists = new wxFlexGridSizer(2, 6, 12);
    lists->Add(new wxStaticText(this, wxID_ANY, "Surfer field"));
    lists->Add(new wxStaticText(this, wxID_ANY, "KVR Field"));
    m_surfer = new wxListBox(this, kIdSurferFields, wxDefaultPosition, wxSize(200, 240));
    m_kvr = new wxListBox(this, kIdKvrFields, wxDefaultPosition, wxSize(200, 240));
    // NONE takes row 0, so the first label from KvrFieldLabels is row 1, the second row 2 and so
    // on. The mapping stores these row numbers directly, so the order of the rows must stay as it
    // is.
    m_kvr->Append("NONE");
    for (const std::string& label : kvr::KvrFieldLabels()) m_kvr->Append(label);
    m_kvr->SetSelection(0);
    lists->Add(m_surfer, 1, wxEXPAND);
    lists->Add(m_kvr, 1, wxEXPAND);
    top->Add(lists, 1, wxEXPAND | wxALL, 6);
    top->Add(new wxStaticText(this, wxID_ANY,
                              "Double click on surfer field to indicate line number column - it "
                              "marked with *"),
             0, wxLEFT | wxRIGHT, 6);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    // The button has its own id instead of wxID_OK, so wxDialog's standard OK handling does not
    // close the window; OnOk decides that.
    m_ok = new wxButton(this, kIdOk, "Ok");
    buttons->Add(m_ok, 0, wxALL, 6);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxALL, 6);
    top->Add(buttons, 0, wxEXPAND);
    SetSizerAndFit(top);
    EnableMapping(false);

    // SetValue sends wxEVT_TEXT as typing does, so a path chosen with Browse is read through this
    // same handler.
    m_input->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { ReadInputColumns(); });
    m_surfer->Bind(wxEVT_LISTBOX,
                   [this](wxCommandEvent& e) { SelectSurferField(e.GetSelection()); });
    m_surfer->Bind(wxEVT_LISTBOX_DCLICK,
                   [this](wxCommandEvent& e) { MarkLineColumn(e.GetSelection()); });
    m_kvr->Bind(wxEVT_LISTBOX, [this](wxCommandEvent& e) { SelectKvrField(e.GetSelection()); });
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            wxFileDialog dialog(this, "Open", "", "",
                                "Surfer data files (*.dat)|*.dat|All Files (*.*)|*.*",
                                wxFD_OPEN | wxFD_FILE_MUST_EXIST);
            if (dialog.ShowModal() == wxID_OK) m_input->SetValue(dialog.GetPath());
        },
        kIdBrowseInput);
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            wxFileDialog dialog(this, "Save As", "", "",
                                "KVR database files (*.kvr)|*.kvr|All Files (*.*)|*.*",
                                wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
            if (dialog.ShowModal() == wxID_OK) m_output->SetValue(dialog.GetPath());
        },
        kIdBrowseOutput);
    Bind(wxEVT_BUTTON, &CSurferToKvrDlg::OnOk, this, kIdOk);
}

void CSurferToKvrDlg::EnableMapping(bool on) {
    EnableKeepingKeys(m_surfer, on);
    EnableKeepingKeys(m_kvr, on);
    EnableKeepingKeys(m_ok, on);
}

void CSurferToKvrDlg::ShowSurferItems() {
    // Texts are replaced in place, which keeps the rows and relies on the list holding one row per
    // item, as ReadInputColumns fills it.
    for (std::size_t i = 0; i < m_columns.items.size(); ++i)
        m_surfer->SetString(static_cast<unsigned>(i), PathText(m_columns.items[i]));
}

void CSurferToKvrDlg::ReadInputColumns() {
    m_surfer->Clear();
    m_nCurrentSurfer = -1;
    const bool read = kvr::ReadSurferKvrColumns(PathOf(m_input), m_columns);
    // After a failed read the columns are reset, so nothing of the previous file can be selected
    // or converted.
    if (!read) m_columns = kvr::SurferKvrColumns{};
    for (const std::string& item : m_columns.items) m_surfer->Append(PathText(item));
    EnableMapping(read && !m_columns.items.empty());
    if (m_columns.moreThan16)
        ShowMessage("Warning: Number of fields in SURFER file exceeds 16", MsgIcon::Information);
}

void CSurferToKvrDlg::SelectSurferField(int column) {
    if (column < 0 || column >= static_cast<int>(m_columns.mapping.size())) return;
    m_nCurrentSurfer = column;
    m_surfer->SetSelection(column);
    // Shows the field already paired with this column: a mapping of 3 selects row 3, and 0 selects
    // NONE.
    m_kvr->SetSelection(m_columns.mapping[column]);
}

void CSurferToKvrDlg::SelectKvrField(int field) {
    if (field < 0) return;
    m_kvr->SetSelection(field);
    // With no column picked yet, m_nCurrentSurfer is -1 and only the highlight moves. With column
    // 2 picked, a click on row 5 sets mapping[2] to 5.
    if (m_nCurrentSurfer >= 0) m_columns.mapping[m_nCurrentSurfer] = field;
}

void CSurferToKvrDlg::MarkLineColumn(int column) {
    kvr::MoveLineMark(m_columns, column);
    ShowSurferItems();
}

void CSurferToKvrDlg::OnOk(wxCommandEvent&) {
    const std::string input = PathOf(m_input);
    const std::string output = PathOf(m_output);
    std::error_code ec;
    // The error_code overload does not throw; a file whose size cannot be had is passed on as -1.
    const auto size = std::filesystem::file_size(input, ec);
    const int64_t inputSize = ec ? -1 : static_cast<int64_t>(size);
    const std::string refusal = kvr::RefusalBeforeConversion(m_columns, output, inputSize);
    if (!refusal.empty()) {
        ShowMessage(refusal, MsgIcon::Stop);
        return;
    }
    CExportProgressDlg progress;
    progress.Create(this);
    progress.SetTitle("Creating KVR data file...");
    progress.SetRange(0, 100);
    kvr::SetColumnsToKvrProgress(&progress, inputSize);
    std::string message;
    const int result = kvr::ConvertColumnsToKvr(input, output, m_columns.mapping.data(),
                                                static_cast<int>(m_columns.mapping.size()),
                                                m_columns.lineColumn, message);
    // The converter was given a pointer to a local window, so it is taken back before that window
    // is destroyed, whatever the result was.
    kvr::SetColumnsToKvrProgress(nullptr, 0);
    progress.Destroy();
    if (result == -1) {
        ShowMessage(message, MsgIcon::Stop);
        return;
    }
    // Set only after a successful conversion; the failure path above returns with the dialog still
    // open and the choices kept.
    m_strOutputPath = output;
    FinishDialog(*this, wxID_OK);
}

}  // namespace tarvex
