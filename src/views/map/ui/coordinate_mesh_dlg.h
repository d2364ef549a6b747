// "Grid lines...": what a plot draws as grid lines, at which step, with how many decimals
// and in which font. Template 290 is the map's and the spectrum's (X and Y axes, X decimals);
// template 291 the time plots' (a time axis in minutes with its own spin, a field axis).
#pragma once

#include <wx/dialog.h>

#include "gui/spin_number_field.h"
#include "settings/mesh_settings.h"

class wxCheckBox;
class wxSpinButton;
class wxTextCtrl;

namespace tarvex {

constexpr int kCoordinateGridTemplate = 290;
constexpr int kTimeGridTemplate = 291;

// The template a plot type's grid-lines dialog uses.
int MeshDialogTemplate(int plotType);

class CCoordinateMesh : public wxDialog {
public:
    CCoordinateMesh(int templateId, wxWindow* parent, const TMeshSettings& mesh);

    bool TransferDataToWindow() override;
    // Refuses steps outside 0..1000000, and a step of 0 where lines are drawn at that step,
    // with a message naming the axis, and keeps the dialog open.
    bool TransferDataFromWindow() override;
    // Greys what the check boxes make meaningless.
    void UpdateEnabling();

    TMeshSettings m_mesh;
    int TemplateId() const { return m_templateId; }

    wxCheckBox* m_drawX = nullptr;
    wxCheckBox* m_autoX = nullptr;
    wxTextCtrl* m_stepX = nullptr;
    SpinNumberField* m_decimalsX = nullptr;  // template 290 only
    wxSpinButton* m_timeSpin = nullptr;      // template 291 only
    wxCheckBox* m_drawY = nullptr;
    wxCheckBox* m_autoY = nullptr;
    wxTextCtrl* m_stepY = nullptr;
    SpinNumberField* m_decimalsY = nullptr;

private:
    void OnChooseFont(wxCommandEvent& event);
    int m_templateId;
};

}  // namespace tarvex
