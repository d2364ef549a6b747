// What the two in-place editors of CMyListCtrl share: the cell they edit, Enter and Escape,
// and ending the edit exactly once, with the editor's text or, when cancelled, without it.
#pragma once

#include <wx/string.h>

class wxWindow;

namespace tarvex {

class CMyListCtrl;

class CInPlaceEditor {
public:
    long row() const { return m_row; }
    int column() const { return m_column; }
    bool cancelled() const { return m_cancelled; }
    // Ends the edit: stores the text unless cancelled. Runs once.
    void Finish();

protected:
    CInPlaceEditor(CMyListCtrl* list, long row, int column);
    virtual ~CInPlaceEditor() = default;

    // Once the editor window exists: the dialog's font, and Enter and Escape ending the edit.
    void StartEditing();
    bool finished() const { return m_finished; }

    virtual wxWindow& EditorWindow() = 0;
    virtual wxString EditedText() const = 0;

    CMyListCtrl* m_list;

private:
    long m_row;
    int m_column;
    bool m_cancelled = false;
    bool m_finished = false;
};

}  // namespace tarvex
