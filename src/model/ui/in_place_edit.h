// The edit box CMyListCtrl opens over a free-text cell. Enter or losing the focus stores the
// text, Escape cancels; the box widens while the text grows. It destroys itself when done.
#pragma once

#include <wx/textctrl.h>

#include "model/ui/in_place_editor.h"

namespace tarvex {

class CInPlaceEdit final : public wxTextCtrl, public CInPlaceEditor {
public:
    CInPlaceEdit(CMyListCtrl* list, long row, int column, const wxString& text);
    bool Create(wxWindow* parent, const wxRect& rect, long style);

private:
    wxWindow& EditorWindow() override { return *this; }
    wxString EditedText() const override { return GetValue(); }
    void GrowToText();

    wxString m_initialText;
};

}  // namespace tarvex
