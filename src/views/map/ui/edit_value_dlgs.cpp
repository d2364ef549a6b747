/*
 * Holds five small dialogs that turn typed numbers into public members for the caller. Each
 * constructor fills its fields with starting values and keeps pointers to them; on OK wxWidgets
 * calls TransferDataFromWindow, which reads the fields in order and returns false at the first
 * refusal, so the dialog stays open. The results are meant to be read only after OK: in most of
 * these dialogs an earlier field may already be stored when a later one is refused.
 */
#include "views/map/ui/edit_value_dlgs.h"

#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "gui/dialog_helpers.h"
#include "gui/dialog_range.h"
#include "platform/message_box.h"

namespace tarvex {
namespace {

// A labelled number field appended to a two-column grid.
wxTextCtrl* AddField(wxWindow* parent, wxFlexGridSizer* grid, const wxString& label, double value) {
    // The grid fills from left to right, so adding the label and then the field makes one row per
    // call.
    grid->Add(new wxStaticText(parent, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    auto* field = new wxTextCtrl(parent, wxID_ANY, NumberText(value));
    grid->Add(field, 1, wxEXPAND);
    return field;
}

// Two columns, 8 pixels apart, with 6 between rows. Only the second column grows, so extra width
// goes to the fields and not the labels.
wxFlexGridSizer* FieldGrid() {
    auto* grid = new wxFlexGridSizer(2, wxSize(8, 6));
    grid->AddGrowableCol(1);
    return grid;
}

// Prompt (optional), the fields, OK and Cancel.
void Arrange(wxDialog& dialog, const wxString& prompt, wxSizer* fields) {
    // Takes any sizer, so a grid of fields, a single field or a row of boxes all end up in the
    // same frame. The children must already exist, as the window is fitted to them at the end.
    auto* top = new wxBoxSizer(wxVERTICAL);
    if (!prompt.empty())
        top->Add(new wxStaticText(&dialog, wxID_ANY, prompt), 0, wxLEFT | wxRIGHT | wxTOP, 10);
    top->Add(fields, 0, wxALL | wxEXPAND, 10);
    top->Add(dialog.CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 10);
    dialog.SetSizerAndFit(top);
}

// The range is symmetric about zero: a limit of 180 means -180 to 180.
bool ReadCoordinate(wxTextCtrl* field, double limit, double& value) {
    return ReadRangedDouble(field, -limit, limit, value);
}

}  // namespace

// ---- CShiftDlg -------------------------------------------------------------------------------

CShiftDlg::CShiftDlg(wxWindow* parent, const wxString& caption, const wxString& prompt,
                     bool geographic)
    : wxDialog(parent, wxID_ANY, caption.empty() ? wxString("Line Shift") : caption),
      m_dLimit(geographic ? 180.0 : kEditFieldLimit) {
    // Both offsets start at 0 and share one limit, 180 for a geographic document and
    // `kEditFieldLimit` otherwise.
    wxFlexGridSizer* grid = FieldGrid();
    m_pX = AddField(this, grid, "X=", 0.0);
    m_pY = AddField(this, grid, "Y=", 0.0);
    m_pX->SetToolTip("Enter X offset");
    m_pY->SetToolTip("Enter Y offset");
    Arrange(*this, prompt, grid);
}

bool CShiftDlg::TransferDataFromWindow() {
    // Y is read only once X has passed, so one bad field is reported at a time.
    return ReadCoordinate(m_pX, m_dLimit, m_dX) && ReadCoordinate(m_pY, m_dLimit, m_dY);
}

// ---- CMoveToDlg ------------------------------------------------------------------------------

CMoveToDlg::CMoveToDlg(wxWindow* parent, const wxString& heading, const wxString& fromX,
                       const wxString& fromY, double x, double y, bool geographic)
    : wxDialog(parent, wxID_ANY, "Move Position "),
      m_dX(x),
      m_dY(y),
      m_dLimitX(geographic ? 180.0 : kEditFieldLimit),
      m_dLimitY(geographic ? 90.0 : kEditFieldLimit) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    // Cut to 80 characters, and the FROM texts to 30, so long names cannot stretch the window.
    // Heading() returns the cut text.
    m_pHeading = new wxStaticText(this, wxID_ANY, heading.Left(80));
    top->Add(m_pHeading, 0, wxALL, 10);
    auto* from = new wxStaticBoxSizer(wxVERTICAL, this, "FROM");
    from->Add(new wxStaticText(from->GetStaticBox(), wxID_ANY, fromX.Left(30)), 0, wxALL, 4);
    from->Add(new wxStaticText(from->GetStaticBox(), wxID_ANY, fromY.Left(30)), 0, wxALL, 4);
    top->Add(from, 0, wxLEFT | wxRIGHT | wxEXPAND, 10);
    auto* to = new wxStaticBoxSizer(wxVERTICAL, this, "TO");
    wxFlexGridSizer* grid = FieldGrid();
    // The fields start at the position's present place, and their parent is the TO box that frames
    // them.
    m_pX = AddField(to->GetStaticBox(), grid, "X=", x);
    m_pY = AddField(to->GetStaticBox(), grid, "Y=", y);
    to->Add(grid, 0, wxALL | wxEXPAND, 4);
    top->Add(to, 0, wxALL | wxEXPAND, 10);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxEXPAND, 10);
    SetSizerAndFit(top);
}

wxString CMoveToDlg::Heading() const { return m_pHeading->GetLabel(); }

bool CMoveToDlg::TransferDataFromWindow() {
    // Each axis has its own limit: in degrees 120 is accepted as X but refused as Y.
    return ReadCoordinate(m_pX, m_dLimitX, m_dX) && ReadCoordinate(m_pY, m_dLimitY, m_dY);
}

// ---- CDeviateXDialog -------------------------------------------------------------------------

CDeviateXDialog::CDeviateXDialog(wxWindow* parent, const wxString& caption, const wxString& prompt)
    : wxDialog(parent, wxID_ANY,
               caption.empty() ? wxString("Line Deviation in X Direction") : caption) {
    // A single field without a label needs no grid; Arrange stretches it to the full width.
    auto* field = new wxBoxSizer(wxVERTICAL);
    m_pValue = new wxTextCtrl(this, wxID_ANY, NumberText(0.0));
    field->Add(m_pValue, 0, wxEXPAND);
    Arrange(*this, prompt, field);
}

bool CDeviateXDialog::TransferDataFromWindow() {
    // The limit does not depend on the kind of document here, unlike in the shift and move
    // dialogs.
    return ReadCoordinate(m_pValue, kEditFieldLimit, m_dValue);
}

// ---- CRotateDlg ------------------------------------------------------------------------------

CRotateDlg::CRotateDlg(wxWindow* parent, const wxString& caption, double angle, double x, double y)
    : wxDialog(parent, wxID_ANY, caption.empty() ? wxString("Line rotation") : caption),
      m_dAngle(angle),
      m_dX(x),
      m_dY(y) {
    // The caller's angle and origin are shown as the starting values, so OK without typing goes on
    // with them.
    wxFlexGridSizer* grid = FieldGrid();
    m_pAngle = AddField(this, grid, "Rotation angle (in degree):", angle);
    m_pX = AddField(this, grid, "Rotation origin  X:", x);
    m_pY = AddField(this, grid, "Rotation origin  Y:", y);
    Arrange(*this, wxString(), grid);
}

bool CRotateDlg::TransferDataFromWindow() {
    // The angle has its own range, and the sign is not folded here: 270 and -90 are both accepted.
    // The origin uses the general coordinate limit.
    return ReadRangedDouble(m_pAngle, -360.0, 360.0, m_dAngle) &&
           ReadCoordinate(m_pX, kEditFieldLimit, m_dX) &&
           ReadCoordinate(m_pY, kEditFieldLimit, m_dY);
}

// ---- CIntersectDlg ---------------------------------------------------------------------------

CIntersectDlg::CIntersectDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Intersect Selected Position(s) With Line Defined By 2 Points") {
    auto* points = new wxBoxSizer(wxHORIZONTAL);
    // Point 0 fills fields 0 and 1 (X1, Y1), point 1 fills 2 and 3 (X2, Y2). The reading below
    // depends on this order.
    for (int point = 0; point < 2; ++point) {
        const wxString n = point == 0 ? "1" : "2";
        auto* box = new wxStaticBoxSizer(wxVERTICAL, this, "Point " + n + " Coordinates");
        wxFlexGridSizer* grid = FieldGrid();
        m_apFields[2 * point] = AddField(box->GetStaticBox(), grid, "X" + n + "=", 0.0);
        m_apFields[2 * point + 1] = AddField(box->GetStaticBox(), grid, "Y" + n + "=", 0.0);
        box->Add(grid, 0, wxALL | wxEXPAND, 4);
        points->Add(box, 1, wxRIGHT | wxEXPAND, 6);
    }
    Arrange(*this, wxString(), points);
}

bool CIntersectDlg::TransferDataFromWindow() {
    // Read into locals first, so the four members change together or not at all.
    double v[4];
    for (int i = 0; i < 4; ++i)
        if (!ReadCoordinate(m_apFields[i], kEditFieldLimit, v[i])) return false;
    // A line needs two distinct points to pass through.
    if (v[0] == v[2] && v[1] == v[3]) {
        // Only an exact match in both coordinates is refused: (5, 5) with (5, 6) passes and gives
        // a vertical line.
        ShowMessage("Both points must have different coordinates.", MsgIcon::Warning);
        m_apFields[0]->SetFocus();
        return false;
    }
    m_dX1 = v[0];
    m_dY1 = v[1];
    m_dX2 = v[2];
    m_dY2 = v[3];
    return true;
}

}  // namespace tarvex
