// The edit box CMyListCtrl opens over a free-text cell. Enter or losing the focus stores the
// text, Escape cancels; the box widens while the text grows. It destroys itself when done.
#pragma once

#include <wx/textctrl.h>

namespace tarvex {

class CMyListCtrl;

class CInPlaceEdit final : public wxTextCtrl {
public:
    CInPlaceEdit(CMyListCtrl* list, long row, int column, const wxString& text);
    bool Create(wxWindow* parent, const wxRect& rect, long style);

    long row() const { return m_row; }
    int column() const { return m_column; }
    bool cancelled() const { return m_cancelled; }
    // Ends the edit: stores the text unless cancelled. Runs once.
    void Finish();

private:
    void GrowToText();

    CMyListCtrl* m_list;
    long m_row;
    int m_column;
    wxString m_initialText;
    bool m_cancelled = false;
    bool m_finished = false;
};

}  // namespace tarvex
