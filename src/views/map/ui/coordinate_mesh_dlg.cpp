/*
 * Builds a dialog that edits its own copy of a plot's grid settings, `m_mesh`, with one framed box
 * of controls per axis. The constructor makes the controls for the chosen template, then loads
 * them from `m_mesh`; a click on a check box only changes which controls can be edited. On OK the
 * steps and decimals are checked first and copied to `m_mesh` together, or not at all. The font
 * goes into `m_mesh` as soon as it is picked, so take `m_mesh` only after the dialog ended with
 * OK.
 */
#include "views/map/ui/coordinate_mesh_dlg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/fontdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "gui/dialog_range.h"
#include "platform/message_box.h"
#include "views/map/plot_grid_steps.h"
#include "views/map/ui/map_scene_painter.h"

namespace tarvex {

namespace {

constexpr double kMaxStep = 1000000.0;
constexpr int kMaxDecimals = 20;

// `%g` gives six significant digits and drops trailing zeros, so 2.50 shows as 2.5.
wxString StepText(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// A step typed in the dialog; false when it is not a number in 0..1000000.
bool ParseStep(const wxString& text, double& value) {
    // Parsed into a local, so the caller's `value` keeps what it had when the text is refused. 0
    // passes here; TransferDataFromWindow refuses it where it matters.
    double v = 0;
    if (!ParseDialogNumber(text, v) || v < 0 || v > kMaxStep) return false;
    value = v;
    return true;
}

}  // namespace

// A plot type that is neither the map nor the spectrum falls through to the time grid, so a new
// type with X and Y axes has to be added to the test.
int MeshDialogTemplate(int plotType) {
    return plotType == kPlotMap || plotType == kPlotSpectrum ? kCoordinateGridTemplate
                                                             : kTimeGridTemplate;
}

CCoordinateMesh::CCoordinateMesh(int templateId, wxWindow* parent, const TMeshSettings& mesh)
    : wxDialog(parent, wxID_ANY,
               templateId == kTimeGridTemplate ? "Set time grid parameters"
                                               : "Set coordinate grid parameters"),
      m_mesh(mesh),
      m_templateId(templateId) {
    const bool timeAxis = templateId == kTimeGridTemplate;
    auto* top = new wxBoxSizer(wxVERTICAL);

    // Builds one axis box and stores its controls through the references, so the two calls below
    // fill the member pointers. `decimals` may be null: no decimals row is made then, and the
    // member stays null, which the other methods test for.
    auto axisBox = [&](const char* label, wxCheckBox*& draw, wxCheckBox*& autoStep,
                       wxTextCtrl*& step, SpinNumberField** decimals, bool minutes) {
        // The controls are children of the static box rather than of the dialog, as
        // wxStaticBoxSizer expects of what it frames.
        auto* box = new wxStaticBoxSizer(wxVERTICAL, this, label);
        wxWindow* area = box->GetStaticBox();
        draw = new wxCheckBox(area, wxID_ANY, "Draw grid lines");
        autoStep = new wxCheckBox(area, wxID_ANY, "Auto grid interval");
        box->Add(draw, 0, wxALL, 4);
        box->Add(autoStep, 0, wxALL, 4);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(new wxStaticText(area, wxID_ANY, "step:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 4);
        // Named by its axis: both boxes label their step alike.
        if (minutes) {
            // Held in a local of its own type because AddArrows is called on it; `step` then takes
            // it as a plain wxTextCtrl, so loading and reading work alike for both templates.
            auto* minutesStep = new SpinNumberField(area, wxID_ANY, 0.0, kMaxStep, 0.0, 1.0);
            minutesStep->SetName(wxString(label) + " step");
            row->Add(minutesStep, 1, wxALL, 4);
            m_timeSpin = minutesStep->AddArrows(row, wxID_ANY, wxALL, 4);
            step = minutesStep;
            row->Add(new wxStaticText(area, wxID_ANY, "min"), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                     4);
        } else {
            step = new wxTextCtrl(area, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                  0, wxDefaultValidator, wxString(label) + " step");
            row->Add(step, 1, wxALL, 4);
        }
        box->Add(row, 0, wxEXPAND);
        if (decimals) {
            auto* drow = new wxBoxSizer(wxHORIZONTAL);
            drow->Add(new wxStaticText(area, wxID_ANY, "Decimals:"), 0,
                      wxALIGN_CENTER_VERTICAL | wxALL, 4);
            *decimals = new SpinNumberField(area, wxID_ANY, 0, kMaxDecimals, 0);
            (*decimals)->SetName(wxString(label) + " decimals");
            drow->Add(*decimals, 1, wxALL, 4);
            box->Add(drow, 0, wxEXPAND);
        }
        top->Add(box, 0, wxALL | wxEXPAND, 6);
    };
    // The calls run in display order, top to bottom. On the time template the first axis passes
    // null for decimals and true for minutes, so `m_decimalsX` stays null and `m_timeSpin` is set;
    // on the coordinate template it is the other way round.
    axisBox(timeAxis ? "Time axis" : "X axis", m_drawX, m_autoX, m_stepX,
            timeAxis ? nullptr : &m_decimalsX, timeAxis);
    axisBox(timeAxis ? "Field axis" : "Y axis", m_drawY, m_autoY, m_stepY, &m_decimalsY, false);

    auto* font = new wxButton(this, wxID_ANY, "Choose Font...");
    top->Add(font, 0, wxALL, 6);
    top->Add(CreateButtonSizer(wxOK | wxCANCEL), 0, wxALL | wxALIGN_RIGHT, 6);
    SetSizerAndFit(top);

    // The four boxes share one handler, which works out the state of both axes afresh and so needs
    // no word of which box was clicked.
    for (wxCheckBox* box : {m_drawX, m_autoX, m_drawY, m_autoY})
        box->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdateEnabling(); });
    font->Bind(wxEVT_BUTTON, &CCoordinateMesh::OnChooseFont, this);
    // Fills the controls before the dialog is shown. wxWidgets calls this again on showing, so
    // anything set on the controls in between is overwritten from `m_mesh`.
    TransferDataToWindow();
}

bool CCoordinateMesh::TransferDataToWindow() {
    m_drawX->SetValue(m_mesh.drawX != 0);
    m_autoX->SetValue(m_mesh.autoStepX != 0);
    m_stepX->ChangeValue(StepText(m_mesh.stepX));
    // Only the display is clamped: a stored 25 shows as 20, while `m_mesh` keeps 25 until OK reads
    // the field.
    if (m_decimalsX) m_decimalsX->SetNumber(std::clamp(m_mesh.decimalsX, 0, kMaxDecimals));
    m_drawY->SetValue(m_mesh.drawY != 0);
    m_autoY->SetValue(m_mesh.autoStepY != 0);
    m_stepY->ChangeValue(StepText(m_mesh.stepY));
    m_decimalsY->SetNumber(std::clamp(m_mesh.decimalsY, 0, kMaxDecimals));
    // Has to come after the check boxes are set, because SetValue on a wxCheckBox sends no event
    // that would run it.
    UpdateEnabling();
    return true;
}

bool CCoordinateMesh::TransferDataFromWindow() {
    const bool timeAxis = m_templateId == kTimeGridTemplate;
    // A step of 0 draws no grid lines at all: refused where the lines are drawn at that
    // step. An axis drawn at the automatic interval, or not at all, keeps what it holds.
    // `axis` comes with its article: "an X axis", "a Y axis".
    auto readStep = [](wxTextCtrl* field, bool used, const char* axis, double& step) {
        // Number and range are checked whatever `used` says; `used` only adds the ban on 0.
        if (ParseStep(field->GetValue(), step) && (!used || step > 0)) return true;
        char text[160];
        // With the X axis this reads "Please enter an X axis step above 0 and at most 1000000."
        std::snprintf(text, sizeof text, "Please enter %s step above 0 and at most %.0f.", axis,
                      kMaxStep);
        ShowMessage(text, MsgIcon::Warning);
        field->SetFocus();
        return false;
    };
    double stepX = 0, stepY = 0;
    // The `||` stops at the first refusal, so a bad X step gives one message and the Y step is not
    // looked at yet.
    if (!readStep(m_stepX, m_drawX->GetValue() && !m_autoX->GetValue(),
                  timeAxis ? "a time axis" : "an X axis", stepX) ||
        !readStep(m_stepY, m_drawY->GetValue() && !m_autoY->GetValue(),
                  timeAxis ? "a field axis" : "a Y axis", stepY))
        return false;
    // Decimals are read where they can be edited; a field turned off keeps what it held.
    int decimalsX = m_mesh.decimalsX, decimalsY = m_mesh.decimalsY;
    if ((m_decimalsX && m_decimalsX->IsEnabled() && !m_decimalsX->Read(decimalsX)) ||
        (m_decimalsY->IsEnabled() && !m_decimalsY->Read(decimalsY)))
        return false;
    // Nothing in `m_mesh` has changed up to here, so a refusal above leaves the old settings
    // whole. New checks belong before this line.
    m_mesh.drawX = m_drawX->GetValue();
    m_mesh.autoStepX = m_autoX->GetValue();
    m_mesh.stepX = stepX;
    m_mesh.decimalsX = decimalsX;
    m_mesh.drawY = m_drawY->GetValue();
    m_mesh.autoStepY = m_autoY->GetValue();
    m_mesh.stepY = stepY;
    m_mesh.decimalsY = decimalsY;
    return true;
}

// Drawing off greys the rest of the axis; drawing on with the automatic interval greys step and
// decimals. TransferDataFromWindow relies on this state, since it reads decimals only from enabled
// fields.
void CCoordinateMesh::UpdateEnabling() {
    const bool drawX = m_drawX->GetValue(), drawY = m_drawY->GetValue();
    m_autoX->Enable(drawX);
    m_autoY->Enable(drawY);
    // The automatic box keeps its tick while greyed, so turning drawing off and on again brings
    // back the same choice.
    const bool editX = drawX && !m_autoX->GetValue();
    const bool editY = drawY && !m_autoY->GetValue();
    m_stepX->Enable(editX);
    if (m_decimalsX) m_decimalsX->Enable(editX);
    m_stepY->Enable(editY);
    m_decimalsY->Enable(editY);
}

void CCoordinateMesh::OnChooseFont(wxCommandEvent&) {
    wxFontData data;
    // Starts from the dialog's own font, so the settings below are laid over a complete font.
    wxFont initial = GetFont();
    initial.SetFaceName(m_mesh.fontName);
    // `fontSize` is in tenths of a point: 105 gives 10.5 points. The lower bound of 1 keeps a zero
    // or negative size from reaching the font.
    initial.SetFractionalPointSize(std::max(1, m_mesh.fontSize) / 10.0);
    initial.SetNumericWeight(m_mesh.fontWeight > 0 ? m_mesh.fontWeight : wxFONTWEIGHT_NORMAL);
    initial.SetStyle(m_mesh.fontItalic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL);
    data.SetInitialFont(initial);
    data.SetColour(ColourFromColorref(m_mesh.fontColor));
    data.EnableEffects(true);
    wxFontDialog dialog(this, data);
    if (dialog.ShowModal() != wxID_OK) return;
    const wxFontData& chosen = dialog.GetFontData();
    const wxFont font = chosen.GetChosenFont();
    // Leaves before anything is stored, so without a usable font the colour stays as it was too.
    if (!font.IsOk()) return;
    const double points = font.GetFractionalPointSize();
    // Back to tenths of a point: 10.5 is stored as 105. The height below then comes to 10.5 * 96 /
    // 72 = 14, stored as -14.
    m_mesh.fontSize = static_cast<int>(std::lround(points * 10));
    // The height a 96-dpi screen gives the size, as the dialog reports it elsewhere.
    m_mesh.fontHeight = -static_cast<int>(std::lround(points * 96 / 72));
    m_mesh.fontWeight = font.GetNumericWeight();
    // Any style but normal counts as italic, a slanted font included.
    m_mesh.fontItalic = font.GetStyle() != wxFONTSTYLE_NORMAL ? 1 : 0;
    // A name longer than the array is cut to fit and still ends in a null character.
    std::snprintf(m_mesh.fontName, sizeof m_mesh.fontName, "%s",
                  font.GetFaceName().utf8_str().data());
    m_mesh.fontColor = ColorrefFromColour(chosen.GetColour());
}

}  // namespace tarvex
