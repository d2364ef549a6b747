/*
 * Turns a typed longitude and latitude into X and Y through one ProjCalculator, which the
 * constructor makes from the projection definition and each press of Convert uses again. Convert
 * checks both inputs, hands their text to the calculator and writes the results to two read-only
 * fields. Nothing is transferred back on closing; the four text getters read the fields directly,
 * as UTF-8.
 */
#include "positioning/ui/proj_calc_dlg.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>

#include "positioning/proj_calculator.h"
#include "positioning/ui/lat_lon_field.h"

namespace tarvex {

CProjCalcDlg::CProjCalcDlg(wxWindow* parent, const std::string& definition,
                           const std::string& longitudeText, const std::string& latitudeText)
    : wxDialog(parent, wxID_ANY, "Projection calculator"),
      m_calculator(std::make_unique<ProjCalculator>(definition)) {
    auto* grid = new wxFlexGridSizer(2, wxSize(8, 6));
    // Each call adds one label and one edit, which keeps the two grid columns in step, and returns
    // the edit for its member.
    auto addRow = [&](const char* label, int id, const std::string& value, long style) {
        grid->Add(new wxStaticText(this, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
        auto* edit = new wxTextCtrl(this, id, wxString::FromUTF8(value), wxDefaultPosition,
                                    wxSize(220, -1), style);
        grid->Add(edit, 1, wxEXPAND);
        return edit;
    };
    m_longitude = addRow("Longitude:", kIdLongitude, longitudeText, 0);
    m_latitude = addRow("Latitude:", kIdLatitude, latitudeText, 0);
    m_x = addRow("X:", kIdX, "", wxTE_READONLY);
    m_y = addRow("Y:", kIdY, "", wxTE_READONLY);

    wxToolTip::SetDelay(200);
    wxToolTip::SetAutoPop(10000);
    // Tips wrap by themselves on this platform; no width limit to set.
    m_longitude->SetToolTip(kLatLonInputTip);
    m_latitude->SetToolTip(kLatLonInputTip);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* convert = new wxButton(this, kIdConvert, "Convert");
    buttons->Add(convert, 0, wxRIGHT, 8);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Close"));
    convert->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Convert(); });

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 1, wxEXPAND | wxALL, 10);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 10);
    SetSizerAndFit(top);
    SetEscapeId(wxID_CANCEL);
}

// Defined here because unique_ptr needs the complete ProjCalculator to delete it, and the header
// only declares that class.
CProjCalcDlg::~CProjCalcDlg() = default;

void CProjCalcDlg::Convert() {
    // A point that can't be converted leaves both fields empty, never stale numbers.
    std::string x, y;
    double degrees = 0;
    // Longitude is tested first, and a failure there skips both the latitude and the conversion.
    // The number read is not used further, since the calculator takes the field texts.
    if (ReadLatLonField(m_longitude, 'W', degrees) && ReadLatLonField(m_latitude, 'S', degrees))
        m_calculator->Convert(LongitudeText(), LatitudeText(), x, y);
    m_x->ChangeValue(x);
    m_y->ChangeValue(y);
}

std::string CProjCalcDlg::LongitudeText() const { return m_longitude->GetValue().utf8_string(); }
std::string CProjCalcDlg::LatitudeText() const { return m_latitude->GetValue().utf8_string(); }
std::string CProjCalcDlg::XText() const { return m_x->GetValue().utf8_string(); }
std::string CProjCalcDlg::YText() const { return m_y->GetValue().utf8_string(); }

}  // namespace tarvex
