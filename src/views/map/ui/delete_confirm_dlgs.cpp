/*
 * Lays out two modal yes-or-no questions asked before a position or a line is deleted. They delete
 * nothing themselves: the answer is what ShowModal returns, and the caller acts on it. Both
 * constructors stack a heading, framed texts and the buttons, and fit the window last, when the
 * sizer holds all it has to measure.
 */
#include "views/map/ui/delete_confirm_dlgs.h"

#include <initializer_list>

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace tarvex {
namespace {

// Takes pointers so the strings are not copied into the list; they need to live only for this
// call. An empty text still gets its label.
wxSizer* TextGroup(wxWindow* parent, const wxString& title,
                   std::initializer_list<const std::string*> texts) {
    auto* box = new wxStaticBoxSizer(wxVERTICAL, parent, title);
    for (const std::string* text : texts)
        box->Add(new wxStaticText(box->GetStaticBox(), wxID_ANY, wxString::FromUTF8(*text)), 0,
                 wxALL, 3);
    return box;
}

// YES and NO; NO is also what Escape and the close box give.
void AddYesNo(wxDialog& dialog, wxSizer* top) {
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* yes = new wxButton(&dialog, wxID_YES, "YES");
    buttons->Add(yes, 0, wxRIGHT, 10);
    buttons->Add(new wxButton(&dialog, wxID_NO, "NO"));
    top->Add(buttons, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 10);
    // Without this, Escape would look for a Cancel button and, finding none, fall back to the
    // affirmative button, which is YES.
    dialog.SetEscapeId(wxID_NO);
    dialog.SetAffirmativeId(wxID_YES);
    // `id` is captured by value because the loop variable is gone by the time a button is clicked.
    for (int id : {wxID_YES, wxID_NO})
        dialog.Bind(
            wxEVT_BUTTON, [&dialog, id](wxCommandEvent&) { dialog.EndModal(id); }, id);
    // Enter answers YES.
    yes->SetDefault();
}

}  // namespace

CDeletePosition::CDeletePosition(wxWindow* parent, const PositionTexts& at)
    : wxDialog(parent, wxID_ANY, "Delete Position") {
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, "DELETE POSITION"), 0,
             wxALL | wxALIGN_CENTER_HORIZONTAL, 10);
    top->Add(TextGroup(this, "AT", {&at.time, &at.date, &at.mark, &at.line, &at.x, &at.y}), 0,
             wxLEFT | wxRIGHT | wxEXPAND, 10);
    AddYesNo(*this, top);
    SetSizerAndFit(top);
}

CDeleteLine::CDeleteLine(wxWindow* parent, const DeleteLineRequest& request)
    : wxDialog(parent, wxID_ANY, "Delete Line") {
    // Replaces the title given to the base class above.
    SetTitle(wxString::FromUTF8(request.caption));
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, wxID_ANY, wxString::FromUTF8(request.heading)), 0,
             wxALL | wxALIGN_CENTER_HORIZONTAL, 10);
    auto* groups = new wxBoxSizer(wxHORIZONTAL);
    const PositionTexts& s = request.started;
    const PositionTexts& e = request.ended;
    // Both groups have proportion 1, so they share spare width equally.
    groups->Add(TextGroup(this, "STARTED AT", {&s.mark, &s.x, &s.y, &s.time, &s.date}), 1,
                wxRIGHT | wxEXPAND, 6);
    groups->Add(TextGroup(this, "ENDED AT", {&e.mark, &e.x, &e.y, &e.time, &e.date}), 1, wxEXPAND);
    top->Add(groups, 0, wxLEFT | wxRIGHT | wxEXPAND, 10);
    AddYesNo(*this, top);
    SetSizerAndFit(top);
}

}  // namespace tarvex
