/*
 * Builds a small modal notice with a picture painted in memory above a single OK button. The
 * picture is drawn anew for each dialog, so no image file has to be found or loaded.
 */
#include "views/map/ui/no_more_positions_dlg.h"

#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

namespace tarvex {

namespace {

// A green figure with an empty tray: drawn here, so the picture is the project's own.
wxBitmap NoticePicture() {
    wxBitmap bitmap(96, 96, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetPen(wxPen(wxColour(0, 100, 0), 2));
    dc.SetBrush(wxBrush(wxColour(60, 180, 75)));
    dc.DrawCircle(48, 28, 18);
    dc.DrawRoundedRectangle(30, 46, 36, 36, 8);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawCircle(42, 24, 3);
    dc.DrawCircle(54, 24, 3);
    dc.DrawArc(56, 34, 40, 34, 48, 28);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(18, 70, 60, 14);
    // Takes the bitmap out of the drawing context before it is returned, since a bitmap still
    // selected there must not be used elsewhere.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

}  // namespace

CGReenGuy::CGReenGuy(wxWindow* parent) : wxDialog(parent, wxID_ANY, kCaption) {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticBitmap(this, wxID_ANY, NoticePicture()), 0, wxALL | wxALIGN_CENTER, 12);
    sizer->Add(new wxButton(this, wxID_OK, "OK"), 0, wxBOTTOM | wxALIGN_CENTER, 12);
    // Sizes the window to the picture and the button.
    SetSizerAndFit(sizer);
}

}  // namespace tarvex
