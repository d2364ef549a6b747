// The drop-down list CMyListCtrl opens over a drop-down cell. A choice, Enter or losing the
// focus stores the chosen text; Escape cancels. It destroys itself when done.
#pragma once

#include <vector>

#include <wx/combobox.h>

#include "model/ui/in_place_editor.h"

namespace tarvex {

class CInPlaceList final : public wxComboBox, public CInPlaceEditor {
public:
    CInPlaceList(CMyListCtrl* list, long row, int column, const std::vector<wxString>& choices,
                 int selected);
    bool Create(wxWindow* parent, const wxRect& rect);

private:
    wxWindow& EditorWindow() override { return *this; }
    wxString EditedText() const override { return GetValue(); }

    std::vector<wxString> m_choices;
    int m_selected;
    bool m_popupOpen = false;
};

}  // namespace tarvex
