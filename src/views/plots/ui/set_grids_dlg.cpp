#include "views/plots/ui/set_grids_dlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "gui/dialog_range.h"
#include "platform/dialog_number_text.h"
#include "platform/message_box.h"
#include "views/plots/grid/grid_nodes.h"
#include "views/plots/grid/set_grids_rule.h"
#include "views/plots/ui/field_vert_scale.h"

namespace tarvex {
namespace {

// The widths' limits as a user types them: the nearest single-precision value to 1e38 lies
// just below it, so checking the typed number against that would refuse "1e38" itself.
constexpr double kLeastWidth = 1e-38, kMostWidth = 1e38;

wxString WidthText(float width) { return wxString::Format("%g", static_cast<double>(width)); }

}  // namespace

CSetGrids::CSetGrids(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Set Grids") {
    auto* grid = new wxFlexGridSizer(3, 6, 8);
    grid->AddSpacer(0);
    grid->Add(new wxStaticText(this, wxID_ANY, "X"));
    grid->Add(new wxStaticText(this, wxID_ANY, "Y"));
    grid->Add(new wxStaticText(this, wxID_ANY, "Width"), 0, wxALIGN_CENTER_VERTICAL);
    m_pWidthX = new wxTextCtrl(this, kIdWidthX);
    m_pWidthY = new wxTextCtrl(this, kIdWidthY);
    grid->Add(m_pWidthX);
    grid->Add(m_pWidthY);
    grid->Add(new wxStaticText(this, wxID_ANY, "No. of Grid Points"), 0, wxALIGN_CENTER_VERTICAL);
    m_pPointsX = new wxTextCtrl(this, kIdPointsX);
    m_pPointsY = new wxTextCtrl(this, kIdPointsY);
    grid->Add(m_pPointsX);
    grid->Add(m_pPointsY);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxALL, 10);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(this, wxID_OK, "&OK");
    ok->SetDefault();  // Return in a field presses OK
    buttons->Add(ok, 0, wxRIGHT, 8);
    buttons->Add(new wxButton(this, wxID_CANCEL, "&Cancel"));
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 8);
    SetSizerAndFit(top);
    m_pWidthX->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
        e.Skip();
        OnLeaveWidthX();
    });
    m_pWidthY->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
        e.Skip();
        OnLeaveWidthY();
    });
}

bool CSetGrids::TransferDataToWindow() {
    m_pWidthX->ChangeValue(WidthText(m_fWidthX));
    m_pWidthY->ChangeValue(WidthText(m_fWidthY));
    m_pPointsX->ChangeValue(wxString::Format("%d", m_nPointsX));
    m_pPointsY->ChangeValue(wxString::Format("%d", m_nPointsY));
    return true;
}

bool CSetGrids::TransferDataFromWindow() {
    int nx = 0, ny = 0;
    double wx = 0, wy = 0;
    if (!ReadRangedInt(m_pPointsX, kMinGridCount, kMaxGridCount, nx)) return false;
    if (!ReadRangedInt(m_pPointsY, kMinGridCount, kMaxGridCount, ny)) return false;
    if (!ReadRangedDouble(m_pWidthX, kLeastWidth, kMostWidth, wx)) return false;
    if (!ReadRangedDouble(m_pWidthY, kLeastWidth, kMostWidth, wy)) return false;
    m_nPointsX = nx;
    m_nPointsY = ny;
    m_fWidthX = static_cast<float>(wx);
    m_fWidthY = static_cast<float>(wy);
    return true;
}

void CSetGrids::OnLeaveWidth(wxTextCtrl* widthEdit, wxTextCtrl* pointsEdit, double extent,
                             float& width) {
    // A width that is no number stays as typed: OK refuses it by the field's name, where
    // putting the old width back would let OK close without a word.
    double typed = 0;
    if (!ParseDialogNumber(widthEdit->GetValue(), typed)) return;
    // A refused width is told by the field's name and what it takes (a width of 0 gives no
    // count at all), and the old width comes back.
    auto refuse = [&](const wxString& text) {
        ShowMessage(text.utf8_string(), MsgIcon::Warning);
        widthEdit->ChangeValue(WidthText(width));
    };
    const wxString name = FieldLabel(widthEdit);
    if (typed < kLeastWidth || typed > kMostWidth)
        return refuse(wxString::Format("\"%s\" must be a number from %s to %s.", name,
                                       TypedNumberText(kLeastWidth), TypedNumberText(kMostWidth)));
    const GridCountForWidth result = GridCountFor(extent, static_cast<float>(typed));
    if (result.count == 0)
        return refuse(wxString::Format("\"%s\" must give from %d to %d grid points: %s.", name,
                                       kMinGridCount, kMaxGridCount,
                                       wxString::FromUTF8(result.message)));
    width = static_cast<float>(typed);
    pointsEdit->ChangeValue(wxString::Format("%d", result.count));
}

}  // namespace tarvex
