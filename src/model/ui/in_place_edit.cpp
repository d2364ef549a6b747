/*
 * Lays a text box over one list cell and turns key, focus and text events into the end of the edit
 * or a wider box.
 */
#include "model/ui/in_place_edit.h"

#include <algorithm>

#include <wx/dcclient.h>

#include "model/ui/editable_list_ctrl.h"

namespace tarvex {

CInPlaceEdit::CInPlaceEdit(CMyListCtrl* list, long row, int column, const wxString& text)
    : CInPlaceEditor(list, row, column), m_initialText(text) {}

bool CInPlaceEdit::Create(wxWindow* parent, const wxRect& rect, long style) {
    if (!wxTextCtrl::Create(parent, CMyListCtrl::kEditorId, m_initialText, rect.GetPosition(),
                            rect.GetSize(), style | wxTE_PROCESS_ENTER | wxBORDER_SIMPLE))
        return false;
    // Needs the window made by Create, since it sets the font and binds the end keys on it.
    StartEditing();
    SetSelection(-1, -1);
    ShowPosition(GetLastPosition());

    Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) {
        // Finish goes first: SetFocus may raise the kill-focus event, whose own Finish then finds
        // the edit already over.
        Finish();
        m_list->SetFocus();
    });
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
        e.Skip();
        Finish();
    });
    Bind(wxEVT_TEXT, [this](wxCommandEvent& e) {
        e.Skip();
        GrowToText();
    });
    SetFocus();
    return true;
}

void CInPlaceEdit::GrowToText() {
    if (finished()) return;
    wxClientDC dc(this);
    dc.SetFont(m_list->GetParent() ? m_list->GetParent()->GetFont() : GetFont());
    // For a box at x 100, 80 wide, in a client area 220 wide, text of 150 wants 155 but gets 220 -
    // 100 = 120. The box never shrinks.
    const int wanted = dc.GetTextExtent(GetValue()).GetWidth() + 5;
    const wxRect box = GetRect();
    if (wanted <= box.width) return;
    const int clientRight = GetParent()->GetClientSize().GetWidth();
    const int width = std::min(wanted, clientRight - box.x);
    if (width > box.width) SetSize(box.x, box.y, width, box.height);
}

}  // namespace tarvex
