/*
 * Edits one set of array lengths F, P, S and C and, on request, a line number. The caller sets the
 * members first; ShowModal then shows or hides the line number, and TransferDataToWindow fills the
 * fields. On OK, TransferDataFromWindow checks the entries in locals and copies them to the
 * members only when all have passed, so a refused entry changes nothing.
 */
#include "export/ui/line_geometry_dlg.h"

#include <tuple>

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "gui/dialog_range.h"
#include "gui/spin_number_field.h"
#include "model/numeric/printf_text.h"
#include "platform/message_box.h"

namespace tarvex {
namespace {

constexpr int kMaxLineNumber = 10000;

// The cast is unchecked: the id must name a text edit that is a child of the given window.
wxTextCtrl* Edit(wxWindow* parent, int id) {
    return static_cast<wxTextCtrl*>(parent->FindWindow(id));
}

}  // namespace

CLineGeometry::CLineGeometry(wxWindow* parent, const std::string& title)
    : wxDialog(parent, wxID_ANY, wxString::FromUTF8(title)) {
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* grid = new wxFlexGridSizer(2, 6, 8);
    const struct {
        int id;
        const char* label;
    } fields[] = {
        {kIdF, "Operator offset F, m:"}, {kIdP, "P, m:"}, {kIdS, "S, m:"}, {kIdC, "C, m:"}};
    for (const auto& f : fields) {
        grid->Add(new wxStaticText(this, wxID_ANY, f.label), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(new wxTextCtrl(this, f.id, "", wxDefaultPosition, wxSize(110, -1)));
    }
    grid->Add(new wxStaticText(this, kIdLineLabel, "Line #:"), 0, wxALIGN_CENTER_VERTICAL);
    auto* line = new wxBoxSizer(wxHORIZONTAL);
    auto* lineNumber = new SpinNumberField(this, kIdLine, 0, kMaxLineNumber, 0, wxSize(80, -1));
    line->Add(lineNumber);
    lineNumber->AddArrows(line, kIdLineSpin, 0);
    grid->Add(line);
    top->Add(grid, 0, wxALL, 10);
    top->Add(new wxStaticText(this, kIdWarning, ""), 0, wxLEFT | wxRIGHT, 10);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
}

// Visibility is settled here and not in the constructor, because the caller sets m_bShowLine after
// construction. The new fit removes the space of hidden controls.
int CLineGeometry::ShowModal() {
    for (int id : {kIdLine, kIdLineLabel}) FindWindow(id)->Show(m_bShowLine != 0);
    Layout();
    GetSizer()->Fit(this);
    return wxDialog::ShowModal();
}

bool CLineGeometry::TransferDataToWindow() {
    // ChangeValue sets the text without sending a text event, unlike SetValue.
    Edit(this, kIdF)->ChangeValue(DialogNumberText(m_dF));
    Edit(this, kIdP)->ChangeValue(DialogNumberText(m_dP));
    Edit(this, kIdS)->ChangeValue(DialogNumberText(m_dS));
    Edit(this, kIdC)->ChangeValue(DialogNumberText(m_dC));
    Edit(this, kIdLine)->ChangeValue(wxString::Format("%d", m_nLine));
    static_cast<wxStaticText*>(FindWindow(kIdWarning))->SetLabel(wxString::FromUTF8(m_strWarning));
    // The note comes after the entry was fitted, as it opens: room for all of it.
    Layout();
    GetSizer()->Fit(this);
    return true;
}

// Works in two passes: first the range of all four lengths, then the stricter rule for the two
// dipoles. With F 0, P 10, S 0 and C 0 the ranges pass, P is accepted, and C is refused as the
// transmitter dipole. F and S may be 0.
bool CLineGeometry::TransferDataFromWindow() {
    double f = 0, p = 0, s = 0, c = 0;
    if (!ReadRangedDouble(Edit(this, kIdF), 0.0, kMaxLength, f) ||
        !ReadRangedDouble(Edit(this, kIdP), 0.0, kMaxLength, p) ||
        !ReadRangedDouble(Edit(this, kIdS), 0.0, kMaxLength, s) ||
        !ReadRangedDouble(Edit(this, kIdC), 0.0, kMaxLength, c))
        return false;
    // A dipole of no length has no n factor and an infinite geometric factor: every plot and
    // inversion file of the line would be made of "inf" values.
    for (const auto& [id, value, name] :
         {std::tuple{kIdP, p, "receiver dipole"}, std::tuple{kIdC, c, "transmitter dipole"}}) {
        if (value > 0.0) continue;
        ShowMessage(PrintfText("\"%s\" (%s) must be above 0 m and at most %.0f m.",
                               FieldLabel(Edit(this, id)).utf8_string().c_str(), name, kMaxLength),
                    MsgIcon::Warning);
        // Puts the user in the refused field with its text selected, so typing replaces it.
        Edit(this, id)->SetFocus();
        Edit(this, id)->SelectAll();
        return false;
    }
    // With the line number hidden the field is not read, and m_nLine keeps the caller's value.
    int line = m_nLine;
    if (m_bShowLine && !static_cast<SpinNumberField*>(FindWindow(kIdLine))->Read(line))
        return false;
    m_dF = f;
    m_dP = p;
    m_dS = s;
    m_dC = c;
    m_nLine = line;
    return true;
}

}  // namespace tarvex
