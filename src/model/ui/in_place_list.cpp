/*
 * Fills a read-only combo box with a cell's choices and ends the edit when its list closes or the
 * focus goes elsewhere.
 */
#include "model/ui/in_place_list.h"

#include "model/ui/editable_list_ctrl.h"

namespace tarvex {

CInPlaceList::CInPlaceList(CMyListCtrl* list, long row, int column,
                           const std::vector<wxString>& choices, int selected)
    : CInPlaceEditor(list, row, column), m_choices(choices), m_selected(selected) {}

bool CInPlaceList::Create(wxWindow* parent, const wxRect& rect) {
    wxArrayString choices;
    for (const auto& c : m_choices) choices.Add(c);
    if (!wxComboBox::Create(parent, CMyListCtrl::kEditorId, wxEmptyString, rect.GetPosition(),
                            rect.GetSize(), choices, wxCB_READONLY))
        return false;
    StartEditing();
    // An index outside the choices, such as -1, leaves the box without a selection.
    if (m_selected >= 0 && m_selected < static_cast<int>(m_choices.size()))
        SetSelection(m_selected);

    // The open drop-down takes the focus on some toolkits: that is not the end of the edit.
    Bind(wxEVT_COMBOBOX_DROPDOWN, [this](wxCommandEvent& e) {
        e.Skip();
        m_popupOpen = true;
    });
    Bind(wxEVT_COMBOBOX_CLOSEUP, [this](wxCommandEvent& e) {
        e.Skip();
        m_popupOpen = false;
        // Closing the list ends the edit even when the choice is unchanged. A focus loss caused by
        // SetFocus then calls Finish again, which does nothing.
        Finish();
        m_list->SetFocus();
    });
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
        e.Skip();
        if (!m_popupOpen) Finish();
    });
    SetFocus();
    return true;
}

}  // namespace tarvex
