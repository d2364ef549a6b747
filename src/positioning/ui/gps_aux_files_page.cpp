/*
 * Builds the wizard page for additional data files and the dialog that edits one of them. The page
 * keeps its data in five parallel string vectors in which index i describes row i; the list
 * control is a view that RebuildList fills again after a change. EditRow copies one row into the
 * dialog, runs it and copies the values back after OK, so a cancelled edit leaves the vectors
 * alone. Going forward reads the digits field and then tries to open the listed files; going back
 * checks nothing.
 */
#include "positioning/ui/gps_aux_files_page.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/message_box.h"
#include "positioning/gps_interpolation/interpolator_values.h"

namespace tarvex {
namespace {

wxSizer* Labelled(wxWindow* parent, const char* label, wxWindow* control) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    row->Add(control, 1);
    return row;
}

// The message that refuses a file for the list, "" when it can be read and is not empty.
std::string FileProblem(const std::string& path) {
    // The open test comes first so that a missing file is reported as one that cannot be opened,
    // not as an empty one.
    std::ifstream in(path, std::ios::binary);
    if (!in) return "Cannot open data file.";
    std::error_code ec;
    // On failure file_size returns the largest value, not 0, so ec has to be tested as well. It is
    // read after the call has set it.
    if (std::filesystem::file_size(path, ec) == 0 || ec)
        return "Cannot add file: it has zero bytes.";
    return {};
}

// Just the last path component is shown in the list: "/data/run1.dat" appears as "run1.dat". The
// full path stays in m_aFiles.
std::string FileName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

}  // namespace

// ---- channel dialog

CGpsWizardAuxDlg::CGpsWizardAuxDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Specify channels & names", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_path = new wxTextCtrl(this, kIdPath);
    auto* browse =
        new wxButton(this, kIdBrowse, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    auto* pathRow = new wxBoxSizer(wxHORIZONTAL);
    pathRow->Add(m_path, 1, wxRIGHT, 4);
    pathRow->Add(browse);
    top->Add(pathRow, 0, wxEXPAND | wxALL, 6);
    top->Add(new wxStaticText(this, wxID_ANY, "File beginning:"), 0, wxLEFT | wxRIGHT, 6);
    m_beginning = new wxTextCtrl(this, kIdBeginning, "", wxDefaultPosition, wxSize(520, 200),
                                 wxTE_MULTILINE | wxTE_READONLY | wxHSCROLL);
    top->Add(m_beginning, 1, wxEXPAND | wxALL, 6);
    m_numbers = new wxTextCtrl(this, kIdNumbers);
    m_names = new wxTextCtrl(this, kIdNames);
    m_prefix = new wxTextCtrl(this, kIdPrefix);
    m_angle = new wxCheckBox(this, kIdAngle, "Use angle (spherical) interpolation");
    top->Add(Labelled(this, "Channel numbers:", m_numbers), 0, wxEXPAND | wxALL, 4);
    top->Add(Labelled(this, "Channel names:", m_names), 0, wxEXPAND | wxALL, 4);
    top->Add(Labelled(this, "Accept only strings with prefix:", m_prefix), 0, wxEXPAND | wxALL, 4);
    top->Add(m_angle, 0, wxALL, 6);
    top->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 6);
    SetSizerAndFit(top);

    // The chosen path goes through ShowBeginning, so it reaches the path box only when the file
    // opens and has content.
    browse->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        wxFileDialog dialog(this, "Open data file", "", "", "All files (*.*)|*",
                            wxFD_OPEN | wxFD_FILE_MUST_EXIST);
        if (dialog.ShowModal() == wxID_OK) ShowBeginning(dialog.GetPath().utf8_string());
    });
    // Skip passes the click on to the normal OK handling of wxDialog, which closes it. Without
    // Skip the click ends here, and the user can correct the refused text.
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent& e) {
            if (Accept()) e.Skip();
        },
        wxID_OK);
}

// The file is checked before either box is touched. A refused file empties both, so the preview
// cannot belong to a file other than the one named.
void CGpsWizardAuxDlg::ShowBeginning(const std::string& path) {
    const std::string problem = FileProblem(path);
    if (!problem.empty()) {
        ShowMessage(problem, MsgIcon::Warning);
        m_path->ChangeValue("");
        m_beginning->ChangeValue("");
        return;
    }
    m_path->ChangeValue(wxString::FromUTF8(path));
    std::ifstream in(path, std::ios::binary);
    std::string text, line;
    // Binary mode leaves the '\r' of a CRLF line in place, so it is cut before "\r\n" is added;
    // otherwise it would appear twice. The empty() test is needed because back() on an empty
    // string is undefined. A file of 3 lines ends the loop at the fourth getline.
    for (int i = 0; i < 15 && std::getline(in, line); ++i) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        text += line + "\r\n";
    }
    // Each byte becomes the character of the same code, so text that is not valid UTF-8 still
    // shows, where a UTF-8 conversion would give an empty string. Passing c_str() ends the preview
    // at the first zero byte.
    m_beginning->ChangeValue(wxString::From8BitData(text.c_str()));
}

bool CGpsWizardAuxDlg::TransferDataToWindow() {
    m_path->ChangeValue(wxString::FromUTF8(m_strPath));
    // An empty path, as for a row being added without one, skips the preview and its warning. A
    // stored file that has since disappeared brings the warning and clears the path just set.
    if (!m_strPath.empty()) ShowBeginning(m_strPath);
    m_numbers->ChangeValue(wxString::FromUTF8(m_strNumbers));
    m_names->ChangeValue(wxString::FromUTF8(m_strNames));
    m_prefix->ChangeValue(wxString::FromUTF8(m_strPrefix));
    m_angle->SetValue(m_bAngle != 0);
    return true;
}

// The texts are read into locals and copied to the members after CheckAuxChannels has returned an
// empty string. A refusal therefore leaves the members as they were. The prefix and the angle flag
// are taken unchecked.
bool CGpsWizardAuxDlg::Accept() {
    const std::string path = m_path->GetValue().utf8_string();
    const std::string numbers = m_numbers->GetValue().utf8_string();
    const std::string names = m_names->GetValue().utf8_string();
    const std::string refused = CheckAuxChannels(path, numbers, names);
    if (!refused.empty()) {
        ShowMessage(refused);
        return false;
    }
    m_strPath = path;
    m_strNumbers = numbers;
    m_strNames = names;
    m_strPrefix = m_prefix->GetValue().utf8_string();
    m_bAngle = m_angle->GetValue() ? 1 : 0;
    return true;
}

// ---- the page

CAuxGpsWizardFilesPage::CAuxGpsWizardFilesPage(wxWizard* parent) : wxWizardPageSimple(parent) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, "Additional data files to interpolate"), 0, wxALL, 6);
    m_list = new wxListCtrl(this, kIdList, wxDefaultPosition, wxSize(440, 160), wxLC_REPORT);
    const std::pair<const char*, int> columns[] = {{"Data file", 150},
                                                   {"Channel numbers", 70},
                                                   {"Channel names", 80},
                                                   {"Prefix", 80},
                                                   {"Angle", 50}};
    // The column order here must match the column numbers 0 to 4 that RebuildList writes.
    for (int i = 0; i < 5; ++i)
        m_list->InsertColumn(i, columns[i].first, wxLIST_FORMAT_LEFT, columns[i].second);
    top->Add(m_list, 1, wxEXPAND | wxALL, 6);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* add = new wxButton(this, kIdAdd, "Add data file...");
    m_modify = new wxButton(this, kIdModify, "Modify...");
    auto* remove = new wxButton(this, kIdRemove, "Remove data file(s)");
    for (wxButton* b : {add, m_modify, remove}) buttons->Add(b, 0, wxRIGHT, 6);
    top->Add(buttons, 0, wxALL, 6);
    m_digits = new SpinNumberField(this, kIdDigits, 0, 10, 0);
    // The files page has an "Output digits" of its own: a refusal says which one it means.
    m_digits->SetName("Output digits of the additional files");
    top->Add(Labelled(this, "Output digits:", m_digits), 0, wxALL, 6);
    SetSizerAndFit(top);

    chooseFile = [this]() -> std::string {
        wxFileDialog dialog(this, "Open data file", "", "", "All files (*.*)|*",
                            wxFD_OPEN | wxFD_FILE_MUST_EXIST);
        return dialog.ShowModal() == wxID_OK ? dialog.GetPath().utf8_string() : std::string();
    };
    add->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AddFile(); });
    m_modify->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { ModifySelected(); });
    remove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { RemoveSelected(); });
    m_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { ModifySelected(); });
    // Both events are needed: selecting a second row must disable Modify, and deselecting it must
    // enable the button again.
    m_list->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { UpdateModify(); });
    m_list->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { UpdateModify(); });
    // Back leaves the page without reading or checking anything. Forward reads the digits first,
    // and the files are tested only if that succeeds, so at most one of the two checks refuses at
    // a time.
    Bind(wxEVT_WIZARD_PAGE_CHANGING, [this](wxWizardEvent& e) {
        if (e.GetPage() != this) return e.Skip();
        if (e.GetDirection() && (!TransferDataFromWindow() || !LeaveForward())) e.Veto();
    });
}

bool CAuxGpsWizardFilesPage::TransferDataToWindow() {
    // A stored value outside the field's range is brought to the nearest limit: 12 is shown as 10,
    // -1 as 0.
    m_digits->SetNumber(std::clamp(m_nDigits, 0, 10));
    RebuildList();
    return true;
}

bool CAuxGpsWizardFilesPage::TransferDataFromWindow() { return m_digits->Read(m_nDigits); }

// The loop counts m_aFiles and indexes the other four vectors with the same i, so whoever fills
// them must keep them equally long. The new rows start unselected, which is why Modify is updated
// at the end.
void CAuxGpsWizardFilesPage::RebuildList() {
    m_list->DeleteAllItems();
    for (std::size_t i = 0; i < m_aFiles.size(); ++i) {
        const long row = m_list->InsertItem(long(i), wxString::FromUTF8(FileName(m_aFiles[i])));
        m_list->SetItem(row, 1, wxString::FromUTF8(m_aNumbers[i]));
        m_list->SetItem(row, 2, wxString::FromUTF8(m_aNames[i]));
        m_list->SetItem(row, 3, wxString::FromUTF8(m_aPrefixes[i]));
        m_list->SetItem(row, 4, m_aAngles[i] == "1" ? "YES" : "NO");
    }
    UpdateModify();
}

void CAuxGpsWizardFilesPage::UpdateModify() {
    m_modify->Enable(m_list->GetSelectedItemCount() == 1);
}

// The five strings are both input and output, and are written only after OK. An angle text other
// than "1" counts as off and comes back as "0".
bool CAuxGpsWizardFilesPage::EditRow(std::string& path, std::string& numbers, std::string& names,
                                     std::string& prefix, std::string& angle) {
    CGpsWizardAuxDlg dialog(this);
    dialog.m_strPath = path;
    dialog.m_strNumbers = numbers;
    dialog.m_strNames = names;
    dialog.m_strPrefix = prefix;
    dialog.m_bAngle = angle == "1";
    if (dialog.ShowModal() != wxID_OK) return false;
    path = dialog.m_strPath;
    numbers = dialog.m_strNumbers;
    names = dialog.m_strNames;
    prefix = dialog.m_strPrefix;
    angle = std::string(1, dialog.m_bAngle ? '1' : '0');
    return true;
}

// Nothing is appended until the channel dialog ends with OK, and then all five vectors grow
// together. The path is taken from the dialog, where the user may have replaced the chosen file.
void CAuxGpsWizardFilesPage::AddFile() {
    std::string path = chooseFile ? chooseFile() : std::string();
    if (path.empty()) return;
    const std::string problem = FileProblem(path);
    if (!problem.empty()) {
        ShowMessage(problem, MsgIcon::Warning);
        return;
    }
    std::string numbers, names, prefix, angle = "0";
    if (!EditRow(path, numbers, names, prefix, angle)) return;
    m_aFiles.push_back(path);
    m_aNumbers.push_back(numbers);
    m_aNames.push_back(names);
    m_aPrefixes.push_back(prefix);
    m_aAngles.push_back(angle);
    RebuildList();
}

// Activating a row calls this without going through the Modify button, so the selection count is
// tested again here.
void CAuxGpsWizardFilesPage::ModifySelected() {
    if (m_list->GetSelectedItemCount() != 1) return;
    const std::size_t i =
        std::size_t(m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
    // This also covers GetNextItem finding nothing: its -1 turns into the largest size_t and is
    // rejected.
    if (i >= m_aFiles.size()) return;
    if (EditRow(m_aFiles[i], m_aNumbers[i], m_aNames[i], m_aPrefixes[i], m_aAngles[i]))
        RebuildList();
}

void CAuxGpsWizardFilesPage::RemoveSelected() {
    // Rows are visited from the last to the first so that an erase does not move those still to
    // come. With rows 1 and 3 selected, 3 goes first and 1 is still in place; the other way round,
    // old row 3 would have become row 2. The control keeps its rows until RebuildList, so its
    // numbers match the vectors during the loop.
    for (long row = m_list->GetItemCount() - 1; row >= 0; --row) {
        if (!(m_list->GetItemState(row, wxLIST_STATE_SELECTED) & wxLIST_STATE_SELECTED)) continue;
        const auto at = std::ptrdiff_t(row);
        for (auto* list : {&m_aFiles, &m_aNumbers, &m_aNames, &m_aPrefixes, &m_aAngles})
            list->erase(list->begin() + at);
    }
    RebuildList();
}

// Files are opened again here because one may have been moved or deleted since it was added. The
// first failure is reported and ends the check; an empty list passes.
bool CAuxGpsWizardFilesPage::LeaveForward() {
    for (const std::string& path : m_aFiles) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            ShowMessage("Can not open file:\n" + path + "\nPlease check if file exists.",
                        MsgIcon::Warning);
            return false;
        }
    }
    return true;
}

}  // namespace tarvex
