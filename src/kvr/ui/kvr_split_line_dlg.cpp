/*
 * Lets the user cut one line of a KVR database in two. The constructor reads the database's lines
 * once and fills the list; from then on a list position is also the index into m_splittable, so
 * both must keep the same order. TakeValues checks the two fields and copies them to the members
 * when the number field loses focus, when a line is picked and on OK. OnOk passes the members to
 * SplitKvrLine once EnsureNewFormat has succeeded.
 */
#include "kvr/ui/kvr_split_line_dlg.h"

#include <algorithm>
#include <cmath>

#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "gui/dialog_helpers.h"
#include "gui/dialog_range.h"
#include "kvr/kvr_old_format.h"
#include "kvr/line_edits/kvr_split_line.h"
#include "platform/message_box.h"

namespace tarvex {

namespace {

constexpr int kMaxLineNumber = 99999999;

}  // namespace

CKVRSplitLineDlg::CKVRSplitLineDlg(wxWindow* parent, const std::string& databasePath)
    : wxDialog(parent, wxID_ANY, "Split Line"), m_path(databasePath) {
    const kvr::KvrLineList lines = kvr::WalkKvrLines(databasePath, true);
    for (const kvr::KvrLine& line : lines.lines) {
        // Lines without data count here too, so TakeValues also refuses a new number that one of
        // them already has.
        m_allNumbers.push_back(line.number);
        // A line without data records has no fiducial to split at.
        if (line.hasData) m_splittable.push_back(line);
    }

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, "Select Line:"), 0, wxALL, 6);
    m_list = new wxListBox(this, kIdLineList, wxDefaultPosition, wxSize(260, 160));
    for (const kvr::KvrLine& line : m_splittable)
        m_list->Append(wxString::FromUTF8(kvr::ListedLineText(line)));
    top->Add(m_list, 1, wxEXPAND | wxLEFT | wxRIGHT, 6);
    top->Add(new wxStaticText(this, wxID_ANY, "Enter first fiducial of the new line segment:"), 0,
             wxLEFT | wxRIGHT | wxTOP, 6);
    m_fiducial = new wxTextCtrl(this, kIdFirstFiducial);
    top->Add(m_fiducial, 0, wxEXPAND | wxLEFT | wxRIGHT, 6);
    m_range = new wxStaticText(this, kIdRange, "");
    top->Add(m_range, 0, wxALL, 6);
    top->Add(new wxStaticText(this, wxID_ANY, "Line number of the new line segment:"), 0,
             wxLEFT | wxRIGHT, 6);
    m_newNumber = new wxTextCtrl(this, kIdNewLineNumber);
    top->Add(m_newNumber, 0, wxEXPAND | wxLEFT | wxRIGHT, 6);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 6);
    SetSizerAndFit(top);

    if (!m_splittable.empty()) {
        m_list->SetSelection(0);
        const kvr::KvrLine& first = m_splittable.front();
        // Suggests the middle of the first listed line, rounded down: fiducials 100 to 205 give
        // 152. The sum is taken in double because two large ints could overflow.
        m_nFirstFiducial = static_cast<int>(
            std::floor((static_cast<double>(first.firstFiducial) + first.lastFiducial) / 2.0));
        ShowRange();
    }
    m_fiducial->ChangeValue(wxString::Format("%d", m_nFirstFiducial));
    m_newNumber->ChangeValue(wxString::Format("%d", m_nNewLineNumber));

    m_list->Bind(wxEVT_LISTBOX, &CKVRSplitLineDlg::OnLineSelected, this);
    // The number is checked when the user leaves the field, not at every key.
    m_newNumber->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
        TakeValues();
        // The control still needs the event for its own focus handling.
        e.Skip();
    });
    Bind(wxEVT_BUTTON, &CKVRSplitLineDlg::OnOk, this, wxID_OK);
}

wxString CKVRSplitLineDlg::RangeText() const { return m_range->GetLabel(); }

void CKVRSplitLineDlg::ShowRange() {
    const int i = m_list->GetSelection();
    if (i == wxNOT_FOUND) return;
    m_range->SetLabel(wxString::Format("( available fiducial range from %d to %d )",
                                       m_splittable[i].firstFiducial,
                                       m_splittable[i].lastFiducial));
}

bool CKVRSplitLineDlg::TakeValues() {
    int number = 0;
    if (!ReadRangedInt(m_newNumber, 1, kMaxLineNumber, number)) return false;
    if (std::find(m_allNumbers.begin(), m_allNumbers.end(), number) != m_allNumbers.end()) {
        ShowMessage("Duplicate line number not allowed");
        m_newNumber->SetFocus();
        return false;
    }
    // The number is kept even if the fiducial is refused below; the false result stops OnOk from
    // splitting with such a half-taken pair.
    m_nNewLineNumber = static_cast<int>(number);
    const int i = m_list->GetSelection();
    // Without a selected line there is no range to check the fiducial against, so just the number
    // is taken.
    if (i == wxNOT_FOUND) return true;
    int fiducial = 0;
    // A split at the line's first fiducial would leave the line without records.
    if (!ReadRangedInt(m_fiducial, m_splittable[i].firstFiducial + 1, m_splittable[i].lastFiducial,
                       fiducial))
        return false;
    m_nFirstFiducial = fiducial;
    return true;
}

// The selection has already moved when this runs, so the fiducial is checked against the newly
// picked line. The range is shown even after a refusal.
void CKVRSplitLineDlg::OnLineSelected(wxCommandEvent&) {
    TakeValues();
    ShowRange();
}

// The event is not skipped, so the default OK handling does not close the dialog: a refused value
// leaves it open for correction.
void CKVRSplitLineDlg::OnOk(wxCommandEvent&) {
    const int i = m_list->GetSelection();
    if (i == wxNOT_FOUND || !TakeValues()) return;
    // If EnsureNewFormat fails, the split is not tried. Either failure closes the dialog as
    // cancelled.
    if (!kvr::EnsureNewFormat(m_path, kvr::ConversionAsker::CurrentFile) ||
        !kvr::SplitKvrLine(m_path, m_splittable[i].number, m_nFirstFiducial, m_nNewLineNumber)) {
        FinishDialog(*this, wxID_CANCEL);
        return;
    }
    FinishDialog(*this, wxID_OK);
}

}  // namespace tarvex
