/*
 * Lets the user choose the files, columns and conversion type of a coordinate conversion, and
 * hands back a request that has passed the checks. The dialog works on its own copy of the
 * request: edits to the data and source names update that copy at once, then the column lists or
 * the type, and last the labels and the OK button. Browsed names take the same route as typed
 * ones. OK gathers all controls into a second copy, and that one replaces the first only when
 * every check and the reading of the source file succeed.
 */
#include "positioning/ui/convert_path_to_utm_dlg.h"

#include <vector>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "gui/dialog_helpers.h"
#include "platform/message_box.h"
#include "platform/output_set.h"
#include "positioning/column_tokens.h"
#include "positioning/path_to_utm_source.h"

namespace tarvex {
namespace {

constexpr const char* kSourceFilter = "Path files (*.dat)|*.dat|All Files (*.*)|*.*";
constexpr const char* kDataFilter =
    "Data files (*.dat)|*.dat|Rockworks 3D (*.xyz)|*.xyz|All Files (*.*)|*.*";
constexpr const char* kOutputFilter = "Data files (*.dat)|*.dat|All Files (*.*)|*.*";

// The request keeps its names in UTF-8, so text leaves the controls through here and enters them
// through FromUTF8.
std::string Text(const wxTextCtrl* edit) { return edit->GetValue().utf8_string(); }

}  // namespace

// Builds and binds the controls but leaves them unfilled; wxWidgets calls TransferDataToWindow
// when the dialog is shown, and that puts the request's values in.
CConvertPathToUtmDlg::CConvertPathToUtmDlg(wxWindow* parent, const PathToUtmRequest& request)
    : wxDialog(parent, wxID_ANY, "Convert path or RES(2/3)DINV coordinates into UTM"),
      m_request(request) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(3, 4, 8);
    grid->AddGrowableCol(1);
    // Adds one grid row of three cells: label, edit box and browse button. labelOut is given only
    // for the source row, whose label changes with the conversion type.
    auto fileRow = [&](const char* label, int editId, int browseId, wxStaticText** labelOut) {
        auto* text = new wxStaticText(this, wxID_ANY, label);
        if (labelOut) *labelOut = text;
        grid->Add(text, 0, wxALIGN_CENTER_VERTICAL);
        auto* edit =
            new wxTextCtrl(this, editId, wxEmptyString, wxDefaultPosition, wxSize(320, -1));
        grid->Add(edit, 1, wxEXPAND);
        grid->Add(new wxButton(this, browseId, "..."), 0);
        return edit;
    };
    top->Add(new wxStaticText(this, wxID_ANY, "Conversion type:"), 0, wxLEFT | wxTOP, 8);
    const wxString types[] = {"Along average direction", "Along path"};
    m_type = new wxChoice(this, kIdType, wxDefaultPosition, wxDefaultSize, 2, types);
    top->Add(m_type, 0, wxALL, 8);
    m_source = fileRow("RES(2/3)DINV export file:", kIdSourceFile, kIdBrowseSource, &m_sourceLabel);
    m_data = fileRow("Data file:", kIdDataFile, kIdBrowseData, nullptr);
    m_output = fileRow("Output file:", kIdOutputFile, kIdBrowseOutput, nullptr);
    top->Add(grid, 0, wxEXPAND | wxALL, 8);
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    m_xLabel = new wxStaticText(this, wxID_ANY, "Coordinate column:");
    m_xColumn = new wxChoice(this, kIdXColumn);
    m_yLabel = new wxStaticText(this, wxID_ANY, wxEmptyString);
    m_yColumn = new wxChoice(this, kIdYColumn);
    columns->Add(m_xLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    columns->Add(m_xColumn, 1, wxRIGHT, 12);
    columns->Add(m_yLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    columns->Add(m_yColumn, 1);
    top->Add(columns, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    m_latLon = new wxCheckBox(this, kIdLatLon,
                              "Convert into Latitude / Longitude if data in Cartesian CS");
    top->Add(m_latLon, 0, wxALL, 8);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);

    m_chooseFile = [this](const wxString& filter, bool save, const std::string& current) {
        wxFileDialog dialog(
            this, save ? "Save As" : "Open", wxEmptyString, wxString::FromUTF8(current), filter,
            save ? wxFD_SAVE | wxFD_OVERWRITE_PROMPT : wxFD_OPEN | wxFD_FILE_MUST_EXIST);
        return dialog.ShowModal() == wxID_OK ? dialog.GetPath().utf8_string() : std::string();
    };
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Browse(m_source, kSourceFilter, false); },
        kIdBrowseSource);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Browse(m_data, kDataFilter, false); },
        kIdBrowseData);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { Browse(m_output, kOutputFilter, true); },
        kIdBrowseOutput);
    // The output name, the columns and the check box have no handlers: no other control depends on
    // them, and OK reads them directly.
    m_data->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnDataFileChanged(); });
    m_source->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { OnSourceEdited(); });
    m_type->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { OnSourceChanged(); });
}

bool CConvertPathToUtmDlg::TransferDataToWindow() {
    // ChangeValue sends no wxEVT_TEXT, so the handlers do not run while the controls are half
    // filled; the two calls at the end do their work once everything is set.
    m_data->ChangeValue(wxString::FromUTF8(m_request.dataFile));
    m_source->ChangeValue(wxString::FromUTF8(m_request.pathFile));
    m_output->ChangeValue(wxString::FromUTF8(m_request.outputFile));
    m_type->SetSelection(m_request.conversionType == 1 ? 1 : 0);
    m_latLon->SetValue(m_request.toGeographic != 0);
    FillColumns();
    // OnSourceEdited would be wrong here: for a request of type 1 whose file holds the
    // transformation, it would turn the stored choice back to type 0.
    OnSourceChanged();
    return true;
}

// Fills both lists from the header of m_request.dataFile, so the name must be stored there first.
// Items are numbered from 1 for the user, while the request counts columns from 0.
void CConvertPathToUtmDlg::FillColumns() {
    m_xColumn->Clear();
    m_yColumn->Clear();
    std::vector<std::string> names;
    if (!m_request.dataFile.empty()) ReadHeaderTokens(m_request.dataFile, " ,\t", names);
    for (size_t i = 0; i < names.size(); ++i) {
        const wxString item =
            wxString::Format("%d: %s", static_cast<int>(i + 1), wxString::FromUTF8(names[i]));
        m_xColumn->Append(item);
        m_yColumn->Append(item);
    }
    const int count = static_cast<int>(names.size());
    // Stored columns the new header does not have fall back to the first and second: columns 5 and
    // 6 with three names become 0 and 1. With a single name, Y's 1 is still out of range, so
    // nothing is selected in its list.
    if (m_request.xColumn < 0 || m_request.xColumn >= count) m_request.xColumn = 0;
    if (m_request.yColumn < 0 || m_request.yColumn >= count) m_request.yColumn = 1;
    if (count > 0) m_xColumn->SetSelection(m_request.xColumn);
    if (m_request.yColumn < count) m_yColumn->SetSelection(m_request.yColumn);
}

void CConvertPathToUtmDlg::OnDataFileChanged() {
    m_request.dataFile = Text(m_data);
    FillColumns();
    UpdateControls();
}

// UpdateControls must come last, because CheckSourceFile may change the type and the 3D flag that
// the labels depend on. Type 1 needs no check, so a path type chosen by hand stays.
void CConvertPathToUtmDlg::OnSourceChanged() {
    m_request.pathFile = Text(m_source);
    m_request.conversionType = m_type->GetSelection() == 1 ? 1 : 0;
    if (m_request.conversionType == 0) CheckSourceFile();
    UpdateControls();
}

void CConvertPathToUtmDlg::OnSourceEdited() {
    m_request.pathFile = Text(m_source);
    // A new source file says which type it is: one with the transformation turns the
    // dialog back to the export type, even after an earlier file turned it to paths.
    const ExportFileKind kind = ExportFileKindOf(m_request.pathFile);
    // SetSelection sends no wxEVT_CHOICE, so OnSourceChanged is called explicitly below to take
    // the type over into the request.
    if (kind == ExportFileKind::TwoD || kind == ExportFileKind::ThreeD) m_type->SetSelection(0);
    OnSourceChanged();
}

void CConvertPathToUtmDlg::CheckSourceFile() {
    switch (ExportFileKindOf(m_request.pathFile)) {
        case ExportFileKind::Unreadable:  // a name half typed, a folder: nothing changes
            break;
        case ExportFileKind::NoTransformation:
            // The request and the control are both set, since setting the control alone runs no
            // handler and the two would disagree.
            m_request.conversionType = 1;
            m_type->SetSelection(1);
            break;
        case ExportFileKind::TwoD:
            m_request.threeD = 0;
            break;
        case ExportFileKind::ThreeD:
            m_request.threeD = 1;
            break;
    }
}

void CConvertPathToUtmDlg::UpdateControls() {
    const bool path = m_request.conversionType == 1;
    m_sourceLabel->SetLabel(path ? "Path file:" : "RES(2/3)DINV export file:");
    // threeD keeps the value of the last recognised export file even after a switch to the path
    // type, so it counts only together with the export type.
    const bool grid3d = m_request.threeD && !path;
    m_xLabel->SetLabel(grid3d ? "X RES3DINV:" : "Coordinate column:");
    m_yLabel->SetLabel(grid3d ? "Y RES3DINV:" : "");
    m_yColumn->Enable(grid3d);
    // Only the data and source names hold OK back; the output name and the columns are looked at
    // when it is pressed.
    EnableKeepingKeys(FindWindow(wxID_OK), !Text(m_data).empty() && !Text(m_source).empty());
    Layout();
}

// SetValue is needed here because, unlike ChangeValue, it sends wxEVT_TEXT; otherwise a browsed
// name would leave the columns and the type as they were.
void CConvertPathToUtmDlg::Browse(wxTextCtrl* edit, const wxString& filter, bool save) {
    const std::string chosen = m_chooseFile(filter, save, Text(edit));
    if (!chosen.empty()) edit->SetValue(wxString::FromUTF8(chosen));  // the change handlers follow
}

bool CConvertPathToUtmDlg::TransferDataFromWindow() {
    // Starting from m_request carries over threeD, which no control holds. Working on a copy
    // leaves m_request as it was when a check refuses.
    PathToUtmRequest request = m_request;
    request.dataFile = Text(m_data);
    request.pathFile = Text(m_source);
    request.outputFile = Text(m_output);
    request.conversionType = m_type->GetSelection() == 1 ? 1 : 0;
    request.xColumn = m_xColumn->GetSelection();
    request.yColumn = m_yColumn->GetSelection();
    request.toGeographic = m_latLon->GetValue() ? 1 : 0;
    // GetSelection gives −1 when nothing is selected, as with an empty column list.
    if (request.xColumn < 0) {
        ShowMessage("Please select coordinate column in input file.", MsgIcon::Information);
        return false;
    }
    // Y matters only for a 3D export file; in the other cases a request may pass with yColumn at
    // −1.
    if (request.threeD && request.conversionType == 0 && request.yColumn < 0) {
        ShowMessage("Please select Y coordinate column in input file.", MsgIcon::Information);
        return false;
    }
    // Refused here, with the dialog open and the names kept, rather than by the run.
    if (const std::string clash = OutputNamesClash(
            {request.dataFile, request.conversionType == 1 ? request.pathFile : std::string()},
            {request.outputFile});
        !clash.empty()) {
        ShowMessage(clash, MsgIcon::Warning);
        return false;
    }
    std::string message;
    // The source file is read last, after the checks that need only the values in the controls.
    if (!ReadConversionSource(request, message)) {
        ShowMessage(message, MsgIcon::Information);
        return false;
    }
    m_request = request;
    return true;
}

void InstallPathToUtmDialog() {
    // Replaces the function the command calls to ask for its request. On Cancel it returns false
    // and the caller's request stays unchanged.
    PathToUtmDialog() = [](PathToUtmRequest& request) {
        CConvertPathToUtmDlg dialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, request);
        if (dialog.ShowModal() != wxID_OK) return false;
        request = dialog.Request();
        return true;
    };
}

}  // namespace tarvex
