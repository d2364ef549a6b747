/*
 * Edits pairs of global and local coordinates, fits a transformation to them and shows how far
 * each point lies from the fit. The list holds the texts and m_transform holds the numbers; list
 * row i must be transform point i, so each method that adds, changes or removes a row does the
 * same to the transform. Such changes are followed by RefitAndShow, which solves again and fills
 * the difference columns, and by UpdateButtons, which allows OK only with a solution.
 * m_bListModified records edits that are not yet in a file, and ConfirmClose acts on it.
 */
#include "positioning/ui/global_local_points_dlg.h"

#include <cmath>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "gui/dialog_helpers.h"
#include "gui/dialog_range.h"
#include "platform/message_box.h"
#include "platform/tool_run.h"
#include "positioning/transforms/reference_points_files.h"
#include "positioning/vincenty.h"

namespace tarvex {
namespace {

// Column 0 is the row number, 1 to 4 are the coordinates and 5 to 7 the differences from the fit.
// The methods below use these positions as plain numbers, so a moved column means changing them
// all.
constexpr int kColumns = 8;

// The names of a point's four fields, as the point editor shows them.
constexpr const char* kPointFieldNames[4] = {"Global X", "Global Y", "Local X", "Local Y"};

// The point's four numbers; a field that is not wholly a number is refused by its name, so
// no guess such as 0 for "abc" or infinity for "1e999" reaches the fit.
bool ReadPoint(const std::array<wxString, 4>& fields, std::array<double, 4>& point) {
    // Reading stops at the first bad field and leaves the point partly filled, so a caller must
    // drop it when the result is false.
    for (int i = 0; i < 4; ++i)
        if (!ParseDialogNumber(fields[i], point[i])) {
            ShowMessage(std::string("\"") + kPointFieldNames[i] + "\" must be a number.",
                        MsgIcon::Warning);
            return false;
        }
    return true;
}

wxString Format2(double value) { return wxString::Format("%.2f", value); }

std::string ChooseFileWithDialog(wxWindow* parent, bool save, const std::string& current) {
    wxFileDialog dialog(
        parent, save ? "Save As" : "Open", wxEmptyString, wxString::FromUTF8(current),
        "All Files (*.*)|*.*",
        save ? wxFD_SAVE | wxFD_OVERWRITE_PROMPT : wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    // An empty string stands for a cancelled dialog, and the callers test for it.
    return dialog.ShowModal() == wxID_OK ? std::string(dialog.GetPath().utf8_str()) : std::string();
}

}  // namespace

CGlobalLocalPointsDlg::CGlobalLocalPointsDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Local / Global Coordinate Transformation", wxDefaultPosition,
               wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_list = new wxListCtrl(this, kIdList, wxDefaultPosition, wxSize(560, 220), wxLC_REPORT);
    const struct {
        const char* name;
        wxListColumnFormat align;
        int width;
    } columns[kColumns] = {
        {"#", wxLIST_FORMAT_CENTRE, 30},       {"X_GLOBAL", wxLIST_FORMAT_RIGHT, 80},
        {"Y_GLOBAL", wxLIST_FORMAT_RIGHT, 80}, {"X_LOCAL", wxLIST_FORMAT_RIGHT, 80},
        {"Y_LOCAL", wxLIST_FORMAT_RIGHT, 80},  {"DX", wxLIST_FORMAT_RIGHT, 50},
        {"DY", wxLIST_FORMAT_RIGHT, 50},       {"Distance", wxLIST_FORMAT_RIGHT, 80}};
    for (const auto& c : columns) m_list->AppendColumn(c.name, c.align, c.width);
    row->Add(m_list, 1, wxEXPAND | wxALL, 8);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    for (auto [id, label] : {std::pair{kIdAddPoint, "Add point..."},
                             {kIdModifyPoint, "Modify point"},
                             {kIdRemovePoints, "Remove points"},
                             {kIdRemoveAll, "Remove all"},
                             {kIdSavePoints, "Save points..."},
                             {kIdLoadPoints, "Load points..."}})
        buttons->Add(new wxButton(this, id, label), 0, wxEXPAND | wxBOTTOM, 4);
    row->Add(buttons, 0, wxALL, 8);
    top->Add(row, 1, wxEXPAND);
    top->Add(new wxStaticText(this, wxID_ANY, "Solution Information:"), 0, wxLEFT | wxRIGHT, 8);
    m_solution = new wxTextCtrl(this, kIdSolution, wxEmptyString, wxDefaultPosition, wxSize(-1, 70),
                                wxTE_MULTILINE | wxTE_READONLY);
    top->Add(m_solution, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    m_latLon = new wxCheckBox(this, kIdLatLon, "New coordinates are Longitude and Latitude");
    top->Add(m_latLon, 0, wxALL, 8);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);

    // The point editor is reached through this member, so it can be replaced without touching
    // AddPoint or ModifyPoint. The fields change only when the answer is true.
    m_editPoint = [this](std::array<wxString, 4>& fields, const wxString& title) {
        CReferencePointDlg dialog(this, fields, title);
        if (dialog.ShowModal() != wxID_OK) return false;
        fields = dialog.Fields();
        return true;
    };
    // Saving and loading both ask for their file here; the flag tells which of the two it is.
    m_chooseFile = [this](bool save, const std::string& current) {
        return ChooseFileWithDialog(this, save, current);
    };

    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { AddPoint(); }, kIdAddPoint);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { ModifyPoint(); }, kIdModifyPoint);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { RemovePoints(); }, kIdRemovePoints);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { RemoveAll(); }, kIdRemoveAll);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { SavePoints(); }, kIdSavePoints);
    Bind(
        wxEVT_BUTTON, [this](wxCommandEvent&) { LoadPoints(); }, kIdLoadPoints);
    Bind(
        wxEVT_CHECKBOX, [this](wxCommandEvent&) { OnLatLonChanged(); }, kIdLatLon);
    // The event is not skipped, so the dialog closes only through EndModal, after ConfirmClose
    // agrees.
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent&) {
            if (ConfirmClose()) EndModal(wxID_OK);
        },
        wxID_OK);
    m_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { ModifyPoint(); });
    // Buttons such as Modify depend on how many rows are selected, so both selection events
    // refresh them. Skipping lets the list's own handling go on.
    m_list->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& e) {
        e.Skip();
        UpdateButtons();
    });
    m_list->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent& e) {
        e.Skip();
        UpdateButtons();
    });
}

bool CGlobalLocalPointsDlg::TransferDataToWindow() {
    // Opening: the last points file, read without complaint when it is gone.
    m_latLon->SetValue(m_bLatLon != 0);
    // Only an empty list is filled, so a repeated transfer does not throw away points already
    // entered.
    if (m_list->GetItemCount() == 0 && !m_strPointsFile.empty()) {
        ReadPoints(m_strPointsFile, true);
        // This runs even if the file could not be read; the solution box then shows what the
        // solver says about having no points.
        RefitAndShow();
    }
    UpdateButtons();
    return true;
}

wxString CGlobalLocalPointsDlg::SolutionText() const { return m_solution->GetValue(); }

void CGlobalLocalPointsDlg::UpdateButtons() {
    const int rows = m_list->GetItemCount();
    const int selected = m_list->GetSelectedItemCount();
    FindWindow(kIdSavePoints)->Enable(rows > 0);
    FindWindow(kIdRemoveAll)->Enable(rows > 0);
    FindWindow(kIdRemovePoints)->Enable(selected > 0);
    // Modify needs exactly one row, since the editor shows a single point, while Remove takes any
    // number.
    FindWindow(kIdModifyPoint)->Enable(selected == 1);
    EnableKeepingKeys(FindWindow(wxID_OK), m_transform.HasSolution());
}

void CGlobalLocalPointsDlg::Renumber() {
    // Numbers follow the row positions: when the second of three rows is deleted, the old 3
    // becomes 2.
    for (long row = 0; row < m_list->GetItemCount(); ++row)
        m_list->SetItem(row, 0, wxString::Format("%ld", row + 1));
}

void CGlobalLocalPointsDlg::RefitAndShow() {
    std::string text;
    m_transform.Solve(text, m_bLatLon);
    // Without a solution the text says why.
    m_strSolutionInfo = wxString::FromUTF8(text);
    // The differences are filled in by position, which makes sense only while the list and the
    // transform hold the same number of points.
    if (m_list->GetItemCount() == m_transform.GetPointCount())
        for (long row = 0; row < m_list->GetItemCount(); ++row) {
            double gx = 0, gy = 0, fx = 0, fy = 0;
            if (!m_transform.GetPoint(static_cast<int>(row), gx, gy, fx, fy)) {
                // A point without a fitted position gets blank cells, so differences from an
                // earlier fit do not linger.
                for (int c = 5; c < kColumns; ++c) m_list->SetItem(row, c, "");
                continue;
            }
            // The differences are given minus fitted: a global point (10.30, 20.40) fitted at
            // (10.00, 20.00) shows 0.30, 0.40 and a distance of 0.50.
            double dx = gx - fx, dy = gy - fy, distance = std::hypot(dx, dy);
            // With longitude and latitude the plain differences would be angles, so all three
            // values are replaced by those of the geodesic calculation.
            if (m_bLatLon) GeodesicDistanceXY(gx, gy, fx, fy, dx, dy, distance);
            m_list->SetItem(row, 5, Format2(dx));
            m_list->SetItem(row, 6, Format2(dy));
            m_list->SetItem(row, 7, Format2(distance));
        }
    m_solution->ChangeValue(m_strSolutionInfo);
    // The box is set back from the flag used for the fit, so the two cannot disagree on screen.
    m_latLon->SetValue(m_bLatLon != 0);
}

void CGlobalLocalPointsDlg::AddPoint() {
    std::array<wxString, 4> fields;
    if (!m_editPoint(fields, "")) return;
    // An empty field gets its own message here, before ReadPoint would refuse it as not being a
    // number.
    for (const wxString& f : fields)
        if (f.empty()) {
            ShowMessage("One of the coordinates is empty. Can not add point.",
                        MsgIcon::Information);
            return;
        }
    std::array<double, 4> point{};
    if (!ReadPoint(fields, point)) return;
    // The item count is taken before the insertion: with three rows the new one gets index 3 and
    // the label 4.
    const long row = m_list->InsertItem(m_list->GetItemCount(),
                                        wxString::Format("%d", m_list->GetItemCount() + 1));
    // The list keeps the texts as typed, so the user's own digits are shown and saved, while the
    // transform gets the parsed numbers.
    for (int c = 0; c < 4; ++c) m_list->SetItem(row, c + 1, fields[c]);
    m_bListModified = 1;
    // Both the row and the point go to the end, which keeps their indexes equal.
    m_transform.AddPoint(point[0], point[1], point[2], point[3]);
    RefitAndShow();
    UpdateButtons();
}

void CGlobalLocalPointsDlg::ModifyPoint() {
    // Activating a row also leads here, without regard to the Modify button's state, so the
    // selection count is tested again.
    if (m_list->GetSelectedItemCount() != 1) return;
    const long row = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    std::array<wxString, 4> fields;
    for (int c = 0; c < 4; ++c) fields[c] = m_list->GetItemText(row, c + 1);
    if (!m_editPoint(fields, "Reference Point #" + m_list->GetItemText(row, 0))) return;
    for (const wxString& f : fields)
        if (f.empty()) {
            ShowMessage("One of the coordinates is empty. Can not modify point.",
                        MsgIcon::Information);
            return;
        }
    std::array<double, 4> point{};
    if (!ReadPoint(fields, point)) return;
    for (int c = 0; c < 4; ++c) m_list->SetItem(row, c + 1, fields[c]);
    // The old differences belong to the old coordinates. They are blanked first because
    // RefitAndShow leaves these cells alone when the point counts differ.
    for (int c = 5; c < kColumns; ++c) m_list->SetItem(row, c, "");
    m_bListModified = 1;
    // The row index serves as the point index, which holds only while the two stay in the same
    // order.
    m_transform.SetPoint(static_cast<int>(row), point[0], point[1], point[2], point[3]);
    RefitAndShow();
    UpdateButtons();
}

void CGlobalLocalPointsDlg::RemovePoints() {
    if (m_list->GetSelectedItemCount() == 0) return;
    // The points go for good (this list has no undo): Return keeps them.
    if (ShowMessage("Would you like to remove selected points?", MsgIcon::Question,
                    MsgButtons::YesNo, MsgAnswer::No) != MsgAnswer::Yes)
        return;
    // Rows are deleted from the bottom up so the indexes still to be visited do not shift. With
    // rows 1 and 3 selected, deleting 1 first would move the other to 2. The same index removes
    // the point from the transform.
    for (long row = m_list->GetItemCount() - 1; row >= 0; --row)
        if (m_list->GetItemState(row, wxLIST_STATE_SELECTED)) {
            m_list->DeleteItem(row);
            m_transform.RemovePoint(static_cast<int>(row));
        }
    Renumber();
    m_bListModified = 1;
    RefitAndShow();
    UpdateButtons();
}

void CGlobalLocalPointsDlg::RemoveAll() {
    // An empty list is cleared without a question, as there is nothing to lose.
    if (m_list->GetItemCount() > 0 &&
        ShowMessage("This will remove all data. Proceed?", MsgIcon::Question, MsgButtons::YesNo,
                    MsgAnswer::No) != MsgAnswer::Yes)
        return;
    m_list->DeleteAllItems();
    m_bLatLon = m_latLon->GetValue() ? 1 : 0;
    // No points remain to be saved, so closing must not ask about them. The file name is kept and
    // is still offered by the next save or load.
    m_bListModified = 0;
    m_transform.Clear();
    m_strSolutionInfo.clear();
    // The solution box is emptied directly, without a refit, so it shows no message about missing
    // points.
    m_solution->ChangeValue("");
    UpdateButtons();
}

void CGlobalLocalPointsDlg::SavePoints() {
    const std::string path = m_chooseFile(true, m_strPointsFile);
    if (path.empty()) return;
    std::vector<TPointsRow> rows;
    for (long row = 0; row < m_list->GetItemCount(); ++row) {
        TPointsRow& r = rows.emplace_back();
        // Column 0 is left out: c runs from 0 to 6 and reads columns 1 to 7, so the four
        // coordinates and the three differences are saved, but not the row number.
        for (int c = 0; c < 7; ++c) r[c] = std::string(m_list->GetItemText(row, c + 1).utf8_str());
    }
    std::string error;
    if (!WritePointsFile(path, rows, &error)) {
        ShowMessage("Can not open output file\n" + error, MsgIcon::Warning);
        // Leaving here keeps the modified flag set, which tells ConfirmClose that the save did not
        // happen.
        return;
    }
    m_bListModified = 0;
    m_strPointsFile = path;
}

void CGlobalLocalPointsDlg::ReadPoints(const std::string& path, bool quiet) {
    std::vector<TPointsFileRow> rows;
    ToolRun run;
    if (!ReadPointsFile(path, rows, run)) {
        if (!quiet) ShowMessage("Can not open input file", MsgIcon::Warning);
        return;
    }
    // The list and the transform change only once the file has been read.
    m_list->DeleteAllItems();
    m_transform.Clear();
    for (const TPointsFileRow& r : rows) {
        const long row = m_list->InsertItem(m_list->GetItemCount(),
                                            wxString::Format("%d", m_list->GetItemCount() + 1));
        // The list shows the file's own texts, while the transform below gets the numbers parsed
        // from them.
        for (int c = 0; c < 4; ++c) m_list->SetItem(row, c + 1, wxString::FromUTF8(r.texts[c]));
        m_transform.AddPoint(r.point.globalX, r.point.globalY, r.point.localX, r.point.localY);
    }
    m_strPointsFile = path;
    // The list now equals the file, so closing right after a load asks nothing.
    m_bListModified = 0;
}

void CGlobalLocalPointsDlg::LoadPoints() {
    if (m_list->GetItemCount() > 0 &&
        ShowMessage("Loading new data removes ALL results. Proceed?", MsgIcon::Question,
                    MsgButtons::YesNo, MsgAnswer::No) != MsgAnswer::Yes)
        return;
    // The box is read before the refit below, so the loaded points are fitted in the mode the user
    // sees.
    m_bLatLon = m_latLon->GetValue() ? 1 : 0;
    const std::string path = m_chooseFile(false, m_strPointsFile);
    if (!path.empty()) {
        ReadPoints(path, false);
        // After a failed read the old points are still in place and are simply fitted again.
        RefitAndShow();
    }
    UpdateButtons();
}

void CGlobalLocalPointsDlg::OnLatLonChanged() {
    m_bLatLon = m_latLon->GetValue() ? 1 : 0;
    // The flag changes how the fit and the distances are worked out, so existing points are solved
    // again. With no points the solution text stays as it is.
    if (m_transform.GetPointCount() > 0) RefitAndShow();
    UpdateButtons();
}

bool CGlobalLocalPointsDlg::ConfirmClose() {
    m_bLatLon = m_latLon->GetValue() ? 1 : 0;
    // A list that was edited and then emptied has nothing worth saving, so no question is asked.
    if (m_bListModified && m_list->GetItemCount() > 0) {
        const MsgAnswer answer =
            ShowMessage("Base points list is not saved. Would you like to save it?",
                        MsgIcon::Question, MsgButtons::YesNoCancel);
        if (answer == MsgAnswer::Cancel) return false;
        if (answer == MsgAnswer::Yes) {
            SavePoints();
            // SavePoints returns nothing, so the flag is the sign of success. A cancelled file
            // choice or a failed write leaves it set, and the dialog stays open so the edits are
            // not lost. Answering No closes without saving.
            if (m_bListModified) return false;
        }
    }
    return true;
}

CReferencePointDlg::CReferencePointDlg(wxWindow* parent, const std::array<wxString, 4>& fields,
                                       const wxString& title)
    : wxDialog(parent, wxID_ANY, title.empty() ? wxString("New Reference Point") : title) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    const char* groups[2] = {"Global coordinates:", "Local (mapped) coordinates:"};
    for (int g = 0; g < 2; ++g) {
        top->Add(new wxStaticText(this, wxID_ANY, groups[g]), 0, wxLEFT | wxRIGHT | wxTOP, 8);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        for (int k = 0; k < 2; ++k) {
            // The index runs global X, global Y, local X, local Y: the second group's "Y:" has g 1
            // and k 1, giving 3. This order must match kPointFieldNames and list columns 1 to 4.
            const int i = 2 * g + k;
            row->Add(new wxStaticText(this, wxID_ANY, k == 0 ? "X:" : "Y:"), 0,
                     wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
            // Named, as the labels "X" and "Y" alone do not tell the global from the local.
            m_edits[i] = new wxTextCtrl(this, 1624 + i, fields[i], wxDefaultPosition, wxDefaultSize,
                                        0, wxDefaultValidator, kPointFieldNames[i]);
            row->Add(m_edits[i], 1, wxRIGHT, 8);
        }
        top->Add(row, 0, wxEXPAND | wxALL, 8);
    }
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
    // OK takes the point only when all four fields are numbers; a refused field keeps the
    // dialog open with the focus on it.
    Bind(
        wxEVT_BUTTON,
        [this](wxCommandEvent& event) {
            // The number is only a test and is dropped; the dialog returns the texts, and
            // ReadPoint parses them again for the transform.
            double value = 0;
            for (wxTextCtrl* edit : m_edits)
                if (!ReadDialogDouble(edit, value)) return;
            // Skipping passes the event on to the stock OK handling, which closes the dialog; the
            // early return above withholds that.
            event.Skip();
        },
        wxID_OK);
}

std::array<wxString, 4> CReferencePointDlg::Fields() const {
    std::array<wxString, 4> fields;
    // The texts are returned unchanged, in the order the constructor received them, so an edited
    // point goes back into the same columns.
    for (int i = 0; i < 4; ++i) fields[i] = m_edits[i]->GetValue();
    return fields;
}

}  // namespace tarvex
