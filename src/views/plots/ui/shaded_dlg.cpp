/*
 * Sets the sun's azimuth and elevation and the data scale for a shaded relief map, with a small
 * picture of where the sun stands. Edits to the angles redraw the picture at once, but the members
 * change only when OK accepts the fields. The check box decides whether the fields are enabled and
 * whether the angles are read at all.
 */
#include "views/plots/ui/shaded_dlg.h"

#include <cmath>
#include <optional>

#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "gui/dialog_range.h"
#include "platform/dialog_number_text.h"
#include "platform/message_box.h"
#include "views/plots/ui/field_vert_scale.h"

namespace tarvex {

namespace {

// Degrees to radians as the relief computation has always converted them.
constexpr double kDegree = 0.017453292519943278;

// A small sun of our own: a yellow disc with eight rays, centred on the point.
void DrawSun(wxDC& dc, wxPoint c) {
    dc.SetPen(wxPen(wxColour(255, 160, 0), 2));
    // Eight rays 45 degrees apart, each from 9 to 15 pixels off the centre, leave a gap round the
    // disc of radius 7.
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        dc.DrawLine(
            c.x + static_cast<int>(9 * std::cos(a)), c.y + static_cast<int>(9 * std::sin(a)),
            c.x + static_cast<int>(15 * std::cos(a)), c.y + static_cast<int>(15 * std::sin(a)));
    }
    dc.SetPen(wxPen(wxColour(255, 160, 0)));
    dc.SetBrush(wxBrush(wxColour(255, 230, 0)));
    dc.DrawCircle(c, 7);
}

}  // namespace

// Looks down on the sky: the middle (50, 50) is straight overhead and the circle of radius 50 is
// the horizon. Azimuth runs clockwise from the top, and as y grows downwards the cosine is
// subtracted. Azimuth 30 with elevation 45 gives r = 35.36, so x = 67.68 and y = 19.38, cut to
// (67, 19).
wxPoint CShadedDlg::SunPoint(double azimuth, double elevation) {
    const double r = 50.0 * std::cos(elevation * kDegree);
    const double a = azimuth * kDegree;
    return {static_cast<int>(50 + r * std::sin(a)), static_cast<int>(50 - r * std::cos(a))};
}

wxBitmap CShadedDlg::SunPicture(double azimuth, double elevation) {
    wxBitmap bitmap(100, 100, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(wxColour(0xC0, 0xC0, 0xC0)));
    dc.Clear();
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawEllipse(0, 0, 100, 100);
    dc.DrawLine(0, 50, 100, 50);
    dc.DrawLine(50, 0, 50, 100);
    const wxPoint sun = SunPoint(azimuth, elevation);
    dc.DrawLine(50, 50, sun.x, sun.y);
    // Drawn after the line from the centre, so the disc covers the line's end.
    DrawSun(dc, sun);
    // The bitmap must be released from the DC before it is handed out for use elsewhere.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

CShadedDlg::CShadedDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, "Shaded Relief parameters") {
    auto* grid = new wxFlexGridSizer(2, 6, 6);
    grid->Add(new wxStaticText(this, wxID_ANY, "Sun azimuth:"), 0, wxALIGN_CENTER_VERTICAL);
    m_pAzimuth = new SpinNumberField(this, 1438, 0.0, 360.0, 45.0, 5.0);
    grid->Add(m_pAzimuth);
    grid->Add(new wxStaticText(this, wxID_ANY, "Elevation:"), 0, wxALIGN_CENTER_VERTICAL);
    m_pElevation = new SpinNumberField(this, 1457, 0.0, 90.0, 45.0, 5.0);
    grid->Add(m_pElevation);
    grid->Add(new wxStaticText(this, wxID_ANY, "Data scale:"), 0, wxALIGN_CENTER_VERTICAL);
    m_pScale = new wxTextCtrl(this, 1459);
    grid->Add(m_pScale);

    auto* top = new wxBoxSizer(wxVERTICAL);
    m_pShaded = new wxCheckBox(this, 1460, "Plot shaded relief map");
    top->Add(m_pShaded, 0, wxALL, 8);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(grid, 0, wxRIGHT, 12);
    m_pPicture = new wxStaticBitmap(this, 1461, SunPicture(45, 45));
    row->Add(m_pPicture);
    top->Add(row, 0, wxALL, 8);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);

    // Bound only once all controls exist, because the handlers use the picture and the three
    // fields.
    m_pShaded->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { EnableAndRedraw(); });
    m_pAzimuth->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { Redraw(); });
    m_pElevation->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { Redraw(); });
}

bool CShadedDlg::TransferDataToWindow() {
    m_pAzimuth->SetNumber(m_dAzimuth);
    m_pElevation->SetNumber(m_dElevation);
    m_pScale->ChangeValue(wxString::Format("%g", m_dScale));
    m_pShaded->SetValue(m_bShaded != 0);
    // Setting the check box from code sends no event, so the fields' state and the picture are
    // brought up to date here.
    EnableAndRedraw();
    return true;
}

bool CShadedDlg::TransferDataFromWindow() {
    // The sun's place counts only where shaded relief is on; turned off, it keeps its values.
    const bool shaded = m_pShaded->GetValue();
    // The angles start from the stored values, which is what they keep when the fields are not
    // read. Working on locals means that a refused field leaves all the members as they were.
    double azimuth = m_dAzimuth, elevation = m_dElevation, scale = 0;
    if ((shaded && (!m_pAzimuth->Read(azimuth) || !m_pElevation->Read(elevation))) ||
        !ReadDialogDouble(m_pScale, scale))
        return false;
    m_dAzimuth = azimuth;
    m_dElevation = elevation;
    m_dScale = scale;
    m_bShaded = m_pShaded->GetValue() ? 1 : 0;
    return true;
}

void CShadedDlg::EnableAndRedraw() {
    const bool on = m_pShaded->GetValue();
    m_pAzimuth->Enable(on);
    m_pElevation->Enable(on);
    m_pScale->Enable(on);
    Redraw();
}

// The picture follows the fields while they hold numbers; text that is none leaves it as it was
// until OK refuses it.
void CShadedDlg::Redraw() {
    // Both angles must parse before the picture changes. Nothing is stored here; that is left to
    // TransferDataFromWindow.
    const std::optional<double> azimuth = ParseWholeNumber(m_pAzimuth->GetValue().utf8_string());
    const std::optional<double> elevation =
        ParseWholeNumber(m_pElevation->GetValue().utf8_string());
    if (azimuth && elevation) m_pPicture->SetBitmap(SunPicture(*azimuth, *elevation));
}

}  // namespace tarvex
