// The drop-down list CMyListCtrl opens over a drop-down cell. A choice, Enter or losing the
// focus stores the chosen text; Escape cancels. It destroys itself when done.
#pragma once

#include <wx/combobox.h>

#include <vector>

namespace tarvex {

class CMyListCtrl;

class CInPlaceList final : public wxComboBox {
public:
    CInPlaceList(CMyListCtrl* list, long row, int column, const std::vector<wxString>& choices,
                 int selected);
    bool Create(wxWindow* parent, const wxRect& rect);

    long row() const { return m_row; }
    int column() const { return m_column; }
    bool cancelled() const { return m_cancelled; }
    void Finish();

private:
    CMyListCtrl* m_list;
    long m_row;
    int m_column;
    std::vector<wxString> m_choices;
    int m_selected;
    bool m_popupOpen = false;
    bool m_cancelled = false;
    bool m_finished = false;
};

}  // namespace tarvex
